#!/usr/bin/env python3
"""Draws the pictures of the infeed, grades and passes steps into the program folder.

  img/misc/radial_infeed.jpg, flank_infeed.jpg, flank_infeed_m.jpg, alternate_flank_infeed.jpg
      infeed methods: a 60-degree thread groove, the chip of every pass and the path of the insert
      tip (step pictures and report)
  img/misc/constant_depth_chip.jpg, constant_volume_chip.jpg, modified_volume_chip.jpg
      types of passes: the passes in the groove and the chip area of every pass
  img/misc/super_finish.jpg
      the super-finishing pass: one more pass along the finished groove without infeed
  img/misc/EXTRADEPTH_EX_PAR.JPG, EXTRADEPTH_IN_PAR.JPG, EXTRADEPTH_EX_CONE.JPG, EXTRADEPTH_IN_CONE.JPG
      the extra depth Ed below the thread profile (external / internal, parallel / tapered)
  img/misc/CalculationN.jpg, CalculationNinch.jpg
      spindle speed and cutting speed formulas, metric and inch

The pictures are shared by every interface language: they carry symbols and formulas only. Each
one is drawn at its picture box's size (15 twips a pixel) so the wizard shows it unscaled; the
drawing is done four times larger and scaled down for smooth lines.

Usage: passes_pictures.py --out <program folder> [--catalogue-source <not read>]
"""
import math
import os

from _drawing import BG, DIM, FONT_DIRS, INK, Image, ImageDraw, ImageFont, canvas, font, parse_args, save

METAL = (190, 198, 210)
INSERT = (72, 78, 94)
ACCENT = (200, 40, 30)
EXTRA = (250, 196, 186)
# Chips of the passes, first pass lightest.
CHIP_FIRST = (200, 222, 248)
CHIP_LAST = (104, 150, 214)

SCALE = 4
FLANK = math.radians(30)  # half angle of the 60-degree profile
LANCZOS = getattr(Image, "Resampling", Image).LANCZOS


def styled_font(size, style):
    """DejaVu Sans in the style "regular", "bold" or "oblique" (symbols of quantities)."""
    if style == "oblique":
        for d in FONT_DIRS:
            p = os.path.join(d, "DejaVuSans-Oblique.ttf")
            if os.path.exists(p):
                return ImageFont.truetype(p, size)
    return font(size, style == "bold")


