#!/usr/bin/env bash
# Speed and memory of the image-processing control side by side with general image tools on the
# same files. Each command runs several times as a whole process; the tables show the median wall
# time, the median peak memory (/usr/bin/time -v) and each peer's ratio to the control (above 1:
# the control is faster or leaner).
#
#   bench/compare.sh [RUNS]        (default 5 runs per command)
#
# Installs the peers (libvips-tools, imagemagick, graphicsmagick, time) with apt-get when they
# are missing, and builds the project first. TARNWICK_CONVERTER names another convert_one to
# measure instead, without building. The test pictures are made once, in
# $TARNWICK_BENCH_DATA (default /tmp/tarnwick-bench), and reused.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}
data=${TARNWICK_BENCH_DATA:-/tmp/tarnwick-bench}

missing=()
for p in libvips-tools imagemagick graphicsmagick time; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_=""
  [ "$(id -u)" -eq 0 ] || sudo_=sudo
  export DEBIAN_FRONTEND=noninteractive
  $sudo_ apt-get update -qq
  $sudo_ apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if [ -n "${TARNWICK_CONVERTER:-}" ]; then
  control=$TARNWICK_CONVERTER
else
  "$top/scripts/build.sh" >/dev/null
  control="$top/build/bench/convert_one"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out="$work/out"

# A photo-like picture: smooth noise at three scales, one per colour, with a fine grain, so that
# it compresses like a photograph and not like a flat colour. Written once per format.
picture() { # WIDTH HEIGHT NAME EXTENSION [SAVE-OPTIONS]
  local file=$3.$4
  [ -f "$data/$file" ] && return
  local tmp="$work/picture"
  mkdir -p "$tmp"
  for band in 0 1 2; do
    vips perlin "$tmp/p$band.v" "$1" "$2" --cell-size $((96 + band * 80)) --seed $band
    vips linear "$tmp/p$band.v" "$tmp/l$band.v" 110 128
  done
  vips gaussnoise "$tmp/grain.v" "$1" "$2" --sigma 6 --mean 0
  vips bandjoin "$tmp/l0.v $tmp/l1.v $tmp/l2.v" "$tmp/rgb.v"
  vips add "$tmp/rgb.v" "$tmp/grain.v" "$tmp/sum.v"
  vips cast "$tmp/sum.v" "$data/$file${5:-}" uchar
  rm -rf "$tmp"
}

mkdir -p "$data"
picture 6000 4000 photo jpg "[Q=92]"
picture 4000 3000 photo4k png
picture 6000 4000 photo bmp
picture 6000 4000 photo tif "[compression=lzw]"
picture 20000 20000 huge jpg "[Q=90]"

# A progressive JPEG of about 1 kB whose frame header claims 32000 x 32000.
if [ ! -f "$data/claim.jpg" ]; then
  vips black "$work/small.v" 64 64 --bands 3
  vips copy "$work/small.v" "$work/small.jpg[interlace]"
  frame=$(LC_ALL=C grep -obUaP '\xFF\xC2' "$work/small.jpg" | head -1 | cut -d: -f1)
  cp "$work/small.jpg" "$data/claim.jpg"
  printf '\x7D\x00\x7D\x00' | dd of="$data/claim.jpg" bs=1 seek=$((frame + 5)) conv=notrunc status=none
fi

