#!/usr/bin/env bash
# Makes the Debian package of a Release build and checks it as Debian and the desktops check
# one: lintian with no error and no warning, the AppStream record and the menu entry valid with
# no remark at all, and a changelog whose latest entry is the package's version.
#
#   tests/package/package_test.sh BUILD_DIR OUTPUT_DIR
#
# The build must have been configured with help2man installed (scripts/install-deps package).
set -euo pipefail
build="$(realpath "$1")"
out="$(realpath -m "$2")"
mkdir -p "$out"
rm -rf "$out/root" "$out"/sumdemo_*.deb
fail() { echo "package test: $*" >&2; exit 1; }

(cd "$build" && timeout 600 cpack -B "$out" >"$out/cpack.log" 2>&1) ||
  { cat "$out/cpack.log"; fail "cpack failed"; }
debs=("$out"/sumdemo_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single sumdemo_*.deb in $out"
deb="${debs[0]}"
echo "package test: ${deb#"$out/"}"

# Lintian warns on stderr when run as root; only its tags, on stdout, count.
status=0
timeout 600 lintian --fail-on error,warning "$deb" >"$out/lintian.txt" 2>"$out/lintian-stderr.txt" ||
  status=$?
cat "$out/lintian.txt"
[ "$status" = 0 ] || { cat "$out/lintian-stderr.txt"; fail "lintian: status $status"; }
! grep -q '^[EW]: ' "$out/lintian.txt" || fail "lintian reports an error or a warning"
echo "package test: $(lintian --version): no error, no warning"

root="$out/root"
dpkg-deb -x "$deb" "$root"

metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
[ -f "${metainfo[0]}" ] || fail "no AppStream record under usr/share/metainfo"
# --strict fails on anything above pedantic; --pedantic shows the rest, which must be empty too.
for check in "validate --no-net --strict --pedantic ${metainfo[0]}" \
             "validate-tree --no-net --strict --pedantic $root"; do
  # shellcheck disable=SC2086
  report="$(timeout 120 appstreamcli $check 2>&1)" || { echo "$report"; fail "appstreamcli $check failed"; }
  echo "package test: appstreamcli ${check%% *}: $report"
  [ "$report" = "✔ Validation was successful." ] || fail "appstreamcli ${check%% *} has remarks"
done

# desktop-file-validate's hints leave its status at 0: any line at all is a remark.
report="$(desktop-file-validate "$root/usr/share/applications/sumdemo.desktop" 2>&1)" ||
  { echo "$report"; fail "desktop-file-validate failed"; }
[ -z "$report" ] || { echo "$report"; fail "desktop-file-validate has remarks"; }
echo "package test: desktop-file-validate: no remark"

# --speech needs the server and a voice for both languages, which the package recommends.
recommends="$(dpkg-deb -f "$deb" Recommends)"
for wanted in speech-dispatcher espeak-ng; do
  [[ ", $recommends," == *", $wanted,"* ]] || fail "the package does not recommend $wanted: '$recommends'"
done
echo "package test: recommends $recommends"

version="$(dpkg-deb -f "$deb" Version)"
changelog_version="$(zcat "$root/usr/share/doc/sumdemo/changelog.gz" | dpkg-parsechangelog -l- -S Version)"
[ "$changelog_version" = "$version" ] ||
  fail "the changelog's latest entry is $changelog_version, the package $version"
echo "package test: passed"
