#!/usr/bin/env bash
# The desktop in a virtual X display: opens the demo scene's window, clicks its button through a
# synthesized SDL mouse event, writes a screenshot and checks the picture's colours where the
# button and a world shape stand. Then plays the home island: the avatar stands at the gate,
# walks into the slime field when the joystick is dragged, harvests there under the slimes' small
# hit-point bars, and carries what it harvested to the first machine, whose stack and work bar
# show; or walks round that machine to the construction site behind it and pays the pence it
# harvested into it, the site's cost sign counting down. Over the island the HUD stands at its
# places in the small window and in the full-size one, and a click on its settings button opens
# the settings screen, whose close button closes it again. The front end writes only the last frame,
# so each moment is a run of its own; in each, no single colour may cover more than half the
# window (a widget drawn far too large floods it).
# Exits 77 (skipped) when Xvfb is not installed.
# Usage: smoke.sh ISLEFORGE PNG_CHECK
set -euo pipefail
isleforge="$1"
png_check="$2"

source "$(dirname "$0")/window-test.sh"

# Window pixels, origin top-left, in the demo's 540 x 960 window (app/DemoScene.cpp): the
# button spans 130..410 across and 820..900 down.
button="270,860"        # the button's middle, where it is clicked
button_face="140,828"   # inside the button, clear of its label
crate="270,480"         # the red crate's front face, in the middle of the view

# A returning player's save from just after the opening tutorial: the first machine built and the
# first Gain3 machine a construction site, as the tutorial leaves them.
returning_player() {
  local save="$1/save" machine='"rawCount":0,"produceCount":0,"level":1,"speedLv":1,"step":0,"workDuration":0.0,"penceCollect":""'
  mkdir -p "$save"
  printf '{"isGuide":false,"step":10}' >"$save/guide"
  printf '{}' >"$save/slimeField"
  printf '[{"stage":1,%s},{"stage":-1,%s},{"stage":0,%s}]' "$machine" "$machine" "$machine" >"$save/machine"
}

# Runs isleforge in the virtual display with a fresh save folder holding a returning player's
# save; the log is $work/log.
run() {
  local status=0
  rm -rf "$work/data"
  returning_player "$work/data"
  xvfb-run -a -s "-screen 0 800x1000x24" "$isleforge" --seed 1 --data-dir "$work/data" "$@" >"$work/log" 2>&1 ||
    status=$?
  cat "$work/log"
  if [ "$status" -ne 0 ]; then
    echo "FAIL: isleforge exited with $status"
    exit 1
  fi
}

run --scene Demo --screenshot "$work/shot.png" --frames 30 --click "$button@10"
grep -q '^\[desktop\] window 540x960' "$work/log" || { echo "FAIL: the window did not open"; exit 1; }
grep -q '^\[demo\] button clicked' "$work/log" || { echo "FAIL: the click did not reach the button"; exit 1; }

# Once released the button is back to its own blue; the crate's front face is a shaded red.
"$png_check" "$work/shot.png" 540x960 \
  "$button_face=#3C78D8~24" \
  "$crate=#9E332A~24"

# The home island, seen from behind the avatar, who stays in the middle of the window. Colours:
# the avatar's body (brightened by the light that walks with it), the slimes and their field's
# ground, a built machine's top, the fill of its work bar and the raw goods on its input stack.
avatar="240,420+60x80=#306EAB~10"
slime="#589762~6"
field="#96CD91~6"
stick="270,600>295,700@60+220"   # down and a little right: toward the slime field
to_machine="270,600>262,500@290+50"
# Nothing floods the window. The plain lawn alone covers most of a view, so the moments sampled
# are those with a station in view.
no_flood="0,0+540x960<50%"

run --screenshot "$work/gate.png" --frames 60
# Above the joystick: its pale square over the graded lawn comes within the field's tolerance.
"$png_check" "$work/gate.png" 540x960 "$avatar" "0,0+540x960!$slime" "0,0+540x720!$field"

