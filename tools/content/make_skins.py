#!/usr/bin/env python3
"""Draws the skin pictures, the rank medals and the game modes' icons, and writes their tables.

Writes assets/skins/*.png (round pictures worn on a hole's rim and shown in the lobby's strip),
assets/medals/*.png, assets/icons/*.png (white, for the mode menu to tint), and
assets/prefabs/catalogues.json: the object every scene that shows holes
places, with the skin catalogue (per skin, in picture-name order, the hole colour and the shadow
colour) and the rank table. Standard library only; run it after changing the designs below and
commit its output.

A skin is seen two ways: whole, as a disc in the lobby's strip, and on the ground as the ring
around an opening, where only the outer part (radius RIM_INNER to 1) shows. Every design puts
something worth seeing in that outer band.
"""
import json
import math
import struct
import zlib
from pathlib import Path

ASSETS = Path(__file__).resolve().parents[2] / "assets"
SIZE = 128        # pixels each way
SAMPLES = 3       # sub-samples per pixel each way, for smooth edges
RIM_INNER = 0.72  # the part of a skin's radius hidden by the opening it rims


# --- PNG -------------------------------------------------------------------------------------

def write_png(path, pixels):
    """pixels: rows of (r, g, b, a) byte tuples, top row first."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # filter: none
        for p in row:
            raw.extend(p)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", len(pixels[0]), len(pixels), 8, 6, 0, 0, 0)
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
           chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))
    path.write_bytes(png)


def render(shade):
    """shade(x, y) -> (r, g, b, a) floats 0..1 or None (nothing), x right and y up in -1..1."""
    rows = []
    step = 2.0 / (SIZE * SAMPLES)
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = -1.0 + (px * SAMPLES + sx + 0.5) * step
                    y = 1.0 - (py * SAMPLES + sy + 0.5) * step
                    c = shade(x, y)
                    if c is None:
                        continue
                    a = c[3] if len(c) > 3 else 1.0
                    for i in range(3):
                        acc[i] += c[i] * a
                    acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if acc[3] > 0:
                rgb = [acc[i] / acc[3] for i in range(3)]
            else:
                rgb = [0.0, 0.0, 0.0]
            row.append(tuple(max(0, min(255, round(v * 255))) for v in rgb + [alpha]))
        rows.append(row)
    return rows


def hexrgb(h):
    return (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def darker(c, k=0.7):
    return tuple(v * k for v in c)


def to_hex(c):
    return "".join(f"{max(0, min(255, round(v * 255))):02X}" for v in c)


# --- skin designs ----------------------------------------------------------------------------
# Each returns shade(x, y) for points inside the unit disc; the disc's outline is added after.

def stripes(a, b, width=0.28, angle=35):
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))

    def shade(x, y):
        u = x * ca + y * sa
        return a if math.floor(u / width) % 2 == 0 else b
    return shade


def pinwheel(a, b, blades=12):
    def shade(x, y):
        t = (math.atan2(y, x) / (2 * math.pi) * blades + math.hypot(x, y) * 1.5) % 1.0
        return a if t < 0.5 else b
    return shade


def dots(ground, dot, spacing=0.36, radius=0.11, offset=True):
    def shade(x, y):
        row = math.floor(y / spacing)
        sx = x + (spacing / 2 if offset and row % 2 else 0)
        cx = (math.floor(sx / spacing) + 0.5) * spacing
        cy = (row + 0.5) * spacing
        return dot if math.hypot(sx - cx, y - cy) < radius else ground
    return shade


def checks(a, b, cell=0.25, angle=0):
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))

    def shade(x, y):
        u, v = x * ca + y * sa, -x * sa + y * ca
        return a if (math.floor(u / cell) + math.floor(v / cell)) % 2 == 0 else b
    return shade


def plaid(ground, band1, band2):
    def shade(x, y):
        c = ground
        for u in (x, y):
            t = (u + 1) % 0.5
            if t < 0.12:
                c = mix(c, band1, 0.55)
            elif 0.28 < t < 0.32:
                c = mix(c, band2, 0.8)
        return c
    return shade


def rings(a, b, width=0.14):
    def shade(x, y):
        return a if math.floor(math.hypot(x, y) / width) % 2 == 0 else b
    return shade


def flames(ground, outer, inner, tongues=9):
    """Tongues of fire licking inward from the rim, so the ring around an opening burns."""
    def shade(x, y):
        r = math.hypot(x, y)
        t = math.atan2(y, x) / (2 * math.pi) * tongues
        wave = abs((t % 1.0) - 0.5) * 2  # 0 at a tongue's middle, 1 between tongues
        flick = 0.06 * math.sin(t * 2 * math.pi * 3 + r * 9)
        reach = 0.38 + 0.22 * (1 - wave) ** 1.6 + flick  # how far in from the rim a tongue goes
        depth = 1.0 - r
        if depth < reach * 0.55:
            return inner
        if depth < reach:
            return outer
        return ground
    return shade


def in_star(dx, dy, size):
    """Inside a five-pointed star of outer radius `size` centred on the origin, point up."""
    r = math.hypot(dx, dy)
    if r > size:
        return False
    sector = 2 * math.pi / 5
    a = ((math.atan2(dx, dy) + sector / 2) % sector) - sector / 2  # from the nearest point
    inner = size * 0.4
    # The edge between a point (angle 0, radius size) and a notch (36 deg, radius inner).
    px, py = 0.0, size
    qx, qy = inner * math.sin(sector / 2), inner * math.cos(sector / 2)
    x, y = r * math.sin(abs(a)), r * math.cos(abs(a))
    return (qx - px) * (y - py) - (qy - py) * (x - px) <= 0


def stars(ground, star, count=11):
    points = []
    for i in range(count):
        a = i * 2.399963  # golden angle: an even scatter
        d = 0.3 + 0.62 * ((i * 0.618) % 1.0)
        points.append((d * math.cos(a), d * math.sin(a), 0.11 + 0.06 * ((i * 0.37) % 1.0)))

    def shade(x, y):
        for cx, cy, s in points:
            if in_star(x - cx, y - cy, s):
                return star
        return ground
    return shade


def face(ground, ink, cheek=None, kind="smile"):
    """A face whose eyes and mouth sit far enough out to show on a rim."""
    def shade(x, y):
        c = ground
        if cheek and (math.hypot(x - 0.55, y + 0.3) < 0.14 or math.hypot(x + 0.55, y + 0.3) < 0.14):
            c = cheek
        for side in (-1, 1):
            ex, ey = side * 0.42, 0.64
            d = math.hypot(x - ex, y - ey)
            if kind == "wink" and side == 1:
                if abs(y - ey + 0.04 * ((x - ex) / 0.15) ** 2) < 0.035 and abs(x - ex) < 0.15:
                    return ink
            elif kind == "panda":
                if math.hypot((x - ex) / 1.2, y - ey + 0.05) < 0.2:
                    return (1, 1, 1) if d < 0.07 else ink
            elif d < 0.11:
                return (1, 1, 1) if math.hypot(x - ex - 0.03, y - ey - 0.04) < 0.035 else ink
        # Mouth: an arc low on the disc.
        r = math.hypot(x, y + 0.05)
        if abs(r - 0.72) < 0.045 and y < -0.3:
            return ink
        return c
    return shade


def cat(ground, ink, stripe):
    base = face(ground, ink)

    def shade(x, y):
        c = base(x, y)
        if c != ground:
            return c
        # Whiskers and forehead stripes, out where the rim shows them.
        for side in (-1, 1):
            for k in (-1, 0, 1):
                wy = -0.12 + 0.1 * k + 0.15 * (abs(x) - 0.75)
                if 0.72 < abs(x) < 0.97 and side * x > 0 and abs(y - wy) < 0.025:
                    return ink
        if y > 0.78 and abs((x * 6) % 1.0 - 0.5) < 0.18:
            return stripe
        return c
    return shade


SKINS = [
    # (picture name, design, hole colour, shadow colour or None for a darker hole colour)
    ("00_stripes_coral", stripes(hexrgb("FF5A5F"), hexrgb("FFF4E8")), "FF5A5F", None),
    ("01_dots_sun", dots(hexrgb("FFB400"), hexrgb("FFF6D5")), "FFB400", None),
    ("02_checks_mint", checks(hexrgb("00A699"), hexrgb("8FE3D6"), angle=45), "00A699", None),
    ("03_face_smile", face(hexrgb("FFD93B"), hexrgb("3A2A1A"), hexrgb("FF9A7A")), "FFC21A", None),
    ("04_flames_fire", flames(hexrgb("5A0F0A"), hexrgb("FF6A00"), hexrgb("FFD23F")), "FF6A00",
     None),
    ("05_stripes_ocean", stripes(hexrgb("007A87"), hexrgb("7FD8E6"), 0.22, 0), "007A87", None),
    ("06_dots_berry", dots(hexrgb("7B0051"), hexrgb("FF8FC8"), 0.3, 0.09), "7B0051", None),
    ("07_checks_race", checks(hexrgb("1E1E22"), hexrgb("F2F2F2"), 0.22), "565A5C", None),
    ("08_face_cat", cat(hexrgb("FF9F43"), hexrgb("3B2314"), hexrgb("C9611B")), "FF9F43", None),
    ("09_flames_ice", flames(hexrgb("0B1F4D"), hexrgb("2E9BFF"), hexrgb("D6F3FF"), 11), "2E9BFF",
     None),
    ("10_rings_target", rings(hexrgb("E53935"), hexrgb("FFFFFF")), "E53935", None),
    ("11_pinwheel_candy", pinwheel(hexrgb("FF6FB5"), hexrgb("FFFFFF")), "FF6FB5", None),
    ("12_dots_ladybird", dots(hexrgb("D7263D"), hexrgb("1B1B1B"), 0.42, 0.13), "D7263D", None),
    ("13_plaid_forest", plaid(hexrgb("2E6B3A"), hexrgb("0E2F1A"), hexrgb("F2D24B")), "2E6B3A",
     None),
    ("14_face_wink", face(hexrgb("8CE071"), hexrgb("1F3D17"), kind="wink"), "8CE071", None),
    ("15_flames_toxic", flames(hexrgb("121212"), hexrgb("7CFF3A"), hexrgb("E8FFB0"), 7), "5BD12A",
     None),
    ("16_stars_night", stars(hexrgb("1B2A6B"), hexrgb("FFE66D")), "3A4FB0", None),
    ("17_face_panda", face(hexrgb("F5F5F5"), hexrgb("202020"), kind="panda"), "9CA299",
     "3C3F40"),
    ("18_stripes_bee", stripes(hexrgb("FFC93C"), hexrgb("2B2B2B"), 0.3, -20), "FFC93C", None),
    ("19_checks_grape", checks(hexrgb("6A3FBF"), hexrgb("B89CFF"), 0.3, 20), "6A3FBF", None),
]


def skin_picture(design, hole):
    edge = darker(hole, 0.55)

    def shade(x, y):
        r = math.hypot(x, y)
        if r > 1.0:
            return None
        if r > 0.94:  # a dark outline, so the picture's edge reads on any ground
            return edge
        return design(x, y)
    return shade


# --- medals ----------------------------------------------------------------------------------

METALS = {
    "bronze": ("CD7F32", "8A4F1C"), "silver": ("D9DDE3", "8C939C"), "gold": ("FFD24A", "B8860B"),
    "jade": ("5FD39B", "1F7A4D"), "sapphire": ("4F8BFF", "1F3F99"), "ruby": ("FF4F6E", "99162E"),
}
RANKS = [
    # (medal name, metal, stars, requiredXp, bar colour). The first rank-ups come within the
    # first matches: a timed match pays some fifty, a battle royale some twenty.
    ("00_bronze_1", "bronze", 1, 30, "CD7F32"),
    ("01_bronze_2", "bronze", 2, 80, "CD7F32"),
    ("02_bronze_3", "bronze", 3, 150, "CD7F32"),
    ("03_silver_1", "silver", 1, 250, "B8C0CC"),
    ("04_silver_2", "silver", 2, 380, "B8C0CC"),
    ("05_silver_3", "silver", 3, 550, "B8C0CC"),
    ("06_gold_1", "gold", 1, 760, "FFC21A"),
    ("07_gold_2", "gold", 2, 1020, "FFC21A"),
    ("08_gold_3", "gold", 3, 1350, "FFC21A"),
    ("09_jade", "jade", 1, 1750, "3CC47E"),
    ("10_sapphire", "sapphire", 2, 2250, "4F8BFF"),
    ("11_ruby", "ruby", 3, 2900, "FF4F6E"),
    ("12_crown", "gold", 0, 3700, "FF7A00"),
]


def medal_picture(metal, star_count, crown):
    face_c, rim_c = (hexrgb(h) for h in METALS[metal])
    ribbon_a, ribbon_b = hexrgb("2E5FD8"), hexrgb("D83A3A")

    def shade(x, y):
        cy = -0.12  # the medal's centre; the ribbon hangs above it
        r = math.hypot(x, y - cy)
        if r > 0.78:
            # Two ribbon tails above the disc.
            for side, col in ((-1, ribbon_a), (1, ribbon_b)):
                u = x - side * 0.22 - (y - 0.6) * side * 0.25
                if abs(u) < 0.16 and 0.3 < y < 0.98:
                    return col
            return None
        if r > 0.66:
            return rim_c
        # Face with a soft top light.
        c = mix(face_c, (1, 1, 1), max(0.0, (y - cy) * 0.35))
        if r > 0.58 and r < 0.61:
            c = rim_c
        if crown:
            # A crown: three points above a band.
            u, v = x, y - cy
            if -0.38 < u < 0.38 and -0.28 < v < -0.12:
                return rim_c
            if -0.38 < u < 0.38 and -0.12 <= v < 0.3:
                valley = 1 - abs(((u + 0.38) / 0.38) % 1.0 - 0.5) * 2  # 0 at each point
                if v < 0.3 - 0.42 * valley:
                    return rim_c
            return c
        xs = {1: [0.0], 2: [-0.2, 0.2], 3: [-0.3, 0.0, 0.3]}[star_count]
        for i, sx in enumerate(xs):
            sy = cy + (0.08 if star_count == 3 and i == 1 else 0.0)
            if in_star(x - sx, y - sy, 0.36 if star_count == 1 else 0.21):
                return rim_c
        return c
    return shade


# --- mode icons ------------------------------------------------------------------------------
# White on clear: the mode menu tints them with the mode's colour, or shows them white on the
# selected card.

WHITE = (1.0, 1.0, 1.0)


def stopwatch_icon(x, y):
    """The timed match: a stopwatch at ten to two."""
    cy = -0.08
    r = math.hypot(x, y - cy)
    if 0.56 < r < 0.74:
        return WHITE
    if abs(x) < 0.1 and 0.7 < y < 0.9 or abs(x) < 0.22 and 0.84 < y < 0.96:
        return WHITE  # the crown and its button
    if r < 0.56:
        # Two hands from the centre: up, and towards two o'clock.
        def hand(dx, dy, length):
            t = max(0.0, min(length, x * dx + (y - cy) * dy))
            return math.hypot(x - dx * t, y - cy - dy * t) < 0.065
        if hand(0.0, 1.0, 0.42) or hand(0.866, 0.5, 0.32) or r < 0.1:
            return WHITE
    return None


def crown_icon(x, y):
    """The battle royale: the last hole standing's crown."""
    if -0.72 < x < 0.72 and -0.62 < y < -0.38:
        return WHITE
    if -0.72 < x < 0.72 and -0.38 <= y < 0.5:
        valley = 1 - abs(((x + 0.72) / 0.72) % 1.0 - 0.5) * 2  # 0 at each of the three points
        if y < 0.5 - 0.85 * valley:
            return WHITE
    for px in (-0.72, 0.0, 0.72):
        if math.hypot(x - px, y - 0.6) < 0.13:
            return WHITE
    return None


