#!/bin/bash
# check_translations.sh LUPDATE TS ARGS...: the translation file TS is what
# `LUPDATE ARGS... TS` makes of the sources (no text added, changed or gone
# since it was last brought up to date), and every text in it has its
# translation.
set -euo pipefail
lupdate=$1
ts=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy=$work/$(basename "$ts")
cp "$ts" "$copy"
"$lupdate" "$@" "$copy" > "$work/lupdate.log" 2>&1 || { cat "$work/lupdate.log"; exit 1; }
status=0
if ! cmp -s "$ts" "$copy"; then
  echo "$(basename "$ts") is not up to date with the sources; run the update_translations target:"
  diff -u "$ts" "$copy" | head -40
  status=1
fi
unfinished=$(grep -c 'type="unfinished"' "$copy" || true)
if [ "$unfinished" != 0 ]; then
  echo "$(basename "$ts"): $unfinished texts without their translation:"
  grep -B1 'type="unfinished"' "$copy" | grep '<source>' | head -20
  status=1
fi
exit $status
