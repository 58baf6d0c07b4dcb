"""Makes the page's regular face out of a TrueType face: only the characters the pages can show,
every glyph as it is (outlines, hints, kerning and the other layout features, metrics), under a
name of its own, as the licence of a modified face asks. Kept are what a visitor may type (Latin-1,
Greek, the common punctuation and signs) and every character of the given text files: the forms'
layouts (their #NNN character codes read as the characters), the page and its script. A
character outside the face falls through to the visitor's own sans-serif, which the page's
styles name after it.

Usage: python3 SubsetFace.py SOURCE.ttf OUTPUT.ttf FAMILY TEXT...
"""

import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# The memo's face is named the same way; no bytecode beside the sources for that import.
sys.dont_write_bytecode = True
from WidthAxisFace import renamed  # noqa: E402

TYPED = [*range(0x20, 0x7F), *range(0xA0, 0x100), *range(0x370, 0x400), *range(0x2000, 0x2070),
         0x20AC, 0x2122, *range(0x2190, 0x2196), 0x2212, 0x221E, 0x2248, 0x2260, 0x2264, 0x2265]
# A layout writes a character beyond ASCII as #NNN between its quoted runs.
LAYOUT_CODE = re.compile(r"#(\d+)")


def shown(paths):
    characters = set()
    for path in paths:
        with open(path, encoding="utf-8") as file:
            text = file.read()
        characters.update(ord(c) for c in text if c.isprintable())
        if path.endswith(".dfm"):
            characters.update(int(code) for code in LAYOUT_CODE.findall(text))
    return characters


def main():
    source, output, family, *texts = sys.argv[1:]
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.legacy_kern = True
    options.hinting = True
    options.notdef_outline = True
    options.glyph_names = True
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(set(TYPED) | shown(texts)))
    subsetter.subset(font)
    renamed(font, family).save(output)


if __name__ == "__main__":
    main()
