#!/usr/bin/env bash
# Drives the real program on a real X display (Xvfb, 1600 × 900) with real input (xdotool) and
# reads its screenshots: the way a lecturer goes through it, from the title screen to "Выход".
#
#   tests/e2e/e2e.sh PROGRAM ASSETS_DIR OUTPUT_DIR
#
# Waits for pixels rather than for fixed times. A failed check leaves the screenshot it looked
# at in OUTPUT_DIR and names it.
set -euo pipefail

program="$(realpath "$1")"
here="$(realpath "$(dirname "$0")")"
assets="$(realpath "$2")"
out="$(realpath "$3")"
mkdir -p "$out"
shot="$out/e2e-shot.png"
step="start"
started=$SECONDS

Xvfb_log="$out/e2e-xvfb.log"
display_file="$out/e2e-display"
Xvfb -displayfd 4 -screen 0 1600x900x24 -nolisten tcp 4>"$display_file" >"$Xvfb_log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.05; done
[ -s "$display_file" ] || { echo "e2e: FAILED at 'start': Xvfb gave no display (see $Xvfb_log)" >&2; exit 1; }
export DISPLAY=":$(cat "$display_file")"
program_pid=""
standin_pid=""

wm_pid=""
tall_xvfb_pid=""

cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$standin_pid" ] && kill "$standin_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$tall_xvfb_pid" ] && kill "$tall_xvfb_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

fail() {
  local kept="$out/e2e-failure-${step// /-}.png"
  cp "$shot" "$kept" 2>/dev/null || true
  echo "e2e: FAILED at '$step': $1" >&2
  echo "e2e: the screenshot it looked at: $kept" >&2
  exit 1
}

take() { import -display "$DISPLAY" -window root "$shot" 2>/dev/null; }

# The colour at (x, y) of the last screenshot, as "r,g,b".
pixel() {
  convert "$shot" -format '%[pixel:p{'"$1"','"$2"'}]' info: |
    sed -E 's/^srgba?\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'
}

# A region of the last screenshot as a fingerprint, to tell whether something moved.
region() { convert "$shot" -crop "$1" +repage -format '%#' info:; }
differs() { [ "$(region "$1")" != "$2" ]; }
same() { [ "$(region "$1")" = "$2" ]; }

# Waits (up to 10 s) until the pixel at (x, y) has the colour, or until the test command holds.
wait_pixel() {
  local x=$1 y=$2 want=$3 got=""
  for _ in $(seq 100); do
    take
    got="$(pixel "$x" "$y")"
    [ "$got" = "$want" ] && return 0
    sleep 0.1
  done
  fail "pixel ($x, $y) is $got, not $want"
}

wait_until() {
  local what=$1
  shift
  for _ in $(seq 100); do
    take
    "$@" && return 0
    sleep 0.1
  done
  fail "$what"
}

click() { xdotool mousemove "$1" "$2" click 1; }
red_at_most() { local c; c="$(pixel "$1" "$2")"; [ "${c%%,*}" -le "$3" ]; }
red_at_least() { local c; c="$(pixel "$1" "$2")"; [ "${c%%,*}" -ge "$3" ]; }

# After "Выход": the program ends within 10 s, with status 0 and nothing on stderr (the file
# named, in OUTPUT_DIR).
ended_cleanly() {
  local status=0
  for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$program_pid" 2>/dev/null && fail "the program is still running after 'Выход'"
  wait "$program_pid" || status=$?
  program_pid=""
  [ "$status" -eq 0 ] || fail "exit status $status"
  [ -s "$out/$1" ] && fail "the program wrote to stderr: $(cat "$out/$1")"
  return 0
}

# ---- start: the size line, then the title screen --------------------------------------------
step="start-up"
cd "$assets"
"$program" >"$out/e2e-stdout.txt" 2>"$out/e2e-stderr.txt" &
program_pid=$!
wait_pixel 630 505 "240,240,240"  # the "Демонстрация" button
[ "$(head -n1 "$out/e2e-stdout.txt")" = "(1600, 900)" ] || fail "size line: $(cat "$out/e2e-stdout.txt")"

