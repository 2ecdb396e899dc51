#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, skipping those already present;
# with --web, also those of the browser build and its tests; with --fuzz, clang and its libFuzzer.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config clang-format
  libglm-dev libstb-dev libglfw3-dev libgles-dev libegl-dev libegl-mesa0 libopenal-dev libopenal1 fonts-dejavu-core
  gettext fonts-noto-cjk
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libx11-dev
)
for arg in "$@"; do
  case "$arg" in
    --web) packages+=(emscripten python3-fonttools chromium) ;;
    --fuzz) packages+=(clang libclang-rt-dev) ;;
    *) echo "usage: scripts/deps.sh [--web] [--fuzz]" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "error: missing packages (${missing[*]}) and no root access to install them" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q >/dev/null
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
