#!/usr/bin/env bash
# The capture sound: with "SoundYes" on, the audio libraries stay out of the program until the
# first stored copy plays the sound; the sound module then sits beside the program and loads.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/capture_lib.sh"
e2e_start "$1"
capture_init "$TESSARO"
capture_settings SoundYes=Y
capture_start
! grep -q -e libQt6Multimedia -e libtessaro_sound "/proc/$tessaro/maps" ||
    e2e_fail "the audio libraries were loaded at start"

capture_copy_text 'a copy worth a sound'
capture_wait_clips 2
module_loaded() { grep -q libtessaro_sound "/proc/$tessaro/maps"; }
e2e_wait_for "the sound module" module_loaded
capture_stop $tessaro
echo "capture sound: ok"
