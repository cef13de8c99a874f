#!/usr/bin/env bash
# Runs the benchmarks of a Release build side by side and prints, for each hot path, our
# median real time over the peer's (ratio = ours / peer) with its goal. Each benchmark runs
# BENCH_RUNS times (default 5) and a row takes the median of those runs, so one run upset by
# a busy machine does not decide it; the runs of one program are interleaved in random order,
# so a slow spell falls on our side and the peer's alike. The build folder is the script's
# own and is always configured as Release with the benchmarks on, so a folder left without
# them (such as the run command's build/release) is never used as it is. A row is reported
# as skipped only when configuring found its peer library missing.
# Usage: [BENCH_RUNS=N] scripts/bench-ratios.sh [build-dir]   (default build/release-bench)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release-bench}
runs=${BENCH_RUNS:-5}
if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then
  echo "bench-ratios: BENCH_RUNS must be a whole number from 1, not '$runs'" >&2
  exit 2
fi

mkdir -p "$build"
configure_log="$build/bench-ratios-configure.log"
if ! cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLO_BUILD_BENCH=ON -DTOLO_BUILD_TESTS=OFF \
  >"$configure_log" 2>&1; then
  cat "$configure_log" >&2
  echo "bench-ratios: configuring $build failed" >&2
  exit 1
fi

programs=(BlitBench FrameBench NativeStretchBench XmlBench SettingsBench DataSyncBench ResourceLoadBench OutlineBench ItemBench OrderBench CombinerBench LevelSetupBench KitchenTickBench KitchenFrameBench MapFrameBench)
targets=()
available=$(cmake --build "$build" --target help 2>/dev/null || true)
for program in "${programs[@]}"; do
  if grep -q "bench_$program\b" <<<"$available"; then
    targets+=("bench_$program")
  fi
done
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$build" -j "${BENCH_JOBS:-3}" --target "${targets[@]}" >"$build/bench-ratios-build.log" 2>&1 || {
    tail -n 40 "$build/bench-ratios-build.log" >&2
    echo "bench-ratios: building the benchmarks failed" >&2
    exit 1
  }
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
run() { # program filter
  local program="$build/bench/bench_$1"
  # A program left over from an earlier configuration is not this one's.
  if [[ " ${targets[*]} " == *" bench_$1 "* ]] && [ -x "$program" ]; then
    # Every run is kept in the output: the median is taken below, whatever the run count.
    if ! "$program" --benchmark_filter="$2" --benchmark_repetitions="$runs" \
      --benchmark_enable_random_interleaving=true --benchmark_format=json >"$out/$1.json" 2>"$out/$1.err"; then
      echo "bench_$1 failed: $(tail -n 1 "$out/$1.err")" >"$out/$1.failed"
    fi
  fi
}
run BlitBench 'Alpha|Colourised|Add'
run FrameBench '.'
run NativeStretchBench '(Opaque32|NearestSrc32|Alpha32|NearestOver32|Mirror32|NearestOverMirror32|Additive32|NearestAdd32|Filtered32|BilinearOver32)/(96|40)$'
run XmlBench '.'
run SettingsBench '.'
run DataSyncBench '.'
run ResourceLoadBench '.'
run OutlineBench '.'
run ItemBench '.'
run OrderBench '.'
run CombinerBench 'HoverRound'
run LevelSetupBench '.'
run KitchenTickBench '.'
run KitchenFrameBench '.'
run MapFrameBench '.'

