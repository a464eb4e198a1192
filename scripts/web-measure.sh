#!/usr/bin/env bash
# Prints the browser build's compressed download size and its time to first frame in headless
# Chromium (web/measure.mjs); builds it first.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
cmake --preset web >/dev/null
cmake --build --preset web
cd web
exec node measure.mjs
