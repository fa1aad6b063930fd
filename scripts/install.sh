#!/usr/bin/env bash
# Installs Brenvolat for the user who runs it, without root, or removes it again:
#   bash scripts/install.sh install   [BUILD_DIR]   (make install)
#   bash scripts/install.sh uninstall               (make uninstall)
#
# Where things go (XDG_DATA_HOME and XDG_CONFIG_HOME are honoured when they are absolute paths):
#   ~/.local/lib/brenvolat/               the program and its year log files (Brvo_YY.log); created
#                                         with mode 0700, since the logs tell when the user was at
#                                         the machine
#   ~/.local/bin/brenvolat, brenvolat-report   links to the two commands
#   $XDG_DATA_HOME/applications/ID.desktop    the menu entry (ID: the application ID,
#                                             example.brenvolat.Brenvolat, from src/shared/about.h)
#   $XDG_CONFIG_HOME/autostart/ID.desktop     the autostart entry: the program starts at log-on
#   $XDG_DATA_HOME/icons/hicolor/*/apps/ID.{svg,png}   the clock icon the program draws itself, as
#                                             SVG and PNGs from 16 to 256 pixels (as the package)
#   $XDG_DATA_HOME/metainfo/ID.metainfo.xml   the AppStream data, as the package installs it
#
# An update stops the running program with SIGTERM (it writes the minute in progress and ends),
# replaces the files and starts it again. Year log files are never touched; uninstall keeps them
# and says where they are.
set -euo pipefail

action=${1:-}
build=${2:-build}

die() {
  echo "Brenvolat: $*" >&2
  exit 1
}

[ -n "${HOME:-}" ] && [ -d "$HOME" ] || die "HOME ist nicht gesetzt oder kein Ordner."
xdg_dir() {  # xdg_dir VALUE DEFAULT: VALUE when it is an absolute path, else DEFAULT
  case "${1:-}" in /*) echo "$1" ;; *) echo "$2" ;; esac
}
data_home=$(xdg_dir "${XDG_DATA_HOME:-}" "$HOME/.local/share")
config_home=$(xdg_dir "${XDG_CONFIG_HOME:-}" "$HOME/.config")
prog_dir=$HOME/.local/lib/brenvolat
bin_dir=$HOME/.local/bin
app_id=$(sed -n 's/.*kApplicationId = "\([^"]*\)".*/\1/p' "$(dirname "$0")/../src/shared/about.h")
[ -n "$app_id" ] || die "Die Anwendungskennung fehlt in src/shared/about.h."
menu_entry=$data_home/applications/$app_id.desktop
autostart_entry=$config_home/autostart/$app_id.desktop
icon_theme=$data_home/icons/hicolor
metainfo_file=$data_home/metainfo/$app_id.metainfo.xml
# Names of earlier installations, removed on install and uninstall.
old_files=("$data_home/applications/brenvolat.desktop" "$config_home/autostart/brenvolat.desktop"
  "$icon_theme/32x32/apps/brenvolat.png")
commands=(brenvolat brenvolat-report)

# Process ids of the programs running from the installed program file (also one whose file an
# earlier update replaced: the kernel then shows the old path with " (deleted)"). One find reads
# every process's link: a command substitution per process forked once for each of them, which on a
# busy machine with a few hundred processes took seconds per look.
running_pids() {
  local proc exe
  while IFS=$'\t' read -r proc exe; do
    case "$exe" in
      "$prog_dir/brenvolat" | "$prog_dir/brenvolat (deleted)") echo "${proc#/proc/}" ;;
    esac
  done < <(find /proc/[0-9]*/exe -maxdepth 0 -printf '%h\t%l\n' 2>/dev/null)
}

