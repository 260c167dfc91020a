"""The shipped gates: every level file is one the game can load and play, and
the committed files are what tools/make_levels writes."""

import base64
import glob
import importlib.machinery
import importlib.util
import json
import math
import os
import sys
import shutil
import struct
import unittest
from unittest import mock
import xml.etree.ElementTree as ElementTree
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
ASSETS = os.path.join(ROOT, "assets")
LEVELS = os.path.join(ASSETS, "common", "tmx")

sys.path.insert(0, os.path.join(ROOT, "tools"))  # the generators' shared module
loader = importlib.machinery.SourceFileLoader("make_levels", os.path.join(ROOT, "tools", "make_levels"))
spec = importlib.util.spec_from_loader("make_levels", loader)
make_levels = importlib.util.module_from_spec(spec)
loader.exec_module(make_levels)

SETTINGS = ("time", "coins", "nextscene", "nextscene2", "map", "scene", "tips")
STATIC_TARGETS = range(4001, 4018)
CLOUD_STYLE = 4
SCREEN_W, SCREEN_H = 800, 480
FIELD_TOP = 360     # the role and the hook's reel stand above it
HOOK_PIVOT = (400, 356)
TUTORIAL_HOOK_PIVOT = (400, 350)    # the tutorial game stands its role a little higher
# The pictures the game gives each static target; their sizes come from the catalogue.
TARGET_PICTURES = {
    4001: "tmx/goods_001.png", 4002: "tmx/goods_002.png", 4003: "effect/xiaohj/xiaohj1.png",
    4004: "effect/zhonghj/zhonghj1.png", 4005: "effect/dahj/dahj1.png", 4006: "tmx/goods_006.png",
    4007: "tmx/goods_007.png", 4008: "tmx/goods_008.png", 4009: "effect/zuanshi/zuanshi1.png",
    4010: "tmx/goods_025.png", 4011: "tmx/goods_026.png", 4012: "tmx/goods_020.png",
    4013: "tmx/goods_021.png", 4014: "tmx/goods_022.png", 4015: "tmx/goods_023.png",
    4016: "tmx/goods_024.png", 4017: "tmx/goods_010.png",
}


def gate_of(file_name):
    """The gate id the game loads from this file, or None when it loads none from it."""
    stem = os.path.splitext(file_name)[0]
    if stem == "1_01":
        return 0
    gate = int(stem) if stem.isdigit() else None
    return gate if gate is not None and (1 <= gate <= 90 or 994 <= gate <= 999) else None


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR", "%s is not a PNG" % path
    return struct.unpack(">II", head[16:24])


