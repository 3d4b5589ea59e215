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
         usr/share/icons/hicolor/scalable/apps/vorquel.svg; do
  [ -e "$root/$f" ] || { echo "missing: $f"; exit 1; }
done
[ -x "$root/usr/bin/vorquel" ] || { echo "vorquel is not executable"; exit 1; }
desktop-file-validate "$root/usr/share/applications/vorquel.desktop"
grep -q '^Categories=Education;Science;Electronics;$' "$root/usr/share/applications/vorquel.desktop"

(cd "$root" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$root/pkg" >/dev/null)
deb=$(ls "$root"/pkg/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libqt6widgets6 libqt6svg6 libqt6gui6 libqt6core6 qt6-qpa-plugins; do
  grep -q "$lib" <<<"$depends" || { echo "the package does not depend on $lib"; exit 1; }
done
dpkg-deb -c "$deb" | grep -q './usr/share/applications/vorquel.desktop'
dpkg-deb -f "$deb" Suggests | grep -qw ngspice || { echo "the package does not suggest ngspice"; exit 1; }
echo "install tree and package: ok"
