"""The rules of tools/make_art that hold without its renderer: where each source's
output goes, which sizes it must have, and which sources are refused."""

import importlib.machinery
import importlib.util
import json
import os
import shutil
import struct
import tempfile
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.join(HERE, "..", "..")
loader = importlib.machinery.SourceFileLoader("make_art", os.path.join(REPO, "tools", "make_art"))
spec = importlib.util.spec_from_loader("make_art", loader)
make_art = importlib.util.module_from_spec(spec)
loader.exec_module(make_art)


def svg(w, h, body='<rect width="1" height="1" fill="{{gold}}"/>'):
    return '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">%s</svg>\n' % (w, h, body)


def png(w, h):
    # Only the header matters to the size checks.
    return b"\x89PNG\r\n\x1a\n" + struct.pack(">I", 13) + b"IHDR" + struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)


BUTTONS = {
    "forms": {"up": {"face": "{{gold}}"}, "down": {"face": "{{gold_dark}}"}},
    "pictures": [{"template": "button", "text": {"CH": "开始", "EN": "Play"},
                  "forms": {"btn/go1.png": "up", "btn/go2.png": "down"}}],
}

# A tree where every source has its output at the right size.
GOOD = {
    "assets/common/catalogue.json": json.dumps({"pictures": {"main/bg.png": [80, 48], "btn/go1.png": [40, 20],
                                                             "btn/go2.png": [40, 20]}}),
    "art/common/main/bg.svg": svg(80, 48),
    "assets/common/main/bg.png": png(80, 48),
    "art/templates/button.svg": svg(1, 1).replace('width="1" height="1">', 'width="{{w}}" height="{{h}}">'),
    "art/families/buttons.json": json.dumps(BUTTONS),
    "assets/CH/btn/go1.png": png(40, 20), "assets/CH/btn/go2.png": png(40, 20),
    "assets/EN/btn/go1.png": png(40, 20), "assets/EN/btn/go2.png": png(40, 20),
    "art/common/fx/spark.sheet/a.svg": svg(10, 12),
    "art/common/fx/spark.sheet/b/c.svg": svg(6, 4),
}


