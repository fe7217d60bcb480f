#!/usr/bin/env python3
"""Draws the thread pictures into the program folder.

  img/standards/<name>   one profile drawing per standard; the names and the profile data (flank
                         angles, taper flag, pitch unit) come from the catalogue's standards source
  img/misc/1.jpg..8.jpg  thread methods: external/internal x right/left hand x feed direction
                         (odd numbers tail to chuck, even numbers chuck to tail)
  img/misc/EX_PAR.JPG, EX_CONE.JPG, IN_PAR.JPG, IN_CONE.JPG   the input data of a thread

Usage: thread_pictures.py --out <program folder> --catalogue-source <repo>/catalogue
"""
import math
import os

from _drawing import BG, DIM, INK, canvas, font, load_source, parse_args, save

METAL = (190, 198, 210)
METAL_DARK = (120, 130, 145)
ACCENT = (200, 40, 30)


def load_standards(catalogue_source):
    module = load_source(catalogue_source, os.path.join("data", "10_standards.py"), "standards_source")
    out = []
    for _sid, _order, picture, s in module.rows():
        if picture:
            out.append(dict(key=s[0], name=s[1], unit=s[7], taper=bool(s[8]), a1=s[12], a2=s[13],
                            picture=picture))
    return out


def arrow(draw, p0, p1, color=DIM, width=2, head=8, both=False):
    draw.line([p0, p1], fill=color, width=width)
    ends = [(p1, p0)] + ([(p0, p1)] if both else [])
    for tip, tail in ends:
        ang = math.atan2(tip[1] - tail[1], tip[0] - tail[0])
        for s in (-1, 1):
            a = ang + math.pi - s * math.radians(25)
            draw.line([tip, (tip[0] + head * math.cos(a), tip[1] + head * math.sin(a))], fill=color, width=width)


def text_center(draw, xy, text, f, color=INK):
    box = draw.textbbox((0, 0), text, font=f)
    draw.text((xy[0] - (box[2] - box[0]) / 2, xy[1] - (box[3] - box[1]) / 2), text, font=f, fill=color)


# --- Standard pictures -------------------------------------------------------------------------------
def profile_kind(key):
    if key in ("RD", "RD20400"):
        return "round"
    if key in ("TR", "ACME", "STACME"):
        return "trapezoid"
    return "v"


def tooth_outline(x0, base_y, pitch, a1, a2, kind, depth_limit):
    """Points of one tooth of the profile starting at x0 on the root line (y grows downwards)."""
    t1, t2 = math.tan(math.radians(a1)), math.tan(math.radians(a2))
    if kind == "trapezoid":
        h = min(depth_limit, pitch * 0.5)
        crest = pitch * 0.5 - h * (t1 + t2)
        root = pitch - crest - h * (t1 + t2)
        return [(x0, base_y), (x0 + root / 2, base_y), (x0 + root / 2 + h * t1, base_y - h),
                (x0 + root / 2 + h * t1 + crest, base_y - h), (x0 + pitch - root / 2, base_y),
                (x0 + pitch, base_y)]
    sharp = pitch / (t1 + t2)
    h = min(sharp * 0.75, depth_limit)
    flat = pitch - h * (t1 + t2)
    root = flat * 0.5
    return [(x0, base_y), (x0 + root / 2, base_y), (x0 + root / 2 + h * t1, base_y - h),
            (x0 + root / 2 + h * t1 + (flat - root), base_y - h),
            (x0 + pitch - root / 2, base_y), (x0 + pitch, base_y)]


