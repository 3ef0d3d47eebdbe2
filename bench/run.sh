#!/usr/bin/env bash
# Builds the release program and the benchmarks, runs them and prints one table: each figure
# beside its reference from the same run, the goal, the slowest step behind it, and, since
# every timed benchmark runs RUNS times (5 unless given), each number as its median over the
# runs with their range, the goal met in how many runs, the load average during them and the
# commit measured. The matches of the levels' strength run once, on deals from a fresh seed,
# each win rate with its 95 % confidence interval.
# Everything the benchmarks print goes to build/bench/bench.log.
#   RUNS (5), VOTE_MOVES (1000), FLOOD_MIB (50), SLOW_DISK_GAMES (3), STARTUP_RUNS (20), STRENGTH_GAMES (4000), COMMON_GAMES (200), BOT_GAMES
#   (20), JOURNAL_MOVES (1000), RESUMES (100), HISTORY_GAMES (10000), HISTORY_RUNS (20), ANALYSED_GAMES
#   (20), MASTER_GAMES (1000; level 4 thinks two seconds a move, so these games take an hour on
#   every core; 0 leaves them out) and MASTER_CONTINUATIONS (1000: level 4's fixed budget a move in
#   the matches played beside the clock's; 0 leaves them out) change the sizes of the runs.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
plytkon_install_packages

build=build/bench
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)"

log=$build/bench.log
rows=$build/bench.rows
: >"$log"
: >"$rows"
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
commit=$(git rev-parse --short HEAD)$(git diff --quiet HEAD -- . 2>/dev/null || echo "+changes")
# The windows on a screen of their own, with the usual colour depth, through the xcb plugin.
on_screen() { xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$@"; }
load() { cut -d' ' -f1 /proc/loadavg; }
# Start-up as a new player's first: settings and data folders of its own, the first window written
# for the like-for-like reference, then the program and both references timed in turns.
startup() {
  local folders
  folders=$(mktemp -d)
  XDG_CONFIG_HOME=$folders/config XDG_DATA_HOME=$folders/data on_screen sh -c '
    "$1/bench/plytkon_uklad_startowy" "$1/bench/startowy.uklad" &&
      "$1/bench/plytkon_startup" "$2" "$1/plytkon" "$1/bench/like_dialog" "$1/bench/empty_dialog"' \
    startup "$build" "${STARTUP_RUNS:-20}"
  rm -rf "$folders"
}
# step RUN NAME COMMAND...: the command's output into the log, its rows tagged with the run and
# the load average at its start and end.
step() {
  local run=$1 name=$2 from output
  shift 2
  echo "== $name (run $run)" | tee -a "$log" >&2
  from=$(load)
  output=$("$@" 2>&1)
  printf '%s\n' "$output" >>"$log"
  printf '%s\n' "$output" | grep -o 'ROW|.*' | sed "s/^/RUN|$run|$from|$(load)|/" >>"$rows" || true
}
timed_steps() {
  local run=$1
  step "$run" "hot paths" "$build/bench/plytkon_hot_paths" --benchmark_color=false
  step "$run" "word list" "$build/bench/plytkon_slownik_bench" --benchmark_color=false
  step "$run" "move generator" "$build/bench/plytkon_ruchy_bench" speed
  step "$run" "game analysis" "$build/bench/plytkon_analiza_bench" "${ANALYSED_GAMES:-20}"
  step "$run" "level 4" "$build/bench/plytkon_ruchy_bench" master 0
  step "$run" "computer players' games" "$build/bench/plytkon_bot_bench" "${BOT_GAMES:-20}"
  step "$run" "main window's parts" on_screen "$build/bench/plytkon_window_bench" --benchmark_color=false
  step "$run" "start-up" startup
  step "$run" "vote cycle" "$build/bench/plytkon_loopback" vote "${VOTE_MOVES:-1000}"
  step "$run" "flood" "$build/bench/plytkon_loopback" flood "${FLOOD_MIB:-50}"
  step "$run" "slow disk" "$build/bench/plytkon_loopback" slowdisk "${SLOW_DISK_GAMES:-3}"
  step "$run" "chat flood" on_screen "$build/bench/plytkon_chat_flood" run
  step "$run" "game journal" "$build/bench/plytkon_dziennik_bench" "${JOURNAL_MOVES:-1000}" "${RESUMES:-100}"
  step "$run" "history" on_screen "$build/bench/plytkon_historia_bench" "${HISTORY_GAMES:-10000}" "${HISTORY_RUNS:-20}"
}

{
  echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'),"\
    "$(awk '/MemTotal/ {printf "%.1f GiB", $2 / 1048576}' /proc/meminfo) memory,"\
    "Qt $(dpkg-query -W -f='${Version}' qt6-base-dev), kernel $(uname -r), commit $commit"
  echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
} | tee -a "$log"

for run in $(seq "${RUNS:-5}"); do
  timed_steps "$run"
done
# Seeded matches on fresh deals: their spread is their confidence interval, not a second run.
step 1 "levels' strength" "$build/bench/plytkon_ruchy_bench" strength "${STRENGTH_GAMES:-4000}"
step 1 "levels' common words" "$build/bench/plytkon_ruchy_bench" czeste "${COMMON_GAMES:-200}"
if [ "${MASTER_GAMES:-1000}" -gt 0 ]; then
  step 1 "level 4's matches" "$build/bench/plytkon_ruchy_bench" master "${MASTER_GAMES:-1000}" \
    --continuations "${MASTER_CONTINUATIONS:-1000}"
fi
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)" | tee -a "$log"

echo
"$build/bench/plytkon_zestawienie" "$commit" <"$rows"
