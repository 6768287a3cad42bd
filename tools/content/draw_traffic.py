#!/usr/bin/env python3
"""Draws the ArenaTown map from above with traffic paths over it, and measures the paths.

    draw_traffic.py [--assets DIR] [--png OUT --path NAME [--path NAME ...] [--box X0 Z0 X1 Z1]]

Without --png it prints, for every path, how far it reaches (max |x|, max |z|), how many
building or vehicle footprints its curve crosses and how many of its samples leave the asphalt
(cars) or stray onto it away from a crossing (walkers). The curve is sampled as the game smooths
it (a uniform Catmull-Rom through the control points, 8 samples a segment), then more finely.
Standard library only.
"""
import argparse
import json
import math
import struct
import zlib
from pathlib import Path

ASSETS = Path(__file__).resolve().parents[2] / "assets"
SOLID = ("house", "tower", "car", "van", "bus", "truck", "boat", "container", "kiosk")
VEHICLES = ("car", "van", "bus", "truck")


def walk(o, fn):
    fn(o)
    for c in o.get("children", ()):
        walk(c, fn)


def component(o, kind):
    return next((c for c in o.get("components", ()) if c["type"] == kind), None)


def catmull_rom(p0, p1, p2, p3, t):
    t2, t3 = t * t, t * t * t
    return tuple(0.5 * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                        (3 * b - a - 3 * c + d) * t3) for a, b, c, d in zip(p0, p1, p2, p3))


def sample(points, closed, fine=4):
    pts = [(points[i], points[i + 2]) for i in range(0, len(points), 3)]
    n = len(pts)
    at = (lambda i: pts[i % n]) if closed else (lambda i: pts[max(0, min(n - 1, i))])
    out = [pts[0]]
    for s in range(n if closed else n - 1):
        for k in range(1, 8 * fine + 1):
            out.append(catmull_rom(at(s - 1), at(s), at(s + 1), at(s + 2), k / (8 * fine)))
    return out


class Town:
    def __init__(self, assets):
        self.scene = json.loads((assets / "scenes" / "ArenaTown.json").read_text())
        sizes = {}
        self.footprints = []  # (kind, name, x0, z0, x1, z1)
        self.roads, self.pavements, self.walls, self.sea, self.sand = [], [], [], [], []
        self.paths = {}

        def visit(o):
            name = o["name"]
            if "prefab" in o:
                kind = name.split("-")[0]
                if o["prefab"] not in sizes:
                    prefab = json.loads((assets / o["prefab"]).read_text())
                    sizes[o["prefab"]] = component(prefab, "BoxCollider")["size"]
                sx, _, sz = sizes[o["prefab"]]
                if round(o.get("rotation", [0, 0, 0])[1] / 90) % 2:
                    sx, sz = sz, sx
                x, _, z = o["position"]
                self.footprints.append((kind, name, x - sx / 2, z - sz / 2, x + sx / 2, z + sz / 2))
            box = component(o, "BoxCollider")
            if box and o.get("layer") == "Wall":
                x, _, z = o["position"]
                sx, _, sz = box["size"]
                self.walls.append((x - sx / 2, z - sz / 2, x + sx / 2, z + sz / 2))
            renderer = component(o, "MeshRenderer")
            if renderer and "position" in o and "mesh" not in renderer:
                x, _, z = o["position"]
                sx, _, sz = renderer["size"]
                rect = (x - sx / 2, z - sz / 2, x + sx / 2, z + sz / 2)
                if name.startswith("Road"):
                    self.roads.append(rect)
                elif name.startswith("Pavement"):
                    self.pavements.append(rect)
                elif name == "Beach":
                    self.sand.append(rect)
                elif name == "Sea":
                    self.sea.append(rect)
            spline = component(o, "SplinePath")
            if spline:
                self.paths[name] = sample(spline["points"], spline.get("closed", False))

        walk(self.scene["objects"][0], visit)

    def solid(self):
        return [f for f in self.footprints if f[0].startswith(SOLID)]


def inside(p, r, grow=0.0):
    return r[0] - grow <= p[0] <= r[2] + grow and r[1] - grow <= p[1] <= r[3] + grow


def on_crossing(p, roads):
    # Where two roads meet: on an east-west and a north-south strip at once.
    wide = [r for r in roads if inside(p, r)]
    return any(a[2] - a[0] > a[3] - a[1] for a in wide) and any(
        a[2] - a[0] < a[3] - a[1] for a in wide)


