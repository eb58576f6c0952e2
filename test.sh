#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds everything into build/ and runs the tests, the PostgreSQL ones against
# a throwaway server that lives only as long as this script.
#   ./test.sh                 all tests
#   ./test.sh -L platform     extra arguments go to ctest
# CMAKE_BUILD_TYPE (default RelWithDebInfo, with line tables only) chooses the
# build type.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$root"

./scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 4)
# Line tables are all a failing test's backtrace needs; full debug info would
# make the build a third slower.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
cmake --build build --parallel "$jobs"
# Each header compiled on its own (cmake/header-checks says what that finds),
# with clang: its precompiled headers cost a fraction of gcc's to load.
cmake -S cmake/header-checks -B build/header-checks -G Ninja -DCMAKE_CXX_COMPILER=clang++
cmake --build build/header-checks --parallel "$jobs"

# The tests make many small databases and each commit waits for the disk:
# in memory (/dev/shm, when it has 2 GB to spare) they take a fraction of the
# time. Everything they write, the test server included, goes under one folder.
tmp_base=${TMPDIR:-/tmp}
if [ -d /dev/shm ] && [ -w /dev/shm ] &&
    [ "$(df -Pk /dev/shm | awk 'NR == 2 { print $4 }')" -gt $((2 * 1024 * 1024)) ]; then
    tmp_base=/dev/shm
fi
test_tmp=$(mktemp -d "$tmp_base/spinolog-test.XXXXXX")
chmod 0711 "$test_tmp" # the server's own user must reach its folder
pg_dir=$test_tmp/postgres
mkdir "$pg_dir"
# shellcheck disable=SC2317 # run by the EXIT trap
cleanup() {
    "$root/scripts/start-test-postgres.sh" stop "$pg_dir" || true
    rm -rf "$test_tmp"
}
trap cleanup EXIT
# Ctrl-C, a kill or a closed terminal end the script through its EXIT trap.
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

pg_env=$("$root/scripts/start-test-postgres.sh" start "$pg_dir")
eval "$pg_env"
export SPINOLOG_TEST_PG_REQUIRED=1
export QT_QPA_PLATFORM=offscreen
export TMPDIR=$test_tmp

status=0
ctest --test-dir build --output-on-failure --parallel "$jobs" "$@" || status=$?
exit "$status"
