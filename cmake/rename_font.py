#!/usr/bin/python3
"""rename_font.py FROM.ttf TO.ttf FAMILY: a copy of a TrueType font under another
family name, so that a Wine prefix holds the faces that Windows programs ask for by
name (Arial, MS Sans Serif) with the metrics of the faces that fontconfig gives the
same names on Linux."""

import sys

from fontTools.ttLib import TTFont

source, target, family = sys.argv[1:4]
font = TTFont(source)
names = font["name"]
style = names.getDebugName(2) or "Regular"
full = family if style == "Regular" else f"{family} {style}"
for record in list(names.names):
    if record.nameID in (1, 4, 6, 16, 17, 21, 22):
        names.removeNames(nameID=record.nameID)
for name_id, value in ((1, family), (2, style), (4, full), (6, full.replace(" ", ""))):
    names.setName(value, name_id, 3, 1, 0x409)
    names.setName(value, name_id, 1, 0, 0)
font.save(target)
