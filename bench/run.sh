#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs the benchmarks by hand: builds them (Release, in build-bench/ unless
# BENCH_BUILD_DIR names another build), then runs the running program's cases
# (bench_shell) and the function-level cases (bench_clinic) on SQLite and on a
# throwaway PostgreSQL server, bench_db and bench_launch (the launch to the
# log-on dialog, on SQLite). Extra arguments go to every benchmark program
# (Google Benchmark flags, e.g. --benchmark_filter=FindName). The output is
# kept in bench-results/, each file headed by the machine's load.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build-bench}
results=$root/bench-results
"$root/scripts/install-deps.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-Release}" >/dev/null
cmake --build "$build" -j"${BENCH_JOBS:-3}" --target bench_shell bench_clinic bench_db
cmake --build "$build" -j"${BENCH_JOBS:-3}" --target bench_launch

mkdir -p "$results"
stamp=$(date -u +%Y%m%dT%H%M%SZ)

pg_dir=$(mktemp -d /tmp/spinolog-bench.XXXXXX)
cleanup() {
    "$root/scripts/start-test-postgres.sh" stop "$pg_dir" || true
    rm -rf "$pg_dir"
}
trap cleanup EXIT
eval "$("$root/scripts/start-test-postgres.sh" start "$pg_dir")"

for engine in sqlite postgres; do
    echo "== bench_shell on $engine"
    { uptime; "$build/bin/bench_shell" --engine="$engine" "$@"; } | tee "$results/shell-$engine-$stamp.txt"
    echo "== bench_clinic on $engine"
    { uptime; "$build/bin/bench_clinic" --engine="$engine" "$@"; } | tee "$results/clinic-$engine-$stamp.txt"
done
echo "== bench_db"
"$build/bin/bench_db" "$@" | tee "$results/db-$stamp.txt"
echo "== bench_launch"
"$build/bin/bench_launch" "$@" | tee "$results/launch-$stamp.txt"
echo
echo "Ratios:"
grep -h '^ratio ' "$results"/*-"$stamp".txt
