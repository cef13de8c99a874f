#!/usr/bin/env bash
# Builds the game and starts it: the window opens at the loading screen and goes on to the
# main menu. Without a display it runs inside a virtual one.
#   run.sh --build-only  builds the program and starts nothing: the test command builds the
#                        program players get this way, then starts it under its own checks.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/setup.sh"
tolo_install_packages

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOLO_BUILD_TESTS=OFF -DTOLO_BUILD_BENCH=OFF
cmake --build "$build" --target frittoruza2
[ "${1:-}" != --build-only ] || exit 0

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$build/bin/frittoruza2"
fi
exec "$build/bin/frittoruza2"
