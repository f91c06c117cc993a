#!/bin/sh
# The daily bonus across three starts of the built game on one data folder, each
# against a studio server this script starts on 127.0.0.1 with a fixed clock:
# day one, the next day, then a clock set back before the last claim.
# Usage: daily-bonus.sh GAME SERVER DATA_DIR SCRIPTS_DIR
set -eu
game=$1 server=$2 data=$3 scripts=$4
rm -rf "$data"
mkdir -p "$data"
pid=
stop() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null; pid=; }
trap stop EXIT INT TERM

run() {
    clock=$1 script=$2
    # The file exists before the server starts, so reading it never fails while the
    # server's shell is still opening it.
    : > "$data/server.out"
    "$server" --port 0 --clock "$clock" > "$data/server.out" &
    pid=$!
    url=
    for _ in $(seq 300); do
        url=$(sed -n 's/.*listening on \([^ ]*\).*/\1/p' "$data/server.out")
        [ -n "$url" ] && break
        sleep 0.1
    done
    [ -n "$url" ] || { echo "daily-bonus: the studio server did not start" >&2; exit 1; }
    # Short frames keep game time near the network's pace, so the start-up's
    # answers from the server arrive within its waits.
    TZ=UTC "$game" --headless --frame-time 0.001 --script "$scripts/$script" --data-dir "$data/game" \
        --studio-server "$url" --log-level warn
    stop
}

run "01-02-2027#03:04:05" daily-bonus-day1.play
run "02-02-2027#03:10:00" daily-bonus-day2.play
run "01-02-2027#10:00:00" daily-bonus-clock-back.play
