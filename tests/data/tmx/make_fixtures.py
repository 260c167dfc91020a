#!/usr/bin/env python3
"""Writes the tile-map test fixtures: the pictures, the tileset and template files, and one map
per layer encoding. Run it from anywhere; it writes beside itself. Needs the zstd command."""
import base64
import gzip
import pathlib
import struct
import subprocess
import zlib

HERE = pathlib.Path(__file__).resolve().parent

WHITE, GREEN, RED = (255, 255, 255, 255), (0, 255, 0, 255), (255, 0, 0, 255)
BLUE, YELLOW, MAGENTA = (0, 0, 255, 255), (255, 255, 0, 255), (255, 0, 255, 255)
CYAN, ORANGE, GREY = (0, 255, 255, 255), (255, 128, 0, 255), (128, 128, 128, 255)

TILE, MARGIN, SPACING = 8, 1, 2
SHEET = MARGIN * 2 + TILE * 2 + SPACING  # 2 x 2 tiles


def png(width, height, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def sheet_pixel(x, y):
    """Tile 0 shows which way it is turned: white top-left, green top-right, red bottom half."""
    step = TILE + SPACING
    col, row = (x - MARGIN) // step, (y - MARGIN) // step
    u, v = (x - MARGIN) % step, (y - MARGIN) % step
    if x < MARGIN or y < MARGIN or col > 1 or row > 1 or u >= TILE or v >= TILE:
        return CYAN  # margin and spacing: a wrong cut shows cyan
    tile = row * 2 + col
    if tile == 0:
        return RED if v >= TILE // 2 else (WHITE if u < TILE // 2 else GREEN)
    return (BLUE, YELLOW, MAGENTA)[tile - 1]


# Every encoding carries the same cells, flip bits included, so each must keep all 32 bits.
CELLS = [1, 0x80000002, 0, 3,
         0, 4, 1, 0,
         0x60000003, 0, 0, 4]
WIDTH, HEIGHT = 4, 3


def raw(cells):
    return struct.pack("<%dI" % len(cells), *cells)


def zstd(data):
    return subprocess.run(["zstd", "-q", "-c", "-19"], input=data, capture_output=True, check=True).stdout


def b64(data):
    return base64.b64encode(data).decode()


ENCODINGS = {
    "csv": ('encoding="csv"', "\n" + ",\n".join(",".join(str(c) for c in CELLS[r * WIDTH:(r + 1) * WIDTH])
                                                 for r in range(HEIGHT)) + "\n"),
    "base64": ('encoding="base64"', b64(raw(CELLS))),
    "zlib": ('encoding="base64" compression="zlib"', b64(zlib.compress(raw(CELLS)))),
    "gzip": ('encoding="base64" compression="gzip"', b64(gzip.compress(raw(CELLS), mtime=0))),
    "zstd": ('encoding="base64" compression="zstd"', b64(zstd(raw(CELLS)))),
    "xml": ("", "".join('<tile/>' if c == 0 else f'<tile gid="{c}"/>' for c in CELLS)),
}

TSX = f"""<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="tiles" tilewidth="{TILE}" tileheight="{TILE}" spacing="{SPACING}" margin="{MARGIN}" tilecount="4" columns="2">
 <image source="tiles.png" width="{SHEET}" height="{SHEET}"/>
 <tile id="1">
  <properties>
   <property name="solid" type="bool" value="true"/>
  </properties>
 </tile>
</tileset>
"""


def map_head(width, height, infinite=0):
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" '
            f'renderorder="right-down" width="{width}" height="{height}" tilewidth="{TILE}" tileheight="{TILE}" '
            f'infinite="{infinite}" nextlayerid="9" nextobjectid="9">\n')


def encoding_map(attrs, text):
    return (map_head(WIDTH, HEIGHT) + ' <tileset firstgid="1" source="tiles.tsx"/>\n'
            f' <layer id="1" name="ground" width="{WIDTH}" height="{HEIGHT}">\n  <data {attrs}>{text}</data>\n'
            ' </layer>\n</map>\n').replace("<data >", "<data>")


def infinite_map():
    def chunk(x, y, cells):
        return f'   <chunk x="{x}" y="{y}" width="4" height="2">{b64(zlib.compress(raw(cells)))}</chunk>\n'

    return (map_head(4, 4, infinite=1) + ' <tileset firstgid="1" source="tiles.tsx"/>\n'
            ' <layer id="1" name="world" width="4" height="4">\n  <data encoding="base64" compression="zlib">\n'
            + chunk(-4, -2, [1, 0, 0, 2, 0, 0, 0, 3]) + chunk(4, 2, [4, 0, 0, 0, 0, 0, 0, 0x80000001])
            + '  </data>\n </layer>\n</map>\n')


