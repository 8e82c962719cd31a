#!/usr/bin/env bash
# Usage: with-testbed.sh CMD [ARGS...]
# Runs CMD with the test bed up: an Xvfb display of its own and the Firebird
# server on loopback with a SYSDBA password made for this run. Stops what it
# started, by PID, when CMD ends. Exits with CMD's exit code.
#
# Exports to CMD:
#   DISPLAY                      the Xvfb display (":N", N from 100 up)
#   VELMORA_TESTBED_RUN          a name of this run (wine-run.sh tells its
#                                Wine sessions apart by it)
#   VELMORA_FB_SERVER_PASSWORD   SYSDBA's password on localhost:3050 (loopback)
#   VELMORA_FB_SERVER_DBDIR      a folder the server may create databases in
#                                (connect as "localhost:$VELMORA_FB_SERVER_DBDIR/x.fdb")
#   FIREBIRD_LOCK                when not root: a lock folder for embedded use
#   VELMORA_SCREENSHOT_DIR       where screenshots go, unless already set
#                                (build/screenshots; made on demand)
# Without root the server cannot run: the two server variables stay unset and
# tests that need the server skip, unless VELMORA_REQUIRE_SERVER=1, which
# makes a missing server an error here.
#
# Runs at the same time share one server: the first starts it, the last one
# out stops it. Its state (PID, password, locks) is in /run/velmora-firebird,
# readable by root only.
# shellcheck disable=SC2317 # the clean-up functions run from the trap
set -euo pipefail

