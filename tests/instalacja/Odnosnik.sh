#!/usr/bin/env bash
# The installed menu entry opens invitation links: in a private data folder that holds it alone,
# the desktop's own tools name it the handler of plytkon://, and it hands the link to the program.
# Skips (exit 77) when the tools are not installed. Usage: Odnosnik.sh INSTALLED_MENU_ENTRY
set -euo pipefail
for tool in xdg-mime update-desktop-database; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (tools/setup.sh installs it)"; exit 77; }
done
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/data/applications" "$home/config"
cp "$1" "$home/data/applications/"
update-desktop-database "$home/data/applications"
export HOME=$home XDG_DATA_HOME=$home/data XDG_DATA_DIRS=$home/data XDG_CONFIG_HOME=$home/config XDG_CONFIG_DIRS=$home/config
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
handler=$(xdg-mime query default x-scheme-handler/plytkon)
echo "x-scheme-handler/plytkon: $handler"
[ "$handler" = plytkon.desktop ] || { echo "FAIL: the link's handler is not the menu entry"; exit 1; }
grep -qx 'Exec=.*/plytkon %u' "$1" || { echo "FAIL: the menu entry does not hand the link to the program"; exit 1; }
