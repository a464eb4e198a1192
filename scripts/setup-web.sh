#!/usr/bin/env bash
# Installs what the browser build and its test need, when missing: the WebAssembly toolchain,
# the browser the test drives, and the driver library (npm, told not to fetch a browser of its
# own). The toolchain's library cache is read-only where the package puts it, so a writable
# mirror of it (links to the packaged files) is made under build/emcache.
# Uses sudo when not root. Safe to run again: it does nothing when all is present.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
packages=(emscripten chromium python3 fonttools fonts-dejavu-core libfmt-dev nlohmann-json3-dev libglm-dev libstb-dev)
missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
    echo "setup-web: installing ${missing[*]}"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cache="$root/build/emcache"
if [ ! -f "$cache/.mirrored" ]; then
    echo "setup-web: mirroring the toolchain's library cache into $cache"
    rm -rf "$cache"
    mkdir -p "$root/build"
    cp -rs /usr/share/emscripten/cache "$cache"
    touch "$cache/.mirrored"
fi

if [ ! -d "$root/web/node_modules/puppeteer-core" ]; then
    echo "setup-web: installing the browser driver library"
    (cd "$root/web" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --silent)
fi
