#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a user gets: the launcher in bin/
# finds the program and its pictures from any directory; --version and --help answer without a
# window; an unknown argument is refused.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "install test: $*" >&2; exit 1; }
for file in bin/sumdemo libexec/sumdemo/sumdemo share/sumdemo/ermak.jpg share/sumdemo/th6.png \
            share/applications/sumdemo.desktop share/icons/hicolor/48x48/apps/sumdemo.png \
            share/icons/hicolor/256x256/apps/sumdemo.png share/metainfo/org.example.sumdemo.metainfo.xml \
            share/doc/sumdemo/copyright share/doc/sumdemo/changelog.gz share/man/man1/sumdemo.1.gz; do
  [ -e "$prefix/$file" ] || fail "$file is not installed"
done
# The design's twelve pictures and the eight typeset for the lecture hall.
[ "$(ls "$prefix/share/sumdemo" | wc -l)" = 20 ] || fail "share/sumdemo does not hold the twenty pictures"
[ -e "$prefix/share/sumdemo/th6_hall.png" ] || fail "the hall's pictures are not installed"
grep -qx 'Exec=sumdemo' "$prefix/share/applications/sumdemo.desktop" || fail "menu entry does not start sumdemo"

cd /
version="$("$prefix/bin/sumdemo" --version)"
[ "$version" = "sumdemo $(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")" ] \
  || fail "--version printed '$version'"
# Read whole: grep -q stops at its match, and a help longer than one pipe write would then end
# the program by SIGPIPE, which pipefail counts as a failure.
help="$("$prefix/bin/sumdemo" --help)"
grep -q '^Usage: sumdemo' <<<"$help" || fail "--help printed no usage"
status=0
"$prefix/bin/sumdemo" --frobnicate 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "an unknown argument gave status $status"
echo "install test: passed"
