#!/usr/bin/env bash
# Checks that no file under SRC_DIR includes a folder its layer may not use, as LAYERS_FILE
# allows. Prints each wrong include and exits 1 if there is one.
# Usage: check-layers.sh SRC_DIR LAYERS_FILE
set -euo pipefail
src="${1:?source folder}"
table="${2:?layers table}"

declare -A allowed
while IFS= read -r line; do
  line="${line%%#*}"
  [[ "$line" =~ ^[[:space:]]*([a-z_]+):(.*)$ ]] || continue
  allowed["${BASH_REMATCH[1]}"]=" ${BASH_REMATCH[1]} ${BASH_REMATCH[2]} "
done <"$table"

status=0
while IFS= read -r file; do
  layer="${file#"$src"/}"
  layer="${layer%%/*}"
  if [[ -z "${allowed[$layer]+set}" ]]; then
    echo "$file: folder '$layer' is not in $table"
    status=1
    continue
  fi
  while IFS=: read -r number used; do
    if [[ "${allowed[$layer]}" != *" $used "* ]]; then
      echo "$file:$number: '$layer' may not include from '$used'"
      status=1
    fi
  done < <(grep -noE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' "$file" |
           sed -E 's/^([0-9]+):.*"([a-z_]+)\/$/\1:\2/')
done < <(find "$src" -mindepth 2 -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
exit "$status"
