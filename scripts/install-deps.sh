#!/usr/bin/env bash
# Installs every Debian 12 package the program, its tests and benchmarks need.
# Idempotent: packages already present are skipped.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git lld
  qtbase5-dev qtbase5-dev-tools qtbase5-private-dev libqt5sql5-sqlite
  libqt5svg5-dev libqt5websockets5-dev libqt5xmlpatterns5-dev
  libqt5webkit5-dev qtdeclarative5-dev qml-module-qtquick2
  qml-module-qtquick-window2 qml-module-qtquick-layouts
  qttools5-dev qttools5-dev-tools qttranslations5-l10n
  libquazip1-qt5-dev
  libqca-qt5-2-dev libqca-qt5-2-plugins
  libboost-dev libboost-thread-dev libboost-system-dev
  libboost-date-time-dev libboost-filesystem-dev libboost-chrono-dev
  gsoap libgsoap-dev libssl-dev
  libxml2-dev libxslt1-dev
  libhidapi-dev
  qt5keychain-dev
  libjs-d3 libjs-jquery libjs-jquery-ui
  p7zip-full
  libbenchmark-dev libxtst-dev libx11-dev xvfb xauth
  libsm-dev libice-dev
  gnome-keyring dbus-daemon
  clang libclang-rt-14-dev clang-format-14 python3 python3-openpyxl
  libreoffice-calc-nogui
  fonts-dejavu-core
  stress
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