seconds() { awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Runs a command $runs times (or the count in $times_override) and sets wall (s) and peak (MiB).
measure() {
  local walls="" peaks="" n=${times_override:-$runs}
  for _ in $(seq "$n"); do
    rm -rf "$out" && mkdir -p "$out"
    if ! /usr/bin/time -v -o "$work/time" "$@" >/dev/null 2>"$work/err"; then
      wall=failed peak=$(grep -v '^Command exited' "$work/err" | head -1 | cut -c1-90)
      return
    fi
    walls+="$(grep 'Elapsed (wall clock)' "$work/time" | awk '{ print $NF }' | seconds)"$'\n'
    peaks+="$(grep 'Maximum resident set size' "$work/time" | awk '{ print $NF / 1024 }')"$'\n'
  done
  wall=$(printf '%s' "$walls" | median)
  peak=$(printf '%s' "$peaks" | median)
}

row() { # LABEL RATIO?
  if [ "$wall" = failed ]; then
    printf '| %s | failed: %s | | | |\n' "$1" "$peak"
  elif [ "${2:-}" = ratio ]; then
    awk -v l="$1" -v w="$wall" -v p="$peak" -v cw="$control_wall" -v cp="$control_peak" \
      'BEGIN { printf "| %s | %.2f | %.0f | %.2f | %.2f |\n", l, w, p, w / cw, p / cp }'
  else
    awk -v l="$1" -v w="$wall" -v p="$peak" 'BEGIN { printf "| %s | %.2f | %.0f | | |\n", l, w, p }'
  fi
}

heading() {
  printf '\n### %s\n\n| command | wall (s) | peak (MiB) | wall ratio | memory ratio |\n|---|---|---|---|---|\n' "$1"
}

measure "$control" --nothing
startup_wall=$wall startup_peak=$peak
printf '\nMedians of %s runs; ratios are peer / control.\n' "$runs"
printf '\nThe converter'"'"'s own start-up (no image): %.3f s, %.0f MiB.\n' "$startup_wall" "$startup_peak"

# CASE TITLE, CONTROL ARGS; then "peer LABEL CMD..." lines.
case_start() {
  heading "$1"; shift
  measure "$control" "$@"
  control_wall=$wall control_peak=$peak
  row "the control (convert_one)"
  awk -v w="$wall" -v p="$peak" -v sw="$startup_wall" -v sp="$startup_peak" \
    'BEGIN { printf "| the control, less its start-up | %.2f | %.0f | | |\n", w - sw, p - sp }'
}
peer() { local label=$1; shift; measure "$@"; row "$label" ratio; }

j="$data/photo.jpg"
for percent in 50 25; do
  shrink=$((100 / percent)) side=$((6000 * percent / 100))
  case_start "6000 x 4000 JPEG at $percent %, JPEG quality 85" "$j" "$out/o.jpg" $percent
  peer "vips copy in.jpg[shrink=$shrink] (the floor)" vips copy "$j[shrink=$shrink]" "$out/o.jpg[Q=85]"
  peer "vips resize 0.$percent" vips resize "$j" "$out/o.jpg[Q=85]" 0.$percent
  peer "vipsthumbnail -s $side" vipsthumbnail "$j" -s $side -o "$out/o.jpg[Q=85]"
  peer "gm convert -resize $percent%" gm convert "$j" -resize $percent% -quality 85 "$out/o.jpg"
  peer "ImageMagick convert -resize $percent%" convert "$j" -resize $percent% -quality 85 "$out/o.jpg"
done

case_start "6000 x 4000 JPEG at 200 %" "$j" "$out/o.jpg" 200
peer "vips resize 2" vips resize "$j" "$out/o.jpg[Q=85]" 2
peer "vipsthumbnail -s 12000" vipsthumbnail "$j" -s 12000 -o "$out/o.jpg[Q=85]"
peer "gm convert -resize 200%" gm convert "$j" -resize 200% -quality 85 "$out/o.jpg"
peer "ImageMagick convert -resize 200%" convert "$j" -resize 200% -quality 85 "$out/o.jpg"

case_start "6000 x 4000 JPEG at 50 %, turned by 90 degrees" "$j" "$out/o.jpg" 50 90
peer "gm convert -resize 50% -rotate 90" gm convert "$j" -resize 50% -rotate 90 -quality 85 "$out/o.jpg"
peer "ImageMagick convert -resize 50% -rotate 90" convert "$j" -resize 50% -rotate 90 -quality 85 "$out/o.jpg"

p="$data/photo4k.png"
case_start "4000 x 3000 PNG at 50 %, to PNG" "$p" "$out/o.png" 50
peer "vips resize 0.5" vips resize "$p" "$out/o.png" 0.5
peer "vipsthumbnail -s 2000" vipsthumbnail "$p" -s 2000 -o "$out/o.png"
peer "gm convert -resize 50%" gm convert "$p" -resize 50% "$out/o.png"
peer "ImageMagick convert -resize 50%" convert "$p" -resize 50% "$out/o.png"

for format in bmp tif; do
  f="$data/photo.$format"
  case_start "6000 x 4000 ${format^^} at 50 %, to JPEG" "$f" "$out/o.jpg" 50
  peer "vips resize 0.5" vips resize "$f" "$out/o.jpg[Q=85]" 0.5
  peer "vipsthumbnail -s 3000" vipsthumbnail "$f" -s 3000 -o "$out/o.jpg[Q=85]"
  peer "gm convert -resize 50%" gm convert "$f" -resize 50% -quality 85 "$out/o.jpg"
  peer "ImageMagick convert -resize 50%" convert "$f" -resize 50% -quality 85 "$out/o.jpg"
done

h="$data/huge.jpg"
case_start "20000 x 20000 JPEG at 50 %" "$h" "$out/o.jpg" 50
peer "vips copy in.jpg[shrink=2] (the floor)" vips copy "$h[shrink=2]" "$out/o.jpg[Q=85]"
peer "vips resize 0.5" vips resize "$h" "$out/o.jpg[Q=85]" 0.5
peer "vipsthumbnail -s 10000" vipsthumbnail "$h" -s 10000 -o "$out/o.jpg[Q=85]"
# The two slowest peers take a minute or more here: one run each.
times_override=1 peer "gm convert -resize 50% (1 run)" gm convert "$h" -resize 50% -quality 85 "$out/o.jpg"
times_override=1 peer "ImageMagick convert -resize 50% (1 run)" convert "$h" -resize 50% -quality 85 "$out/o.jpg"

heading "A progressive JPEG of 1 kB claiming 32000 x 32000 (refused as damaged)"
times_override=$runs measure sh -c "! '$control' '$data/claim.jpg' '$out/o.jpg' 50"
row "the control"
