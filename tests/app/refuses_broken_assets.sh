#!/usr/bin/env bash
# The game refuses to start on a copy of its assets damaged one way, naming what is wrong.
# Usage: refuses_broken_assets.sh ISLEFORGE ASSETS_DIR missing-table|table-cut-short|empty
set -u
game=$1 assets=$2 damage=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$assets" "$work/assets"
case $damage in
  missing-table) rm "$work/assets/Config/cfg_weapon.json"; expected="Config/cfg_weapon is missing" ;;
  table-cut-short) truncate -s 100 "$work/assets/Config/cfg_order.json"; expected="Config/cfg_order does not parse" ;;
  empty) rm -rf "$work/assets"/*; expected="Islands/island1 is missing" ;;
  *) echo "unknown damage $damage"; exit 2 ;;
esac
"$game" --headless --seconds 5 --data-dir "$work/data" --assets-dir "$work/assets" >"$work/out" 2>"$work/err"
code=$?
if [ "$code" -eq 0 ]; then echo "started on damaged assets ($damage)"; cat "$work/out"; exit 1; fi
if ! grep -q "$expected" "$work/err"; then echo "stderr does not name it: expected '$expected'"; cat "$work/err"; exit 1; fi
# Nothing may be saved over a real island from such a start.
if [ -e "$work/data/save" ]; then echo "a save was written"; exit 1; fi
echo "refused with exit code $code: $(head -1 "$work/err")"
