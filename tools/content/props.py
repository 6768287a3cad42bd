"""The city's things as low-poly models built from boxes, cylinders and spheres, each a prefab
whose swallowable root carries one collider that fits it, plus the traffic templates and the
figures' animation clips.

Grades (SizeRequired) are set per kind. A thing must also fit the opening physically: its
footprint's diagonal within 0.8 of the opening (diameter 2 x level), so a kind's grade is never
below ceil(diagonal / 1.6). Toppled, a thing lies on another face of its collider, and every
face's diagonal stays within the largest opening (40), so nothing is left that no hole can take.
"""
import json
import math

from common import obj, part, r3

WHITE = [0.95, 0.95, 0.93, 1]
GLASS = [0.45, 0.65, 0.8, 1]
DARK = [0.15, 0.15, 0.17, 1]
METAL = [0.55, 0.57, 0.6, 1]
WOOD = [0.55, 0.38, 0.22, 1]
TRUNK = [0.45, 0.3, 0.18, 1]
LEAF = [0.25, 0.55, 0.22, 1]
ROOF = [0.62, 0.25, 0.2, 1]
SKIN = [0.93, 0.76, 0.62, 1]


def c(r, g, b):
    return [r, g, b, 1]


# ---- models: each returns its parts; the root's origin is on the ground at the centre ----

def cone(col):
    return [part("Base", "Box", (0.5, 0.06, 0.5), (0, 0.03, 0), DARK),
            part("Body", "Cylinder", (0.34, 0.7, 0.34), (0, 0.4, 0), col),
            part("Stripe", "Cylinder", (0.26, 0.1, 0.26), (0, 0.55, 0), WHITE)]


def hydrant(col):
    return [part("Body", "Cylinder", (0.4, 0.7, 0.4), (0, 0.35, 0), col),
            part("Cap", "Sphere", (0.42, 0.3, 0.42), (0, 0.72, 0), col),
            part("Nozzles", "Box", (0.6, 0.12, 0.14), (0, 0.5, 0), col)]


def bollard(col):
    return [part("Post", "Cylinder", (0.3, 0.9, 0.3), (0, 0.45, 0), col),
            part("Band", "Cylinder", (0.32, 0.08, 0.32), (0, 0.8, 0), WHITE)]


def bin_(col):
    return [part("Can", "Cylinder", (0.8, 1.0, 0.8), (0, 0.5, 0), col),
            part("Lid", "Cylinder", (0.86, 0.12, 0.86), (0, 1.06, 0), DARK)]


def mailbox(col):
    return [part("Leg", "Box", (0.15, 0.6, 0.15), (0, 0.3, 0), DARK),
            part("Box", "Box", (0.6, 0.6, 0.5), (0, 0.9, 0), col),
            part("Top", "Cylinder", (0.5, 0.5, 0.6), (0, 1.2, 0), col, rot=(90, 0, 0))]


def lamp(col):
    return [part("Foot", "Cylinder", (0.4, 0.3, 0.4), (0, 0.15, 0), col),
            part("Pole", "Cylinder", (0.16, 4.2, 0.16), (0, 2.2, 0), col),
            part("Arm", "Box", (0.1, 0.1, 0.8), (0, 4.2, 0.35), col),
            part("Light", "Sphere", (0.4, 0.3, 0.4), (0, 4.1, 0.7), c(1.0, 0.95, 0.7))]


def bench(col):
    return [part("Seat", "Box", (2.0, 0.1, 0.5), (0, 0.45, 0), col),
            part("Back", "Box", (2.0, 0.4, 0.08), (0, 0.75, -0.22), col),
            part("LegL", "Box", (0.1, 0.45, 0.5), (-0.85, 0.22, 0), DARK),
            part("LegR", "Box", (0.1, 0.45, 0.5), (0.85, 0.22, 0), DARK)]


def crate(col):
    return [part("Box", "Box", (1.2, 1.2, 1.2), (0, 0.6, 0), col),
            part("Slat", "Box", (1.25, 0.12, 1.25), (0, 0.6, 0), WOOD)]


def tree(col):
    return [part("Trunk", "Cylinder", (0.4, 2.2, 0.4), (0, 1.1, 0), TRUNK),
            part("Crown", "Sphere", (2.4, 2.4, 2.4), (0, 3.1, 0), col),
            part("Top", "Sphere", (1.5, 1.5, 1.5), (0.2, 4.0, 0.1), col)]


