#!/usr/bin/env bash
# Fails when a C++ file of the repository (git ls-files) is out of the format .clang-format
# defines, naming each such file and the command that fixes it. The formatter is clang-format 14,
# Debian 12's (scripts/setup-deps.sh): other versions lay out some constructs differently, so with
# none of version 14 the check says so and is skipped (status 77) rather than failing on them.
set -uo pipefail
cd "$(dirname "$0")/.."

formatter=
for candidate in clang-format-14 clang-format; do
  path=$(command -v "$candidate") || continue
  if "$path" --version | grep -q 'version 14\.'; then
    formatter=$path
    break
  fi
done
if [ -z "$formatter" ]; then
  echo "skipped: no clang-format 14 (the format is checked with Debian 12's clang-format)"
  exit 77
fi
if ! files=$(git ls-files -- '*.cpp' '*.h' 2>/dev/null) || [ -z "$files" ]; then
  echo "skipped: not a git checkout, so there is no list of the repository's files"
  exit 77
fi

out=$(xargs -d '\n' "$formatter" --dry-run <<<"$files" 2>&1)
bad=$(grep -oE '^[^:]+:[0-9]+:[0-9]+: (warning|error):' <<<"$out" | cut -d: -f1 | sort -u)
if [ -n "$bad" ]; then
  echo "Out of format ($formatter, .clang-format):"
  sed 's/^/  /' <<<"$bad"
  echo "Fix with:  make format"
  echo "or:        $(basename "$formatter") -i $(paste -sd" " <<<"$bad")"
  exit 1
fi
echo "ok: $(wc -l <<<"$files") files in format ($formatter)"
