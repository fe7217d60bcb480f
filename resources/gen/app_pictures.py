#!/usr/bin/env python3
"""Draws the program's own pictures and PDF notes into the program folder.

  img/misc/KZGenOpening2_0_2.jpg   splash and About picture
  img/misc/Logo-M.jpg              Morlak logo (licence agreement, what's new)
  img/misc/Logo-T.jpg              TELLAN logo (what's new)
  img/misc/Logo Tellan.jpg         TELLAN logo (summary report, left)
  img/misc/Logo-M.JPG              Morlak logo (summary report, right; the report names it in upper case)
  img/misc/KZGenIcon.png           window icon
  img/misc/Logo-KZWizard.png       TELLAN logo (wizard, top right)
  img/misc/TailorMade.jpg          tools made to order (wizard, when no catalogue tool fits)
  img/misc/GettingStarted.png      a thread being turned (wizard, introduction step)
  KZ-OkumaG71Cycle.pdf             threading-cycle note for one lathe control (Help menu)
  KZ-ISOG76CycleMazak.pdf          threading-cycle note for the G76 cycle (Help menu)
  Windows 7 – Region and language change.pdf   language settings note (Help menu)

Usage: app_pictures.py --out <program folder> [--catalogue-source <ignored>]
"""
import os

from _drawing import canvas, fitted_font, font, parse_args, save

NAVY = (18, 42, 86)
STEEL = (176, 186, 200)
STEEL_DARK = (110, 122, 140)
RED = (196, 34, 30)
WHITE = (255, 255, 255)


def centred_text(draw, box, text, fnt, fill):
    left, top, right, bottom = box
    bbox = draw.textbbox((0, 0), text, font=fnt)
    w, h = bbox[2] - bbox[0], bbox[3] - bbox[1]
    draw.text((left + (right - left - w) / 2 - bbox[0], top + (bottom - top - h) / 2 - bbox[1]), text, font=fnt,
              fill=fill)


def thread_profile(draw, x0, x1, y, pitch, depth, fill, outline):
    """A row of 60-degree thread teeth standing on the line y."""
    points = [(x0, y)]
    x = x0
    while x < x1:
        points += [(x + pitch * 0.1, y), (x + pitch * 0.5, y - depth), (x + pitch * 0.9, y)]
        x += pitch
    points += [(x1, y), (x1, y + depth * 0.6), (x0, y + depth * 0.6)]
    draw.polygon(points, fill=fill, outline=outline)


def draw_splash(path):
    w, h = 569, 432
    img, d = canvas(w, h, WHITE)
    for y in range(h):  # vertical gradient
        t = y / (h - 1)
        d.line([(0, y), (w, y)], fill=(int(18 + 200 * t), int(42 + 190 * t), int(86 + 160 * t)))
    thread_profile(d, 0, w, 300, 38, 26, STEEL, STEEL_DARK)
    # An insert cutting the thread.
    d.polygon([(300, 250), (330, 300), (360, 250), (360, 200), (300, 200)], fill=(60, 60, 70), outline=(20, 20, 20))
    d.rectangle([310, 150, 350, 200], fill=(90, 96, 110), outline=(20, 20, 20))
    centred_text(d, (0, 40, w, 100), "KZ Generator", font(44, True), WHITE)
    centred_text(d, (0, 100, w, 140), "Thread turning: tools, cutting data and passes", font(16), (225, 232, 245))
    centred_text(d, (0, 330, w, 360), "TELLAN", font(22, True), NAVY)
    save(img, path)


def draw_logo(path, text, colour):
    w, h = 210, 90
    img, d = canvas(w, h, WHITE)
    d.ellipse([8, 13, 72, 77], fill=colour)
    for i in range(5):  # a stylised thread in the badge
        x = 20 + i * 10
        d.polygon([(x, 58), (x + 5, 32), (x + 10, 58)], fill=WHITE)
    # The name fills the room right of the badge, whole letters inside the picture.
    centred_text(d, (76, 0, w, h), text, fitted_font(text, w - 76 - 8, 30, True), colour)
    save(img, path, quality=92)


def draw_wizard_logo(path):
    """The maker's name in the wizard's top right corner (imgTellan: 1800 x 345 twips)."""
    w, h = 120, 23
    # See-through, on whatever the window's colour is.
    img, d = canvas(w, h, (0, 0, 0, 0), mode="RGBA")
    centred_text(d, (2, 0, w - 2, h), "TELLAN", fitted_font("TELLAN", w - 4, 18, True), NAVY)
    save(img, path)


def framed_card(w, h):
    """A white picture with a thin steel border, for the wizard's full-size drawings."""
    img, d = canvas(w, h, WHITE)
    d.rectangle([0, 0, w - 1, h - 1], outline=STEEL_DARK)
    return img, d


