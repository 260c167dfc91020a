#!/usr/bin/env python3
"""Writes busy_gate.tmx: the busiest test gate, 60 static targets of every kind
over the tile-map tests' "bg" layer, with its settings. Run from this folder."""
import re

with open("bench_gate.tmx") as f:
    bench = f.read()
bg = re.search(r' <layer id="1" name="bg".*?</layer>\n', bench, re.S).group(0)

objects = ['  <object id="1" x="0" y="0"><properties>'
           '<property name="typeid" type="int" value="999"/><property name="coins" type="int" value="1200"/>'
           '<property name="time" type="int" value="60"/><property name="nextscene" type="int" value="2"/>'
           '<property name="nextscene2" type="int" value="-1"/><property name="map" type="int" value="14"/>'
           '<property name="scene" type="int" value="1"/><property name="tips" type="int" value="0"/>'
           '</properties></object>']
for i in range(60):
    x = 20 + (i % 12) * 64
    y = 480 - (20 + (i // 12) * 70)  # the editor's y grows downward
    kind = 4001 + i % 17
    objects.append(f'  <object id="{i + 2}" x="{x}" y="{y}"><properties>'
                   f'<property name="typeid" type="int" value="{kind}"/></properties></object>')

with open("busy_gate.tmx", "w") as f:
    f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
            'width="50" height="30" tilewidth="16" tileheight="16" infinite="0" nextlayerid="3" nextobjectid="62">\n'
            ' <tileset firstgid="1" name="gate" tilewidth="16" tileheight="16" tilecount="64" columns="8">\n'
            '  <image source="pictures/gate_tiles.png" width="128" height="128"/>\n'
            ' </tileset>\n' + bg +
            ' <objectgroup id="2" name="logic">\n' + "\n".join(objects) + '\n </objectgroup>\n</map>\n')
