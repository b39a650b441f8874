#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Walks the windows with a real screen reader, keyboard only, on the virtual keyboard, and
# compares what Orca said at each step with the table of expected utterances below. Not in CI:
# it needs Orca and its session tool (ORCA_SESSION, see its header for the packages; German
# also needs the de_DE.UTF-8 locale, without which speech-dispatcher does not start), an X
# server of its own and about three minutes per language.
#   scripts/orca-walk.sh [-p PROGRAM] [LANG...]   LANG: en (the default) or de
# Prints, per step, PASS or FAIL and everything Orca said; exits 1 when a step failed.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
program=$here/build/src/gui/quellmark
session=${ORCA_SESSION:-}
for candidate in "$here/../shared/tools/orca-session.sh" "$here/../../shared/tools/orca-session.sh"; do
  [[ -n $session ]] || { [[ -f $candidate ]] && session=$candidate; }
done
[[ -f $session ]] || { echo "no Orca session tool: set ORCA_SESSION" >&2; exit 2; }
while getopts p: option; do
  case $option in p) program=$OPTARG ;; *) exit 2 ;; esac
done
shift $((OPTIND - 1))
languages=("${@:-en}")
[[ -x $program ]] || { echo "no program at $program: build the target quellmark" >&2; exit 2; }
# shellcheck source=/dev/null
source "$session"

# The walk: a step's name and the keys pressed in it in English and in German (the shortcuts
# follow the captions; sleep:S waits S seconds). The program starts on the virtual keyboard, which
# counts a few clicks every second, with the focus on the limit slider.
steps=(
  "start|sleep:3|sleep:3"
  "slider|Up Up Up|Up Up Up"
  "gauge|Tab|Tab"
  "leave-gauge|Tab|Tab"
  "background|sleep:12|sleep:12"
  "reset|alt+r sleep:1|alt+z sleep:1"
  "advance|alt+a|alt+e"
  "update-first|alt+y sleep:2|alt+j sleep:2"
  "update-close|Escape|Escape"
  "update-again|alt+a alt+y sleep:2|alt+e alt+j sleep:2"
  "config|alt+c sleep:1|alt+p sleep:1"
  "layout-box|Up|Up"
  "lock-fn|alt+f|alt+s"
  "model-key|Tab Tab space|Tab Tab space"
  "upload|alt+o sleep:3|alt+o sleep:3"
  "countdown|sleep:30|sleep:30"
)

# What each step must and must not say: step, language, how often (once: exactly one
# utterance matches; some: at least one; none: no utterance), and an extended regular expression.
expectations=$(
  cat <<'TABLE'
start	en	once	^Keyboard connected\.?$
start	en	once	^Clicks before locking slider 1000
start	de	once	^Tastatur verbunden\.?$
start	de	once	^Klicks bis zur Sperre Schieber 1000
slider	en	once	^2000
slider	en	once	^3000
slider	en	once	^4000
slider	en	none	slider
slider	de	once	^2000
slider	de	once	^3000
slider	de	once	^4000
slider	de	none	Schieber
gauge	en	some	^[0-9,]+ clicks, lock at 4,000 label
gauge	en	none	percent
gauge	de	some	^[0-9.]+ Klicks, Sperre bei 4\.000
gauge	de	none	Prozent
leave-gauge	en	once	^Reset push button
leave-gauge	de	once	^Zurücksetzen
background	en	none	clicks|percent
background	de	none	Klicks|Prozent
reset	en	once	^0 clicks, lock at 4,000
reset	de	once	^0 Klicks, Sperre bei 4\.000
update-first	en	once	^File push button
update-first	de	once	^Datei Druckknopf
update-again	en	once	^File push button
update-again	de	once	^Datei Druckknopf
config	en	once	^Layout dialog
config	en	once	^Layout modle: combo box
config	de	once	^Tastaturbelegung Dialog
config	de	once	^Tastaturbelegung: Kombinationsfeld
layout-box	en	once	.
layout-box	de	once	.
model-key	en	once	^Model key 1: Esc
model-key	en	once	^Esc: Esc[.,]
model-key	en	none	^1\.?$
model-key	de	once	^Vorlagentaste 1: Esc
model-key	de	once	^Esc: Esc[.,]
model-key	de	none	^1\.?$
upload	en	once	Success! The window will close in 30s
upload	de	once	Erfolgreich!
countdown	en	once	^Closes in 20 seconds
countdown	en	once	^Closes in 10 seconds
countdown	de	once	^Wird in 20 Sekunden geschlossen
countdown	de	once	^Wird in 10 Sekunden geschlossen
countdown	en	once	^Closing\.?$
countdown	de	once	^Wird geschlossen\.?$
TABLE
)

# Waits until Orca has said nothing for 1.5 s (at most 15 s): under load its speech comes late,
# and a step's words must not run into the next step.
settle() {
  local size last=-1 quiet=0 polls
  for ((polls = 0; polls < 30; polls++)); do
    size=$(stat -c %s "$ORCA_DIR/said.txt")
    if [[ $size == "$last" ]]; then quiet=$((quiet + 1)); else quiet=0; fi
    [[ $quiet -ge 3 ]] && return
    last=$size
    sleep 0.5
  done
}

# Lines Orca said since a mark, without the language prefix.
said_since() { orca_since "$1" | sed 's/^[a-z]*|//'; }

failed=0
walk() {
  local lang=$1 locale=C.UTF-8 dir
  [[ $lang == de ]] && locale=de_DE.UTF-8
  dir=$(mktemp -d "/tmp/orca-walk-$lang.XXXXXX")
  orca_start "$dir" "$locale"
  orca_mark before-start
  LANG=$locale LANGUAGE=$lang "$program" --virtual-keyboard >"$dir/program.log" 2>&1 &
  local pid=$! step name keys german
  echo "== $lang"
  for step in "${steps[@]}"; do
    IFS='|' read -r name keys german <<<"$step"
    [[ $lang == de ]] && keys=$german
    [[ $name == start ]] || orca_mark "$name"
    # shellcheck disable=SC2086
    orca_keys $keys
    settle
    local heard verdict=PASS how pattern count
    heard=$(if [[ $name == start ]]; then said_since before-start; else said_since "$name"; fi)
    while IFS=$'\t' read -r _ _ how pattern; do
      count=$(grep -cE -- "$pattern" <<<"$heard")
      case $how in
        once) [[ $count -eq 1 ]] || verdict="FAIL ($pattern: $count times)" ;;
        some) [[ $count -ge 1 ]] || verdict="FAIL ($pattern: never)" ;;
        none) [[ $count -eq 0 ]] || verdict="FAIL ($pattern: $count times)" ;;
      esac
    done < <(awk -F'\t' -v s="$name" -v l="$lang" '$1 == s && $2 == l' <<<"$expectations")
    [[ $verdict == PASS ]] || failed=1
    printf '%-13s %s | %s\n' "$name" "$verdict" "$(paste -sd'/' <<<"$heard" | sed 's|/| / |g')"
  done
  kill "$pid" 2>/dev/null
  orca_stop
  wait "$pid" 2>/dev/null
  rm -rf "$dir"
}

for lang in "${languages[@]}"; do walk "$lang"; done
exit $failed