def planter(col):
    return [part("Pot", "Box", (2.2, 0.7, 2.2), (0, 0.35, 0), c(0.7, 0.65, 0.6)),
            part("Bush", "Sphere", (1.9, 1.0, 1.9), (0, 0.9, 0), col)]


def table(col):
    return [part("Top", "Cylinder", (1.2, 0.08, 1.2), (0, 0.75, 0), WHITE),
            part("Leg", "Cylinder", (0.1, 0.75, 0.1), (0, 0.37, 0), DARK),
            part("Pole", "Cylinder", (0.06, 1.5, 0.06), (0, 1.5, 0), DARK),
            part("Umbrella", "Cylinder", (2.4, 0.25, 2.4), (0, 2.3, 0), col)]


def car_model(col, length=4.2, width=2.0):
    h = 0.8
    parts = [part("Body", "Box", (width, h, length), (0, 0.3 + h / 2, 0), col),
             part("Cabin", "Box", (width * 0.85, 0.6, length * 0.5), (0, 0.3 + h + 0.3, -0.15),
                  col),
             part("Windscreen", "Box", (width * 0.8, 0.5, 0.06),
                  (0, 0.3 + h + 0.3, length * 0.1 + 0.03), GLASS),
             part("RearWindow", "Box", (width * 0.8, 0.5, 0.06),
                  (0, 0.3 + h + 0.3, -0.15 - length * 0.25 - 0.03), GLASS),
             part("SideWindows", "Box", (width * 0.87, 0.4, length * 0.42), (0, 0.3 + h + 0.3, -0.15),
                  GLASS),
             part("Lights", "Box", (width * 0.9, 0.15, 0.05), (0, 0.75, length / 2 + 0.02),
                  c(1, 0.95, 0.7))]
    for i, (x, z) in enumerate([(-1, 1), (1, 1), (-1, -1), (1, -1)]):
        parts.append(part(f"Wheel{i}", "Cylinder", (0.6, 0.3, 0.6),
                          (x * (width / 2 - 0.05), 0.3, z * length * 0.32), DARK, rot=(0, 0, 90)))
    return parts


def van(col):
    p = car_model(col, 5.5, 2.4)
    p.append(part("Cargo", "Box", (2.3, 1.2, 3.0), (0, 1.7, -1.1), col))
    return p


def kiosk(col):
    return [part("Booth", "Box", (2.8, 2.2, 2.8), (0, 1.1, 0), col),
            part("Window", "Box", (2.0, 0.8, 0.06), (0, 1.4, 1.42), GLASS),
            part("Counter", "Box", (2.4, 0.1, 0.4), (0, 1.0, 1.55), WHITE),
            part("Roof", "Box", (3.0, 0.25, 3.0), (0, 2.35, 0), c(0.9, 0.9, 0.85)),
            part("Sign", "Box", (2.0, 0.5, 0.1), (0, 2.75, 1.2), c(0.95, 0.3, 0.25))]


def container(col):
    p = [part("Box", "Box", (2.6, 2.6, 6.5), (0, 1.3, 0), col)]
    for i in range(5):
        p.append(part(f"Rib{i}", "Box", (2.7, 2.5, 0.12), (0, 1.3, -2.6 + i * 1.3), col))
    return p


def boat(col):
    return [part("Hull", "Box", (2.2, 1.0, 6.0), (0, 0.5, 0), col),
            part("Bow", "Cylinder", (2.2, 1.0, 2.2), (0, 0.5, 2.9), col),
            part("Cabin", "Box", (1.6, 1.0, 2.0), (0, 1.5, -0.8), WHITE),
            part("Window", "Box", (1.65, 0.4, 1.6), (0, 1.6, -0.8), GLASS),
            part("Mast", "Cylinder", (0.12, 3.0, 0.12), (0, 2.5, 1.0), METAL)]


def shelter(col):
    return [part("Roof", "Box", (4.0, 0.15, 1.8), (0, 2.5, 0), col),
            part("Back", "Box", (4.0, 2.2, 0.08), (0, 1.2, -0.85), GLASS),
            part("PostL", "Box", (0.1, 2.5, 0.1), (-1.9, 1.25, 0.8), METAL),
            part("PostR", "Box", (0.1, 2.5, 0.1), (1.9, 1.25, 0.8), METAL),
            part("Seat", "Box", (3.0, 0.1, 0.5), (0, 0.5, -0.5), WOOD)]


