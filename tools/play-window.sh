#!/usr/bin/env bash
# Opens the game's window when there is a display; without one, runs a short
# demo off screen (under Xvfb when it is installed, else SDL's offscreen
# driver) and saves screenshots of it.
#   tools/play-window.sh GAME [game options...]
# GAME is the built kerbside executable. The demo's pictures go to
# $KERBSIDE_DEMO_DIR (default build/play-demo); it plays on a fresh save, so
# the player's progress is untouched.
set -euo pipefail
repo=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
if (($# == 0)); then
  echo "usage: tools/play-window.sh GAME [game options...]" >&2
  exit 2
fi
game=$1
shift

for a in "$@"; do
  case "$a" in
    --headless | --help | -h | --screenshot) exec "$game" "$@" ;;
  esac
done
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$game" "$@"
fi

out=${KERBSIDE_DEMO_DIR:-$repo/build/play-demo}
mkdir -p "$out"
run=()
if command -v Xvfb >/dev/null; then
  echo "play: no display (DISPLAY and WAYLAND_DISPLAY are empty); running a short demo under Xvfb instead"
  run=("$repo/tools/xvfb-run-safe")
else
  echo "play: no display (DISPLAY and WAYLAND_DISPLAY are empty) and no Xvfb; running a short demo with SDL's offscreen driver"
  export SDL_VIDEODRIVER=offscreen
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kerbside-demo.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

shoot() {  # name frames [options...]
  local name=$1 frames=$2
  shift 2
  rm -f "$scratch/save.json"
  "${run[@]}" "$game" --quiet --seed 1 --save "$scratch/save.json" --events "$scratch/events.jsonl" \
    --frames "$frames" --screenshot "$out/$name.png" "$@" >"$scratch/$name.log" 2>&1 || {
    echo "play: the $name demo failed; its log:"
    cat "$scratch/$name.log"
    return 1
  }
  echo "play:   $out/$name.png"
}

echo "play: screenshots:"
shoot main-menu 120 "$@"
shoot driving 420 --script "$repo/app/window/demo/drive.script" "$@"
shoot level-passed 560 --script "$repo/tests/app/scripts/level_one_passed.txt" "$@"
echo "play: open them with any image viewer; with a display, ./play opens the window itself"
