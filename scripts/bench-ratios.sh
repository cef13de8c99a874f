#!/usr/bin/env bash
# Runs the benchmarks of a Release build side by side and prints, for each hot path, our
# median real time over the peer's (ratio = ours / peer). Peers that were not found at
# configure time have no benchmark program; their rows are reported as skipped.
# Usage: scripts/bench-ratios.sh [build-dir]   (default build/release, configured as Release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
if [ ! -d "$build" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLO_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target all >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
run() { # program filter
  local program="$build/bench/bench_$1"
  if [ -x "$program" ]; then
    "$program" --benchmark_filter="$2" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
      --benchmark_format=json >"$out/$1.json" 2>/dev/null
  fi
}
run BlitBench 'Alpha|Colourised|Add'
run XmlBench '.'
run SettingsBench '.'
run DataSyncBench '.'
run ResourceLoadBench '.'
run OutlineBench '.'
run ItemBench '.'

python3 - "$out" <<'PY'
import json, os, sys
out = sys.argv[1]
rows = [
    ("colourised blit", "BlitBench", "BM_OursColourised", "BM_PixmanColourisedOver", 1.5),
    ("additive blit", "BlitBench", "BM_OursAdditive", "BM_PixmanAdd", 1.5),
    ("alpha blit", "BlitBench", "BM_OursAlpha", "BM_PixmanAlphaOver", 1.0),
    ("XML reader", "XmlBench", "BM_OursXmlParser", "BM_PeerExpat", 1.5),
    ("settings round trip", "SettingsBench", "BM_OursSettingsRoundTrip", "BM_PeerSameBytesThroughStdio", 3.0),
    ("vector<int> read", "DataSyncBench", "BM_OursReadIntVector", "BM_PeerAllocateAndCopy", 2.0),
    ("PNG decode", "ResourceLoadBench", "BM_ImageLibDecodesThePictures", "BM_LibpngDecodesThePictures", 1.1),
    ("loading group", "ResourceLoadBench", "BM_ManagerLoadsTheGroup", "BM_LibpngDecodesThePictures", 1.25),
    ("outline 128x128 / tick", "OutlineBench", "BM_CreateOutlineImage/128", "BM_OneTick/manual_time", 0.05),
    # A peer given as a number is a fixed time in nanoseconds: here the 10 ms of one tick.
    ("items' tick", "ItemBench", "BM_ItemsTick", 10e6, 0.01),
    ("dish outline / tick", "ItemBench", "BM_DishOutline", 10e6, 0.05),
]
to_ns = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
print(f"{'work':22} {'ours':>12} {'peer':>12} {'ratio':>7} {'goal':>6}")
for name, program, ours, peer, goal in rows:
    path = os.path.join(out, program + ".json")
    if not os.path.exists(path):
        print(f"{name:22} skipped: bench_{program} not built (peer library missing)")
        continue
    medians = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("aggregate_name") == "median":
            medians[b["run_name"]] = (b["real_time"], b["time_unit"])
    o, unit = medians[ours]
    if isinstance(peer, str):
        p = medians[peer][0]
    else:
        p = peer / to_ns[unit]
    mark = "" if o / p <= goal else "  over goal"
    print(f"{name:22} {o:9.3f} {unit:2} {p:9.3f} {unit:2} {o / p:7.4f} {goal:6.2f}{mark}")
PY
