#!/usr/bin/env bash
# make check-debian13: builds, tests and packs this source tree in a Debian 13 ("trixie") system.
#
# The system is made once with debootstrap from the Debian mirror this machine's apt uses, into a
# private folder outside the source tree (BRENVOLAT_DEBIAN13_DIR, by default
# /var/tmp/brenvolat-debian13; about 4 GB), and reused by later runs. Each run copies the source
# tree into it (the build folders there are kept, so a second run rebuilds only what changed),
# installs the setup script's packages and what the Debian 13 tests need besides, builds with
# warnings as errors (normal and sanitizer build), runs the unit, window and system tests, builds
# the package (make deb) and checks it with lintian, appstreamcli and its autopkgtest tests, and
# builds it twice more to compare (make check-reproducible). Needs root (debootstrap, mount, chroot).
#
#   BRENVOLAT_DEBIAN13_DIR  where the system lives (made when missing)
#   BRENVOLAT_DEBIAN_MIRROR the mirror for debootstrap (default: the first Debian one of apt's sources)
#   JOBS                    parallel compile jobs (default: the number of cores)
#   TESTS                   run only the tests whose names match this regular expression (ctest -R)
#   BRENVOLAT_REPRODUCIBLE  0: leave out the two builds of make check-reproducible
set -euo pipefail

SRC=$(cd "$(dirname "$0")/.." && pwd)
DIR=${BRENVOLAT_DEBIAN13_DIR:-/var/tmp/brenvolat-debian13}
SYS=$DIR/root
JOBS=${JOBS:-$(nproc)}
# Packages the Debian 13 tests need besides the setup script's: the real sway test (wlrctl is not
# packaged for Debian 12, where that test is skipped) and ccache for quicker second runs.
EXTRA_PACKAGES=(sway wlrctl wtype xwayland ccache)

say() { echo "== $*"; }
die() {
  echo "check-debian13: $*" >&2
  exit 1
}

