#!/usr/bin/env bash
# Builds Tarnwick and runs every test suite with ctest (offscreen, no display needed).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
cd "$top/build"
ctest --output-on-failure -j"$(nproc)" "$@"
