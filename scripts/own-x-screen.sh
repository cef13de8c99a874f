#!/usr/bin/env bash
# own-x-screen.sh COMMAND...: runs COMMAND on a virtual X screen of its own, for the tests
# that read the whole screen back or drive the X pointer and keyboard. On a screen of their
# own they run beside the other tests instead of alone. Without a display (no X run) the
# command runs as it is, and skips what needs one.
# The screen's depth is TOLO_XVFB_DEPTH (default 24), like the shared screen's.
set -u
if [ -z "${DISPLAY:-}" ] || ! command -v Xvfb >/dev/null 2>&1; then
  exec "$@"
fi
# The server picks a free display number itself and writes it to the pipe: two screens
# started at once never race for one number, as xvfb-run -a's guess could.
fifo=$(mktemp -u "${TMPDIR:-/tmp}/own-x-screen.XXXXXX")
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "1024x768x${TOLO_XVFB_DEPTH:-24}" -noreset -nolisten tcp \
  3>"$fifo" >/dev/null 2>&1 &
server=$!
number=""
read -r -t 20 number <"$fifo"
rm -f "$fifo"
if [ -z "$number" ]; then
  kill "$server" 2>/dev/null
  echo "own-x-screen.sh: the virtual X server did not start" >&2
  exit 1
fi
DISPLAY=":$number" "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit $status
