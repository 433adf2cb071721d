#!/usr/bin/env bash
# Speed and memory of the image-processing control side by side with general image tools on the
# same files. Each command runs several times as a whole process; the tables show the median wall
# time, the median peak memory (/usr/bin/time -v) and each peer's ratio to the control (above 1:
# the control is faster or leaner). A last table shows how the control refuses hostile and unusual
# files (headers that claim huge sizes, padding, odd codings) and that it still converts the
# valid ones among them.
#
#   bench/compare.sh [RUNS [refusals]]   (default 5 runs per command; "refusals": that table only)
#
# Installs the peers (libvips-tools, imagemagick, graphicsmagick, time), libjpeg-turbo's tools and
# strace with apt-get when they are missing, and builds the project first. TARNWICK_CONVERTER names
# another convert_one to measure instead, without building. The test pictures are made once, in
# $TARNWICK_BENCH_DATA (default /tmp/tarnwick-bench), and reused.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}
section=${2:-all}
data=${TARNWICK_BENCH_DATA:-/tmp/tarnwick-bench}
case $section in all | refusals) ;; *) echo "usage: $0 [RUNS [refusals]]" >&2; exit 2 ;; esac

missing=()
for p in libvips-tools imagemagick graphicsmagick time libjpeg-turbo-progs strace; do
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
picture 4000 3000 photo4k png
if [ "$section" = all ]; then
  picture 6000 4000 photo jpg "[Q=92]"
  picture 6000 4000 photo bmp
  picture 6000 4000 photo tif "[compression=lzw]"
  picture 20000 20000 huge jpg "[Q=90]"
fi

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
# A failing command sets wall=failed and peak to its message, unless $failures_too is set: then
# its runs count like the others, $ended tells how the last one ended ("exit N" or "signal N")
# and $done_runs how many ran; a run ended by a signal or by the time limit (exit 124 of timeout)
# is not repeated, as a repeat would only cost the same again.
measure() {
  local walls="" peaks="" n=${times_override:-$runs} code
  done_runs=0
  for _ in $(seq "$n"); do
    rm -rf "$out" && mkdir -p "$out"
    code=0
    /usr/bin/time -v -o "$work/time" "$@" >/dev/null 2>"$work/err" || code=$?
    if [ "$code" -ne 0 ] && [ -z "${failures_too:-}" ]; then
      wall=failed peak=$(grep -v '^Command exited' "$work/err" | head -1 | cut -c1-90)
      return
    fi
    walls+="$(grep 'Elapsed (wall clock)' "$work/time" | awk '{ print $NF }' | seconds)"$'\n'
    peaks+="$(grep 'Maximum resident set size' "$work/time" | awk '{ print $NF / 1024 }')"$'\n'
    done_runs=$((done_runs + 1))
    ended=$(awk '/^Command terminated by signal/ { print "signal", $NF; exit }
                 /^Command exited with non-zero status/ { print "exit", $NF; exit }' "$work/time")
    ended=${ended:-exit 0}
    case $ended in "signal "* | "exit 124") break ;; esac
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
ratios=""
[ "$section" = all ] && ratios="; ratios are peer / control"
printf '\nMedians of %s runs%s.\n' "$runs" "$ratios"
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

compare_with_peers() {
  local j="$data/photo.jpg" p="$data/photo4k.png" h="$data/huge.jpg" f percent shrink side format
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

  case_start "20000 x 20000 JPEG at 50 %" "$h" "$out/o.jpg" 50
  peer "vips copy in.jpg[shrink=2] (the floor)" vips copy "$h[shrink=2]" "$out/o.jpg[Q=85]"
  peer "vips resize 0.5" vips resize "$h" "$out/o.jpg[Q=85]" 0.5
  peer "vipsthumbnail -s 10000" vipsthumbnail "$h" -s 10000 -o "$out/o.jpg[Q=85]"
  # The two slowest peers take a minute or more here: one run each.
  times_override=1 peer "gm convert -resize 50% (1 run)" gm convert "$h" -resize 50% -quality 85 "$out/o.jpg"
  times_override=1 peer "ImageMagick convert -resize 50% (1 run)" convert "$h" -resize 50% -quality 85 "$out/o.jpg"
}

# --- Hostile and unusual files ---------------------------------------------------------------

# The files are written byte by byte where no tool would write them; each is made once.
forge() { # KIND FILE [SOURCE]
  [ -f "$2" ] && return
  python3 - "$@" <<'EOF'
import os, struct, sys, zlib

kind, path = sys.argv[1], sys.argv[2]
source = open(sys.argv[3], 'rb').read() if len(sys.argv) > 3 else b''

def png(width, height, idat):
    def chunk(name, body):
        return struct.pack('>I', len(body)) + name + body + struct.pack('>I', zlib.crc32(name + body))
    ihdr = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr) + idat + chunk(b'IEND', b'')

def icon(image):  # one entry, nominally 256 x 256 (0 = 256), 32 bits, right after the directory
    return struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', 0, 0, 0, 0, 1, 32, len(image), 22) + image

def bmp(width, height, bits, compression, palette, pixels):
    offset = 14 + 40 + len(palette)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, compression, len(pixels),
                       2835, 2835, len(palette) // 4, 0)
    return b'BM' + struct.pack('<IHHI', offset + len(pixels), 0, 0, offset) + info + palette + pixels

def sof(jpeg):  # offset of the frame header, found by walking the segments
    at = 2
    while not (0xC0 <= jpeg[at + 1] <= 0xCF and jpeg[at + 1] not in (0xC4, 0xC8, 0xCC)):
        at += 2 + struct.unpack('>H', jpeg[at + 2:at + 4])[0]
    return at

# Written aside and renamed: a run broken off leaves no half file that the next would take.
with open(path + '.new', 'wb') as f:
    if kind == 'zeros-after-end':  # 2 MiB after the end of image
        f.write(source + bytes(2 << 20))
    elif kind == 'big-comments':  # 2 MiB of full-length comment segments before the frame
        f.write(source[:2] + (b'\xff\xfe\xff\xff' + bytes(65533)) * 32 + source[2:])
    elif kind == 'empty-comments':
        f.write(source[:2] + b'\xff\xfe\x00\x02' * 4100 + source[2:])
    elif kind == 'claim-32000':
        jpeg = bytearray(source)
        struct.pack_into('>HH', jpeg, sof(jpeg) + 5, 32000, 32000)
        f.write(jpeg)
    elif kind == 'rle-line':  # 8-bit RLE, 10000001 x 1: four runs of 255, then end of bitmap
        grey = b''.join(bytes((i, i, i, 0)) for i in range(256))
        f.write(bmp(10000001, 1, 8, 1, grey, b'\xff\x20\xff\x60\xff\xa0\xff\xe0\x00\x01'))
    elif kind == 'line':  # 24-bit, 10000001 x 1, the row padded to 4 bytes
        f.write(bmp(10000001, 1, 24, 0, b'', bytes(range(256)) * 117188 + bytes(4)))
    elif kind == 'header-only':  # 54 bytes: 2^31-1 square at 65535 bits a pixel
        f.write(bmp(2**31 - 1, 2**31 - 1, 65535, 0, b'', b''))
    elif kind == 'png-line-icon':  # a PNG of 10000001 x 1 in an icon
        row = zlib.compress(b'\x00' + bytes(4 * 10000001), 9)
        idat = struct.pack('>I', len(row)) + b'IDAT' + row + struct.pack('>I', zlib.crc32(b'IDAT' + row))
        f.write(icon(png(10000001, 1, idat)))
    elif kind == 'png-claim-icon':  # a PNG header of 0xFFFFFFFF square, and no pixels
        f.write(icon(png(0xFFFFFFFF, 0xFFFFFFFF, b'')))
    elif kind == 'mono':  # 1-bit, 16384 x 16385, a fine check
        rows = (b'\x55' * 2048 + b'\xaa' * 2048) * 8192 + b'\x55' * 2048
        f.write(bmp(16384, 16385, 1, 0, b'\x00\x00\x00\x00\xff\xff\xff\x00', rows))
    elif kind == 'no-end':  # all the scan, without the closing EOI marker
        assert source.endswith(b'\xff\xd9')
        f.write(source[:-2])
os.replace(path + '.new', path)
EOF
}

