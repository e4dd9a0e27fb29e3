#!/bin/sh
# Starts the presentation designer in a workspace: a directory holding the
# desktop's theme, its font and a sample presentation. The workspace is made
# (or completed) first; files already there are never replaced, so a user's
# own theme and presentations stay as they are.
#
#   norvane [WORKSPACE | FILE.prs] [--scale N | --headless ...]
#   norvane --version
#
# WORKSPACE defaults to $NORVANE_WORKSPACE, else ~/Norvane. With FILE.prs the
# designer opens that file, with the file's folder as its workspace (which gets
# the theme and the font when it lacks them, but no sample).
# Options are the designer's platform options (norvane-designer --help).
set -e

version="@PROJECT_VERSION@"
here=$(dirname "$(readlink -f "$0")")
share="${NORVANE_SHARE_DIR:-$here/../share/norvane}"
workspace="${NORVANE_WORKSPACE:-$HOME/Norvane}"
file=""
case "$1" in
  --version)
    echo "norvane $version"
    exit 0
    ;;
  -*|"") ;;
  *.prs|*.PRS)
    workspace=$(dirname "$1")
    file=$(basename "$1")
    shift
    ;;
  *) workspace="$1"; shift ;;
esac

if [ ! -f "$share/SYSTEM/THEME.INI" ]; then
  echo "norvane: the support files are missing (looked in $share)" >&2
  exit 1
fi

mkdir -p "$workspace/SYSTEM" "$workspace/fonts"
copy_new() {  # source, target: copies only when the target does not exist yet
  if [ -f "$1" ] && [ ! -e "$2" ]; then cp "$1" "$2"; fi
}
copy_new "$share/SYSTEM/THEME.INI" "$workspace/SYSTEM/THEME.INI"
for font in "$share"/fonts/*.fon; do
  copy_new "$font" "$workspace/fonts/$(basename "$font")"
done
if [ -z "$file" ]; then
  for sample in "$share"/samples/*; do
    copy_new "$sample" "$workspace/$(basename "$sample")"
  done
fi

cd "$workspace"
if [ -n "$file" ]; then
  exec "$here/norvane-designer" "$@" -- "$file"
fi
exec "$here/norvane-designer" "$@"
