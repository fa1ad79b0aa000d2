#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that building and testing Kestrance needs, when they are missing.
# As root it uses apt-get; as anyone else it names what is missing and stops.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config          # the build
  libgtest-dev libgmock-dev libbenchmark-dev  # tests and benchmarks
  qt6-base-dev fonts-dejavu-core            # the card renderer and the desktop window
  qt6-svg-dev zlib1g-dev                    # card decks drawn from SVG files (.svgz inflated)
  gnome-cards-data kdegames-card-data-kf5   # the card decks (the default: GNOME's Anglo)
  qt6-qpa-plugins qt6-wayland               # the desktop window's X11 and Wayland platforms
  nlohmann-json3-dev libcli11-dev           # the headless host's board dumps and command line
  clang-format clang-tidy                   # the style checks
  clang libclang-rt-dev                     # the libFuzzer target (fuzz preset)
  xvfb python3                              # the benchmarks' desktop frames and their table
  reuse                                     # the licence check (reuse lint)
  dpkg-dev file lintian xauth zip unzip     # packages and zips (scripts/package.sh) and their tests
  libxcb-shm0-dev                           # the desktop benchmarks' raw X floor row (MIT-SHM)
  parallel                                  # the census test sharded over local workers
  librsvg2-bin appstream                    # the PNG icons (rsvg-convert), the metainfo check
)
if [[ -n "${KESTRANCE_EXTRA_PACKAGES:-}" ]]; then
  read -r -a extra <<<"$KESTRANCE_EXTRA_PACKAGES"
  packages+=("${extra[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -ne 0 ]]; then
  echo "Missing Debian packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