# ---- the demonstration ------------------------------------------------------------------------
step="open the demonstration"
click 791 533
wait_pixel 300 300 "230,230,230"  # the left histogram's remaining-mass band

step="count of seven on the left"
click 641 449
xdotool type --delay 20 "7"
xdotool key Return
wait_pixel 202 300 "200,200,200"  # a delimiter of seven columns, not of ten

step="speed x8"
click 1437 695
wait_pixel 1340 440 "240,240,240"  # the list opens upward; the row of "x8" is the highest
click 1437 463
wait_pixel 1340 440 "255,255,255"

step="uniform on the left"
click 499 525
wait_pixel 420 555 "240,240,240"
click 499 575
wait_pixel 585 431 "255,255,255"  # the left entry box is gone with its histogram complete

step="uniform on the right"
click 1208 525
wait_pixel 1130 555 "240,240,240"
click 1208 575
wait_pixel 300 700 "230,230,230"  # the empty sum histogram at (150, 700) × scale

step="pause"
click 1437 612  # during the second of pause at the start: handled right after it
wait_pixel 1340 590 "100,200,255"
before="$(region 1600x420+0+0)"
sleep 0.6
take
same 1600x420+0+0 "$before" || fail "the histograms moved while paused"

# Frames that repeat are not sent to the display again, and changed ones only where they
# changed; a window hidden and shown again is sent whole, and must look as it did.
step="the paused frame shown again after the window was hidden"
whole="$(region 1600x900+0+0)"
window="$(xdotool search --pid "$program_pid" | head -n1)"
xdotool windowunmap --sync "$window"
xdotool windowmap --sync "$window"
wait_until "the window shown again differs from what it showed" same 1600x900+0+0 "$whole"

step="resume"
click 1437 612
wait_pixel 1340 590 "230,230,230"
wait_until "the histograms did not move after the pause" differs 1600x420+0+0 "$before"

step="the pass ends with the sum complete"
wait_until "the column of the sum 0 was never filled" red_at_most 150 825 100

step="next step"
click 1187 695
wait_until "Next step left the finished sum" red_at_least 150 825 200

step="RUS/ENG on the demonstration"
back_ru="$(region 208x58+1083+750)"
click 1470 862
wait_until "the Back button kept its Russian label" differs 208x58+1083+750 "$back_ru"

step="back to the title"
click 1187 779
wait_pixel 630 505 "240,240,240"

# ---- theory pages -----------------------------------------------------------------------------
step="theory"
click 791 616
wait_pixel 965 805 "240,240,240"  # its ">" button
page1="$(region 900x480+320+140)"
click 987 829  # ">"
wait_until "page 2 did not come" differs 900x480+320+140 "$page1"
click 654 829  # "<"
wait_until "page 1 did not come back" same 900x480+320+140 "$page1"
click 1250 833  # Back
wait_pixel 630 505 "240,240,240"

# ---- credits ------------------------------------------------------------------------------------
step="credits"
title="$(region 333x333+283+250)"
click 791 699
wait_until "no portrait on the credits screen" differs 333x333+283+250 "$title"
click 1208 783  # Back
wait_pixel 630 505 "240,240,240"

# ---- exit ---------------------------------------------------------------------------------------
step="exit"
click 791 783
ended_cleanly e2e-stderr.txt

# ---- a prepared lesson: three dice with the curve, and L's line -------------------------------
step="a prepared lesson: three dice with the curve at once"
"$program" --left 1,1,1,1,1,1 --right 1,1,1,1,1,1 --step 2 --bell \
  >"$out/e2e-lesson-stdout.txt" 2>"$out/e2e-lesson-stderr.txt" &
program_pid=$!
wait_pixel 516 820 "100,100,100"  # the sum's middle column, grey, with no pass to wait for
cp "$shot" "$out/e2e-lesson.png"
step="a prepared lesson: L writes the command line of what is shown"
# No click has given the new window the keyboard yet: a click where nothing is does.
click 1500 250
xdotool key l
wait_until "L wrote no line: $(cat "$out/e2e-lesson-stdout.txt")" \
  test "$(sed -n 2p "$out/e2e-lesson-stdout.txt")" = "sumdemo --left uniform:6 --right uniform:6 --step 2 --bell"