def flag_icon(x, y):
    """The solo run: a chequered finishing flag on its pole."""
    if -0.72 < x < -0.6 and -0.9 < y < 0.85:
        return WHITE
    if -0.6 <= x < 0.72 and 0.0 < y < 0.8:
        wave = 0.06 * math.sin((x + 0.6) * 4.5)
        cell = int(math.floor((x + 0.6) / 0.33)) + int(math.floor((y - wave) / 0.27))
        if 0.0 < y - wave < 0.8 - 0.0 and cell % 2 == 0:
            return WHITE
        if 0.0 < y - wave < 0.8:
            return WHITE + (0.35,)
    return None


def people_icon(x, y):
    """The multiplayer city: two players side by side."""
    for cx, scale in ((-0.3, 0.85), (0.3, 1.0)):
        u, v = (x - cx) / scale, (y + 0.1) / scale
        if math.hypot(u, v - 0.45) < 0.24:
            return WHITE
        if -0.42 < v < 0.12 and math.hypot(u, max(0.0, v + 0.0) * 0.6) < 0.4 and v < 0.12:
            if abs(u) < 0.4 - max(0.0, v) * 0.8:
                return WHITE
    return None


ICONS = [("mode_timer", stopwatch_icon), ("mode_battle", crown_icon), ("mode_solo", flag_icon),
         ("mode_multi", people_icon)]


