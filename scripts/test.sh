#!/usr/bin/env bash
# Builds and runs every test: a normal build, then an AddressSanitizer +
# UndefinedBehaviorSanitizer build (clang) that also runs each fuzz harness briefly.
# Exits non-zero on any failure.
#   TOLO_FUZZ_SECONDS  seconds per fuzz harness (default 20; 0 skips fuzzing)
#   TOLO_TSAN=0        skip the ThreadSanitizer run of the thread tests
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/setup.sh"
tolo_install_packages

jobs=$(nproc)
fuzz_seconds=${TOLO_FUZZ_SECONDS:-20}
export SDL_AUDIODRIVER=dummy
# The runs have a display (xvfb): a message box must answer at once, not wait for a person.
export TOLO_MESSAGEBOX_ANSWER=default
# The sanitizer run is strict: UBSan findings and ASan errors stop the test.
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0

in_display() {
  # Anything that opens a window needs a real X server; the dummy video driver's
  # 8-bit screen is refused by the display code.
  xvfb-run -a -s "-screen 0 1024x768x24" "$@"
}

status=0

configure_and_test() {
  local name=$1; shift
  local build="$root/build/$name"
  echo "=== $name: configure and build"
  cmake -S "$root" -B "$build" -G Ninja "$@"
  cmake --build "$build" -j "$jobs"
  echo "=== $name: tests"
  if ! (cd "$build" && in_display ctest --output-on-failure -j "$jobs"); then
    status=1
  fi
}

configure_and_test normal -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc

configure_and_test sanitize -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTOLO_SANITIZE=ON -DTOLO_FUZZ=ON -DTOLO_BUILD_BENCH=OFF

# The programs whose tests start threads also run under ThreadSanitizer; only they are built.
tsan_targets=(core_RefCountTest app_PlatformSDLThreadTest app_LoadingThreadTest
              app_GameEntryTest app_AppInitTest app_PlatformSDLMessageBoxTest
              app_DemoLoadingReplayTest resources_ResourceLoadingThreadTest)
if [ "${TOLO_TSAN:-1}" = 1 ]; then
  build="$root/build/tsan"
  echo "=== tsan: configure and build the thread tests"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTOLO_TSAN=ON -DTOLO_BUILD_BENCH=OFF
  cmake --build "$build" -j "$jobs" --target "${tsan_targets[@]}"
  echo "=== tsan: thread tests"
  labels=$(IFS='|'; echo "^(${tsan_targets[*]})\$")
  if ! (cd "$build" && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
        in_display ctest --output-on-failure -j "$jobs" -L "$labels"); then
    status=1
  fi
fi

run_fuzzer() {
  # One harness over a scratch copy of its seed corpus; a crash input lands in
  # build/fuzz-crashes/<name>/ and fails the run.
  local harness=$1 name work seeds log
  name=$(basename "$harness")
  work="$root/build/fuzz-corpus/$name"
  log="$root/build/fuzz-crashes/$name.log"
  mkdir -p "$work" "$root/build/fuzz-crashes/$name"
  seeds="$root/tests/fuzz/corpus/$name"
  [ -d "$seeds" ] || seeds=""
  if "$harness" -max_total_time="$fuzz_seconds" -print_final_stats=0 \
       -artifact_prefix="$root/build/fuzz-crashes/$name/" "$work" $seeds >"$log" 2>&1; then
    echo "fuzz ok: $name"
  else
    echo "FUZZ FAILURE: $name (see $log)"
    tail -n 40 "$log"
    return 1
  fi
}

if [ "$fuzz_seconds" != 0 ]; then
  echo "=== fuzzing, ${fuzz_seconds}s per harness, $jobs at a time"
  pids=()
  for source in "$root"/tests/fuzz/*Fuzzer.cpp; do
    harness="$root/build/sanitize/tests/fuzz/$(basename "$source" .cpp)"
    [ -x "$harness" ] || { echo "FUZZ FAILURE: $harness was not built"; status=1; continue; }
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || status=1; done
    run_fuzzer "$harness" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
fi

if [ $status = 0 ]; then echo "ALL TESTS PASSED"; else echo "TESTS FAILED"; fi
exit $status
