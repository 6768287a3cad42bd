"""The ArenaTown map: a 600 x 600 town of blocks and streets with a park, a plaza and a sea
front; street furniture, parked vehicles and buildings of every grade; paths for pedestrians
and cars; spawn groups on street crossings, each marker with small things to eat round it; placers that spread small props at match start.
"""
import math
import random

from common import obj, part, r3
from props import KINDS, MOVING_CAR_GRADE, grade_of, prefab_path

HALF = 300.0  # the walls stand here
STEP = 50.0  # streets every STEP units
LINES = [-250.0 + STEP * i for i in range(11)]
ROAD = 10.0  # asphalt width
WALK = 14.0  # pavement width (the asphalt lies on it)
SEA_EDGE = -284.0  # the sea lies south of this, behind a quay holes cannot cross
SHORE = -262.0  # the promenade's sand starts south of this
GRASS = [0.56, 0.7, 0.45, 1]
PAVEMENT = [0.78, 0.77, 0.74, 1]
PAVING = [0.86, 0.82, 0.74, 1]
ASPHALT = [0.33, 0.34, 0.37, 1]
LAWN = [0.45, 0.68, 0.38, 1]
WALL = [0.62, 0.58, 0.55, 1]
SAND = [0.9, 0.85, 0.65, 1]
PARK_BLOCKS = {(1, 5), (1, 6), (2, 5), (2, 6)}
PLAZA_BLOCK = (5, 5)


def strip(name, x, z, sx, sz, height, color):
    # A flat surface on the ground, drawn only: nothing rests on it but the ground below.
    return obj(name, position=r3((x, height / 2, z)),
               components=[{"type": "MeshRenderer", "size": r3((sx, height, sz)), "color": color,
                            "cutByOpenings": True}])


class Layout:
    """Placed things with a coarse occupancy grid so that nothing overlaps."""

    def __init__(self, rng):
        self.rng = rng
        self.items = []
        self.grid = {}
        self.counts = {}
        self.cell = 10.0

    def footprint(self, kind, heading):
        sx, _, sz = KINDS[kind][1]
        quarter = round(heading / 90.0) % 2 == 1
        hx, hz = (sz, sx) if quarter else (sx, sz)
        spare = 0.1 * max(hx, hz) + 0.15
        return hx / 2 + spare, hz / 2 + spare

    def free(self, x, z, hx, hz):
        cx, cz = int(math.floor(x / self.cell)), int(math.floor(z / self.cell))
        for gx in range(cx - 2, cx + 3):
            for gz in range(cz - 2, cz + 3):
                for ox, oz, ohx, ohz in self.grid.get((gx, gz), ()):
                    if abs(x - ox) < hx + ohx and abs(z - oz) < hz + ohz:
                        return False
        return True

    def reserve(self, x, z, hx, hz):
        key = (int(math.floor(x / self.cell)), int(math.floor(z / self.cell)))
        self.grid.setdefault(key, []).append((x, z, hx, hz))

    def add(self, kind, x, z, heading=0.0, variant=None):
        hx, hz = self.footprint(kind, heading)
        if abs(x) > HALF - hx - 2 or abs(z) > HALF - hz - 2 or not self.free(x, z, hx, hz):
            return False
        self.reserve(x, z, hx, hz)
        n = self.counts.get(kind, 0)
        self.counts[kind] = n + 1
        if variant is None:
            variant = self.rng.randrange(len(KINDS[kind][5]))
        self.items.append(obj(f"{kind}-{n}", prefab=prefab_path(kind, variant),
                              position=r3((x, 0, z)), rotation=r3((0, heading, 0))))
        return True


def near_crossing(x, z, margin):
    return any(abs(x - cx) < margin for cx in LINES) and any(abs(z - cz) < margin for cz in LINES)


def block_centre(i, j):
    return LINES[i] + STEP / 2, LINES[j] + STEP / 2


