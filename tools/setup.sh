#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. A machine that has
# them all does no network work: dpkg-query is asked first, and apt-get runs
# only for what is missing.
set -euo pipefail

PACKAGES=(
  cmake g++ libbullet-dev nlohmann-json3-dev libfmt-dev libsdl2-dev libgl-dev
  libimgui-dev libstb-dev libgtest-dev libgmock-dev libbenchmark-dev
  libcurl4-openssl-dev xvfb xauth libgl1-mesa-dri fonts-dejavu-core
  clang libclang-rt-14-dev
)

missing_packages() {
  local p
  for p in "${PACKAGES[@]}"; do
    if [[ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" != installed ]]; then
      echo "$p"
    fi
  done
}

cannot_install() {
  echo "setup: $1" >&2
  echo "setup: these packages are missing: ${missing[*]}" >&2
  echo "setup: install them as root with:" >&2
  echo "         apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
}

if ! command -v dpkg-query >/dev/null; then
  echo "setup: dpkg-query not found; this script knows Debian's packages only." >&2
  echo "setup: needed: ${PACKAGES[*]}" >&2
  exit 1
fi

mapfile -t missing < <(missing_packages)
if ((${#missing[@]} == 0)); then
  echo "setup: all ${#PACKAGES[@]} packages present"
  exit 0
fi

echo "setup: missing packages: ${missing[*]}"
command -v apt-get >/dev/null || cannot_install "apt-get not found, so nothing can be installed here."

if ((EUID == 0)); then
  as_root=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  as_root=(sudo -n)
else
  cannot_install "installing needs root: not running as root and sudo is missing or asks for a password."
fi

echo "setup: running apt-get update, then apt-get install -y for the missing packages"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y "${missing[@]}"

mapfile -t missing < <(missing_packages)
if ((${#missing[@]} > 0)); then
  echo "setup: apt-get finished but these are still not installed: ${missing[*]}" >&2
  exit 1
fi
echo "setup: all ${#PACKAGES[@]} packages present"
