#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need, if missing.
# Sourced by run.sh and test.sh; tools/package.sh adds the packaging tools.
set -euo pipefail

PLYTKON_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n libqt6sql6-sqlite
  # The replay's score chart; Debian 12's Qt Charts finds Qt OpenGL's build files, which its
  # package does not pull in.
  qt6-charts-dev libqt6opengl6-dev
  libgtest-dev libgmock-dev
  clang libclang-rt-14-dev
  libbenchmark-dev libx11-dev libxdamage-dev
  xvfb xauth xdg-utils fonts-dejavu-core
  desktop-file-utils appstream file
  wpolish
  libminiupnpc-dev libnatpmp-dev
  # The player called while the window is out of sight: the sound through Qt Multimedia, the
  # urgency hint through xcb; the tests' own session bus, with a notification service of theirs
  # on it.
  qt6-multimedia-dev libxcb1-dev dbus-daemon
  # The home router's tests: Debian's UPnP IGD and NAT-PMP daemon in network namespaces of their
  # own, with its client upnpc. miniupnpd-nftables is the daemon alone (built for nftables); the
  # package miniupnpd would add a system service and its debconf questions, which the tests do
  # not want started on the machine.
  miniupnpd-nftables miniupnpc nftables iproute2
  # The games on the local network: avahi-daemon and its client avahi-browse, each machine of the
  # tests with its own system bus (dbus-daemon) in network namespaces of its own.
  avahi-daemon avahi-utils dbus-daemon
)

# What tools/package.sh needs beside them: the shared-library dependencies and the package check.
PLYTKON_PACKAGING_TOOLS=(dpkg-dev lintian)

# plytkon_missing_packages [more packages]: those of the list and the given ones not installed.
plytkon_missing_packages() {
  local pkg
  for pkg in "${PLYTKON_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || echo "$pkg"
  done
}

# plytkon_install_packages [more packages]
plytkon_install_packages() {
  local missing
  missing=$(plytkon_missing_packages "$@")
  [ -z "$missing" ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: $missing"
  $sudo apt-get update -q
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
}