def ground_and_walls():
    out = [obj("Ground", layer="Ground", position=[0, -0.5, 0],
               components=[{"type": "BoxCollider", "size": [700, 1, 700]},
                           {"type": "MeshRenderer", "size": [700, 1, 700], "color": GRASS,
                            "cutByOpenings": True}])]
    for i, (x, z, sx, sz) in enumerate([(0, HALF, 2 * HALF + 4, 2), (0, -HALF, 2 * HALF + 4, 2),
                                         (HALF, 0, 2, 2 * HALF + 4),
                                         (-HALF, 0, 2, 2 * HALF + 4)]):
        out.append(obj(f"Wall{i}", layer="Wall", position=[x, 5, z],
                       components=[{"type": "BoxCollider", "size": [sx, 10, sz]},
                                   {"type": "MeshRenderer", "size": [sx, 10, sz],
                                    "color": WALL}]))
    return out


def streets():
    span = LINES[-1] - LINES[0] + WALK
    out = []
    for i, line in enumerate(LINES):
        out += [strip(f"PavementX{i}", line, 0, WALK, span, 0.02, PAVEMENT),
                strip(f"PavementZ{i}", 0, line, span, WALK, 0.02, PAVEMENT)]
    for i, line in enumerate(LINES):
        out += [strip(f"RoadX{i}", line, 0, ROAD, span, 0.04, ASPHALT),
                strip(f"RoadZ{i}", 0, line, span, ROAD, 0.04, ASPHALT)]
    # The park's lawn and the plaza's paving.
    (x0, z0), (x1, z1) = block_centre(1, 5), block_centre(2, 6)
    out.append(strip("Lawn", (x0 + x1) / 2, (z0 + z1) / 2, 2 * STEP - WALK, 2 * STEP - WALK, 0.03,
                     LAWN))
    px, pz = block_centre(*PLAZA_BLOCK)
    out.append(strip("Plaza", px, pz, STEP - WALK, STEP - WALK, 0.03, PAVING))
    return obj("Streets", children=out)


def sea_front():
    sea = obj("Sea", position=[0, 0.03, (SEA_EDGE - HALF) / 2],
              components=[{"type": "MeshRenderer", "size": r3((2 * HALF, 0.06, HALF + SEA_EDGE)),
                           "color": [0.2, 0.45, 0.75, 1], "cutByOpenings": True},
                          {"type": "Sea"}])
    # The sea's own surface goes black when the match starts; the water lies over it as a
    # see-through sheet, so the sea reads as deep water rather than as a hole in the world.
    water = obj("SeaWater", position=[0, 0.065, (SEA_EDGE - HALF) / 2],
                components=[{"type": "MeshRenderer", "size": r3((2 * HALF, 0.01, HALF + SEA_EDGE)),
                             "color": [0.1, 0.32, 0.6, 0.8], "cutByOpenings": True}])
    beach = strip("Beach", 0, (SEA_EDGE + SHORE) / 2 + 2.5, 2 * HALF, SHORE - SEA_EDGE + 5, 0.025,
                  SAND)
    # The quay stands on the wall layer: a hole slides along it as along the outer walls, so no
    # hole drives out onto the water, and the boats lie on the sand within reach.
    quay = obj("Quay", layer="Wall", position=[0, 1, SEA_EDGE - 1],
               components=[{"type": "BoxCollider", "size": [2 * HALF, 2, 2]},
                           {"type": "MeshRenderer", "size": [2 * HALF, 2, 2], "color": WALL}])
    return [sea, water, beach, quay]


def windmill(name, x, z, speed):
    blades = [part(f"Blade{k}", "Box", (0.4, 4.5, 0.1), (0, 2.25, 0), [0.95, 0.95, 0.95, 1])
              for k in range(1)]
    rotor = obj("Rotor", position=[0, 7.5, 0.7], components=[
        {"type": "Rotate", "speed": speed, "eulerAngles": [0, 0, 60]}],
        children=[obj(f"Arm{k}", rotation=[0, 0, 90 * k], children=blades) for k in range(4)] + [
            part("Hub", "Sphere", (0.7, 0.7, 0.7), (0, 0, 0), [0.3, 0.3, 0.35, 1])])
    return obj(name, position=r3((x, 0, z)), children=[
        part("Mast", "Cylinder", (1.0, 7.5, 1.0), (0, 3.75, 0), [0.85, 0.85, 0.82, 1]), rotor])


