# Sourced by the window benchmarks (latency.sh, window_cost.sh): builds the probe and the
# DOS program DOSBox runs beside the game, and starts a display of their own under Xvfb.
# Leaves root, BUILD_DIR and out (the build's bench/ folder) set; `name` names the script in
# messages, `extra_tools` lists what else it needs.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$root/build}"
out="$BUILD_DIR/bench"
mkdir -p "$out"
for tool in Xvfb cc ${extra_tools:-}; do
    command -v "$tool" >/dev/null || { echo "$name: $tool is not installed" >&2; exit 2; }
done
pkg-config --exists x11 xtst 2>/dev/null ||
    { echo "$name: the probe needs Xlib and XTest (apt-get install libx11-dev libxtst-dev)" >&2
      exit 2; }
cc -O2 -o "$out/latency_probe" "$root/bench/latency_probe.c" -lX11 -lXtst || exit 2

# The DOSBox side, when DOSBox is installed: bench/dos_cursor.s as a .COM program.
have_dosbox=""
if command -v dosbox >/dev/null && command -v ld >/dev/null; then
    as --32 -o "$out/dos_cursor.o" "$root/bench/dos_cursor.s" &&
        ld -m elf_i386 -Ttext 0x100 --oformat binary -o "$out/CURSOR.COM" "$out/dos_cursor.o" ||
        exit 2
    # A 640 x 400 window that leaves the pointer free, without sound, at a fixed speed.
    cat >"$out/dosbox.conf" <<'CONF'
[sdl]
fullscreen=false
output=surface
autolock=false
[render]
frameskip=0
aspect=false
scaler=normal2x
[mixer]
nosound=true
[speaker]
pcspeaker=false
[cpu]
cycles=10000
CONF
    have_dosbox=1
fi

# The display, ended with the script; `running` is a program to end with it.
number=$((200 + $$ % 500))
while [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; do
    number=$((number + 1))
done
display=":$number"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
running=""
end_display() {
    [ -n "$running" ] && kill "$running" 2>/dev/null
    kill "$xvfb" 2>/dev/null
}
trap end_display EXIT
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$number" ] && break
    sleep 0.1
done
sleep 0.5
export DISPLAY="$display"
