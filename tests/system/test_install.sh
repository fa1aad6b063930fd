#!/usr/bin/env bash
# make install / make uninstall (scripts/install.sh) for a user whose home folder has a blank in its
# name, with XDG_DATA_HOME and XDG_CONFIG_HOME set: the program folder is created private, the
# desktop entries are valid and the autostart entry starts the program; installing again stops the
# running program (its minute in progress written), keeps every year file and starts the new one;
# uninstall removes everything but the year files and names them.
source "$(dirname "$0")/lib.sh"

build=$(dirname "$BRV_BIN")
install_sh=$(cd "$(dirname "$0")/../../scripts" && pwd)/install.sh
[ -x "$build/brenvolat-report" ] && [ -x "$build/brenvolat-icon" ] || fail "brenvolat-report and brenvolat-icon must be built in $build"

export HOME="$WORK/home dir"
export XDG_DATA_HOME=$WORK/data XDG_CONFIG_HOME=$WORK/config
mkdir "$HOME"
prog="$HOME/.local/lib/brenvolat"
id=example.brenvolat.Brenvolat
menu=$XDG_DATA_HOME/applications/$id.desktop
autostart=$XDG_CONFIG_HOME/autostart/$id.desktop
icon=$XDG_DATA_HOME/icons/hicolor/32x32/apps/$id.png
svg=$XDG_DATA_HOME/icons/hicolor/scalable/apps/$id.svg
metainfo=$XDG_DATA_HOME/metainfo/$id.metainfo.xml

# Ids of processes that run the installed program.
installed_pids() {
  local proc exe
  while IFS=$'\t' read -r proc exe; do
    [ "$exe" = "$prog/brenvolat" ] && echo "${proc#/proc/}"
  done < <(find /proc/[0-9]*/exe -maxdepth 0 -printf '%h\t%l\n' 2>/dev/null)
  return 0
}
# The program runs once: its crash watcher and the watcher's one child.
one_running() {
  local pids
  mapfile -t pids < <(installed_pids)
  [ "${#pids[@]}" = 2 ] || return 1
  [ "$(ps -o ppid= -p "${pids[1]}" | tr -d ' ')" = "${pids[0]}" ] ||
    [ "$(ps -o ppid= -p "${pids[0]}" | tr -d ' ')" = "${pids[1]}" ]
}
none_running() { [ -z "$(installed_pids)" ]; }
# The installer's processes are its own; the test ends them at the end in any case.
trap 'rc=$?; set +e; for p in $(installed_pids); do kill -TERM "$p"; done; (exit $rc); _cleanup' EXIT

run_install() {  # run_install ACTION NAME: runs the installer, output in $WORK/NAME.out
  local rc=0
  (cd "$WORK" && bash "$install_sh" "$1" "$build") >"$WORK/$2.out" 2>&1 || rc=$?
  [ "$rc" = 0 ] || fail "$1 ($2) ended with $rc: $(cat "$WORK/$2.out")"
}

# 1. Without a graphical session: everything is installed, nothing started.
umask 022
run_install install first
[ "$(stat -c %a "$prog")" = 700 ] || fail "program folder has mode $(stat -c %a "$prog"), expected 700"
for c in brenvolat brenvolat-report; do
  [ -x "$prog/$c" ] || fail "$prog/$c missing"
  [ "$(readlink "$HOME/.local/bin/$c")" = "$prog/$c" ] || fail "$HOME/.local/bin/$c does not lead to $prog/$c"
done
for f in "$menu" "$autostart"; do
  [ -f "$f" ] || fail "$f missing"
  desktop-file-validate "$f" >"$WORK/validate.out" 2>&1 || fail "$f: $(cat "$WORK/validate.out")"
  [ ! -s "$WORK/validate.out" ] || fail "$f: desktop-file-validate says: $(cat "$WORK/validate.out")"
  grep -qx 'Name=Brenvolat' "$f" && grep -q '^Comment=Zeichnet für jede Minute auf' "$f" && grep -qx "Icon=$id" "$f" ||
    fail "$f lacks the German name, comment or icon"
  grep -qx "Exec=\"$prog/brenvolat\"" "$f" || fail "$f: $(grep Exec "$f"), expected the quoted program path"
done
for s in 16 22 24 32 48 64 128 256; do
  f=$XDG_DATA_HOME/icons/hicolor/${s}x$s/apps/$id.png
  [ "$(identify -format '%m %wx%h' "$f")" = "PNG ${s}x$s" ] || fail "$f is not a ${s}x$s PNG"