[ "$(id -u)" = 0 ] || die "needs root (debootstrap, mount and chroot)"
DIR=$(realpath -m "$DIR")
SYS=$DIR/root
case "$DIR/" in "$SRC"/*) die "$DIR lies inside the source tree; choose another BRENVOLAT_DEBIAN13_DIR" ;; esac

# The first Debian mirror of apt's sources (one-line or deb822 form), not the security archive.
apt_mirror() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -r "$f" ] || continue
    awk '
      /^[[:space:]]*#/ { next }
      $1 == "deb" { for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /\]$/) { if ($i !~ /security/) { print $i; exit } else break } }
      $1 == "URIs:" { for (i = 2; i <= NF; i++) if ($i !~ /security/) { print $i; exit } }
    ' "$f"
  done | head -n1
}

T_START=$(date +%s)
phase_start=$T_START
phase() {
  local now
  now=$(date +%s)
  [ -n "${PHASE:-}" ] && TIMES+=("$PHASE: $((now - phase_start)) s")
  PHASE=$1
  phase_start=$now
  say "$1"
}
TIMES=()

# Ends what is still running inside the system (a test's daemon), then unmounts all, also on failure.
cleanup() {
  local rc=$? p i
  set +e
  for i in 1 2; do
    for p in /proc/[0-9]*; do
      [ "$(readlink "$p/root" 2>/dev/null)" = "$SYS" ] || continue
      kill -s "$([ $i = 1 ] && echo TERM || echo KILL)" "${p#/proc/}" 2>/dev/null
    done
    sleep 1
  done
  if grep -q " $SYS " /proc/self/mountinfo; then
    umount -R "$SYS" 2>/dev/null || umount -R -l "$SYS"
  fi
  grep -q " ${SYS}[ /]" /proc/self/mountinfo && echo "check-debian13: mounts under $SYS remain" >&2
  exit "$rc"
}

# 1. The system: made once.
if [ ! -e "$DIR/.made" ]; then
  phase "making a Debian 13 system in $SYS with debootstrap"
  command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y \
    --no-install-recommends -o DPkg::Lock::Timeout=300 debootstrap >/dev/null
  mirror=${BRENVOLAT_DEBIAN_MIRROR:-$(apt_mirror)}
  [ -n "$mirror" ] || die "no Debian mirror in /etc/apt/sources.list*; set BRENVOLAT_DEBIAN_MIRROR"
  grep -q " ${SYS}[ /]" /proc/self/mountinfo && die "something is mounted under $SYS; unmount it first"
  rm -rf "$SYS"
  mkdir -p "$SYS"
  debootstrap --variant=minbase trixie "$SYS" "$mirror" >"$DIR/debootstrap.log" 2>&1 ||
    die "debootstrap failed: $(tail -5 "$DIR/debootstrap.log")"
  touch "$DIR/.made"
fi
grep -q '^13' "$SYS/etc/debian_version" || die "$SYS is no Debian 13 system: $(cat "$SYS/etc/debian_version")"

# 2. Mounts: the system's root bind-mounted onto itself (tests that unshare need a mount point as
# root), proc, sys, dev, dev/pts and a fresh dev/shm; none of them passes unmounts back to the host.
grep -q " ${SYS}[ /]" /proc/self/mountinfo && die "mounts under $SYS exist already (another run?)"
trap cleanup EXIT
trap 'exit 143' TERM INT HUP
mount --rbind "$SYS" "$SYS"
mount --make-rslave "$SYS"
mount -t proc proc "$SYS/proc"
mount -t sysfs sysfs "$SYS/sys"
mount --bind /dev "$SYS/dev"
mount --make-rslave "$SYS/dev"
mount --bind /dev/pts "$SYS/dev/pts"
mount -t tmpfs -o mode=1777 shm "$SYS/dev/shm"
cp /etc/resolv.conf "$SYS/etc/resolv.conf" 2>/dev/null || true

in_system() {
  chroot "$SYS" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 TERM=dumb CCACHE_DIR=/work/ccache JOBS="$JOBS" TESTS="${TESTS:-}" "$@"
}

# 3. The source tree, as git sees it (tracked and new files, ignored ones left out).
phase "copying the source tree"
mkdir -p "$SYS/work/brenvolat"
find "$SYS/work/brenvolat" -mindepth 1 -maxdepth 1 ! -name build ! -name build-asan -exec rm -rf {} +
if git -C "$SRC" rev-parse --git-dir >/dev/null 2>&1; then
  (cd "$SRC" && git ls-files -z --cached --others --exclude-standard |
    tar --null --ignore-failed-read -T - -cf - 2>/dev/null) | tar -C "$SYS/work/brenvolat" -xf -
else
  tar -C "$SRC" --exclude=./build --exclude=./build-asan -cf - . | tar -C "$SYS/work/brenvolat" -xf -
fi

# 4. Packages.
phase "installing packages (scripts/setup-deps.sh and ${EXTRA_PACKAGES[*]})"
in_system bash -c 'cd /work/brenvolat && bash scripts/setup-deps.sh && DEBIAN_FRONTEND=noninteractive \
  apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=300 '"${EXTRA_PACKAGES[*]}"' >/dev/null'
in_system bash -c 'echo "Debian $(cat /etc/debian_version), GCC $(gcc -dumpfullversion), Qt $(dpkg-query -W -f="\${Version}" qt6-base-dev), \
sway $(dpkg-query -W -f="\${Version}" sway), lintian $(dpkg-query -W -f="\${Version}" lintian), appstream $(dpkg-query -W -f="\${Version}" appstream)"'

# 5. Both builds, warnings as errors.
phase "building (normal and sanitizer build, warnings as errors)"
in_system make -C /work/brenvolat build build-asan JOBS="$JOBS"

# 6. Every test: unit and window tests in the sanitizer build, system tests against build/.
phase "running the unit, window and system tests"
tests_rc=0
in_system bash /work/brenvolat/scripts/run-tests.sh 2>&1 | tee "$DIR/tests.log" || tests_rc=$?

# 7. The package (make deb: dpkg-buildpackage from debian/), lintian on the source and binary
# packages, appstreamcli and desktop-file-validate, the package's autopkgtest tests (null runner:
# they install it into this system), and two more builds compared byte for byte
# (make check-reproducible; BRENVOLAT_REPRODUCIBLE=0 leaves that out).
phase "building the package; lintian, appstreamcli, autopkgtest, reproducibility"
package_rc=0
in_system env BRENVOLAT_REPRODUCIBLE="${BRENVOLAT_REPRODUCIBLE:-1}" bash -c 'set -e
  cd /work/brenvolat && make deb >/dev/null
  deb=$(ls build/brenvolat_*_amd64.deb)
  echo "$deb"
  lintian --fail-on error,warning build-deb/brenvolat_*_amd64.changes
  x=$(mktemp -d) && dpkg-deb -x "$deb" "$x"
  appstreamcli validate --no-net "$x"/usr/share/metainfo/*.metainfo.xml
  desktop-file-validate "$x"/usr/share/applications/*.desktop "$x"/etc/xdg/autostart/*.desktop
  rm -rf "$x"
  autopkgtest "$deb" build-deb/brenvolat-*/ -- null
  dpkg --purge brenvolat
  if [ "$BRENVOLAT_REPRODUCIBLE" != 0 ]; then make check-reproducible; fi' || package_rc=$?
phase "done"

echo
say "times"
printf '  %s\n' "${TIMES[@]}"
echo "  total: $(($(date +%s) - T_START)) s"
grep -E '^[0-9]+% tests passed|tests passed,' "$DIR/tests.log" | sed 's/^/  /' || true
[ "$tests_rc" = 0 ] || die "tests failed (log: $DIR/tests.log)"
[ "$package_rc" = 0 ] || die "the package check failed"
say "Debian 13: builds, tests, package, lintian, appstreamcli, autopkgtest and reproducibility passed"