# Two tilesets by first id: the sheet cut by margin and spacing, then a collection with a gap in
# its ids and a tile taller than the grid.
PICTURE_MAP = map_head(4, 3) + f""" <tileset firstgid="1" name="sheet" tilewidth="{TILE}" tileheight="{TILE}" spacing="{SPACING}" margin="{MARGIN}" tilecount="4" columns="2">
  <image source="tiles.png" width="{SHEET}" height="{SHEET}"/>
 </tileset>
 <tileset firstgid="5" name="props" tilewidth="{TILE}" tileheight="{TILE * 2}" tilecount="2" columns="0">
  <grid orientation="orthogonal" width="1" height="1"/>
  <tile id="0" type="Tall">
   <properties>
    <property name="weight" type="int" value="7"/>
   </properties>
   <image width="{TILE}" height="{TILE * 2}" source="pictures/tall.png"/>
  </tile>
  <tile id="3">
   <image width="{TILE}" height="{TILE}" source="pictures/dot.png"/>
  </tile>
 </tileset>
 <layer id="1" name="bg" width="4" height="3">
  <data encoding="csv">
1,{0x80000001},{0x40000001},{0x20000001},
2,3,4,0,
0,5,8,0
</data>
 </layer>
 <layer id="2" name="hidden" width="4" height="3" visible="0">
  <data encoding="csv">
2,2,2,2,
2,2,2,2,
2,2,2,2
</data>
 </layer>
 <group id="3" name="decor" offsetx="8" offsety="-8" opacity="0.5">
  <layer id="4" name="shifted" width="4" height="3" offsetx="0" offsety="16">
   <data encoding="csv">
0,0,0,0,
0,0,0,0,
4,0,0,0
</data>
  </layer>
 </group>
</map>
"""

TEMPLATE = f"""<?xml version="1.0" encoding="UTF-8"?>
<template>
 <tileset firstgid="1" source="tiles.tsx"/>
 <object name="crate" type="Crate" gid="2" width="16" height="16">
  <properties>
   <property name="typeid" type="int" value="4001"/>
   <property name="point" type="int" value="1"/>
  </properties>
 </object>
</template>
"""

# The map's own tileset comes first, so the template's tile 2 is the map's tile 6.
OBJECTS_MAP = map_head(4, 10) + """ <tileset firstgid="1" name="props" tilewidth="8" tileheight="16" tilecount="4" columns="0">
  <grid orientation="orthogonal" width="1" height="1"/>
  <tile id="0">
   <image width="8" height="16" source="pictures/tall.png"/>
  </tile>
  <tile id="3">
   <image width="8" height="8" source="pictures/dot.png"/>
  </tile>
 </tileset>
 <tileset firstgid="5" source="tiles.tsx"/>
 <objectgroup id="1" name="logic">
  <object id="1" template="crate.tx" x="32" y="48"/>
  <object id="2" template="crate.tx" name="heavy" x="64" y="64" width="32" height="32">
   <properties>
    <property name="point" type="int" value="3"/>
    <property name="cloudin" type="int" value="2"/>
   </properties>
  </object>
  <object id="3" name="zone" type="Zone" x="10" y="20" width="30" height="40"/>
  <object id="4" gid="2147483654" x="0" y="80"/>
 </objectgroup>
 <group id="2" name="moved" offsetx="100" offsety="-10">
  <objectgroup id="3" name="inner">
   <object id="5" name="box" x="0" y="0" width="10" height="10"/>
  </objectgroup>
 </group>
</map>
"""

# A template whose object names the template itself, and one with no object at all.
SELFISH = """<?xml version="1.0" encoding="UTF-8"?>
<template>
 <object name="me" template="selfish.tx" width="4" height="4">
  <properties>
   <property name="typeid" type="int" value="9001"/>
  </properties>
 </object>
</template>
"""
HOLLOW = """<?xml version="1.0" encoding="UTF-8"?>
<template>
</template>
"""


