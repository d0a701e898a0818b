#!/usr/bin/env bash
# Real-input check of the window, as a player meets it under Xvfb (no window manager): F11 twice
# gives back the very same picture at once, a tap after it still lands on the settings button,
# and Escape closes that window again. Needs Xvfb, xdotool, ImageMagick and the xplay driver.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS=0
# The xplay driver: $XPLAY, else shared/tools/xplay in the folder that holds the checkout.
xplay=${XPLAY:-$(cd .. && pwd)/shared/tools/xplay}
for tool in Xvfb xdotool compare; do
  command -v "$tool" >/dev/null || { echo "feel check: FAILED: $tool is not installed"; exit 1; }
done
[ -f "$xplay" ] || { echo "feel check: FAILED: no xplay driver at $xplay (set XPLAY)"; exit 1; }
[ -x build/dev/ricochet ] || { echo "feel check: FAILED: build/dev/ricochet was not built"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && bash "$xplay" --keep "$work/log" -- "$OLDPWD/build/dev/ricochet" --data-dir "$work/data" --ads off --seed 5 \
  >"$work/xplay.out" <<'ACTIONS'
wait 5
shot main.png
key F11
wait 1.5
shot full.png
key F11
wait 1.5
shot back.png
tap 90 6
wait 1.2
shot settings.png
key Escape
wait 1.2
shot closed.png
ACTIONS
) || { cat "$work/xplay.out"; echo "feel check: FAILED: the game did not survive the script"; exit 1; }
size() { identify -format '%wx%h' "$work/$1"; }
# Root mean square difference, 0 (same) .. 1. The main screen never stands quite still (the
# tutorial hand bobs, the cross-promotion panel plays), so "the same" allows a little; a window
# that comes back with part of it left dark measures far above that.
# compare prints "ABSOLUTE (NORMALISED)" and exits 1 when the pictures differ, 2 on an error;
# anything but a number is a failed check, never a measure.
rmse() {
  local out status=0 value
  out=$(compare -metric RMSE "$work/$1" "$work/$2" null: 2>&1) || status=$?
  value=$(sed -nE 's/^[0-9.eE+-]+ \(([0-9.eE+-]+)\)$/\1/p' <<<"$out")
  if [ "$status" -gt 1 ] || [ -z "$value" ]; then
    echo "feel check: FAILED: comparing $1 with $2 gave no measure: $out" >&2
    return 1
  fi
  echo "$value"
}
fail=0
[ "$(size back.png)" = "$(size main.png)" ] || { echo "window size after F11 twice: $(size back.png), was $(size main.png)"; fail=1; }
[ "$(size full.png)" != "$(size main.png)" ] || { echo "F11 did not cover the screen: $(size full.png)"; fail=1; }
roundTrip=$(rmse main.png back.png)
opened=$(rmse main.png settings.png)
closed=$(rmse main.png closed.png)
awk -v d="$roundTrip" 'BEGIN { exit !(d < 0.12) }' || { echo "the picture after F11 twice differs from before: RMSE $roundTrip"; fail=1; }
awk -v d="$opened" 'BEGIN { exit !(d > 0.2) }' || { echo "the tap after F11 twice did not open the settings: RMSE $opened"; fail=1; }
awk -v d="$closed" 'BEGIN { exit !(d < 0.12) }' || { echo "Escape did not close the settings window: RMSE $closed"; fail=1; }
[ "$fail" = 0 ] || { echo "feel check: FAILED"; exit 1; }
echo "== feel check: F11 round trip RMSE $roundTrip, settings opened $opened, closed by Escape $closed, ${SECONDS} s"