def sculpture(name, x, z):
    ring = [part(f"Ring{k}", "Box", (0.5, 0.5, 2.2),
                 (2.6 * math.sin(math.radians(45 * k)), 0, 2.6 * math.cos(math.radians(45 * k))),
                 [0.95, 0.6, 0.2, 1], rot=(0, 45 * k, 0)) for k in range(8)]
    return obj(name, position=r3((x, 0, z)), children=[
        part("Plinth", "Cylinder", (1.5, 3.0, 1.5), (0, 1.5, 0), [0.8, 0.8, 0.78, 1]),
        obj("Spinner", position=[0, 5.0, 0], components=[
            {"type": "Rotate", "speed": 1, "eulerAngles": [0, 40, 25]}], children=ring)])


def buildings(lay, rng):
    for i in range(10):
        for j in range(10):
            if (i, j) in PARK_BLOCKS or (i, j) == PLAZA_BLOCK:
                continue
            cx, cz = block_centre(i, j)
            d = math.hypot(cx - 25, cz - 25)
            if d < 115:
                # The centre of town: one great tower per block.
                g = 20 if d < 60 else 19 if d < 80 else 18
                lay.add(f"tower{g}", cx, cz, rng.choice([0, 90, 180, 270]))
                for sx, sz in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
                    lay.add(rng.choice(["kiosk", "planter", "tree"]), cx + sx * 15.5,
                            cz + sz * 15.5)
                continue
            for sx, sz in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
                g = round(18.5 - (d - 115) / 220 * 9.5 + rng.uniform(-1.5, 1.5))
                g = max(9, min(17, g))
                kind = f"tower{g}" if g >= 15 else f"house{g}"
                lay.add(kind, cx + sx * 9.3, cz + sz * 9.3, rng.choice([0, 90, 180, 270]))
            # Yard things between the lots.
            for _ in range(3):
                kind = rng.choice(["tree", "planter", "shelter", "container", "table", "crate"])
                lay.add(kind, cx + rng.uniform(-17, 17), cz + rng.uniform(-17, 17),
                        rng.choice([0, 90]))


def parked_vehicles(lay, rng):
    for line in LINES:
        for horizontal in (False, True):
            t = LINES[0]
            while t < LINES[-1]:
                t += rng.uniform(7, 16)
                r = rng.random()
                kind = ("car" if r < 0.55 else "van" if r < 0.75 else "bus" if r < 0.88
                        else "truck")
                side = rng.choice([-3.6, 3.6])
                x, z = (t, line + side) if horizontal else (line + side, t)
                if near_crossing(x, z, 13):
                    continue
                heading = rng.choice([90, 270]) if horizontal else rng.choice([0, 180])
                lay.add(kind, x, z, heading)


def street_furniture(lay, rng):
    small = ["cone", "hydrant", "bollard", "bin", "mailbox", "bench", "hydrant", "bin", "cone",
             "bollard", "crate"]
    for line in LINES:
        for side in (-5.9, 5.9):
            t = LINES[0]
            while t < LINES[-1]:
                t += rng.uniform(4.0, 8.0)
                for x, z, heading in ((line + side, t, 90.0 if side < 0 else 270.0),
                                      (t, line + side, 0.0 if side > 0 else 180.0)):
                    if near_crossing(x, z, 9):
                        continue
                    r = rng.random()
                    if r < 0.16:
                        kind = "tree"
                    elif r < 0.3:
                        kind = "lamp"
                    else:
                        kind = rng.choice(small)
                    lay.add(kind, x, z, heading)


def park_and_plaza(lay, rng, extras):
    (x0, z0), (x1, z1) = block_centre(1, 5), block_centre(2, 6)
    pcx, pcz = (x0 + x1) / 2, (z0 + z1) / 2
    lay.add("fountain", pcx, pcz)
    for k in range(70):
        lay.add("tree", pcx + rng.uniform(-42, 42), pcz + rng.uniform(-42, 42))
    for k in range(16):
        a = 2 * math.pi * k / 16
        lay.add("bench", pcx + 9 * math.sin(a), pcz + 9 * math.cos(a), math.degrees(a) + 180)
    for k in range(8):
        lay.add("planter", pcx + rng.uniform(-40, 40), pcz + rng.uniform(-40, 40))
    extras.append(windmill("Carousel", pcx + 25, pcz - 25, 0.6))
    px, pz = block_centre(*PLAZA_BLOCK)
    # The sculpture stands clear of everything swallowable.
    lay.reserve(px, pz, 3.5, 3.5)
    extras.append(sculpture("Sculpture", px, pz))
    for k in range(4):
        a = math.pi / 2 * k + math.pi / 4
        lay.add("fountain", px + 13 * math.sin(a), pz + 13 * math.cos(a))
        lay.add("kiosk", px + 8 * math.sin(a + 0.8), pz + 8 * math.cos(a + 0.8), 90 * k)
    for k in range(16):
        lay.add("table", px + rng.uniform(-17, 17), pz + rng.uniform(-17, 17))


