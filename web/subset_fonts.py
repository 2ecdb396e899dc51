#!/usr/bin/env python3
"""Cuts the game's fonts down to the characters its sources and its catalogs write (the monospaced
one to printable ASCII, for level codes), for the web build; with --cjk, cuts the Japanese font down to the characters the Japanese catalog writes (and
a second copy to those of the languages' own names alone, which every language's list shows).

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


def catalog_texts(po_file):
    """The translations of a catalog: each msgstr's text, without its quotes."""
    texts, inside = [], False
    for line in po_file.read_text(encoding="utf-8").splitlines():
        if line.startswith("msgstr"):
            inside = True
            line = line.split(" ", 1)[1] if " " in line else ""
        elif not line.startswith('"'):
            inside = False
            continue
        if inside:
            texts.append(line.strip().strip('"'))
    return texts


def used_characters(source_root):
    """Printable ASCII and every other character the sources and the catalogs but Japanese's
    contain (Japanese's are drawn by the Japanese font)."""
    chars = {chr(c) for c in range(0x20, 0x7F)}
    root = pathlib.Path(source_root)
    for path in root.rglob("*"):
        if path.suffix in (".cpp", ".h"):
            chars.update(c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7E)
    for po_file in (root.parent / "po").glob("*.po"):
        if po_file.stem != "ja":
            chars.update(c for text in catalog_texts(po_file) for c in text if ord(c) > 0x7E)
    return sorted(ord(c) for c in chars)


def cjk_characters(source_root, names_only):
    """The characters of the Japanese catalog above ASCII, or the CJK ones of the languages' own
    names in the sources."""
    root = pathlib.Path(source_root)
    if names_only:
        text = (root / "engine" / "languages.cpp").read_text(encoding="utf-8")
    else:
        text = "".join(catalog_texts(root.parent / "po" / "ja.po"))
    # The Latin font has nothing from the CJK blocks on; below them, its own characters serve.
    lowest = 0x2E80 if names_only else 0x7F
    return sorted({ord(c) for c in text if ord(c) >= lowest})


def cjk_main(source_root, cjk_font, out_dir):
    """Writes TidelandsCJK.otf (the Japanese catalog's characters) and TidelandsCJK-Names.otf
    (the languages' names' alone) from the first face of the collection `cjk_font`."""
    out_dir.mkdir(parents=True, exist_ok=True)
    for names_only, name in ((False, "TidelandsCJK.otf"), (True, "TidelandsCJK-Names.otf")):
        unicodes = cjk_characters(source_root, names_only)
        if not names_only:
            unicodes = sorted(set(unicodes) | set(range(0x20, 0x7F)))
        options = subset.Options()
        options.layout_features = []
        options.name_IDs = ["*"]
        options.name_languages = ["*"]
        options.hinting = False
        options.notdef_outline = True
        font = TTFont(cjk_font, fontNumber=0, recalcTimestamp=False)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=unicodes)
        subsetter.subset(font)
        rename(font, "Tidelands CJK")
        out = out_dir / name
        font.save(out)
        print(f"{out.name}: {len(unicodes)} characters, {out.stat().st_size} bytes")


def is_mono(font_path):
    return "Mono" in pathlib.Path(font_path).name


def rename(font, family=NEW_FAMILY):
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
    if len(sys.argv) == 5 and sys.argv[1] == "--cjk":
        cjk_main(sys.argv[2], sys.argv[4], pathlib.Path(sys.argv[3]))
        return
    if len(sys.argv) != 4:
        sys.exit("usage: subset_fonts.py SOURCE_DIR FONT_OUT_DIR FONT_FILE...\n"
                 "       subset_fonts.py --cjk SOURCE_DIR FONT_OUT_DIR CJK_FONT_FILE")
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