# Ends the running program the way a log-off does: SIGTERM, after which it writes the minute in
# progress and ends. Waits up to 30 s; a program that does not end stops the installation
# before anything is changed.
stop_running() {
  local pids pid i
  mapfile -t pids < <(running_pids)
  [ ${#pids[@]} -eq 0 ] && return 0
  echo "Brenvolat läuft (Prozess ${pids[*]}) und wird beendet; die laufende Minute wird gespeichert."
  kill -TERM "${pids[@]}" 2>/dev/null || true
  for ((i = 0; i < 300; i++)); do
    [ -z "$(running_pids)" ] && return 0
    sleep 0.1
  done
  die "Brenvolat (Prozess $(running_pids | tr '\n' ' ')) hat sich nach 30 Sekunden nicht beendet; nichts wurde geändert."
}

graphical_session() { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }

# Starts the installed program detached from this shell, unless it runs already.
start_program() {
  if [ -n "$(running_pids)" ]; then
    echo "Brenvolat läuft bereits."
    return 0
  fi
  if ! graphical_session; then
    echo "Keine grafische Sitzung: Brenvolat startet bei der nächsten Anmeldung."
    return 0
  fi
  (cd / && setsid "$prog_dir/brenvolat" </dev/null >/dev/null 2>&1 &)
  local i
  for ((i = 0; i < 100; i++)); do
    [ -n "$(running_pids)" ] && { echo "Brenvolat ist gestartet (Symbol im Infobereich der Kontrollleiste)."; return 0; }
    sleep 0.1
  done
  die "Brenvolat ließ sich nicht starten."
}

# A path as one argument of a desktop entry's Exec key: in double quotes, with " ` $ \ escaped
# for the quoting, every backslash then doubled for the string value, and % written as %%.
exec_argument() {
  local s=$1
  s=${s//\\/\\\\}
  s=${s//\"/\\\"}
  s=${s//\`/\\\`}
  s=${s//\$/\\\$}
  s=${s//\\/\\\\}
  s=${s//%/%%}
  printf '"%s"' "$s"
}

# The desktop entry; the autostart entry adds the key that GNOME and others read for autostart.
desktop_entry() {
  local autostart=$1
  cat <<EOF
[Desktop Entry]
Type=Application
Name=Brenvolat
GenericName=Aktivitätsaufzeichnung
Comment=Zeichnet für jede Minute auf, ob der Computer an war, ob Tastatur oder Maus benutzt wurden und ob eine Internetverbindung bestand
Exec=$(exec_argument "$prog_dir/brenvolat")
Icon=$app_id
Terminal=false
Categories=Utility;
Keywords=Zeit;Aktivität;Arbeitszeit;Online;
StartupNotify=false
EOF
  if [ "$autostart" = yes ]; then
    echo "X-GNOME-Autostart-enabled=true"
  fi
}

# Writes stdin to FILE through a temporary file in the same folder, so FILE is never half written.
write_file() {
  local file=$1 mode=$2 tmp
  mkdir -p "$(dirname "$file")"
  tmp=$(mktemp "$file.XXXXXX")
  cat >"$tmp"
  chmod "$mode" "$tmp"
  mv -f "$tmp" "$file"
}

# Copies a file into place under a temporary name first; the rename replaces the old file even
# while a process still runs from it.
copy_file() {
  local src=$1 dst=$2 mode=$3
  write_file "$dst" "$mode" <"$src"
}

# Links ~/.local/bin/NAME to the installed command; a file of that name that is not a link is
# not ours and stops the installation.
link_command() {
  local name=$1 link=$bin_dir/$1
  if [ -e "$link" ] && [ ! -L "$link" ]; then
    die "$link ist eine Datei, die nicht von Brenvolat stammt; bitte selbst entfernen oder umbenennen."
  fi
  ln -sfn "$prog_dir/$name" "$link"
}

do_install() {
  local name
  for name in brenvolat brenvolat-report brenvolat-icon; do
    [ -x "$build/$name" ] || die "$build/$name fehlt: zuerst bauen (make build)."
  done
  for name in "${commands[@]}"; do
    if [ -e "$bin_dir/$name" ] && [ ! -L "$bin_dir/$name" ]; then
      die "$bin_dir/$name ist eine Datei, die nicht von Brenvolat stammt; bitte selbst entfernen oder umbenennen."
    fi
  done
  [ -f "$build/package/$app_id.metainfo.xml" ] || die "$build/package/$app_id.metainfo.xml fehlt: zuerst bauen (make build)."
  # The icons are drawn before anything changes, so a failure leaves the old installation whole.
  icon_tmp=$(mktemp -d "${TMPDIR:-/tmp}/brenvolat-icon.XXXXXX")
  trap 'rm -rf "$icon_tmp"' EXIT
  "$build/brenvolat-icon" "$icon_tmp" "$app_id" >/dev/null || die "Das Programmsymbol ließ sich nicht zeichnen."

  if [ ! -d "$prog_dir" ]; then
    mkdir -p "$(dirname "$prog_dir")"
    mkdir -m 700 "$prog_dir"
  fi
  stop_running
  for name in "${commands[@]}"; do copy_file "$build/$name" "$prog_dir/$name" 755; done
  mkdir -p "$bin_dir"
  for name in "${commands[@]}"; do link_command "$name"; done
  local icon
  while IFS= read -r icon; do
    copy_file "$icon_tmp/$icon" "$icon_theme/$icon" 644
  done < <(cd "$icon_tmp" && find . -type f -printf '%P\n')
  touch "$icon_theme" 2>/dev/null || true  # icon caches look at the folder's time
  copy_file "$build/package/$app_id.metainfo.xml" "$metainfo_file" 644
  rm -f "${old_files[@]}"
  desktop_entry no | write_file "$menu_entry" 644
  desktop_entry yes | write_file "$autostart_entry" 644

  echo "Brenvolat ist installiert in $prog_dir."
  echo "  Jahresdateien: $prog_dir/Brvo_JJ.log (nur für Sie lesbar)"
  echo "  Befehle:       $bin_dir/brenvolat, $bin_dir/brenvolat-report"
  echo "  Menüeintrag:   $menu_entry"
  echo "  Autostart:     $autostart_entry (startet Brenvolat bei jeder Anmeldung)"
  case ":$PATH:" in
    *":$bin_dir:"*) ;;
    *) echo "  Hinweis: $bin_dir steht nicht im PATH; nach der nächsten Anmeldung meist schon." ;;
  esac
  start_program
}

do_uninstall() {
  stop_running
  local name
  for name in "${commands[@]}"; do
    if [ -L "$bin_dir/$name" ] && [ "$(readlink "$bin_dir/$name")" = "$prog_dir/$name" ]; then
      rm -f "$bin_dir/$name"
    fi
    rm -f "$prog_dir/$name"
  done
  rm -f "$menu_entry" "$autostart_entry" "$metainfo_file" "$icon_theme"/*/apps/"$app_id".{svg,png} "${old_files[@]}"
  local logs=()
  if [ -d "$prog_dir" ]; then
    mapfile -t logs < <(find "$prog_dir" -maxdepth 1 -name 'Brvo_*.log' -printf '%f\n' | sort)
    rmdir "$prog_dir" 2>/dev/null || true  # stays when it holds year log files or anything else
  fi
  echo "Brenvolat ist entfernt (Programm, Befehle, Menü- und Autostart-Eintrag, Symbol, AppStream-Daten)."
  if [ ${#logs[@]} -gt 0 ]; then
    echo "Die Jahresdateien bleiben erhalten in $prog_dir: ${logs[*]}"
  fi
}

case "$action" in
  install) do_install ;;
  uninstall) do_uninstall ;;
  *) die "Aufruf: $0 install [BUILD_DIR] | uninstall" ;;
esac
