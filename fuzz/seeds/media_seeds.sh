#!/bin/sh
# Small films and sounds for the media target, made by the system's ffmpeg: each container and
# codec a film's author brings, WAV of every sample size at rates and channel counts from
# 8 kHz mono to 192 kHz 5.1, and sounds whose channels or rate change midway (two files
# joined, as cat joins them).
#   media_seeds.sh OUT_DIR
set -eu
out="$1"
mkdir -p "$out"
work="$out/.work"
mkdir -p "$work"

make() {  # NAME FFMPEG-ARGUMENTS...: the output is $out/NAME
    name="$1"
    shift
    ffmpeg -nostdin -hide_banner -loglevel error -y "$@" "$out/$name"
}

picture() { echo "-f lavfi -i testsrc=size=32x24:rate=10:duration=$1"; }
tone() { echo "-f lavfi -i sine=frequency=440:sample_rate=$1:duration=$2"; }

# shellcheck disable=SC2046
{
make film.mp4 $(picture 0.3) $(tone 44100 0.3) -c:v libx264 -preset ultrafast -c:a aac -b:a 32k
make film.mkv $(picture 0.3) $(tone 44100 0.3) -c:v libx264 -preset ultrafast -c:a libvorbis
make film.webm $(picture 0.3) $(tone 48000 0.3) -c:v libvpx-vp9 -deadline realtime -c:a libopus -b:a 24k
make film.mov $(picture 0.2) $(tone 22050 0.2) -c:v mjpeg -c:a pcm_s16le
make film.avi $(picture 0.3) $(tone 22050 0.3) -c:v mpeg4 -c:a libmp3lame -b:a 32k
make film.ogv $(picture 0.3) $(tone 22050 0.3) -c:v libtheora -c:a libvorbis
make sound.ogg $(tone 22050 0.3) -c:a libvorbis
make sound.mp3 $(tone 22050 0.3) -c:a libmp3lame -b:a 32k
make sound.mp2 $(tone 22050 0.3) -c:a mp2 -b:a 64k
make sound.flac $(tone 11025 0.3) -c:a flac
}

# WAV: sample format, channel layout, rate, seconds.
for wav in "u8 mono 8000 0.04" "s16 stereo 11025 0.04" "s16 mono 22050 0.04" \
           "s24 5.1 48000 0.015" "f32 stereo 44100 0.02" "u8 stereo 96000 0.02" \
           "f32 5.1 192000 0.003"; do
    set -- $wav
    case "$1" in
        u8) codec=pcm_u8 ;;
        s16) codec=pcm_s16le ;;
        s24) codec=pcm_s24le ;;
        f32) codec=pcm_f32le ;;
    esac
    # shellcheck disable=SC2046
    make "sound-$1-$2-$3.wav" $(tone "$3" "$4") -af "aformat=channel_layouts=$2" -c:a "$codec"
done

# Sounds that change midway: stereo then mono, and one rate then another.
joined() {  # NAME FIRST-LAYOUT FIRST-RATE SECOND-LAYOUT SECOND-RATE
    name="$1"
    # shellcheck disable=SC2046
    ffmpeg -nostdin -hide_banner -loglevel error -y $(tone "$3" 0.1) -af "aformat=channel_layouts=$2" \
        -c:a mp2 "$work/first.mp2"
    # shellcheck disable=SC2046
    ffmpeg -nostdin -hide_banner -loglevel error -y $(tone "$5" 0.1) -af "aformat=channel_layouts=$4" \
        -c:a mp2 "$work/second.mp2"
    cat "$work/first.mp2" "$work/second.mp2" >"$out/$name"
}
joined change-stereo-mono.mp2 stereo 44100 mono 44100
joined change-rate.mp2 mono 44100 stereo 32000
rm -rf "$work"