def promenade(lay, rng, extras):
    z = LINES[0] - 7.5
    x = LINES[0]
    while x < LINES[-1]:
        x += rng.uniform(5, 9)
        kind = rng.choice(["bench", "lamp", "bin", "kiosk", "bench", "planter"])
        lay.add(kind, x, z, 0)
    for k in range(40):
        lay.add("boat", rng.uniform(-270, 270), rng.uniform(SEA_EDGE + 5, SHORE - 4),
                rng.choice([0, 180]))
    for k in range(24):
        lay.add("container", rng.uniform(-270, 270), SHORE + 2.5, 90)
    for k, x in enumerate((-180.0, -20.0, 140.0)):
        lay.reserve(x, z - 1, 1.5, 1.5)
        extras.append(windmill(f"Windmill{k}", x, z - 1, 1.0))


def placer(name, centre, half, prefabs, lo, hi, tries=40):
    # The box's size is half the area: the placer's offsets span its full size to each side.
    return obj(name, components=[
        {"type": "BoxCollider", "isTrigger": True, "center": r3((centre[0], 0.5, centre[1])),
         "size": r3((half[0], 1, half[1]))},
        {"type": "CustomObjectPlacer", "references": {
            "prefabs": prefabs, "minSpawnCount": lo, "maxSpawnCount": hi,
            "spawnTryCount": tries}}])


def placers():
    (x0, z0), (x1, z1) = block_centre(1, 5), block_centre(2, 6)
    park = ((x0 + x1) / 2, (z0 + z1) / 2)
    plaza = block_centre(*PLAZA_BLOCK)
    return obj("Placers", children=[
        placer("ParkPlacer", park, (40, 40), [prefab_path("cone", 0), prefab_path("crate", 0),
                                             prefab_path("bin", 0), prefab_path("bench", 1)],
               80, 120),
        placer("PlazaPlacer", plaza, (17, 17), [prefab_path("bin", 1), prefab_path("hydrant", 1),
                                               prefab_path("bollard", 0)], 45, 75),
        placer("PromenadePlacer", (0, LINES[0] - 10.0), (265, 1.5),
               [prefab_path("cone", 0), prefab_path("crate", 0), prefab_path("mailbox", 1)],
               60, 90),
    ])


def rounded_loop(x0, z0, x1, z1, radius, arc_steps):
    """Control points of a closed loop round the rectangle x0..x1, z0..z1 (in the order
    (x0, z0), (x1, z0), (x1, z1), (x0, z1)) with corners turned on arcs of `radius`.

    The curve through the points is a uniform Catmull-Rom, which bulges wide of four corner
    points alone. Collinear points keep each side straight, and points on the arcs keep the
    turns on them; the points along a side start as far apart as those on an arc and double
    their spacing towards the side's middle, so that the curve never runs back on itself."""
    corners = [(x0, z0), (x1, z0), (x1, z1), (x0, z1)]
    chord = 2 * radius * math.sin(math.pi / 4 / arc_steps)
    pts = []
    for k in range(4):
        (ax, az), (bx, bz) = corners[k], corners[(k + 1) % 4]
        length = math.hypot(bx - ax, bz - az)
        ux, uz = (bx - ax) / length, (bz - az) / length
        run = length - 2 * radius
        offsets, gap = [0.0], chord
        while 2 * (offsets[-1] + gap) <= run and gap <= 32:
            offsets.append(offsets[-1] + gap)
            gap *= 2
        last = gap / 2  # the spacing of the last two points
        if len(offsets) > 1 and run - 2 * offsets[-1] < last / 2:
            offsets.pop()
            last /= 2
        middle = run - 2 * offsets[-1]
        n = max(1, round(middle / min(2 * last, 32)))
        offsets += [offsets[-1] + middle * (i + 1) / n for i in range(n - 1)]
        offsets += [run - o for o in reversed(offsets[:len(offsets) - n + 1])]
        pts += [(ax + ux * (radius + o), az + uz * (radius + o)) for o in offsets]
        # The turn at b onto the next side, about a centre inside the loop.
        cx, cz = corners[(k + 2) % 4]
        wx, wz = (cx - bx) / math.hypot(cx - bx, cz - bz), (cz - bz) / math.hypot(cx - bx, cz - bz)
        ox, oz = bx + (wx - ux) * radius, bz + (wz - uz) * radius
        for step in range(1, arc_steps):
            a = math.pi / 2 * step / arc_steps
            pts.append((ox + radius * (ux * math.sin(a) - wx * math.cos(a)),
                        oz + radius * (uz * math.sin(a) - wz * math.cos(a))))
    return [[x, 0.0, z] for x, z in pts]