# A flat mid-grey picture as PGM on standard output, row by row.
flat_pgm() { # WIDTH HEIGHT
  python3 -c 'import sys
width, height = map(int, sys.argv[1:])
out = sys.stdout.buffer
out.write(b"P5\n%d %d\n255\n" % (width, height))
for _ in range(height):
    out.write(b"\x80" * width)' "$@"
}

hostile_files() {
  local d=$data
  forge zeros-after-end "$d/claim-zeros.jpg" "$d/claim.jpg"
  forge big-comments "$d/claim-comments.jpg" "$d/claim.jpg"
  forge empty-comments "$d/claim-empty-comments.jpg" "$d/claim.jpg"
  if [ ! -f "$d/claim-arith.jpg" ] || [ ! -f "$d/claim-arith-progressive.jpg" ]; then
    python3 -c 'import sys
sys.stdout.buffer.write(b"P6\n64 64\n255\n" + bytes(range(64)) * 192)' >"$work/small.ppm"
    cjpeg -arithmetic "$work/small.ppm" >"$work/arith.jpg"
    cjpeg -arithmetic -progressive "$work/small.ppm" >"$work/arith-progressive.jpg"
    rm -f "$d/claim-arith.jpg" "$d/claim-arith-progressive.jpg"
    forge claim-32000 "$d/claim-arith.jpg" "$work/arith.jpg"
    forge claim-32000 "$d/claim-arith-progressive.jpg" "$work/arith-progressive.jpg"
  fi
  if [ ! -f "$d/flat-arith.jpg" ]; then
    # Streamed: the 256 MB grey picture never lands on disk.
    flat_pgm 16000 16000 | cjpeg -arithmetic >"$work/flat-arith.jpg"
    mv "$work/flat-arith.jpg" "$d/flat-arith.jpg"
  fi
  forge rle-line "$d/line-rle.bmp"
  forge line "$d/line.bmp"
  forge png-line-icon "$d/line-png.ico"
  forge header-only "$d/header-only.bmp"
  forge png-claim-icon "$d/claim-png.ico"
  forge mono "$d/mono.bmp"
  if [ ! -f "$d/no-end.jpg" ]; then
    vips copy "$d/photo4k.png" "$work/photo4k.jpg[Q=92]"
    forge no-end "$d/no-end.jpg" "$work/photo4k.jpg"
  fi
}

