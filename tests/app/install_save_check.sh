#!/usr/bin/env bash
# Saving from the installed game, played on a virtual display as a player plays it: start picture,
# campaign map, mission 1, options, save screen, slot 3 named and saved. The slot lands in the
# player's folder under XDG_DATA_HOME and nothing is written into the installed tree, which is
# made read-only first. Where that folder cannot be made, the game plays on and the slot is
# written nowhere.
# install_save_check.sh <build tree> <scratch folder>, with CMAKE naming cmake; exit 77 (skipped)
# without Xvfb, xdotool and xwd.
set -euo pipefail
build=$1
work=$2

for tool in Xvfb xdotool xwd; do
  command -v "$tool" >/dev/null || { echo "no $tool here: skipped"; exit 77; }
done

prefix=/opt/kestrivon-test
dest=$work/dest
root=$dest$prefix
[ -d "$dest" ] && chmod -R u+w "$dest"
rm -rf "$work"
mkdir -p "$work/xdg"
DESTDIR=$dest "${CMAKE:-cmake}" --install "$build" --prefix $prefix >/dev/null
chmod -R a-w "$dest"

servers=()
cleanup() {
  [ ${#servers[@]} = 0 ] || kill "${servers[@]}" 2>/dev/null || true
  chmod -R u+w "$dest"
}
trap cleanup EXIT

# In a game's run, its log and last window dump go with the message.
run=
shot=
fail() {
  if [ -n "$run" ]; then
    echo "$(basename "$run"): $*" >&2
    cat "$run/game.log" >&2
    [ -f "$shot" ] && echo "last look at the window $window: $shot" >&2
    [ -s "$run/xwd.err" ] && echo "the last window dump said: $(cat "$run/xwd.err")" >&2
  else
    echo "$*" >&2
  fi
  exit 1
}

# A display of its own for each game: sets display to its number. It never resets: a server that
# resets when its last client leaves (the search for the game's window) refuses the game's
# connection while it does, which a loaded machine shows as "x11 not available".
start_display() {
  Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset 3>"$work/$1.display" \
    >/dev/null 2>"$work/$1.xvfb.log" &
  servers+=($!)
  for _ in $(seq 100); do [ -s "$work/$1.display" ] && break; sleep 0.1; done
  [ -s "$work/$1.display" ] || fail "Xvfb did not start: $(cat "$work/$1.xvfb.log")"
  display=$(head -n1 "$work/$1.display")
}

# Names, sizes and times of everything installed (root may write where the mode says no).
listing() { find "$dest" -printf '%P %s %T@\n' | sort; }
installed=$(listing)

# "R G B" of the window dump's pixel X Y (24-bit colour: four bytes a pixel, blue first).
pixel() {
  local h b
  read -ra h < <(od -An -tu4 -w80 --endian=big -N80 "$shot")
  local at=$((h[0] + h[19] * 12 + $2 * h[12] + $1 * 4))
  read -ra b < <(od -An -tu1 -j "$at" -N3 "$shot")
  echo "${b[2]} ${b[1]} ${b[0]}"
}

# The game's window: the last one the search names, where it names several.
find_window() { xdotool search --name '^Kestrivon$' 2>/dev/null | tail -n1; }

# Waits until each probe "X Y R G B" shows its colour. The colours are the sample data's, away
# from the game's own cursor.
wait_for() {
  local what=$1
  shift
  for _ in $(seq 300); do
    kill -0 "$game" 2>/dev/null || fail "the game ended before $what"
    if xwd -silent -id "$window" -out "$shot" 2>"$run/xwd.err"; then
      local probe x y rgb all=1
      for probe in "$@"; do
        read -r x y rgb <<<"$probe"
        [ "$(pixel "$x" "$y")" = "$rgb" ] || all=0
      done
      [ $all = 1 ] && return 0
    else
      # The renderer may make the window anew after it was first found: look for it again.
      window=$(find_window) || true
    fi
    sleep 0.2
  done
  fail "$what did not show"
}

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

# The mission view: its side panel, and the field and the grass that the options cover.
mission_view=("700 380 112 124 168" "790 300 80 92 124" "100 150 132 92 52" "600 100 88 164 52")

# Run in a subshell: on display $3, starts the installed game from another folder with
# XDG_DATA_HOME=$2 and saves mission 1 into slot 3 as "Unfall"; the game must be back in the
# mission afterwards. Its folders, log and last window dump are in $work/$1.
play_and_save() {
  run=$work/$1
  shot=$run/shot.xwd
  export DISPLAY=:$3
  mkdir -p "$run/elsewhere" "$run/home"
  game=
  # The game goes before its display, which it would otherwise leave through an error.
  trap '[ -z "$game" ] || { kill $game 2>/dev/null; wait $game 2>/dev/null || true; }' EXIT

  (cd "$run/elsewhere" &&
    exec env -u KESTRIVON_DATA SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy KESTRIVON_WINDOWED=1 \
      HOME="$run/home" XDG_DATA_HOME="$2" "$root/bin/kestrivon") >"$run/game.log" 2>&1 &
  game=$!
  # Searched again until found: a search that meets a window closing as it looks (the videos')
  # fails with an X error.
  window=
  for _ in $(seq 300); do
    window=$(find_window) && [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "no game window"
  # The logos and the intro run out by themselves.
  wait_for "the start picture" "400 100 252 224 120" "400 560 48 108 28"
  click 400 300
  wait_for "the campaign map" "400 100 124 152 96" "100 500 76 96 64"
  click 242 351
  xdotool key Escape mousemove --window "$window" 400 300
  wait_for "mission 1" "${mission_view[@]}"
  click 700 380
  wait_for "the options" "150 300 80 92 124" "416 140 80 92 124"
  click 269 408
  wait_for "the save screen" "416 140 40 48 64" "230 170 40 48 64"
  click 416 170
  xdotool type --delay 50 Unfall
  xdotool key Return
  wait_for "mission 1 after saving" "${mission_view[@]}"
}

# Both at once. The player's folder cannot be made where a file stands in its way: the game plays
# on, says under the mission that the game could not be saved (the darkened box behind the
# message), and the slot is written nowhere. Otherwise the slot lands there.
echo "not a folder" >"$work/in-the-way"
start_display blocked
(
  play_and_save blocked "$work/in-the-way" "$display"
  wait_for "the message that saving failed" "133 452 72 48 24" "300 452 72 48 24"
) &
blocked=$!
start_display player
(play_and_save player "$work/xdg" "$display") &
player=$!
status=0
wait $blocked || status=1
wait $player || status=1
[ $status = 0 ] || fail "a game was not played through to its save"

[ -f "$work/in-the-way" ] || fail "the file in the way was replaced"
written=$(find "$work" \( -path "$dest" -o -path "$work/xdg" \) -prune -o -name '*.sav*' -print)
[ -z "$written" ] || fail "a save with nowhere to go was written: $written"
slot=$work/xdg/kestrivon/3.sav
[ -s "$slot" ] || fail "no slot in the player's folder: $(find "$work/xdg")"
grep -q Unfall "$slot" || fail "the slot does not hold the game named Unfall"
[ "$(listing)" = "$installed" ] || fail "the game wrote into its installed tree:
$(diff <(echo "$installed") <(listing))"
for name in blocked player; do
  [ -z "$(find "$work/$name/elsewhere" "$work/$name/home" -mindepth 1)" ] ||
    fail "the game wrote where it was started, or into HOME"
done

cleanup
trap - EXIT
rm -rf "$work"
echo "saved under XDG_DATA_HOME; nothing written elsewhere"
