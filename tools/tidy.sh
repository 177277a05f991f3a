#!/usr/bin/env bash
# Usage: tools/tidy.sh [BUILD] [PATH...]
# Runs clang-tidy with the checks of .clang-tidy (tests/.clang-tidy relaxes a few) over every file that BUILD
# compiles under src/, tools/, tests/ and bench/, or under the given PATHs only. BUILD is a build folder (default
# build/asan) that exports its compile commands and has been built once, so that generated files and precompiled
# headers exist. TIDY_JOBS sets how many run at once (default: all processors). Fails on any finding.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build=${1:-build/asan}
shift || true
paths=("$@")
((${#paths[@]})) || paths=(src/ tools/ tests/ bench/)

if [[ ! -f $build/compile_commands.json ]]; then
    echo "$build has no compile_commands.json: configure it with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON and build it" >&2
    exit 2
fi
# The paths are patterns over the absolute file names in the compile commands.
exec run-clang-tidy-19 -p "$build" -j "${TIDY_JOBS:-$(nproc)}" -quiet "${paths[@]/#/$PWD/}"