python3 - "$out" "$configure_log" "$runs" <<'PY'
import json, os, re, statistics, sys
out, configure_log, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
# (work, program, ours, peer, goal); a goal of None marks a row kept for reference only; a
# peer given as a number is a fixed time in nanoseconds (the 10 ms of one game tick).
rows = [
    ("frame 32 bits", "FrameBench", "BM_OursFrame32", "BM_PixmanFrame32", 1.5),
    ("frame 16 bits", "FrameBench", "BM_OursFrame16", "BM_PixmanFrame16", 1.2),
    ("opaque stretch 32", "NativeStretchBench", "OursStretch/Opaque32/96", "PixmanStretch/NearestSrc32/96", 1.5),
    ("alpha stretch 32", "NativeStretchBench", "OursStretch/Alpha32/96", "PixmanStretch/NearestOver32/96", 1.2),
    ("mirrored stretch 32", "NativeStretchBench", "OursStretch/Mirror32/96", "PixmanStretch/NearestOverMirror32/96", 1.2),
    ("additive stretch 32", "NativeStretchBench", "OursStretch/Additive32/96", "PixmanStretch/NearestAdd32/96", 1.5),
    ("filtered stretch 32", "NativeStretchBench", "OursStretch/Filtered32/96", "PixmanStretch/BilinearOver32/96", 2.0),
    ("opaque stretch 32 /40", "NativeStretchBench", "OursStretch/Opaque32/40", "PixmanStretch/NearestSrc32/40", 1.5),
    ("alpha stretch 32 /40", "NativeStretchBench", "OursStretch/Alpha32/40", "PixmanStretch/NearestOver32/40", 1.2),
    ("mirror stretch 32 /40", "NativeStretchBench", "OursStretch/Mirror32/40", "PixmanStretch/NearestOverMirror32/40", 1.2),
    ("additive stretch 32 /40", "NativeStretchBench", "OursStretch/Additive32/40", "PixmanStretch/NearestAdd32/40", 1.5),
    ("filtered stretch 32 /40", "NativeStretchBench", "OursStretch/Filtered32/40", "PixmanStretch/BilinearOver32/40", 2.0),
    ("colourised blit", "BlitBench", "BM_OursColourised", "BM_PixmanColourisedOver", 1.0),
    ("additive blit", "BlitBench", "BM_OursAdditive", "BM_PixmanAdd", 1.0),
    ("alpha blit", "BlitBench", "BM_OursAlpha", "BM_PixmanAlphaOver", 1.0),
    ("XML reader", "XmlBench", "BM_OursXmlParser", "BM_PeerExpat", 1.0),
    ("settings (hash map store)", "SettingsBench", "BM_OursSettingsRoundTrip", "BM_PeerHashMapStore", 1.5),
    ("settings (keyed work only)", "SettingsBench", "BM_OursSettingsRoundTrip", "BM_PeerHashMapSameBytes", None),
    ("settings (disk only)", "SettingsBench", "BM_OursSettingsRoundTrip", "BM_PeerSameBytesThroughStdio", None),
    ("vector<int> read", "DataSyncBench", "BM_OursReadIntVector", "BM_PeerAllocateAndCopy", 2.0),
    ("PNG decode", "ResourceLoadBench", "BM_ImageLibDecodesThePictures", "BM_LibpngDecodesThePictures", 1.1),
    ("loading group", "ResourceLoadBench", "BM_ManagerLoadsTheGroup", "BM_LibpngDecodesThePictures", 1.25),
    ("outline 128x128 / tick", "OutlineBench", "BM_CreateOutlineImage/128", "BM_OneTick/manual_time", 0.05),
    ("items' tick", "ItemBench", "BM_ItemsTick", 10e6, 0.01),
    ("dish outline / tick", "ItemBench", "BM_DishOutline", 10e6, 0.05),
    ("8 orders asked / tick", "OrderBench", "BM_OrderQuestions", 10e6, 0.05),
    ("1000-try order / tick", "OrderBench", "BM_SecondaryRequiredCustomer", 10e6, 0.20),
    ("hover round / tick", "CombinerBench", "BM_HoverRound", 10e6, 0.01),
    ("level 0 set-up / XML", "LevelSetupBench", "BM_InitLevel/0", "BM_ReadLevelFiles/0", 8.0),
    ("level 4 set-up / XML", "LevelSetupBench", "BM_InitLevel/4", "BM_ReadLevelFiles/4", 8.0),
    ("level 0 set-up / tick", "LevelSetupBench", "BM_InitLevel/0", 10e6, 0.5),
    ("level 4 set-up / tick", "LevelSetupBench", "BM_InitLevel/4", 10e6, 0.5),
    ("customer batch / tick", "LevelSetupBench", "BM_AddMoreCustomers", 10e6, 0.5),
    ("100 kitchen ticks / tick", "KitchenTickBench", "BM_KitchenTick", 10e6, 1.0),
    ("robot choice / tick", "KitchenTickBench", "BM_RobotChoice", 10e6, 0.01),
    ("kitchen frame 32 / tick", "KitchenFrameBench", "BM_KitchenSteady32", 10e6, 0.5),
    ("kitchen frame 16 / tick", "KitchenFrameBench", "BM_KitchenSteady16", 10e6, 0.5),
    ("kitchen blink 32 / tick", "KitchenFrameBench", "BM_KitchenBlink32", 10e6, 0.8),
    ("kitchen blink 16 / tick", "KitchenFrameBench", "BM_KitchenBlink16", 10e6, 0.8),
    ("kitchen clouds 32 / tick", "KitchenFrameBench", "BM_KitchenClouds32", 10e6, 0.8),
    ("kitchen clouds 16 / tick", "KitchenFrameBench", "BM_KitchenClouds16", 10e6, 0.8),
    ("kitchen boats 32 / tick", "KitchenFrameBench", "BM_KitchenBoats32", 10e6, 0.8),
    ("kitchen boats 16 / tick", "KitchenFrameBench", "BM_KitchenBoats16", 10e6, 0.8),
    ("map frame 32 / tick", "MapFrameBench", "BM_MapFrame32", 10e6, 0.5),
    ("map frame 16 / tick", "MapFrameBench", "BM_MapFrame16", 10e6, 0.5),
]