step="a prepared lesson: exit"
xdotool key Escape
wait_pixel 630 505 "240,240,240"
click 791 783
ended_cleanly e2e-lesson-stderr.txt
[ "$(wc -l <"$out/e2e-lesson-stdout.txt")" = 2 ] || fail "more than the size and L's line: $(cat "$out/e2e-lesson-stdout.txt")"

# ---- Space at the very start of a hold ----------------------------------------------------------
# At "x1" a stop holds its products for 2 s. Space pressed within 50 ms of the stop, as quickly as
# a hand can, pauses the pass there, and the products line stays for as long as the pause lasts:
# it is watched for 4 s, twice the hold.
step="Space at a stop: the pass at x1 with the values"
"$program" --values >"$out/e2e-stop-stdout.txt" 2>"$out/e2e-stop-stderr.txt" &
program_pid=$!
wait_pixel 630 505 "240,240,240"
click 791 533
wait_pixel 300 300 "230,230,230"
click 499 525
wait_pixel 420 555 "240,240,240"
click 499 575
wait_pixel 585 431 "255,255,255"
click 1208 525
wait_pixel 1130 555 "240,240,240"
click 1208 575
wait_pixel 936 828 "230,230,230"  # the empty sum; its column of the sum 18, the first to grow
xdotool mousemove 5 5

step="Space at a stop: pressed as the first stop shows"
products=200x24+960+782  # right of the column of the sum 18, over its top
took="$(python3 "$here/key_on_change.py" 936 828 space 30)" ||
  fail "the first stop did not come within 30 s"
[ "$took" -le 50 ] || fail "Space came $took ms after the stop, not within 50 ms"
wait_pixel 1340 590 "100,200,255"  # Pause, pressed
has_ink() { [ "$(convert "$shot" -crop "$1" +repage -format '%[fx:int(255*minima.r)]' info:)" -lt 100 ]; }
wait_until "no products line after the stop" has_ink $products
line="$(region $products)"

step="Space at a stop: the products line stays through the pause"
for _ in $(seq 16); do
  sleep 0.25
  take
  has_ink $products && same $products "$line" || fail "the products line went during the pause"
done
echo "e2e: Space $took ms after the stop; the products line stayed through 4 s of pause"
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=""
[ -s "$out/e2e-stop-stderr.txt" ] && fail "the program wrote to stderr: $(cat "$out/e2e-stop-stderr.txt")"

# ---- the same lesson by keyboard alone ---------------------------------------------------------
# No pointer event from here to "Exit": Tab and Shift+Tab move the focus ring, Enter and Space
# press, the arrows pick from the lists, digits type the counts, the lecture keys act where the
# focused control does not use them.
ring="170,60,0"
step="keyboard: start-up"
# Spoken as it goes, to a stand-in for speech-dispatcher that writes down what it hears.
speech_record="$out/e2e-kb-speech.txt"
: >"$speech_record"
rm -f "$out/e2e-ssip.sock" "$out/e2e-mute.sock"
python3 "$here/ssip_standin.py" "$out/e2e-ssip.sock" "$speech_record" &
standin_pid=$!
for _ in $(seq 100); do [ -S "$out/e2e-ssip.sock" ] && break; sleep 0.05; done
SPEECHD_ADDRESS="unix_socket:$out/e2e-ssip.sock" "$program" --speech \
  >"$out/e2e-kb-stdout.txt" 2>"$out/e2e-kb-stderr.txt" &
program_pid=$!
wait_pixel 630 505 "240,240,240"
window="$(xdotool search --pid "$program_pid" | head -n1)"
xdotool windowfocus --sync "$window" 2>/dev/null || true

step="keyboard: the title's first control"
xdotool key Tab
wait_pixel 622 533 "$ring"  # left of "Демонстрация"
xdotool key Return
wait_pixel 300 300 "230,230,230"

step="keyboard: a count of six typed on the left"
xdotool key Tab
wait_pixel 580 449 "$ring"  # left of the left count box
xdotool key 6 Return
wait_pixel 215 300 "200,200,200"  # a delimiter of six columns, not of ten

step="keyboard: a count of six typed on the right"
xdotool key Tab 6 Return
wait_pixel 923 300 "200,200,200"

