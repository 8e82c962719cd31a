#!/usr/bin/env bash
# Usage: testbed-test.sh
# The test bed beside a Firebird server of the machine's and beside another
# bed. In a network namespace of its own (a loopback nobody else uses), a
# Firebird server this test starts on the default port 3050 stands for the
# machine's; two test beds started side by side must each have a server of
# their own, on another port, with their own password and database folder,
# that creates a database in the character sets the dialog and the driver
# use; when both have ended their servers are gone and
# the one on 3050 still answers with its own password.
# Needs root (servers run as the firebird user; the namespace); skips (exit
# 77) otherwise, or fails under VELMORA_REQUIRE_SERVER=1.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
fb_instance="$root/tests/support/fb-instance.sh"

skip() {
  echo "testbed-test: $*" >&2
  [[ "${VELMORA_REQUIRE_SERVER:-0}" == 1 ]] && exit 1
  exit 77
}
fail() {
  echo "testbed-test: $*" >&2
  exit 1
}

if [[ "${1:-}" != --inside ]]; then
  [[ $(id -u) -eq 0 ]] || skip "needs root"
  unshare -n true 2>/dev/null || skip "cannot make a network namespace"
  exec unshare -n bash "${BASH_SOURCE[0]}" --inside
fi

ip link set lo up
scratch="$(mktemp -d /tmp/velmora-testbed-test.XXXXXX)"
machine="$scratch/machine"
trap '"$fb_instance" remove "$machine" || true; rm -rf "$scratch"' EXIT
chmod 0755 "$scratch"
machine_password="$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')"
"$fb_instance" start "$machine" 3050 "$machine_password"

# Creates and drops a database on SERVER ("host/port") in FOLDER as SYSDBA.
creates_database() {
  printf "create database '%s:%s/probe-%s.fdb';\ndrop database;\n" "$1" "$2" "$RANDOM" |
    ISC_USER=SYSDBA ISC_PASSWORD="$3" isql-fb -q -b >/dev/null 2>&1
}

# What one bed gives its command, written once its server created a
# database; the bed stays up until the other bed has written too, so both
# run at the same time.
cat >"$scratch/bed-command.sh" <<'BED'
set -euo pipefail
out="$1" other="$2"
# Attached in WIN1252, a database in BIG_5: character sets of the server's
# own module, not its built-in ones.
printf "create database '%s/%s:%s/first.fdb' default character set BIG_5;\ndrop database;\n" \
  "$VELMORA_FB_SERVER_HOST" "$VELMORA_FB_SERVER_PORT" "$VELMORA_FB_SERVER_DBDIR" |
  ISC_USER=SYSDBA ISC_PASSWORD="$VELMORA_FB_SERVER_PASSWORD" isql-fb -q -b -ch WIN1252
echo "$VELMORA_FB_SERVER_HOST $VELMORA_FB_SERVER_PORT $VELMORA_FB_SERVER_PASSWORD $VELMORA_FB_SERVER_DBDIR" >"$out.new"
mv "$out.new" "$out"
for ((i = 0; i < 600; i++)); do
  [[ -f "$other" ]] && exit 0
  sleep 0.1
done
echo "the other bed did not come up" >&2
exit 1
BED
declare -A pid
for bed in a b; do
  other=b
  [[ "$bed" == b ]] && other=a
  VELMORA_REQUIRE_SERVER=1 "$root/scripts/with-testbed.sh" \
    bash "$scratch/bed-command.sh" "$scratch/$bed.env" "$scratch/$other.env" \
    >"$scratch/$bed.log" 2>&1 &
  pid[$bed]=$!
done
status=0
wait "${pid[a]}" || status=1
wait "${pid[b]}" || status=1
((status == 0)) || fail "a test bed failed:
$(cat "$scratch/a.log" "$scratch/b.log")"

read -r host_a port_a password_a dbdir_a <"$scratch/a.env"
read -r host_b port_b password_b dbdir_b <"$scratch/b.env"
echo "bed a: $host_a/$port_a $dbdir_a; bed b: $host_b/$port_b $dbdir_b"
[[ "$port_a" != 3050 && "$port_b" != 3050 ]] || fail "a bed took the machine's port 3050"
[[ "$port_a" != "$port_b" ]] || fail "both beds on port $port_a"
[[ "$password_a" != "$password_b" && "$dbdir_a" != "$dbdir_b" ]] ||
  fail "both beds with one password or one database folder"
[[ "$password_a" != "$machine_password" && "$password_b" != "$machine_password" ]] ||
  fail "a bed changed the password of the machine's server"
for port in "$port_a" "$port_b"; do
  if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then fail "a bed left its server on $port"; fi
done
creates_database 127.0.0.1/3050 "$machine/db" "$machine_password" ||
  fail "the machine's server no longer answers with its own password"
echo "two beds side by side, each with a server of its own; the one on 3050 untouched"
