#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own.
# The table below is the picture of the layers (the README shows the same):
# each folder names the folders it may use directly; what they may use, it
# may use too. Tests, benchmarks and tools may include anything.
# Usage: tools/check_layers.sh [root]   (exit 1 and one line per bad include)
set -euo pipefail
root=${1:-$(dirname "$(readlink -f "$0")")/..}
cd "$root"

declare -A uses=(
  [platform/base]=""
  [platform/tween]="platform/base"
  [platform/engine]="platform/base platform/tween"
  [platform/physics]="platform/engine"
  [platform/render]="platform/engine"
  [platform/ui]="platform/engine platform/tween"
  [platform/input]="platform/ui"
  [platform/cameras]="platform/render platform/tween"
  [platform/kits]="platform/base"
  [platform/store]="platform/base"
  [platform/feedback]="platform/engine platform/system"
  [platform/debug]="platform/engine"
  [platform/system]="platform/base"
  [core]="platform/physics platform/input platform/cameras platform/kits platform/store platform/debug platform/system platform/feedback"
  [services]="core"
  [gameplay]="services"
  [ui]="gameplay"
  [core/flow]="ui"
  [app/scenes]="core/flow"
  [app/runner]="app/scenes"
  [app/window]="app/runner"
  [app]="app/window"
)
# The one upward use by design: game code reaches the game manager through
# GameManager::Instance().
upward_ok=("core/flow/game_manager.h")

# The layer of a path: its longest folder prefix in the table.
layer_of() {
  local dir=$1
  while [[ -n "$dir" && "$dir" != . ]]; do
    [[ -v "uses[$dir]" ]] && { echo "$dir"; return; }
    dir=$(dirname "$dir")
  done
}

declare -A closure
closure_of() {  # layer -> space-separated layers it may use (itself included)
  local layer=$1
  if [[ -v "closure[$layer]" ]]; then echo "${closure[$layer]}"; return; fi
  local all="$layer" dep sub
  for dep in ${uses[$layer]}; do
    for sub in $(closure_of "$dep"); do
      [[ " $all " == *" $sub "* ]] || all+=" $sub"
    done
  done
  closure[$layer]=$all
  echo "$all"
}
for layer in "${!uses[@]}"; do closure[$layer]=$(closure_of "$layer"); done

bad=0
while IFS= read -r file; do
  from=$(layer_of "$(dirname "$file")")
  [[ -n "$from" ]] || continue
  allowed=" ${closure[$from]} "
  while IFS= read -r inc; do
    to=$(layer_of "$(dirname "$inc")")
    [[ -n "$to" ]] || continue
    [[ "$allowed" == *" $to "* ]] && continue
    [[ " ${upward_ok[*]} " == *" $inc "* ]] && continue
    echo "check_layers: $file includes \"$inc\": $from may not use $to"
    bad=1
  done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+)".*/\1/p' "$file")
done < <(git ls-files -co --exclude-standard -- platform core services gameplay ui app | grep -E '\.(h|cpp)$')

if ((bad)); then
  echo "check_layers: includes point down the layers only (see the table in $0)"
  exit 1
fi
echo "check_layers: every include points down the layers"
