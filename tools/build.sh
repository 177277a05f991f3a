#!/usr/bin/env bash
# Usage: tools/build.sh PRESET [TARGET...]
# Configures the preset when needed and builds it. Progress goes to standard error.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

preset=$1
shift
[[ -f build/$preset/build.ninja ]] || cmake --preset "$preset" >&2
cmake --build "build/$preset" ${1:+--target "$@"} >&2