def measure(town):
    solid = town.solid()
    print(f"{'path':8} {'max|x|':>7} {'max|z|':>7} {'crossed':>7} {'stray':>6}  crossed kinds")
    grid = {}
    for f in solid:
        for gx in range(int(f[2] // 10), int(f[4] // 10) + 1):
            for gz in range(int(f[3] // 10), int(f[5] // 10) + 1):
                grid.setdefault((gx, gz), []).append(f)
    order = sorted(town.paths, key=lambda n: (n.rstrip("0123456789"), len(n), n))
    for name in order:
        pts = town.paths[name]
        crossed = {f[1]: f[0] for p in pts for f in grid.get((int(p[0] // 10), int(p[1] // 10)), ())
                   if inside(p, f[2:])}
        if name.startswith("Drive"):
            stray = sum(1 for p in pts if not any(inside(p, r) for r in town.roads))
        else:
            stray = sum(1 for p in pts if any(inside(p, r) for r in town.roads) and
                        not on_crossing(p, town.roads))
        kinds = {}
        for k in crossed.values():
            k = k.rstrip("0123456789")
            kinds[k] = kinds.get(k, 0) + 1
        print(f"{name:8} {max(abs(p[0]) for p in pts):7.1f} {max(abs(p[1]) for p in pts):7.1f} "
              f"{len(crossed):7d} {stray:6d}  {dict(sorted(kinds.items()))}")


def png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(
            ">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(
        ">IIBBBBB", width, height, 8, 2, 0, 0, 0)) + chunk(b"IDAT", zlib.compress(raw, 9)) +
        chunk(b"IEND", b""))


def draw(town, out, names, box, scale):
    x0, z0, x1, z1 = box
    w, h = int((x1 - x0) * scale), int((z1 - z0) * scale)
    img = [bytearray((143, 178, 115) * w) for _ in range(h)]

    def fill(rect, col):
        # North (+z) is up in the picture.
        a, b = max(0, int((rect[0] - x0) * scale)), min(w, int(math.ceil((rect[2] - x0) * scale)))
        c_, d = max(0, int((z1 - rect[3]) * scale)), min(h, int(math.ceil((z1 - rect[1]) * scale)))
        if a >= b:
            return
        for row in range(c_, d):
            img[row][3 * a:3 * b] = bytes(col) * (b - a)

    def dot(x, z, col, r=1):
        px, pz = int((x - x0) * scale), int((z1 - z) * scale)
        for row in range(pz - r, pz + r + 1):
            if 0 <= row < h:
                for c_ in range(px - r, px + r + 1):
                    if 0 <= c_ < w:
                        img[row][3 * c_:3 * c_ + 3] = bytes(col)

    for r in town.sea:
        fill(r, (40, 90, 170))
    for r in town.sand:
        fill(r, (230, 217, 166))
    for r in town.pavements:
        fill(r, (200, 197, 189))
    for r in town.roads:
        fill(r, (84, 87, 94))
    for r in town.walls:
        fill(r, (150, 60, 60))
    for kind, _, *rect in town.footprints:
        col = ((245, 215, 60) if kind in VEHICLES else (70, 70, 75) if kind.startswith(SOLID)
               else (120, 150, 95))
        fill(rect, col)
    colours = [(230, 30, 30), (255, 110, 200), (30, 220, 255), (255, 255, 255)]
    for i, name in enumerate(names):
        pts = town.paths[name]
        for a, b in zip(pts, pts[1:]):
            steps = max(1, int(math.hypot(b[0] - a[0], b[1] - a[1]) * scale))
            for k in range(steps + 1):
                dot(a[0] + (b[0] - a[0]) * k / steps, a[1] + (b[1] - a[1]) * k / steps,
                    colours[i % len(colours)])
    png(out, w, h, img)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", type=Path, default=ASSETS)
    ap.add_argument("--png", type=Path)
    ap.add_argument("--path", action="append", default=[])
    ap.add_argument("--box", type=float, nargs=4, default=[-315, -315, 315, 315])
    ap.add_argument("--scale", type=float, default=2.0, help="pixels a unit")
    args = ap.parse_args()
    town = Town(args.assets)
    if args.png:
        draw(town, args.png, args.path, args.box, args.scale)
    else:
        measure(town)


if __name__ == "__main__":
    main()
