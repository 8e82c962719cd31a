#!/usr/bin/env bash
# Usage: fb-instance.sh COMMAND DIR [ARGS...]
# A Firebird server of one test's own: its own folder DIR (configuration,
# security database, lock files, databases in DIR/db), its own port and its
# own SYSDBA password, started and stopped by its PID (DIR/pid). Never the
# machine's server, whose security database a second server could not open
# (a server keeps its files exclusively). The test bed's server is one too
# (scripts/with-testbed.sh).
#
#   start DIR PORT PASSWORD   make DIR on first use, start the server, wait
#                             until it listens on 127.0.0.1:PORT
#   stop DIR                  end it (TERM, then KILL), wait until it is gone
#   kill DIR                  end it at once (KILL), as a crash would
#   stall DIR | resume DIR    freeze it (STOP) and let it go on (CONT)
#   gfix DIR DATABASE ARGS    gfix ARGS on DIR's server's DATABASE (a path)
#   remove DIR                stop it and remove DIR
#
# Needs root: the server runs as the firebird user. The server finds its
# configuration through FIREBIRD=DIR (its -e option does not move it).
set -euo pipefail

command="${1:?command}"
dir="${2:?folder}"
shift 2
fb_lib=/usr/lib/x86_64-linux-gnu/firebird/3.0

pid_of() { cat "$dir/pid" 2>/dev/null; }
# Whether process PID is a server that has not ended (a zombie has).
alive() {
  [[ "$(cat "/proc/$1/comm" 2>/dev/null)" == firebird ]] &&
    ! grep -q '^State:.*Z' "/proc/$1/status" 2>/dev/null
}
running() {
  local pid
  pid="$(pid_of)" || return 1
  alive "$pid"
}
port_open() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

set_up() {
  local password="$1" port="$2" name
  mkdir -p "$dir/db" "$dir/lock" "$dir/intl"
  for name in plugins UDF firebird.msg; do ln -sfn "$fb_lib/$name" "$dir/$name"; done
  # The character sets' module ("$(root)/intl/fbintl" in the machine's
  # fbintl.conf, which the server reads from its own intl folder) must be a
  # file of its own here: the server loads a symbolic link to it but then
  # finds no entry point in it (the path it was opened by is not the path it
  # resolves to), and every character set of the module is "not defined".
  cp "$fb_lib/intl/libfbintl.so" "$dir/intl/"
  cp /etc/firebird/3.0/plugins.conf "$dir/"
  : >"$dir/databases.conf"
  {
    grep -v -e '^\s*RemoteBindAddress' -e '^\s*RemoteServicePort' /etc/firebird/3.0/firebird.conf
    echo "RemoteBindAddress = 127.0.0.1"
    echo "RemoteServicePort = $port"
    echo "SecurityDatabase = $dir/security3.fdb"
    # A plain wire, so a relay between client and server (WireRelay) can
    # tell a commit by its operation code.
    echo "WireCrypt = Disabled"
  } >"$dir/firebird.conf"
  cp /var/lib/firebird/3.0/system/security3.fdb "$dir/security3.fdb"
  # Embedded, with this folder's configuration: only the copy changes.
  printf "create or alter user SYSDBA password '%s' using plugin Srp;\ncommit;\n" "$password" |
    FIREBIRD="$dir" FIREBIRD_LOCK="$dir/lock" ISC_USER=SYSDBA isql-fb -q -b "$dir/security3.fdb" \
      >"$dir/set-up.log" 2>&1
  echo "$port" >"$dir/port"
  echo "$password" >"$dir/password"
  chmod 0600 "$dir/password"
  chown -R firebird:firebird "$dir"
}

wait_gone() {
  local pid="$1" i
  for ((i = 0; i < 100; i++)); do
    alive "$pid" || return 0
    sleep 0.05
  done
  return 1
}

start() {
  local port="${1:?port}" password="${2:?password}" pid i
  running && return 0
  [[ -f "$dir/security3.fdb" ]] || set_up "$password" "$port"
  if port_open "$port"; then
    echo "fb-instance: port $port is taken" >&2
    return 1
  fi
  (cd / && FIREBIRD="$dir" exec setpriv --reuid=firebird --regid=firebird --init-groups \
    /usr/sbin/firebird -p "$port" -el "$dir/lock" </dev/null >>"$dir/server.log" 2>&1) &
  pid=$!
  echo "$pid" >"$dir/pid"
  for ((i = 0; i < 200; i++)); do
    port_open "$port" && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "fb-instance: the server did not start (see $dir/server.log)" >&2
  return 1
}

signal() {
  local pid
  pid="$(pid_of)" || return 0
  running || return 0
  kill "-$1" "$pid"
}

stop() {
  local pid
  pid="$(pid_of)" || return 0
  running || return 0
  kill -CONT "$pid" 2>/dev/null || true
  kill -TERM "$pid" 2>/dev/null || true
  wait_gone "$pid" && return 0
  kill -KILL "$pid" 2>/dev/null || true
  wait_gone "$pid"
}

case "$command" in
  start) start "$@" ;;
  stop) stop ;;
  kill)
    pid="$(pid_of)" || exit 0
    signal KILL
    wait_gone "$pid"
    ;;
  stall) signal STOP ;;
  resume) signal CONT ;;
  gfix)
    database="${1:?database}"
    shift
    ISC_USER=SYSDBA ISC_PASSWORD="$(cat "$dir/password")" \
      gfix "$@" "localhost/$(cat "$dir/port"):$database" >>"$dir/gfix.log" 2>&1
    ;;
  remove)
    stop
    rm -rf "$dir"
    ;;
  *)
    echo "fb-instance: unknown command $command" >&2
    exit 2
    ;;
esac