class Sheet:
    """A picture of w x h pixels drawn SCALE times larger; coordinates are in final pixels."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.img, self.d = canvas(w * SCALE, h * SCALE, BG)

    @staticmethod
    def pts(points):
        return [(x * SCALE, y * SCALE) for x, y in points]

    @staticmethod
    def px(width):
        return max(1, round(width * SCALE))

    def line(self, points, color=INK, width=1.0):
        self.d.line(self.pts(points), fill=color, width=self.px(width), joint="curve")

    def polygon(self, points, fill=None, outline=None, width=1.0):
        if fill is not None:
            self.d.polygon(self.pts(points), fill=fill)
        if outline is not None:
            self.line(list(points) + [points[0]], outline, width)

    def dashed(self, p0, p1, color=INK, width=1.0, dash=4.0, gap=3.0, pattern=None):
        """A dashed line; pattern, a list of (on, off) lengths, gives a dash-dot line."""
        pattern = pattern or [(dash, gap)]
        length = math.dist(p0, p1)
        if length == 0:
            return
        ux, uy = (p1[0] - p0[0]) / length, (p1[1] - p0[1]) / length
        t, k = 0.0, 0
        while t < length:
            on, off = pattern[k % len(pattern)]
            t1 = min(t + on, length)
            self.line([(p0[0] + ux * t, p0[1] + uy * t), (p0[0] + ux * t1, p0[1] + uy * t1)], color, width)
            t, k = t1 + off, k + 1

    def axis(self, x0, x1, y):
        self.dashed((x0, y), (x1, y), INK, 0.8, pattern=[(9, 2.5), (1.5, 2.5)])

    def head(self, tip, tail, color, size):
        """A filled arrow head at tip, pointing away from tail."""
        ang = math.atan2(tip[1] - tail[1], tip[0] - tail[0])
        back = [(tip[0] - size * math.cos(ang + s * math.radians(22)),
                 tip[1] - size * math.sin(ang + s * math.radians(22))) for s in (-1, 1)]
        self.polygon([tip, back[0], back[1]], fill=color)

    def arrow(self, points, color=ACCENT, width=1.6, head=6.0, both=False):
        """A polyline with a head at its last point (and at its first one when both)."""
        points = list(points)
        tip, tail = points[-1], points[-2]
        ang = math.atan2(tip[1] - tail[1], tip[0] - tail[0])
        cut = head * 0.7  # the shaft stops inside the head, so the tip stays sharp
        shaft = points[:-1] + [(tip[0] - cut * math.cos(ang), tip[1] - cut * math.sin(ang))]
        if both:
            a0 = math.atan2(points[0][1] - points[1][1], points[0][0] - points[1][0])
            shaft[0] = (points[0][0] - cut * math.cos(a0), points[0][1] - cut * math.sin(a0))
            self.head(points[0], points[1], color, head)
        self.line(shaft, color, width)
        self.head(tip, tail, color, head)

    def text(self, xy, text, size, color=INK, style="regular", anchor="mm"):
        self.d.text((xy[0] * SCALE, xy[1] * SCALE), text, font=styled_font(round(size * SCALE), style),
                    fill=color, anchor=anchor)

    def text_width(self, text, size, style="regular"):
        return styled_font(round(size * SCALE), style).getlength(text) / SCALE

    def mask(self):
        m = Image.new("L", self.img.size, 0)
        return m, ImageDraw.Draw(m)

    def paint(self, mask, color):
        self.img.paste(color, (0, 0) + self.img.size, mask)

    def save(self, path):
        save(self.img.resize((self.w, self.h), LANCZOS), path, quality=92)


def blend(c0, c1, t):
    return tuple(round(a + (b - a) * t) for a, b in zip(c0, c1))


def chip_colours(n):
    return [blend(CHIP_FIRST, CHIP_LAST, i / max(1, n - 1)) for i in range(n)]


# --- Passes in a groove --------------------------------------------------------------------------------
def accumulated_depths(kind, n, total):
    """Depth reached after each pass: equal steps, equal chip areas, or equal areas after a light first pass."""
    if kind == "depth":
        return [total * (i + 1) / n for i in range(n)]
    if kind == "volume":
        return [total * math.sqrt(i + 1) / math.sqrt(n) for i in range(n)]
    return [total * math.sqrt(0.3) / math.sqrt(n - 1)] + [total * math.sqrt(i) / math.sqrt(n - 1)
                                                          for i in range(1, n)]


def tool_vee(apex, reach):
    """The 60-degree tool tip with its apex at apex, its flanks reaching `reach` upwards."""
    ax, ay = apex
    dx = reach * math.tan(FLANK)
    return [(ax, ay), (ax - dx, ay - reach), (ax + dx, ay - reach)]


def draw_groove(sheet, surface, apexes, x_range, bottom):
    """Metal below the surface line with the groove the passes cut: every pass's chip (the part
    of its tool tip not cut before) in its own shade, the boundaries between the passes thin, the
    finished groove bold. apexes: the tool tip of each pass, the last one the bottom of the groove."""
    x0, x1 = x_range
    sheet.polygon([(x0, surface), (x1, surface), (x1, bottom), (x0, bottom)], fill=METAL)
    outside, outside_d = sheet.mask()  # the air above the surface: nothing to cut there
    outside_d.rectangle([0, 0, sheet.img.size[0], surface * SCALE], fill=255)
    cut, cut_d = sheet.mask()
    boundaries = []
    for (apex, colour) in zip(apexes, chip_colours(len(apexes))):
        vee = Sheet.pts(tool_vee(apex, apex[1] - surface + 20))
        chip, chip_d = sheet.mask()
        chip_d.polygon(vee, fill=255)
        edge, edge_d = sheet.mask()
        edge_d.line([vee[1], vee[0], vee[2]], fill=255, width=Sheet.px(0.8), joint="curve")
        for m in (chip, edge):
            m.paste(0, (0, 0) + m.size, outside)
            m.paste(0, (0, 0) + m.size, cut)
        sheet.paint(chip, colour)
        boundaries.append(edge)
        cut_d.polygon(vee, fill=255)
    for edge in boundaries[:-1]:
        sheet.paint(edge, INK)
    ax, ay = apexes[-1]
    dx = (ay - surface) * math.tan(FLANK)
    sheet.line([(x0, surface), (ax - dx, surface), (ax, ay), (ax + dx, surface), (x1, surface)], INK, 1.5)


def draw_insert(sheet, tip):
    """The insert, its 60-degree tip at tip, its shank running up out of the picture."""
    tx, ty = tip
    h1 = 15
    dx = h1 * math.tan(FLANK)
    top = -20
    sheet.polygon([(tx, ty), (tx - dx, ty - h1), (tx - dx, top), (tx + dx, top), (tx + dx, ty - h1)],
                  fill=INSERT, outline=INK, width=1)


def infeed_apexes(method, surface, apex, n):
    """Tool tip of each pass for the infeed method; the groove bottom is apex. Flank methods feed
    along the right flank, down to the left."""
    ax, ay = apex
    height = ay - surface
    acc = accumulated_depths("depth", n, height)
    if method == "radial":
        return [(ax, surface + a) for a in acc]
    if method in ("flank", "modified"):
        # Modified flank feeds a few degrees steeper than the flank so the trailing edge shaves it;
        # drawn 7 degrees steeper to be seen at this size.
        angle = FLANK if method == "flank" else FLANK - math.radians(7)
        return [(ax + (height - a) * math.tan(angle), surface + a) for a in acc]
    # Alternate flank, worked back from the last pass: the tip steps along one flank, then the other.
    depth = [acc[0]] + [acc[i] - acc[i - 1] for i in range(1, n)]
    z = [0.0] * n
    for i in range(n - 2, -1, -1):
        step = depth[i + 1] * math.tan(FLANK)
        z[i] = z[i + 1] - step if (n - 2 - i) % 2 == 0 else z[i + 1] + step
    return [(ax + z[i], surface + acc[i]) for i in range(n)]


def draw_infeed(method, path):
    # imgInfeed: 2010 x 1860 twips, less its border.
    w, h = 132, 122
    sheet = Sheet(w, h)
    surface, apex, n = 48, (66, 112), 4
    apexes = infeed_apexes(method, surface, apex, n)
    draw_groove(sheet, surface, apexes, (0, w), h)

    first = apexes[0]
    if method == "alternate":
        direction = (0.0, 1.0)
    else:
        nx, ny = first[0] - apex[0], first[1] - apex[1]
        length = math.hypot(nx, ny)
        direction = (-nx / length, -ny / length) if length else (0.0, 1.0)
    # The insert waits above the surface on the line of its first pass.
    lift = (first[1] - (surface - 5)) / direction[1]
    tip = (first[0] - direction[0] * lift, first[1] - direction[1] * lift)
    draw_insert(sheet, tip)
    if method == "alternate":
        path_pts = [(tip[0], tip[1] + 3)] + apexes
        for p in apexes[:-1]:
            sheet.polygon([(p[0] - 1.6, p[1] - 1.6), (p[0] + 1.6, p[1] - 1.6), (p[0] + 1.6, p[1] + 1.6),
                           (p[0] - 1.6, p[1] + 1.6)], fill=ACCENT)
        sheet.arrow(path_pts, ACCENT, 1.4, 6)
    else:
        start = (tip[0] + direction[0] * 3, tip[1] + direction[1] * 3)
        sheet.arrow([start, apex], ACCENT, 1.8, 7)
    sheet.save(path)


def draw_pass_type(kind, path):
    # imgPassesType: 4935 x 1455 twips.
    w, h = 329, 97
    sheet = Sheet(w, h)
    n = 6
    surface, apex = 10, (64, 90)
    acc = accumulated_depths(kind, n, apex[1] - surface)
    draw_groove(sheet, surface, [(apex[0], surface + a) for a in acc], (0, 128), h)
    sheet.line([(128, surface), (128, h)], INK, 1.0)

    draw_chip_bars(sheet, acc, n)
    sheet.save(path)


def draw_chip_bars(sheet, acc, slots):
    """Chip area of every pass as a bar (the groove's area grows with the square of its depth),
    in `slots` places; returns the left edge and width of a bar's place."""
    n = len(acc)
    areas = [acc[0] ** 2] + [acc[i] ** 2 - acc[i - 1] ** 2 for i in range(1, n)]
    top = max(areas)
    left, base, right, tallest = 166, 80, 318, 62
    step = (right - left) / slots
    for i, (area, colour) in enumerate(zip(areas, chip_colours(n))):
        bx = left + i * step + step * 0.18
        bar_h = tallest * area / top
        sheet.polygon([(bx, base), (bx, base - bar_h), (bx + step * 0.64, base - bar_h), (bx + step * 0.64, base)],
                      fill=colour, outline=INK, width=1)
        sheet.text((bx + step * 0.32, base + 9), str(i + 1), 10, INK)
    sheet.arrow([(left - 4, base), (right + 6, base)], INK, 1.0, 5)
    sheet.arrow([(left - 4, base), (left - 4, 6)], INK, 1.0, 5)
    sheet.text((left - 14, 10), "A", 13, INK, "oblique")
    return left, base, step


def draw_super_finish(path):
    """The super-finishing pass: after the last pass the insert runs once more along the finished
    groove without infeed, shaving the flanks; its chip area is next to nothing."""
    # imgSupFinish: 4935 x 1455 twips, the same box as the passes picture it replaces.
    w, h = 329, 97
    sheet = Sheet(w, h)
    n = 5
    surface, apex = 10, (64, 90)
    acc = accumulated_depths("modified", n, apex[1] - surface)
    draw_groove(sheet, surface, [(apex[0], surface + a) for a in acc], (0, 128), h)
    sheet.line([(128, surface), (128, h)], INK, 1.0)
    ax, ay = apex
    dx = (ay - surface) * math.tan(FLANK)
    sheet.line([(ax - dx, surface), (ax, ay), (ax + dx, surface)], ACCENT, 2.2)

    left, base, step = draw_chip_bars(sheet, acc, n + 1)
    # The extra pass: no depth of its own.
    bx = left + n * step + step * 0.18
    sheet.line([(bx, base - 1), (bx + step * 0.64, base - 1)], ACCENT, 2.2)
    sheet.text((bx + step * 0.32, base + 9), str(n + 1), 10, ACCENT)
    sheet.text((bx + step * 0.32, base - 12), "0", 11, ACCENT)
    sheet.save(path)


# --- Extra depth -------------------------------------------------------------------------------------
def draw_extra_depth(external, tapered, path):
    # imgExtraDepth: 3015 x 1455 twips.
    w, h = 201, 97
    sheet = Sheet(w, h)
    pitch, height, extra, grooves = 36.0, 21.0, 8.0, 3
    crest_flat = pitch / 8
    run = height * math.tan(FLANK)
    x_left = 26.0
    x_right = x_left + grooves * pitch
    axis_y = 91.0
    # Outward is up: external teeth stand up from the metal, internal teeth hang from it.
    sign = -1.0 if external else 1.0
    crest_y = 30.0 if external else 62.0  # at the middle of the thread
    # Tapered: towards the free end (right) the part gets thinner and the bore wider.
    slope = -sign * math.tan(math.radians(6)) if tapered else 0.0
    mid = (x_left + x_right) / 2

    def at(x, depth):
        """The point at x, depth below the crest (into the metal); a taper tilts the thread."""
        return (x, crest_y - sign * depth + (x - mid) * slope)

    # From half a crest: per groove flank down, root flat, flank up, crest flat. The cut goes
    # deeper by the extra depth, with the flanks carried on.
    profile, cut = [at(x_left, 0)], [at(x_left, 0)]
    x = x_left + crest_flat / 2
    for _ in range(grooves):
        root0, root1 = x + run, x + pitch - crest_flat - run
        centre = (root0 + root1) / 2
        tip_half = max(0.6, (root1 - root0) / 2 - extra * math.tan(FLANK))
        profile += [at(x, 0), at(root0, height), at(root1, height), at(x + pitch - crest_flat, 0)]
        cut += [at(x, 0), at(centre - tip_half, height + extra), at(centre + tip_half, height + extra),
                at(x + pitch - crest_flat, 0)]
        x += pitch
    profile.append(at(x_right, 0))
    cut.append(at(x_right, 0))

    far = axis_y - 4 if external else -2  # the metal's far side, towards the axis or outwards
    sheet.polygon(cut + [(x_right, far), (x_left, far)], fill=METAL)
    extra_area, extra_d = sheet.mask()
    extra_d.polygon(Sheet.pts(cut + list(reversed(profile))), fill=255)
    sheet.paint(extra_area, EXTRA)
    sheet.line(cut, ACCENT, 1.2)
    sheet.line(profile, INK, 1.4)
    sheet.line([profile[0], (x_left, far)], INK, 1.0)
    sheet.line([profile[-1], (x_right, far)], INK, 1.0)
    sheet.axis(6, w - 6, axis_y)

    # H and Ed at the last groove, extension lines to the right.
    crest_pt, root_pt = profile[-1], profile[-3]
    tip_pt = at((profile[-4][0] + profile[-3][0]) / 2, height + extra)
    h_x, ed_x = 150.0, 166.0
    for p, reach in ((crest_pt, h_x), (root_pt, ed_x), (tip_pt, ed_x)):
        sheet.line([(p[0] + 2, p[1]), (reach + 4, p[1])], DIM, 0.7)
    y_crest, y_root, y_tip = crest_pt[1], root_pt[1], tip_pt[1]
    h_mid = (y_crest + y_root) / 2
    sheet.arrow([(h_x, h_mid), (h_x, y_crest)], DIM, 0.9, 4.5)
    sheet.arrow([(h_x, h_mid), (h_x, y_root)], DIM, 0.9, 4.5)
    sheet.text((h_x - 7, h_mid), "H", 11, DIM, "oblique")
    # Ed is narrow: arrows from outside the two lines.
    out = 9 * sign
    sheet.arrow([(ed_x, y_root + out), (ed_x, y_root)], ACCENT, 0.9, 4.5)
    sheet.arrow([(ed_x, y_tip - out), (ed_x, y_tip)], ACCENT, 0.9, 4.5)
    sheet.line([(ed_x, y_root), (ed_x, y_tip)], ACCENT, 0.9)
    sheet.text((ed_x + 4, (y_root + y_tip) / 2), "Ed", 11, ACCENT, "oblique", "lm")
    sheet.save(path)


# --- Spindle speed and cutting speed ------------------------------------------------------------------
def draw_run(sheet, x, baseline, parts, size, color=INK):
    """Draws a row of (text, style) parts on one baseline; the style "sub" writes a subscript.
    Returns the x after the row."""
    for text, style in parts:
        if style == "sub":
            sheet.text((x, baseline + size * 0.22), text, size * 0.66, color, "regular", "ls")
            x += sheet.text_width(text, size * 0.66)
        else:
            sheet.text((x, baseline), text, size, color, style, "ls")
            x += sheet.text_width(text, size, style)
    return x


def run_width(sheet, parts, size):
    return sum(sheet.text_width(t, size * 0.66) if s == "sub" else sheet.text_width(t, size, s) for t, s in parts)


def draw_formula(sheet, x, mid_y, lhs, numerator, denominator, size):
    """lhs = numerator / denominator with the fraction bar at mid_y; returns the x after it."""
    baseline = mid_y + size * 0.36
    x = draw_run(sheet, x, baseline, lhs + [(" = ", "regular")], size)
    wn, wd = run_width(sheet, numerator, size), run_width(sheet, denominator, size)
    bar = max(wn, wd) + 8
    sheet.line([(x, mid_y), (x + bar, mid_y)], INK, 1.2)
    draw_run(sheet, x + (bar - wn) / 2, mid_y - size * 0.32, numerator, size)
    draw_run(sheet, x + (bar - wd) / 2, mid_y + size * 1.08, denominator, size)
    return x + bar


def draw_calculation(inch, path):
    # imgCutting: 6390 x 1590 twips, less its border.
    w, h = 424, 104
    sheet = Sheet(w, h)
    k = "12" if inch else "1000"
    n_ = [("n", "oblique")]
    vc = [("V", "oblique"), ("c", "sub")]
    dot = [(" · ", "regular")]
    pi_d = [("π", "regular")] + dot + [("D", "oblique")]
    size = 17
    mid_y = 38
    x = draw_formula(sheet, 14, mid_y, n_, [(k, "regular")] + dot + vc, pi_d, size)
    draw_formula(sheet, x + 34, mid_y, vc, pi_d + dot + n_, [(k, "regular")], size)

    units = [(n_, "[rpm]"), (vc, "[ft/min]" if inch else "[m/min]"), ([("D", "oblique")], "[inch]" if inch else "[mm]")]
    x = 16
    for symbol, unit in units:
        x = draw_run(sheet, x, 90, symbol, 13, DIM)
        x = draw_run(sheet, x + 4, 90, [(unit, "regular")], 13, DIM) + 20

    # The workpiece turning: diameter D, spindle speed n, cutting speed Vc at its surface.
    cx, cy, r = 372, 56, 28
    sheet.d.ellipse([(cx - r) * SCALE, (cy - r) * SCALE, (cx + r) * SCALE, (cy + r) * SCALE], fill=METAL,
                    outline=INK, width=Sheet.px(1.2))
    sheet.line([(cx - 3, cy), (cx + 3, cy)], INK, 0.8)
    sheet.line([(cx, cy - 3), (cx, cy + 3)], INK, 0.8)
    a = math.radians(35)
    sheet.arrow([(cx - r * math.cos(a), cy + r * math.sin(a)), (cx + r * math.cos(a), cy - r * math.sin(a))],
                DIM, 1.0, 5, both=True)
    sheet.text((cx - 9, cy - 9), "D", 12, DIM, "oblique")
    # Rotation arrow outside the circle, counter-clockwise over the top.
    rr = r + 7
    arc = [(cx + rr * math.cos(math.radians(t)), cy - rr * math.sin(math.radians(t))) for t in range(200, 339, 6)]
    sheet.arrow(arc, INK, 1.1, 5)
    sheet.text((cx + rr + 2, cy + 16), "n", 13, INK, "oblique", "lm")
    # Cutting speed: tangent at the top of the circle.
    sheet.arrow([(cx + 2, cy - r), (cx - 34, cy - r)], ACCENT, 1.6, 6)
    draw_run(sheet, cx - 38, cy - r - 6, vc, 13, ACCENT)
    sheet.save(path)


def main():
    args = parse_args(catalogue_required=False)
    misc_dir = os.path.join(args.out, "img", "misc")
    os.makedirs(misc_dir, exist_ok=True)

    for method, name in (("radial", "radial_infeed.jpg"), ("flank", "flank_infeed.jpg"),
                         ("modified", "flank_infeed_m.jpg"), ("alternate", "alternate_flank_infeed.jpg")):
        draw_infeed(method, os.path.join(misc_dir, name))
    for kind, name in (("depth", "constant_depth_chip.jpg"), ("volume", "constant_volume_chip.jpg"),
                       ("modified", "modified_volume_chip.jpg")):
        draw_pass_type(kind, os.path.join(misc_dir, name))
    draw_super_finish(os.path.join(misc_dir, "super_finish.jpg"))
    for external, tapered, name in ((True, False, "EXTRADEPTH_EX_PAR.JPG"), (False, False, "EXTRADEPTH_IN_PAR.JPG"),
                                    (True, True, "EXTRADEPTH_EX_CONE.JPG"), (False, True, "EXTRADEPTH_IN_CONE.JPG")):
        draw_extra_depth(external, tapered, os.path.join(misc_dir, name))
    draw_calculation(False, os.path.join(misc_dir, "CalculationN.jpg"))
    draw_calculation(True, os.path.join(misc_dir, "CalculationNinch.jpg"))


if __name__ == "__main__":
    main()
