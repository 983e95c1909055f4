#!/usr/bin/env bash
# The committed level files and autopilot routes are what tools/gen_levels.py
# writes: a layout edited without regenerating (or a JSON edited by hand)
# fails here, naming the files that differ.
set -euo pipefail
repo=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
out=$(mktemp -d "${TMPDIR:-/tmp}/kerbside-levels.XXXXXX")
trap 'rm -rf "$out"' EXIT
PYTHONDONTWRITEBYTECODE=1 python3 "$repo/tools/gen_levels.py" --out "$out/data" --routes "$out/routes" >/dev/null
status=0
for folder in Levels Vip_Levels Truck_Levels; do
  diff -rq "$repo/data/$folder" "$out/data/$folder" || status=1
  diff -rq "$repo/tools/routes/$folder" "$out/routes/$folder" || status=1
done
diff -q "$repo/data/LevelInfo.json" "$out/data/LevelInfo.json" || status=1
if [[ $status -ne 0 ]]; then
  echo "check_generated_levels: run python3 tools/gen_levels.py and commit what it writes" >&2
fi
exit $status
