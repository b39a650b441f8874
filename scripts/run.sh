#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program and starts it; any arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELLMARK_TESTS=OFF
cmake --build build -j"$(nproc)" --target quellmark quellmarkctl
exec ./build/src/gui/quellmark "$@"