done
grep -q '<svg' "$svg" || fail "$svg is no SVG"
appstreamcli validate --no-net "$metainfo" >"$WORK/as.out" 2>&1 || fail "$metainfo: $(cat "$WORK/as.out")"
grep -q "nächsten Anmeldung" "$WORK/first.out" || fail "no word that the program starts at the next log-on: $(cat "$WORK/first.out")"
none_running || fail "the program was started without a graphical session"
pass "installed without a session: private folder, commands, valid menu and autostart entries, icons, metainfo"

# 2. A log-on: the session starts the autostart entry.
start_x
start_tray
gio launch "$autostart" 2>"$WORK/gio.err" || fail "gio launch: $(cat "$WORK/gio.err")"
wait_until 30 "the autostart entry to start the installed program" one_running
seen_running=$(date +%s)
wait_until 30 "the icon in the tray" one_icon
logf="$prog/Brvo_$(date +%y).log"
wait_until 30 "the year file in the program folder" test -f "$logf"
[ "$(stat -c %a "$logf")" = 600 ] || fail "year file not private"
pass "the autostart entry starts the program; it records into its folder"

# 3. An update while it runs. An older year's file must stay as it is.
head -c 555555 /dev/urandom >"$prog/Brvo_20.log"
cp "$prog/Brvo_20.log" "$WORK/old20"
old=$(installed_pids)
# The minute the old program ends in must be written by the old program itself: update between
# 8 and 30 seconds into a minute, when the old one has gathered ticks of this minute and the new one
# cannot reach the next minute before the check. The old one must also have run for 10 seconds:
# its first tick's samples go to the minute before that tick, so only from its second tick on does
# it gather for the minute it is in, and it ticks every 3 seconds from its start.
early_in_minute() {
  local s
  s=$(date +%-S)
  [ "$s" -ge 8 ] && [ "$s" -lt 30 ] && [ $(($(date +%s) - seen_running)) -ge 10 ]
}
# On a busy machine the update can take past the minute, which proves nothing either way; it is then
# made again (an update over the same version is an update as well), at most three times.
for ((attempt = 1; ; attempt++)); do
  wait_until 70 "8 to 30 seconds into a minute" early_in_minute
  minute=$(minute_of_year "$(date '+%Y-%m-%d %H:%M')")
  before=$(byte_at "$logf" "$minute")
  t0=$(date +%s.%N)
  run_install install update
  [ "$(minute_of_year "$(date '+%Y-%m-%d %H:%M')")" = "$minute" ] && break
  [ "$attempt" -lt 3 ] || fail "the update took past the minute three times"
  echo "note: update $attempt took past the minute ($(echo "$(date +%s.%N) - $t0" | bc) s); again"
  wait_until 30 "the new program to run" one_running
  old=$(installed_pids)
  seen_running=$(date +%s)
done
[ "$before" = 0 ] || fail "minute $minute was written before the update (byte $before)"
[ "$(byte_at "$logf" "$minute")" != 0 ] || fail "the minute in progress was not written when the old program ended"
grep -q "wird beendet" "$WORK/update.out" || fail "the update did not say it ends the running program"
wait_until 30 "the new program to run" one_running
new=$(installed_pids)
[ "$new" != "$old" ] || fail "the old program ($old) still runs"
wait_until 30 "one icon in the tray" one_icon
cmp -s "$prog/Brvo_20.log" "$WORK/old20" || fail "an update changed an old year file"
pass "update: old program ended with its minute written, new program runs, year files kept"

# 4. Uninstall.
run_install uninstall remove
none_running || fail "uninstall left the program running"
for f in "$prog/brenvolat" "$prog/brenvolat-report" "$HOME/.local/bin/brenvolat" "$HOME/.local/bin/brenvolat-report" \
  "$menu" "$autostart" "$icon" "$svg" "$metainfo"; do
  [ ! -e "$f" ] && [ ! -L "$f" ] || fail "uninstall left $f"
done
cmp -s "$prog/Brvo_20.log" "$WORK/old20" || fail "uninstall changed an old year file"
[ -f "$logf" ] || fail "uninstall removed the current year file"
grep -q "Jahresdateien bleiben erhalten in $prog: Brvo_20.log" "$WORK/remove.out" ||
  fail "uninstall should name the kept year files and their folder: $(cat "$WORK/remove.out")"
pass "uninstall: program, commands and entries gone, year files kept and named"
