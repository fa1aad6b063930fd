#!/usr/bin/env bash
# The Debian package, built from this build tree with CPack from the same install rules that
# debian/rules (make deb) installs with, so that the tested build is packed in seconds instead of
# compiled a third time (make deb and its autopkgtest tests are checked by make check-debian13
# and by hand; see README): lintian finds nothing, the installed
# desktop entries and metainfo are valid; installed with dpkg -i, /usr/bin/brenvolat run by root
# for a fresh home records into $XDG_DATA_HOME/brenvolat/ (folder 0700, file 0600) and writes
# nothing under /usr; the man page and the completion are found; purging leaves the year file and
# nothing else of the package. The exit trap purges the package also when a check fails.
source "$(dirname "$0")/lib.sh"

build=$(dirname "$BRV_BIN")
id=example.brenvolat.Brenvolat
[ "$(id -u)" = 0 ] || fail "dpkg -i needs root"
if dpkg-query -W -f='${Status}' brenvolat 2>/dev/null | grep -q ' installed$'; then
  fail "the package brenvolat is installed on this machine already; this test would remove it"
fi

# dpkg waits for no one: another apt or dpkg run holds the lock for a while, so try again.
dpkg_run() {
  local i
  for ((i = 0; i < 60; i++)); do
    if dpkg "$@" >"$WORK/dpkg.out" 2>&1; then return 0; fi
    grep -q 'lock' "$WORK/dpkg.out" || return 1
    sleep 5
  done
  return 1
}
purge() { dpkg-query -W brenvolat >/dev/null 2>&1 && dpkg_run --purge brenvolat; return 0; }
trap 'rc=$?; set +e; for p in "${_STARTED[@]}"; do kill -TERM "$p" 2>/dev/null; done; sleep 1; purge; (exit $rc); _cleanup' EXIT

# 1. Build the package from this build tree and check it.
(cd "$build" && cpack -G DEB -B "$WORK/pkg") >"$WORK/cpack.out" 2>&1 || fail "cpack: $(tail -20 "$WORK/cpack.out")"
deb=$(ls "$WORK"/pkg/brenvolat_*_amd64.deb)
[ "$(basename "$deb")" = "brenvolat_$(sed -n 's/^project(brenvolat VERSION \([0-9.]*\).*/\1/p' \
  "$(dirname "$0")/../../CMakeLists.txt")_amd64.deb" ] || fail "package name $(basename "$deb") lacks the project version"
lintian --fail-on error,warning "$deb" >"$WORK/lintian.out" 2>&1 || fail "lintian: $(cat "$WORK/lintian.out")"
grep -E '^[EW]: ' "$WORK/lintian.out" && fail "lintian: $(cat "$WORK/lintian.out")"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "Depends lacks the Qt libraries: $(dpkg-deb -f "$deb" Depends)"
for dep in qt6-translations-l10n libxlsxwriter; do
  dpkg-deb -f "$deb" Depends | grep -q "$dep" || fail "Depends lacks $dep: $(dpkg-deb -f "$deb" Depends)"
done
pass "$(basename "$deb") built; lintian without errors or warnings; Depends: $(dpkg-deb -f "$deb" Depends | cut -c1-60)..."

# 2. Install it and start the installed program as root for a fresh home.
t0=$(date +%s.%N)
dpkg_run -i "$deb" || fail "dpkg -i: $(cat "$WORK/dpkg.out")"
t_installed=$(date +%s.%N)
touch "$WORK/installed.mark"
for f in /usr/share/applications/$id.desktop /etc/xdg/autostart/$id.desktop; do
  desktop-file-validate "$f" >"$WORK/validate.out" 2>&1 && [ ! -s "$WORK/validate.out" ] ||
    fail "$f: $(cat "$WORK/validate.out")"
done
appstreamcli validate --no-net /usr/share/metainfo/$id.metainfo.xml >"$WORK/as.out" 2>&1 ||
  fail "metainfo: $(cat "$WORK/as.out")"
# AppStream 1.0 (Debian 13) refuses a summary of more than 90 characters, which 0.16 (Debian 12)
# lets pass: the length is checked here so that every Debian sees it.
long=$(/usr/bin/python3 - /usr/share/metainfo/$id.metainfo.xml <<'PY'
import sys, xml.etree.ElementTree as ET
for s in ET.parse(sys.argv[1]).getroot().findall("summary"):
    text = " ".join((s.text or "").split())
    if len(text) > 90:
        print(f"{len(text)} characters: {text}")
PY
) || fail "metainfo unreadable"
[ -z "$long" ] || fail "a metainfo summary is longer than 90 characters: $long"
for s in 16 22 24 32 48 64 128 256; do
  f=/usr/share/icons/hicolor/${s}x$s/apps/$id.png
  [ "$(identify -format '%m %wx%h' "$f")" = "PNG ${s}x$s" ] || fail "$f is not a ${s}x$s PNG"
