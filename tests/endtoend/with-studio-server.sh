#!/bin/sh
# Runs the game against a studio server of its own: starts SERVER on 127.0.0.1 on a
# free port, runs GAME with --studio-server pointing at it and the remaining
# arguments, stops the server and exits with the game's status.
#   with-studio-server.sh SERVER GAME [game arguments...]
set -u
server=$1
game=$2
shift 2
log=$(mktemp)
"$server" --host 127.0.0.1 --port 0 >"$log" 2>&1 &
pid=$!
url=""
i=0
while [ $i -lt 100 ]; do
  url=$(sed -n 's/^studio-server: listening on \(http:[^ ]*\).*/\1/p' "$log")
  [ -n "$url" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
  i=$((i + 1))
done
if [ -z "$url" ]; then
  echo "with-studio-server.sh: the studio server did not start:" >&2
  cat "$log" >&2
  kill "$pid" 2>/dev/null
  rm -f "$log"
  exit 1
fi
"$game" --studio-server "$url" "$@"
status=$?
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
rm -f "$log"
exit $status
