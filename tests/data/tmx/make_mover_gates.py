#!/usr/bin/env python3
"""Writes the moving-target test gates over the tile-map tests' "bg" layer:
movers_ground.tmx places every moving kind that a level may hold on the forest
scenery; movers_cloud.tmx places them on the cloud scenery, with clouds that
carry static targets and a fire lotus, and a second lotus whose cloud is
missing. Positions are game positions (lower-left corner, y up); a path's
"pointy" values are stored as 450 - y, as the levels keep them. Run from this folder."""
import re

with open("bench_gate.tmx") as f:
    bg = re.search(r' <layer id="1" name="bg".*?</layer>\n', f.read(), re.S).group(0)


def settings(map_id):
    return dict(typeid=999, coins=900, time=60, nextscene=-1, nextscene2=-1, map=map_id, scene=1, tips=0)


def mover(kind, x, y, start=0, path=(), **extra):
    """A moving target with its further path points (game x, y)."""
    props = dict(typeid=kind, starttype=start, **extra)
    if path:
        props["pointcount"] = len(path) + 1
        for i, (px, py) in enumerate(path, 1):
            props[f"pointx{i}"] = px
            props[f"pointy{i}"] = 450 - py
    return (x, y, props)


def target(kind, x, y, **extra):
    return (x, y, dict(typeid=kind, **extra))


def cloud(x, y, cloudid, direction, points):
    p1, p2, p3 = points
    return (x, y, dict(typeid=9001, cloudid=cloudid, direction=direction, speed=10,
                       cloudpoint1=p1, cloudpoint2=p2, cloudpoint3=p3))


MOVERS = [
    mover(5002, 40, 250, 0, [(240, 250)]),
    mover(5002, 300, 250, 1, [(420, 250)]),
    mover(5004, 470, 255, 0, [(680, 255)]),
    mover(5005, 300, 130, 2, [(470, 130)]),
    mover(5006, 620, 110, 0, [(730, 110)]),
    mover(5007, 60, 40, 0, [(220, 90)]),
    mover(5008, 120, 300, 0, [(300, 320), (200, 280)]),
    mover(5013, 560, 320, 0, [(720, 320)]),
    mover(5014, 240, 180, 0, [(330, 180)]),
    mover(5009, 500, 20),
    mover(5017, 20, 170),
]

GROUND = [(0, 0, settings(11))] + MOVERS + [
    mover(5015, 700, 20, 1),
    mover(5015, 420, 20, 0),
    target(4001, 160, 180),
    target(4003, 380, 60),
    target(4009, 600, 40),
]

CLOUD = [(0, 0, settings(15))] + MOVERS + [
    cloud(60, 290, 1, 2, (1, 1, 1)),
    cloud(470, 160, 2, 1, (0, 1, 0)),
    mover(5015, 0, 0, 1, point=2, cloudin=1),
    mover(5015, 700, 20, 0, point=1, cloudin=7),
    target(4003, 0, 0, cloudin=1, point=1),
    target(4009, 0, 0, cloudin=2, point=2),
    target(4001, 160, 180),
]


def write(name, objects):
    lines = []
    for i, (x, y, props) in enumerate(objects, 1):
        body = "".join(f'<property name="{k}" type="int" value="{v}"/>' for k, v in props.items())
        lines.append(f'  <object id="{i}" x="{x}" y="{480 - y}"><properties>{body}</properties></object>')
    with open(name, "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
                f'width="50" height="30" tilewidth="16" tileheight="16" infinite="0" nextlayerid="3" '
                f'nextobjectid="{len(objects) + 1}">\n'
                ' <tileset firstgid="1" name="gate" tilewidth="16" tileheight="16" tilecount="64" columns="8">\n'
                '  <image source="pictures/gate_tiles.png" width="128" height="128"/>\n'
                ' </tileset>\n' + bg +
                ' <objectgroup id="2" name="logic">\n' + "\n".join(lines) + '\n </objectgroup>\n</map>\n')


write("movers_ground.tmx", GROUND)
write("movers_cloud.tmx", CLOUD)
