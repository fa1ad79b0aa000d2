#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds what a release ships and leaves it in dist/:
#   debs     the Debian packages (CPack): kestrance, libkestrance1, libkestrance-automation1,
#            libkestrance-platform1, libkestrance-dev, checked with lintian (dist/lintian.txt)
#   web      kestrance-web-VERSION.zip, the web page's static folder, for any static host
#   windows  kestrance-windows-{x64,x86}-VERSION.zip: Kestrance.exe (a window to play in), both
#            DLLs, the scripts, licence and notices
# Usage: scripts/package.sh [debs] [web] [windows]   (default: all three)
# KESTRANCE_SCREENSHOT_URL: the web folder of docs/'s desktop pictures, for the packages' AppStream
# screenshots (docs/packaging.md); none without it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${KESTRANCE_JOBS:-$(nproc)}
version=$(sed -n 's/^project(Kestrance VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[[ -n $version ]] || { echo "package.sh: no version in CMakeLists.txt" >&2; exit 1; }
kinds=("$@")
[[ ${#kinds[@]} -gt 0 ]] || kinds=(debs web windows)
mkdir -p dist

debs() {
  local build=build/package
  # Debian's own compiler and linker flags (hardening included); no -Werror, as a distribution
  # builds with whatever compiler it has.
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  local cxxflags ldflags
  cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
  ldflags=$(dpkg-buildflags --get LDFLAGS)
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DKESTRANCE_DEBIAN_PACKAGES=ON -DKESTRANCE_RELOCATABLE_INSTALL=OFF -DKESTRANCE_WERROR=OFF \
    -DKESTRANCE_BUILD_TESTS=OFF -DKESTRANCE_BUILD_BENCHMARKS=OFF \
    -DKESTRANCE_SCREENSHOT_URL="${KESTRANCE_SCREENSHOT_URL:-}" \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" >/dev/null
  cmake --build "$build" -j "$jobs" >/dev/null
  rm -rf "$build/packages"
  # CPack warns that the two maintainer scripts named to keep its own out do not exist: they
  # are not meant to (cmake/Packaging.cmake). Its log is shown only when it fails.
  (cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log" >&2; exit 1; }
  rm -f dist/*.deb
  cp "$build"/packages/*.deb dist/
  lintian --tag-display-limit 0 dist/*.deb >dist/lintian.txt 2>&1 || true
  echo "Debian packages:"
  for deb in dist/*.deb; do printf '  %-48s %8d bytes\n' "${deb#dist/}" "$(stat -c %s "$deb")"; done
  echo "lintian: $(grep -c '^[EW]:' dist/lintian.txt || true) errors and warnings (dist/lintian.txt)"
}

web() {
  # The page's folder as it is built, zipped from inside so it can be unpacked under any path.
  cmake --preset web >/dev/null
  cmake --build --preset web -j "$jobs" >/dev/null
  local site=build/web/host/web/site
  rm -f "dist/kestrance-web-$version.zip"
  (cd "$site" && zip -qr9X "$root/dist/kestrance-web-$version.zip" .)
  local listing
  listing=$(unzip -Z1 "dist/kestrance-web-$version.zip")
  for file in index.html service-worker.js manifest.webmanifest kestrance-game.wasm \
    THIRD-PARTY-NOTICES.txt; do
    grep -qx "$file" <<<"$listing" || { echo "package.sh: the web zip lacks $file" >&2; exit 1; }
  done
  echo "web page: dist/kestrance-web-$version.zip"
}

windows() {
  windows/package-zips.sh "$version" "$root/dist"
}

for kind in "${kinds[@]}"; do
  case $kind in
    debs | web | windows) "$kind" ;;
    *) echo "package.sh: unknown kind '$kind' (debs, web, windows)" >&2; exit 2 ;;
  esac
done
