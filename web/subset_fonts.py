#!/usr/bin/env python3
"""Cuts the game's fonts down to the characters its sources write, for the web build.

The monospaced face sets only level codes and the code field, so it keeps printable ASCII alone.
The fonts' licence lets modified copies be shared only under a new name, so the subsets are named
"Tidelands Sans" (and "Tidelands Sans Mono") while keeping the copyright, trademark and licence
notices."""
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

NEW_FAMILY = "Tidelands Sans"
# Name records: family, subfamily, unique id, full name, PostScript name, typographic family.
FAMILY, SUBFAMILY, UNIQUE, FULL, POSTSCRIPT, TYPO_FAMILY = 1, 2, 3, 4, 6, 16


def used_characters(source_root):
    """Printable ASCII and every other character the sources contain."""
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in pathlib.Path(source_root).rglob("*"):
        if path.suffix in (".cpp", ".h"):
            chars.update(c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7E)
    return sorted(ord(c) for c in chars)


def is_mono(font_path):
    return "Mono" in pathlib.Path(font_path).name


def rename(font, family):
    names = font["name"]
    style = names.getDebugName(SUBFAMILY) or "Book"
    for record in names.names:
        if record.nameID in (FAMILY, TYPO_FAMILY):
            record.string = family
        elif record.nameID in (UNIQUE, FULL):
            record.string = f"{family} {style}"
        elif record.nameID == POSTSCRIPT:
            record.string = f"{family.replace(' ', '')}-{style.replace(' ', '')}"


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: subset_fonts.py SOURCE_DIR FONT_OUT_DIR FONT_FILE...")
    source_root, out_dir = sys.argv[1], pathlib.Path(sys.argv[2])
    fonts = sys.argv[3].split(";")
    out_dir.mkdir(parents=True, exist_ok=True)
    options = subset.Options()
    options.layout_features = ["kern"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.hinting = False
    options.notdef_outline = True
    used = used_characters(source_root)
    for font_path in fonts:
        # The source's own time stamp is kept, so one commit always gives the same font bytes.
        font = TTFont(font_path, recalcTimestamp=False)
        unicodes = list(range(0x20, 0x7F)) if is_mono(font_path) else used
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=unicodes)
        subsetter.subset(font)
        rename(font, NEW_FAMILY + (" Mono" if is_mono(font_path) else ""))
        out = out_dir / pathlib.Path(font_path).name.replace("DejaVuSans", "TidelandsSans")
        font.save(out)
        print(f"{out.name}: {len(unicodes)} characters, {out.stat().st_size} bytes")


if __name__ == "__main__":
    main()
