#!/usr/bin/env bash
# Builds and runs every test, one timed phase after another:
#   normal    gcc, optimised with debug information: every test program
#   release   the program players get, built as scripts/run.sh builds it (static tiers, no
#             developer tools), started to its settled main menu and quit with status 0
#   sanitize  clang with AddressSanitizer + UndefinedBehaviorSanitizer: every test program
#   tsan      clang with ThreadSanitizer: the programs labelled "tsan" (their tests start threads)
#   fuzzing   each libFuzzer harness of the sanitize build, briefly, over its seed corpus,
#             within a memory limit
# and closes with one line, "N passed, M failed", the failures listed just above it.
# Exits non-zero on any failure.
#   TOLO_FUZZ_SECONDS  seconds per fuzz harness (default 20; 0 skips fuzzing)
#   TOLO_TSAN=0        skip the ThreadSanitizer phase
#   TOLO_JOBS          jobs at a time (default: one per core)
#   TOLO_TIME_BUDGET_MINUTES  minutes the whole run should end within (default 75): the
#                      fuzzing phase, the last, shortens its harnesses' seconds to fit
# The tests' scratch files go to a folder made for the run under $TMPDIR (or /tmp),
# removed at the end, or kept for a look when something failed.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/setup.sh"
tolo_install_packages test

jobs=${TOLO_JOBS:-$(nproc)}
fuzz_seconds=${TOLO_FUZZ_SECONDS:-20}
fuzz_budget_minutes=${TOLO_TIME_BUDGET_MINUTES:-75}
export SDL_AUDIODRIVER=dummy
# The runs have a display (xvfb): a message box must answer at once, not wait for a person.
export TOLO_MESSAGEBOX_ANSWER=default
# The virtual screen's depth (24-bit visuals are 32 bits per pixel), checked by the window tests.
export TOLO_EXPECT_BITS_PER_PIXEL=32
# The sanitizer run is strict: UBSan findings and ASan errors stop the test.
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tolo-test.XXXXXX")
keep_scratch=0
trap '[ "$keep_scratch" = 1 ] || rm -rf "$scratch"' EXIT
# GoogleTest's TempDir() looks at TEST_TMPDIR before TMPDIR.
export TMPDIR="$scratch" TEST_TMPDIR="$scratch"

in_display() {
  # Anything that opens a window needs a real X server; the dummy video driver's
  # 8-bit screen is refused by the display code.
  # -noreset: the server would otherwise restart whenever its last client leaves, and a
  # window test starting at that moment could not connect.
  xvfb-run -a -s "-screen 0 1024x768x${TOLO_XVFB_DEPTH:-24} -noreset" "$@"
}

# ---- tallies: each test, fuzz harness, check or failed build counts once, in its phase
passed=0
failed=0
failures=()
phase_lines=()
# A step that only sets status=1 still fails the run (see the summary).
status=0

elapsed() {
  printf '%dm%02ds' $(($1 / 60)) $(($1 % 60))
}

phase_begin() {
  phase=$1
  phase_passed=0
  phase_failed=0
  phase_build_seconds=0
  phase_started=$SECONDS
  echo
  echo "=== $phase: $2"
}

phase_end() {
  if [ $((phase_passed + phase_failed)) = 0 ]; then
    echo "=== $phase: nothing to run"
    return
  fi
  local line total=$((SECONDS - phase_started)) times
  times=$(elapsed "$total")
  if [ "$phase_build_seconds" != 0 ]; then
    times="$times (build $(elapsed "$phase_build_seconds"), tests $(elapsed $((total - phase_build_seconds))))"
  fi
  line=$(printf '%-9s %5d passed, %d failed   %s' "$phase" "$phase_passed" "$phase_failed" "$times")
  echo "=== $line"
  phase_lines+=("$line")
  passed=$((passed + phase_passed))
  failed=$((failed + phase_failed))
}

count_passes() { phase_passed=$((phase_passed + $1)); }
count_failure() {
  phase_failed=$((phase_failed + 1))
  failures+=("$phase: $1")
}

# step <what> <command...>: one timed step of a phase; fails when the command fails.
step() {
  local what=$1 started=$SECONDS
  shift
  echo "--- $what"
  if "$@"; then
    echo "--- $what: done in $(elapsed $((SECONDS - started)))"
  else
    echo "--- $what: FAILED after $(elapsed $((SECONDS - started)))"
    return 1
  fi
}

