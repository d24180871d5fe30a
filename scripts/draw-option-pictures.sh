#!/usr/bin/env bash
# Draws the four 24 x 24 pictures of the options window's buttons into resources/ (ImageMagick).
# They are committed; run this again only to change them.
set -euo pipefail
out="$(dirname "$0")/../resources"

# The editor: a sheet of paper with lines of text and a pencil across it.
convert -size 24x24 xc:none \
    -fill white -stroke '#5a6b7d' -strokewidth 1 -draw 'rectangle 3,2 16,21' \
    -stroke '#8ca0b4' -draw 'line 5,6 14,6' -draw 'line 5,9 14,9' -draw 'line 5,12 11,12' \
    -draw 'line 5,15 9,15' \
    -stroke '#7a4a10' -fill '#f2b233' -strokewidth 1 -draw 'polygon 20,6 23,9 13,19 10,16' \
    -fill '#f5d7a8' -draw 'polygon 10,16 13,19 9,21 8,20' \
    -fill '#e06060' -stroke '#7a4a10' -draw 'polygon 20,6 23,9 22,10 19,7' \
    "PNG32:$out/options-editor.png"

# Excluding a program: a program window behind a red "no" sign.
convert -size 24x24 xc:white \
    -fill '#dde6f0' -stroke '#5a6b7d' -strokewidth 1 -draw 'rectangle 1,3 17,17' \
    -fill '#3d6ea8' -stroke none -draw 'rectangle 2,4 16,6' \
    -fill none -stroke '#d42020' -strokewidth 3 -draw 'circle 15,15 15,8' \
    -draw 'line 10,10 20,20' \
    -quality 95 "$out/options-exclude.jpg"

# The window colour: a painter's palette with dabs of paint.
convert -size 24x24 xc:white \
    -fill '#e9c88f' -stroke '#8a6a35' -strokewidth 1 -draw 'ellipse 12,12 11,9 0,360' \
    -fill white -stroke '#8a6a35' -draw 'circle 15,16 15,14' \
    -stroke none -fill '#e8473b' -draw 'circle 6,10 6,8' \
    -fill '#f7c630' -draw 'circle 11,7 11,5' \
    -fill '#3fa34d' -draw 'circle 17,8 17,6' \
    -fill '#3a78d4' -draw 'circle 7,16 7,14' \
    -quality 95 "$out/options-colour.jpg"

# Approving: a green tick in a round badge.
convert -size 24x24 xc:none \
    -fill '#2e9d45' -stroke '#1d6b2e' -strokewidth 1 -draw 'circle 12,12 12,1' \
    -fill none -stroke white -strokewidth 3 -draw 'polyline 6,12 10,17 18,7' \
    "PNG32:$out/options-approve.png"
