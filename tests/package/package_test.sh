#!/bin/sh
# The Debian package as a person installs it: built with CPack from the build
# folder, checked by lintian, installed with dpkg -i, its programs, man pages,
# menu entry, metainfo, file type and thumbnailer tried, then purged, after which none of
# its files may be left.
#   package_test.sh BUILD_DIR VERSION
# Exit status 77 (a skip) where it cannot be root.
set -eu
build=$1
version=$2

if [ "$(id -u)" != 0 ]; then
  echo "skipped: installing the package with dpkg -i needs root"
  exit 77
fi

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# One package test on this machine at a time: dpkg has one database.
exec 9>/tmp/norvane-package-test.lock
flock 9

work=$(mktemp -d)
trap 'dpkg --purge norvane >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

# The package.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack did not make the package"; }
deb="$work/out/norvane_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb"
lintian "$deb" >"$work/lintian.log" 2>&1 || true
if grep -q '^E:' "$work/lintian.log"; then
  cat "$work/lintian.log"
  fail "lintian reports errors"
fi
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "the dependencies lack the SDL library"

# Installed.
dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i failed"; }
dpkg -L norvane >"$work/files"

[ "$(norvane --version)" = "norvane $version" ] || fail "norvane --version: $(norvane --version)"
for program in norvane-designer norvane-show norvane-fselect SHROOM norvane-view norvane-prs \
  norvane-demo norvane-gallery norvane-import; do
  out=$("$program" --version) || fail "$program --version failed"
  [ "${out##* }" = "$version" ] || fail "$program --version: $out"
  man -w "$program" >/dev/null || fail "no man page for $program"
done
man -w norvane >/dev/null || fail "no man page for norvane"
for file in SYSTEM/THEME.INI fonts/verdana.fon samples/sample.prs samples/sample.bmp \
  samples/sample.ico; do
  [ -f "/usr/share/norvane/$file" ] || fail "no /usr/share/norvane/$file"
done
for size in 16 22 24 32 48 64 128 256; do
  icon=/usr/share/icons/hicolor/${size}x${size}/apps/org.norvane.Presentations.png
  identify -format '%w %h' "$icon" | grep -qx "$size $size" || fail "$icon is not ${size}x$size"
done
desktop-file-validate /usr/share/applications/org.norvane.Presentations.desktop ||
  fail "desktop-file-validate"
appstreamcli validate --no-net /usr/share/metainfo/org.norvane.Presentations.metainfo.xml ||
  fail "appstreamcli validate"

# The file type, by the name and by the first keyword line.
cp /usr/share/norvane/samples/sample.prs "$work/talk.prs"
cp /usr/share/norvane/samples/sample.prs "$work/talk"
for file in "$work/talk.prs" "$work/talk"; do
  type=$(xdg-mime query filetype "$file")
  [ "$type" = application/x-norvane-presentation ] || fail "xdg-mime names $file $type"
done
[ "$(xdg-mime query default application/x-norvane-presentation)" = \
  org.norvane.Presentations.desktop ] || fail "the desktop entry does not open presentations"

# The thumbnailer, as a file manager runs it (its Exec line, anywhere): page 1
# of the sample, scaled to the size asked.
exec_line=$(sed -n 's/^Exec=//p' /usr/share/thumbnailers/norvane.thumbnailer)
thumbnail=$(echo "$exec_line" | sed "s|%s|256|; s|%i|$work/talk.prs|; s|%o|$work/thumb.png|")
(cd / && sh -c "$thumbnail") || fail "the thumbnailer failed: $thumbnail"
identify -format '%w %h' "$work/thumb.png" | grep -qx "256 192" || fail "the thumbnail is not 256x192"

# Started from the menu: the workspace ~/Norvane, made with the theme, the font
# and the sample.
mkdir "$work/home"
HOME="$work/home" norvane --headless >"$work/run.log" 2>&1 || { cat "$work/run.log"; fail "norvane"; }
for file in SYSTEM/THEME.INI fonts/verdana.fon sample.prs sample.bmp sample.ico; do
  [ -f "$work/home/Norvane/$file" ] || fail "~/Norvane has no $file"
done

# Removed: nothing of it is left.
dpkg --purge norvane >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg --purge"; }
while read -r path; do
  if [ -f "$path" ] || [ -L "$path" ]; then fail "$path is left after the purge"; fi
done <"$work/files"
[ ! -e /usr/share/norvane ] || fail "/usr/share/norvane is left after the purge"
[ ! -e /usr/share/mime/application/x-norvane-presentation.xml ] ||
  fail "the file type is left after the purge"
echo "the package installs, works and is removed without a trace"
