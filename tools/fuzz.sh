#!/usr/bin/env bash
# Usage: tools/fuzz.sh [SECONDS] [NAME...]
# Builds the fuzz preset and runs the fuzz programs of tests/fuzz/ (or those named) at once, each for SECONDS (300 by
# default). Each grows its corpus in build/fuzz/corpus/NAME from the seeds in tests/fuzz/corpus/NAME, logs to
# build/fuzz/logs/NAME.log and leaves what it finds in build/fuzz/findings/. Fails if any program found something.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds=${1:-300}
shift || true
names=("$@")
if ((${#names[@]} == 0)); then
    for source in tests/fuzz/*_fuzz.cpp; do
        name=${source##*/}
        names+=("${name%_fuzz.cpp}")
    done
fi

tools/build.sh fuzz "${names[@]/%/_fuzz}"

out=build/fuzz
mkdir -p "$out/logs" "$out/findings"
pids=()
for name in "${names[@]}"; do
    mkdir -p "$out/corpus/$name"
    "$out/${name}_fuzz" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$out/findings/$name-" "$out/corpus/$name" "tests/fuzz/corpus/$name" \
        >"$out/logs/$name.log" 2>&1 &
    pids+=($!)
done

failed=0
for index in "${!names[@]}"; do
    name=${names[$index]}
    if ! wait "${pids[$index]}"; then
        failed=1
        echo "$name: FOUND SOMETHING, see $out/logs/$name.log and $out/findings/"
    fi
    # The last status line holds the coverage; the final statistics, the executions.
    status=$(grep -a -E '^#[0-9]+' "$out/logs/$name.log" | tail -n 1 || true)
    runs=$(grep -a -m 1 'stat::number_of_executed_units' "$out/logs/$name.log" | awk '{print $2}' || true)
    speed=$(grep -a -m 1 'stat::average_exec_per_sec' "$out/logs/$name.log" | awk '{print $2}' || true)
    echo "$name: ${runs:-?} runs, ${speed:-?} a second; ${status#*	}"
done
exit "$failed"