step="keyboard: uniform from the left list"
xdotool key Tab Return
wait_pixel 420 555 "100,200,255"  # its first row, highlighted
xdotool key Return
wait_pixel 585 431 "255,255,255"  # the left entry box is gone with its histogram complete

step="keyboard: uniform from the right list, the pass"
# The left list went with its entry, and the focus with it to the next control: the right list.
wait_pixel 1123 530 "$ring"  # left of the right list
xdotool key Down Return
wait_pixel 300 700 "230,230,230"  # the empty sum histogram

step="keyboard: pause"
# The right list went too: past the second histogram and the duplicate box, the focus is on
# Formula, which Space would press. P pauses.
wait_pixel 1331 529 "$ring"  # left of Formula
xdotool key p
wait_pixel 1340 590 "100,200,255"
before="$(region 1600x420+0+0)"
sleep 0.6
take
same 1600x420+0+0 "$before" || fail "the histograms moved while paused"

step="keyboard: x8 from the speed list"
# From Formula: Pause, Next step, Back, Reload, then the speed list.
xdotool key Tab Tab Tab Tab Tab
wait_pixel 1331 695 "$ring"  # left of the speed list
xdotool key Return Up Up Up
wait_pixel 1340 440 "100,200,255"  # the list opens upward; the row of "x8", highlighted
xdotool key Return
wait_pixel 1340 440 "255,255,255"

step="keyboard: resume, the pass ends"
xdotool key p
wait_pixel 1340 590 "230,230,230"
wait_until "the column of the sum 0 was never filled" red_at_most 150 825 100

step="keyboard: next step"
xdotool key Next
wait_until "Next step left the finished sum" red_at_least 150 825 200

step="keyboard: the Gauss box"
wait_pixel 920 520 "240,240,240"  # the box, with the next pass's sum
no_norm="$(region 350x250+367+583)"
xdotool key Tab Tab space  # RUS/ENG, then round to the Gauss box
wait_until "the Gauss box showed no picture" differs 350x250+367+583 "$no_norm"

step="keyboard: RUS/ENG"
back_ru="$(region 208x58+1083+750)"
xdotool key shift+Tab Return
wait_until "the Back button kept its Russian label" differs 208x58+1083+750 "$back_ru"

step="keyboard: back to the title"
xdotool key Escape
wait_pixel 630 505 "240,240,240"

step="keyboard: theory pages"
xdotool key Tab Return  # "Theory", after "Demonstration"
wait_pixel 965 805 "240,240,240"
page1="$(region 900x480+320+140)"
xdotool key Tab Tab Return  # ">"
wait_until "page 2 did not come" differs 900x480+320+140 "$page1"
page2="$(region 900x480+320+140)"
xdotool key space  # ">" again, pressed: not the lecture's Space
wait_until "page 3 did not come" differs 900x480+320+140 "$page2"
xdotool key shift+Tab Return Return  # "<" twice
wait_until "page 1 did not come back" same 900x480+320+140 "$page1"
xdotool key Escape
wait_pixel 630 505 "240,240,240"

step="keyboard: credits"
title="$(region 333x333+283+250)"
xdotool key Tab Return
wait_until "no portrait on the credits screen" differs 333x333+283+250 "$title"
xdotool key Escape
wait_pixel 630 505 "240,240,240"

step="keyboard: exit"
xdotool key Tab Return
ended_cleanly e2e-kb-stderr.txt

step="keyboard: what was said"
kill "$standin_pid" 2>/dev/null || true
wait "$standin_pid" 2>/dev/null || true
standin_pid=""
echo "e2e: the stand-in speech server heard $(wc -l <"$speech_record") lines:"
sed 's/^/    /' "$speech_record"
# The narrator says at most a line a second, the newest kept: quick keys leave out some (the
# pages flicked past); these come whatever the pace.
for heard in $'ru\ttext\tДемонстрация, кнопка' $'ru\tmessage\tДемонстрация' \
             $'ru\ttext\tКол-во значений случайной величины 1, поле ввода' \
             $'ru\tmessage\tРаспределение 1 введено: 6 значений' $'ru\ttext\tФормула, кнопка' \
             $'ru\tprogress\tПауза' $'ru\ttext\tx8' $'ru\tprogress\tШаг 2' \
             $'ru\ttext\tПоказать распределение Гаусса, флажок' \
             $'en\ttext\tDemonstration, button' $'en\tmessage\tTheory, page'; do
  grep -qF "$heard" "$speech_record" || fail "the program never said '${heard//$'\t'/ | }'"
