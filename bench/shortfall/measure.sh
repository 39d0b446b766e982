#!/bin/bash
# Run by hand, never in CI: how far good long sources fall short of their
# stated length when vc-convert converts them with the catalogue's kinds of
# output. The largest shortfall bounds how tight the "ended early" rule can be.
#
#   bench/shortfall/measure.sh <vc-convert> <work folder> [minutes...]
#
# SOURCES and KINDS (extended regular expressions) narrow the run, e.g.
# SOURCES='mp4|avi' KINDS='^(mp4|mpg) ' for a quicker two-hour pass.
#
# Sources are made at 64x48 with sound (cheap even at two hours); each line of
# the report: source, output kind, stated length, written length, shortfall.
set -u
tool=${1:?the vc-convert program}
work=${2:?a work folder}
shift 2
minutes=("$@")
[ ${#minutes[@]} -eq 0 ] && minutes=(10 120)
mkdir -p "$work"
report="$work/shortfall.txt"
: >>"$report"

length() {
    ffprobe -v error -show_entries format=duration -of default=nw=1:nk=1 "$1" 2>/dev/null
}

make_source() { # name seconds
    local out="$work/$1" d=$2
    [ -s "$out" ] && return 0
    local pic="testsrc=s=64x48:r=25:d=$d" snd="sine=f=440:d=$d"
    case "$1" in
    *_h264_aac.mp4) ffmpeg -v error -y -f lavfi -i "$pic" -f lavfi -i "$snd" -c:v libx264 -preset ultrafast -c:a aac "$out" ;;
    *_h264_vorbis.mkv) ffmpeg -v error -y -f lavfi -i "$pic" -f lavfi -i "$snd" -c:v libx264 -preset ultrafast -c:a libvorbis "$out" ;;
    *_mpeg4_mp3.avi) ffmpeg -v error -y -f lavfi -i "$pic" -f lavfi -i "$snd" -c:v mpeg4 -c:a libmp3lame "$out" ;;
    *_mpeg2_mp2.ts) ffmpeg -v error -y -f lavfi -i "$pic" -f lavfi -i "$snd" -c:v mpeg2video -c:a mp2 "$out" ;;
    *_flv_mp3.flv) ffmpeg -v error -y -f lavfi -i "$pic" -f lavfi -i "$snd" -c:v flv -c:a libmp3lame "$out" ;;
    *_29.97fps.mp4) ffmpeg -v error -y -f lavfi -i "testsrc=s=64x48:r=30000/1001:d=$d" -f lavfi -i "$snd" -c:v libx264 -preset ultrafast -c:a aac "$out" ;;
    *_cbr.mp3) ffmpeg -v error -y -f lavfi -i "$snd" -ac 1 -c:a libmp3lame -b:a 32k "$out" ;;
    *_vbr.mp3) ffmpeg -v error -y -f lavfi -i "$snd" -c:a libmp3lame -q:a 6 "$out" ;;
    *.flac) ffmpeg -v error -y -f lavfi -i "$snd" -ar 22050 "$out" ;;
    *.wav) ffmpeg -v error -y -f lavfi -i "$snd" -ar 22050 -c:a pcm_s16le "$out" ;;
    *.ogg) ffmpeg -v error -y -f lavfi -i "$snd" -c:a libvorbis "$out" ;;
    esac
}

video_kinds=(
    "mp4 -f mp4 --vcodec libx264 --acodec aac"
    "mp4_30fps -f mp4 --vcodec libx264 --acodec aac -r 30"
    "mkv -f matroska --vcodec libx264 --acodec ac3"
    "avi -f avi --vcodec mpeg4 --acodec libmp3lame"
    "mpg -f mpeg --vcodec mpeg2video --acodec mp2"
    "ts -f mpegts --vcodec libx264 --acodec ac3"
    "flv -f flv --vcodec flv --acodec libmp3lame"
    "webm -f webm --vcodec libvpx --acodec libvorbis"
    "3gp -f 3gp --vcodec h263 --acodec aac -s 128x96 -r 15"
)
audio_kinds=(
    "mp3 -f mp3 --acodec libmp3lame"
    "m4a -f ipod --acodec aac"
    "wav -f wav --acodec pcm_s16le"
    "flac -f flac --acodec flac"
    "ac3 -f ac3 --acodec ac3"
    "ogg -f ogg --acodec libvorbis"
)

for m in "${minutes[@]}"; do
    d=$((m * 60))
    sources=(${m}min_h264_aac.mp4 ${m}min_h264_vorbis.mkv ${m}min_mpeg4_mp3.avi ${m}min_mpeg2_mp2.ts
        ${m}min_flv_mp3.flv ${m}min_29.97fps.mp4 ${m}min_cbr.mp3 ${m}min_vbr.mp3 ${m}min.flac ${m}min.wav
        ${m}min.ogg)
    for s in "${sources[@]}"; do
        [[ "$s" =~ ${SOURCES:-.} ]] || continue
        make_source "$s" "$d" || { echo "$s: cannot make" >>"$report"; continue; }
        stated=$(length "$work/$s")
        case "$s" in
        *.mp3 | *.flac | *.wav | *.ogg) kinds=("${audio_kinds[@]}") ;;
        *) kinds=("${video_kinds[@]}") ;;
        esac
        for k in "${kinds[@]}"; do
            [[ "$k " =~ ${KINDS:-.} ]] || continue
            set -- $k
            name=$1
            shift
            ext=$name
            case $name in mp4_30fps) ext=mp4 ;; esac
            out="$work/out_${s%.*}_$name.$ext"
            rm -f "$out"
            if "$tool" -q -o "$out" "$@" "$work/$s" >"$out.log" 2>&1; then
                got=$(length "$out")
                printf '%s %s %s %s %s\n' "$s" "$name" "$stated" "$got" \
                    "$(echo "$stated - $got" | bc -l)" >>"$report"
            else
                echo "$s $name failed: $(tail -1 "$out.log")" >>"$report"
            fi
            rm -f "$out"
        done
    done
done
echo "largest shortfall by source length:"
awk 'NF == 5 { m = int($3 / 60 + 0.5); if (!(m in worst) || $5 > worst[m]) { worst[m] = $5; what[m] = $1 " " $2 } }
     END { for (m in worst) printf "%d min: %.3f s (%s)\n", m, worst[m], what[m] }' "$report"
