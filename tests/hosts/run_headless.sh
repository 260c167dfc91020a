#!/usr/bin/env bash
# End to end: quarryhook-run headless with a script, snapshots and dumps; the
# same script twice gives the same final tree.
set -euo pipefail
run=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
printf '5 tap 400 240\n10 back\n12 background\n20 foreground\n' > "$out/in.txt"
for i in 1 2; do
  "$run" --headless --frames 30 --seed 9 --lang EN --store "$out/store$i.sqlite" --input "$out/in.txt" \
    --snapshot "10:$out/s$i.png" --snapshot "30:$out/end$i.png" --dump "30:$out/tree$i.json" --log "$out/log$i.txt"
  for f in "s$i.png" "end$i.png" "tree$i.json" "log$i.txt" "store$i.sqlite"; do
    [ -s "$out/$f" ] || { echo "missing $f"; exit 1; }
  done
done
cmp "$out/tree1.json" "$out/tree2.json"
cmp "$out/end1.png" "$out/end2.png"
grep -q '"class" : "Scene"' "$out/tree1.json"
# A headless run plays no sound and sends nothing: it never loads the sound mixer or libcurl, and
# the dozens of libraries they need.
LD_DEBUG=files "$run" --headless --frames 30 --lang EN --store "$out/store3.sqlite" 2>"$out/loaded.txt" >/dev/null
grep -q "file=libSDL2-2.0" "$out/loaded.txt" || { echo "no loader trace"; exit 1; }
if grep -E "file=(libSDL2_mixer|libcurl)" "$out/loaded.txt"; then echo "a headless run loaded these"; exit 1; fi
# A bad option is refused with the usage text.
if "$run" --frames ten 2>"$out/err.txt"; then echo "bad option accepted"; exit 1; fi
grep -q "usage: quarryhook-run" "$out/err.txt"
echo "1 passed, 0 failed"