# What configuring said of each program it left out.
configure = open(configure_log).read()
no_benchmark = "Google Benchmark not found" in configure
missing = {}
for lib, name in re.findall(r"(\S+) not found: (\w+) skipped", configure):
    missing.setdefault(name, []).append(lib)

def skip_reason(program):
    if no_benchmark:
        return "skipped: Google Benchmark missing"
    if program in missing:
        return "skipped: peer library missing (" + ", ".join(missing[program]) + ")"
    return None

print(f"median of {runs} run(s) per benchmark")
print(f"{'work':22} {'ours':>12} {'peer':>12} {'ratio':>7} {'goal':>6}")
over = 0
for name, program, ours, peer, goal in rows:
    reason = skip_reason(program)
    if reason:
        print(f"{name:22} {reason}")
        continue
    failed = os.path.join(out, program + ".failed")
    path = os.path.join(out, program + ".json")
    if os.path.exists(failed):
        print(f"{name:22} {open(failed).read().strip()}")
        continue
    if not os.path.exists(path):
        print(f"{name:22} bench_{program} was not built")
        continue
    # The single runs, not the aggregates: those are left out when there is only one run.
    times = {}
    for b in json.load(open(path)).get("benchmarks", []):
        if b.get("run_type", "iteration") == "iteration" and not b.get("error_occurred"):
            times.setdefault(b.get("run_name", b["name"]), []).append((b["real_time"], b["time_unit"]))
    medians = {name: (statistics.median(t for t, _ in samples), samples[0][1]) for name, samples in times.items()}
    if not isinstance(peer, str):
        medians["fixed"] = (peer, "ns")
        peer = "fixed"
    absent = [n for n in (ours, peer) if n not in medians]
    if absent:
        print(f"{name:22} no result for {', '.join(absent)} in bench_{program}")
        continue
    (o, unit), (p, peer_unit) = medians[ours], medians[peer]
    # Both in milliseconds, whatever unit each benchmark reports in.
    to_ms = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    o, p = o * to_ms[unit], p * to_ms[peer_unit]
    ratio = o / p
    goal_text = f"{goal:6.2f}" if goal is not None else f"{'ref':>6}"
    mark = ""
    if goal is not None and ratio > goal:
        mark = "  over goal"
        over += 1
    ratio_text = f"{ratio:7.2f}" if ratio >= 0.1 else f"{ratio:7.4f}"
    print(f"{name:22} {o:9.3f} ms {p:9.3f} ms {ratio_text} {goal_text}{mark}")
print(f"{over} row(s) over goal")
PY
