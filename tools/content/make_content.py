#!/usr/bin/env python3
"""Writes the generated content files: the hole prefab and the ArenaTown map scene.

The layouts are generated so that their geometry stays consistent (rings of pipe colliders,
a street grid of props); run it after changing the numbers below and commit its output.
"""
import json
import math
import random
from pathlib import Path

ASSETS = Path(__file__).resolve().parents[2] / "assets"
RIM_SEGMENTS = 32
RIM_TOP = 0.0  # height of the rim segments' top faces (ground level)


def obj(name, components=(), children=(), **kw):
    o = {"name": name}
    o.update(kw)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def hole_prefab():
    # Content space: the opening is a disc of diameter 1 centred on the origin at ground level;
    # the content is scaled (L, 1, L) with L the opening's diameter.
    ring = []
    segments = RIM_SEGMENTS
    for i in range(segments):
        a = 360.0 * i / segments
        r = 0.5 + 0.5  # centre of a ring segment, half a diameter outside the rim
        x = r * math.sin(math.radians(a))
        z = r * math.cos(math.radians(a))
        # Wide enough to close the gaps at the outer edge; the top sits just below the ground
        # so that a carried object never catches on a segment's leading face.
        width = 2 * math.pi * 1.5 / segments * 1.05
        ring.append(obj(f"Rim{i}", id=f"rim{i}", position=[round(x, 5), RIM_TOP - 0.5, round(z, 5)],
                        rotation=[0, a, 0],
                        components=[{"type": "BoxCollider", "size": [round(width, 4), 1.0, 1.0]}]))
    walls = []
    for i in range(segments):
        a = 360.0 * i / segments
        r = 0.5 + 0.05
        x = r * math.sin(math.radians(a))
        z = r * math.cos(math.radians(a))
        walls.append(obj(f"Pipe{i}", id=f"pipe{i}", position=[round(x, 5), -6.0, round(z, 5)],
                         rotation=[0, a, 0],
                         components=[{"type": "BoxCollider", "size": [0.22, 11.0, 0.1]}]))
    pipe_ids = [f"@rim{i}" for i in range(segments)] + [f"@pipe{i}" for i in range(segments)]
    content = obj(
        "Content", id="content", scale=[2, 1, 2],
        components=[{"type": "GroundOpening", "radius": 0.5, "depth": 12.0}],
        children=[
            obj("Capture", id="capture",
                components=[{"type": "CylinderCollider", "isTrigger": True, "radius": 0.5,
                             "height": 4.0, "center": [0, 0, 0]},
                            {"type": "ChangeObjectLayer", "TargetTag": "FallingObject",
                             "LayerOnExit": "OnTable"}]),
            # The destroying volume starts below the top of the crediting one and is no wider,
            # so whatever reaches it has passed the credit: a tall thing that dips into the
            # pipe and is lifted out again is neither credited nor lost.
            obj("PipeBottom", tag="PipeBottom", position=[0, -3.0, 0],
                components=[{"type": "BoxCollider", "isTrigger": True, "size": [1.2, 2.0, 1.2]}]),
            obj("PipeDestroy", tag="PipeDestroy", position=[0, -7.5, 0],
                components=[{"type": "BoxCollider", "isTrigger": True, "size": [1.2, 9.0, 1.2]}]),
            obj("Core", tag="PipeCore",
                components=[{"type": "SphereCollider", "isTrigger": True, "radius": 0.05}]),
            obj("Cannibal",
                components=[{"type": "CylinderCollider", "isTrigger": True, "radius": 0.5,
                             "height": 1.0},
                            {"type": "HoleCannibalTrigger"}]),
        ] + ring + walls)
    # Kinematic so that the physics sees how fast the pipe moves: a moving wall then pushes what
    # falls in along with it, where a moved static would only jump into it and lift it out.
    root = obj(
        "Hole",
        components=[{"type": "Rigidbody", "isKinematic": True, "useGravity": False}, {
            "type": "Hole",
            "references": {
                "sensitivity": 8,
                "changeObjectLayer": "@capture",
                "pipeColliders": pipe_ids,
                "skinSprite": "@skin",
                "xpImage": "@xpbar",
                "wallLayer": ["Wall"],
                "holeTransform": "@heading",
                "contentTransform": "@content",
                "pseudoText": "@name",
                "medalSprite": "@medal",
                "deathTimerTransform": "@deathdisc",
                "deathTimerImage": "@deathring",
                "deathTimerText": "@deathtext",
                "directionIndicator": "@arrow",
                "xpCanvas": "@xpcanvas",
                "crown": "@crown",
            }},
            {"type": "HoleRim",
             "references": {"skin": "@skin", "bar": "@xpbar", "opening": "@content"}}],
        children=[
            obj("Heading", id="heading",
                children=[obj("Direction", id="arrow", position=[0, 0.05, 1.4],
                              components=[{"type": "SpriteRenderer", "sprite": "direction"}])]),
            content,
            obj("Skin", id="skin", position=[0, 0.04, 0],
                components=[{"type": "SpriteRenderer", "sprite": ""}]),
            obj("XpCanvas", id="xpcanvas",
                components=[{"type": "Canvas", "renderMode": "WorldSpace"}],
                children=[obj("XpBar", id="xpbar",
                              components=[{"type": "Image", "fillAmount": 0}])]),
            obj("Name", id="name", position=[0, 3, 0],
                components=[{"type": "Text"}, {"type": "LookAtCamera"}]),
            obj("Medal", id="medal", position=[0, 3, -1], components=[{"type": "SpriteRenderer"}]),
            obj("DeathDisc", id="deathdisc", active=False,
                children=[obj("Ring", id="deathring", components=[{"type": "Image"}]),
                          obj("Seconds", id="deathtext", components=[{"type": "Text"}])]),
            obj("Crown", id="crown", active=False,
                components=[{"type": "SpriteRenderer", "sprite": "crown"}]),
        ])
    return root