def draw_tailor_made(path):
    """Beside the notice that no catalogue tool fits: tools made to order (imgTailorMade: 4215 x 4350 twips)."""
    w, h = 281, 290
    img, d = framed_card(w, h)
    # A holder with a special insert: a profile drawn to the customer's thread.
    d.rectangle([30, 150, 200, 190], fill=STEEL, outline=NAVY)
    d.polygon([(200, 140), (250, 140), (250, 200), (200, 200)], fill=STEEL_DARK, outline=NAVY)
    d.polygon([(215, 150), (245, 150), (245, 175), (238, 190), (230, 175), (222, 190), (215, 175)],
              fill=(200, 164, 60), outline=NAVY)
    # Its drawing, a sheet with dimension lines.
    d.rectangle([40, 40, 180, 120], fill=(236, 242, 250), outline=NAVY)
    for y in (60, 80, 100):
        d.line([(55, y), (165, y)], fill=STEEL_DARK)
    d.line([(190, 60), (210, 140)], fill=RED, width=2)
    centred_text(d, (0, 210, w, 240), "TELLAN", font(20, True), NAVY)
    centred_text(d, (0, 244, w, 270), "Tailor made", fitted_font("Tailor made", w - 20, 18), RED)
    save(img, path)


def draw_getting_started(path):
    """Beside the introduction: a thread being turned (imgGettingStarted: 2895 x 4335 twips)."""
    w, h = 193, 289
    img, d = framed_card(w, h)
    # The chuck's jaws hold the workpiece; the tool cuts the thread on its end.
    d.rectangle([50, 70, 170, 160], fill=STEEL, outline=NAVY)
    d.rectangle([20, 44, 90, 70], fill=STEEL_DARK, outline=NAVY)
    d.rectangle([20, 160, 90, 186], fill=STEEL_DARK, outline=NAVY)
    for x in range(100, 170, 12):
        d.polygon([(x, 70), (x + 6, 62), (x + 12, 70)], fill=STEEL, outline=NAVY)
    d.line([(10, 115), (183, 115)], fill=RED, width=1)
    d.rectangle([128, 14, 152, 48], fill=STEEL_DARK, outline=NAVY)
    d.polygon([(132, 48), (148, 48), (140, 64)], fill=(200, 164, 60), outline=NAVY)
    centred_text(d, (0, 215, w, 245), "KZ Generator", fitted_font("KZ Generator", w - 20, 20, True), NAVY)
    centred_text(d, (0, 248, w, 272), "TELLAN", fitted_font("TELLAN", w - 20, 16, True), RED)
    save(img, path)


def draw_icon(path):
    s = 64
    img, d = canvas(s, s, (0, 0, 0, 0), mode="RGBA")
    d.rounded_rectangle([2, 2, s - 3, s - 3], radius=10, fill=NAVY)
    thread_profile(d, 8, s - 8, 46, 8, 10, STEEL, STEEL)
    centred_text(d, (0, 6, s, 30), "KZ", font(20, True), WHITE)
    save(img, path)


# ---------------------------------------------------------------------------------------------
# A small PDF writer: pages of Helvetica text lines.

def pdf_escape(text):
    return text.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")