def draw_standard(std, path):
    w, h = 360, 240
    img, d = canvas(w, h, BG)
    title, small = font(18, True), font(13)
    text_center(d, (w / 2, 16), std["name"], title)

    pitch = 64.0
    base_y = 140
    x_start = 20
    kind = profile_kind(std["key"])
    a1, a2 = std["a1"] or 30, std["a2"] or 30
    tilt = math.radians(4) if std["taper"] else 0.0
    pts = [(x_start, base_y + 36)]
    x = x_start
    while x < w - 20 - pitch:
        if kind == "round":
            hh = pitch * 0.5
            for i in range(0, 33):
                t = i / 32
                pts.append((x + t * pitch, base_y - hh * 0.5 * (1 - math.cos(2 * math.pi * t))))
        else:
            pts.extend(tooth_outline(x, base_y, pitch, a1, a2, kind, 50))
        x += pitch
    pts.append((x, base_y + 36))
    if tilt:
        pivot = (x_start, base_y)
        pts = [(px, py - (px - pivot[0]) * math.tan(tilt)) for px, py in pts]
    d.polygon(pts, fill=METAL, outline=INK)
    d.line(pts[1:-1], fill=INK, width=2)

    # Pitch dimension between two crests.
    crest_y = min(p[1] for p in pts) - 14
    arrow(d, (x_start + pitch * 1.5, crest_y), (x_start + pitch * 2.5, crest_y), both=True)
    text_center(d, (x_start + pitch * 2, crest_y - 12), "P", font(14, True), DIM)

    angle_text = f"{a1 + a2:g}°" if abs(a1 - a2) < 1e-6 else f"{a1:g}° / {a2:g}°"
    d.text((12, h - 44), f"flanks {angle_text}", font=small, fill=ACCENT)
    unit = "threads per inch" if std["unit"] == "tpi" else "pitch in mm"
    d.text((12, h - 24), unit, font=small, fill=INK)
    if std["taper"]:
        d.text((w - 110, h - 44), "tapered", font=small, fill=ACCENT)
        d.line([(x_start, base_y + 20), (w - 20, base_y + 20)], fill=METAL_DARK, width=1)
    else:
        d.text((w - 110, h - 44), "parallel", font=small, fill=ACCENT)
    d.text((w - 110, h - 24), std["key"], font=font(13, True), fill=INK)
    save(img, path)


# --- Thread-method pictures --------------------------------------------------------------------------
METHODS = {  # number -> (external, right hand, towards the chuck)
    1: (True, True, True), 2: (True, True, False), 3: (False, True, True), 4: (False, True, False),
    5: (True, False, True), 6: (True, False, False), 7: (False, False, True), 8: (False, False, False),
}


