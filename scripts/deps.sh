#!/bin/sh
# Installs the Debian packages the build and the tests need, and only those
# that are missing.
set -e
pkgs="g++-mingw-w64-x86-64-posix wine wine64 xvfb x11-apps x11-utils xauth imagemagick
xdotool fonts-wine fonts-ipafont-gothic locales cmake ninja-build googletest clang libclang-rt-14-dev
pandoc zip unzip python3"
missing=""
for p in $pkgs; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
sudo=""
[ "$(id -u)" = 0 ] || sudo="sudo"
if [ -n "$missing" ]; then
  echo "installing:$missing"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing >/dev/null
fi
# Code page 932 for the Windows side comes from LC_ALL=ja_JP.UTF-8; generating the
# locale keeps the Linux tools quiet about it.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP.utf8$'; then
  $sudo sed -i 's/^# *ja_JP.UTF-8/ja_JP.UTF-8/' /etc/locale.gen
  $sudo locale-gen >/dev/null
fi
