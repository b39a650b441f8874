#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages that building, running and testing need.
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends \
  build-essential cmake ninja-build ccache mold pkg-config git ca-certificates \
  qt6-base-dev libgl-dev \
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n \
  libhidapi-dev libudev-dev \
  fonts-liberation2 \
  umockdev libumockdev-dev udev \
  googletest libgtest-dev libgmock-dev libbenchmark-dev \
  clang clang-format clang-tidy libclang-rt-14-dev \
  libcli11-dev nlohmann-json3-dev dpkg-dev \
  lintian help2man groff-base appstream desktop-file-utils zsh \
  debhelper autopkgtest gettext \
  xvfb xauth
