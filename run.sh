#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds Spinolog into build-release/ and starts it. On the first run (no
# settings file yet) it sets up the data folders with a demo clinic and the
# first administrator, whose name and password are asked on the terminal or,
# without a terminal, taken from SPINOLOG_ADMIN_USER and SPINOLOG_ADMIN_PASSWORD.
# Arguments are passed on to the program.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
config_dir=${SPINOLOG_CONFIG_DIR:-${XDG_CONFIG_HOME:-$HOME/.config}/Spinolog}
data_dir=${XDG_DATA_HOME:-$HOME/.local/share}/Spinolog

first_run=
admin_from_environment=
if [ ! -f "$config_dir/sgo.ini" ]; then
    first_run=1
    if [ -n "${SPINOLOG_ADMIN_USER:-}" ] && [ -n "${SPINOLOG_ADMIN_PASSWORD:-}" ]; then
        admin_from_environment=1
    elif [ ! -t 0 ]; then
        cat >&2 <<MSG
First run: the set-up creates the first administrator, but there is no terminal
to ask for a name and password. Give them in the environment:
    SPINOLOG_ADMIN_USER=... SPINOLOG_ADMIN_PASSWORD=... ./run.sh
MSG
        exit 1
    fi
fi

"$root/scripts/install-deps.sh"

jobs=$(nproc 2>/dev/null || echo 4)
cmake -S "$root" -B "$root/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSPINOLOG_BUILD_TESTS=OFF -DSPINOLOG_BUILD_BENCH=OFF
cmake --build "$root/build-release" --parallel "$jobs" --target spinolog

program=$root/build-release/bin/spinolog

have_display=
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    have_display=1
fi

setup() {
    if [ -n "$have_display" ]; then
        "$program" --setup "$data_dir" --demo "$@"
    else
        QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$program" --setup "$data_dir" --demo "$@"
    fi
}

if [ -n "$first_run" ]; then
    echo "First run: setting up $data_dir with a demo clinic"
    status=0
    if [ -n "$admin_from_environment" ]; then
        # printf is a shell builtin: the password never shows in a process list.
        printf '%s\n%s\n' "$SPINOLOG_ADMIN_USER" "$SPINOLOG_ADMIN_PASSWORD" \
            | setup --admin-from-stdin || status=$?
    else
        setup || status=$?
    fi
    if [ "$status" -ne 0 ]; then
        # The next run sets up again (existing databases are kept).
        rm -f "$config_dir/sgo.ini"
        echo "The set-up did not finish; run ./run.sh again." >&2
        exit "$status"
    fi
fi
unset SPINOLOG_ADMIN_PASSWORD

if [ -z "$have_display" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    cat >&2 <<MSG
Spinolog is built ($program) but there is no display to show it on
(neither DISPLAY nor WAYLAND_DISPLAY is set). Either run it under a virtual
display:
    xvfb-run -a ./run.sh
or choose a Qt platform plugin yourself, for example:
    QT_QPA_PLATFORM=offscreen ./run.sh
MSG
    exit 1
fi

exec "$program" "$@"
