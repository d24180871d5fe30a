#!/usr/bin/env bash
# Renders the program icon (resources/icons/tessaro.svg) into the PNG sizes desktops look for
# (librsvg's rsvg-convert). The PNGs are committed; run this again only after changing the SVG.
set -euo pipefail
icons="$(dirname "$0")/../resources/icons"
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" "$icons/tessaro.svg" -o "$icons/tessaro-$size.png"
done