# Colours by kind of thing, varied a little per copy by their own generator so that the layout's
# random sequence stays as it is.
PAINT = random.Random(7)
PALETTE = {
    "Cone": [(0.95, 0.45, 0.1)], "Hydrant": [(0.85, 0.15, 0.12)], "Bin": [(0.25, 0.45, 0.3)],
    "Lamp": [(0.3, 0.32, 0.36)], "Crate": [(0.72, 0.55, 0.32)], "Mailbox": [(0.2, 0.35, 0.75)],
    "Bollard": [(0.55, 0.55, 0.58)], "Barrel": [(0.2, 0.5, 0.65), (0.75, 0.3, 0.2)],
    "Bench": [(0.6, 0.4, 0.22)], "Sign": [(0.9, 0.8, 0.2)],
    "Planter": [(0.35, 0.6, 0.3)], "Table": [(0.85, 0.85, 0.8)], "Trampoline": [(0.2, 0.25, 0.6)],
    "Stall": [(0.9, 0.35, 0.35), (0.35, 0.6, 0.9), (0.95, 0.75, 0.3)],
    "Boat": [(0.95, 0.95, 0.95), (0.3, 0.5, 0.8)],
    "Container": [(0.75, 0.25, 0.2), (0.2, 0.45, 0.7), (0.3, 0.6, 0.35), (0.85, 0.6, 0.2)],
    "Car": [(0.85, 0.2, 0.2), (0.2, 0.4, 0.85), (0.95, 0.85, 0.3), (0.9, 0.9, 0.92), (0.2, 0.2, 0.22),
            (0.3, 0.7, 0.4)],
    "Van": [(0.92, 0.92, 0.9), (0.35, 0.5, 0.7), (0.8, 0.5, 0.2)],
    "Kiosk": [(0.95, 0.7, 0.45), (0.5, 0.75, 0.85)], "Shed": [(0.65, 0.45, 0.35), (0.55, 0.6, 0.5)],
    "House": [(0.95, 0.85, 0.7), (0.85, 0.6, 0.5), (0.7, 0.8, 0.9), (0.95, 0.95, 0.85)],
    "Block": [(0.75, 0.72, 0.68), (0.6, 0.65, 0.75), (0.85, 0.75, 0.6)],
    "Tower": [(0.55, 0.65, 0.8), (0.7, 0.72, 0.78), (0.45, 0.55, 0.65)],
}
GRASS = [0.56, 0.7, 0.45, 1]
PAVEMENT = [0.78, 0.77, 0.74, 1]
ASPHALT = [0.33, 0.34, 0.37, 1]
WALL = [0.62, 0.58, 0.55, 1]


def paint(kind):
    r, g, b = PAINT.choice(PALETTE.get(kind, [(0.7, 0.7, 0.7)]))
    k = PAINT.uniform(0.9, 1.05)
    return [round(min(1.0, r * k), 3), round(min(1.0, g * k), 3), round(min(1.0, b * k), 3), 1]


def strip(name, x, z, sx, sz, height, color):
    # A flat surface on the ground, drawn only: nothing rests on it but the ground below.
    return obj(name, position=[x, height / 2, z],
               components=[{"type": "MeshRenderer", "size": [sx, height, sz], "color": color,
                            "cutByOpenings": True}])


