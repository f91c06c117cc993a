#!/bin/sh
# Plays level 1 headless on a fresh data folder and compares the names and levels of
# the events in the folder's event log with what the game should have reported.
# Usage: autoplay-events.sh RAILWRIGHT DATA_DIR
set -eu
game=$1
data=$2
rm -rf "$data"
"$game" --headless --autoplay --levels 1-1 --seed 1 --data-dir "$data" --log-level warn >/dev/null
got=$(sed -e 's/.*"event":"\([^"]*\)","parameters":{"[^"]*":"\([^"]*\)"}.*/\1 \2/' "$data/events.jsonl" | tr '\n' ';')
want="Menu_Page Korvane;Game_Page 1;Level_Completed 1;LC_page Korvane;"
if [ "$got" != "$want" ]; then
  echo "events: $got" >&2
  echo "wanted: $want" >&2
  exit 1
fi
