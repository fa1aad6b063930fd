#!/usr/bin/env bash
# Measures the idle program beside a bare shell loop, start-up and steady state apart:
#   bash scripts/measure-idle.sh build/brenvolat [STEADY_SECONDS] [x11|gnome]
# The program (a copy in a temporary program directory, real clock, the machine's network) runs
# under /usr/bin/time -v, in one of two sessions:
#   x11 (default): Xvfb with trayer as the tray host;
#   gnome: headless Mutter (Wayland, with Xwayland for the program's windows) on a session bus of
#          its own, the program as the compositor's child, recording through the compositor's
#          idle monitor. No tray host: start-up ends when the year file is there. Started together with it, a shell
# loop that sleeps 3 s and reads /proc/net/route, as the recorder's tick does: the floor of what
# any process that wakes every 3 seconds costs on this machine.
#   start-up:     the program's CPU time when its icon is in trayer's panel, and at the end of a
#                 one-minute warm-up;
#   steady state: the CPU time each of the two uses from the end of the warm-up over
#                 STEADY_SECONDS (default 240), from /proc/PID/stat (user + system, children
#                 included, 10 ms steps); for the program also the scheduler's exact run time of
#                 its threads (/proc/PID/task/*/schedstat).
#   wake-ups:     per thread of the program, the voluntary context switches (each time it went
#                 to sleep and was woken again) over the steady state, from
#                 /proc/PID/task/*/status, and per 3-second tick.
# The load average is printed at the start and the end: measure on an otherwise quiet machine.
# The set-up is the system tests' (tests/system/lib.sh): the temporary directory with the program's
# copy and a private runtime directory, Xvfb and trayer, and the exit trap that ends every process
# started here (the list _STARTED) and removes the directory.
source "$(dirname "$0")/../tests/system/lib.sh" "${1:-}"
steady=${2:-240}
session=${3:-x11}
case $session in x11 | gnome) ;; *) echo "session must be x11 or gnome, not '$session'" >&2; exit 2 ;; esac
warmup=60
work=$WORK

if [ "$session" = x11 ]; then
  start_x
  start_tray
else
  # Mutter's child waits for the idle monitor, notes its process id and becomes time -v with the
  # program. Xwayland needs /tmp/.X11-unix writable for all: a private one (mode 1777) here.
  cat >"$work/session.sh" <<'SCRIPT'
#!/usr/bin/env bash
for _ in $(seq 100); do
  gdbus call --session -d org.gnome.Mutter.IdleMonitor -o /org/gnome/Mutter/IdleMonitor/Core \
    -m org.gnome.Mutter.IdleMonitor.GetIdletime >/dev/null 2>&1 && break
  sleep 0.1
done
echo "$PPID" >"$work/mutter.pid"
echo "$$" >"$work/time.pid"
exec /usr/bin/time -v -o "$work/time.txt" "$work/prog/brenvolat" 2>"$work/stderr.txt"
SCRIPT
  chmod +x "$work/session.sh"
  export work
fi

echo "session $session, load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
t0=$(date +%s.%N)
if [ "$session" = x11 ]; then
  /usr/bin/time -v -o "$work/time.txt" "$work/prog/brenvolat" 2>"$work/stderr.txt" &
  timepid=$!
else
  unshare -m --propagation private sh -c 'mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix &&
    exec dbus-run-session -- mutter --headless --wayland --virtual-monitor 1280x1024 \
      --wayland-display=brv-idle-$$ -- "$work/session.sh"' >"$work/mutter.log" 2>&1 &
  _STARTED+=($!)
  for _ in $(seq 200); do [ -s "$work/time.pid" ] && break; sleep 0.05; done
  [ -s "$work/time.pid" ] || { echo "Mutter did not start the program:"; cat "$work/mutter.log"; exit 1; }
  timepid=$(cat "$work/time.pid")
  _STARTED+=("$(cat "$work/mutter.pid")")
fi
_STARTED+=("$timepid")
sh -c 'while :; do sleep 3; cat /proc/net/route >/dev/null; done' &
loop=$!
_STARTED+=("$loop")

