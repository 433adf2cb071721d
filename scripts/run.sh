#!/usr/bin/env bash
# Builds Tarnwick and starts the wizard.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
exec "$top/build/tarnwick" "$@"