# run_check <name> <command...>: a check that needs no build counts as one test.
run_check() {
  local name=$1
  shift
  if step "$name" "$@"; then count_passes 1; else count_failure "$name"; fi
}

configure() {
  local build=$1
  shift
  cmake -S "$root" -B "$build" -G Ninja --log-level=NOTICE "$@"
}

# build <folder> [targets...]: keeps going past a program that fails to build, so that
# the others still build and run; the missing one then shows as a failed test.
build() {
  local build=$1
  shift
  local targets=()
  [ $# = 0 ] || targets=(--target "$@")
  cmake --build "$build" -j "$jobs" "${targets[@]}" -- -k 0 --quiet
}

# run_ctest <folder> [ctest options...]: runs the tests and counts them from CTest's summary.
# Its log is <folder>/ctest.log, or the file ctest_log names.
run_ctest() {
  local build=$1
  shift
  local log="${ctest_log:-$build/ctest.log}" rc=0
  (cd "$build" && in_display ctest --output-on-failure --no-label-summary --no-tests=error \
     -j "$jobs" "$@") 2>&1 | tee "$log" || rc=$?
  local summary total failed_here name
  summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+$' "$log" | tail -n 1 || true)
  if [ -z "$summary" ]; then
    count_failure "no test ran (CTest exit status $rc, see $log)"
    return 0
  fi
  total=${summary##* out of }
  failed_here=$(sed -E 's/.*, ([0-9]+) tests failed.*/\1/' <<<"$summary")
  count_passes $((total - failed_here))
  local listed=0 checker_crashes=() crashed
  crashed=$(leak_checker_crashes "$log")
  while IFS= read -r name; do
    listed=$((listed + 1))
    if [ -n "${rerun_leak_checker_crashes:-}" ] && grep -qxF "${name% (*}" <<<"$crashed"; then
      checker_crashes+=("${name% (*}")
    else
      count_failure "$name"
    fi
  done < <(sed -n '/^The following tests FAILED:/,/^[^[:space:]]/s/^[[:space:]]*[0-9]* - //p' "$log")
  if [ ${#checker_crashes[@]} != 0 ]; then
    rerun_after_checker_crash "$build" "${checker_crashes[@]}"
  fi
  while [ "$listed" -lt "$failed_here" ]; do
    count_failure "a test CTest did not name (see $log)"
    listed=$((listed + 1))
  done
  if [ "$failed_here" = 0 ] && [ "$rc" != 0 ]; then
    count_failure "CTest exited with status $rc (see $log)"
  fi
  return 0
}

# leak_checker_crashes <ctest log>: the failed tests that passed and whose leak checker then
# crashed, one name a line (scripts/leak-checker-crashes.awk says why they run again).
leak_checker_crashes() {
  awk -f "$root/scripts/leak-checker-crashes.awk" "$1" | sort -u
}

# rerun_after_checker_crash <folder> <test...>: runs once more the tests whose leak checker
# crashed; each counts by its second run, which must pass with its leaks checked.
rerun_after_checker_crash() {
  local build=$1 name
  shift
  echo "--- the leak checker itself crashed in: $*; running them once more"
  for name in "$@"; do
    local escaped
    escaped=$(sed 's/[][\.*^$+?(){}|]/\\&/g' <<<"$name")
    if (cd "$build" && in_display ctest --output-on-failure --no-label-summary --no-tests=error \
          -R "^${escaped}\$") 2>&1 | tee -a "$build/ctest-rerun.log" | tail -n 3 | grep -q '100% tests passed'; then
      echo "--- $name: passed at its second run"
      count_passes 1
    else
      count_failure "$name (the leak checker crashed at its first run)"
    fi
  done
}

# The programs whose tests carry a CTest label, read from a tree whose programs are built
# (CTest finds a program's tests by running it): the names of the test commands.
programs_labelled() {
  # A test that runs on an X screen of its own names scripts/own-x-screen.sh first, then its
  # program.
  (cd "$1" && ctest -N -V -L "$2") |
    sed -n 's/^[0-9]*: Test command: \([^ ]*own-x-screen\.sh "*\)\{0,1\}\([^ "]*\).*/\2/p' |
    xargs -r -n 1 basename | sort -u || true
}

# test_tree <folder> <targets|all> <ctest options...>: builds the configured tree and runs
# its tests; a failed build counts once, the programs it missed show among the tests.
test_tree() {
  local build=$1 targets=$2 started=$SECONDS
  shift 2
  if [ "$targets" = all ]; then
    step "build" build "$build" || count_failure "build (see above)"
  else
    # shellcheck disable=SC2086
    step "build" build "$build" $targets || count_failure "build (see above)"
  fi
  phase_build_seconds=$((phase_build_seconds + SECONDS - started))
  step "tests" run_ctest "$build" "$@"
}

# ---- checks that need no build, one line each: run_check <name> <command...>
phase_begin checks "source checks"
run_check includes "$root/scripts/check-includes.sh"
run_check notice-dialog-id "$root/scripts/check-notice-dialog-id.sh"
phase_end

# ---- normal
normal="$root/build/normal"
phase_begin normal "gcc build, every test program"
if step "configure" configure "$normal" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
     -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc; then
  test_tree "$normal" all
  # The window tests again on a 16-bit (5-6-5) screen, with the play-through's pictures of
  # the harness's 16-bit screen.
  ctest_log="$normal/ctest-16bit.log" TOLO_XVFB_DEPTH=16 TOLO_EXPECT_BITS_PER_PIXEL=16 \
    step "window tests at 16 bits" run_ctest "$normal" \
      -R "^(graphics\.sdldisplay|tools\.showcase|app\.productionwiring|game_app\.gamewiring|game_app\.programwindow)\.|^game_app\.playthrough\..*Bits16$"
else
  count_failure "configure (see above)"
fi
phase_end

# ---- release: the test builds make the tiers shared and build the developer tools in; the
# program players get links them static without the tools, and is built by run.sh's own lines.
# The normal tree's window test of the program starts it, with a home and data folder of its
# own, waits for the settled main menu and quits it through the menu's Quit.
release="$root/build/release"
phase_begin release "the program players get (scripts/run.sh's build), to its main menu and out"
started=$SECONDS
if step "build" env CMAKE_BUILD_PARALLEL_LEVEL="$jobs" "$root/scripts/run.sh" --build-only; then
  phase_build_seconds=$((SECONDS - started))
  mkdir -p "$scratch/release-home"
  ctest_log="$release/ctest.log" HOME="$scratch/release-home" TOLO_GAME_PROGRAM="$release/bin/frittoruza2" \
    step "main menu and quit" run_ctest "$normal" \
      -R '^game_app\.programwindow\.ProgramWindowTest\.ShowsTheMainMenuAndQuitsWithStatusZeroAndThePlayersSaved$'
else
  phase_build_seconds=$((SECONDS - started))
  count_failure "build (see above)"
fi
phase_end

# ---- sanitize (its fuzz harnesses run in the fuzzing phase)
sanitize="$root/build/sanitize"
phase_begin sanitize "clang with AddressSanitizer + UndefinedBehaviorSanitizer, every test program"
if step "configure" configure "$sanitize" -DCMAKE_BUILD_TYPE=Debug \
     -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
     -DTOLO_SANITIZE=ON -DTOLO_FUZZ=ON -DTOLO_BUILD_BENCH=OFF; then
  rerun_leak_checker_crashes=1 test_tree "$sanitize" all
else
  count_failure "configure (see above)"
fi
phase_end

# ---- tsan: only the programs whose tests start threads, labelled "tsan" in CMake, are
# built; the normal tree, built already, names them.
if [ "${TOLO_TSAN:-1}" = 1 ]; then
  tsan="$root/build/tsan"
  phase_begin tsan "clang with ThreadSanitizer, the programs labelled tsan"
  tsan_programs=$(programs_labelled "$normal" tsan)
  if [ -z "$tsan_programs" ]; then
    count_failure "no built program carries the tsan label"
  elif step "configure" configure "$tsan" -DCMAKE_BUILD_TYPE=Debug \
         -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTOLO_TSAN=ON -DTOLO_BUILD_BENCH=OFF; then
    echo "programs: $(echo $tsan_programs)"
    test_tree "$tsan" "$tsan_programs" -L tsan
  else
    count_failure "configure (see above)"
  fi
  phase_end
fi

# ---- fuzzing
run_fuzzer() {
  # One harness over a scratch copy of its seed corpus; a crash input lands in
  # build/fuzz-crashes/<name>/. Its verdict goes to a file: it runs in the background.
  local harness=$1 verdicts=$2 name work seeds log
  name=$(basename "$harness")
  work="$root/build/fuzz-corpus/$name"
  log="$root/build/fuzz-crashes/$name.log"
  mkdir -p "$work" "$root/build/fuzz-crashes/$name"
  seeds="$root/tests/fuzz/corpus/$name"
  [ -d "$seeds" ] || seeds=""
  # A harness whose reader takes far more memory than any input needs fails: one allocation
  # over 256 MB, or 1 GB in all (the harnesses run in under 400 MB over their first seconds
  # and under 650 MB over minutes, the sanitizer's own memory included).
  # shellcheck disable=SC2086
  if "$harness" -max_total_time="$fuzz_seconds" -print_final_stats=0 -rss_limit_mb=1024 -malloc_limit_mb=256 \
       -artifact_prefix="$root/build/fuzz-crashes/$name/" "$work" $seeds >"$log" 2>&1; then
    echo "fuzz ok: $name"
    echo passed >"$verdicts/$name"
  else
    echo "FUZZ FAILURE: $name (see $log)"
    tail -n 40 "$log"
    echo "failed (see $log)" >"$verdicts/$name"
  fi
}

# The fuzzing phase comes last and fits what is left of the run's time budget (CI stops a
# run at 90 minutes): on a slow machine each harness gets fewer seconds, never none.
fit_fuzz_seconds() {
  local harnesses=$1 left=$((fuzz_budget_minutes * 60 - SECONDS)) fitted
  fitted=$(( left > 0 ? left * jobs / harnesses : 0 ))
  [ "$fitted" -lt "$fuzz_seconds" ] || fitted=$fuzz_seconds
  [ "$fitted" -ge 3 ] || fitted=3
  echo "$fitted"
}

if [ "$fuzz_seconds" != 0 ]; then
  harness_count=$(ls "$root"/tests/fuzz/*Fuzzer.cpp | wc -l)
  wanted_seconds=$fuzz_seconds
  fuzz_seconds=$(fit_fuzz_seconds "$harness_count")
  [ "$fuzz_seconds" = "$wanted_seconds" ] ||
    echo "(fuzzing shortened from ${wanted_seconds}s to ${fuzz_seconds}s per harness to end within ${fuzz_budget_minutes} minutes)"
  phase_begin fuzzing "${fuzz_seconds}s per harness, $jobs at a time"
  verdicts="$root/build/fuzz-verdicts"
  rm -rf "$verdicts"
  mkdir -p "$verdicts"
  started=()
  for source in "$root"/tests/fuzz/*Fuzzer.cpp; do
    name=$(basename "$source" .cpp)
    harness="$sanitize/tests/fuzz/$name"
    if [ ! -x "$harness" ]; then
      count_failure "$name was not built"
      continue
    fi
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    run_fuzzer "$harness" "$verdicts" &
    started+=("$name")
  done
  wait
  for name in "${started[@]}"; do
    if [ ! -f "$verdicts/$name" ]; then
      count_failure "$name stopped without a verdict"
    elif [ "$(cat "$verdicts/$name")" = passed ]; then
      count_passes 1
    else
      count_failure "$name $(cat "$verdicts/$name")"
    fi
  done
  phase_end
fi

# ---- summary: the closing line is the run's one total
echo
echo "=== summary"
printf '%s\n' "${phase_lines[@]}"
# A test machine's disk is not always large: what the run left in build/ shows how near it came.
echo "disk: $(du -sh "$root/build" 2>/dev/null | cut -f1) in build/, $(df -h --output=avail "$root" | tail -n 1 | tr -d ' ') left"
if [ "$status" != 0 ] && [ "$failed" = 0 ]; then
  failed=1
  failures+=("a step outside the counted tests failed (see above)")
fi
if [ "$failed" != 0 ]; then
  keep_scratch=1
  echo "The tests' scratch files are kept in $scratch"
  echo "Failed:"
  printf '  %s\n' "${failures[@]}"
fi
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