prog=
for _ in $(seq 100); do prog=$(pgrep -P "$timepid" || true); [ -n "$prog" ] && break; sleep 0.05; done
[ -n "$prog" ] || { echo "the program did not start"; exit 1; }
# The started process stays the crash watcher; the program that records is its child.
watcher=$prog
prog=
for _ in $(seq 100); do prog=$(pgrep -P "$watcher" || true); [ -n "$prog" ] && break; sleep 0.05; done
[ -n "$prog" ] || { echo "no program under the crash watcher $watcher"; exit 1; }
since() { awk -v a="$t0" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }'; }
if [ "$session" = x11 ]; then
  what="icon shown"
  started() { xwininfo -root -tree | grep -A3 '"panel"' | grep -q '22x30'; }
else
  what="year file there"
  started() { compgen -G "$work/prog/Brvo_*.log" >/dev/null; }
fi
for _ in $(seq 400); do started && break; sleep 0.05; done
started || { echo "not started: no $what"; exit 1; }

ticks=$(getconf CLK_TCK)
cpu_ms() {  # utime + stime + cutime + cstime (fields 14-17 of /proc/PID/stat) in ms
  awk -v t="$ticks" '{ sub(/^.*\) /, ""); printf "%d", ($12 + $13 + $14 + $15) * 1000 / t }' "/proc/$1/stat"
}
run_ms() {  # the program's threads: first field of schedstat, nanoseconds on a CPU
  cat /proc/"$prog"/task/*/schedstat | awk '{ ns += $1 } END { printf "%.1f", ns / 1e6 }'
}
switches() {  # "TID:name voluntary-switches" per thread of the program
  local task
  for task in /proc/"$prog"/task/*; do
    printf '%s:%s %s\n' "${task##*/}" "$(tr ' ' '_' <"$task/comm")" \
      "$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$task/status")"
  done
}
echo "program pid $prog, loop pid $loop, display ${DISPLAY:-Xwayland}"
echo "$what after $(since) s: program cpu=$(cpu_ms "$prog") ms run=$(run_ms) ms"

sleep_until() { local left; left=$(awk -v a="$t0" -v s="$1" -v b="$(date +%s.%N)" 'BEGIN { print a + s - b }');
  awk -v l="$left" 'BEGIN { exit !(l > 0) }' && sleep "$left"; return 0; }
sleep_until "$warmup"
p0=$(cpu_ms "$prog") r0=$(run_ms) l0=$(cpu_ms "$loop")
switches >"$work/switches0"
echo "t=$(since)s (end of warm-up): program cpu=$p0 ms run=$r0 ms, loop cpu=$l0 ms"
for ((t = warmup + 60; t <= warmup + steady; t += 60)); do
  sleep_until "$t"
  echo "t=$(since)s $(grep VmRSS /proc/"$prog"/status | tr -s '\t ' ' ') program cpu=$(cpu_ms "$prog") ms" \
    "run=$(run_ms) ms, loop cpu=$(cpu_ms "$loop") ms"
done
p1=$(cpu_ms "$prog") r1=$(run_ms) l1=$(cpu_ms "$loop")
switches >"$work/switches1"
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"
pct() { awk -v ms="$1" -v s="$steady" 'BEGIN { printf "%.3f %%", ms / (s * 10) }'; }
echo "steady state over $steady s: program $((p1 - p0)) ms ($(pct $((p1 - p0)))), run time" \
  "$(awk -v a="$r0" -v b="$r1" 'BEGIN { printf "%.1f", b - a }') ms" \
  "($(pct "$(awk -v a="$r0" -v b="$r1" 'BEGIN { print b - a }')")); loop $((l1 - l0)) ms ($(pct $((l1 - l0))))"
echo "wake-ups (voluntary context switches) over $steady s, $((steady / 3)) ticks:"
join <(sort "$work/switches0") <(sort "$work/switches1") | awk -v ticks=$((steady / 3)) \
  '{ n = $3 - $2; all += n; printf "  thread %-28s %6d  (%.2f per tick)\n", $1, n, n / ticks }
   END { printf "  all threads %27d  (%.2f per tick)\n", all, all / ticks }'
kill -TERM "$prog"
if [ "$session" = x11 ]; then
  wait "$timepid" || true
else
  for _ in $(seq 100); do kill -0 "$timepid" 2>/dev/null || break; sleep 0.1; done
fi
cat "$work/time.txt"
echo "--- program stderr:"
cat "$work/stderr.txt"
