#!/bin/sh
# Starts the presentation designer in a workspace: a directory holding the
# desktop's theme, its font and a sample presentation. The workspace is made
# (or completed) first; files already there are never replaced, so a user's
# own theme and presentations stay as they are.
#
#   norvane [WORKSPACE] [--scale N | --headless ...]
#
# WORKSPACE defaults to $NORVANE_WORKSPACE, else ~/.local/share/norvane/workspace.
# Options are the designer's platform options (norvane-designer --help).
set -e

here=$(dirname "$(readlink -f "$0")")
share="${NORVANE_SHARE_DIR:-$here/../share/norvane}"
workspace="${NORVANE_WORKSPACE:-${XDG_DATA_HOME:-$HOME/.local/share}/norvane/workspace}"
case "$1" in
  -*|"") ;;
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
for sample in "$share"/samples/*; do
  copy_new "$sample" "$workspace/$(basename "$sample")"
done

cd "$workspace"
exec "$here/norvane-designer" "$@"
