#!/usr/bin/env bash
# Installs everything the build, the tests and the demo need on Debian 12,
# generates the zh_TW.UTF-8 locale (Wine then uses ANSI code page 950) and
# prepares the project's Wine prefixes. Safe to run again: each step checks
# first whether it is already done.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

packages_amd64=(
  cmake ninja-build g++ pkg-config googletest zlib1g-dev clang
  # The packages' COFF import library (llvm-dlltool) and its link check (lld-link).
  llvm lld
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix libz-mingw-w64-dev
  wine wine64 wine64-tools libwine-dev
  libfbclient2 firebird3.0-server-core firebird3.0-utils firebird3.0-server
  xvfb xauth x11-utils imagemagick fonts-wqy-microhei locales shellcheck clang-tidy
  # The Wine tests' bell listener (tests/support/x11) is a native X client.
  libx11-dev
  # Wine's X11 driver needs these for its full drawing and input; apt lists
  # them only as recommended, and recommended packages are not installed.
  fonts-wine libxrender1 libxrandr2 libxi6 libxcursor1 libxcomposite1 libxinerama1 libxfixes3
)
# 32-bit Wine with its own client library and winegcc -m32 for the i686 bridge.
packages_i386=(wine32:i386 libfbclient2:i386 libwine-dev:i386 gcc-multilib
  libxrender1:i386 libxrandr2:i386 libxi6:i386 libxcursor1:i386 libxcomposite1:i386
  libxinerama1:i386 libxfixes3:i386)

missing=()
for p in "${packages_amd64[@]}" "${packages_i386[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "setup: these packages are missing and installing them needs root:" >&2
    echo "  ${missing[*]}" >&2
    echo "run: sudo $0" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  echo "setup: installing ${missing[*]}"
  apt-get update -qq
  # The server package's postinst tries to start a service; without systemd
  # that fails harmlessly, the test run starts the server itself.
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if ! locale -a 2>/dev/null | grep -qi '^zh_TW\.utf-\?8$'; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "setup: the zh_TW.UTF-8 locale is missing; run: sudo $0" >&2
    exit 1
  fi
  sed -i 's/^# *\(zh_TW.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^zh_TW.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_TW.UTF-8 UTF-8' >>/etc/locale.gen
  locale-gen >/dev/null
fi

# The Firebird server binds to "localhost" and tests connect to it by that
# name; a bare system (a minimal chroot or image) may have no /etc/hosts.
if ! getent hosts localhost >/dev/null; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "setup: the name localhost does not resolve; run: sudo $0" >&2
    exit 1
  fi
  echo "setup: adding localhost to /etc/hosts"
  printf '127.0.0.1\tlocalhost\n' >>/etc/hosts
fi

"$here/wine-prefix.sh" win64 >/dev/null
"$here/wine-prefix.sh" win32 >/dev/null
# The screens of other densities that the dialog's DPI tests run on.
for dpi in 120 144 192; do
  "$here/wine-prefix.sh" win64 "" "$dpi" >/dev/null
done
echo "setup: done"