class Tree:
    def __init__(self, files):
        self.root = tempfile.mkdtemp()
        shutil.copy(os.path.join(REPO, "art", "palette.json"), self.write("art/palette.json", ""))
        for name, data in files.items():
            if data is not None:
                self.write(name, data)

    def write(self, name, data):
        path = os.path.join(self.root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb" if isinstance(data, bytes) else "w", encoding=None if isinstance(data, bytes) else "utf-8") as f:
            f.write(data)
        return path

    def jobs(self):
        return make_art.selected(make_art.Sources(self.root).collect(), [])

    def problems(self):
        return make_art.size_problems(self.jobs(), self.root)


class MakeArtRules(unittest.TestCase):
    def tree(self, **changes):
        files = dict(GOOD)
        files.update({k.replace("__", "/").replace("_dot_", "."): v for k, v in changes.items()})
        tree = Tree(files)
        self.addCleanup(shutil.rmtree, tree.root)
        # The sheet's plist is what the tool packs for it, unless a case replaces it.
        job = next(j for j in tree.jobs() if j.frames)
        if "assets/common/fx/spark.plist" not in files:
            width, height = make_art.pack(job.frames)[:2]
            tree.write("assets/common/fx/spark.png", png(width, height))
            tree.write("assets/common/fx/spark.plist", make_art.sheet_svg_and_plist(job)[1])
        return tree

    def test_a_complete_tree_has_each_picture_once_and_no_problem(self):
        tree = self.tree()
        self.assertEqual(sorted(j.key for j in tree.jobs()),
                         ["CH/btn/go1.png", "CH/btn/go2.png", "EN/btn/go1.png", "EN/btn/go2.png",
                          "common/fx/spark.png", "common/main/bg.png"])
        self.assertEqual(tree.problems(), [])

    def test_the_sheet_names_its_frames_by_path_and_places_them_apart(self):
        job = next(j for j in self.tree().jobs() if j.frames)
        _, plist, (w, h) = make_art.sheet_svg_and_plist(job)
        self.assertIn("<key>a.png</key>", plist)
        self.assertIn("<key>b/c.png</key>", plist)
        self.assertIn("<string>{{0,0},{10,12}}</string>", plist)
        boxes = [(x, y, fw, fh) for (_, _, (fw, fh)), (x, y) in zip(job.frames, make_art.pack(job.frames)[2])]
        (ax, ay, aw, ah), (bx, by, bw, bh) = boxes
        self.assertTrue(ax + aw <= bx or bx + bw <= ax or ay + ah <= by or by + bh <= ay, boxes)
        self.assertTrue(all(x + fw <= w and y + fh <= h for x, y, fw, fh in boxes))

    def test_outputs_that_are_missing_or_of_another_size_are_named(self):
        cases = [
            ("assets/common/main/bg.png", None, "no output assets/common/main/bg.png"),
            ("assets/common/main/bg.png", png(80, 47), "bg.png is 80x47, its source 80x48"),
            ("assets/EN/btn/go2.png", png(20, 40), "go2.png is 20x40, its source 40x20"),
            ("assets/common/fx/spark.png", png(3, 3), "spark.png is 3x3"),
            ("assets/common/fx/spark.plist", "<plist/>", "spark.plist does not list its frames"),
        ]
        for name, data, expected in cases:
            with self.subTest(name=name, expected=expected):
                tree = self.tree()
                path = os.path.join(tree.root, name)
                if data is None:
                    os.remove(path)
                else:
                    tree.write(name, data)
                problems = tree.problems()
                self.assertEqual(len(problems), 1, problems)
                self.assertIn(expected, problems[0])

    def test_sources_that_break_a_convention_are_refused_naming_the_source(self):
        cases = [
            ({"art/common/main/bg.svg": svg(80, 40)}, "art/common/main/bg.svg: is 80x40, but the catalogue gives"),
            ({"art/CH/main/word.svg": svg(5, 5)}, "main/word.png has a CH source but no EN one"),
            ({"art/CH/main/bg.svg": svg(80, 48), "art/EN/main/bg.svg": svg(80, 48)}, "main/bg.png has a common source"),
            ({"art/common/main/bg.svg": svg(80, 48, "{{golden}}")}, 'unknown token "{{golden}}"'),
            ({"art/common/main/bg.svg": '<svg width="80" height="48pt"/>'}, 'needs a whole "height" in px'),
            ({"art/families/more.json": json.dumps({"pictures": [{"template": "button", "picture": "main/bg.png"}]})},
             "common/main/bg.png is also made from art/common/main/bg.svg"),
            ({"art/families/more.json": json.dumps({"pictures": [{"template": "button", "picture": "btn/none.png"}]})},
             "btn/none.png has no catalogue row"),
            ({"art/families/more.json": json.dumps({"forms": {"up": {}}})}, 'form "up" is also defined in'),
        ]
        for files, expected in cases:
            with self.subTest(expected=expected):
                tree = Tree({**GOOD, **files})
                self.addCleanup(shutil.rmtree, tree.root)
                with self.assertRaises(make_art.ArtError) as caught:
                    tree.jobs()
                self.assertIn(expected, str(caught.exception))

    def test_tokens_expand_through_forms_and_arithmetic(self):
        values = {"w": 40, "h": 20, "lip": "{{round(h*0.1)}}", "text": "A&B", "face": "{{gold}}", "gold": "#f5c518"}
        text = make_art.expand('{{w - 2*lip}} {{face}} {{text}}', values, "here")
        self.assertEqual(text, "36 #f5c518 A&amp;B")
        with self.assertRaises(make_art.ArtError):
            make_art.expand("{{a}}", {"a": "{{b}}", "b": "{{a}}"}, "here")

    def test_a_word_that_looks_like_a_number_is_drawn_as_written(self):
        for word in ("4", "15", "1.5", "0.50"):
            with self.subTest(word=word):
                text = make_art.expand("{{lines(text, 0, 10, 8)}}", {"text": word}, "here")
                self.assertEqual(text, '<tspan x="0" y="10">%s</tspan>' % word)

    def test_signs_the_chinese_font_draws_full_width_are_fitted_as_wide_as_a_character(self):
        # "饿了……" overran its bubble when the ellipses were fitted as narrow Latin signs.
        for sign in ("\u2026", "\u2014"):
            with self.subTest(sign=sign):
                self.assertEqual(make_art.fit("饿了" + sign * 2, 100, 50), make_art.fit("饿了饿了", 100, 50))

    @unittest.skipUnless(shutil.which("optipng"), "optipng is installed by tools/deps --art")
    def test_the_optimiser_shrinks_a_png_the_same_way_each_time(self):
        # 64 x 64 of four colours, stored without compression: much to gain.
        row = b"\0" + b"".join(bytes([x % 4 * 60, 200, 10, 255]) for x in range(64))
        rows = row * 64
        ihdr = struct.pack(">IIBBBBB", 64, 64, 8, 6, 0, 0, 0)
        chunk = lambda kind, data: (struct.pack(">I", len(data)) + kind + data +
                                    struct.pack(">I", zlib.crc32(kind + data)))
        raw = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(rows, 0)) + chunk(b"IEND", b"")
        first = make_art.optimised(raw, "art/x.svg")
        self.assertEqual(make_art.optimised(raw, "art/x.svg"), first)
        self.assertLess(len(first), len(raw) // 4)
        self.assertEqual(make_art.png_size(first), (64, 64))
        with self.assertRaises(make_art.ArtError) as caught:
            make_art.optimised(b"not a png", "art/broken.svg")
        self.assertIn("art/broken.svg: optipng failed", str(caught.exception))


if __name__ == "__main__":
    unittest.main()
