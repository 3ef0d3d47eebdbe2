#!/usr/bin/env bash
# What an install put under PREFIX: each program in PREFIX/BINDIR (bin, or games in the Debian
# package) with its manual page, answering --version with the project's version and --help, both
# with no display; the game's module, the menu entry (starting the installed program), the icon
# at each size, the metadata, the licences, the change log, the leave table and the calling
# sound. Usage: SprawdzPliki.sh PREFIX BINDIR VERSION PROGRAM...
set -euo pipefail
prefix=$1
bindir=$2
version=$3
shift 3
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

expect_file() {
  [ -f "$prefix/$1" ] || { fail "missing $1"; return 1; }
}

# With no display and the X11 platform a window could not open, so an answer proves there was none.
run_without_display() {
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$@"
}

for program in "$@"; do
  [ -n "$program" ] || continue # a program that this build does not have
  [ -x "$prefix/$bindir/$program" ] || { fail "missing $bindir/$program"; continue; }
  expect_file "share/man/man6/$program.6.gz" || true
  answer=$(run_without_display "$prefix/$bindir/$program" --version) || fail "$program --version failed"
  grep -qFw -- "$version" <<<"$answer" || fail "$program --version printed '$answer', not the version $version"
  help=$(run_without_display "$prefix/$bindir/$program" --help) || fail "$program --help failed"
  [ -n "$help" ] || fail "$program --help printed nothing"
done

# The game's module, which the program loads after its first window, in the programs' own
# library folder (lib/plytkon, or lib/<triplet>/plytkon as Debian has it).
modules=0
for module in "$prefix"/lib/plytkon/plytkon-gra.so "$prefix"/lib/*/plytkon/plytkon-gra.so; do
  [ -f "$module" ] && modules=$((modules + 1))
done
[ "$modules" -eq 1 ] || fail "the game's module is not in lib/plytkon/ or lib/<triplet>/plytkon/"

# The computer player's leave table beside the word list, where the installed programs look.
for file in plytkon/zostawki.txt plytkon/czeste.txt metainfo/plytkon.metainfo.xml doc/plytkon/copyright doc/plytkon/changelog.gz; do
  expect_file "share/$file" || true
done
# The sound that calls the player, as QSoundEffect plays it without a decoder.
if expect_file share/plytkon/wezwanie.wav; then
  file "$prefix/share/plytkon/wezwanie.wav" | grep -q "WAVE audio, Microsoft PCM" || fail "wezwanie.wav is no PCM WAV file"
fi
# The menu entry starts the installed program by its full path (with the link it was given, %u).
if expect_file share/applications/plytkon.desktop; then
  exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/plytkon.desktop")
  exec_line=${exec_line% %u}
  [[ "$prefix/$bindir/plytkon" == *"$exec_line" ]] || fail "the menu entry starts '$exec_line', not the installed plytkon"
fi
for side in 48 64 128 256; do
  icon=share/icons/hicolor/${side}x$side/apps/plytkon.png
  if expect_file "$icon"; then
    file "$prefix/$icon" | grep -q "PNG image data, $side x $side" || fail "$icon is not a $side-pixel PNG"
  fi
done

[ "$failures" -eq 0 ] && echo "The install under $prefix is complete."
exit $((failures > 0))
