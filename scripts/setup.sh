#!/usr/bin/env bash
# Installs the Debian packages the game or the tests need, where missing.
# Sourced by run.sh (the game: tolo_install_packages) and test.sh (the game and its tests:
# tolo_install_packages test); run on its own it installs both sets. Safe to run again.
set -euo pipefail

# What building and running the game takes: the compiler and build tools, the libraries
# the program links, the content generator's Python with its picture library, fonts (the
# titles' display face among them) and Ogg encoder, the OpenGL drivers, and the virtual X server that run.sh starts the game in
# when there is no display.
TOLO_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl1.2-dev libsdl-mixer1.2-dev
  libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri libx11-dev
  libpng-dev libjpeg62-turbo-dev zlib1g-dev libssl-dev
  python3 python3-pil fonts-dejavu-core fonts-comfortaa fonts-noto-color-emoji xfonts-base vorbis-tools
  xvfb xauth
)
# What the tests, the benchmarks and the sanitizer and fuzz builds add.
TOLO_TEST_PACKAGES=(
  ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev llvm lld imagemagick libpixman-1-dev libsdl-gfx1.2-dev libexpat1-dev
  libxml2-utils jq xdotool x11-utils
  dosfstools exfatprogs exfat-fuse
)
# ccache keeps the test builds' compiled files between runs and checkouts; lld links the
# several hundred test programs several times faster than the default linker.
# llvm brings llvm-symbolizer: without it a sanitizer report or a fuzz crash shows bare
# addresses instead of functions, files and lines. imagemagick's convert checks the picture
# codecs; pixman, SDL_gfx and expat are the peers the benchmarks measure against.
# libxml2-utils brings xmllint, which the game data check runs; jq reads the game harness's
# JSON dumps in checks. xdotool and x11-utils (xwininfo) let the window tests find the
# game's window, read its depth, click in it and record a demo from it. dosfstools, exfatprogs
# and exfat-fuse make and mount the small FAT file system (no hard links) that keeping a
# damaged file aside is tried on, where the kernel's vfat or FUSE can be used.

# tolo_missing_packages [test]: the packages of the set not installed, one a line.
tolo_missing_packages() {
  local pkg packages=("${TOLO_PACKAGES[@]}")
  [ "${1:-}" = test ] && packages+=("${TOLO_TEST_PACKAGES[@]}")
  for pkg in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      printf '%s\n' "$pkg"
    fi
  done
}

# tolo_install_packages [test]: the game's packages, and with "test" the tests' as well.
tolo_install_packages() {
  local missing
  missing=$(tolo_missing_packages "${1:-}")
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
  tolo_install_packages test
fi
