# Sourced by ./run and ./test: installs what the build needs, then configures and builds.
# Usage: dusk_setup [extra cmake options...]; leaves BUILD_DIR and DUSK_JOBS set.
# DUSK_JOBS caps the parallel build and test jobs (default: every processor).

DUSK_PACKAGES=(build-essential cmake pkg-config libgtest-dev libgmock-dev
               libbenchmark-dev libpng-dev libsdl2-dev libimagequant-dev xvfb xauth
               libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
               xdotool ffmpeg graphviz)

dusk_install_missing() {
    local missing=()
    for pkg in "${DUSK_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}" >&2
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq &&
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >&2
}

dusk_setup() {
    local root
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
    BUILD_DIR="${BUILD_DIR:-$root/build}"
    DUSK_JOBS="${DUSK_JOBS:-$(nproc)}"
    dusk_install_missing || { echo "could not install the build's packages" >&2; return 1; }
    local werror=OFF
    [ -n "${CI:-}" ] && werror=ON
    # The test build: the benchmarks are built too (a plain cmake build leaves them out).
    if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$BUILD_DIR" -DDUSK_WERROR=$werror -DDUSK_BENCHMARKS=ON "$@" >&2 || return 1
    fi
    cmake --build "$BUILD_DIR" -j "$DUSK_JOBS" >&2 || return 1
}