if (($# < 1)); then
  echo "usage: $0 CMD [ARGS...]" >&2
  exit 2
fi

say() { echo "with-testbed: $*" >&2; }

scratch="$(mktemp -d /tmp/velmora-testbed.XXXXXX)"
xvfb_pid=
cmd_pid=
fb_state=/run/velmora-firebird
fb_user=0 # 1 while this run holds a share of the server

# ---- X display -------------------------------------------------------------

start_xvfb() {
  local n i
  for ((n = 100; n < 200; n++)); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    # Room for the dialog at 192 DPI (1392 x 788 with its frame), as the
    # screens that have that density have. Both sides divide 65536, so an
    # absolute SendInput position (in 1/65536 of the screen) hits its pixel.
    Xvfb ":$n" -nolisten tcp -screen 0 2048x1024x24 7>&- 8>&- </dev/null \
      >"$scratch/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for ((i = 0; i < 100; i++)); do
      if xdpyinfo -display ":$n" >/dev/null 2>&1; then
        export DISPLAY=":$n"
        return 0
      fi
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    # Taken by a run that started at the same moment, or too slow: next.
    kill -TERM "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  done
  say "could not start Xvfb on any display from :100 to :199"
  return 1
}

stop_xvfb() {
  [[ -n "$xvfb_pid" ]] || return 0
  kill -TERM "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
}

# ---- Firebird server ---------------------------------------------------------
# fd 7: $fb_state/lock, held while the server is checked, started or stopped.
# fd 8: $fb_state/users, held shared by every run that uses the server.
# Neither is passed on to CMD, Xvfb or the server.

fb_is_ours() {
  local pid
  pid="$(cat "$fb_state/pid" 2>/dev/null)" || return 1
  [[ -f "$fb_state/password" && "$(cat "/proc/$pid/comm" 2>/dev/null)" == firebird ]]
}

# The server binds to "localhost" (Debian's firebird.conf): 127.0.0.1, or
# ::1 where /etc/hosts names that first. Bash tries every address.
fb_port_open() { (exec 3<>/dev/tcp/localhost/3050) 2>/dev/null; }

# Creates and drops a database in the run's folder through the server: proves
# the server is up, the password is right and the folder is usable.
fb_probe() {
  printf "create database 'localhost:%s/probe.fdb';\ndrop database;\n" "$1" |
    ISC_USER=SYSDBA ISC_PASSWORD="$(cat "$fb_state/password")" \
      isql-fb -q -b >"$scratch/probe.log" 2>&1
}

fb_start_server() {
  local password pid i
  # A server that another run is still stopping may hold the port a moment.
  for ((i = 0; i < 100; i++)); do
    fb_port_open || break
    sleep 0.1
  done
  if fb_port_open; then
    say "port 3050 is taken by a Firebird server this script did not start"
    return 1
  fi
  password="$(head -c 48 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 24)"
  # The server is not running, so its security database is free to open
  # embedded; SYSDBA gets this run's password before anyone can connect.
  if ! printf "create or alter user SYSDBA password '%s' using plugin Srp;\ncommit;\n" \
    "$password" | ISC_USER=SYSDBA isql-fb -q -b security.db >"$scratch/fb-user.log" 2>&1; then
    say "could not set the SYSDBA password (see $scratch/fb-user.log)"
    return 1
  fi
  (umask 077 && echo "$password" >"$fb_state/password")
  setpriv --reuid=firebird --regid=firebird --init-groups /usr/sbin/firebird \
    7>&- 8>&- </dev/null >"$fb_state/server.log" 2>&1 &
  pid=$!
  echo "$pid" >"$fb_state/pid"
  # Generous: on a loaded machine the server can take seconds to listen.
  for ((i = 0; i < 300; i++)); do
    fb_port_open && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  say "the Firebird server did not start (see $fb_state/server.log)"
  fb_kill_server
  return 1
}

fb_kill_server() {
  local pid i
  pid="$(cat "$fb_state/pid" 2>/dev/null)" || return 0
  if fb_is_ours; then
    kill -TERM "$pid" 2>/dev/null || true
    for ((i = 0; i < 100; i++)); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    # A server that outlives the request would hold the port for every later
    # run, which could then neither use it (its password is gone) nor start one.
    if kill -0 "$pid" 2>/dev/null; then
      kill -KILL "$pid" 2>/dev/null || true
      for ((i = 0; i < 50; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
    fi
  fi
  rm -f "$fb_state/pid" "$fb_state/password"
}

start_firebird() {
  local dbdir
  if [[ $(id -u) -ne 0 ]]; then
    mkdir -p "$scratch/fblock"
    export FIREBIRD_LOCK="$scratch/fblock"
    say "not root: no Firebird server (embedded only, FIREBIRD_LOCK=$FIREBIRD_LOCK)"
    return 1
  fi
  mkdir -p "$fb_state"
  chmod 0700 "$fb_state"
  exec 7>"$fb_state/lock"
  if ! flock -w 120 7; then
    say "timed out waiting for $fb_state/lock"
    return 1
  fi
  if ! fb_is_ours && ! fb_start_server; then
    flock -u 7
    return 1
  fi
  dbdir="$scratch/fbdb"
  mkdir -p "$dbdir"
  chown firebird:firebird "$dbdir"
  chmod 0755 "$scratch"
  if ! fb_probe "$dbdir"; then
    say "the Firebird server does not answer as expected (see $scratch/probe.log)"
    flock -u 7
    return 1
  fi
  exec 8>"$fb_state/users"
  flock -s 8
  fb_user=1
  flock -u 7
  VELMORA_FB_SERVER_PASSWORD="$(cat "$fb_state/password")"
  export VELMORA_FB_SERVER_PASSWORD
  export VELMORA_FB_SERVER_DBDIR="$dbdir"
}

stop_firebird() {
  ((fb_user)) || return 0
  flock -w 120 7 || return 0
  flock -u 8
  exec 8>&-
  fb_user=0
  # Last one out: nobody holds a share of the server any more.
  if (
    exec 8>"$fb_state/users"
    flock -n -x 8
  ); then
    fb_kill_server
  fi
  flock -u 7
}

# ---- run ---------------------------------------------------------------------

cleanup() {
  local status=$?
  trap - EXIT INT TERM
  if [[ -n "$cmd_pid" ]]; then
    kill -TERM -- "-$cmd_pid" 2>/dev/null || true
    wait "$cmd_pid" 2>/dev/null || true
  fi
  stop_firebird || true
  stop_xvfb
  rm -rf "$scratch"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

export VELMORA_TESTBED_RUN="${scratch##*/}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export VELMORA_SCREENSHOT_DIR="${VELMORA_SCREENSHOT_DIR:-$root/build/screenshots}"
start_xvfb
if ! start_firebird; then
  if [[ "${VELMORA_REQUIRE_SERVER:-0}" == 1 ]]; then
    say "VELMORA_REQUIRE_SERVER=1 and no Firebird server"
    exit 1
  fi
  say "tests that need the Firebird server will skip"
fi

# In the background so that a signal to this script reaches the cleanup at
# once, in a process group of its own so that the cleanup stops all of CMD
# (ctest and its test programs); stdin stays CMD's.
setsid "$@" 7>&- 8>&- <&0 &
cmd_pid=$!
status=0
wait "$cmd_pid" || status=$?
cmd_pid=
exit "$status"
