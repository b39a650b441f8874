#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and runs every test: the formatting check, the Debian package built with Debian's flags
# (warnings are errors), every test run in that build, the package installed and tried, the
# fuzzers for a minute, the tests again under AddressSanitizer and UndefinedBehaviorSanitizer
# (the benchmarks built there too), clang-tidy, and the link and window tests under
# ThreadSanitizer (the umockdev tests included in both). Build folders go under out/ (or
# $QUELLMARK_OUT).
#
# Each full build of the tree costs about ten minutes of a 2-core machine, so the tree is built
# three times and no more: the package build compiles every file alone (which keeps each file's
# includes honest) and is the one whose tests count as the normal run; the sanitizer builds
# compile each target as one unity batch (cmake/UnityBuild.cmake), and clang-tidy reads those
# batches, so that the Qt, standard library and GoogleTest headers are parsed once a target, not
# once a file.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${QUELLMARK_OUT:-out}"
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

# Each step's time is printed at the end, passed or not, so a slow step shows: the wall time,
# and the processor time of the programs it ran, which tells what the step costs on fewer cores.
step_names=()
step_starts=()
step_cpu_starts=()
# Processor seconds used so far by the finished programs this script ran (user and system): the
# 16th and 17th fields of its /proc stat line, in clock ticks.
clock_ticks="$(getconf CLK_TCK)"
children_cpu_seconds() {
  local fields
  read -r -a fields </proc/$$/stat
  echo $(((fields[15] + fields[16]) / clock_ticks))
}
step() {
  step_names+=("$*")
  step_starts+=("$SECONDS")
  step_cpu_starts+=("$(children_cpu_seconds)")
  printf '\n==== %s\n' "$*"
}
print_step_times() {
  local status=$? i end cpu_end cpu_now
  cpu_now="$(children_cpu_seconds)"
  printf '\n==== step times (wall, and processor time of what the step ran)\n'
  for i in "${!step_names[@]}"; do
    end=$SECONDS
    cpu_end=$cpu_now
    if [ $((i + 1)) -lt "${#step_starts[@]}" ]; then
      end=${step_starts[$((i + 1))]}
      cpu_end=${step_cpu_starts[$((i + 1))]}
    fi
    printf '%6d s %8d s cpu  %s\n' "$((end - step_starts[i]))" \
      "$((cpu_end - step_cpu_starts[i]))" "${step_names[$i]%%:*}"
  done
  printf '%6d s %8d s cpu  in all, on %d cores\n' "$SECONDS" "$cpu_now" "$jobs"
  return "$status"
}
trap print_step_times EXIT

# ccache, where installed, keeps the compilations of earlier runs: a second run, or a second
# clone on the same machine (paths are taken relative to the clone), compiles only what changed.
# CMake takes the launcher from the environment, in every build of this script and the package's.
if command -v ccache >/dev/null; then
  # debhelper gives the package build a HOME of its own: name the cache for it.
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1 CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi

# The sanitizer and fuzz builds compile each target as one unity batch and link with mold where
# installed (it links the test programs several times faster than ld).
unity=(-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=0)
if command -v mold >/dev/null; then
  unity+=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=mold -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=mold)
fi

# The sanitizer builds, with line tables only (-g1): all that a sanitizer's stack trace needs
# for its files and lines.
configure_and_build() {
  local dir="$1"; shift
  cmake -S . -B "$out/$dir" -G Ninja -DQUELLMARK_WERROR=ON "${unity[@]}" \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 "$@" >/dev/null
  cmake --build "$out/$dir" -j"$jobs"
}

step "formatting"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
# Every source, script and CMake file names its licence in its first lines.
unlicensed="$(git ls-files '*.cpp' '*.h' '*.cmake' '*CMakeLists.txt' '*.sh' .ci/run debian/rules |
  while read -r file; do head -n 3 "$file" | grep -q 'SPDX-License-Identifier: ' || echo "$file"; done)"
[ -z "$unlicensed" ] || { printf 'no SPDX-License-Identifier line:\n%s\n' "$unlicensed"; exit 1; }

step "Debian package: built with debhelper and every test, lintian (pedantic, info), installed, its metadata and hardening checked, autopkgtest (with its udev rule matched by udev), removed"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
package_started=$SECONDS
# Debian's flags with warnings as errors (dpkg-buildflags appends DEB_CXXFLAGS_APPEND); the
# build runs every test (debian/rules runs them in parallel).
changes="$(DEB_BUILD_OPTIONS="parallel=$jobs" DEB_CXXFLAGS_APPEND=-Werror \
  bash scripts/build-package.sh "$out/package")"
