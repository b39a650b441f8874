#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages that building and running the programs need; with --tests,
# also what the build's own tests need (CTest); with --ci, also every tool the whole test run
# (scripts/run-tests.sh) uses: the package build and its checks, the sanitizers, the fuzzers,
# clang-tidy and the faster linker.
# Usage: install-deps.sh [--tests | --ci]
set -euo pipefail

# Building and running: the compiler, CMake, Qt with its translation tools, hidapi, libudev,
# the two header-only libraries, the font the layout pictures are drawn in, and what makes the
# manual pages and the translated desktop entry and metainfo.
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  libhidapi-dev libudev-dev libcli11-dev nlohmann-json3-dev
  fonts-liberation2 gettext appstream help2man
)
# The build's tests: GoogleTest, umockdev's emulated hidraw nodes, groff for the manual pages'
# check, zsh for the completion's; ccache keeps the compilations between builds.
tests=(
  libgtest-dev libgmock-dev umockdev libumockdev-dev groff-base zsh ccache
)
# The whole test run: git (the files it builds from), the Debian package build with lintian,
# desktop-file-validate and autopkgtest (its emulated keyboard needs umockdev's Python binding,
# its udev rule check udevadm), clang for the fuzzers with clang-format and clang-tidy, the
# benchmarks and mold. The windows' tests use Qt's offscreen platform: no X server is needed.
ci=(
  git ca-certificates dpkg-dev debhelper lintian desktop-file-utils autopkgtest
  udev python3 python3-gi gir1.2-umockdev-1.0
  clang clang-format clang-tidy libclang-rt-14-dev libbenchmark-dev mold
)

case "${1:-}" in
  '') ;;
  --tests) packages+=("${tests[@]}") ;;
  --ci) packages+=("${tests[@]}" "${ci[@]}") ;;
  *) echo "usage: $0 [--tests | --ci]" >&2; exit 2 ;;
esac

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${packages[@]}"
