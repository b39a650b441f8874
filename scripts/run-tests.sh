#!/usr/bin/env bash
# Builds and runs every test: a normal build (warnings are errors) with every test, the fuzzer
# of the layout image for a minute, the tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the link and window tests under ThreadSanitizer. Build folders go under
# out/ (or $QUELLMARK_OUT).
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

step "Debian package: build, install, run from /usr/bin, remove"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
rm -f "$out"/normal/quellmark_*_amd64.deb
(cd "$out/normal" && cpack -G DEB >/dev/null)
deb="$(realpath "$out"/normal/quellmark_*_amd64.deb)"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "$deb" >/dev/null
package_ok=0
/usr/bin/quellmarkctl --virtual-keyboard demo || package_ok=1
for file in /usr/lib/udev/rules.d/70-quellmark.rules /usr/share/applications/quellmark.desktop \
  /usr/bin/quellmark; do
  [ -f "$file" ] || { echo "missing after install: $file"; package_ok=1; }
done
DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y quellmark >/dev/null
[ ! -e /usr/bin/quellmarkctl ] || { echo "left after removal: /usr/bin/quellmarkctl"; package_ok=1; }
[ "$package_ok" -eq 0 ]

step "fuzzing the layout readers for a minute"
# The minute is shared: both targets run at once, each on a core of its own (one after the other
# on a single core), and each reports its executions per second.
CC=clang CXX=clang++ cmake -S . -B "$out/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUELLMARK_FUZZ=ON -DQUELLMARK_GUI=OFF -DQUELLMARK_TESTS=OFF >/dev/null
cmake --build "$out/fuzz" -j"$jobs" --target fuzz_unpack_assignments fuzz_read_layout_file
fuzz_dir="$(mktemp -d)"
fuzz() {
  local target="$1" seeds="$2" seconds="$3"
  mkdir "$fuzz_dir/$target"
  cp -r "$seeds"/. "$fuzz_dir/$target"/
  "$out/fuzz/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$fuzz_dir/$target-" "$fuzz_dir/$target" >"$fuzz_dir/$target.log" 2>&1
}
fuzz_report() {
  local target="$1" status="$2"
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$fuzz_dir/$target.log"
    echo "$target: a finding (exit status $status)"
    return 1
  fi
  awk -v t="$target" '/stat::number_of_executed_units/ {n=$2}
    /stat::average_exec_per_sec/ {r=$2}
    END {printf "%s: %d executions, %d per second\n", t, n, r}' "$fuzz_dir/$target.log"
}
if [ "$jobs" -ge 2 ]; then
  fuzz fuzz_unpack_assignments fuzz/layout/corpus 60 & unpack_pid=$!
  fuzz fuzz_read_layout_file fuzz/layout/read_corpus 60 & read_pid=$!
  unpack_status=0; wait "$unpack_pid" || unpack_status=$?
  read_status=0; wait "$read_pid" || read_status=$?
else
  unpack_status=0; fuzz fuzz_unpack_assignments fuzz/layout/corpus 30 || unpack_status=$?
  read_status=0; fuzz fuzz_read_layout_file fuzz/layout/read_corpus 30 || read_status=$?
fi
fuzz_failed=0
fuzz_report fuzz_unpack_assignments "$unpack_status" || fuzz_failed=1
fuzz_report fuzz_read_layout_file "$read_status" || fuzz_failed=1
rm -rf "$fuzz_dir"
[ "$fuzz_failed" -eq 0 ]

step "address and undefined-behaviour sanitizers, every test but the umockdev ones"
configure_and_build asan -DCMAKE_BUILD_TYPE=Debug -DQUELLMARK_SANITIZE=address,undefined \
  -DQUELLMARK_UMOCKDEV_TESTS=OFF
ctest --test-dir "$out/asan" -j"$jobs" --output-on-failure

step "thread sanitizer, the link and window tests"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
configure_and_build tsan -DCMAKE_BUILD_TYPE=Debug -DQUELLMARK_SANITIZE=thread \
  -DQUELLMARK_UMOCKDEV_TESTS=OFF
ctest --test-dir "$out/tsan" -j"$jobs" -L link --output-on-failure
unset TSAN_OPTIONS