def write_pdf(path, title, lines):
    """lines: (size, bold, text) tuples; a page break when the page is full."""
    page_w, page_h, margin = 595, 842, 56
    pages, current, y = [], [], page_h - margin
    for size, bold, text in lines:
        lead = size * 1.45
        if y - lead < margin:
            pages.append(current)
            current, y = [], page_h - margin
        y -= lead
        current.append((size, bold, text, y))
    pages.append(current)

    objects = []

    def add(body):
        objects.append(body)
        return len(objects)

    catalog = add(None)
    pages_obj = add(None)
    regular = add(b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>")
    bold = add(b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>")
    info = add(("<< /Title (%s) /Producer (KZ Generator build) >>" % pdf_escape(title)).encode("cp1252"))
    kids = []
    for page in pages:
        ops = []
        for size, is_bold, text, yy in page:
            ops.append("BT /%s %d Tf %d %.1f Td (%s) Tj ET" % ("F2" if is_bold else "F1", size, margin, yy,
                                                              pdf_escape(text)))
        stream = "\n".join(ops).encode("cp1252")
        content = add(b"<< /Length %d >>\nstream\n" % len(stream) + stream + b"\nendstream")
        kids.append(add(("<< /Type /Page /Parent %d 0 R /MediaBox [0 0 %d %d] /Contents %d 0 R "
                         "/Resources << /Font << /F1 %d 0 R /F2 %d 0 R >> >> >>"
                         % (pages_obj, page_w, page_h, content, regular, bold)).encode()))
    objects[catalog - 1] = ("<< /Type /Catalog /Pages %d 0 R >>" % pages_obj).encode()
    objects[pages_obj - 1] = ("<< /Type /Pages /Kids [%s] /Count %d >>"
                              % (" ".join("%d 0 R" % k for k in kids), len(kids))).encode()

    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for i, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % i + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for off in offsets:
        out += b"%010d 00000 n \n" % off
    out += b"trailer\n<< /Size %d /Root %d 0 R /Info %d 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (
        len(objects) + 1, catalog, info, xref)
    with open(path, "wb") as f:
        f.write(out)


def H(text):
    return (16, True, text)


def S(text):
    return (12, True, text)


def P(text):
    return (10, False, text)


CYCLE_COMMON = [
    P(""),
    S("Values that KZ Generator gives for the cycle"),
    P("- Number of passes and the depth of every pass (Type of passes step, passes table)."),
    P("- Total thread depth on the radius and the accumulated depth of the last pass."),
    P("- Infeed method: radial, flank, modified flank with its angle, or alternate flank."),
    P("- Spindle speed (rpm) from the chosen grade and cutting speed."),
    P("- Pitch in millimetres (for tpi: 25.4 / tpi), number of starts and thread length."),
    P(""),
    S("Before you run the cycle"),
    P("- Check the tool's reference point and the clearance at the thread start."),
    P("- Keep the spindle-speed override at 100 % while threading."),
    P("- Run the first part in single block and measure the thread after the finishing pass."),
    P("- Depths in the passes table are on the radius; diameter values are twice that."),
]


def write_documents(out):
    write_pdf(os.path.join(out, "KZ-OkumaG71Cycle.pdf"), "Threading cycle G71 - notes", [
        H("Threading cycle (G71 style controls) - notes"),
        P(""),
        P("This note shows which results of KZ Generator go into a compound threading cycle whose"),
        P("lathe control calls it G71. Check the exact word addresses in your control's manual:"),
        P("controls of different makes and ages differ."),
    ] + CYCLE_COMMON + [
        P(""),
        S("Typical words of the cycle"),
        P("X / Z: end point of the thread (minor diameter, thread end)."),
        P("F: lead = pitch x number of starts."),
        P("D: depth of the first pass; U: finishing allowance; H: thread height."),
        P("B: infeed angle for flank or modified flank infeed."),
    ])
    write_pdf(os.path.join(out, "KZ-ISOG76CycleMazak.pdf"), "Threading cycle G76 - notes", [
        H("Threading cycle G76 (ISO format) - notes"),
        P(""),
        P("The two-block G76 cycle of ISO-format controls takes the thread depth, the first-pass"),
        P("depth and the infeed angle. These notes relate the words of the cycle to KZ Generator's"),
        P("results. The metric form is shown; check your control's manual for the exact format."),
    ] + CYCLE_COMMON + [
        P(""),
        S("The two blocks"),
        P("G76 P(m)(r)(a) Q(dmin) R(d)"),
        P("  m: number of finishing passes, r: chamfer, a: tool angle (60 for ISO metric),"),
        P("  dmin: smallest pass depth, d: finishing allowance."),
        P("G76 X(U) Z(W) R(i) P(k) Q(d) F(L)"),
        P("  X/Z: thread end, i: taper (radius difference), k: thread height,"),
        P("  d: depth of the first pass, L: lead."),
        P("Depths k and d are written in microns on most controls (no decimal point)."),
    ])
    write_pdf(os.path.join(out, "Windows 7 \u2013 Region and language change.pdf"), "Interface language", [
        H("Interface language of KZ Generator"),
        P(""),
        P("KZ Generator shows its texts in the language of the system's locale when a language"),
        P("pack exists for it, and in English otherwise."),
        P(""),
        S("Choosing the language"),
        P("1. Set the desktop's region and language (on Linux: the locale, e.g. LANG=de_DE.UTF-8)."),
        P("2. Start KZ Generator again."),
        P("3. Options, Settings, Language: choose Local [language] or English."),
        P(""),
        S("Notes"),
        P("- The language can be changed while the wizard is on its first step only."),
        P("- A change of language starts the selection again: the tree is rebuilt."),
        P("- Number input follows the decimal separator of your region settings."),
    ])


def main():
    args = parse_args(catalogue_required=False)
    misc = os.path.join(args.out, "img", "misc")
    os.makedirs(misc, exist_ok=True)
    draw_splash(os.path.join(misc, "KZGenOpening2_0_2.jpg"))
    draw_logo(os.path.join(misc, "Logo-M.jpg"), "MORLAK", RED)
    draw_logo(os.path.join(misc, "Logo-T.jpg"), "TELLAN", NAVY)
    draw_logo(os.path.join(misc, "Logo Tellan.jpg"), "TELLAN", NAVY)
    draw_logo(os.path.join(misc, "Logo-M.JPG"), "MORLAK", RED)
    draw_icon(os.path.join(misc, "KZGenIcon.png"))
    draw_wizard_logo(os.path.join(misc, "Logo-KZWizard.png"))
    draw_tailor_made(os.path.join(misc, "TailorMade.jpg"))
    draw_getting_started(os.path.join(misc, "GettingStarted.png"))
    write_documents(args.out)


if __name__ == "__main__":
    main()
