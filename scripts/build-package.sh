#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian source and binary packages with debhelper from the files git tracks (as they
# are in the working tree), in OUT_DIR/quellmark-VERSION, and prints the path of the .changes
# file. Extra arguments go to dpkg-buildpackage; DEB_BUILD_OPTIONS=nocheck skips the tests.
# Usage: build-package.sh OUT_DIR [dpkg-buildpackage options...]
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:?output folder}")"
shift
version="$(dpkg-parsechangelog -S Version)"
tree="$out/quellmark-$version"
rm -rf "$out"
mkdir -p "$tree"
git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$tree"
(cd "$tree" && dpkg-buildpackage -us -uc "$@" >"$out/build.log" 2>&1) || {
  tail -n 80 "$out/build.log"
  echo "dpkg-buildpackage failed; the whole log is $out/build.log" >&2
  exit 1
}
ls "$out"/quellmark_"$version"_*.changes
