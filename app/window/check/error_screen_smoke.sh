#!/usr/bin/env bash
# The window on a data folder that is missing: the error screen shows the
# problem instead of the game, the line goes to stderr and the exit code is 3.
#   error_screen_smoke.sh KERBSIDE_EXE PNG_CHECKER OUT_DIR
# Exits 77 (skipped) when no display, Xvfb or offscreen GL can be had.
set -uo pipefail
exe=$1 checker=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../../.." && pwd)
mkdir -p "$out"
rm -f "$out/error.png"

# shellcheck source=display.sh
source "$here/display.sh"

status=0
"${run[@]}" "$exe" --frames 10 --size 540x960 --data "$out/no-such-data" --screenshot "$out/error.png" \
  --save "$out/save.json" >"$out/run.log" 2>&1 || status=$?
skip_without_display error_screen_smoke "$status" "$out/run.log"
if ((status != 3)); then
  echo "error_screen_smoke: expected exit 3, the game exited with $status"
  cat "$out/run.log"
  exit 1
fi
if ! grep -q "no-such-data: the data folder is missing" "$out/run.log"; then
  echo "error_screen_smoke: the problem was not printed"
  cat "$out/run.log"
  exit 1
fi
# The screen shows text, not a blank picture.
"$checker" "$out/error.png" --size 540x960 --varied
