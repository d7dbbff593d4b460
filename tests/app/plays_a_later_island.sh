#!/usr/bin/env bash
# A run from a save on a later island: the game starts on that island, plays ten game minutes
# and saves it, with nothing on stderr but the ad service's own log.
# Usage: plays_a_later_island.sh ISLEFORGE ISLAND
set -u
game=$1 island=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
save="$work/data/save"
# The save store's own layout: the save is a link to its current generation. The save is that of
# a player past the tutorial who has arrived on the island with a few pence.
mkdir -p "$work/data/.store-gen.1"
ln -s .store-gen.1 "$save"
printf '%s' "$((island - 1))" >"$save/circulate"
printf '{"isGuide":false,"step":10}' >"$save/guide"
printf '"250000"' >"$save/pence"
"$game" --headless --seconds 600 --seed 7 --data-dir "$work/data" >"$work/out" 2>"$work/err"
code=$?
if [ "$code" -ne 0 ]; then echo "exit code $code"; cat "$work/err"; exit 1; fi
grep -vE '^(Ads|Interstitial|Rewarded) ' "$work/err" >"$work/errors"
if [ -s "$work/errors" ]; then echo "errors on island $island:"; cat "$work/errors"; exit 1; fi
if ! grep -q "scene=HomeTarnwick" "$work/out"; then echo "never on the island"; tail -5 "$work/out"; exit 1; fi
for key in slimeField machine pier saveTime; do
  if [ ! -s "$save/$key" ]; then echo "the island was not saved: no \"$key\""; exit 1; fi
done
if [ "$(cat "$save/circulate")" != "$((island - 1))" ]; then echo "the island counter changed"; exit 1; fi
echo "island $island: ten minutes played and saved ($(tail -1 "$work/out"))"