done

# ---- speech without a server ------------------------------------------------------------------
step="speech: no server"
SPEECHD_ADDRESS="unix_socket:$out/no-such.sock" "$program" --speech \
  >"$out/e2e-nospeech-stdout.txt" 2>"$out/e2e-nospeech-stderr.txt" &
program_pid=$!
wait_pixel 630 505 "240,240,240"
window="$(xdotool search --pid "$program_pid" | head -n1)"
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key Tab Return
wait_pixel 300 300 "230,230,230"
xdotool key Escape
wait_pixel 630 505 "240,240,240"
xdotool key Tab Tab Tab Return  # Exit, after Demonstration (still focused), Theory and Authors
ended_quietly=""
for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || { ended_quietly=1; break; }; sleep 0.1; done
[ -n "$ended_quietly" ] || fail "the program did not end at Exit"
wait "$program_pid" || fail "exit status $? without a speech server"
program_pid=""
want="sumdemo: cannot reach speech-dispatcher at $out/no-such.sock: No such file or directory; going on without speech"
[ "$(cat "$out/e2e-nospeech-stderr.txt")" = "$want" ] ||
  fail "stderr without a speech server: '$(cat "$out/e2e-nospeech-stderr.txt")'"
echo "e2e: without a speech server, stderr: $want"

step="speech: a server that never answers"
python3 "$here/ssip_standin.py" "$out/e2e-mute.sock" "$out/e2e-mute.txt" --never-answer &
standin_pid=$!
for _ in $(seq 100); do [ -S "$out/e2e-mute.sock" ] && break; sleep 0.05; done
SPEECHD_ADDRESS="unix_socket:$out/e2e-mute.sock" "$program" --speech \
  >"$out/e2e-mute-stdout.txt" 2>"$out/e2e-mute-stderr.txt" &
program_pid=$!
wait_pixel 630 505 "240,240,240"
window="$(xdotool search --pid "$program_pid" | head -n1)"
xdotool windowfocus --sync "$window" 2>/dev/null || true
# Each key speaks while the server still holds its first answer back: the frames go on.
xdotool key Tab Return
wait_pixel 300 300 "230,230,230"
xdotool key Tab
wait_pixel 580 449 "$ring"
xdotool key Escape
wait_pixel 630 505 "240,240,240"
xdotool key Tab Tab Tab Return
ended_quietly=""
for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || { ended_quietly=1; break; }; sleep 0.1; done
[ -n "$ended_quietly" ] || fail "the program did not end within 5 s of Exit with a silent speech server"
wait "$program_pid" || fail "exit status $? with a silent speech server"
program_pid=""
kill "$standin_pid" 2>/dev/null || true
wait "$standin_pid" 2>/dev/null || true
standin_pid=""
echo "e2e: a speech server that never answers held nothing up; stderr: '$(cat "$out/e2e-mute-stderr.txt")'"

# ---- full screen ------------------------------------------------------------------------------
# The desktop's full screen is the window manager's to give, so this part runs on a display of
# its own with one, 1920 × 1200: taller than the picture of 1920 × 1080, which must stay at the
# top-left with the background below it.
step="full screen: a display with a window manager"
command -v openbox >/dev/null || fail "openbox is not installed (scripts/install-deps test)"
Xvfb -displayfd 5 -screen 0 1920x1200x24 -nolisten tcp 5>"$display_file.tall" >>"$Xvfb_log" 2>&1 &
tall_xvfb_pid=$!
for _ in $(seq 100); do [ -s "$display_file.tall" ] && break; sleep 0.05; done
[ -s "$display_file.tall" ] || fail "the second Xvfb gave no display (see $Xvfb_log)"
export DISPLAY=":$(cat "$display_file.tall")"
openbox >"$out/e2e-openbox.log" 2>&1 &
wm_pid=$!
# Ready once it tells its desktops; a window mapped before that would not get the focus.
for _ in $(seq 100); do xdotool get_num_desktops >/dev/null 2>&1 && break; sleep 0.1; done
xdotool get_num_desktops >/dev/null 2>&1 || fail "the window manager did not start"