limit_s=120 cap_gib=8
# Each case runs under a time limit and an address-space cap, without core files: a decoder that
# believes a header may try to allocate gigabytes, and the bench must not take the machine down.
# A row may lower the cap (cap_gib=4 refusal ...): the control's memory budget is half of it.
guard() { guard=(timeout -k 5 "$limit_s" prlimit --as=$((cap_gib << 30)) --core=0 --); }

# What the converter said in its last run, on one line that fits a table cell, less GLib's
# process ids and clock times, which change from run to run.
said() {
  tr '\n' ' ' <"$work/err" |
    sed -E 's/\(process:[0-9]+\): //g; s/ [0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]+: / /g; s/ +/ /g; s/^ //' |
    cut -c1-80 | sed 's/ $//; s/|/\\|/g'
}

# Whether the converter meets the cap on FILE. Its own message may not say so (a decoder's failed
# allocation can read as a damaged file), so one more run, traced, looks for an mmap, mremap or brk
# refused for want of memory.
capped() { # FILE
  # Braced, so that the shell's own word of a crash goes with the rest to /dev/null.
  { strace -f -qq --seccomp-bpf -e trace=mmap,mremap,brk -e status=failed -o "$work/trace" \
    "${guard[@]}" "$control" "$1" "$out/o.jpg" 50; } >/dev/null 2>&1 || true
  grep -qs ENOMEM "$work/trace"
}

# One table row: the file converted at 50 %, and how that ended.
refusal() { # FILE CLAIMED-SIZE refuse|convert
  local file=$data/$1 what message label=$1 guard
  guard
  [ "$cap_gib" -ne 8 ] && label+=" under a $cap_gib GiB cap"
  failures_too=1 measure "${guard[@]}" "$control" "$file" "$out/o.jpg" 50
  message=$(said)
  case $ended in
    "exit 0") what=converted; [ "$3" = refuse ] && what="converted, not refused" ;;
    "exit 124") what="time limit of $limit_s s hit" ;;
    "signal "*) what="killed by signal ${ended#signal } (SIG$(kill -l "${ended#signal }"))" ;;
    *) what=refused; [ "$3" = convert ] && what="refused a valid file" ;;
  esac
  case $ended in "exit 0" | "exit 124") ;; *) capped "$file" && what="$cap_gib GiB cap hit, $what" ;; esac
  [ "$done_runs" -eq 1 ] && [ "$runs" -gt 1 ] && what+=" (1 run)"
  awk -v f="$label" -v b="$(stat -c %s "$file")" -v c="$2" -v w="$wall" -v p="$peak" -v s="$what" \
    -v m="$message" 'BEGIN { printf "| %s | %d | %s | %.2f | %.0f | %s%s |\n", f, b, c, w, p, s,
                             m == "" ? "" : ": " m }'
}

hostile_table() {
  hostile_files
  printf '\n### Hostile and unusual files\n\n'
  printf 'Each file converted at 50 %% under `timeout %s` and an address-space cap of %s GiB; ' \
    "$limit_s" "$cap_gib"
  printf 'a case ended by a signal or the time limit runs once.\n\n'
  printf '| file | bytes | claimed size | time, median wall (s) | peak memory, median (MiB) | '
  printf 'what the control did: its message |\n'
  printf '|---|---|---|---|---|---|\n'
  refusal claim.jpg "32000 x 32000" refuse
  refusal claim-zeros.jpg "32000 x 32000" refuse
  refusal claim-comments.jpg "32000 x 32000" refuse
  refusal claim-empty-comments.jpg "32000 x 32000" refuse
  refusal claim-arith.jpg "32000 x 32000" refuse
  refusal claim-arith-progressive.jpg "32000 x 32000" refuse
  cap_gib=4 refusal claim-arith-progressive.jpg "32000 x 32000" refuse
  refusal flat-arith.jpg "16000 x 16000 (valid)" convert
  refusal line-rle.bmp "10000001 x 1" refuse
  refusal line.bmp "10000001 x 1" refuse
  refusal line-png.ico "10000001 x 1" refuse
  refusal header-only.bmp "2147483647 x 2147483647" refuse
  refusal claim-png.ico "4294967295 x 4294967295" refuse
  refusal mono.bmp "16384 x 16385 (valid)" convert
  refusal no-end.jpg "4000 x 3000 (valid)" convert
}

[ "$section" = refusals ] || compare_with_peers
hostile_table
