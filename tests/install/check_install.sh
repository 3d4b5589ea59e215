#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks the tree and the
# menu entry; then builds the Debian package and checks its dependencies.
#   check_install.sh BUILD_DIR
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
for f in usr/bin/vorquel usr/share/applications/vorquel.desktop \
         usr/share/icons/hicolor/scalable/apps/vorquel.svg usr/share/mime/packages/vorquel.xml; do
  [ -e "$root/$f" ] || { echo "missing: $f"; exit 1; }
done
[ -x "$root/usr/bin/vorquel" ] || { echo "vorquel is not executable"; exit 1; }
desktop-file-validate "$root/usr/share/applications/vorquel.desktop"
grep -q '^Categories=Education;Science;Electronics;$' "$root/usr/share/applications/vorquel.desktop"
# Design files: the menu entry opens them, and the MIME database knows them.
grep -q '^MimeType=application/x-vorquel;$' "$root/usr/share/applications/vorquel.desktop"
grep -q '^Exec=vorquel %f$' "$root/usr/share/applications/vorquel.desktop"
mime=$(mktemp -d)
cp -r "$root/usr/share/mime" "$mime/"
update-mime-database "$mime/mime"
grep -q '^application/x-vorquel:\*\.vorquel$' "$mime/mime/globs"
grep -q 'Progetto di Vorquel' "$mime/mime/application/x-vorquel.xml"
rm -rf "$mime"

(cd "$root" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$root/pkg" >/dev/null)
deb=$(ls "$root"/pkg/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libqt6widgets6 libqt6svg6 libqt6gui6 libqt6core6 qt6-qpa-plugins; do
  grep -q "$lib" <<<"$depends" || { echo "the package does not depend on $lib"; exit 1; }
done
dpkg-deb -c "$deb" | grep -q './usr/share/applications/vorquel.desktop'
dpkg-deb -c "$deb" | grep -q './usr/share/mime/packages/vorquel.xml'
echo "install tree and package: ok"
