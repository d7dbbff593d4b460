#!/usr/bin/env bash
# The battle's effects in a virtual X display: the demo scene's spark burst, the trail behind the
# circling slime, the range ring on the ground and the dummy's hit flash. Two moments: 1.6 s in,
# the dummy flashes white and the sparks have spread and turned orange; 2.1 s in, the flash is
# over and a fresh burst is still yellow. Exits 77 (skipped) when Xvfb is not installed.
# Usage: effects.sh ISLEFORGE PNG_CHECK
set -euo pipefail
isleforge="$1"
png_check="$2"

source "$(dirname "$0")/window-test.sh"

shot() {
  xvfb-run -a -s "-screen 0 800x1000x24" "$isleforge" --seed 1 --data-dir "$work/data" --scene Demo \
    --screenshot "$work/$1.png" --frames "$1" >"$work/log" 2>&1 || { cat "$work/log"; echo "FAIL: isleforge exited"; exit 1; }
}

# Window pixels, origin top-left (app/DemoScene.cpp): the dummy's middle, its ring around it on the
# ground to the lower left, the sparks left of the crate, the slime's trail by the shed.
dummy="100,610"
ring="0,530+220x200=#FF4040~6"
dummy_colour="#BC7171~12"   # its own colour, shaded

shot 48
"$png_check" "$work/48.png" 540x960 \
  "$dummy=#FFFFFF~8" "60,570+80x80!$dummy_colour" \
  "$ring" \
  "40,350+160x140=#FF6D1E~24" \
  "360,560+100x90=#FFF060~20"

shot 63
"$png_check" "$work/63.png" 540x960 \
  "$dummy=$dummy_colour" "60,570+80x80!#FFFFFF~30" \
  "$ring" \
  "90,395+60x60=#FFD244~20"