def main():
    skins_dir = ASSETS / "skins"
    medals_dir = ASSETS / "medals"
    icons_dir = ASSETS / "icons"
    for d in (skins_dir, medals_dir, icons_dir):
        d.mkdir(parents=True, exist_ok=True)
        for old in d.glob("*.png"):
            old.unlink()
    colors, shadows = [], []
    for name, design, hole_hex, shadow_hex in sorted(SKINS, key=lambda s: s[0]):
        hole = hexrgb(hole_hex)
        write_png(skins_dir / f"{name}.png", render(skin_picture(design, hole)))
        colors.append(hole_hex)
        shadows.append(shadow_hex or to_hex(darker(hole)))
    for name, metal, star_count, _, _ in RANKS:
        write_png(medals_dir / f"{name}.png",
                  render(medal_picture(metal, star_count, star_count == 0)))
    for name, shade in ICONS:
        write_png(icons_dir / f"{name}.png", render(shade))
    catalogues = {
        "name": "Catalogues",
        "components": [
            {"type": "SkinManager", "Colors": colors, "ShadowColors": shadows},
            {"type": "PlayerManager",
             "medals": [f"medals/{r[0]}" for r in RANKS],
             "requiredXp": [r[3] for r in RANKS],
             "barColors": [r[4] for r in RANKS]},
        ]}
    (ASSETS / "prefabs").mkdir(parents=True, exist_ok=True)
    (ASSETS / "prefabs" / "catalogues.json").write_text(json.dumps(catalogues, indent=1) + "\n")


if __name__ == "__main__":
    main()
