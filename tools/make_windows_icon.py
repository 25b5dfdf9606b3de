#!/usr/bin/env python3
"""Packs the launcher icon's PNG files into one Windows icon file, for aerotally.exe's
resources. Every image stays PNG inside the icon, as Windows reads since Vista.

make_windows_icon.py OUTPUT.ico SIZExSIZE.png...
"""

import struct
import sys
from pathlib import Path


def png_size(data: bytes) -> tuple[int, int]:
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise SystemExit("not a PNG file")
    return struct.unpack(">II", data[16:24])


def main() -> None:
    output, pictures = Path(sys.argv[1]), [Path(name).read_bytes() for name in sys.argv[2:]]
    header = struct.pack("<HHH", 0, 1, len(pictures))
    offset = len(header) + 16 * len(pictures)
    entries, images = b"", b""
    for picture in pictures:
        width, height = png_size(picture)
        # A side of 256 is written as 0.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(picture), offset)
        images += picture
        offset += len(picture)
    temporary = output.with_suffix(".part")
    temporary.write_bytes(header + entries + images)
    temporary.replace(output)


if __name__ == "__main__":
    main()
