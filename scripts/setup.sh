#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, where missing.
# Sourced by run.sh and test.sh; safe to run again.
set -euo pipefail

TOLO_PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl1.2-dev libsdl-mixer1.2-dev
  libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri
  libpng-dev libjpeg62-turbo-dev zlib1g-dev libssl-dev
  xvfb xauth
  clang libclang-rt-14-dev llvm imagemagick libpixman-1-dev libsdl-gfx1.2-dev libexpat1-dev
  python3 python3-pil fonts-dejavu-core vorbis-tools libxml2-utils jq
  xdotool x11-utils
)
# llvm brings llvm-symbolizer: without it a sanitizer report or a fuzz crash shows bare
# addresses instead of functions, files and lines.
# libxml2-utils brings xmllint, which the game data check runs; jq reads the game harness's
# JSON dumps in checks. xdotool and x11-utils (xwininfo) let the window tests find the
# game's window, read its depth, click in it and record a demo from it.

tolo_missing_packages() {
  local pkg
  for pkg in "${TOLO_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      printf '%s\n' "$pkg"
    fi
  done
}

tolo_install_packages() {
  local missing
  missing=$(tolo_missing_packages)
  [ -z "$missing" ] && return 0
  local sudo="" list
  list=$(echo $missing)
  if [ "$(id -u)" != 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      {
        echo "These Debian packages are missing: $list"
        echo "Installing them needs root, and sudo is not available. As root, run:"
        echo "  apt-get update && apt-get install -y --no-install-recommends $list"
        echo "then run this command again."
      } >&2
      exit 1
    fi
    sudo="sudo"
  fi
  echo "Installing: $list"
  $sudo apt-get update
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  tolo_install_packages
fi
