# shellcheck shell=bash
# Sourced by the test scripts that run a program against a database of its
# own on the test bed's Firebird server (scripts/with-testbed.sh starts it).
#   server_database PREFIX FOLDER_PARENT
#       skips the test (exit 77) without the server, or fails it under
#       VELMORA_REQUIRE_SERVER=1; otherwise makes a fresh folder under
#       FOLDER_PARENT ($folder) and a database on the server named after it
#       ($database) with the project's schema and the statements read from
#       standard input. Both are removed when the script exits.
# isql-fb takes the credentials from the environment, not the command line.

server_database() {
  local prefix="$1" parent="$2"
  if [[ -z "${VELMORA_FB_SERVER_PASSWORD:-}" || -z "${VELMORA_FB_SERVER_DBDIR:-}" ]]; then
    echo "$(basename "$0"): no Firebird server (run under scripts/with-testbed.sh)" >&2
    [[ "${VELMORA_REQUIRE_SERVER:-0}" == 1 ]] && exit 1
    exit 77
  fi
  export ISC_USER=SYSDBA ISC_PASSWORD="$VELMORA_FB_SERVER_PASSWORD"
  mkdir -p "$parent"
  folder="$(mktemp -d "$parent/$prefix.XXXXXX")"
  database="${VELMORA_FB_SERVER_HOST:-localhost}${VELMORA_FB_SERVER_PORT:+/$VELMORA_FB_SERVER_PORT}"
  database+=":$VELMORA_FB_SERVER_DBDIR/$(basename "$folder").fdb"
  trap drop_server_database EXIT
  {
    echo "set sql dialect 3;"
    echo "create database '$database' page_size 8192 default character set NONE;"
    cat "$(dirname "${BASH_SOURCE[0]}")/../../schema/velmora.sql"
    echo
    cat
    echo "commit;"
  } | isql-fb -q -bail >/dev/null
}

drop_server_database() {
  echo "connect '$database'; drop database;" | isql-fb -q >/dev/null 2>&1 || true
  rm -rf "$folder"
}
