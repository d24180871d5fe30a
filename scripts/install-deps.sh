#!/usr/bin/env bash
# Installs the Debian 12 packages Tessaro needs to build, run and test (only what is missing);
# --tests adds what only the tests use.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-multimedia-dev libgl-dev
    libsqlite3-dev libjpeg62-turbo-dev libpng-dev
    libx11-dev libxfixes-dev libxi-dev libxres-dev libxcb1-dev libwayland-dev libwayland-bin
    libgtest-dev
    xvfb xauth openbox trayer xclip xdotool imagemagick fonts-liberation x11-utils x11-xkb-utils
    sqlite3
    mousepad dbus-daemon
    cups cups-client
    desktop-file-utils appstream
)

# Only the tests need a real browser: rich text is copied from it and pasted into it. The
# Wayland tests run a headless sway with Xwayland, copy and paste with wl-clipboard, type with
# wtype into foot and Mousepad, ask sway about its windows with jq, let the script into
# Xwayland with xhost and take pictures of the screen with grim. The synchronised sets are
# replicated by two real Syncthings, which the test talks to with curl.
[ "${1:-}" = "--tests" ] &&
    packages+=(chromium sway xwayland wl-clipboard wtype foot grim jq x11-xserver-utils
        syncthing curl)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