def flat(points):
    return [round(v, 3) for p in points for v in p]


def paths(rng):
    people, cars = [], []
    ped = []
    blocks = [(i, j) for i in range(10) for j in range(1, 10)]
    rng.shuffle(blocks)
    for n, (i, j) in enumerate(blocks[:24]):
        off = 6.7  # on the pavement, clear of the kerbside furniture
        x0, z0 = LINES[i] + off, LINES[j] + off
        x1, z1 = LINES[i + 1] - off, LINES[j + 1] - off
        # A tight turn at each corner keeps the walk on its pavement, clear of the road.
        ped.append(obj(f"Walk{n}", id=f"walk{n}", components=[
            {"type": "SplinePath", "closed": True,
             "points": flat(rounded_loop(x0, z0, x1, z1, 1.5, 2))}]))
        people.append(f"@walk{n}")
    road = []
    for n, points in enumerate(drive_loops()):
        road.append(obj(f"Drive{n}", id=f"drive{n}", components=[
            {"type": "SplinePath", "closed": True, "points": flat(points)}]))
        cars.append(f"@drive{n}")
    return ped, road, people, cars


def drive_loops():
    # No loop runs on the streets through the park, where its fountain and benches stand.
    loops = [(0, 1, 4, 4), (5, 1, 9, 4), (0, 5, 4, 9), (5, 5, 9, 9), (3, 2, 7, 7), (1, 3, 8, 6),
             (3, 1, 6, 9), (0, 0, 9, 9), (1, 1, 3, 8), (6, 2, 9, 8), (3, 6, 8, 9), (4, 0, 7, 5)]
    out = []
    for a, b, c_, d in loops:
        # Drive on the right: the loop runs anticlockwise on the inner lane, a car's width
        # clear of the vehicles parked at the kerb; it turns inside the crossings.
        lane = 1.0
        x0, z0, x1, z1 = LINES[a] + lane, LINES[b] + lane, LINES[c_ + 1] - lane, LINES[d + 1] - lane
        out.append(rounded_loop(x0, z0, x1, z1, 6.0, 3))
    return out


def lane_distance(x, z, loops):
    """How far (x, z) lies from the nearest stretch of any car loop, as its points run."""
    best = float("inf")
    for points in loops:
        for (ax, _, az), (bx, _, bz) in zip(points, points[1:] + points[:1]):
            if min(ax, bx) - best > x or max(ax, bx) + best < x or \
                    min(az, bz) - best > z or max(az, bz) + best < z:
                continue
            dx, dz = bx - ax, bz - az
            t = max(0.0, min(1.0, ((x - ax) * dx + (z - az) * dz) / (dx * dx + dz * dz or 1)))
            best = min(best, math.hypot(x - ax - t * dx, z - az - t * dz))
    return best


def traffic(rng):
    ped, road, people, cars = paths(rng)
    return obj("Traffic", components=[
        {"type": "CharactersManager", "references": {
            "splines": people, "characterPrefab": "prefabs/traffic/pedestrian.json"}},
        {"type": "CarManager", "references": {
            "splines": cars, "carPrefab": "prefabs/traffic/moving_car.json"}},
        {"type": "NetSpawnerManager", "maxCount": 29,
         "walkingCharacterPre": "prefabs/traffic/pedestrian.json",
         "movingCarPre": "prefabs/traffic/moving_car.json"}],
        children=[obj("WalkPaths", children=ped), obj("DrivePaths", children=road)])


