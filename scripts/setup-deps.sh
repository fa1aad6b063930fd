#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need.
# Idempotent: when everything is present it only asks dpkg and returns.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config clang-format
  clang libclang-rt-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-svg-dev qt6-translations-l10n libxlsxwriter-dev
  libx11-dev libxi-dev libx11-xcb-dev libxcb1-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth x11-utils trayer openbox xdotool xclip faketime time imagemagick iproute2 util-linux strace
  desktop-file-utils libglib2.0-bin
  fonts-liberation fonts-dejavu-core
  cups cups-client cups-bsd cups-filters printer-driver-cups-pdf poppler-utils
  libwayland-dev libwayland-bin wayland-protocols
  mutter xwayland dbus dbus-daemon python3-gi gir1.2-glib-2.0
  dpkg-dev fakeroot lintian appstream man-db bash-completion at-spi2-core gir1.2-atspi-2.0
  debhelper autopkgtest diffoscope-minimal
  gnuplot-nox
  libreoffice-calc-nogui
)

missing=()
for p in "${PACKAGES[@]}"; do
  # dpkg-query prints "install ok installed" for a package that is fully there.
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done

[ ${#missing[@]} -eq 0 ] && exit 0

cmd="apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=300 ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get update && DEBIAN_FRONTEND=noninteractive $cmd" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -o DPkg::Lock::Timeout=300 >/dev/null
$cmd
