"""Makes a face with a width axis out of a regular TrueType face, for faces drawn narrower than
their design: the face as it is at width 100 and every glyph drawn at half its width at width
50, so that CSS's font-stretch picks any width between, the outlines and advances narrowed
exactly in proportion. Hinting and kerning are left out (a narrowed glyph's hints would be
wrong), and so are the scripts beyond Latin, Greek and the common signs, which fall back to
the regular face; the face is given a name of its own, as the licence of a modified face asks.

Usage: python3 WidthAxisFace.py SOURCE.ttf OUTPUT.ttf FAMILY
"""

import copy
import sys

from fontTools import subset
from fontTools.designspaceLib import AxisDescriptor, DesignSpaceDocument, SourceDescriptor
from fontTools.ttLib import TTFont
from fontTools.varLib import build

NARROWEST = 50
KEPT = [*range(0x20, 0x250), *range(0x370, 0x400), *range(0x2000, 0x2070), 0x20AC,
        *range(0x2190, 0x2300)]
LEFT_OUT = ("fpgm", "prep", "cvt ", "gasp", "hdmx", "LTSH", "VDMX", "kern", "GPOS", "GDEF",
            "FFTM", "DSIG")


def kept(font):
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=KEPT)
    subsetter.subset(font)
    return font


def without_hints(font):
    for tag in LEFT_OUT:
        if tag in font:
            del font[tag]
    for name in font.getGlyphOrder():
        glyph = font["glyf"][name]
        if hasattr(glyph, "program"):
            glyph.program.fromBytecode(b"")
    return font


def narrowed(font, scale):
    glyphs, metrics = font["glyf"], font["hmtx"]
    for name in font.getGlyphOrder():
        glyph = glyphs[name]
        if glyph.isComposite():
            for component in glyph.components:
                component.x = round(component.x * scale)
        elif glyph.numberOfContours > 0:
            coordinates = glyph.coordinates
            for i in range(len(coordinates)):
                x, y = coordinates[i]
                coordinates[i] = (round(x * scale), y)
    for name in font.getGlyphOrder():
        glyph = glyphs[name]
        glyph.recalcBounds(glyphs)
        advance, _ = metrics[name]
        metrics[name] = (round(advance * scale), getattr(glyph, "xMin", 0))
    return font


def renamed(font, family):
    table = font["name"]
    for record in list(table.names):
        if record.nameID in (16, 17, 21, 22, 25):
            table.removeNames(nameID=record.nameID)
    for nameID, text in ((1, family), (2, "Regular"), (3, family + " Regular"), (4, family),
                         (6, family.replace(" ", "") + "-Regular")):
        table.setName(text, nameID, 3, 1, 0x409)
        table.setName(text, nameID, 1, 0, 0)
    return font


def main():
    source, output, family = sys.argv[1:4]
    wide = renamed(without_hints(kept(TTFont(source))), family)
    narrow = narrowed(copy.deepcopy(wide), NARROWEST / 100)
    document = DesignSpaceDocument()
    axis = AxisDescriptor()
    axis.tag, axis.name = "wdth", "Width"
    axis.minimum, axis.default, axis.maximum = NARROWEST, 100, 100
    document.addAxis(axis)
    for location, master in ((100, wide), (NARROWEST, narrow)):
        descriptor = SourceDescriptor()
        descriptor.font = master
        descriptor.location = {"Width": location}
        document.addSource(descriptor)
    variable, _, _ = build(document, exclude=["STAT"])
    variable.save(output)


if __name__ == "__main__":
    main()