def bus(col):
    p = [part("Body", "Box", (2.8, 2.4, 10.0), (0, 1.6, 0), col),
         part("Roof", "Box", (2.7, 0.2, 9.8), (0, 2.9, 0), WHITE),
         part("Windows", "Box", (2.86, 0.9, 8.4), (0, 2.2, -0.3), GLASS),
         part("Windscreen", "Box", (2.5, 1.2, 0.06), (0, 2.0, 5.01), GLASS)]
    for i, (x, z) in enumerate([(-1, 1), (1, 1), (-1, -1), (1, -1)]):
        p.append(part(f"Wheel{i}", "Cylinder", (1.0, 0.4, 1.0), (x * 1.35, 0.5, z * 3.4), DARK,
                      rot=(0, 0, 90)))
    return p


def truck(col):
    p = [part("Cab", "Box", (3.0, 2.6, 2.6), (0, 1.7, 4.2), col),
         part("Windscreen", "Box", (2.6, 1.0, 0.06), (0, 2.4, 5.52), GLASS),
         part("Trailer", "Box", (3.0, 3.0, 8.0), (0, 2.0, -1.2), WHITE)]
    for i, z in enumerate([4.2, -0.5, -3.5]):
        for j, x in enumerate([-1, 1]):
            p.append(part(f"Wheel{i}{j}", "Cylinder", (1.0, 0.4, 1.0), (x * 1.45, 0.5, z), DARK,
                          rot=(0, 0, 90)))
    return p