def draw_method(external, right_hand, towards_chuck, path):
    w, h = 320, 220
    img, d = canvas(w, h, BG)
    # Chuck with jaws on the left, the workpiece along the axis.
    d.rectangle([10, 40, 50, 180], fill=METAL_DARK, outline=INK)
    d.rectangle([50, 60, 70, 90], fill=METAL_DARK, outline=INK)
    d.rectangle([50, 130, 70, 160], fill=METAL_DARK, outline=INK)
    top, bottom, right = 80, 140, 280
    d.rectangle([70, top, right, bottom], fill=METAL, outline=INK)
    d.line([(60, 110), (300, 110)], fill=METAL_DARK, width=1)  # axis
    if not external:
        d.rectangle([190, 95, right, 125], fill=BG, outline=INK)  # bore
    # Thread helix lines: right hand leans one way, left hand the other.
    x0, x1 = 190, right - 6
    lean = 10 if right_hand else -10
    if external:
        for x in range(x0, x1, 12):
            d.line([(x, top), (x + lean, bottom)], fill=INK, width=1)
    else:
        for x in range(x0 + 4, x1, 12):
            d.line([(x, 95), (x + lean // 3, 125)], fill=INK, width=1)
    # The tool: above the part for external threads, inside the bore for internal ones.
    if external:
        d.polygon([(235, top - 2), (227, top - 16), (243, top - 16)], fill=ACCENT)
        d.rectangle([229, 20, 241, top - 16], fill=ACCENT)
    else:
        d.polygon([(230, 97), (222, 107), (238, 107)], fill=ACCENT)
        d.rectangle([236, 101, 312, 109], fill=ACCENT)
    # Feed direction.
    y = 196
    if towards_chuck:
        arrow(d, (270, y), (150, y), color=ACCENT, width=3, head=10)
    else:
        arrow(d, (150, y), (270, y), color=ACCENT, width=3, head=10)
    f = font(13, True)
    d.text((80, 8), ("External" if external else "Internal") + (" right hand" if right_hand else " left hand"),
           font=f, fill=INK)
    d.text((80, 26), "towards chuck" if towards_chuck else "from chuck", font=font(12), fill=INK)
    save(img, path)


# --- Input-data pictures -----------------------------------------------------------------------------
def draw_input(external, tapered, path):
    w, h = 360, 240
    img, d = canvas(w, h, BG)
    f, fb = font(13), font(14, True)
    left, right, axis = 46, 270, 125
    r_small, r_large = (48, 68) if tapered else (60, 60)
    depth = 10
    if external:
        body = [(left, axis - r_small), (right, axis - r_large), (right, axis + r_large), (left, axis + r_small)]
        d.polygon(body, fill=METAL, outline=INK)
        for k in range(0, 24):
            x = left + 6 + k * 10
            if x > right - 4:
                break
            r = r_small + (r_large - r_small) * (x - left) / (right - left)
            d.line([(x, axis - r), (x + 5, axis - r + depth)], fill=INK)
            d.line([(x, axis + r), (x + 5, axis + r - depth)], fill=INK)
        d.rectangle([right, axis - r_large + 6, right + 30, axis + r_large - 6], fill=METAL_DARK, outline=INK)
    else:
        # Room above the part for the captions.
        d.rectangle([left, axis - r_large - 24, right, axis + r_large + 24], fill=METAL, outline=INK)
        bore = [(left, axis - r_large), (right, axis - r_small), (right, axis + r_small), (left, axis + r_large)]
        d.polygon(bore, fill=BG, outline=INK)
        for k in range(0, 24):
            x = left + 6 + k * 10
            if x > right - 4:
                break
            r = r_large + (r_small - r_large) * (x - left) / (right - left)
            d.line([(x, axis - r), (x + 5, axis - r - depth)], fill=INK)
            d.line([(x, axis + r), (x + 5, axis + r + depth)], fill=INK)
    d.line([(left - 20, axis), (right + 40, axis)], fill=METAL_DARK, width=1)
    # Dimensions: diameter(s) and thread length.
    if tapered:
        arrow(d, (left - 12, axis - r_small if external else axis - r_large),
              (left - 12, axis + r_small if external else axis + r_large), both=True)
        arrow(d, (right + 42, axis - r_large if external else axis - r_small),
              (right + 42, axis + r_large if external else axis + r_small), both=True)
        d.text((4, axis - 8), "D1", font=fb, fill=DIM)
        d.text((right + 46, axis - 8), "D2", font=fb, fill=DIM)
        d.text((left + 4, 20), "taper: IPF / half angle", font=font(12), fill=ACCENT)
    else:
        arrow(d, (left - 12, axis - r_small), (left - 12, axis + r_small), both=True)
        d.text((4, axis - 8), "D", font=fb, fill=DIM)
    arrow(d, (left, h - 14), (right, h - 14), both=True)
    text_center(d, ((left + right) / 2, h - 26), "L", fb, DIM)
    # Captions along the top: the pitch on the left, the kind of thread on the right.
    d.text((left + 4, 4), "P  (pitch)", font=f, fill=DIM)
    kind = "External" if external else "Internal"
    d.text((w - 6 - d.textlength(kind, font=fb), 4), kind, font=fb, fill=INK)
    save(img, path)


def main():
    args = parse_args()

    std_dir = os.path.join(args.out, "img", "standards")
    misc_dir = os.path.join(args.out, "img", "misc")
    os.makedirs(std_dir, exist_ok=True)
    os.makedirs(misc_dir, exist_ok=True)

    for std in load_standards(args.catalogue_source):
        draw_standard(std, os.path.join(std_dir, std["picture"]))
    for n, (external, right_hand, towards) in METHODS.items():
        draw_method(external, right_hand, towards, os.path.join(misc_dir, f"{n}.jpg"))
    for name, external, tapered in (("EX_PAR.JPG", True, False), ("EX_CONE.JPG", True, True),
                                    ("IN_PAR.JPG", False, False), ("IN_CONE.JPG", False, True)):
        draw_input(external, tapered, os.path.join(misc_dir, name))


if __name__ == "__main__":
    main()
