#!/usr/bin/env bash
# Builds the browser build and plays it in headless Chromium (web/browser.test.mjs). Skips,
# saying why, when the toolchain or the browser is not installed (scripts/setup-web.sh
# installs both).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
for tool in emcc /usr/bin/chromium node; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "web-test: skipped: $tool is not installed (run scripts/setup-web.sh)"
        exit 0
    fi
done
bash scripts/setup-web.sh # the cache mirror and the driver library, when missing
cmake --preset web >/dev/null
cmake --build --preset web
cd web
exec node --test --test-concurrency=1 --test-reporter=spec serve.test.mjs browser.test.mjs phone.test.mjs
