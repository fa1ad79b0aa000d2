#!/bin/sh
# SPDX-License-Identifier: MIT
# Writes the AppStream metainfo as a build that names the screenshots' web folder does, checks
# that it lists the desktop's picture there with its size, and validates it without the network.
# Usage: metainfo_with_screenshots.sh CMAKE METAINFO_SCRIPT OUT URL APPSTREAMCLI
set -eu
cmake=$1 script=$2 out=$3 url=$4 appstreamcli=$5
"$cmake" -DOUT="$out" -DVERSION=1.0.0 -DSCREENSHOT_URL="$url" -P "$script"
grep -qF "<image type=\"source\" width=\"1280\" height=\"800\">$url/desktop.png</image>" "$out" ||
  { echo "no screenshot of desktop.png in $out" >&2; exit 1; }
"$appstreamcli" validate --no-net "$out"