# The HUD, in the 540 x 960 window; the canvas scales with the window, so a window of the same
# shape twice as large has every probe at twice the place. Colours: the wallet's pence and
# diamond icons, the star and adventure level icons with their white level numbers and the star
# bar's count, the counters' white digits, and the blue of the feature buttons: settings and shop
# top left, tech and map bottom right, gear and partners at the bottom.
hud=(
  "8,8+30x30=#8FDBB2~8" "444,8+30x30=#B8A074~8" "38,12+14x24=#FFFFFF~40" "476,12+14x24=#FFFFFF~40"
  "12,62+34x34=#8272DB~8" "58,64+20x32=#FFFFFF~16" "322,62+34x34=#58A3A8~8" "368,64+20x32=#FFFFFF~16"
  "140,70+40x20=#FFFFFF~40"
  "10,126+4x50=#3C78B4~6" "10,186+4x56=#3C78B4~6" "468,706+4x56=#3C78B4~6" "468,776+4x56=#3C78B4~6"
  "206,880+4x56=#3C78B4~6" "276,880+4x56=#3C78B4~6"
)
# The probes (or clicks) for a window `factor` times as large.
scaled() {
  local factor="$1" item
  shift
  for item in "$@"; do
    [[ "$item" =~ ^([0-9]+),([0-9]+)([+]([0-9]+)x([0-9]+))?(.*)$ ]] || { echo "bad probe $item" >&2; exit 1; }
    local at="$((BASH_REMATCH[1] * factor)),$((BASH_REMATCH[2] * factor))"
    [ -n "${BASH_REMATCH[3]}" ] && at="$at+$((BASH_REMATCH[4] * factor))x$((BASH_REMATCH[5] * factor))"
    echo "$at${BASH_REMATCH[6]}"
  done
}
"$png_check" "$work/gate.png" 540x960 "${hud[@]}"

# The settings button at the top left and the close button of the panel beside it; the panel's
# cream margin and red close button while it is open, neither once it closed, the HUD bright again.
settings_button="36,150"
close_button="280,160"
panel="78,200+24x150=#F4ECD8~4"
no_panel="78,200+24x150!#F4ECD8~4"
close_face="262,142+36x36=#D04A3A~6"
no_close="262,142+36x36!#D04A3A~6"
for factor in 1 2; do
  size="$((540 * factor))x$((960 * factor))"
  mapfile -t big_hud < <(scaled "$factor" "${hud[@]}")
  mapfile -t open < <(scaled "$factor" "$panel" "$close_face")
  mapfile -t closed < <(scaled "$factor" "$no_panel" "$no_close")
  click="$(scaled "$factor" "$settings_button")"
  close="$(scaled "$factor" "$close_button")"
  run --width "$((540 * factor))" --height "$((960 * factor))" --screenshot "$work/settings$factor.png" --frames 90 \
    --click "$click@60"
  grep -q "^\[desktop\] window $size" "$work/log" || { echo "FAIL: the $size window did not open"; exit 1; }
  "$png_check" "$work/settings$factor.png" "$size" "${open[@]}"
  run --width "$((540 * factor))" --height "$((960 * factor))" --screenshot "$work/closed$factor.png" --frames 130 \
    --click "$click@60" --click "$close@90"
  "$png_check" "$work/closed$factor.png" "$size" "${closed[@]}" "${big_hud[@]}"
done

# Harvesting in the field, among its slimes, the struck slimes' hit-point bars up (their fill
# colour shows).
crop_bar="0,0+540x960=#6BD15A~4"
for frames in 290 320; do
  run --screenshot "$work/harvest$frames.png" --frames "$frames" --drag "270,600>295,700@60+195"
  grep -q '^\[desktop\] drag from' "$work/log" || { echo "FAIL: the drag was not played"; exit 1; }
  "$png_check" "$work/harvest$frames.png" 540x960 "$avatar" "0,0+540x960=$slime" "0,0+540x960=$field" \
    "$crop_bar" "$no_flood"
done

# The cost sign's digits, flat over the site's pay zone behind the machine. The raw goods on the
# machine's input stack stand beside the avatar, so its light brightens them too.
sign_ink="#FFD54A~8"
run --screenshot "$work/machine.png" --frames 420 --drag "$stick" --drag "$to_machine"
"$png_check" "$work/machine.png" 540x960 "$avatar" \
  "150,100+300x250=#6180AC~6" \
  "150,150+300x100=#5CD65C~12" \
  "250,360+120x60=#82C474~6" \
  "$no_flood" \
  "372,126+10x30=$sign_ink" "400,126+10x30=$sign_ink"   # the site's price, "50": ink out to both sides

# Later in the same work: the bar has filled further and still nothing floods.
run --screenshot "$work/producing.png" --frames 570 --drag "$stick" --drag "$to_machine"
"$png_check" "$work/producing.png" 540x960 "$avatar" "150,150+300x100=#5CD65C~12" "$no_flood"

# Paying: from the field the avatar walks left round the machine, up past it and right into the
# site's pay zone, and pays in what it harvested. Its cost sign has counted down to one digit: ink
# in the middle, none out to the sides where the two of "50" would reach. The bare lawn covers most of this view, so
# the flood rule leaves the lawn's own colour out.
lawn="#6FB564"
run --screenshot "$work/paying.png" --frames 505 --drag "$stick" \
  --drag "270,600>170,600@285+35" --drag "270,600>270,500@322+100" --drag "270,600>370,600@425+45"
"$png_check" "$work/paying.png" 540x960 "$avatar" \
  "280,412+18x32=$sign_ink" "266,412+12x32!$sign_ink" "300,412+12x32!$sign_ink" \
  "0,0+540x960<50%-$lawn"
