#!/usr/bin/env bash
# Builds the display showcase and starts it (the game's screens do not exist yet; the
# window shows the drawing paths' test scenes). Arguments go to the showcase, e.g.
# --updates 500 --screenshot shot.png. Without a display it runs inside a virtual one.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/setup.sh"
tolo_install_packages

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOLO_BUILD_TESTS=OFF -DTOLO_BUILD_BENCH=OFF
cmake --build "$build" --target display_showcase

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$build/tools/showcase/display_showcase" "$@"
fi
exec "$build/tools/showcase/display_showcase" "$@"