# The program's window, once it has one: in $window.
find_window() {
  window=""
  for _ in $(seq 100); do
    window="$(xdotool search --pid "$program_pid" 2>/dev/null | head -n1)" && [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "no window"
}

# ---- the window's name ------------------------------------------------------------------------
# Title bars and task switchers read _NET_WM_NAME; WM_NAME is Latin-1 where the locale cannot
# carry the name. A Russian locale is made here for the run, beside the program's output.
name="Сумма случайных величин — Sum of random variables"
step="the window's name: a Russian locale"
locales="$out/locales"
mkdir -p "$locales"
[ -d "$locales/ru_RU.UTF-8" ] || localedef -i ru_RU -f UTF-8 "$locales/ru_RU.UTF-8" >"$out/e2e-localedef.log" 2>&1 || true
[ "$(LOCPATH="$locales" LC_ALL=ru_RU.UTF-8 locale charmap 2>&1)" = UTF-8 ] ||
  fail "cannot make the locale ru_RU.UTF-8 (scripts/install-deps test installs 'locales'): $(cat "$out/e2e-localedef.log")"
# xprop writes the names in its own locale's characters.
names() { LC_ALL=C.UTF-8 xprop -id "$window" _NET_WM_NAME WM_NAME 2>&1; }
named() {
  case "$(names)" in *"_NET_WM_NAME(UTF8_STRING) = \"$name\""*"WM_NAME("*") = \"$1\""*) return 0 ;; esac
  return 1
}
for locale in unset C.UTF-8 ru_RU.UTF-8; do
  step="the window's name: LANG $locale"
  if [ "$locale" = unset ]; then
    env -u LANG -u LC_ALL -u LC_CTYPE "$program" >/dev/null 2>"$out/e2e-name-stderr.txt" &
    wm_name="Sum of random variables"
  else
    env -u LC_ALL -u LC_CTYPE LANG="$locale" LOCPATH="$locales" "$program" >/dev/null \
      2>"$out/e2e-name-stderr.txt" &
    wm_name="$name"
  fi
  program_pid=$!
  find_window
  for _ in $(seq 100); do named "$wm_name" && break; sleep 0.1; done
  named "$wm_name" || fail "the window is named: $(names)"
  echo "e2e: LANG $locale: $(names | tr '\n' ' ')"
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
  if [ -s "$out/e2e-name-stderr.txt" ]; then
    fail "the program wrote to stderr: $(cat "$out/e2e-name-stderr.txt")"
  fi
done

step="full screen: an ordinary window first"
"$program" >"$out/e2e-fs-stdout.txt" 2>"$out/e2e-fs-stderr.txt" &
program_pid=$!
find_window
# WIDTH, HEIGHT, X and Y of the program's window.
geometry() { xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT|X|Y)=' | tr '\n' ' '; }
full_screen() { [ "$(geometry)" = "X=0 Y=0 WIDTH=1920 HEIGHT=1200 " ]; }
ordinary() { case "$(geometry)" in *"WIDTH=1920 HEIGHT=1080 "*) return 0 ;; esac; return 1; }
take_window() { import -display "$DISPLAY" -window "$window" "$shot" 2>/dev/null; }
wait_until "the window is not 1920 × 1080" ordinary
timeout -k 2 10 xdotool windowactivate --sync "$window" || fail "the window manager did not activate the window"
for _ in $(seq 100); do take_window; [ "$(pixel 756 606)" = "240,240,240" ] && break; sleep 0.1; done
[ "$(pixel 756 606)" = "240,240,240" ] || fail "no title screen in the ordinary window"
# The window manager's frame may push the window's last column or two off the screen, where a
# picture of the window ends: the pictures compared leave them out.
picture=1900x1080+0+0
title="$(region $picture)"