done
grep -q '<svg' /usr/share/icons/hicolor/scalable/apps/$id.svg || fail "no scalable icon"

start_x
start_tray
export HOME=$WORK/home XDG_DATA_HOME=$WORK/home/data
mkdir "$HOME"
umask 022
(cd / && exec unshare -n /usr/bin/brenvolat 2>"$WORK/brenvolat.err") &
PROG_PID=$!
_STARTED+=("$PROG_PID")
wait_until 30 "the installed program's icon in the panel" one_icon
t_icon=$(date +%s.%N)
logf=$XDG_DATA_HOME/brenvolat/Brvo_$(date +%y).log
[ -f "$logf" ] || fail "no year file in $XDG_DATA_HOME/brenvolat: $(ls -la "$XDG_DATA_HOME" 2>&1)"
[ "$(stat -c %a "$logf")" = 600 ] || fail "the year file has mode $(stat -c %a "$logf"), expected 600"
[ "$(stat -c %a "$XDG_DATA_HOME/brenvolat")" = 700 ] || fail "the data folder has mode $(stat -c %a "$XDG_DATA_HOME/brenvolat")"
found=$(find /usr /etc -xdev -newer "$WORK/installed.mark" \( -name 'Brvo_*' -o -name '*brenvolat*' \) 2>/dev/null)
[ -z "$found" ] || fail "written under /usr or /etc: $found"
# The report without --dir reads the same folder.
/usr/bin/brenvolat-report --day "$(date +%F)" --format csv >"$WORK/report.csv" 2>"$WORK/report.err" ||
  fail "brenvolat-report: $(cat "$WORK/report.err")"
pass "installed program records into \$XDG_DATA_HOME/brenvolat (0700, file 0600), nothing under /usr; the report reads it"
awk -v a="$t0" -v b="$t_installed" -v c="$t_icon" 'BEGIN { printf "measured: dpkg -i %.1f s, dpkg -i to the icon %.1f s\n", b - a, c - a }'

# 3. Man page and completion.
[ "$(man -w brenvolat-report)" = /usr/share/man/man1/brenvolat-report.1.gz ] || fail "man -w brenvolat-report: $(man -w brenvolat-report 2>&1)"
man -w brenvolat >/dev/null || fail "no man page brenvolat(1)"
complete_words() {  # complete_words WORD...: what the installed completion offers for the last word
  bash -c 'source /usr/share/bash-completion/bash_completion
    _completion_loader brenvolat-report
    fn=$(complete -p brenvolat-report | sed -n "s/.*-F \([^ ]*\).*/\1/p")
    COMP_WORDS=(brenvolat-report "$@"); COMP_CWORD=$#; COMP_LINE="${COMP_WORDS[*]}"; COMP_POINT=${#COMP_LINE}
    "$fn" brenvolat-report "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
    printf "%s\n" "${COMPREPLY[@]}"' bash "$@"
}
[ "$(complete_words --ar)" = --arbeitszeit ] || fail "completion after --ar: '$(complete_words --ar)'"
[ "$(complete_words --format c)" = csv ] || fail "completion after --format c: '$(complete_words --format c)'"
# Into a variable first: with pipefail, grep -q ending early would fail the pipeline whenever the
# completion was still writing its second week.
weeks=$(complete_words --week '')
grep -qE '^[0-9]{4}-W[0-9]{2}$' <<<"$weeks" || fail "completion after --week offers no week: '$weeks'"
pass "man -w finds brenvolat-report(1); the completion offers --arbeitszeit, csv and a week"

# 4. Purge: the year file stays, nothing of the package does.
stop_program
[ "$PROG_RC" = 0 ] || fail "program exited with $PROG_RC after SIGTERM"
dpkg-deb -c "$deb" | awk '{print substr($6, 2)}' | grep -v '/$' >"$WORK/files"
dpkg_run --purge brenvolat || fail "dpkg --purge: $(cat "$WORK/dpkg.out")"
[ -f "$logf" ] || fail "purging removed the year file"
dpkg-query -W brenvolat >/dev/null 2>&1 && fail "dpkg still knows brenvolat: $(dpkg -l brenvolat | tail -1)"
while read -r f; do
  [ ! -e "$f" ] && [ ! -L "$f" ] || fail "$f is left after the purge"
done <"$WORK/files"
[ ! -e /usr/share/doc/brenvolat ] || fail "/usr/share/doc/brenvolat is left"
pass "purged: the year file stays, dpkg knows no brenvolat, none of its $(wc -l <"$WORK/files") files is left"
