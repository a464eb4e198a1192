#!/usr/bin/env bash
# Fuzzing of the content readers with libFuzzer (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer), one target each for the data tables, scene files, templates, data
# assets and animators, and sound recipes, seeded from the shipped content, and one for the HTTP
# Date parser, seeded with Date header values as servers send them, and one that reads every text
# with both content JSON readers and compares their trees.
#
#   bash scripts/fuzz.sh build   configure and build the targets in build/fuzz
#   bash scripts/fuzz.sh run     build, then run every target for FUZZ_SECONDS (default 180) at
#                                once; the corpus grows in build/fuzz/corpus/<target>, inputs
#                                that fail land in build/fuzz/findings/<target>
#                                (FUZZ_NO_BUILD=1: run what is built)
#   bash scripts/fuzz.sh smoke   run the built targets for FUZZ_SMOKE_SECONDS (default 3) each;
#                                exits 77 (skipped) when clang or the built targets are missing
# FUZZ_TARGETS picks some targets ("tables scene"); FUZZ_JOBS caps how many run at once.
set -euo pipefail
cd "$(dirname "$0")/.."

mode="${1:-run}"
dir="build/fuzz"
targets=(${FUZZ_TARGETS:-tables scene template asset sound httpdate json})
skip=77

have_clang() {
    command -v clang++ >/dev/null 2>&1 &&
        echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
        clang++ -x c++ -fsanitize=fuzzer -o /dev/null - >/dev/null 2>&1
}

build() {
    if ! have_clang; then
        echo "fuzz: clang++ with libFuzzer is not installed; fuzz targets not built"
        return "$skip"
    fi
    # One unity file per library: nobody edits in this tree, and each library's headers are then
    # read and instrumented once. -O1 with line tables still fuzzes fast and reports readable
    # stacks, and compiles faster than -O2 with full debug information.
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
        -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=0 \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DLODESTAR_FUZZ=ON -DLODESTAR_BENCH=OFF -DLODESTAR_WERROR=OFF >/dev/null
    cmake --build "$dir" --target lodestar_fuzz -j "${FUZZ_BUILD_JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-6}}"
}

# Date header values as servers send them, and near misses the parser must refuse.
date_seeds=(
    "Sun, 06 Nov 1994 08:49:37 GMT"
    "Thu, 24 Dec 2026 06:00:00 GMT"
    "Mon, 29 Feb 2016 23:59:59 GMT"
    "Sat, 01 Jan 2000 00:00:00 GMT"
    "Wed, 31 Dec 2025 23:59:60 GMT"
    "Sunday, 06-Nov-94 08:49:37 GMT"
    "Sun Nov  6 08:49:37 1994"
)

# The shipped files that seed each target, and the inputs that once broke a reader, kept in
# fuzz/seeds/<target> so they stay found.
seeds() {
    case "$1" in
    tables) find content/tables -name '*.csv' ;;
    scene) find content/scenes -name '*.json' ;;
    template) find content/prefabs -name '*.json' ;;
    asset) find content/assets content/animators -name '*.json' ;;
    sound) find content/sounds -name '*.json' ;;
    json) find content -name '*.json' ;;
    esac
    [[ -d "fuzz/seeds/$1" ]] && find "fuzz/seeds/$1" -type f
    return 0
}

# deep_seeds TARGET DIR: nesting far past the readers' limit, written rather than kept, as the
# files are large: arrays 90,000 deep (in an asset's field for the asset target) and, for the
# scene and template targets, objects whose "children" nest 5,000 deep.
deep_seeds() {
    local name="$1" out="$2"
    python3 - "$name" "$out" <<'PY'
import sys
name, out = sys.argv[1], sys.argv[2]
arrays = "[" * 90000 + "]" * 90000
children = '{"name": "N", "children": [' * 5000 + "]}" * 5000
seeds = {
    "scene": {"deep-arrays": arrays, "deep-children": '{"objects": [' + children + "]}"},
    "template": {"deep-arrays": arrays, "deep-children": children},
    "asset": {"deep-arrays": '{"type": "SceneList", "fields": {"_scenes": ' + arrays + "}}"},
    "sound": {"deep-arrays": '{"duration": 1, "voices": ' + arrays + "}"},
    "json": {"deep-arrays": arrays},
}
for seed, text in seeds.get(name, {}).items():
    with open(f"{out}/seed-{seed}", "w") as f:
        f.write(text)
PY
}

max_len() {
    case "$1" in
    tables) echo 8192 ;;
    httpdate) echo 64 ;;
    *) echo 200000 ;;
    esac
}

# run_one TARGET SECONDS: fuzzes one target; its log goes to build/fuzz/logs/TARGET.log.
run_one() {
    local name="$1" seconds="$2"
    local corpus="$dir/corpus/$name" findings="$dir/findings/$name"
    mkdir -p "$corpus" "$findings" "$dir/logs"
    seeds "$name" | while read -r f; do cp -n "$f" "$corpus/seed-$(basename "$f")"; done
    deep_seeds "$name" "$corpus"
    if [[ "$name" == httpdate ]]; then
        local i=0
        for line in "${date_seeds[@]}"; do
            printf '%s' "$line" >"$corpus/seed-date-$i"
            i=$((i + 1))
        done
    fi
    "$dir/lodestar_fuzz_$name" "$corpus" -max_total_time="$seconds" -timeout=20 \
        -max_len="$(max_len "$name")" -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$findings/" >"$dir/logs/$name.log" 2>&1
}

report() {
    local failed=0
    for name in "${targets[@]}"; do
        local log="$dir/logs/$name.log"
        local runs cov found
        runs=$(awk '/stat::number_of_executed_units/ {print $2}' "$log" | tail -n 1)
        cov=$(grep -oE 'cov: [0-9]+' "$log" | tail -n 1 | awk '{print $2}')
        found=$(find "$dir/findings/$name" -type f | wc -l)
        printf 'fuzz: %-9s %10s executions, coverage %6s, %s findings\n' "$name" \
            "${runs:-?}" "${cov:-?}" "$found"
        if [[ "$found" -gt 0 || -z "$runs" ]]; then
            failed=1
            grep -E "ERROR|runtime error|SUMMARY" "$log" | head -n 5 || true
        fi
    done
    return "$failed"
}

run_all() {
    local seconds="$1" jobs="${FUZZ_JOBS:-${#targets[@]}}"
    local running=0
    for name in "${targets[@]}"; do
        run_one "$name" "$seconds" &
        running=$((running + 1))
        if [[ "$running" -ge "$jobs" ]]; then
            wait -n || true
            running=$((running - 1))
        fi
    done
    wait || true
    report
}

case "$mode" in
build) build ;;
run)
    [[ -n "${FUZZ_NO_BUILD:-}" ]] || build
    echo "fuzz: ${FUZZ_SECONDS:-180} s per target: ${targets[*]}"
    run_all "${FUZZ_SECONDS:-180}"
    ;;
smoke)
    if ! have_clang; then
        echo "fuzz: skipped, clang++ with libFuzzer is not installed"
        exit "$skip"
    fi
    for name in "${targets[@]}"; do
        if [[ ! -x "$dir/lodestar_fuzz_$name" ]]; then
            echo "fuzz: skipped, the targets are not built (bash scripts/fuzz.sh build)"
            exit "$skip"
        fi
    done
    run_all "${FUZZ_SMOKE_SECONDS:-3}"
    ;;
*)
    echo "usage: scripts/fuzz.sh build|run|smoke" >&2
    exit 2
    ;;
esac
