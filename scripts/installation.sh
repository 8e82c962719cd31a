# shellcheck shell=bash
# Sourced, not run: the files an installation keeps beside the host
# executable, from the commented samples in deploy/ (the same files the
# packages ship), in the Windows text format (CRLF).
#   write_installation FOLDER HEAD_CODE DATABASE PASSWORD
#       copies the samples into FOLDER, then fills them in as below;
#   fill_installation FOLDER HEAD_CODE DATABASE PASSWORD
#       sets Prod_id in FOLDER's Velmora.ini, Database and Password in its
#       dbxconnections.ini (an unpacked package's files, for instance).
# dbxdrivers.ini names our driver and the vendor client "gds32.dll".

installation_samples="$(cd "$(dirname "${BASH_SOURCE[0]}")/../deploy" && pwd)"

crlf() { sed 's/\r*$/\r/'; }

# set_keys FILE KEY=VALUE...: replaces each KEY's line (values taken as
# they are, never as patterns) and keeps CRLF line ends.
set_keys() {
  local file="$1"
  shift
  # Through the environment: awk -v would read backslashes as escapes.
  INSTALLATION_KEYS="$(printf '%s\n' "$@")" awk '
    BEGIN { n = split(ENVIRON["INSTALLATION_KEYS"], list, "\n"); for (i = 1; i <= n; i++) {
      eq = index(list[i], "="); if (eq) value[substr(list[i], 1, eq - 1)] = substr(list[i], eq + 1) } }
    { line = $0; sub(/\r$/, "", line); eq = index(line, "=") }
    eq && (substr(line, 1, eq - 1) in value) { printf "%s=%s\r\n", substr(line, 1, eq - 1), value[substr(line, 1, eq - 1)]; next }
    { printf "%s\r\n", line }' "$file" >"$file.new"
  mv "$file.new" "$file"
}

fill_installation() {
  local folder="$1" code="$2" database="$3" password="$4"
  set_keys "$folder/Velmora.ini" "Prod_id=$code"
  set_keys "$folder/dbxconnections.ini" "Database=$database" "Password=$password"
}

write_installation() {
  local folder="$1" name
  for name in Velmora.ini dbxconnections.ini dbxdrivers.ini; do
    crlf <"$installation_samples/$name" >"$folder/$name"
  done
  fill_installation "$@"
}
