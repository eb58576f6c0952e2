#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds everything into build/ and runs the tests, the PostgreSQL ones against
# a throwaway server that lives only as long as this script.
#   ./test.sh                 all tests
#   ./test.sh -L platform     extra arguments go to ctest
# CMAKE_BUILD_TYPE (default RelWithDebInfo) chooses the build type.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$root"

./scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 4)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}"
cmake --build build --parallel "$jobs"

pg_dir=$(mktemp -d "${TMPDIR:-/tmp}/spinolog-test.XXXXXX")
# shellcheck disable=SC2317 # run by the EXIT trap
cleanup() {
    "$root/scripts/start-test-postgres.sh" stop "$pg_dir" || true
    rm -rf "$pg_dir"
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

status=0
ctest --test-dir build --output-on-failure --parallel "$jobs" "$@" || status=$?
exit "$status"