def prop(rng, name, pos, size, heading):
    # The footprint's diagonal must fit 0.8 of the opening (diameter 2 * level): a hole driving
    # over an object at full speed only gets it in when it can drop through at any heading
    # before the far side of the pipe catches up with it.
    diagonal = math.hypot(size[0], size[2])
    level = max(1, min(20, math.ceil(diagonal / 1.6)))
    mass = round(size[0] * size[1] * size[2] * 0.4 + 0.2, 3)
    return obj(name, position=[round(pos[0], 3), round(size[1] / 2, 3), round(pos[1], 3)],
               rotation=[0, heading, 0],
               components=[{"type": "Rigidbody", "mass": mass},
                           {"type": "BoxCollider", "size": [round(s, 3) for s in size]},
                           {"type": "MeshRenderer", "size": [round(s, 3) for s in size],
                            "color": paint(name.rstrip("0123456789"))},
                           {"type": "FallingObject", "sizeRequired": level,
                            "botSizeRequired": level, "points": level}])


def arena_town():
    rng = random.Random(20261223)
    half = 110.0
    step = 20.0  # streets every `step` units in x and z
    lines = [-100.0 + step * i for i in range(11)]
    children = [
        obj("Ground", layer="Ground", position=[0, -0.5, 0],
            components=[{"type": "BoxCollider", "size": [600, 1, 600]},
                        {"type": "MeshRenderer", "size": [600, 1, 600], "color": GRASS,
                         "cutByOpenings": True}]),
    ]
    for i, (x, z, sx, sz) in enumerate([(0, half, 2 * half + 4, 2), (0, -half, 2 * half + 4, 2),
                                         (half, 0, 2, 2 * half + 4), (-half, 0, 2, 2 * half + 4)]):
        children.append(obj(f"Wall{i}", layer="Wall", position=[x, 5, z],
                            components=[{"type": "BoxCollider", "size": [sx, 10, sz]},
                                        {"type": "MeshRenderer", "size": [sx, 10, sz],
                                         "color": WALL}]))
    streets = []
    for i, line in enumerate(lines):
        span = 2 * half
        streets += [strip(f"PavementX{i}", line, 0, 10, span, 0.02, PAVEMENT),
                    strip(f"PavementZ{i}", 0, line, span, 10, 0.02, PAVEMENT)]
    for i, line in enumerate(lines):
        span = 2 * half
        streets += [strip(f"RoadX{i}", line, 0, 5, span, 0.04, ASPHALT),
                    strip(f"RoadZ{i}", 0, line, span, 5, 0.04, ASPHALT)]
    children.append(obj("Streets", children=streets))

    # Spawn markers stand on street crossings, away from every prop.
    crossings = [(x, z) for x in lines for z in lines]
    groups = [[c for c in crossings if c[0] + c[1] < 0], [c for c in crossings if c[0] + c[1] > 0]]
    spawn_points = []
    for s, group in enumerate(groups):
        rng.shuffle(group)
        markers = [obj(f"Marker{m}", id=f"sp{s}m{m}", position=[x, 0, z])
                   for m, (x, z) in enumerate(group[:20])]
        children.append(obj(f"SpawnPoint{s}", id=f"sp{s}",
                            components=[{"type": "MapSpawnPoint", "references": {
                                "spawnPosition": [f"@sp{s}m{m}" for m in range(20)]}}],
                            children=markers))
        spawn_points.append(f"@sp{s}")

    small = [("Cone", (0.5, 0.8, 0.5)), ("Hydrant", (0.6, 0.9, 0.6)), ("Bin", (0.9, 1.2, 0.9)),
             ("Lamp", (0.5, 4.0, 0.5)), ("Crate", (1.2, 1.2, 1.2)), ("Mailbox", (0.7, 1.3, 0.6)),
             ("Bollard", (0.4, 1.0, 0.4)), ("Barrel", (0.8, 1.1, 0.8)), ("Bench", (2.0, 0.9, 0.8)),
             ("Sign", (1.4, 2.2, 0.3))]
    props = []
    counts = {}
    cell = 8.0
    grid = {}

    def footprint(size, heading):
        # Half extents in x and z at a heading near a quarter turn, with room for the jitter.
        quarter = round(heading / 90.0) % 2 == 1
        hx, hz = (size[2], size[0]) if quarter else (size[0], size[2])
        spare = 0.1 * max(hx, hz)
        return hx * 0.5 + spare, hz * 0.5 + spare

    def free(x, z, hx, hz):
        cx, cz = int(math.floor(x / cell)), int(math.floor(z / cell))
        for gx in range(cx - 2, cx + 3):
            for gz in range(cz - 2, cz + 3):
                for ox, oz, ohx, ohz in grid.get((gx, gz), ()):
                    if abs(x - ox) < hx + ohx + 0.2 and abs(z - oz) < hz + ohz + 0.2:
                        return False
        return True

    def add(kind, size, x, z, heading):
        hx, hz = footprint(size, heading)
        if abs(x) > half - hx - 2 or abs(z) > half - hz - 2 or not free(x, z, hx, hz):
            return False
        key = (int(math.floor(x / cell)), int(math.floor(z / cell)))
        grid.setdefault(key, []).append((x, z, hx, hz))
        n = counts.get(kind, 0)
        counts[kind] = n + 1
        props.append(prop(rng, f"{kind}{n}", (x, z), size, round(heading, 2)))
        return True

    def near_crossing(x, z):
        return any(abs(x - cx) < 5 and abs(z - cz) < 5 for cx, cz in crossings)

    # One building in the middle of every block, bigger towards the centre of town.
    buildings = [("Kiosk", (2.5, 2.5, 2.5)), ("Shed", (5.0, 3.5, 5.0)), ("House", (9.0, 7.0, 9.0)),
                 ("Block", (10.0, 12.0, 10.0)), ("Tower", (11.0, 30.0, 11.0))]
    for bx in lines[:-1]:
        for bz in lines[:-1]:
            cx, cz = bx + step / 2, bz + step / 2
            centre = 1.0 - math.hypot(cx, cz) / (half * 1.45)
            index = min(len(buildings) - 1, int(centre * len(buildings) + rng.uniform(-1, 1.2)))
            kind, size = buildings[max(0, index)]
            add(kind, size, cx, cz, rng.choice([0, 90, 180, 270]))
    # Yard clutter around each building: the mid-sized things a growing hole lives on.
    yard = [("Planter", (2.2, 1.0, 2.2)), ("Kiosk", (2.5, 2.5, 2.5)), ("Stall", (3.0, 2.2, 2.0)),
            ("Table", (1.8, 0.8, 1.8)), ("Shed", (5.0, 3.5, 5.0)), ("Trampoline", (3.6, 0.9, 3.6)),
            ("Boat", (2.2, 1.6, 6.0)), ("Container", (2.6, 2.6, 6.5))]
    for bx in lines[:-1]:
        for bz in lines[:-1]:
            for _ in range(14):
                kind, size = yard[rng.randrange(len(yard))]
                add(kind, size, bx + rng.uniform(5, 15), bz + rng.uniform(5, 15),
                    rng.choice([0, 90, 180, 270]) + rng.uniform(-6, 6))
    # Parked cars and vans in the road, along the street.
    for line in lines:
        t = -104.0
        while t < 104.0:
            t += rng.uniform(8, 20)
            kind, size = (("Car", (2.0, 1.5, 4.2)) if rng.random() < 0.7
                          else ("Van", (2.4, 2.4, 5.5)))
            lane = rng.choice([-1.1, 1.1])
            if rng.random() < 0.5:
                add(kind, size, line + lane, t, rng.choice([0, 180]) + rng.uniform(-4, 4))
            else:
                add(kind, size, t, line + lane, rng.choice([90, 270]) + rng.uniform(-4, 4))
    # Street furniture in rows along both sides of every street.
    for line in lines:
        for side in (-4.2, -2.6, 2.6, 4.2):
            t = -104.0
            while t < 104.0:
                t += rng.uniform(1.0, 1.8)
                for x, z, heading in ((line + side, t, 0.0), (t, line + side, 90.0)):
                    if near_crossing(x, z):
                        continue
                    kind, size = small[rng.randrange(len(small))]
                    add(kind, size, x, z, heading + rng.uniform(-8, 8))
    children.append(obj("Props", children=props))
    root = obj("Map", components=[{"type": "Map", "references": {"spawnPoints": spawn_points}}],
               children=children)
    return {"objects": [root]}


def main():
    (ASSETS / "prefabs").mkdir(parents=True, exist_ok=True)
    (ASSETS / "scenes").mkdir(parents=True, exist_ok=True)
    (ASSETS / "prefabs" / "hole.json").write_text(json.dumps(hole_prefab(), indent=1) + "\n")
    (ASSETS / "scenes" / "ArenaTown.json").write_text(json.dumps(arena_town(), indent=1) + "\n")


if __name__ == "__main__":
    main()
