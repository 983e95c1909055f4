#!/usr/bin/env bash
# The window's smoke test: the game runs two seconds of frames in a real
# (hidden) window, long enough for the main menu's buttons to slide in, and
# saves a screenshot, which the checker reads back.
#   window_smoke.sh KERBSIDE_EXE PNG_CHECKER OUT_DIR
# Exits 77 (skipped) when no display, Xvfb or offscreen GL can be had.
set -uo pipefail
exe=$1 checker=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../../.." && pwd)
mkdir -p "$out"
rm -f "$out/smoke.png"

# shellcheck source=display.sh
source "$here/display.sh"

# Everything the run writes stays in the output folder.
status=0
"${run[@]}" "$exe" --frames 120 --size 540x960 --screenshot "$out/smoke.png" --save "$out/save.json" \
  --events "$out/events.jsonl" --quiet >"$out/run.log" 2>&1 || status=$?
skip_without_display window_smoke "$status" "$out/run.log"
if ((status != 0)); then
  echo "window_smoke: the game exited with $status"
  cat "$out/run.log"
  exit 1
fi
# Not blank; the main camera's sky (its background colour) shows above the
# level, and the coin counter's gold coin (its face about 26 pixels across
# here, inside a darker edge) is on it. The menu's car stands where its camera
# puts it: a dark tyre round a light rim, between its spokes, on its front wheel.
"$checker" "$out/smoke.png" --size 540x960 --varied --share 304C78 10 5 --share FFD133 10 0.05 \
  --pixel 258 505 0B0B0C 10 --pixel 135 440 0B0B0C 10 --pixel 150 430 777A80 16 || exit 1

# Parked in level 1's spot: the spot's painted outline, in the parked state's
# green, frames the car.
rm -f "$out/park.png"
"${run[@]}" "$exe" --seed 1 --frames 345 --size 540x960 --script "$repo/app/window/demo/park.script" \
  --screenshot "$out/park.png" --save "$out/park-save.json" --events "$out/park-events.jsonl" --quiet \
  >"$out/park.log" 2>&1 || {
  echo "window_smoke: the parking run failed"
  cat "$out/park.log"
  exit 1
}
"$checker" "$out/park.png" --size 540x960 --share 26FF26 12 1 --pixel 175 350 26FF26 12 --pixel 365 350 26FF26 12
