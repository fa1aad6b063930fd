#!/usr/bin/env bash
# make deb: builds the Debian source and binary packages (debian/) with dpkg-buildpackage from a
# clean copy of this tree (the files git knows, as they are now, and new files git does not ignore),
# so that no build folder of the tree ends up in the source package and the package build's own
# folder (obj-x86_64-linux-gnu) stays out of the tree.
# Usage: scripts/build-deb.sh [OUT]   (default OUT: build-deb)
#   OUT/brenvolat-VERSION/  the copy that is built
#   OUT/brenvolat_VERSION.dsc, .tar.xz, _amd64.deb, -dbgsym .deb, .buildinfo, .changes
# JOBS sets the compile jobs (default: the number of cores); DEB_BUILD_OPTIONS is passed on.
set -euo pipefail

SRC=$(cd "$(dirname "$0")/.." && pwd)
OUT=$(realpath -m "${1:-$SRC/build-deb}")
version=$(dpkg-parsechangelog -l "$SRC/debian/changelog" -S Version)
tree=$OUT/brenvolat-$version

mkdir -p "$OUT"
rm -rf "$tree" "$OUT"/brenvolat_"$version"* "$OUT"/brenvolat-dbgsym_"$version"*
mkdir "$tree"
if git -C "$SRC" rev-parse --git-dir >/dev/null 2>&1; then
  (cd "$SRC" && git ls-files -z --cached --others --exclude-standard |
    tar --null --ignore-failed-read -T - -cf - 2>/dev/null) | tar -C "$tree" -xf -
else
  tar -C "$SRC" --exclude='./build' --exclude='./build-*' --exclude='./obj-*' -cf - . | tar -C "$tree" -xf -
fi

cd "$tree"
export DEB_BUILD_OPTIONS="parallel=${JOBS:-$(nproc)}${DEB_BUILD_OPTIONS:+ $DEB_BUILD_OPTIONS}"
start=$(date +%s)
if ! dpkg-buildpackage -us -uc >"$OUT/build.log" 2>&1; then
  tail -40 "$OUT/build.log" >&2
  echo "build-deb: dpkg-buildpackage failed (log: $OUT/build.log)" >&2
  exit 1
fi
echo "build-deb: $OUT/brenvolat_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb ($(($(date +%s) - start)) s)"