def huge_map():
    """Five empty layers of the largest size a layer may have: more cells than a map may hold."""
    side = 1024
    data = b64(zlib.compress(bytes(4 * side * side), 9))
    layers = "".join(f' <layer id="{i}" name="huge{i}" width="{side}" height="{side}">\n'
                     f'  <data encoding="base64" compression="zlib">{data}</data>\n </layer>\n' for i in range(1, 6))
    return (map_head(side, side) + ' <tileset firstgid="1" source="tiles.tsx"/>\n' + layers + "</map>\n")


def gate_tiles_pixel(x, y):
    """Each tile its own colour, striped across its columns and rows, so that a picture drawn a
    texel off, or taken from the tile beside it, does not look the same."""
    tile = (y // 16) * 8 + x // 16
    shade = 40 * (x % 2) + 20 * (y % 2)
    return (tile * 4 % 256, (tile * 37 + shade) % 256, (255 - tile * 3 - x % 16) % 256, 255)


def bench_gate():
    """A gate-sized map for the benchmarks: 50 x 30 cells of 16 x 16 (one 800 x 480 screen) in two
    layers, and 300 level objects with the properties a gate reads."""
    w, h = 50, 30
    bg = [1 + (x * 7 + y * 3) % 64 for y in range(h) for x in range(w)]
    fg = [0 if (x + y) % 5 else 1 + (x + y) % 64 for y in range(h) for x in range(w)]
    csv = ",\n".join(",".join(str(c) for c in fg[r * w:(r + 1) * w]) for r in range(h))
    objects = []
    for i in range(300):
        kind = (4001 + i % 17, 5001 + i % 9, 9001 + i % 2)[i % 3]
        props = [("typeid", kind), ("point", i % 4), ("cloudin", i % 6), ("pointx1", i * 2 % 800),
                 ("pointy1", i * 3 % 480), ("pointcount", i % 5)]
        body = "".join(f'    <property name="{n}" type="int" value="{v}"/>\n' for n, v in props)
        objects.append(f'  <object id="{i + 1}" x="{i * 37 % 760}" y="{40 + i * 53 % 420}" width="40" height="40">\n'
                       f'   <properties>\n{body}   </properties>\n  </object>\n')
    return (map_head(w, h).replace(f'tilewidth="{TILE}" tileheight="{TILE}"', 'tilewidth="16" tileheight="16"')
            + ' <tileset firstgid="1" name="gate" tilewidth="16" tileheight="16" tilecount="64" columns="8">\n'
            '  <image source="pictures/gate_tiles.png" width="128" height="128"/>\n </tileset>\n'
            f' <layer id="1" name="bg" width="{w}" height="{h}">\n'
            f'  <data encoding="base64" compression="zlib">{b64(zlib.compress(raw(bg)))}</data>\n </layer>\n'
            f' <layer id="2" name="fg" width="{w}" height="{h}">\n  <data encoding="csv">\n{csv}\n</data>\n </layer>\n'
            ' <objectgroup id="3" name="logic">\n' + "".join(objects) + ' </objectgroup>\n</map>\n')


# Five 40 px tiles side by side with no spacing, as the sceneries' sheets are laid out: the
# texel coordinates of their edges are where a renderer's rounding may fall on the next tile.
STRIP_COLOURS = [RED, GREEN, BLUE, YELLOW, CYAN]
STRIP_TILE = 40
STRIP_MAP = map_head(5, 1).replace('tilewidth="8" tileheight="8"', f'tilewidth="{STRIP_TILE}" tileheight="{STRIP_TILE}"') + f""" <tileset firstgid="1" name="strip" tilewidth="{STRIP_TILE}" tileheight="{STRIP_TILE}" tilecount="5" columns="5">
  <image source="pictures/strip.png" width="{STRIP_TILE * 5}" height="{STRIP_TILE}"/>
 </tileset>
 <layer id="1" name="bg" width="5" height="1">
  <data encoding="csv">
1,2,3,4,5
</data>
 </layer>
</map>
"""


# A sheet of 3 x 2 tiles of 40 px whose every texel differs from its neighbours (stripes across
# columns and rows) and from the texels at its mirror places (a ramp), so that a picture drawn a
# texel off, or mirrored the wrong way, differs from the sheet. Its map shows the sheet as it is,
# then mirrored horizontally, vertically and diagonally and turned (all three flips).
STRIPED_TILE, STRIPED_COLUMNS, STRIPED_ROWS = 40, 3, 2
STRIPED_FLIPS = [0, 0x80000000, 0x40000000, 0x20000000, 0xE0000000]


def striped_pixel(x, y):
    return (255 * (x % 2), 255 * (y % 2), (x * 5 + y * 3) % 256, 255)


def striped_map():
    rows = []
    for flip in STRIPED_FLIPS:
        for r in range(STRIPED_ROWS):
            rows.append(",".join(str((1 + r * STRIPED_COLUMNS + c) | flip) for c in range(STRIPED_COLUMNS)))
    size = f'tilewidth="{STRIPED_TILE}" tileheight="{STRIPED_TILE}"'
    return (map_head(STRIPED_COLUMNS, len(rows)).replace(f'tilewidth="{TILE}" tileheight="{TILE}"', size)
            + f' <tileset firstgid="1" name="striped" {size} tilecount="{STRIPED_COLUMNS * STRIPED_ROWS}" '
            f'columns="{STRIPED_COLUMNS}">\n'
            f'  <image source="pictures/striped.png" width="{STRIPED_TILE * STRIPED_COLUMNS}" '
            f'height="{STRIPED_TILE * STRIPED_ROWS}"/>\n </tileset>\n'
            f' <layer id="1" name="bg" width="{STRIPED_COLUMNS}" height="{len(rows)}">\n  <data encoding="csv">\n'
            + ",\n".join(rows) + "\n</data>\n </layer>\n</map>\n")


def keyed_pixel(x, y):
    """Magenta outside a white square in the middle: the editor's transparent-colour example."""
    return WHITE if 2 <= x < 6 and 2 <= y < 6 else MAGENTA


def shared_pixel(x, y):
    """One picture that two collection tiles cut apart: red left half, blue right half."""
    return RED if x < TILE else BLUE


def one_layer(cells, width, height, name="tiles"):
    rows = [",".join(str(c) for c in cells[r * width:(r + 1) * width]) for r in range(height)]
    return (f' <layer id="1" name="{name}" width="{width}" height="{height}">\n  <data encoding="csv">\n'
            + ",\n".join(rows) + "\n</data>\n </layer>\n")


SHEET_ATTRS = f'tilewidth="{TILE}" tileheight="{TILE}" spacing="{SPACING}" margin="{MARGIN}"'

# One small map for each feature of the format the reader must not drop or mistake.
FEATURE_MAPS = {
    # Sizes from the picture itself: none stated, then one stated wrongly.
    "unsized": map_head(4, 1) + f""" <tileset firstgid="1" name="unsized" {SHEET_ATTRS}>
  <image source="tiles.png"/>
 </tileset>
 <tileset firstgid="5" name="misstated" {SHEET_ATTRS} tilecount="4" columns="2">
  <image source="tiles.png" width="40" height="40"/>
 </tileset>
""" + one_layer([1, 4, 5, 8], 4, 1) + "</map>\n",
    "trans": map_head(1, 1) + f""" <tileset firstgid="1" name="keyed" tilewidth="{TILE}" tileheight="{TILE}" tilecount="1" columns="1">
  <image source="pictures/keyed.png" trans="ff00ff" width="{TILE}" height="{TILE}"/>
 </tileset>
""" + one_layer([1], 1, 1) + "</map>\n",
    "infinite_plain": map_head(3, 2, infinite=1) + ' <tileset firstgid="1" source="tiles.tsx"/>\n'
    + one_layer([1, 2, 3, 4, 0, 0x80000001], 3, 2) + "</map>\n",
    # Each kind of file a map names, by an absolute path.
    "absolute": map_head(2, 1) + f""" <tileset firstgid="1" source="/tilesets/outside.tsx"/>
 <tileset firstgid="5" name="abroad" tilewidth="{TILE}" tileheight="{TILE}" tilecount="1" columns="1">
  <image source="/pictures/outside.png" width="{TILE}" height="{TILE}"/>
 </tileset>
""" + one_layer([1, 5], 2, 1) + """ <objectgroup id="2" name="logic">
  <object id="1" template="/templates/outside.tx" x="0" y="0"/>
 </objectgroup>
</map>
""",
    "overlap": map_head(4, 1) + f""" <tileset firstgid="1" source="tiles.tsx"/>
 <tileset firstgid="3" name="second" {SHEET_ATTRS} tilecount="4" columns="2">
  <image source="tiles.png" width="{SHEET}" height="{SHEET}"/>
 </tileset>
""" + one_layer([1, 3, 4, 6], 4, 1) + "</map>\n",
    # Tile 1 of the sheet shows its turn: white top-left, green top-right, red bottom half.
    "tile_objects": map_head(10, 6) + """ <tileset firstgid="1" source="tiles.tsx"/>
 <objectgroup id="1" name="decor">
  <object id="1" name="plain" gid="1" x="0" y="8" width="8" height="8"/>
  <object id="2" name="mirrored" gid="2147483649" x="16" y="8" width="8" height="8"/>
  <object id="3" name="upside down" gid="1073741825" x="32" y="8" width="8" height="8"/>
  <object id="4" name="hidden" gid="4" x="48" y="8" width="8" height="8" visible="0"/>
  <object id="5" name="stretched" gid="1" x="0" y="40" width="16" height="16"/>
  <object id="6" name="turned" gid="1" x="40" y="24" width="8" height="8" rotation="90"/>
 </objectgroup>
 <objectgroup id="2" name="faded" opacity="0.5">
  <object id="7" name="ghost" gid="3" x="64" y="8" width="8" height="8"/>
 </objectgroup>
</map>
""",
    # Two tiles cut from one picture; a third whose rectangle leaves the picture.
    "collection_rect": map_head(3, 1) + f""" <tileset firstgid="1" name="cut" tilewidth="{TILE}" tileheight="{TILE}" tilecount="3" columns="0">
  <grid orientation="orthogonal" width="1" height="1"/>
  <tile id="0" x="0" y="0" width="{TILE}" height="{TILE}">
   <image width="{TILE * 2}" height="{TILE}" source="pictures/shared.png"/>
  </tile>
  <tile id="1" x="{TILE}" y="0" width="{TILE}" height="{TILE}">
   <image width="{TILE * 2}" height="{TILE}" source="pictures/shared.png"/>
  </tile>
  <tile id="2" x="{TILE + 4}" y="0" width="{TILE}" height="{TILE}">
   <image width="{TILE * 2}" height="{TILE}" source="pictures/shared.png"/>
  </tile>
 </tileset>
""" + one_layer([1, 2, 3], 3, 1) + "</map>\n",
    "isometric": map_head(2, 2).replace('orientation="orthogonal"', 'orientation="isometric"')
    + ' <tileset firstgid="1" source="tiles.tsx"/>\n' + one_layer([1, 2, 3, 4], 2, 2) + "</map>\n",
}


def main():
    (HERE / "pictures").mkdir(exist_ok=True)
    (HERE / "tiles.png").write_bytes(png(SHEET, SHEET, sheet_pixel))
    (HERE / "pictures" / "tall.png").write_bytes(png(TILE, TILE * 2, lambda x, y: ORANGE))
    (HERE / "pictures" / "dot.png").write_bytes(png(TILE, TILE, lambda x, y: GREY))
    (HERE / "tiles.tsx").write_text(TSX)
    for name, (attrs, text) in ENCODINGS.items():
        (HERE / f"encoding_{name}.tmx").write_text(encoding_map(attrs, text))
    (HERE / "infinite.tmx").write_text(infinite_map())
    (HERE / "picture.tmx").write_text(PICTURE_MAP)
    (HERE / "crate.tx").write_text(TEMPLATE)
    (HERE / "objects.tmx").write_text(OBJECTS_MAP)
    (HERE / "huge.tmx").write_text(huge_map())
    (HERE / "pictures" / "gate_tiles.png").write_bytes(png(128, 128, gate_tiles_pixel))
    (HERE / "bench_gate.tmx").write_text(bench_gate())
    (HERE / "selfish.tx").write_text(SELFISH)
    (HERE / "hollow.tx").write_text(HOLLOW)
    (HERE / "pictures" / "strip.png").write_bytes(png(STRIP_TILE * 5, STRIP_TILE, lambda x, y: STRIP_COLOURS[x // STRIP_TILE]))
    (HERE / "strip.tmx").write_text(STRIP_MAP)
    (HERE / "pictures" / "striped.png").write_bytes(
        png(STRIPED_TILE * STRIPED_COLUMNS, STRIPED_TILE * STRIPED_ROWS, striped_pixel))
    (HERE / "striped.tmx").write_text(striped_map())
    (HERE / "pictures" / "keyed.png").write_bytes(png(TILE, TILE, keyed_pixel))
    (HERE / "pictures" / "shared.png").write_bytes(png(TILE * 2, TILE, shared_pixel))
    for name, text in FEATURE_MAPS.items():
        (HERE / f"{name}.tmx").write_text(text)


if __name__ == "__main__":
    main()
