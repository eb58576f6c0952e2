#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the Debian packages Spinolog builds and tests with. Idempotent: a
# package already present is skipped, and nothing runs when all are present.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config lld clang
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev
    libqt6sql6-sqlite libqt6sql6-psql libgl-dev
    libsqlite3-dev
    libhunspell-dev hunspell-en-us
    libsndfile1-dev libsodium-dev
    libbenchmark-dev
    postgresql-15
    xvfb xauth
    poppler-utils
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