def house(col, w, d, h, roof=True):
    p = [part("Walls", "Box", (w, h, d), (0, h / 2, 0), col),
         part("Door", "Box", (1.2, 2.2, 0.08), (0, 1.1, d / 2 + 0.04), WOOD)]
    if roof:
        # A pitched roof from two slabs leaning together.
        slope = math.degrees(math.atan2(h * 0.35, w / 2))
        run = math.hypot(w / 2, h * 0.35) + 0.3
        for side, name in ((-1, "RoofL"), (1, "RoofR")):
            p.append(part(name, "Box", (run, 0.25, d + 0.6),
                          (side * w / 4, h + h * 0.175, 0), ROOF, rot=(0, 0, -side * slope)))
    else:
        p.append(part("Roof", "Box", (w + 0.3, 0.3, d + 0.3), (0, h + 0.15, 0), c(0.5, 0.5, 0.52)))
    for i, x in enumerate([-w / 3, w / 3]):
        for k in range(max(1, int(h // 3.2))):
            y = 1.6 + 3.2 * k
            if y > h - 0.8:
                break
            if k == 0 and abs(x) < 1.2:
                continue
            p.append(part(f"Window{i}_{k}", "Box", (1.2, 1.1, d + 0.06), (x, y, 0), GLASS))
    return p


def tower(col, w, d, h):
    p = [part("Core", "Box", (w, h, d), (0, h / 2, 0), col),
         part("Roof", "Box", (w * 0.6, 2.0, d * 0.6), (0, h + 1.0, 0), METAL),
         part("Antenna", "Cylinder", (0.3, 5.0, 0.3), (0, h + 4.5, 0), METAL)]
    floors = int(h // 3.5)
    # Window bands on all four sides, every other floor, kept few for the renderer's sake.
    for k in range(1, floors, 2):
        y = 3.5 * k + 1.2
        p.append(part(f"Band{k}", "Box", (w + 0.06, 1.4, d + 0.06), (0, y, 0), GLASS))
    return p


def fountain(col):
    return [part("Basin", "Cylinder", (6.0, 0.8, 6.0), (0, 0.4, 0), c(0.75, 0.75, 0.72)),
            part("Water", "Cylinder", (5.4, 0.1, 5.4), (0, 0.82, 0), c(0.35, 0.6, 0.85)),
            part("Column", "Cylinder", (0.8, 2.4, 0.8), (0, 1.6, 0), c(0.8, 0.8, 0.78)),
            part("Bowl", "Cylinder", (2.4, 0.4, 2.4), (0, 2.8, 0), c(0.8, 0.8, 0.78))]


# kind: (model, collider size x y z, grade, bot grade, points, mass per unit volume, colours)
KINDS = {
    "cone": (cone, (0.5, 0.8, 0.5), 1, 1, 3, [c(0.95, 0.45, 0.1)]),
    "hydrant": (hydrant, (0.6, 0.9, 0.6), 1, 1, 3, [c(0.85, 0.15, 0.12), c(0.95, 0.8, 0.15)]),
    "bollard": (bollard, (0.4, 1.0, 0.4), 1, 1, 3, [c(0.3, 0.3, 0.33)]),
    "bin": (bin_, (0.9, 1.15, 0.9), 2, 2, 4, [c(0.25, 0.45, 0.3), c(0.3, 0.35, 0.6)]),
    "mailbox": (mailbox, (0.7, 1.5, 0.6), 2, 2, 4, [c(0.2, 0.35, 0.75), c(0.85, 0.2, 0.15)]),
    "lamp": (lamp, (0.6, 4.5, 0.6), 2, 2, 4, [c(0.3, 0.32, 0.36)]),
    "bench": (bench, (2.0, 0.9, 0.6), 2, 2, 4, [WOOD, c(0.3, 0.5, 0.35)]),
    "crate": (crate, (1.25, 1.2, 1.25), 2, 2, 4, [c(0.72, 0.55, 0.32)]),
    "tree": (tree, (2.4, 4.8, 2.4), 3, 3, 7, [LEAF, c(0.35, 0.6, 0.25), c(0.2, 0.45, 0.25)]),
    "planter": (planter, (2.2, 1.4, 2.2), 3, 3, 7, [c(0.35, 0.6, 0.3), c(0.8, 0.4, 0.55)]),
    "table": (table, (2.4, 2.4, 2.4), 3, 3, 7, [c(0.9, 0.3, 0.3), c(0.3, 0.6, 0.9)]),
    "car": (car_model, (2.0, 1.7, 4.2), 4, 4, 10,
            [c(0.85, 0.2, 0.2), c(0.2, 0.4, 0.85), c(0.95, 0.85, 0.3), c(0.9, 0.9, 0.92),
             c(0.2, 0.2, 0.22), c(0.3, 0.7, 0.4)]),
    "kiosk": (kiosk, (3.0, 3.0, 3.0), 5, 5, 11, [c(0.95, 0.7, 0.45), c(0.5, 0.75, 0.85)]),
    "van": (van, (2.4, 2.4, 5.5), 5, 5, 11, [c(0.92, 0.92, 0.9), c(0.35, 0.5, 0.7)]),
    "shelter": (shelter, (4.0, 2.6, 1.8), 5, 5, 11, [c(0.2, 0.45, 0.75)]),
    "container": (container, (2.6, 2.6, 6.5), 6, 6, 12,
                  [c(0.75, 0.25, 0.2), c(0.2, 0.45, 0.7), c(0.3, 0.6, 0.35), c(0.85, 0.6, 0.2)]),
    "boat": (boat, (2.2, 3.0, 7.0), 6, 6, 12, [c(0.95, 0.95, 0.95), c(0.3, 0.5, 0.8)]),
    "fountain": (fountain, (6.0, 3.0, 6.0), 7, 7, 13, [c(0.8, 0.8, 0.78)]),
    "bus": (bus, (2.8, 3.0, 10.0), 7, 7, 13, [c(0.95, 0.75, 0.15), c(0.85, 0.25, 0.2)]),
    "truck": (truck, (3.0, 3.5, 11.1), 8, 8, 14, [c(0.2, 0.4, 0.7), c(0.6, 0.2, 0.2)]),
}
# Buildings by grade: (width, depth, height, pitched roof).
BUILDINGS = {
    9: (7, 7, 5, True), 10: (8, 8, 6, True), 11: (9, 9, 7, True), 12: (10, 10, 8, True),
    13: (11, 11, 10, False), 14: (12, 12, 13, False),
}
# The tallest grow in girth rather than height: a toppled tower lies on a side of its collider,
# and that side's diagonal must still pass the largest opening (diameter 40).
TOWERS = {15: (13, 13, 20), 16: (14, 14, 26), 17: (15, 15, 32), 18: (16, 16, 31),
          19: (17, 17, 30), 20: (18, 18, 29)}
HOUSE_COLOURS = [c(0.95, 0.85, 0.7), c(0.85, 0.6, 0.5), c(0.7, 0.8, 0.9), c(0.95, 0.95, 0.85)]
TOWER_COLOURS = [c(0.55, 0.65, 0.8), c(0.7, 0.72, 0.78), c(0.45, 0.55, 0.65)]

for g, (w, d, h, pitched) in BUILDINGS.items():
    KINDS[f"house{g}"] = (lambda col, w=w, d=d, h=h, p=pitched: house(col, w, d, h, p),
                          (w, h * (1.35 if pitched else 1.05), d), g, g, g + 1, HOUSE_COLOURS)
for g, (w, d, h) in TOWERS.items():
    KINDS[f"tower{g}"] = (lambda col, w=w, d=d, h=h: tower(col, w, d, h), (w, h + 2, d), g, g, g - 7,
                          TOWER_COLOURS)


def fit_grade(size):
    return max(1, min(20, math.ceil(math.hypot(size[0], size[2]) / 1.6)))


def prop_prefab(kind, variant):
    model, size, grade, bot, points, colours = KINDS[kind]
    assert grade >= fit_grade(size), (kind, grade, fit_grade(size))
    col = colours[variant % len(colours)]
    mass = round(min(5000.0, size[0] * size[1] * size[2] * 0.4 + 0.2), 3)
    return obj(kind, components=[
        {"type": "Rigidbody", "mass": mass},
        {"type": "BoxCollider", "size": r3(size), "center": r3((0, size[1] / 2, 0))},
        {"type": "FallingObject", "sizeRequired": grade, "botSizeRequired": bot,
         "points": points}], children=model(col))


def prefab_path(kind, variant):
    n = len(KINDS[kind][5])
    return f"prefabs/props/{kind}_{variant % n}.json"


def grade_of(kind):
    return KINDS[kind][2]


# ---- traffic ----

LOOKS = [(c(0.85, 0.25, 0.25), c(0.2, 0.25, 0.45)), (c(0.25, 0.5, 0.85), c(0.3, 0.3, 0.3)),
         (c(0.95, 0.8, 0.25), c(0.35, 0.25, 0.2)), (c(0.3, 0.65, 0.35), c(0.2, 0.2, 0.25))]


def person(i, shirt, trousers, active):
    # A jointed figure: the joints are named alike in every look, so one clip moves them all.
    def limb(name, pos, size, col):
        return obj(name, position=r3(pos), children=[
            part("Mesh", "Box", size, (0, -size[1] / 2, 0), col)])
    hips = obj("Hips", position=[0, 0.95, 0], children=[
        part("Pelvis", "Box", (0.42, 0.2, 0.25), (0, 0, 0), trousers),
        part("Torso", "Box", (0.46, 0.55, 0.26), (0, 0.38, 0), shirt),
        part("Head", "Sphere", (0.3, 0.32, 0.3), (0, 0.85, 0), SKIN),
        limb("ArmL", (-0.3, 0.62, 0), (0.13, 0.55, 0.13), shirt),
        limb("ArmR", (0.3, 0.62, 0), (0.13, 0.55, 0.13), shirt),
        limb("LegL", (-0.12, -0.05, 0), (0.16, 0.85, 0.16), trousers),
        limb("LegR", (0.12, -0.05, 0), (0.16, 0.85, 0.16), trousers)])
    return obj(f"Look{i}", id=f"look{i}", active=active, children=[hips])


def pedestrian_prefab(grade):
    looks = [person(i, s, t, i == 0) for i, (s, t) in enumerate(LOOKS)]
    body = obj("Body", id="body", components=[
        {"type": "Rigidbody", "mass": 60, "isKinematic": True},
        {"type": "CapsuleCollider", "isTrigger": True, "radius": 0.3, "height": 1.8,
         "center": [0, 0.9, 0]},
        {"type": "FallingObject", "sizeRequired": grade, "botSizeRequired": grade, "points": 1}],
        children=[obj("Figure", id="figure", components=[
            {"type": "AnimationPlayer", "controller": "animations/walk.json"}], children=looks)])
    return obj("Pedestrian", id="root", components=[
        {"type": "SplineFollower", "followSpeed": 1.4, "wrapMode": "Loop"},
        {"type": "WalkingCharacter", "references": {
            "skins": [f"@look{i}" for i in range(len(LOOKS))],
            "animations": [{"speed": 1.4, "controller": "animations/walk.json"},
                           {"speed": 2.6, "controller": "animations/run.json"}],
            "animator": "@figure", "splineController": "@root",
            "fallAnimations": ["animations/fall.json"], "objectTransform": "@body"}}],
        children=[body])


CAR_BODIES = [("Sedan", c(0.85, 0.2, 0.2), 4.2, 2.0), ("Taxi", c(0.95, 0.8, 0.15), 4.2, 2.0),
              ("Hatch", c(0.2, 0.45, 0.85), 3.8, 1.9), ("Coupe", c(0.9, 0.9, 0.92), 4.0, 1.9)]


def moving_car_prefab(grade):
    skins = []
    for i, (name, col, length, width) in enumerate(CAR_BODIES):
        skins.append(obj(name, id=f"skin{i}", active=i == 0, components=[
            {"type": "Rigidbody", "mass": 1200, "isKinematic": True},
            {"type": "BoxCollider", "isTrigger": True, "size": r3((width, 1.7, length)),
             "center": [0, 0.85, 0]},
            {"type": "FallingObject", "sizeRequired": grade, "botSizeRequired": grade,
             "points": grade}], children=car_model(col, length, width)))
    return obj("MovingCar", id="root", components=[
        {"type": "SplineFollower", "followSpeed": 15, "wrapMode": "Loop"},
        {"type": "MovingCar", "references": {"splineController": "@root",
                                             "skins": [f"@skin{i}" for i in range(len(skins))]}}],
        children=skins)


def clip(length, tracks, loop=True):
    return {"length": length, "loop": loop, "tracks": tracks}


def swing(amp, length, phase=1):
    return [[0, phase * amp, 0, 0], [length / 2, -phase * amp, 0, 0], [length, phase * amp, 0, 0]]


def animations():
    walk = clip(0.9, {"LegL": {"rotation": swing(28, 0.9)}, "LegR": {"rotation": swing(28, 0.9, -1)},
                      "ArmL": {"rotation": swing(22, 0.9, -1)},
                      "ArmR": {"rotation": swing(22, 0.9)},
                      "Hips": {"offset": [[0, 0, 0, 0], [0.225, 0, 0.05, 0], [0.45, 0, 0, 0],
                                          [0.675, 0, 0.05, 0], [0.9, 0, 0, 0]]}})
    run = clip(0.55, {"LegL": {"rotation": swing(45, 0.55)},
                      "LegR": {"rotation": swing(45, 0.55, -1)},
                      "ArmL": {"rotation": swing(40, 0.55, -1)},
                      "ArmR": {"rotation": swing(40, 0.55)},
                      "Hips": {"rotation": [[0, 12, 0, 0], [0.55, 12, 0, 0]]}})
    fall = clip(0.6, {"ArmL": {"rotation": [[0, 0, 0, 0], [0.3, 0, 0, -150], [0.6, 0, 0, -170]]},
                      "ArmR": {"rotation": [[0, 0, 0, 0], [0.3, 0, 0, 150], [0.6, 0, 0, 170]]},
                      "LegL": {"rotation": [[0, 0, 0, 0], [0.6, -30, 0, -15]]},
                      "LegR": {"rotation": [[0, 0, 0, 0], [0.6, 20, 0, 15]]}}, loop=False)
    idle = clip(3.0, {"ArmL": {"rotation": [[0, 0, 0, -4], [1.5, 0, 0, -8], [3, 0, 0, -4]]},
                      "ArmR": {"rotation": [[0, 0, 0, 4], [1.5, 0, 0, 8], [3, 0, 0, 4]]},
                      "Hips": {"offset": [[0, 0, 0, 0], [1.5, 0, 0.02, 0], [3, 0, 0, 0]]}})
    # Standing about: one arm raised and waving, the other at rest.
    wave = clip(1.2, {"ArmR": {"rotation": [[0, 0, 0, 160], [0.3, 0, 0, 115], [0.6, 0, 0, 160],
                                            [0.9, 0, 0, 115], [1.2, 0, 0, 160]]},
                      "ArmL": {"rotation": [[0, 0, 0, -4], [1.2, 0, 0, -4]]},
                      "Hips": {"rotation": [[0, 0, -6, 0], [0.6, 0, 6, 0], [1.2, 0, -6, 0]]}})
    return {"walk": walk, "run": run, "fall": fall, "idle": idle, "wave": wave}


PEDESTRIAN_GRADE = 1
MOVING_CAR_GRADE = 4


def write_props(assets):
    folder = assets / "prefabs" / "props"
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.glob("*.json"):
        old.unlink()
    for kind, model in KINDS.items():
        for v in range(len(model[5])):
            (assets / prefab_path(kind, v)).write_text(json.dumps(prop_prefab(kind, v)) + "\n")
    traffic = assets / "prefabs" / "traffic"
    traffic.mkdir(parents=True, exist_ok=True)
    (traffic / "pedestrian.json").write_text(
        json.dumps(pedestrian_prefab(PEDESTRIAN_GRADE), indent=1) + "\n")
    (traffic / "moving_car.json").write_text(
        json.dumps(moving_car_prefab(MOVING_CAR_GRADE), indent=1) + "\n")
    anims = assets / "animations"
    anims.mkdir(parents=True, exist_ok=True)
    for name, c_ in animations().items():
        (anims / f"{name}.json").write_text(json.dumps(c_, indent=1) + "\n")
