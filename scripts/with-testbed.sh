#!/usr/bin/env bash
# Usage: with-testbed.sh CMD [ARGS...]
# Runs CMD with the test bed up: an Xvfb display of its own and a Firebird
# server of its own on a free loopback port, with a SYSDBA password made for
# this run. Stops what it started, by PID, when CMD ends. Exits with CMD's
# exit code. Runs side by side each have their own display and server; a
# Firebird server of the machine's (on 3050 or elsewhere) is left alone.
#
# Exports to CMD:
#   DISPLAY                      the Xvfb display (":N", N from 100 up)
#   VELMORA_TESTBED_RUN          a name of this run (wine-run.sh tells its
#                                Wine sessions apart by it)
#   VELMORA_FB_SERVER_HOST       the server's host name (localhost)
#   VELMORA_FB_SERVER_PORT       its port
#   VELMORA_FB_SERVER_PASSWORD   SYSDBA's password on it
#   VELMORA_FB_SERVER_DBDIR      a folder the server may create databases in (connect as
#                                "$VELMORA_FB_SERVER_HOST/$VELMORA_FB_SERVER_PORT:$VELMORA_FB_SERVER_DBDIR/x.fdb")
#   FIREBIRD_LOCK                when not root: a lock folder for embedded use
#   VELMORA_SCREENSHOT_DIR       where screenshots go, unless already set
#                                (build/screenshots; made on demand)
# Without root the server cannot run: the server variables stay unset and
# tests that need the server skip, unless VELMORA_REQUIRE_SERVER=1, which
# makes a missing server an error here.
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
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# ---- X display -------------------------------------------------------------

start_xvfb() {
  local n i
  for ((n = 100; n < 200; n++)); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    # Room for the dialog at 192 DPI (1392 x 788 with its frame), as the
    # screens that have that density have. Both sides divide 65536, so an
    # absolute SendInput position (in 1/65536 of the screen) hits its pixel.
    Xvfb ":$n" -nolisten tcp -screen 0 2048x1024x24 </dev/null \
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
# A server of this run's own (tests/support/fb-instance.sh, as the tests'
# private servers): its configuration, security database, lock folder and
# databases in $fb_dir, on a free loopback port with a password made for the
# run. The machine's own server (on 3050, say) and other runs' beds are left
# alone: nothing of theirs is read, shared or stopped.

fb_instance="$root/tests/support/fb-instance.sh"
fb_dir="$scratch/fbserver"
fb_started=0

# Creates and drops a database through the server: proves that the server on
# PORT is this run's (it knows the password) and that its folder is usable.
fb_probe() {
  printf "create database '127.0.0.1/%s:%s/probe.fdb';\ndrop database;\n" "$1" "$fb_dir/db" |
    ISC_USER=SYSDBA ISC_PASSWORD="$2" isql-fb -q -b >"$scratch/probe.log" 2>&1
}

start_firebird() {
  local password port attempt
  if [[ $(id -u) -ne 0 ]]; then
    mkdir -p "$scratch/fblock"
    export FIREBIRD_LOCK="$scratch/fblock"
    say "not root: no Firebird server (embedded only, FIREBIRD_LOCK=$FIREBIRD_LOCK)"
    return 1
  fi
  chmod 0755 "$scratch" # the server runs as the firebird user
  password="$(head -c 48 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 24)"
  # Above the tests' own servers (20000-29999), below the ephemeral range. A
  # port taken meanwhile, by anyone, fails the start or the probe: next one.
  for ((attempt = 0; attempt < 10; attempt++)); do
    port=$((30000 + RANDOM % 2700))
    fb_started=1
    if "$fb_instance" start "$fb_dir" "$port" "$password" 2>>"$scratch/fb-start.log" &&
      fb_probe "$port" "$password"; then
      # By name, as the tests always reached the server (it resolves to the
      # loopback address the server listens on).
      export VELMORA_FB_SERVER_HOST=localhost
      export VELMORA_FB_SERVER_PORT="$port"
      export VELMORA_FB_SERVER_PASSWORD="$password"
      export VELMORA_FB_SERVER_DBDIR="$fb_dir/db"
      return 0
    fi
    "$fb_instance" remove "$fb_dir" || true
  done
  say "could not start a Firebird server of this run's own (see $scratch/fb-start.log," \
    "$scratch/probe.log)"
  return 1
}

stop_firebird() {
  ((fb_started)) || return 0
  "$fb_instance" remove "$fb_dir" || true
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
export VELMORA_SCREENSHOT_DIR="${VELMORA_SCREENSHOT_DIR:-$root/build/screenshots}"
start_xvfb
# A bed inside another bed has its own server or none, never the outer's.
unset VELMORA_FB_SERVER_HOST VELMORA_FB_SERVER_PORT VELMORA_FB_SERVER_PASSWORD VELMORA_FB_SERVER_DBDIR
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
setsid "$@" <&0 &
cmd_pid=$!
status=0
wait "$cmd_pid" || status=$?
cmd_pid=
exit "$status"
