#!/usr/bin/env bash
# Fails on an #include that breaks the tiers (core; framework: app graphics ui resources;
# game: items levels kitchen app screens). A header may include core, its own folder and
# folders to its left in its tier; a source file any folder of its tier; a tier only lower
# tiers. src/main.cpp may include anything. It also fails on a header that includes an X11
# header (or GLX's, which includes Xlib): Xlib's macros (None, Bool, Status, ButtonPress, ...)
# would reach every file including ours. Usage: check-includes.sh [source root]
set -euo pipefail
src=${1:-"$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/src"}
cd "$src"
status=0
if find . -name '*.h' | sed 's|^\./||' | sort |
     xargs -r grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(X11/|GL/glx\.h>)' |
     sed -E 's/^([^:]*):[[:space:]]*#[[:space:]]*include[[:space:]]*<([^>]*)>.*/\1: includes <\2> in a header: keep it in the source file/' |
     grep .; then
  status=1
fi
find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort | xargs grep -H '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
awk '
BEGIN {
  n = split("core app graphics ui resources game/items game/levels game/kitchen game/app game/screens", order, " ")
  for (i = 1; i <= n; i++) rank[order[i]] = i
}
function folder(path,  parts) { split(path, parts, "/"); return parts[1] == "game" ? parts[1] "/" parts[2] : parts[1] }
function tier(f) { return f == "core" ? 0 : (f ~ /^game\//) ? 2 : 1 }
{
  file = substr($0, 1, index($0, ":") - 1)
  if (file == "main.cpp") next
  match($0, /"[^"]*"/); included = substr($0, RSTART + 1, RLENGTH - 2)
  from = folder(file); to = folder(included)
  if (!(to in rank)) next
  bad = tier(to) > tier(from) || (tier(to) == tier(from) && file ~ /\.h$/ && rank[to] > rank[from])
  if (bad) { print file ": includes " included ", above its place in the tiers"; status = 1 }
}
END { exit status }' || status=1
exit "$status"
