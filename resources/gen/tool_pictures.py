#!/usr/bin/env python3
"""Draws the tool pictures into the program folder, under the names the catalogue hands out.

  img/holders/drw, img/holders/pic   holder drawings (PNG) and shaded views (JPG)
  img/inserts/drw, img/inserts/pic   insert drawings and views, with "$KEY" variants per standard
  img/Anvils/pic                     anvils
  img/spare/pic                      screws, keys and adaptors

The names come from the tool catalogue's source (catalogue/data/20_tools.py, picture_catalogue()),
so the pictures and the catalogue rows cannot drift apart.

Usage: tool_pictures.py --out <program folder> --catalogue-source <repo>/catalogue
"""
import math
import os

from _drawing import BG, DIM, INK, ImageDraw, canvas, font, load_source, parse_args, save

STEEL = (150, 158, 172)
STEEL_DARK = (95, 104, 120)
CARBIDE = (205, 170, 60)
CARBIDE_DARK = (150, 118, 30)
ANVIL = (120, 150, 120)
W, H = 360, 240

PROFILE_ANGLES = {"ISO": 60, "UN": 60, "BSW": 55, "BSP": 55, "BSPT": 55, "NPT": 60, "NPTF": 60, "PG": 80,
                  "NPS": 60, "RD": 30, "RD20400": 30, "SAGE": 33, "BBUT": 52, "ABUT": 52, "UNJ": 60, "MJ": 60,
                  "TR": 30, "ACME": 29, "STACME": 29, "API": 60, "APIRD": 60, "BUT": 13, "OTTM": 13,
                  "VAM": 13, "ELC": 12, "H90": 90}


def load_catalogue(source):
    return load_source(source, os.path.join("data", "20_tools.py"), "tools_source").picture_catalogue()


def shade(draw, box, top, bottom):
    """Vertical gradient in a box, for the shaded views."""
    x0, y0, x1, y1 = box
    for y in range(int(y0), int(y1) + 1):
        t = (y - y0) / max(1, y1 - y0)
        c = tuple(int(top[k] + (bottom[k] - top[k]) * t) for k in range(3))
        draw.line([(x0, y), (x1, y)], fill=c)


def caption(draw, text, sub=None):
    draw.text((10, H - 26), text, fill=INK, font=font(13, True))
    if sub:
        draw.text((10, 8), sub, fill=DIM, font=font(12))


def dim_line(draw, x0, x1, y, label):
    draw.line([(x0, y), (x1, y)], fill=DIM, width=1)
    for x, s in ((x0, 1), (x1, -1)):
        draw.polygon([(x, y), (x + 7 * s, y - 3), (x + 7 * s, y + 3)], fill=DIM)
    draw.text(((x0 + x1) / 2 - 6, y - 16), label, fill=DIM, font=font(11))


def insert_shape(draw, cx, cy, r, fill, outline, teeth=1, angle=60):
    """A laydown triangle seen from above with its cutting tip(s) pointing left."""
    pts = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in (180, 300, 60)]
    draw.polygon(pts, fill=fill, outline=outline)
    draw.ellipse([cx - r * 0.22, cy - r * 0.22, cx + r * 0.22, cy + r * 0.22], fill=BG, outline=outline)
    tip = pts[0]
    half = math.radians(angle / 2)
    for k in range(teeth):
        tx = tip[0] + 4 + k * 10
        draw.line([(tx, tip[1]), (tx + 8 * math.cos(half), tip[1] - 8 * math.sin(half))], fill=outline)
        draw.line([(tx, tip[1]), (tx + 8 * math.cos(half), tip[1] + 8 * math.sin(half))], fill=outline)


