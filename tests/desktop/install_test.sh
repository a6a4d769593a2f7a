#!/usr/bin/env bash
# A clean install under a temporary prefix carries the desktop entry (valid
# for desktop-file-validate), the icon in every size and the type of design
# files: once the prefix's mime database is built, xdg-mime names a .yag
# file's type as ours, by its name and by its first line alone.
#   install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" > /dev/null

for f in bin/elemira bin/elemira-cli lib/elemira/trxnec2 share/applications/elemira.desktop \
         share/mime/packages/elemira.xml share/icons/hicolor/scalable/apps/elemira.svg; do
    test -e "$prefix/$f" || { echo "not installed: $f" >&2; exit 1; }
done
for size in 16 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/elemira.png
    # The PNG header's width and height, big-endian at bytes 16 to 23.
    dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3 * 256 + $4, $7 * 256 + $8}')
    [ "$dims" = "$size $size" ] || { echo "icon $icon is $dims" >&2; exit 1; }
done

desktop-file-validate "$prefix/share/applications/elemira.desktop"
grep -qx 'Exec=elemira %f' "$prefix/share/applications/elemira.desktop"

export XDG_DATA_DIRS=$prefix/share XDG_DATA_HOME=$prefix/home-share
update-mime-database "$prefix/share/mime"
# A generic desktop: xdg-mime asks the shared-mime-info database.
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
cp "$source/examples/three_element_20m.yag" "$prefix/some.yag"
type=$(xdg-mime query filetype "$prefix/some.yag")
[ "$type" = application/x-elemira-design ] || { echo "some.yag is $type" >&2; exit 1; }
# Renamed, a design is still known by its first line.
cp "$source/examples/three_element_20m.yag" "$prefix/renamed.dat"
type=$(xdg-mime query filetype "$prefix/renamed.dat")
[ "$type" = application/x-elemira-design ] || { echo "renamed.dat is $type" >&2; exit 1; }
echo "installed, valid and known: $type"
