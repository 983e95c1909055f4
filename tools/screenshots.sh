#!/usr/bin/env bash
# Regenerates the README's screenshots in docs/: the main menu and a car in a
# level. Builds the game first (Release, build/release) unless GAME is given.
#   tools/screenshots.sh [GAME]
# Runs off screen (a hidden window; under Xvfb when there is no display), on a
# fresh save with a fixed seed, so the pictures only change with the game.
set -euo pipefail
repo=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
cd "$repo"
game=${1:-}
if [[ -z "$game" ]]; then
  cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKERBSIDE_TESTS=OFF -DKERBSIDE_BENCH=OFF \
    -DKERBSIDE_SANITIZE=OFF >/dev/null
  cmake --build build/release -j"$(nproc)" --target kerbside
  game=build/release/app/kerbside
fi

run=()
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  if command -v Xvfb >/dev/null; then
    run=(tools/xvfb-run-safe)
  else
    export SDL_VIDEODRIVER=offscreen
  fi
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kerbside-shots.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p docs

shoot() {  # file frames [options...]
  local file=$1 frames=$2
  shift 2
  rm -f "$scratch/save.json"
  "${run[@]}" "$game" --quiet --seed 1 --size 540x960 --save "$scratch/save.json" \
    --events "$scratch/events.jsonl" --frames "$frames" --screenshot "$file" "$@"
  echo "screenshots: $file"
}

shoot docs/screenshot-menu.png 120
shoot docs/screenshot-level.png 420 --script app/window/demo/drive.script
shoot docs/screenshot-parking.png 345 --script app/window/demo/park.script
shoot docs/screenshot-guide-arrow.png 110 --script app/window/demo/guide.script --debug Level=8
shoot docs/screenshot-debug-panel.png 90 --script app/window/demo/debug_panel.script
shoot docs/screenshot-level-passed.png 560 --script tests/app/scripts/level_one_passed.txt
