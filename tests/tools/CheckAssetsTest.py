"""Level-file checks of tools/check_assets, run on small trees of levels."""

import importlib.machinery
import importlib.util
import os
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check_assets")
loader = importlib.machinery.SourceFileLoader("check_assets", TOOL)
spec = importlib.util.spec_from_loader("check_assets", loader)
check_assets = importlib.util.module_from_spec(spec)
loader.exec_module(check_assets)


def obj(id, template=None, **props):
    attrs = ' id="%d" x="10" y="20"' % id + (' template="%s"' % template if template else "")
    rows = "".join('<property name="%s" type="int" value="%s"/>' % kv for kv in props.items())
    return "<object%s><properties>%s</properties></object>" % (attrs, rows)


def group(name, *objects):
    return '<objectgroup name="%s">%s</objectgroup>' % (name, "".join(objects))


def tmx(*groups):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<map version="1.10" orientation="orthogonal">%s</map>\n'
            % "".join(groups))


def level(*objects):
    return tmx(group("logic", *objects))


def settings(id=1, **props):
    return obj(id, typeid=999, **props)


TEMPLATE = ('<?xml version="1.0" encoding="UTF-8"?>\n<template><object width="40" height="40">'
            '<properties><property name="typeid" type="int" value="4003"/></properties></object></template>\n')


class LevelChecks(unittest.TestCase):
    def problems(self, files):
        with tempfile.TemporaryDirectory() as root:
            for name, text in files.items():
                path = os.path.join(root, "assets", name)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
            checker = check_assets.Checker(root)
            checker.check_levels()
            return checker.problems

    def test_a_good_set_of_levels_has_no_problem(self):
        files = {
            "common/tmx/1_01.tmx": level(obj(1, typeid=4001), settings(2, nextscene=1)),
            "common/tmx/1.tmx": level(obj(1, typeid=4017), obj(2, typeid=5001), obj(3, typeid=5017),
                                      obj(4, typeid=9001), obj(5, typeid=9002), settings(6, nextscene=2)),
            # a kind from a template; no settings object; objects outside "logic" are not level items
            "common/tmx/2.tmx": tmx(group("deco", obj(1, typeid=7)), group("logic", obj(2, template="target.tx"))),
            "common/tmx/target.tx": TEMPLATE,
            "common/tmx/90.tmx": level(settings(nextscene=-1)),
            "CH/tmx/994.tmx": level(settings(nextscene=995)),
            "CH/tmx/995.tmx": level(settings(nextscene=90)),
        }
        self.assertEqual(self.problems(files), [])

    def test_unknown_kinds_are_named_with_their_object(self):
        cases = ["4000", "4018", "5000", "5018", "9000", "9003", "998", "1000", "4", "abc", "4001.5", ""]
        for typeid in cases:
            with self.subTest(typeid=typeid):
                files = {"common/tmx/1.tmx": level(obj(1, typeid=4001), obj(7, typeid=typeid))}
                self.assertEqual(self.problems(files),
                                 ['assets/common/tmx/1.tmx: object 7: "typeid" "%s" is no kind the game knows'
                                  % typeid])

    def test_a_template_kind_is_checked_and_the_object_overrides_it(self):
        files = {
            "common/tmx/1.tmx": level(obj(1, template="t.tx", typeid=4018), obj(2, template="missing.tx")),
            "common/tmx/t.tx": TEMPLATE,
        }
        self.assertEqual(self.problems(files), [
            'assets/common/tmx/1.tmx: object 2: template "missing.tx" cannot be read: No such file or directory',
            'assets/common/tmx/1.tmx: object 1: "typeid" "4018" is no kind the game knows',
            'assets/common/tmx/1.tmx: object 2: no "typeid"',
        ])

    def test_next_gates_must_have_a_level_the_same_language_finds(self):
        cases = [
            # (files beside common/tmx/1.tmx, its "nextscene" or None for absent, a problem expected)
            ({}, -1, False),
            ({"common/tmx/2.tmx": level()}, 2, False),
            ({}, 2, True),
            ({}, 91, True),  # no gate id, even with a file
            ({}, None, True),  # absent reads as gate 0
            ({"common/tmx/1_01.tmx": level()}, None, False),
            ({"CH/tmx/2.tmx": level()}, 2, True),  # English games find no gate 2
            ({"EN/tmx/2.tmx": level()}, 2, True),
            ({"CH/tmx/2.tmx": level(), "EN/tmx/2.tmx": level()}, 2, False),
        ]
        for others, nextscene, expected in cases:
            with self.subTest(others=sorted(others), nextscene=nextscene):
                props = {} if nextscene is None else {"nextscene": nextscene}
                files = dict(others, **{"common/tmx/1.tmx": level(obj(1, typeid=4001), settings(3, **props)),
                                        "common/tmx/91.tmx": level()})
                found = [p for p in self.problems(files) if p.startswith("assets/common/tmx/1.tmx")]
                shown = "0" if nextscene is None else str(nextscene)
                self.assertEqual(found, ['assets/common/tmx/1.tmx: object 3: "nextscene" "%s" names no gate '
                                         'with a level file' % shown] if expected else [])

    def test_a_gate_in_a_language_folder_may_lead_to_one_of_that_language(self):
        files = {"CH/tmx/1.tmx": level(settings(nextscene=2)), "CH/tmx/2.tmx": level(settings(nextscene=-1)),
                 "EN/tmx/1.tmx": level(settings(nextscene=2))}
        self.assertEqual(self.problems(files),
                         ['assets/EN/tmx/1.tmx: object 1: "nextscene" "2" names no gate with a level file'])

    def test_unreadable_levels_are_reported_not_raised(self):
        files = {
            "common/tmx/1.tmx": level(obj(1, typeid=4001))[:-20],
            "common/tmx/2.tmx": tmx(group("objects", obj(1, typeid=4001))),
        }
        problems = self.problems(files)
        self.assertEqual(len(problems), 2, problems)
        self.assertRegex(problems[0], r"^assets/common/tmx/1\.tmx: the level is not well-formed XML: line 2, column \d+$")
        self.assertEqual(problems[1], 'assets/common/tmx/2.tmx: no object group "logic"')


if __name__ == "__main__":
    unittest.main()
