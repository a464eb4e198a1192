#!/usr/bin/env bash
# Soak run: the autopilot plays a fresh profile for SOAK_SECONDS of game time (default two game
# hours) under the sanitizer build, with the game's rules checked before every frame
# (--check-invariants). Prints the run's summary, the invariant verdict and the peak memory, and
# exits non-zero when the game crashed, a sanitizer reported, or a rule broke. Not part of the
# test suite: it takes the better part of an hour.
#
#   bash scripts/soak.sh            # build the asan preset if needed, then soak
#   SOAK_SECONDS=600 SOAK_SEED=3 bash scripts/soak.sh
#   SOAK_PRESET=asan-fast bash scripts/soak.sh
#                                   # the same sanitizers on an optimised build (build/asan-fast):
#                                   # several times faster than the unoptimised asan preset
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${SOAK_SECONDS:-7200}"
seed="${SOAK_SEED:-7}"
preset="${SOAK_PRESET:-asan}"
out="${SOAK_OUT:-build/soak}"

if [[ "$preset" == asan-fast ]]; then
    cmake -S . -B build/asan-fast -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DLODESTAR_SANITIZE=ON -DLODESTAR_BENCH=OFF >/dev/null
    cmake --build build/asan-fast --target lodestar -j "${SOAK_BUILD_JOBS:-6}"
else
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" --target lodestar -j "${SOAK_BUILD_JOBS:-6}"
fi
binary="build/$preset/lodestar"

rm -rf "$out"
mkdir -p "$out/profile"
timer=(/usr/bin/time -v -o "$out/time.txt")
[[ -x /usr/bin/time ]] || timer=()

echo "soak: $seconds s of game time, seed $seed, $binary"
set +e
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}" \
UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}" \
    "${timer[@]}" "$binary" --headless --autopilot --check-invariants --seconds "$seconds" \
    --seed "$seed" --profile "$out/profile" --report "$out/report.json" \
    >"$out/stdout.txt" 2>"$out/stderr.txt"
code=$?
set -e

tail -n 3 "$out/stdout.txt" || true
if [[ -f "$out/report.json" ]]; then
    python3 - "$out/report.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
inv = r.get("invariants", {})
pace = r.get("pace", {})
print(f"soak: {r['gameSeconds']:.0f} game s in {r['wallSeconds']:.0f} wall s, "
      f"{inv.get('framesChecked', 0)} frames checked, failure: {inv.get('failure')}")
print(f"soak: level {pace.get('level')}, world {pace.get('world')}, "
      f"earned {pace.get('currencyEarned')}, sales {pace.get('sales')}, "
      f"upgrades {pace.get('upgradesBought')}")
PY
fi
grep -E "ERROR: (Address|Leak)Sanitizer|runtime error|\[invariant\]" "$out/stderr.txt" | head -n 20 || true
if [[ -f "$out/time.txt" ]]; then
    peak=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$out/time.txt")
    echo "soak: peak memory ${peak} KiB ($((peak / 1024)) MiB, sanitizer build)"
fi
echo "soak: exit code $code (logs in $out)"
exit "$code"