# A hole of size 1 covers this much ground in its first three seconds (the hole's sensitivity
# times the speed factor of size 1, per second); each start marker offers at least START_MEALS
# things of grade 1 within it.
START_REACH = 8 * 0.65 * 3
START_MEALS = 10
START_PATCH = 16  # things of grade 1 set round each marker, more than START_MEALS for margin
# A marker stands this far along both streets from its crossing's middle: on the asphalt, out
# of the cars' lanes and inside their turns.
MARKER_OFFSET = 4.5
# A car's half width and a small thing's, with a little to spare.
LANE_CLEARANCE = 2.0


def spawn_groups(rng):
    """Twenty start markers per quarter of the town, each at a street crossing, so that no two
    holes start within reach of one another: a block (STEP) lies between crossings. A marker
    stands in one corner of its crossing, clear of the cars' lanes and turns, open to both
    streets."""
    quads = [lambda x, z: x < 0 and z < 0, lambda x, z: x > 0 and z < 0,
             lambda x, z: x < 0 and z > 0, lambda x, z: x > 0 and z > 0]
    groups, refs = [], []
    for s, inside in enumerate(quads):
        spots = [(x, z) for x in LINES for z in LINES if inside(x, z) and z > LINES[0]]
        rng.shuffle(spots)
        markers = []
        for m, (x, z) in enumerate(spots[:20]):
            sx, sz = rng.choice([-1, 1]), rng.choice([-1, 1])
            markers.append(obj(f"Marker{m}", id=f"sp{s}m{m}",
                               position=[x + sx * MARKER_OFFSET, 0, z + sz * MARKER_OFFSET]))
        groups.append(obj(f"SpawnPoint{s}", id=f"sp{s}", components=[
            {"type": "MapSpawnPoint", "references": {
                "spawnPosition": [f"@sp{s}m{m}" for m in range(len(markers))]}}],
            children=markers))
        refs.append(f"@sp{s}")
    return groups, refs


def start_patches(lay, rng, groups):
    """A first meal round every marker: small street things of grade 1 on a spiral out from it,
    each a short step from the one before, so that a hole which only eats what it sees next to
    it goes from one to the next. The first stands a few steps off to leave the marker free;
    none stands where a car drives."""
    loops = drive_loops()
    turn = 4.0  # the spiral's arms lie this far apart, further than one step along it
    step = 2.6
    for g in groups:
        first = len(lay.items)
        for m in list(g["children"]):
            mx, mz = m["position"][0], m["position"][2]
            a = rng.uniform(0, 2 * math.pi)
            r = 2.6
            placed = 0
            while placed < START_PATCH and r < START_REACH:
                x, z = mx + r * math.sin(a), mz + r * math.cos(a)
                if lane_distance(x, z, loops) > LANE_CLEARANCE and \
                        lay.add(rng.choice(["cone", "hydrant", "bollard"]), x, z,
                                rng.choice([0, 90, 180, 270])):
                    placed += 1
                a += step / r
                r += turn * step / (2 * math.pi * r)
        # A group's meals live under it: a match starts from one group and takes the other
        # groups' meals off the map, which then only hold the hole where they stand.
        g["children"].append(obj("StartPatch", children=lay.items[first:]))
        del lay.items[first:]


def arena_town():
    rng = random.Random(20261224)
    lay = Layout(rng)
    extras = []
    children = ground_and_walls() + [streets()] + sea_front()
    groups, refs = spawn_groups(rng)
    # Keep the spawn markers clear of props; their first meals come before everything else.
    for g in groups:
        for m in g["children"]:
            lay.reserve(m["position"][0], m["position"][2], 1.5, 1.5)
    start_patches(lay, rng, groups)
    park_and_plaza(lay, rng, extras)
    promenade(lay, rng, extras)
    buildings(lay, rng)
    parked_vehicles(lay, rng)
    street_furniture(lay, rng)
    children += groups
    children.append(obj("Props", children=lay.items))
    children.append(obj("Decorations", children=extras))
    children.append(placers())
    children.append(traffic(rng))
    grades = {}
    for item in lay.items:
        kind = item["name"].split("-")[0]
        grades[grade_of(kind)] = grades.get(grade_of(kind), 0) + 1
    print("objects", len(lay.items), "by grade", dict(sorted(grades.items())))
    root = obj("Map", components=[{"type": "Map", "references": {"spawnPoints": refs}}],
               children=children)
    return {"objects": [root]}
