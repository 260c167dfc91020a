#!/usr/bin/env python3
"""Writes skeleton.png and skeleton.plist, the tiny sprite sheet of the skeleton tests."""
import pathlib
import struct
import zlib

# name: (x, y, width, height, rgba)
FRAMES = {
    "sk_body.png": (0, 0, 16, 16, (200, 60, 60, 255)),
    "sk_arm.png": (16, 0, 8, 16, (60, 200, 60, 255)),
    "sk_arm_up.png": (24, 0, 8, 16, (60, 60, 200, 255)),
    "sk_head.png": (32, 0, 8, 8, (220, 220, 60, 255)),
}
WIDTH, HEIGHT = 40, 16


def png(width, height, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def pixel(x, y):
    for fx, fy, fw, fh, rgba in FRAMES.values():
        if fx <= x < fx + fw and fy <= y < fy + fh:
            return rgba
    return (0, 0, 0, 0)


def plist():
    frames = "".join(
        f"    <key>{name}</key><dict><key>frame</key><string>{{{{{x},{y}}},{{{w},{h}}}}}</string>"
        f"<key>offset</key><string>{{0,0}}</string><key>rotated</key><false/>"
        f"<key>sourceSize</key><string>{{{w},{h}}}</string></dict>\n"
        for name, (x, y, w, h, _) in FRAMES.items()
    )
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict>\n  <key>frames</key><dict>\n'
        + frames
        + "  </dict>\n  <key>metadata</key><dict><key>format</key><integer>2</integer>"
        "<key>textureFileName</key><string>skeleton.png</string></dict>\n</dict></plist>\n"
    )


here = pathlib.Path(__file__).resolve().parent
(here / "skeleton.png").write_bytes(png(WIDTH, HEIGHT, pixel))
(here / "skeleton.plist").write_text(plist())
