"""The undrawn report of tools/check_assets, on small trees: what the code (as the game
lists it), a layout and a skeleton name, against what tools/make_art draws from art/
sources; and the whole check over the shipped assets with one picture planted in the
built game's listing."""

import importlib.machinery
import importlib.util
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

REPO = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
loader = importlib.machinery.SourceFileLoader("check_assets", os.path.join(REPO, "tools", "check_assets"))
spec = importlib.util.spec_from_loader("check_assets", loader)
check_assets = importlib.util.module_from_spec(spec)
loader.exec_module(check_assets)

SVG = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"/>\n'

# As quarryhook-run --list-assets writes it.
LISTING = {
    "screens": [],
    "pictures": [{"pattern": "fx/spark%d.png", "first": 1, "last": 3}, "ui/drawn.png", "ui/painted.png",
                 "ui/worded.png", {"pattern": "tips/tip_%d.png"}],
    "sheets": [],
    "skeletons": ["animation/hero/skeleton.xml", "flash/crab/skeleton.xml"],
    "particles": [],
}

FILES = {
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
    def report(self, changes={}, listing=LISTING):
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
        checker.listing = listing
        checker.layout_pictures = [("assets/common/pop.lyti", "ui/pop.png")]
        lines, named = check_assets.UndrawnReport(checker, checker.catalogue()).run()
        return lines, named, checker.problems

    def test_each_named_thing_without_art_is_one_line_with_its_reason(self):
        lines, named, problems = self.report()
        self.assertEqual(problems, [])
        self.assertEqual(lines, [
            "picture fx/spark1.png: no file (named by the code)",
            "picture fx/spark2.png: no file (named by the code)",
            "picture fx/spark3.png: no file (named by the code)",
            "picture tips/tip_2.png: no file (named by the code)",
            "picture ui/listed.png: no file (named by the catalogue)",
            "picture ui/painted.png: painted by a script, no art/ source (named by the code)",
            "picture ui/pop.png: no file (named by assets/common/pop.lyti)",
            "part shell.png of flash/crab/skeleton.xml: not a frame of an art/ sheet flash/crab/crab.plist",
            "animation/hero/skeleton.xml: skeleton named by the code has no file",
        ])
        # drawn, painted, worded, listed, pop, 3 sparks, 2 tips; 2 parts; 1 missing skeleton
        self.assertEqual(named, 13)

    def test_a_worded_picture_drawn_for_one_language_only_is_a_problem_of_the_sources(self):
        lines, _, problems = self.report({"art/EN/ui/other.svg": SVG % (1, 1)})
        self.assertEqual(len(problems), 1)
        self.assertIn("ui/other.png has a EN source but no CH one", problems[0])

    def test_a_sheet_or_particle_without_its_file_and_a_malformed_entry_are_problems(self):
        listing = {**LISTING, "sheets": ["flash/crab/gone.plist"], "particles": ["particle/gone.plist"],
                   "skeletons": LISTING["skeletons"] + [{"pattern": "x"}], "pictures": LISTING["pictures"] + [7]}
        lines, _, problems = self.report(listing=listing)
        self.assertIn("flash/crab/gone.plist: sheet named by the code has no file", lines)
        self.assertIn("particle/gone.plist: particle named by the code has no file", lines)
        self.assertEqual(problems, ["the code: pictures: 7 is no name", "the code: skeletons: {'pattern': 'x'} is no name"])


@unittest.skipUnless(os.environ.get("QH_RUN"), "QH_RUN names no built quarryhook-run")
class TheGamesListing(unittest.TestCase):
    """What the built game lists of the names its code uses, and the shipped tree checked against
    that listing with one more picture planted in it."""

    def listing(self):
        run = subprocess.run([os.environ["QH_RUN"], "--list-assets"], capture_output=True, text=True, check=True)
        return json.loads(run.stdout)

    def test_a_name_of_each_kind_is_listed_once_in_order(self):
        listing = self.listing()
        self.assertIn("gam/g_zhadan.png", listing["pictures"])
        self.assertIn({"pattern": "effect/daoshu/daoshu%d.png", "first": 1, "last": 6}, listing["pictures"])
        self.assertIn({"pattern": "register/loin_%d.png"}, listing["pictures"])
        self.assertIn("flash/niao/skeleton.xml", listing["skeletons"])
        self.assertIn("animation/wukong/skeleton.xml", listing["skeletons"])
        # named by the hud, the jewel effect and the ball skill
        self.assertIn("particle/daojulizi/daojulizi.plist", listing["particles"])
        self.assertEqual(listing["sheets"], [])  # every sheet comes with the skeleton that names it
        for kind in ("skeletons", "particles"):
            self.assertEqual(listing[kind], sorted(set(listing[kind])), kind)
        plain = [p for p in listing["pictures"] if isinstance(p, str)]
        self.assertEqual(plain, sorted(set(plain)))

    def test_a_picture_the_code_names_without_a_file_fails_the_check(self):
        listing = self.listing()
        listing["pictures"].append("gam/g_planted.png")
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        planted = os.path.join(folder, "quarryhook-run")
        with open(os.path.join(folder, "listing.json"), "w", encoding="utf-8") as f:
            json.dump(listing, f)
        with open(planted, "w", encoding="utf-8") as f:
            f.write("#!/bin/sh\ncat '%s'\n" % os.path.join(folder, "listing.json"))
        os.chmod(planted, 0o755)
        check = subprocess.run([sys.executable, os.path.join(REPO, "tools", "check_assets"), "--host", planted, REPO],
                               capture_output=True, text=True)
        self.assertEqual(check.returncode, 1, check.stdout + check.stderr)
        self.assertEqual(check.stdout.splitlines(), ["undrawn picture gam/g_planted.png: no file (named by the code)"])


if __name__ == "__main__":
    unittest.main()
