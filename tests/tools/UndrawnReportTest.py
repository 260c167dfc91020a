"""The undrawn report of tools/check_assets, on small trees: what the code, a layout
and a skeleton name, against what tools/make_art draws from art/ sources."""

import importlib.machinery
import importlib.util
import json
import os
import shutil
import tempfile
import unittest

REPO = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
loader = importlib.machinery.SourceFileLoader("check_assets", os.path.join(REPO, "tools", "check_assets"))
spec = importlib.util.spec_from_loader("check_assets", loader)
check_assets = importlib.util.module_from_spec(spec)
loader.exec_module(check_assets)

SVG = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"/>\n'

CODE = '''
constexpr int kFrames = 3;
// "ui/commented.png" is no name the code uses
void Thing::build() {
    frames_.build(*this, FrameRow::numberedFiles("fx/spark%d.png", kFrames), {0});
    Sprite::create("ui/drawn.png");
    Sprite::create("ui/painted.png");
    Sprite::create("ui/worded.png");
    Sprite::create("tips/tip_" + std::to_string(id) + ".png");
    Armature::create("flash/crab/skeleton.xml", "crab");
    Armature::create("animation/hero/skeleton.xml", "hero");
}
'''

FILES = {
    "Classes/things/Thing.cpp": CODE,
    "assets/common/catalogue.json": json.dumps({"pictures": {
        "ui/drawn.png": [10, 10], "tips/tip_1.png": [10, 10], "tips/tip_2.png": [10, 10], "ui/listed.png": [4, 4]}}),
    "art/common/ui/drawn.svg": SVG % (10, 10),
    "assets/common/ui/drawn.png": "png",
    "assets/common/ui/painted.png": "png",
    "art/CH/ui/worded.svg": SVG % (8, 8),
    "art/EN/ui/worded.svg": SVG % (8, 8),
    "art/common/tips/tip_1.svg": SVG % (10, 10),
    "assets/common/flash/crab/skeleton.xml":
        '<skeleton sheet="crab.plist"><armature name="crab"><bone name="b"><display frame="claw.png"/>'
        '<display frame="shell.png"/></bone></armature></skeleton>',
    "art/common/flash/crab/crab.sheet/claw.svg": SVG % (6, 6),
    "assets/common/pop.lyti": json.dumps({"class": "Pop", "children": [{"class": "Sprite", "file": "ui/pop.png"}]}),
}


class UndrawnReport(unittest.TestCase):
    def report(self, changes={}):
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root)
        files = {**FILES, **changes}
        with open(os.path.join(REPO, "art", "palette.json"), encoding="utf-8") as f:
            files["art/palette.json"] = f.read()
        for name, text in files.items():
            path = os.path.join(root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        checker = check_assets.Checker(root)
        checker.layout_pictures = [("assets/common/pop.lyti", "ui/pop.png")]
        lines, named = check_assets.UndrawnReport(checker, checker.catalogue()).run()
        return lines, named, checker.problems

    def test_each_named_thing_without_art_is_one_line_with_its_reason(self):
        lines, named, problems = self.report()
        self.assertEqual(problems, [])
        self.assertEqual(lines, [
            "picture fx/spark1.png: no file (named by Classes/things/Thing.cpp)",
            "picture fx/spark2.png: no file (named by Classes/things/Thing.cpp)",
            "picture fx/spark3.png: no file (named by Classes/things/Thing.cpp)",
            "picture tips/tip_2.png: no file (named by Classes/things/Thing.cpp)",
            "picture ui/listed.png: no file (named by the catalogue)",
            "picture ui/painted.png: painted by a script, no art/ source (named by Classes/things/Thing.cpp)",
            "picture ui/pop.png: no file (named by assets/common/pop.lyti)",
            "part shell.png of flash/crab/skeleton.xml: not a frame of an art/ sheet flash/crab/crab.plist",
            "animation/hero/skeleton.xml: skeleton named by Classes/things/Thing.cpp has no file",
        ])
        # drawn, painted, worded, listed, pop, 3 sparks, 2 tips; 2 parts; 1 missing skeleton
        self.assertEqual(named, 13)

    def test_a_worded_picture_drawn_for_one_language_only_is_a_problem_of_the_sources(self):
        lines, _, problems = self.report({"art/EN/ui/other.svg": SVG % (1, 1)})
        self.assertEqual(len(problems), 1)
        self.assertIn("ui/other.png has a EN source but no CH one", problems[0])


if __name__ == "__main__":
    unittest.main()