grep -E '^([0-9]+% tests passed|Total Test time)' "$out/package/build.log"
deb="$(realpath "$out"/package/quellmark_*_amd64.deb)"
# The source and binary packages: any tag fails, pedantic and informational ones too, but those
# accepted in debian/*lintian-overrides, each with its reason.
lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$changes" \
  2> >(grep -v 'running with root privileges' >&2)

# The package is installed for the checks below and removed again. A quellmark that this run
# did not install is never lost: its own .deb is fetched first from the archive it came from
# and put back at the end; where no archive has that version (a .deb installed by hand), it is
# left alone and the checks of the installed package are skipped.
package_ok=0
installed_checks=run
restore_deb=""
installed_before="$(dpkg-query -W -f='${db:Status-Status} ${Version}' quellmark 2>/dev/null || true)"
if [[ "$installed_before" == "installed "* ]]; then
  restore_dir="$(realpath "$out")/installed-before"
  rm -rf "$restore_dir" && mkdir -p "$restore_dir"
  if (cd "$restore_dir" && apt-get download "quellmark=${installed_before#installed }" \
    >/dev/null 2>&1); then
    restore_deb="$(realpath "$restore_dir"/quellmark_*.deb)"
    echo "quellmark ${installed_before#installed } is installed: it is put back afterwards"
  else
    installed_checks=skipped
  fi
fi
if [ "$installed_checks" = run ]; then
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --allow-downgrades "$deb" >/dev/null
  for file in /usr/lib/udev/rules.d/70-quellmark.rules \
    /usr/share/applications/org.quellmark.quellmark.desktop \
    /usr/bin/quellmark /usr/share/man/man1/quellmark.1.gz /usr/share/man/man1/quellmarkctl.1.gz \
    /usr/share/bash-completion/completions/quellmarkctl /usr/share/zsh/vendor-completions/_quellmarkctl \
    /usr/share/metainfo/org.quellmark.quellmark.metainfo.xml /usr/share/doc/quellmark/copyright \
    /usr/share/doc/quellmark/changelog.gz /usr/share/doc/quellmark/README.md; do
    [ -f "$file" ] || { echo "missing after install: $file"; package_ok=1; }
  done
  # Debian's hardening: full RELRO with immediate binding, fortified libc calls, the stack
  # protector, and no .comment section left by the compiler.
  for program in /usr/bin/quellmark /usr/bin/quellmarkctl; do
    readelf -d "$program" | grep -qE 'BIND_NOW|FLAGS.*NOW' || { echo "$program: no BIND_NOW"; package_ok=1; }
    readelf -lW "$program" | grep -q GNU_RELRO || { echo "$program: no RELRO"; package_ok=1; }
    symbols="$(readelf --dyn-syms -W "$program")"
    grep -q '__stack_chk_fail' <<<"$symbols" || { echo "$program: no stack protector"; package_ok=1; }
    grep -qE '__[a-z_]+_chk@' <<<"$symbols" || { echo "$program: no fortified calls"; package_ok=1; }
    ! readelf -SW "$program" | grep -q '\.comment' || { echo "$program: has .comment"; package_ok=1; }
  done
  # Pedantic notes and hints fail too.
  metainfo_report="$(appstreamcli validate --pedantic --no-net \
    /usr/share/metainfo/org.quellmark.quellmark.metainfo.xml 2>&1)" || package_ok=1
  if grep -qE '^[EWIP]:' <<<"$metainfo_report"; then package_ok=1; fi
  echo "$metainfo_report"
  desktop_report="$(desktop-file-validate /usr/share/applications/org.quellmark.quellmark.desktop 2>&1)" ||
    package_ok=1
  [ -z "$desktop_report" ] || { echo "$desktop_report"; package_ok=1; }
  # debian/tests on the installed package: quellmarkctl's demo and on an emulated keyboard, the
  # window started offscreen, the udev rule matched by udev, the translations installed.
  autopkgtest "$deb" "$(dirname "$changes")/quellmark-$(dpkg-parsechangelog -S Version)/" -- null ||
    package_ok=1
  if [ -n "$restore_deb" ]; then
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --allow-downgrades "$restore_deb" >/dev/null
    echo "put back: $(dpkg-query -W -f='${Package} ${Version}' quellmark)"
  else
    DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y quellmark >/dev/null
    [ ! -e /usr/bin/quellmarkctl ] || { echo "left after removal: /usr/bin/quellmarkctl"; package_ok=1; }
  fi
