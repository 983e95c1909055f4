#!/usr/bin/env bash
# Fails when source code tests at compile time whether a member or a header
# exists (`if constexpr (requires ...)`, `__has_include`). Such a probe turns
# code off in silence when a name changes; plain code fails to compile instead.
# Usage: tools/check_probes.sh [root]   (exit 1 and one line per probe)
set -euo pipefail
root=${1:-$(dirname "$(readlink -f "$0")")/..}
cd "$root"

found=0
while IFS= read -r hit; do
  echo "check_probes: $hit"
  found=1
done < <(grep -rnE --include='*.h' --include='*.cpp' 'if[[:space:]]+constexpr[[:space:]]*\([[:space:]]*requires|__has_include' \
  platform core services gameplay ui app tests bench 2>/dev/null || true)

if ((found)); then
  echo "check_probes: write the code plainly, so a renamed name fails to compile"
  exit 1
fi
echo "check_probes: no compile-time probes"