class Level:
    """One level file, read as the game reads it: the "bg" layer and the "logic" records."""

    def __init__(self, path):
        self.path = path
        self.name = os.path.basename(path)
        self.root = ElementTree.parse(path).getroot()
        self.height = int(self.root.get("height")) * int(self.root.get("tileheight"))
        groups = [g for g in self.root.iter("objectgroup") if g.get("name") == "logic"]
        self.logic_groups = len(groups)
        self.records = [self.record(o) for g in groups for o in g.iter("object")]

    def record(self, element):
        values = {p.get("name"): int(p.get("value")) for p in element.iter("property") if p.get("type") == "int"}
        w, h = float(element.get("width", 0)), float(element.get("height", 0))
        values.update(x=float(element.get("x")), y=self.height - float(element.get("y")) - h, w=w, h=h)
        return values

    def of_kind(self, kind):
        return [r for r in self.records if r.get("typeid", 0) // 1000 == kind]

    def settings(self):
        return [r for r in self.records if r.get("typeid") == 999]

    def style(self):
        return self.settings()[0]["map"] % 10 - 1


def levels():
    return [Level(p) for folder in ("CH", "EN", "common") for p in sorted(glob.glob(os.path.join(ASSETS, folder, "tmx", "*.tmx")))]


def catalogue_sizes():
    with open(os.path.join(ASSETS, "common", "catalogue.json"), encoding="utf-8") as f:
        return json.load(f)["pictures"]


def overlaps(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


FLYERS = (5007, 5008)
# A walking monster's talk bubble; the game centres it half its figure's unscaled size (the figure
# is shown at 0.8) up and right of the figure's centre.
BUBBLES = {5002: "duihuakuang/19.png", 5004: "duihuakuang/20.png", 5005: "duihuakuang/21.png",
           5006: "duihuakuang/22.png"}


RIDE_DRIFT = 0.8 * 60 * 1.8    # how far a dark cloud carries its monster while the first bubble shows


def path_centres(r, size):
    """The centres the game moves a walker or flyer through, every few points along its path: a
    walker to and fro between the least and the most x of its points (left edges) at its own height,
    a flyer from any of its points to any other (the first its own x and y, the centre it flies
    through)."""
    w, h = size
    count = r["pointcount"]
    xs = ([r["x"]] + [r.get("pointx%d" % i, 0) for i in (1, 2, 3)])[:count]
    ys = ([r["y"]] + [450 - r.get("pointy%d" % i, 0) for i in (1, 2, 3)])[:count]
    start = (r["x"] + w / 2, r["y"] + h / 2)
    if r["typeid"] in FLYERS:
        legs = [(a, b) for a in zip(xs, ys) for b in zip(xs, ys)] + [(start, start)]
    else:
        legs = [((min(xs) + w / 2, start[1]), (max(xs) + w / 2, start[1]))]
    for (x0, y0), (x1, y1) in legs:
        steps = max(1, int(max(abs(x1 - x0), abs(y1 - y0)) // 4))
        for i in range(steps + 1):
            yield x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps


def level_items(level):
    """A level's targets as the generator's rule reads them."""
    return ([("target", r["typeid"], r["x"], r["y"], {k: r[k] for k in ("point", "cloudin") if k in r})
             for r in level.of_kind(4)] +
            [("mover", r["typeid"], r["x"], r["y"], dict(pointcount=r.get("pointcount", 0)))
             for r in level.of_kind(5)])


class LevelFiles(unittest.TestCase):
    def test_the_committed_files_are_what_the_generator_writes(self):
        for name, data in make_levels.outputs().items():
            with self.subTest(file=name):
                with open(os.path.join(LEVELS, name), "rb") as f:
                    self.assertEqual(f.read(), data, "%s differs from tools/make_levels' output: run it" % name)

    @unittest.skipIf(shutil.which("tiled") is None, "the map editor is not installed (tools/deps --editor)")
    def test_every_file_opens_in_the_map_editor(self):
        names = sorted(os.path.basename(p) for p in glob.glob(os.path.join(LEVELS, "*.tmx")))
        self.assertEqual(make_levels.editor_problems(LEVELS, names), [])

    def test_every_file_is_a_gate_with_one_settings_object_and_a_logic_group(self):
        self.assertTrue(levels(), "no level files")
        for level in levels():
            with self.subTest(file=level.name):
                gate = gate_of(level.name)
                self.assertIsNotNone(gate, "the game loads no gate from this file name")
                self.assertEqual(level.logic_groups, 1)
                settings = level.settings()
                self.assertEqual(len(settings), 1, "settings objects (typeid 999)")
                self.assertEqual([k for k in SETTINGS if k not in settings[0]], [], "settings missing")
                self.assertIn(level.style(), range(0, 5))
                if 1 <= gate <= 90:
                    # The caption shows "map" as the map's number and "scene" as the gate's place in it.
                    self.assertEqual(settings[0]["map"], (gate - 1) // 18 + 1, '"map" is not the gate\'s map')
                    self.assertEqual(settings[0]["scene"], gate, '"scene" is not the gate itself')

    def test_the_bg_layer_is_zlib_tile_data_drawn_from_its_tileset_picture(self):
        for level in levels():
            with self.subTest(file=level.name):
                layers = [l for l in level.root.iter("layer") if l.get("name") == "bg"]
                self.assertEqual(len(layers), 1, 'tile layers "bg"')
                data = layers[0].find("data")
                self.assertEqual((data.get("encoding"), data.get("compression")), ("base64", "zlib"))
                raw = zlib.decompress(base64.b64decode("".join(data.text.split())))
                cells = int(layers[0].get("width")) * int(layers[0].get("height"))
                self.assertEqual(len(raw), 4 * cells)
                gids = struct.unpack("<%dI" % cells, raw)

                tilesets = level.root.findall("tileset")
                self.assertEqual(len(tilesets), 1)
                first = int(tilesets[0].get("firstgid"))
                tsx_path = os.path.join(os.path.dirname(level.path), tilesets[0].get("source"))
                tsx = ElementTree.parse(tsx_path).getroot()
                count, tile_w, tile_h = (int(tsx.get(k)) for k in ("tilecount", "tilewidth", "tileheight"))
                self.assertEqual((tile_w, tile_h), (int(level.root.get("tilewidth")), int(level.root.get("tileheight"))))
                self.assertTrue(all(first <= g < first + count for g in gids), "a cell outside the tileset")

                image = tsx.find("image")
                size = png_size(os.path.join(os.path.dirname(tsx_path), image.get("source")))
                self.assertEqual(size, (int(image.get("width")), int(image.get("height"))))
                self.assertEqual(size, (count * tile_w, tile_h), "the picture does not hold the tiles")

    def test_ground_targets_lie_apart_inside_the_hooks_field(self):
        sizes = catalogue_sizes()
        for level in levels():
            placed = []
            pivot = TUTORIAL_HOOK_PIVOT if gate_of(level.name) >= 994 else HOOK_PIVOT
            for r in level.of_kind(4):
                if level.style() == CLOUD_STYLE:
                    continue    # riders stand where their cloud puts them
                w, h = sizes[TARGET_PICTURES[r["typeid"]]]
                box = (r["x"], r["y"], w, h)
                with self.subTest(file=level.name, target=r["typeid"], at=box[:2]):
                    self.assertTrue(0 <= r["x"] and r["x"] + w <= SCREEN_W and 0 <= r["y"] and r["y"] + h <= FIELD_TOP,
                                    "outside the field")
                    self.assertEqual([b for b in placed if overlaps(b, box)], [], "overlaps another target")
                    # The hook swings from 190 to 350 degrees round its pivot: a centre less than 10
                    # degrees below the pivot's level lies on no aim line.
                    angle = math.degrees(math.atan2(r["y"] + h / 2 - pivot[1], r["x"] + w / 2 - pivot[0]))
                    self.assertTrue(190 <= angle % 360 <= 350, "out of the hook's swing: %.1f degrees" % (angle % 360))
                placed.append(box)

    def test_no_standing_target_lies_under_the_huds_controls(self):
        areas = make_levels.hud_areas()
        # Where the tutorial's finger points at each control, and the gem slots in the holder.
        inside = {"prop column": [(58, 281), (58, 191), (58, 96)], "skill button": [(734, 105)],
                  "gem holder": [(766.4, 240.8), (707.3, 240.1), (736.1, 264.4)],
                  "counters' row": [(92, 446), (400, 452), (760, 440)]}
        for name, points in inside.items():
            x, y, w, h = areas[name]
            for px, py in points:
                with self.subTest(area=name, point=(px, py)):
                    self.assertTrue(x < px < x + w and y < py < y + h, "the area misses its control")
        sizes = catalogue_sizes()
        for level in levels():
            # Ground targets stand where the level puts them, and so do the movers that never move;
            # cloud riders drift across the whole screen with their clouds.
            ground = level.style() != CLOUD_STYLE
            standing = [(r, sizes[TARGET_PICTURES[r["typeid"]]]) for r in level.of_kind(4) if ground]
            standing += [(r, (r["w"], r["h"])) for r in level.of_kind(5) if r.get("pointcount") == 0]
            for r, (w, h) in standing:
                box = (r["x"], r["y"], w, h)
                with self.subTest(file=level.name, target=r["typeid"], at=box[:2]):
                    self.assertEqual([n for n, area in areas.items() if overlaps(box, area)], [], "under the HUD")

    def test_the_generator_refuses_a_hand_placed_target_under_a_control(self):
        target, mover = make_levels.target, make_levels.mover
        walker = lambda x, y, end: mover(5002, x, y, pointcount=2, pointx1=end, pointy1=450 - y)
        # (item, on a cloud gate, the area it lies under)
        cases = [(target(4003, 40, 200), False, "prop column"), (target(4009, 700, 100), False, "skill button"),
                 (target(4012, 700, 200), False, "gem holder"),
                 (mover(5017, 700, 230, pointcount=0), False, "gem holder"),
                 (target(4003, 300, 200), False, None), (target(4003, 40, 200, point=1, cloudin=1), False, None),
                 # Walkers and flyers along their whole paths; a walking monster's talk bubble too.
                 (walker(200, 112, 500), False, None), (walker(300, 112, 40), False, "prop column"),
                 (walker(200, 200, 640), False, "gem holder"), (walker(400, 200, 613), False, "gem holder"),
                 (walker(300, 300, 400), False, "counters' row"),
                 (mover(5008, 300, 222, pointcount=3, pointx1=740, pointy1=228, pointx2=300, pointy2=228), False,
                  "gem holder"),
                 # On a cloud gate a monster rides a dark cloud across the whole screen; only its first
                 # bubble, shown while the cloud carries it a little way, keeps clear.
                 (walker(300, 112, 40), True, None), (walker(150, 112, 500), True, "prop column")]
        for item, cloudy, area in cases:
            with self.subTest(item=item[:4], cloudy=cloudy):
                problems = make_levels.hud_problems(7, [item], cloudy)
                self.assertEqual(len(problems), 0 if area is None else 1, problems)
                if area:
                    self.assertIn(area, problems[0])
        with mock.patch.dict(make_levels.HAND_MADE, {1: (dict(), [target(4003, 40, 200)])}):
            with self.assertRaises(SystemExit):
                make_levels.outputs()

    def test_walkers_and_flyers_keep_clear_of_the_huds_controls_along_their_whole_paths(self):
        areas, sizes = make_levels.hud_areas(), catalogue_sizes()
        for level in levels():
            for r in level.of_kind(5):
                # Cloud riders cross the whole screen with their clouds: on cloud gates the monsters
                # on their dark clouds, whose first bubble alone keeps clear, and the fire lotus.
                riding = level.style() == CLOUD_STYLE and (r["typeid"] < 5007 or r["typeid"] == 5015)
                if r.get("pointcount", 0) == 0 or (riding and r["typeid"] not in BUBBLES):
                    continue
                w, h = make_levels.MOVER_BOX[r["typeid"]]
                bubble = sizes[BUBBLES[r["typeid"]]] if r["typeid"] in BUBBLES else None
                if riding:
                    cx, cy = r["x"] + w / 2, r["y"] + h / 2
                    centres = [(cx + RIDE_DRIFT * i / 20, cy) for i in range(-20, 21)]
                else:
                    centres = path_centres(r, (w, h))
                under = set()
                for cx, cy in centres:
                    shown = [] if riding else [(cx - w / 2, cy - h / 2, w, h)]
                    if bubble:
                        shown.append((cx + w / 1.6 - bubble[0] / 2, cy + h / 1.6 - bubble[1] / 2) + tuple(bubble))
                    under |= {(name, box is shown[-1] and bubble is not None) for name, area in areas.items()
                              for box in shown if overlaps(box, area)}
                with self.subTest(file=level.name, mover=r["typeid"], at=(r["x"], r["y"])):
                    self.assertEqual(sorted(under), [], "(area, by its bubble) under the HUD on its path")

    def test_the_worth_and_clock_rule_refuses_a_gate_short_of_coins_or_time(self):
        target = make_levels.target
        diamond = target(4009, 388, 60)     # straight under the hook
        golds = [target(4005, 120, 40), target(4005, 584, 40)]
        stone_over_it, barrel_over_it = target(4008, 352, 200), target(4001, 376, 110)
        # (field, clock, the problem's words); the coin target is 700 throughout.
        cases = [([diamond] + golds, 8, None),
                 ([diamond, stone_over_it] + golds, 8, "need a clock of 14 s, it has 8 s"),
                 ([diamond], 60, "holds 700 coins, under 1.5 times"),
                 ([diamond, target(4003, 740, 320)] + golds, 8, "gold small at (740, 320) lies out of the hook's swing"),
                 # The hook sets the barrel off on its way to the diamond, and the blast takes the diamond.
                 ([diamond, barrel_over_it] + golds, 60, "cannot pay the target 700")]
        for field, clock, words in cases:
            with self.subTest(field=[item[1] for item in field], clock=clock):
                problems = make_levels.rule_problems(5, dict(coins=700, time=clock), field)
                self.assertEqual(len(problems), 0 if words is None else 1, problems)
                if words:
                    self.assertIn(words, problems[0])
        with mock.patch.dict(make_levels.HAND_MADE, {1: (dict(time=8), [diamond, stone_over_it] + golds)}):
            with self.assertRaisesRegex(SystemExit, "worth-and-clock rule:\n  gate 1: the throws"):
                make_levels.outputs()

    def test_a_field_that_needs_more_time_lengthens_its_clock_and_those_before_it_on_the_map(self):
        slow_gate, needed = 5, 70
        slow_target = make_levels.coin_target(slow_gate)
        with mock.patch.object(make_levels, "clock_needed", lambda items, coins: needed if coins == slow_target else 0):
            clocks = {gate: settings["time"] for gate, (settings, _) in make_levels.gates().items()}
        self.assertEqual([clocks[g] for g in range(1, 10)], [needed] * slow_gate + [50, 48, 46, 44])

    def test_every_shipped_story_gate_keeps_the_worth_and_clock_rule(self):
        for level in levels():
            gate = gate_of(level.name)
            if gate is not None and gate <= 90:
                with self.subTest(file=level.name):
                    self.assertEqual(make_levels.rule_problems(gate, level.settings()[0], level_items(level)), [])

    def test_cloud_riders_name_a_cloud_and_a_carry_point_it_has(self):
        for level in levels():
            clouds = {c["cloudid"]: c for c in level.of_kind(9) if c["typeid"] == 9001}
            for c in clouds.values():
                with self.subTest(file=level.name, cloud=c["cloudid"]):
                    self.assertTrue(0 <= c["x"] and c["x"] + c["w"] <= SCREEN_W and 0 <= c["y"]
                                    and c["y"] + c["h"] <= FIELD_TOP, "outside the field")
            riders = [r for r in level.of_kind(4) + level.of_kind(5) if "cloudin" in r or r["typeid"] == 5015]
            for r in riders:
                with self.subTest(file=level.name, rider=r["typeid"], cloudin=r.get("cloudin")):
                    cloud = clouds.get(r.get("cloudin"))
                    self.assertIsNotNone(cloud, '"cloudin" names no white cloud')
                    self.assertIn(r.get("point"), (1, 2, 3))
                    self.assertGreater(cloud["cloudpoint%d" % r["point"]], 0, "the carry point has no width")
            if level.style() == CLOUD_STYLE:
                with self.subTest(file=level.name):
                    # Outside a cloud no static target or fire lotus is ever shown.
                    self.assertEqual(len(riders), len(level.of_kind(4)) + len(
                        [m for m in level.of_kind(5) if m["typeid"] == 5015]), "a target riding no cloud")

    def test_the_gates_cover_every_scenery_style_and_every_static_target(self):
        shipped = levels()
        self.assertEqual(sorted({l.style() for l in shipped}), [0, 1, 2, 3, CLOUD_STYLE])
        self.assertTrue(any({r["typeid"] for r in l.of_kind(4)} >= set(STATIC_TARGETS) for l in shipped),
                        "no gate holds every static target kind")
        cloud_gates = [l for l in shipped if l.style() == CLOUD_STYLE]
        movers = {m["typeid"] for l in cloud_gates for m in l.of_kind(5)}
        self.assertTrue(any(l.of_kind(9) for l in cloud_gates), "no white cloud")
        self.assertIn(5015, movers, "no fire lotus riding a white cloud")
        self.assertTrue(any(m < 5007 for m in movers), "no mover that gets a dark cloud")


if __name__ == "__main__":
    unittest.main()
