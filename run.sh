#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds Spinolog into build-release/ and starts it. On the first run (no
# settings file yet) it sets up the data folders with a demo clinic.
# Arguments are passed on to the program.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

"$root/scripts/install-deps.sh"

jobs=$(nproc 2>/dev/null || echo 4)
cmake -S "$root" -B "$root/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSPINOLOG_BUILD_TESTS=OFF -DSPINOLOG_BUILD_BENCH=OFF
cmake --build "$root/build-release" --parallel "$jobs" --target spinolog

program=$root/build-release/bin/spinolog
config_dir=${SPINOLOG_CONFIG_DIR:-${XDG_CONFIG_HOME:-$HOME/.config}/Spinolog}
data_dir=${XDG_DATA_HOME:-$HOME/.local/share}/Spinolog

have_display=
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    have_display=1
fi

if [ ! -f "$config_dir/sgo.ini" ]; then
    echo "First run: setting up $data_dir with a demo clinic"
    if [ -n "$have_display" ]; then
        "$program" --setup "$data_dir" --demo
    else
        QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$program" --setup "$data_dir" --demo
    fi
fi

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