else
  echo "SKIPPED: quellmark ${installed_before#installed } is installed and no archive has it to"
  echo "put it back, so it is left alone and the installed package's checks (hardening, metainfo,"
  echo "desktop entry, autopkgtest, udev rule) did not run; remove it to run them."
fi
echo "package step: $((SECONDS - package_started)) s"
[ "$package_ok" -eq 0 ]

step "fuzzing the layout readers for a minute, replaying the image transfer's seeds"
# The minute is shared: the layout targets run at once, the cores divided between them, and
# each reports its executions per second. The image transfer's target waits on real reply
# timeouts, so a loaded machine could make it report a timing as a finding: CI replays its
# seeds; run it for longer by hand (fuzz/update/fuzzers.cmake). Any finding fails the step.
fuzz_targets=(
  "fuzz_unpack_assignments fuzz/layout/corpus"
  "fuzz_read_layout_file fuzz/layout/read_corpus"
  "fuzz_read_shared_layout fuzz/layout/shared_corpus"
)
CC=clang CXX=clang++ cmake -S . -B "$out/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "${unity[@]}" -DQUELLMARK_FUZZ=ON -DQUELLMARK_GUI=OFF -DQUELLMARK_TESTS=OFF >/dev/null
cmake --build "$out/fuzz" -j"$jobs" --target fuzz_image_transfer \
  $(printf '%s\n' "${fuzz_targets[@]}" | cut -d' ' -f1)
"$out/fuzz/fuzz/fuzz_image_transfer" -runs=0 fuzz/update/corpus 2>&1 | tail -n 3
fuzz_dir="$(mktemp -d)"
fuzz() {
  local target="$1" seeds="$2"
  mkdir "$fuzz_dir/$target"
  cp -r "$seeds"/. "$fuzz_dir/$target"/
  "$out/fuzz/fuzz/$target" -max_total_time=60 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$fuzz_dir/$target-" "$fuzz_dir/$target" >"$fuzz_dir/$target.log" 2>&1
}
declare -A fuzz_pids
for entry in "${fuzz_targets[@]}"; do
  read -r target seeds <<<"$entry"
  fuzz "$target" "$seeds" & fuzz_pids[$target]=$!
done
fuzz_failed=0
for target in "${!fuzz_pids[@]}"; do
  status=0; wait "${fuzz_pids[$target]}" || status=$?
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$fuzz_dir/$target.log"
    echo "$target: a finding (exit status $status)"
    fuzz_failed=1
    continue
  fi
  awk -v t="$target" '/stat::number_of_executed_units/ {n=$2}
    /stat::average_exec_per_sec/ {r=$2}
    END {printf "%s: %d executions, %d per second\n", t, n, r}' "$fuzz_dir/$target.log"
done
rm -rf "$fuzz_dir"
[ "$fuzz_failed" -eq 0 ]

step "address and undefined-behaviour sanitizers, every test, the benchmarks built"
# umockdev's preloaded library comes before the sanitizer's runtime; each test's environment
# (set by CTest) tells AddressSanitizer that this is expected.
configure_and_build asan -DQUELLMARK_SANITIZE=address,undefined -DQUELLMARK_BENCH=ON
ctest --test-dir "$out/asan" -j"$jobs" --output-on-failure

step "clang-tidy over src/ and bench/ (the checks in .clang-tidy), any finding fails"
# Reads the sanitizer build's batches (and the files left out of them): each batch is checked
# once, the .cpp files it holds and their own headers too.
# gcc's -Wconversion leaves out sign conversions in C++; clang's would add them.
run-clang-tidy -p "$out/asan" -j"$jobs" -quiet -extra-arg=-Wno-sign-conversion \
  "^$PWD/(src|bench)/|^$(realpath "$out")/asan/(src|bench)/.*/Unity/"

step "thread sanitizer, the link and window tests (the umockdev ones too)"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
configure_and_build tsan -DQUELLMARK_SANITIZE=thread \
  -DQUELLMARK_TEST_LABELS=link
ctest --test-dir "$out/tsan" -j"$jobs" -L link --output-on-failure
unset TSAN_OPTIONS

