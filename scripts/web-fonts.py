#!/usr/bin/python3
"""Cuts the browser build's fonts down to the characters the game can show.

The characters are collected from the content and the game's sources (texts, sprite names such
as "glyph:X", literals in code, \\u escapes), plus all of printable ASCII, since numbers and
names are formatted at run time. Hinting is dropped (the UI rasteriser does not read it); the
kerning the UI reads is kept.

    web-fonts.py OUT_DIR FONT... --scan DIR...
"""
import argparse
import logging
import os
import re
import sys

from fontTools import subset

TEXT_SUFFIXES = (".json", ".csv", ".cpp", ".h", ".txt")
ESCAPE = re.compile(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})")


def collect(folders):
    # U+FFFD is what the UI draws for a character its font lacks.
    chars = {chr(c) for c in range(0x20, 0x7F)} | {"\ufffd"}
    for folder in folders:
        for base, _, names in os.walk(folder):
            for name in names:
                if not name.endswith(TEXT_SUFFIXES):
                    continue
                with open(os.path.join(base, name), encoding="utf-8", errors="replace") as f:
                    text = f.read()
                chars.update(c for c in text if ord(c) >= 0xA0 and c != "\ufffd")
                for short, long in ESCAPE.findall(text):
                    code = int(short or long, 16)
                    if code >= 0x20 and not 0xD800 <= code <= 0xDFFF and code <= 0x10FFFF:
                        chars.add(chr(code))
    return chars


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out_dir")
    parser.add_argument("fonts", nargs="+")
    parser.add_argument("--scan", nargs="+", required=True)
    args = parser.parse_args()
    logging.getLogger("fontTools.subset").setLevel(logging.ERROR)  # tables it drops, by name
    chars = collect(args.scan)
    os.makedirs(args.out_dir, exist_ok=True)
    options = subset.Options()
    options.hinting = False
    options.layout_features = ["kern"]
    options.legacy_kern = True
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13]  # names, copyright and licence notices
    options.notdef_outline = True
    for path in args.fonts:
        font = subset.load_font(path, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=[ord(c) for c in chars])
        subsetter.subset(font)
        out = os.path.join(args.out_dir, os.path.basename(path))
        subset.save_font(font, out, options)
        print(f"web-fonts: {os.path.basename(path)}: {os.path.getsize(path)} -> "
              f"{os.path.getsize(out)} bytes, {len(chars)} characters asked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
