#include "movie/playback_clock.h"

#include "audio/audio_stream.h"
#include "base/settings.h"
#include "machine/bios/bios.h"
#include "machine/pc.h"
#include "movie/movie_player.h"

using namespace machine;

namespace {

constexpr uint16_t kPitChannel0 = 0x40;
constexpr uint16_t kPitCommand = 0x43;
constexpr uint8_t kReadBackChannel0 = 0xC2;  // latch count and status of channel 0
constexpr uint8_t kStatusOutput = 0x80;
constexpr uint8_t kStatusNullCount = 0x40;
constexpr uint16_t kPicCommand = 0x20;
constexpr uint8_t kReadRequests = 0x0A;  // OCW3: port 20h reads the request register
// A stall this long is no real silence but a clock that was based anew meanwhile.
constexpr uint32_t kLongestStall = 1000000;

FarPtr tickSource{kBiosDataSeg, bda::kTickCount};
uint16_t tickBase = 0;
uint32_t savedDelta = 0;

}  // namespace

uint32_t MovieClock() {
    InterruptsOff off;
    uint16_t low;
    for (;;) {
        Outp(kPitCommand, kReadBackChannel0);
        uint8_t status = Inp(kPitChannel0);
        uint16_t count = Inp(kPitChannel0);
        count = uint16_t(count | (Inp(kPitChannel0) << 8));
        Outp(kPicCommand, kReadRequests);
        if (Inp(kPicCommand) & 1) {
            // The tick that just ended is not counted yet: stand at its very end.
            low = 0xFFFF;
            break;
        }
        if (status & kStatusNullCount) continue;
        // The count falls by 2 twice a tick; the output pin tells the two halves apart.
        low = uint16_t(uint16_t(~count) >> 1);
        low = (status & kStatusOutput) ? uint16_t(low & 0x7FFF) : uint16_t(low | 0x8000);
        break;
    }
    uint16_t high = uint16_t(PeekW(tickSource) - tickBase);
    return (uint32_t(high) << 16) | low;
}

void StartClock() {
    tickSource = FarPtr{kBiosDataSeg, bda::kTickCount};
    tickBase = PeekW(tickSource);
}

void RebaseClock() {
    tickBase = PeekW(tickSource);
    savedDelta = 0;
}

void PauseClock() {
    savedDelta = MovieNextDue - MovieClock();
    AudioPause();
}

void ResumeClock() {
    MovieNextDue = MovieClock() + savedDelta;
    AudioResume();
}

void AddAudioStall(uint32_t delta) {
    if (!timingQuirk && delta < kLongestStall) MovieNextDue += delta;
}
