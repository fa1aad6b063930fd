# Printing for system tests; sourced by a test after lib.sh.
#
# start_cups starts a CUPS scheduler of the test's own: its configuration, spool, logs and socket lie
# in $WORK/cups, and CUPS_SERVER/CUPS_SERVERROOT point every client started from the test (lpadmin,
# lpstat, the program) there. The machine's own scheduler, its queues and its default printer are
# neither used nor changed, so tests of several checkouts can print at the same time. The scheduler
# runs in the foreground as a process of the test, so lib.sh's exit trap ends it; the exit trap set
# here also removes the per-queue cups-pdf settings, then hands over to lib.sh's.
#
#   add_pdf_queue NAME          a cups-pdf queue; its PDFs (passed through ghostscript) land in
#                               $CUPS_OUT/NAME/
#   add_file_queue NAME FILE    a queue that writes each job as a PDF into FILE, its text extractable
#   set_default_queue NAME      the scheduler's default printer
#   default_pdf_queue NAME      what a test of the program's printouts sets up: the scheduler
#                               (start_cups, unless it runs), a cups-pdf queue NAME as its default
#                               printer, and the environment in which the program then starts: HOME
#                               the test's directory (no lpoptions of the caller's), LPDEST and
#                               PRINTER unset, so that the program prints on the default
#   default_file_queue NAME FILE  the same with a file queue writing each job into FILE
#   hold_cups SECONDS           the scheduler stops answering for that long (SIGSTOP, then SIGCONT
#                               from a background process of the test), as a slow scheduler would
#   wait_jobs_done              waits until no job is pending
#   completed_jobs              the number of jobs the scheduler has finished
#
# Needs root (the cups-pdf backend runs as root and reads its settings from /etc/cups).

CUPS_DIR=$WORK/cups
CUPS_OUT=$CUPS_DIR/out
_CUPS_PDF_CONFS=()  # /etc/cups/cups-pdf-NAME.conf files this test wrote

_cups_cleanup() {
  local rc=$?
  set +e
  ((${#_CUPS_PDF_CONFS[@]})) && rm -f "${_CUPS_PDF_CONFS[@]}"
  # A scheduler a test held (hold_cups) must run again to hear the end.
  [ -n "${CUPSD_PID:-}" ] && kill -CONT "$CUPSD_PID" 2>/dev/null
  (exit "$rc")  # lib.sh's cleanup reads the test's exit status from $?
  _cleanup
}
trap _cups_cleanup EXIT

_cups_answers() { lpstat -r 2>/dev/null | grep -q "is running"; }

start_cups() {
  [ "$(id -u)" = 0 ] || fail "printing tests need root (cupsd, cups-pdf)"
  # The filters run as the scheduler's user (lp); they must reach the spool below $WORK.
  chmod 711 "$WORK"
  mkdir -p "$CUPS_DIR"/{etc/ppd,spool/tmp,cache,state,log} "$CUPS_OUT"
  chmod 755 "$CUPS_DIR" "$CUPS_OUT"
  cat >"$CUPS_DIR/etc/cupsd.conf" <<EOF
Listen $CUPS_DIR/cups.sock
LogLevel warn
Browsing No
WebInterface No
# Reachable only through the socket in the test's directory: everything is allowed.
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  cat >"$CUPS_DIR/etc/cups-files.conf" <<EOF
ServerRoot $CUPS_DIR/etc
RequestRoot $CUPS_DIR/spool
TempDir $CUPS_DIR/spool/tmp
CacheDir $CUPS_DIR/cache
StateDir $CUPS_DIR/state
AccessLog $CUPS_DIR/log/access_log
ErrorLog $CUPS_DIR/log/error_log
PageLog $CUPS_DIR/log/page_log
FileDevice Yes
EOF
  export CUPS_SERVER=$CUPS_DIR/cups.sock
  export CUPS_SERVERROOT=$CUPS_DIR/etc
  /usr/sbin/cupsd -f -c "$CUPS_DIR/etc/cupsd.conf" -s "$CUPS_DIR/etc/cups-files.conf" \
    >"$WORK/cupsd.out" 2>"$WORK/cupsd.err" &
  CUPSD_PID=$!
  _STARTED+=($!)
  wait_until 10 "the test's cupsd to answer" _cups_answers
}

add_pdf_queue() {
  # cups-pdf reads the settings of device cups-pdf:/X from /etc/cups/cups-pdf-X.conf; X carries the
  # test's process id, so tests running at once do not share a file.
  local name=$1 device=brv$$_$1
  local conf=/etc/cups/cups-pdf-$device.conf
  mkdir -p "$CUPS_OUT/$name"
  _CUPS_PDF_CONFS+=("$conf")
  printf 'Out %s\nGrp lpadmin\n' "$CUPS_OUT/$name" >"$conf"
  lpadmin -p "$name" -E -v "cups-pdf:/$device" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null ||
    fail "cannot add the cups-pdf queue $name"
}

add_file_queue() {
  lpadmin -p "$1" -E -v "file://$2" -P /usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd 2>/dev/null ||
    fail "cannot add the file queue $1"
}

_prints_on_default() {
  export HOME=$WORK
  unset LPDEST PRINTER
}

default_pdf_queue() {
  [ -n "${CUPSD_PID:-}" ] || start_cups
  add_pdf_queue "$1"
  set_default_queue "$1"
  _prints_on_default
}

default_file_queue() {
  [ -n "${CUPSD_PID:-}" ] || start_cups
  add_file_queue "$1" "$2"
  set_default_queue "$1"
  _prints_on_default
}

hold_cups() {
  kill -STOP "$CUPSD_PID" || fail "cannot hold the test's cupsd"
  (
    sleep "$1"
    kill -CONT "$CUPSD_PID"
  ) &
  _STARTED+=($!)
}

set_default_queue() { lpadmin -d "$1" || fail "cannot make $1 the default printer"; }

_no_pending_jobs() { [ -z "$(lpstat -o 2>/dev/null)" ]; }
wait_jobs_done() { wait_until 60 "the print jobs to finish" _no_pending_jobs; }

completed_jobs() { lpstat -W completed -o 2>/dev/null | wc -l; }
