#!/usr/bin/env bash
# Builds with ThreadSanitizer into build-tsan/ and runs the tests of the run page and its worker
# (or the suites that match the ctest regex given as the first argument).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
build="$top/build-tsan"
[ -f "$build/build.ninja" ] || cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWICK_TSAN=ON >/dev/null
cmake --build "$build" -- -j"$(nproc)"
cd "$build"
ctest --output-on-failure -R "${1:-tst_outputpage|tst_runcontrols}"
