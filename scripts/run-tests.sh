#!/usr/bin/env bash
# Builds and runs every test: a normal build (warnings are errors) with every test, the fuzzer
# of the layout image for a minute, the tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the link and window tests under ThreadSanitizer (the umockdev
# tests included in both). Build folders go under out/ (or $QUELLMARK_OUT).
set -euo pipefail
cd "$(dirname "$0")/.."
out="${QUELLMARK_OUT:-out}"
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

step() { printf '\n==== %s\n' "$*"; }

configure_and_build() {
  local dir="$1"; shift
  cmake -S . -B "$out/$dir" -G Ninja -DQUELLMARK_WERROR=ON "$@" >/dev/null
  cmake --build "$out/$dir" -j"$jobs"
}

step "formatting"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

step "normal build, every test"
configure_and_build normal -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELLMARK_BENCH=ON
ctest --test-dir "$out/normal" -j"$jobs" --output-on-failure

step "fuzzing the layout image unpacker for a minute"
CC=clang CXX=clang++ cmake -S . -B "$out/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUELLMARK_FUZZ=ON -DQUELLMARK_GUI=OFF -DQUELLMARK_TESTS=OFF >/dev/null
cmake --build "$out/fuzz" -j"$jobs" --target fuzz_unpack_assignments
corpus="$(mktemp -d)"
cp -r fuzz/layout/corpus/. "$corpus"/ 2>/dev/null || true
"$out/fuzz/fuzz/fuzz_unpack_assignments" -max_total_time=60 -rss_limit_mb=2048 "$corpus"
rm -rf "$corpus"

step "address and undefined-behaviour sanitizers, every test"
# umockdev's preloaded library comes before the sanitizer's runtime; each test's environment
# (set by CTest) tells AddressSanitizer that this is expected.
configure_and_build asan -DCMAKE_BUILD_TYPE=Debug -DQUELLMARK_SANITIZE=address,undefined
ctest --test-dir "$out/asan" -j"$jobs" --output-on-failure

step "thread sanitizer, the link and window tests (the umockdev ones too)"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
configure_and_build tsan -DCMAKE_BUILD_TYPE=Debug -DQUELLMARK_SANITIZE=thread
ctest --test-dir "$out/tsan" -j"$jobs" -L link --output-on-failure
unset TSAN_OPTIONS

