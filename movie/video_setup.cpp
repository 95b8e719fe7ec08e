#include "movie/video_setup.h"

#include <cstdio>
#include <cstdlib>

#include "machine/pc.h"
#include "movie/decoder_table.h"
#include "movie/movie_window.h"
#include "movie/palette.h"
#include "movie/player_state.h"

using namespace machine;

namespace {

constexpr uint16_t kScreenWidth = 320;
constexpr uint16_t kScreenRows = 200;
constexpr int32_t kVideoSegmentBytes = 0x10000;
constexpr uint16_t kUnsupportedVgaMode = 0x80;
constexpr uint16_t kUnsupportedXgaMode = 0x24;
constexpr uint16_t kFirstUnsupportedMode = 32;

uint16_t savedMode = 0;

uint8_t CurrentMode() {
    Regs r;
    r.set_ah(0x0F);
    Int86(0x10, r);
    return r.al();
}

void SetMode(uint16_t mode) {
    Regs r;
    r.set_ah(0x00);
    r.set_al(uint8_t(mode));
    Int86(0x10, r);
}

[[noreturn]] void Unsupported(const char* message) {
    if (message) std::fputs(message, stdout);
    std::exit(1);
}

// The window sits `bottomMargin` rows above the screen's foot and moves left to end at the
// right edge when it would run past it.
bool PlaceWindow(FarPtr destination) {
    int32_t rows = int32_t(player.bottomMargin) + player.height;
    int32_t y = rows >= kScreenRows ? 0 : kScreenRows - rows;
    uint16_t pitch = destination.seg == kVideoSeg ? kScreenWidth : player.width;
    int32_t x = player.windowX;
    if (x + player.width > pitch) x = int32_t(pitch) - player.width;
    // A window taller than the screen runs on below its last row, inside the video segment;
    // frames that reach past the screen's sides or that segment would draw over other memory.
    int32_t end = (y + int32_t(player.height) - 1) * int32_t(pitch) + x + player.width;
    if (destination.seg == kVideoSeg &&
        (x < 0 || player.width > kScreenWidth || end > kVideoSegmentBytes))
        return false;
    if (x < 0) return false;
    uint32_t address = destination.Linear() + uint32_t(y) * pitch + uint32_t(x);
    MovieWindow.segment = uint16_t(address / 16);
    MovieWindow.offset = uint16_t(address % 16);
    MovieWindow.width = player.width;
    MovieWindow.height = player.height;
    MovieWindow.pitch = pitch;
    MovieWindow.rowSkip = uint16_t(pitch - player.width);
    return true;
}

}  // namespace

bool SetupVideo(FarPtr destination) {
    savedMode = CurrentMode();
    if (savedMode != player.videoMode) SetMode(player.videoMode);
    if (destination.IsNull()) destination = FarPtr{kVideoSeg, 0};
    if (player.videoMode == kUnsupportedVgaMode) Unsupported("Unsupported VGA mode\n");
    if (player.videoMode == kUnsupportedXgaMode) Unsupported("Unsupported XGA mode\n");
    if (!PlaceWindow(destination)) return false;
    if (player.videoMode >= kFirstUnsupportedMode) Unsupported(nullptr);
    ResetDecoders(player.videoMode);
    ClearPalette();
    return true;
}

void RestoreVideo() {
    if (savedMode != player.videoMode) SetMode(savedMode);
}