def draw_holder(img, info, shaded):
    _, family, ei, anvil = info
    d = ImageDraw.Draw(img)
    steel, steel_dark = STEEL, STEEL_DARK
    if ei == "E" or family in ("Miniature Square Shank",):
        # Square shank with the head on the left.
        box = (110, 95, 330, 150)
        if shaded:
            shade(d, box, (205, 210, 220), steel_dark)
        else:
            d.rectangle(box, outline=INK, width=2)
        head = [(40, 80), (110, 80), (110, 165), (60, 165), (40, 130)]
        d.polygon(head, fill=(180, 186, 198) if shaded else None, outline=INK)
        dim_line(d, 110, 330, 175, "LF")
        d.text((336, 114), "H", fill=DIM, font=font(11))
        ix, iy = 62, 98
    else:
        # Round bar with the insert at its end.
        box = (80, 100, 330, 140)
        if shaded:
            shade(d, box, (215, 220, 228), steel_dark)
        else:
            d.rectangle(box, outline=INK, width=2)
            d.line([(80, 120), (330, 120)], fill=DIM, width=1)
        d.ellipse([320, 100, 340, 140], outline=INK, fill=(170, 176, 188) if shaded else None)
        dim_line(d, 80, 330, 170, "L1" if family not in ("Micro", "Zelto-MicroStyle") else "LF")
        d.text((344, 112), "D", fill=DIM, font=font(11))
        ix, iy = 58, 116
    small = family in ("Micro", "Zelto", "Zelto-Steel", "Zelto-MicroStyle", "Mini-3")
    if anvil:
        d.polygon([(ix - 20, iy + 10), (ix + 24, iy + 10), (ix + 18, iy + 22), (ix - 14, iy + 22)],
                  fill=ANVIL, outline=INK)
    if small:
        d.rectangle([ix - 30, iy - 4, ix + 22, iy + 6], fill=CARBIDE if shaded else None, outline=INK)
        d.polygon([(ix - 38, iy + 1), (ix - 30, iy - 6), (ix - 30, iy + 8)], fill=CARBIDE_DARK, outline=INK)
    else:
        insert_shape(d, ix, iy - 4, 22, CARBIDE if shaded else BG, INK)
    if family == "Standard with clamp" or family.startswith("Standard for"):
        d.rectangle([ix - 4, iy - 30, ix + 30, iy - 20], fill=STEEL_DARK if shaded else None, outline=INK)
    caption(d, family, {"E": "external", "I": "internal", "EI": "external / internal"}[ei] +
            (" - with anvil" if anvil else ""))


def draw_insert(img, info, shaded, label):
    _, system, ei, key = info
    d = ImageDraw.Draw(img)
    angle = PROFILE_ANGLES.get(key or "", 60)
    if system in ("MICRO", "ZELTO", "MINI"):
        box = (60, 100, 300, 130)
        if shaded:
            shade(d, box, (235, 210, 120), CARBIDE_DARK)
        else:
            d.rectangle(box, outline=INK, width=2)
        tip = [(36, 115), (60, 102), (60, 128)]
        d.polygon(tip, fill=CARBIDE if shaded else None, outline=INK)
        dim_line(d, 60, 300, 150, "L")
    else:
        teeth = 3 if system == "63K" else 1
        insert_shape(d, 180, 118, 80, CARBIDE if shaded else BG, INK, teeth=teeth, angle=angle)
        if not shaded:
            dim_line(d, 100, 260, 210, "IC")
    # The thread profile in a corner.
    half = math.radians(angle / 2)
    x, y = 300, 60
    d.line([(x - 30 * math.tan(half), y - 30), (x, y), (x + 30 * math.tan(half), y - 30)], fill=DIM, width=2)
    d.text((x - 12, y + 4), f"{angle}°", fill=DIM, font=font(11))
    caption(d, f"{system} {'external' if ei == 'E' else 'internal'}", key or "all profiles")


def draw_anvil(img, info, label):
    d = ImageDraw.Draw(img)
    shade(d, (70, 90, 290, 150), (170, 200, 170), (80, 110, 80))
    d.polygon([(70, 150), (290, 150), (270, 175), (90, 175)], fill=(90, 120, 90), outline=INK)
    d.ellipse([160, 100, 200, 140], fill=BG, outline=INK)
    caption(d, f"Anvil {label}")


def draw_spare(img, info, label):
    _, shape = info
    d = ImageDraw.Draw(img)
    if shape == "screw":
        shade(d, (80, 105, 250, 135), (210, 214, 222), STEEL_DARK)
        for x in range(150, 250, 10):
            d.line([(x, 105), (x + 6, 135)], fill=INK)
        d.rectangle([50, 95, 80, 145], fill=STEEL, outline=INK)
        d.polygon([(58, 112), (72, 112), (72, 128), (58, 128)], fill=INK)
    elif shape == "key":
        d.line([(80, 60), (80, 170), (260, 170)], fill=STEEL_DARK, width=14)
    else:
        shade(d, (90, 90, 270, 150), (210, 214, 222), STEEL_DARK)
        d.ellipse([150, 100, 210, 140], fill=BG, outline=INK)
    caption(d, label)


def main():
    args = parse_args()
    pictures = load_catalogue(args.catalogue_source)
    count = 0
    for folder, files in pictures.items():
        target = os.path.join(args.out, *folder.split("/"))
        os.makedirs(target, exist_ok=True)
        for name, info, label in files:
            img, _ = canvas(W, H, BG)
            shaded = name.lower().endswith(".jpg")
            kind = info[0]
            if kind == "holder":
                draw_holder(img, info, shaded)
            elif kind == "insert":
                draw_insert(img, info, shaded, label)
            elif kind == "anvil":
                draw_anvil(img, info, label)
            else:
                draw_spare(img, info, label)
            save(img, os.path.join(target, name), quality=85)
            count += 1
    print(f"tool pictures: {count} files")


if __name__ == "__main__":
    main()
