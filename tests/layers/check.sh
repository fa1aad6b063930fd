#!/usr/bin/env bash
# Builds each layer probe (tests/CMakeLists.txt) and checks that it fails for the reason its name
# gives, or compiles when it is a control probe. Arguments: the build folder, then the probe
# targets, named layer_probe_<library>_<case>.
set -uo pipefail
build=$1
shift
failed=0
for target in "$@"; do
  case $target in
    *_qt) expect='QString: No such file or directory' ;;
    *_window) expect='ui/program_window.h: No such file or directory' ;;
    *_x11) expect='attempt to use poisoned "XOpenDisplay"' ;;
    *_platform) expect='platform/x11_input.h: No such file or directory' ;;
    *_monthwindow) expect='month/frm_grafik.h: No such file or directory' ;;
    *_yearwindow) expect='year/frm_dia.h: No such file or directory' ;;
    *_control | *_qtcontrol | *_windowcontrol) expect='' ;;
    *) echo "unknown probe $target"; exit 2 ;;
  esac
  out=$(cmake --build "$build" --target "$target" 2>&1)
  rc=$?
  if [ -z "$expect" ]; then
    if [ $rc -ne 0 ]; then
      echo "FAIL $target: the control probe does not compile:"; echo "$out" | tail -20; failed=1
    else
      echo "ok   $target compiles"
    fi
  elif [ $rc -eq 0 ]; then
    echo "FAIL $target compiled: the library sees a header it must not"; failed=1
  elif ! grep -qF -- "$expect" <<<"$out"; then
    echo "FAIL $target failed for another reason than '$expect':"; echo "$out" | tail -20; failed=1
  else
    echo "ok   $target refused: $expect"
  fi
done
exit $failed
