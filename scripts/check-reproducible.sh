#!/usr/bin/env bash
# make check-reproducible: builds the Debian binary package twice from copies of this tree and
# compares the two .deb files byte for byte. The second build differs from the first in what must
# not matter: the folder (another path of another length), the clock (400 days later, libfaketime),
# the time zone, the umask and the locale (C.UTF-8, C). Both take the time stamps from debian/changelog
# (SOURCE_DATE_EPOCH, set by dpkg-buildpackage). When the packages differ, diffoscope (where
# installed) writes what differs to OUT/diffoscope.txt.
# Usage: scripts/check-reproducible.sh [OUT]   (default OUT: build-repro); JOBS as for make deb.
# Not part of make test: it compiles the program twice.
set -euo pipefail

SRC=$(cd "$(dirname "$0")/.." && pwd)
OUT=$(realpath -m "${1:-$SRC/build-repro}")
FAKETIME_LIB=/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1
[ -e "$FAKETIME_LIB" ] || { echo "check-reproducible: libfaketime is missing (scripts/setup-deps.sh)" >&2; exit 2; }
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
version=$(dpkg-parsechangelog -l "$SRC/debian/changelog" -S Version)
deb=brenvolat_${version}_$arch.deb

start=$(date +%s)
(umask 022 && TZ=UTC LC_ALL=C.UTF-8 bash "$SRC/scripts/build-deb.sh" "$OUT/a")
(umask 002 && TZ=Pacific/Auckland LC_ALL=C LD_PRELOAD=$FAKETIME_LIB FAKETIME='+400d' \
  bash "$SRC/scripts/build-deb.sh" "$OUT/second-build-in-a-longer-path")
a=$OUT/a/$deb
b=$OUT/second-build-in-a-longer-path/$deb
echo "check-reproducible: two builds in $(($(date +%s) - start)) s"
if cmp "$a" "$b"; then
  echo "check-reproducible: $deb is the same byte for byte ($(stat -c %s "$a") bytes, sha256 $(sha256sum <"$a" | cut -c1-16)...)"
  exit 0
fi
if command -v diffoscope >/dev/null; then
  diffoscope --text "$OUT/diffoscope.txt" "$a" "$b" >/dev/null 2>&1 || true
  echo "check-reproducible: the two builds of $deb differ; diffoscope: $OUT/diffoscope.txt" >&2
else
  echo "check-reproducible: the two builds of $deb differ (install diffoscope-minimal to see where)" >&2
fi
exit 1
