#!/usr/bin/env bash
# The home island's colour grade in a virtual X display: the lawn keeps its own shaded colour in
# the middle of the view and darkens toward the corners under the scene's vignette, while the HUD
# drawn over the world keeps its colours. Exits 77 (skipped) when Xvfb is not installed.
# Usage: grade.sh ISLEFORGE PNG_CHECK
set -euo pipefail
isleforge="$1"
png_check="$2"

source "$(dirname "$0")/window-test.sh"

# A returning player's save from just after the opening tutorial (as smoke.sh makes it).
save="$work/data/save"
machine='"rawCount":0,"produceCount":0,"level":1,"speedLv":1,"step":0,"workDuration":0.0,"penceCollect":""'
mkdir -p "$save"
printf '{"isGuide":false,"step":10}' >"$save/guide"
printf '{}' >"$save/slimeField"
printf '[{"stage":1,%s},{"stage":-1,%s},{"stage":0,%s}]' "$machine" "$machine" "$machine" >"$save/machine"

xvfb-run -a -s "-screen 0 800x1000x24" "$isleforge" --seed 1 --data-dir "$work/data" \
  --screenshot "$work/home.png" --frames 60 >"$work/log" 2>&1 || { cat "$work/log"; echo "FAIL: isleforge exited"; exit 1; }

# Window pixels, origin top-left: the lawn below the avatar, the same lawn at the right edge
# (about 14 % darker) and in the bottom-left corner (about 20 % darker); the blue of the Tech
# button in the HUD, near that edge.
"$png_check" "$work/home.png" 540x960 \
  "270,620=#6DB364~6" \
  "535,700=#5C9654~6" \
  "0,700+12x12!#6DB364~6" \
  "470,707=#3C78B4~6"
