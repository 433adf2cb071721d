#!/usr/bin/env bash
# Renders the pictures in res/pictures/*.svg into the PNGs the program loads (res/bitmapN.png,
# res/iconN.png). Run it after editing a picture and commit both; the build needs no renderer.
# Needs the vips command line (Debian: libvips-tools).
set -euo pipefail
cd "$(dirname "$0")/../res"

# The two backgrounds are opaque; the button pictures and icons keep their transparency, so that
# they sit on a button of any look.
background() { vips flatten "pictures/$1.svg" "bitmap$2.png" --background "255 255 255"; }
bitmap() { vips copy "pictures/$1.svg" "bitmap$2.png"; }
icon() { vips copy "pictures/$1.svg" "icon$2.png"; }

background side-picture 133
background about-background 172
bitmap add-folder 155
bitmap add-images 156
bitmap browse 157
bitmap remove-all 160
bitmap remove 161
bitmap set-view 162
icon tarnwick 128
icon about 151
