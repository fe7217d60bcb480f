#!/usr/bin/env python3
"""Draws every picture of resources/gen into a temporary folder and checks the texts written on
them: each one inside its picture, and no two covering each other.

Usage: picture_texts.py <resources/gen folder> <catalogue source folder>
"""
import glob
import os
import runpy
import sys
import tempfile

gen_dir, catalogue = sys.argv[1], sys.argv[2]
sys.path.insert(0, gen_dir)
from _drawing import ImageDraw  # noqa: E402  (the PIL the scripts use)

BBOX_ARGS = ("font", "anchor", "spacing", "align", "direction", "features", "language", "stroke_width")
surfaces = {}  # id of the drawn image -> (image, script, [(box, text)])
current = {"script": None}
original_text = ImageDraw.ImageDraw.text


def recording_text(self, xy, text, *args, **kwargs):
    if args:  # fill given by position
        kwargs = dict(kwargs, fill=args[0])
    box = self.textbbox(xy, text, **{k: v for k, v in kwargs.items() if k in BBOX_ARGS})
    entry = surfaces.setdefault(id(self.im), (self.im, current["script"], []))
    entry[2].append((box, text))
    return original_text(self, xy, text, **kwargs)


ImageDraw.ImageDraw.text = recording_text

problems = []
with tempfile.TemporaryDirectory() as out:
    for script in sorted(glob.glob(os.path.join(gen_dir, "*.py"))):
        if os.path.basename(script).startswith("_"):
            continue
        current["script"] = os.path.basename(script)
        sys.argv = [script, "--out", out, "--catalogue-source", catalogue]
        runpy.run_path(script, run_name="__main__")

for image, script, texts in surfaces.values():
    w, h = image.size
    for (box, text) in texts:
        if box[0] < 0 or box[1] < 0 or box[2] > w or box[3] > h:
            problems.append(f"{script}: '{text}' at {box} leaves its {w}x{h} picture")
    for i, (a, ta) in enumerate(texts):
        for (b, tb) in texts[i + 1:]:
            # Pieces of one formula (a symbol and its index) may touch: a quarter of the smaller
            # text covered is one text written over another.
            ow = min(a[2], b[2]) - max(a[0], b[0])
            oh = min(a[3], b[3]) - max(a[1], b[1])
            smaller = min((a[2] - a[0]) * (a[3] - a[1]), (b[2] - b[0]) * (b[3] - b[1]))
            if ow > 0 and oh > 0 and ow * oh > 0.25 * smaller:
                problems.append(f"{script}: '{ta}' at {a} and '{tb}' at {b} cover each other ({w}x{h} picture)")

count = sum(len(t) for _, _, t in surfaces.values())
print(f"{count} texts on {len(surfaces)} pictures checked")
for p in problems:
    print(p)
sys.exit(1 if problems else 0)
