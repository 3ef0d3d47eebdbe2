#!/usr/bin/env bash
# Builds the release program and the benchmarks, runs them all and prints one table: each
# figure beside its reference from the same run, the goal, and the slowest step behind it.
# Everything the benchmarks print goes to build/bench/bench.log.
#   VOTE_MOVES (1000), FLOOD_MIB (50), STARTUP_RUNS (20), STRENGTH_GAMES (1000), BOT_GAMES (20),
#   JOURNAL_MOVES (1000), RESUMES (100), HISTORY_GAMES (10000), HISTORY_RUNS (20), ANALYSED_GAMES
#   (20) and MASTER_GAMES (1000; level 4 thinks two seconds a move, so these games take hours; 0
#   leaves them out) change the sizes of the runs.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
plytkon_install_packages

build=build/bench
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)"

log=$build/bench.log
: >"$log"
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
# The windows on a screen of their own, with the usual colour depth, through the xcb plugin.
on_screen() { xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$@"; }
step() {
  echo "== $1" | tee -a "$log" >&2
  shift
  "$@" >>"$log" 2>&1
}

{
  echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'),"\
    "$(awk '/MemTotal/ {printf "%.1f GiB", $2 / 1048576}' /proc/meminfo) memory,"\
    "Qt $(dpkg-query -W -f='${Version}' qt6-base-dev), kernel $(uname -r)"
  echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
} | tee -a "$log"

step "hot paths" "$build/bench/plytkon_hot_paths" --benchmark_color=false
step "word list" "$build/bench/plytkon_slownik_bench" --benchmark_color=false
step "move generator" "$build/bench/plytkon_ruchy_bench" speed
step "game analysis" "$build/bench/plytkon_analiza_bench" "${ANALYSED_GAMES:-20}"
step "levels' strength" "$build/bench/plytkon_ruchy_bench" strength "${STRENGTH_GAMES:-1000}"
step "level 4" "$build/bench/plytkon_ruchy_bench" master "${MASTER_GAMES:-1000}"
step "computer players' games" "$build/bench/plytkon_bot_bench" "${BOT_GAMES:-20}"
step "main window's parts" on_screen "$build/bench/plytkon_window_bench" --benchmark_color=false
step "start-up" on_screen "$build/bench/plytkon_startup" "${STARTUP_RUNS:-20}" "$build/plytkon" "$build/bench/empty_dialog"
step "vote cycle" "$build/bench/plytkon_loopback" vote "${VOTE_MOVES:-1000}"
step "flood" "$build/bench/plytkon_loopback" flood "${FLOOD_MIB:-50}"
step "chat flood" on_screen "$build/bench/plytkon_chat_flood" run
step "game journal" "$build/bench/plytkon_dziennik_bench" "${JOURNAL_MOVES:-1000}" "${RESUMES:-100}"
step "history" on_screen "$build/bench/plytkon_historia_bench" "${HISTORY_GAMES:-10000}" "${HISTORY_RUNS:-20}"
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)" | tee -a "$log"

echo
echo "| Figure | Ours | Reference (same run) | Ratio | Goal | Met | Slowest step |"
echo "|---|---|---|---|---|---|---|"
grep -o 'ROW|.*' "$log" | awk -F'|' '{ line = "|"; for (i = 2; i <= NF; ++i) line = line " " $i " |"; print line }'
