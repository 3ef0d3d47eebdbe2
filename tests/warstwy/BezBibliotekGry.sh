#!/usr/bin/env bash
# The program, which shows the first window, needs none of the game's libraries: they come with
# the game's module after it. Usage: BezBibliotekGry.sh PROGRAM
set -euo pipefail
needed=$(readelf --dynamic "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
echo "$1 needs:" $needed
grep -q '^libQt6Widgets' <<<"$needed" || { echo "FAIL: no Qt Widgets, so this is not the program"; exit 1; }
if game=$(grep -E 'Qt6Network|Qt6Sql|Qt6Charts|Qt6OpenGL|miniupnpc|natpmp|sqlite' <<<"$needed"); then
  echo "FAIL: the program loads the game's" $game
  exit 1
fi
