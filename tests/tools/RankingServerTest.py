"""tools/ranking-server, started on 127.0.0.1 on a free port with a temporary database."""

import http.client
import json
import os
import re
import subprocess
import sys
import tempfile
import time
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "ranking-server")
START_SECONDS = 10
REQUEST_SECONDS = 5


class Service:
    """One running service; stopped by stop() or at the end of a with-block."""

    def __init__(self, db, *extra):
        self.process = subprocess.Popen([sys.executable, TOOL, "--port", "0", "--db", db, "--quiet", *extra],
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        deadline = time.monotonic() + START_SECONDS
        line = ""
        while time.monotonic() < deadline and "listening" not in line:
            line = self.process.stdout.readline()
            if not line and self.process.poll() is not None:
                break
        match = re.search(r"listening on http://([\d.]+):(\d+)", line)
        if not match:
            self.stop()
            raise AssertionError("the service did not start: %r" % line)
        self.host, self.port = match.group(1), int(match.group(2))

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=START_SECONDS)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process.stdout.close()
        self.process.stderr.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()

    def raw(self, method, path, body=b"", headers=None):
        connection = http.client.HTTPConnection(self.host, self.port, timeout=REQUEST_SECONDS)
        try:
            connection.request(method, path, body=body, headers=headers or {})
            response = connection.getresponse()
            return response.status, json.loads(response.read() or b"null")
        finally:
            connection.close()

    def post(self, path, body):
        data = body if isinstance(body, bytes) else json.dumps(body).encode("utf-8")
        return self.raw("POST", path, data, {"Content-Type": "application/json"})

    def upload(self, imei, name, score, level, role=1):
        return self.post("/ranking/record", {"imei": imei, "playerName": name, "roleId": role,
                                             "highestScore": score, "challengeLevel": level})

    def records(self, path, imei):
        status, reply = self.post(path, {"imei": imei})
        assert status == 200, (status, reply)
        return reply["quarryhook2Vos"]


class RankingServerTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.db = os.path.join(self.dir.name, "ranking.sqlite")
        self.service = Service(self.db)

    def tearDown(self):
        self.service.stop()
        self.dir.cleanup()

    def test_binds_loopback_by_default(self):
        self.assertEqual(self.service.host, "127.0.0.1")

    def test_the_better_run_is_kept(self):
        # (score, level, name) uploaded in turn, and the record held after each.
        steps = [
            ((500, 3, "first"), (500, 3, "first")),
            ((400, 9, "lower"), (500, 3, "first")),     # a lower score loses, whatever its level
            ((500, 3, "same"), (500, 3, "first")),      # an equal run changes nothing
            ((500, 4, "level"), (500, 4, "level")),     # equal score, higher level wins
            ((501, 0, "score"), (501, 0, "score")),     # a higher score wins with any level
        ]
        for (score, level, name), (held_score, held_level, held_name) in steps:
            status, reply = self.service.upload("dev-a", name, score, level)
            self.assertEqual(status, 200, reply)
            own = self.service.records("/ranking/self", "dev-a")
            self.assertEqual([(r["highestScore"], r["challengeLevel"], r["playerName"]) for r in own],
                             [(held_score, held_level, held_name)], name)
            self.assertEqual(reply["quarryhook2Vos"], own)
        self.assertEqual(self.service.records("/ranking/self", "dev-unknown"), [])

    def test_the_list_is_the_top_twenty_in_order(self):
        # 25 devices; scores repeat so that ties fall to the level, then to arrival.
        for i in range(25):
            self.assertEqual(self.service.upload("dev-%02d" % i, "p%d" % i, 100 * (i % 10), i % 3)[0], 200)
        for tie in ("tie-a", "tie-b"):  # the same run twice: the earlier ranks first
            self.service.upload("dev-" + tie, tie, 5000, 5)
        rows = self.service.records("/ranking/list", "dev-17")
        self.assertEqual(len(rows), 20)
        self.assertEqual([r["order"] for r in rows], list(range(1, 21)))
        keys = [(r["highestScore"], r["challengeLevel"]) for r in rows]
        self.assertEqual(keys, sorted(keys, reverse=True))
        # 900 at level 1 before 900 at level 0; 800 at level 2 before 800 at level 0.
        self.assertEqual([r["playerName"] for r in rows[:6]], ["tie-a", "tie-b", "p19", "p9", "p8", "p18"])
        # Only the requester's row names its device.
        self.assertEqual([r.get("imei") for r in rows if "imei" in r], ["dev-17"])
        own = self.service.records("/ranking/self", "dev-17")
        self.assertEqual(own[0]["order"], next(r["order"] for r in rows if r.get("imei") == "dev-17"))

    def test_bad_requests_are_refused_with_their_status(self):
        good = {"imei": "dev-a", "playerName": "ok", "roleId": 1, "highestScore": 10, "challengeLevel": 1}
        cases = [
            ("not JSON", b"{nope", 400),
            ("not UTF-8", b'{"imei": "\xff"}', 400),
            ("root no object", b"[1, 2]", 400),
            ("no device", dict(good, imei=None), 400),
            ("device no string", dict(good, imei=7), 400),
            ("empty device", dict(good, imei=""), 400),
            ("name of nine", dict(good, playerName="abcdefghi"), 400),
            ("name with a bell", dict(good, playerName="a\x07b"), 400),
            ("name with a C1 control", dict(good, playerName="a\x85b"), 400),
            ("name no string", dict(good, playerName=12), 400),
            ("role as text", dict(good, roleId="1"), 400),
            ("role as bool", dict(good, roleId=True), 400),
            ("role out of range", dict(good, roleId=6), 400),
            ("score beyond 32 bits", dict(good, highestScore=2**31), 400),
            ("negative score", dict(good, highestScore=-1), 400),
            ("fractional level", dict(good, challengeLevel=1.5), 400),
        ]
        for name, body, status in cases:
            with self.subTest(name):
                got, reply = self.service.post("/ranking/record", body)
                self.assertEqual(got, status, reply)
                self.assertIn("error", reply)
        self.assertEqual(self.service.post("/ranking/nothing", good)[0], 404)
        self.assertEqual(self.service.raw("GET", "/ranking/list")[0], 405)
        self.assertEqual(self.service.post("/ranking/list", {"imei": ["dev-a"]})[0], 400)
        self.assertEqual(self.service.records("/ranking/list", "dev-a"), [])
        # Eight characters of any script are a name; the same upload is then kept.
        self.assertEqual(self.service.upload("dev-a", "名字名字名字名字", 10, 1)[0], 200)

    def test_bodies_over_the_limit_or_without_length_are_refused(self):
        big = json.dumps({"imei": "dev-a", "pad": "x" * 5000}).encode()
        self.assertEqual(self.service.post("/ranking/list", big)[0], 413)
        chunked = self.service.raw("POST", "/ranking/list", iter([b'{"imei": "dev-a"}']),
                                   {"Transfer-Encoding": "chunked"})
        self.assertEqual(chunked[0], 411)

    def test_text_is_data_not_sql(self):
        self.assertEqual(self.service.upload("dev-a", "';DROP--", 10, 1)[0], 200)
        self.assertEqual(self.service.records("/ranking/self", "x' OR '1'='1"), [])
        self.assertEqual(self.service.records("/ranking/self", "dev-a")[0]["playerName"], "';DROP--")

    def test_records_outlive_a_restart(self):
        self.service.upload("dev-a", "kept", 70, 2)
        self.service.stop()
        with Service(self.db) as again:
            self.assertEqual(again.records("/ranking/self", "dev-a")[0]["playerName"], "kept")


if __name__ == "__main__":
    unittest.main()
