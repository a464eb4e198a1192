#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the window need, when missing.
# Uses sudo when not root. Safe to run again: it does nothing when all are present.
set -euo pipefail
packages=(
    cmake ninja-build g++ pkg-config lld
    libgtest-dev libgmock-dev libbenchmark-dev
    libbullet-dev # only the physics benchmark links it, as the engine to compare with
    libglfw3-dev libgles-dev libegl-dev libgl1-mesa-dri
    libopenal-dev libsqlite3-dev libcurl4-openssl-dev
    nlohmann-json3-dev libfmt-dev libstb-dev libglm-dev fonts-dejavu-core
    xvfb xauth
    python3 # the content formatter and its test
)
missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "setup: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
