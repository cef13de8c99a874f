#!/usr/bin/env bash
# Plays every level of the story and of the expert story to its end twice, served perfectly by
# the harness and served by nobody, for a player who has picked an item before every level up
# to it, and prints a line per run: story, level index, service and how the level ended. Every
# level should be won with the top award the first way and lost the second; the lines that
# are not are printed again at the end, and the status is 1 when there are any.
# Usage: sweep-levels.sh HARNESS RESOURCES [JOBS]   (JOBS runs at a time, 3 by default)
set -euo pipefail
harness=$(realpath "$1")
resources=$(realpath "$2")
jobs=${3:-3}
script="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tests/game/scripts/level-to-end.txt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {
    local story=$1 index=$2 serve=$3
    local dir="$work/$story-$index-$serve"
    mkdir -p "$dir"
    local end="the run failed"
    if "$harness" --resources "$resources" --appdata "$dir" --script "$script" --dump "$dir/end.json" \
        --level "$index" --player "story=$story,max=$index,tutorial=done,choices=$((index + 1))" \
        --autoserve "$serve" >/dev/null 2>"$dir/err"; then
        end=$(tr -d ' \n' <"$dir/end.json" | grep -o '"end":{[^}]*}' || echo "no end")
    fi
    echo "$story $index $serve $end"
    rm -rf "$dir"
}
export -f run
export harness resources script work

for story in 0 1; do
    for index in $(seq 0 119); do
        echo "$story $index perfect"
        echo "$story $index none"
    done
done | xargs -P "$jobs" -n 3 bash -c 'run "$@"' _ | sort -k1,1n -k2,2n -k3,3 | tee "$work/all.txt"

if grep -v -e 'perfect "end":{"won":true,"award":3}$' -e 'none "end":{"won":false,"award":0}$' "$work/all.txt" >"$work/off.txt"; then
    echo "not as they should end:"
    cat "$work/off.txt"
    exit 1
fi