# The picture in full screen: the same pixels at the top-left, the background below.
picture_in_full_screen() {
  full_screen && same $picture "$title" &&
    [ "$(convert "$shot" -crop 1920x120+0+1080 +repage -format '%k' info:)" = 1 ] &&
    [ "$(pixel 5 1195)" = "255,255,255" ]
}

step="F11: full screen"
xdotool key F11
wait_until "not full screen with the title as it was" picture_in_full_screen

step="full screen: the mouse as before"
click 950 640  # "Демонстрация"
wait_pixel 360 360 "230,230,230"  # the left histogram's remaining-mass band

step="full screen: keys of a remote"
xdotool key space
wait_pixel 1608 708 "100,200,255"  # Pause
xdotool key p
wait_pixel 1608 708 "230,230,230"
no_formula="$(region 380x100+1220+585)"
xdotool key f
wait_until "F showed no formula" differs 380x100+1220+585 "$no_formula"
xdotool key Escape
wait_until "Escape did not go back to the title" same $picture "$title"

step="F11 again: the ordinary window"
xdotool key F11
wait_until "the ordinary window did not come back" ordinary
for _ in $(seq 100); do take_window; same $picture "$title" && break; sleep 0.1; done
same $picture "$title" || fail "the title differs in the ordinary window again"

step="full screen: exit"
xdotool mousemove --window "$window" 950 940 click 1  # "Выход"
ended_cleanly e2e-fs-stderr.txt

step="--fullscreen"
"$program" --fullscreen >"$out/e2e-fs-stdout.txt" 2>"$out/e2e-fs-stderr.txt" &
program_pid=$!
find_window
for _ in $(seq 100); do take; picture_in_full_screen && break; sleep 0.1; done
picture_in_full_screen || fail "--fullscreen did not start in full screen with the title: $(geometry)"
[ "$(head -n1 "$out/e2e-fs-stdout.txt")" = "(1920, 1080)" ] ||
  fail "size line: $(cat "$out/e2e-fs-stdout.txt")"
kill "$program_pid"
for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program_pid" 2>/dev/null && kill -KILL "$program_pid" && fail "the program did not end within 10 s of SIGTERM"
wait "$program_pid" 2>/dev/null || true
program_pid=""
kill "$wm_pid" "$tall_xvfb_pid" 2>/dev/null || true
wm_pid=""
tall_xvfb_pid=""

# ---- fonts --------------------------------------------------------------------------------------
# Without the preferred families the program starts on what fontconfig offers; without any font
# it stops with one line. No display is needed for these.
fonts="$out/fontconfig"
mkdir -p "$fonts"
conf() {
  printf '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n'
  printf '<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n' "$1" "$fonts/cache"
}
conf /nonexistent-fonts >"$fonts/none.conf"
conf /usr/share/fonts/truetype/dejavu >"$fonts/dejavu.conf"

step="no usable font"
status=0
FONTCONFIG_FILE="$fonts/none.conf" SDL_VIDEODRIVER=dummy timeout -k 5 10 "$program" \
  >"$out/e2e-nofont-stdout.txt" 2>"$out/e2e-nofont-stderr.txt" || status=$?
[ "$status" -eq 1 ] || fail "status $status without fonts"
[ "$(wc -l <"$out/e2e-nofont-stderr.txt")" -eq 1 ] &&
  grep -q "^sumdemo: no installed font can serve the family" "$out/e2e-nofont-stderr.txt" ||
  fail "without fonts: $(cat "$out/e2e-nofont-stderr.txt")"

step="only DejaVu Sans"
status=0
FONTCONFIG_FILE="$fonts/dejavu.conf" SDL_VIDEODRIVER=dummy timeout -k 5 3 "$program" \
  >"$out/e2e-dejavu-stdout.txt" 2>"$out/e2e-dejavu-stderr.txt" || status=$?
[ "$status" -eq 124 ] || fail "status $status with DejaVu Sans alone: it should still be running"
grep -Eq '^\([0-9]+, [0-9]+\)$' "$out/e2e-dejavu-stdout.txt" || fail "no size line with DejaVu Sans"
[ -s "$out/e2e-dejavu-stderr.txt" ] && fail "with DejaVu Sans: $(cat "$out/e2e-dejavu-stderr.txt")"

echo "e2e: passed in $((SECONDS - started)) s"
