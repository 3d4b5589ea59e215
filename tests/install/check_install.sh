#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks the tree, the
# menu entry, vorquel-cli and both manual pages; then builds the Debian package and checks
# its dependencies, its stripped program and lintian's verdict.
#   check_install.sh BUILD_DIR
set -euo pipefail
build=$1
PROJECT_SOURCE_DIR=$(cd "$(dirname "$0")/../.." && pwd)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
for f in usr/bin/vorquel usr/bin/vorquel-cli usr/share/man/man1/vorquel-cli.1.gz \
         usr/share/applications/vorquel.desktop \
         usr/share/icons/hicolor/scalable/apps/vorquel.svg usr/share/doc/vorquel/copyright \
         usr/share/doc/vorquel/changelog.gz usr/share/man/man1/vorquel.1.gz \
         usr/share/mime/packages/vorquel.xml usr/share/metainfo/org.example.vorquel.metainfo.xml \
         usr/share/vorquel/amplifiers.json usr/share/man/it/man1/vorquel.1.gz \
         usr/share/vorquel/translations/vorquel_main_en.qm usr/share/vorquel/translations/vorquel_common_en.qm; do
  [ -e "$root/$f" ] || { echo "missing: $f"; exit 1; }
done
[ -x "$root/usr/bin/vorquel" ] || { echo "vorquel is not executable"; exit 1; }
[ -x "$root/usr/bin/vorquel-cli" ] || { echo "vorquel-cli is not executable"; exit 1; }
# The installed command line runs on its own and gives its JSON.
"$root/usr/bin/vorquel-cli" --version | grep -q '^vorquel-cli (Vorquel) '
design=$("$root/usr/bin/vorquel-cli" design --fo 2k --bandwidth 100 --r 10k --ra 10k)
grep -q '"RB": 29292.893200000002' <<<"$design" || { echo "vorquel-cli design: $design"; exit 1; }
# No error, warning or hint: one main category, the others additional.
desktop="$root/usr/share/applications/vorquel.desktop"
hints=$(desktop-file-validate "$desktop" 2>&1) || { echo "$hints"; exit 1; }
[ -z "$hints" ] || { echo "$hints"; exit 1; }
entry=$(cat "$desktop")
grep -q '^Categories=Science;Electronics;$' <<<"$entry"
# Design files: the menu entry opens them, and the MIME database knows them.
grep -q '^MimeType=application/x-vorquel;$' <<<"$entry"
grep -q '^Exec=vorquel %f$' <<<"$entry"
# Both languages in the menu entry.
grep -q '^Comment=Design and check' <<<"$entry"
grep -q '^Comment\[it\]=Progetta e verifica' <<<"$entry"
# The software centre's entry: valid, pedantic included, with the menu entry it launches.
appstreamcli validate-tree --no-net --pedantic "$root" >/dev/null || appstreamcli validate-tree --no-net --pedantic "$root"
mime=$(mktemp -d)
cp -r "$root/usr/share/mime" "$mime/"
update-mime-database "$mime/mime"
globs=$(cat "$mime/mime/globs")
grep -q '^application/x-vorquel:\*\.vorquel$' <<<"$globs"
grep -q 'Progetto di Vorquel' "$mime/mime/application/x-vorquel.xml"
rm -rf "$mime"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
  "$root/usr/share/doc/vorquel/copyright"
for page in vorquel vorquel-cli; do
  man_out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$man_out" ] || { echo "man page $page: $man_out"; exit 1; }
done
man_out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/it/man1/vorquel.1.gz" 2>&1 >/dev/null)
[ -z "$man_out" ] || { echo "Italian man page: $man_out"; exit 1; }
# man picks the page of the reader's language: Italian under it_IT, English otherwise.
for lang in it_IT.UTF-8:it/man1 en_GB.UTF-8:man/man1 C.UTF-8:man/man1; do
  page=$(LANG=${lang%%:*} LC_ALL= LC_MESSAGES= LANGUAGE= MANPATH="$root/usr/share/man" man -w vorquel)
  [[ $page == */${lang#*:}/vorquel.1.gz ]] || { echo "man -w vorquel under ${lang%%:*}: $page"; exit 1; }
done
# Every translation the build made is installed.
qm=$(ls "$root/usr/share/vorquel/translations" | grep -c '^vorquel_.*_en\.qm$')
[ "$qm" = "$(ls "$PROJECT_SOURCE_DIR"/translations/*.ts | wc -l)" ] || { echo "installed translations: $qm"; exit 1; }
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$root/usr/share/man/man1/vorquel-cli.1.gz" | grep -q 'EXIT STATUS' \
  || { echo "vorquel-cli's man page has no exit status"; exit 1; }

(cd "$root" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$root/pkg" >/dev/null)
deb=$(ls "$root"/pkg/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libqt6widgets6 libqt6svg6 libqt6gui6 libqt6core6 qt6-qpa-plugins; do
  grep -q "$lib" <<<"$depends" || { echo "the package does not depend on $lib"; exit 1; }
done
contents=$(dpkg-deb -c "$deb")
grep -q './usr/share/applications/vorquel.desktop' <<<"$contents"
grep -q './usr/share/mime/packages/vorquel.xml' <<<"$contents"
grep -q './usr/bin/vorquel-cli$' <<<"$contents"
grep -q './usr/share/man/man1/vorquel-cli.1.gz' <<<"$contents"
grep -q './usr/share/metainfo/org.example.vorquel.metainfo.xml' <<<"$contents"
grep -q './usr/share/vorquel/amplifiers.json' <<<"$contents"
suggests=$(dpkg-deb -f "$deb" Suggests)
grep -qw ngspice <<<"$suggests" || { echo "the package does not suggest ngspice"; exit 1; }
# The packaged program carries no symbols and no debug information.
dpkg-deb -x "$deb" "$root/unpacked"
for program in vorquel vorquel-cli; do
  sections=$(readelf -S "$root/unpacked/usr/bin/$program")
  if grep -qE '\.symtab|\.debug_' <<<"$sections"; then
    echo "the packaged $program is not stripped"; exit 1
  fi
done
description=$(dpkg-deb -f "$deb" Description)
[ "$(wc -l <<<"$description")" -gt 1 ] || { echo "no long description"; exit 1; }
lintian --fail-on error,warning --tag-display-limit 0 "$deb"
echo "install tree and package: ok"
