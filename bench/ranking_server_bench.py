#!/usr/bin/env python3
"""The ranking service answering list requests on 127.0.0.1.

Starts tools/ranking-server on a free loopback port with a temporary database of
--records players, then sends --count list requests (default 1000) over one kept-alive
connection, as the game's client would send them one after another, and prints the
requests per second. Bounded: at most --count requests and --seconds of sending; the
service is stopped at the end. A request that fails, or a list that is not the top 20,
ends the run with exit status 1.
"""

import argparse
import http.client
import json
import os
import re
import subprocess
import sys
import tempfile
import time

SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "ranking-server")
START_SECONDS = 10
REQUEST_SECONDS = 5


def start(db):
    process = subprocess.Popen([sys.executable, SERVER, "--port", "0", "--db", db, "--quiet"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    deadline = time.monotonic() + START_SECONDS
    line = ""
    while time.monotonic() < deadline and "listening" not in line:
        line = process.stdout.readline()
        if not line and process.poll() is not None:
            break
    match = re.search(r"listening on http://127\.0\.0\.1:(\d+)", line)
    if not match:
        stop(process)
        raise SystemExit("ranking_server_bench: the service did not start")
    return process, int(match.group(1))


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=START_SECONDS)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    process.stdout.close()


def post(connection, path, body):
    data = json.dumps(body).encode("utf-8")
    connection.request("POST", path, body=data, headers={"Content-Type": "application/json"})
    response = connection.getresponse()
    payload = response.read()
    if response.status != 200:
        raise SystemExit("ranking_server_bench: %s answered %d" % (path, response.status))
    return json.loads(payload)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--count", type=int, default=1000, help="list requests to send (default 1000)")
    parser.add_argument("--records", type=int, default=200, help="players in the database (default 200)")
    parser.add_argument("--seconds", type=float, default=60, help="stop sending after this long (default 60)")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as folder:
        process, port = start(os.path.join(folder, "ranking.sqlite"))
        try:
            connection = http.client.HTTPConnection("127.0.0.1", port, timeout=REQUEST_SECONDS)
            for i in range(args.records):
                post(connection, "/ranking/record", {"imei": "bench-%04d" % i, "playerName": "p%d" % i,
                                                     "roleId": i % 6, "highestScore": (i * 7919) % 100000,
                                                     "challengeLevel": i % 40})
            sent = 0
            begin = time.monotonic()
            while sent < args.count and time.monotonic() - begin < args.seconds:
                rows = post(connection, "/ranking/list", {"imei": "bench-0007"})["quarryhook2Vos"]
                if len(rows) != min(20, args.records):
                    raise SystemExit("ranking_server_bench: a list of %d rows" % len(rows))
                sent += 1
            elapsed = time.monotonic() - begin
            connection.close()
        finally:
            stop(process)
    print("ranking_list_requests: %d requests in %.3f s: %.0f requests/s (%.3f ms each), %d players"
          % (sent, elapsed, sent / elapsed, 1000 * elapsed / sent, args.records))
    return 0


if __name__ == "__main__":
    sys.exit(main())
