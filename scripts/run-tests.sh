#!/usr/bin/env bash
# Runs the test suite of a preset; further arguments go to ctest (e.g. -R Pattern). Without a
# display the window tests get a virtual one (Xvfb), so they run instead of skipping.
set -euo pipefail
preset="${1:-dev}"
shift || true
if [[ -z "${DISPLAY:-}" ]] && command -v xvfb-run >/dev/null 2>&1; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset "$preset" "$@"
fi
exec ctest --preset "$preset" "$@"
