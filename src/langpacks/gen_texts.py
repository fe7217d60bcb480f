#!/usr/bin/env python3
"""Compiles a pack's text file (texts/<code>.tsv) into a C++ table sorted by id.

The file: UTF-8, LF line ends, the header "id<TAB>text", then one line per id in ascending order:
id, TAB, text. Inside the text \\n, \\r, \\t and \\\\ stand for LF, CR, TAB and a backslash; nothing
else is escaped and blanks are kept. A missing file gives an empty table, so a pack whose
translation has not arrived still builds. A malformed file stops the build.
"""
import argparse
import os
import sys

ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "\\": "\\"}


def fail(path, lineno, msg):
    sys.exit(f"{path}:{lineno}: {msg}")


def unescape(path, lineno, s):
    out = []
    i = 0
    while i < len(s):
        c = s[i]
        if c == "\\":
            if i + 1 >= len(s) or s[i + 1] not in ESCAPES:
                fail(path, lineno, f"bad escape at column {i + 1}")
            out.append(ESCAPES[s[i + 1]])
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def read_table(path):
    with open(path, "rb") as f:
        raw = f.read()
    try:
        data = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        fail(path, 0, f"not UTF-8 ({e})")
    if data.startswith("\ufeff"):
        fail(path, 1, "byte-order mark")
    if "\r" in data:
        fail(path, data[: data.index("\r")].count("\n") + 1, "CR in file (line ends must be LF)")
    lines = data.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if not lines or lines[0] != "id\ttext":
        fail(path, 1, 'first line must be "id<TAB>text"')
    rows = []
    last = None
    for n, line in enumerate(lines[1:], start=2):
        tab = line.find("\t")
        if tab < 0:
            fail(path, n, "no TAB after the id")
        key = line[:tab]
        if not key.isdigit():
            fail(path, n, f"id {key!r} is not a number")
        ident = int(key)
        if last is not None and ident <= last:
            fail(path, n, f"id {ident} is not above {last}")
        last = ident
        rows.append((ident, unescape(path, n, line[tab + 1:])))
    return rows


def c_literal(text):
    # Octal escapes are always three digits, so a following digit cannot join them.
    out = []
    for b in text.encode("utf-8"):
        if b == 0x22:
            out.append('\\"')
        elif b == 0x5C:
            out.append("\\\\")
        elif 0x20 <= b < 0x7F:
            out.append(chr(b))
        else:
            out.append(f"\\{b:03o}")
    return '"' + "".join(out) + '"'


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--in", dest="src", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()

    rows = read_table(args.src) if os.path.exists(args.src) else []
    body = ["// Generated from " + os.path.basename(args.src) + " by gen_texts.py; do not edit.",
            '#include "KZTextTable.h"', ""]
    if rows:
        body.append("const KZText kKZTexts[] = {")
        for ident, text in rows:
            body.append(f"    {{{ident}, {c_literal(text)}, {len(text.encode('utf-8'))}}},")
        body.append("};")
    else:
        body.append("const KZText kKZTexts[1] = {{0, \"\", 0}};  // no texts yet")
    body.append(f"const std::size_t kKZTextCount = {len(rows)};")
    content = "\n".join(body) + "\n"
    # Leave an unchanged output alone so nothing recompiles needlessly.
    if os.path.exists(args.out):
        with open(args.out, encoding="utf-8") as f:
            if f.read() == content:
                return
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(content)


if __name__ == "__main__":
    main()
