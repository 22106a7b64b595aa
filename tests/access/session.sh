# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
# A private desktop for the editor's real-input and screen-reader tests: an
# Xvfb display, a D-Bus session bus, the AT-SPI bus, and on request
# speech-dispatcher (dummy output) and Orca (debug log). Source it; then call
# session_start, optionally speech_start and orca_start, then editor_start.
# Everything started is stopped, and the scratch folder removed, on exit
# (ZORVAT_KEEP_SCRATCH=1 keeps the folder and prints its path).

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
atspi=$here/atspi.py
# The system's Python, which has the AT-SPI bindings (not one from PATH).
python=/usr/bin/python3

# session_require PROGRAM... : skip (exit 77) unless every program is installed.
session_require() {
  local p
  for p in "$@"; do
    if ! command -v "$p" >/dev/null 2>&1 && [ ! -x "$p" ]; then
      echo "$p is not installed: skipped"
      exit 77
    fi
  done
}

# The AT-SPI bus launcher, wherever the distribution keeps it.
atspi_launcher=
for f in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  if [ -x "$f" ]; then atspi_launcher=$f; break; fi
done

# Each helper runs in its own session, so that stopping it by its process
# group also stops what it started (the AT-SPI bus's daemon and registry,
# speech-dispatcher's output module).
scratch=
session_pids=()
session_stop() {
  local status=$?
  local i pid
  for ((i = ${#session_pids[@]} - 1; i >= 0; i--)); do
    pid=${session_pids[i]}
    kill -TERM -- "-$pid" 2>/dev/null || true
  done
  for pid in "${session_pids[@]}"; do
    for _ in $(seq 20); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL -- "-$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  if [ -n "$scratch" ]; then
    if [ "${ZORVAT_KEEP_SCRATCH:-}" = 1 ] || { [ "$status" -ne 0 ] && [ "$status" -ne 77 ] && [ "${ZORVAT_KEEP_SCRATCH:-}" = failed ]; }; then
      echo "scratch folder kept: $scratch"
    else
      rm -rf "$scratch"
    fi
  fi
  exit "$status"
}
trap session_stop EXIT
trap 'exit 130' INT TERM

# spawn LOG COMMAND... : starts COMMAND in its own session, output to LOG.
spawn() {
  local log=$1
  shift
  setsid "$@" >"$log" 2>&1 </dev/null &
  session_pids+=("$!")
  last_pid=$!
  echo "$last_pid" >>"$scratch/pids"
}

# A guard in a session of its own ends the test (TERM, so the trap above
# cleans up) once ZORVAT_ACCESS_DEADLINE seconds (default 240) have passed, and
# stops whatever is left should the test itself be killed outright (as a test
# runner does on its time limit) and its trap never run.
guard() {
  local test_pid=$1 deadline=$((SECONDS + $2)) pids=$3 p
  while kill -0 "$test_pid" 2>/dev/null; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "the test ran out of time" >&2
      kill -TERM "$test_pid" 2>/dev/null
      deadline=$((SECONDS + 20))
    fi
    sleep 1
  done
  if [ -f "$pids" ]; then
    while read -r p; do kill -KILL -- "-$p" 2>/dev/null; done <"$pids"
    if [ -z "${ZORVAT_KEEP_SCRATCH:-}" ]; then rm -rf "$(dirname "$pids")"; fi
  fi
}

# wait_for SECONDS COMMAND... : runs COMMAND every tenth of a second until it
# succeeds; fails when SECONDS have passed.
wait_for() {
  local limit=$1
  shift
  local end=$((SECONDS + limit))
  while ! "$@" >/dev/null 2>&1; do
    if [ "$SECONDS" -ge "$end" ]; then return 1; fi
    sleep 0.1
  done
}

not() {
  ! "$@"
}

fail() {
  echo "FAILED: $*"
  exit 1
}

# session_start : the scratch folder, a private home, the display and the buses.
session_start() {
  session_require Xvfb xdotool dbus-daemon dbus-send "$python" setsid
  if [ -z "$atspi_launcher" ]; then
    echo "at-spi-bus-launcher (at-spi2-core) is not installed: skipped"
    exit 77
  fi
  if ! "$python" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null; then
    echo "Python's AT-SPI bindings (python3-gi, gir1.2-atspi-2.0) are not installed: skipped"
    exit 77
  fi
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/zorvat-access.XXXXXX")
  mkdir -p "$scratch/home" "$scratch/config" "$scratch/run" "$scratch/work" "$scratch/bin"
  chmod 700 "$scratch/run"
  : >"$scratch/pids"
  setsid bash -c "$(declare -f guard); guard $$ ${ZORVAT_ACCESS_DEADLINE:-240} '$scratch/pids'" \
    >/dev/null </dev/null &
  session_pids+=("$!")
  export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_RUNTIME_DIR=$scratch/run
  export XDG_DATA_HOME=$scratch/home/.local/share XDG_CACHE_HOME=$scratch/home/.cache
  unset WAYLAND_DISPLAY SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
  export NO_AT_BRIDGE=0 GTK_MODULES=

  # Xvfb picks a free display number and writes it to the given descriptor.
  local fifo=$scratch/display
  spawn "$scratch/xvfb.log" Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo"
  wait_for 15 test -s "$fifo" || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
  DISPLAY=:$(head -n1 "$fifo")
  export DISPLAY

  spawn "$scratch/dbus.log" dbus-daemon --session --nofork --address="unix:path=$scratch/run/bus" \
    --print-address=3 3>"$scratch/bus-address"
  wait_for 15 test -s "$scratch/bus-address" || fail "dbus-daemon did not start: $(cat "$scratch/dbus.log")"
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$scratch/bus-address")
  export DBUS_SESSION_BUS_ADDRESS

  spawn "$scratch/atspi.log" "$atspi_launcher" --launch-immediately
  wait_for 15 dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress ||
    fail "the AT-SPI bus did not start: $(cat "$scratch/atspi.log")"
}

# speech_start : speech-dispatcher with only the dummy output module, playing
# into ALSA's null device (there is no sound card).
speech_start() {
  session_require speech-dispatcher /usr/lib/speech-dispatcher-modules/sd_dummy
  mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$scratch/speechd-log"
  cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<EOF
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "alsa"
AudioALSADevice "default"
LogDir "$scratch/speechd-log"
EOF
  printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"
  spawn "$scratch/speechd.log" speech-dispatcher --run-single --timeout 0
  wait_for 15 test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ||
    fail "speech-dispatcher did not start: $(cat "$scratch/speechd.log")"
}

# orca_start : Orca on the session, its debug log in $orca_log. Key echo is
# off, so the log holds only what Orca says about the program.
orca_log=
orca_start() {
  session_require orca
  local prefs=$scratch/orca-prefs
  mkdir -p "$prefs"
  cat >"$prefs/user-settings.conf" <<'EOF'
{
  "general": {
    "enableSpeech": true,
    "speechServerFactory": "speechdispatcherfactory",
    "enableKeyEcho": false,
    "enableEchoByCharacter": false,
    "enableEchoByWord": false,
    "enableEchoBySentence": false,
    "enableTutorialMessages": false,
    "enableMnemonicSpeaking": false
  },
  "profiles": {"default": {"profile": ["Default", "default"]}},
  "pronunciations": {},
  "keybindings": {}
}
EOF
  # Orca refuses to start while another Orca of the same user runs anywhere on
  # the machine (it asks pgrep); this one has its own display and buses.
  printf '#!/bin/sh\nexit 1\n' >"$scratch/bin/pgrep"
  chmod +x "$scratch/bin/pgrep"
  orca_log=$scratch/orca-debug.log
  spawn "$scratch/orca.log" env PATH="$scratch/bin:$PATH" "$python" "$here/orca_launch.py" "$orca_log" \
    --user-prefs "$prefs"
  wait_for 30 grep -qa "SPEECH OUTPUT: 'Screen reader on" "$orca_log" ||
    fail "Orca did not start: $(tail -n 20 "$scratch/orca.log")"
}

# editor_start ZORVATKEY ARG... : the editor on the display, with its
# accessibility tree exported; waits until its main window is up and its tree
# answers. Sets $editor_pid and $editor_window.
editor_start() {
  local program=$1
  shift
  cd "$scratch/work" || exit 1
  spawn "$scratch/editor.log" env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    QT_ACCESSIBILITY=1 "$program" --user-data-dir "$@"
  editor_pid=$last_pid
  wait_for 30 xdotool search --onlyvisible --pid "$editor_pid" --name "Zorvat" ||
    fail "the editor's window did not appear: $(tail -n 20 "$scratch/editor.log")"
  editor_window=$(xdotool search --onlyvisible --pid "$editor_pid" --name "Zorvat" | head -n1)
  # No window manager: give the window the keyboard focus directly.
  xdotool windowfocus --sync "$editor_window"
  wait_for 30 focused || fail "the editor's accessibility tree did not answer: $(tail -n 20 "$scratch/editor.log")"
}

# focused : name, role and text of the editor's focused object (tab-separated).
focused() {
  timeout 20 "$python" "$atspi" "$editor_pid" focused
}
focused_name() {
  focused | cut -f1
}
# named NAME ACCESSIBLE-NAME : the accessible name is NAME, alone or followed
# by more after a comma or space ("方向键 上，无按键", "查看模式 盲区 1，1 到 100").
named() {
  [[ $2 == "$1" || $2 == "$1"[，,\ ]* ]]
}
# focus_moved_from NAME : the focus is on an object other than NAME.
focus_moved_from() {
  local now
  now=$(focused_name) && ! named "$1" "$now"
}
# box_text NAME [ROLE] : the text of the editor's showing object named NAME.
box_text() {
  timeout 20 "$python" "$atspi" "$editor_pid" text "$@"
}
# click_in NAME [ROLE] : a left click in the middle of the editor's object NAME.
click_in() {
  local where
  where=$(timeout 20 "$python" "$atspi" "$editor_pid" centre "$@") || fail "no object named $*"
  # shellcheck disable=SC2086
  xdotool mousemove --sync $where click 1
}
# keys KEY... : presses each key (xdotool names: ctrl+s, Tab, Return, w), one
# after the other, with a short pause so the editor handles each on its own.
keys() {
  local k
  for k in "$@"; do
    xdotool key --clearmodifiers "$k"
    sleep 0.3
  done
}

# What Orca said: its debug log has one line per utterance,
#   HH:MM:SS.micro - SPEECH OUTPUT: 'text'{voice} (or [{voice}], or ' {voice})
# spoken_mark remembers where the log ends; spoken prints the texts since.
spoken_from=0
spoken_mark() {
  spoken_from=$(wc -l <"$orca_log")
}
spoken() {
  tail -n "+$((spoken_from + 1))" "$orca_log" |
    sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '//p" | sed "s/' *[[{].*\$//; s/'\$//"
}
# spoken_has TEXT : Orca has said TEXT (part of an utterance) since the mark;
# spoken_has_word TEXT : TEXT with no letter or digit either side.
spoken_has() {
  spoken | grep -qF -- "$1"
}
spoken_has_word() {
  spoken | grep -qwF -- "$1"
}
# spoken_quiet : waits (at most 8 seconds) until Orca has said nothing new for
# a second, so that what it says next belongs to the next step.
spoken_quiet() {
  local before now end=$((SECONDS + 8))
  before=$(grep -ac "SPEECH OUTPUT" "$orca_log" || true)
  while [ "$SECONDS" -lt "$end" ]; do
    sleep 1
    now=$(grep -ac "SPEECH OUTPUT" "$orca_log" || true)
    [ "$now" = "$before" ] && return 0
    before=$now
  done
}
# wait_spoken SECONDS TEXT : waits until Orca has said TEXT since the mark.
wait_spoken() {
  wait_for "$1" spoken_has "$2"
}
# status_text : what the editor's status bar shows, one text a line.
status_text() {
  timeout 20 "$python" "$atspi" "$editor_pid" status
}
# editor_stop : ends the editor (no questions about unsaved changes).
editor_stop() {
  kill -KILL -- "-$editor_pid" 2>/dev/null || true
  wait "$editor_pid" 2>/dev/null || true
}
# window_titled PATTERN : the title of an editor's visible window, other than
# its main window, matching the extended regular expression PATTERN (fails
# when there is none). xdotool's own --name match is not used: it does not
# match Chinese titles.
window_titled() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$editor_pid"); do
    [ "$w" = "$editor_window" ] && continue
    xdotool getwindowname "$w"
  done | LC_ALL=C.UTF-8 grep -E -m1 -- "$1"
}
