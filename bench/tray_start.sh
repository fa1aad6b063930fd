#!/usr/bin/env bash
# Whole-process start-up figures of the tray icon and the second start, under Xvfb:
#   bash bench/tray_start.sh NEW [OLD]
# prints, 10 times each (interleaved with OLD when given), the milliseconds from the start to the
# icon in trayer's panel (XEmbed) and to the icon's registration with the stand-in watcher of
# tests/system/sni_watcher.py (StatusNotifierItem), then /usr/bin/time -v of five second starts
# while an instance runs.
source "$(dirname "$0")/../tests/system/lib.sh" "$1"
OLD=${2:-}
[ -n "$OLD" ] && cp "$OLD" "$PROG_DIR/brenvolat-old"
binaries=("$PROG_DIR/brenvolat")
[ -n "$OLD" ] && binaries+=("$PROG_DIR/brenvolat-old")
now_ms() { echo $(($(date +%s%N) / 1000000)); }
name() { [ "$1" = "$PROG_DIR/brenvolat" ] && echo new || echo old; }

start_x
start_tray
to_panel() {
  local t0 pid
  t0=$(now_ms)
  "$1" 2>/dev/null &
  pid=$!
  until [ "$(tray_icon_count 2>/dev/null)" = 1 ]; do sleep 0.01; done
  echo "xembed $(name "$1") $(($(now_ms) - t0))"
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null || true
  until [ "$(tray_icon_count 2>/dev/null)" = 0 ]; do sleep 0.05; done
}
for _ in $(seq 10); do for b in "${binaries[@]}"; do to_panel "$b"; done; done

start_session_bus
start_sni_watcher
to_watcher() {
  local t0 pid
  : >"$WORK/items"
  t0=$(now_ms)
  "$1" 2>/dev/null &
  pid=$!
  until [ -s "$WORK/items" ]; do sleep 0.01; done
  echo "sni $(name "$1") $(($(now_ms) - t0))"
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null || true
}
for _ in $(seq 10); do for b in "${binaries[@]}"; do to_watcher "$b"; done; done
kill -TERM "$WATCHER_PID"

# Second starts beside a running instance. They wait for no answer, so whether the instance has an
# icon does not change their cost.
start_program
sleep 2
for _ in 1 2 3 4 5; do
  /usr/bin/time -v "$PROG_DIR/brenvolat" 2>&1 | grep -E "Elapsed|Maximum resident" | tr -s ' \t\n' ' '
  echo
done
