#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the translations of the desktop entry and the metainfo: the template of texts to
# translate (po/*.pot) holds exactly what the two English files say, and every language of
# po/LINGUAS translates all of it, with nothing fuzzy or left over. Prints what is wrong and
# exits 1.
# Usage: check-packaging-translations.sh PACKAGING_DIR
set -euo pipefail
dir="${1:?packaging folder}"
po="$dir/po"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The texts, one per line, without header or locations.
ids() { msgcat --no-location --no-wrap --sort-output "$@" | sed -n 's/^msgid "\(..*\)"$/\1/p'; }

xgettext --language=Desktop --no-location --omit-header -o "$work/desktop.pot" \
  "$dir/org.quellmark.quellmark.desktop"
xgettext --no-location --omit-header -o "$work/metainfo.pot" "$dir/org.quellmark.quellmark.metainfo.xml"
msgcat --use-first -o "$work/fresh.pot" "$work/desktop.pot" "$work/metainfo.pot"

status=0
if ! diff <(ids "$work/fresh.pot") <(ids "$po"/quellmark-packaging.pot) >"$work/pot.diff"; then
  echo "$po/quellmark-packaging.pot is not current (< the English files, > the template):"
  cat "$work/pot.diff"
  status=1
fi
while read -r lang; do
  case "$lang" in '' | '#'*) continue ;; esac
  file="$po/$lang.po"
  if [ ! -f "$file" ]; then echo "$file: missing"; status=1; continue; fi
  msgfmt --check -o /dev/null "$file" || status=1
  missing="$(comm -23 <(ids "$work/fresh.pot" | sort) <(ids "$file" | sort))"
  left_over="$(comm -13 <(ids "$work/fresh.pot" | sort) <(ids "$file" | sort))"
  untranslated="$(msgattrib --untranslated --no-obsolete "$file" | ids - || true)"
  fuzzy="$(msgattrib --only-fuzzy "$file" | ids - || true)"
  for what in missing left_over untranslated fuzzy; do
    if [ -n "${!what}" ]; then
      printf '%s: %s:\n%s\n' "$file" "${what/_/ }" "${!what}"
      status=1
    fi
  done
done <"$po/LINGUAS"
exit "$status"
