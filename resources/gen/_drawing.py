"""Helpers the picture scripts share: fonts, a canvas, saving, the catalogue's sources and the
command line. A module, not a picture script: the build does not run it."""
import argparse
import importlib.util
import os
import sys

try:
    from PIL import Image, ImageDraw, ImageFont
except ImportError:  # an interpreter outside the system one: use the system's PIL
    sys.path.append("/usr/lib/python3/dist-packages")
    from PIL import Image, ImageDraw, ImageFont

FONT_DIRS = ["/usr/share/fonts/truetype/dejavu"]
# The catalogue pictures' common colours: outlines and text, dimension lines, background.
INK = (20, 30, 60)
DIM = (20, 90, 170)
BG = (255, 255, 255)


def font(size, bold=False):
    name = "DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf"
    for d in FONT_DIRS:
        p = os.path.join(d, name)
        if os.path.exists(p):
            return ImageFont.truetype(p, size)
    return ImageFont.load_default()


def fitted_font(text, width, size, bold=False):
    """The font of at most `size` points in which the text is no wider than `width` pixels."""
    while size > 6 and font(size, bold).getlength(text) > width:
        size -= 1
    return font(size, bold)


def canvas(w, h, background, mode="RGB"):
    """A new picture and a drawing context on it."""
    img = Image.new(mode, (w, h), background)
    return img, ImageDraw.Draw(img)


def save(img, path, quality=90):
    """PNG for a .png name, otherwise JPEG (the names the catalogue hands out decide the format)."""
    if path.lower().endswith(".png"):
        img.save(path, "PNG")
    else:
        img.save(path, "JPEG", quality=quality)


def load_source(catalogue_source, relative_path, module_name):
    """Runs one of the catalogue's Python sources as a module; its own folder is importable while
    it loads, for the helpers beside it."""
    path = os.path.join(catalogue_source, relative_path)
    spec = importlib.util.spec_from_file_location(module_name, path)
    module = importlib.util.module_from_spec(spec)
    sys.path.insert(0, os.path.dirname(path))
    try:
        spec.loader.exec_module(module)
    finally:
        sys.path.pop(0)
    return module


def parse_args(catalogue_required=True):
    """--out <program folder> and --catalogue-source <repo>/catalogue."""
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--catalogue-source", required=catalogue_required)
    return ap.parse_args()
