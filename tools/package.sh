#!/usr/bin/env bash
# Builds the Debian package build/package/plytkon_<version>_amd64.deb (the release build with
# Debian's hardening flags, the programs in /usr/games as Debian wants games, the dependencies read
# from the binaries), then checks it: its contents listed and checked as an install is (every file
# in place, each program's --version and --help), its change log's version, the menu entry's and
# the metadata's validators, and lintian, whose errors stop the script and whose warnings are printed.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
plytkon_install_packages "${PLYTKON_PACKAGING_TOOLS[@]}"

build=build/package
cmake --preset package
cmake --build --preset package -j "$(nproc)"
rm -f "$build"/plytkon_*.deb
cpack --preset package
deb=$(ls "$build"/plytkon_*_amd64.deb)

echo "== $deb"
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends
dpkg-deb --contents "$deb"

echo "== contents"
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb --extract "$deb" "$unpacked"
version=$(dpkg-deb --field "$deb" Version)
mapfile -t programs < <(ls "$unpacked/usr/games")
tests/instalacja/SprawdzPliki.sh "$unpacked/usr" games "$version" "${programs[@]}"
zcat "$unpacked/usr/share/doc/plytkon/changelog.gz" >"$unpacked/changelog"
logged=$(dpkg-parsechangelog -l "$unpacked/changelog" -S Version)
[ "$logged" = "$version" ] || { echo "res/changelog's newest entry is $logged, the package is $version"; exit 1; }
desktop-file-validate "$unpacked/usr/share/applications/plytkon.desktop"
appstreamcli validate --no-net "$unpacked/usr/share/metainfo/plytkon.metainfo.xml"

echo "== lintian"
lintian --fail-on error --info "$deb"
echo "Built and checked: $deb"
