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

shoot() {  # file frames [options...]; SAVE_JSON (or SAVE), when set, is the save to start from
  local file=$1 frames=$2
  shift 2
  rm -f "$scratch/save.json"
  local save=${SAVE_JSON:-${SAVE:-}}
  if [[ -n "$save" ]]; then printf '%s\n' "$save" >"$scratch/save.json"; fi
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
shoot docs/screenshot-plate.png 330 --script app/window/demo/plate.script
shoot docs/screenshot-settings.png 150 --script app/window/demo/settings.script
SAVE_JSON='{"version":1,"ints":{"CurrentLevelKey":5,"RateusGivenKey":1,"CoinCountKey":300,"CurrentHealthKeycar_pebble":55},"strings":{"CarBlendShapeKey_car_pebble":"60,0,0,40,0,80,0,0,"}}' \
  shoot docs/screenshot-gameover-repair.png 420 --script app/window/demo/gameover.script
# Level 20, with its traffic, pedestrians and coins.
echo '{"version":1,"ints":{"CurrentLevelKey":20},"strings":{}}' >"$scratch/streets.json"
"${run[@]}" "$game" --quiet --seed 1 --size 540x960 --save "$scratch/streets.json" \
  --events "$scratch/events.jsonl" --frames 640 --screenshot docs/screenshot-streets.png \
  --script app/window/demo/streets.script
echo "screenshots: docs/screenshot-streets.png"
# Three later levels, part-way through their replays: a street of traffic by
# the bays (47), people crossing before two lanes (52), the obstacle run (53).
SAVE_JSON='{"version":1,"ints":{"CurrentLevelKey":47},"strings":{}}' \
  shoot docs/screenshot-level47-traffic.png 700 --script tests/app/replays/Levels/Level047.txt
SAVE_JSON='{"version":1,"ints":{"CurrentLevelKey":52},"strings":{}}' \
  shoot docs/screenshot-level52-pedestrians.png 600 --script tests/app/replays/Levels/Level052.txt
SAVE_JSON='{"version":1,"ints":{"CurrentLevelKey":53},"strings":{}}' \
  shoot docs/screenshot-level53-obstacles.png 700 --script tests/app/replays/Levels/Level053.txt
shop_save='{"version":1,"ints":{"CurrentLevelKey":3,"CoinCountKey":1500},"strings":{}}'
SAVE=$shop_save shoot docs/screenshot-shop-car.png 160 --script app/window/demo/shop_car.script
SAVE=$shop_save shoot docs/screenshot-shop-locked.png 180 --script app/window/demo/shop_locked.script

# The bonus offer and the gift chest start from a save on their level, with
# the shop landing off so that it does not take the view.
shoot_on() {  # level file frames [options...]
  local level=$1
  shift
  printf '{"version":1,"ints":{"CurrentLevelKey":%d},"strings":{}}' "$level" >"$scratch/start.json"
  python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); d["shopLandingLevels"]="99"; d["chestItemSet"]="car_phantom"; json.dump(d,open(sys.argv[2],"w"))' \
    data/remote-config.json "$scratch/remote.json"
  local file=$1 frames=$2
  shift 2
  cp "$scratch/start.json" "$scratch/save.json"
  "${run[@]}" "$game" --quiet --seed 1 --size 540x960 --save "$scratch/save.json" \
    --events "$scratch/events.jsonl" --remote-config "$scratch/remote.json" --frames "$frames" --screenshot "$file" "$@"
  echo "screenshots: $file"
}
shoot_on 4 docs/screenshot-bonus-offer.png 580 --script app/window/demo/bonus_offer.script
shoot_on 8 docs/screenshot-gift-chest.png 640 --script app/window/demo/gift_chest.script
