#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that no file under SRC_DIR includes a folder its layer may not use, as LAYERS_FILE
# allows. Prints each wrong include and exits 1 if there is one. One awk pass over every file:
# a process per file made the check take seconds.
# Usage: check-layers.sh SRC_DIR LAYERS_FILE
set -euo pipefail
src="${1:?source folder}"
table="${2:?layers table}"

find "$src" -mindepth 2 -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
  xargs -0 awk -v src="$src/" -v table="$table" '
    BEGIN {
      while ((getline line < table) > 0) {
        sub(/#.*/, "", line)
        if (line !~ /^[ \t]*[a-z_]+:/) continue
        name = line; sub(/^[ \t]*/, "", name); sub(/:.*/, "", name)
        uses = line; sub(/^[^:]*:/, "", uses)
        allowed[name] = " " name " " uses " "
      }
    }
    FNR == 1 {
      layer = substr(FILENAME, length(src) + 1); sub(/\/.*/, "", layer)
      known = (layer in allowed)
      if (!known) { print FILENAME ": folder '\''" layer "'\'' is not in " table; status = 1 }
    }
    known && /^[ \t]*#[ \t]*include[ \t]*"[a-z_]+\// {
      used = $0; sub(/^[^"]*"/, "", used); sub(/\/.*/, "", used)
      gsub(/\t/, " ", allowed[layer])
      if (index(allowed[layer], " " used " ") == 0) {
        print FILENAME ":" FNR ": '\''" layer "'\'' may not include from '\''" used "'\''"
        status = 1
      }
    }
    END { exit status }' || exit 1
