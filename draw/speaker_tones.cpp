/*
 * Plays a tone list one record per call, without waiting itself: the caller lets the returned
 * duration pass before calling StepTones again. StartTones only sets the shared pointer, and
 * StepTones advances whichever pointer it is given.
 */
#include "draw/speaker_tones.h"

#include "machine/pc.h"

namespace {
constexpr uint16_t kSpeakerPort = 0x61;
constexpr uint8_t kSpeakerOn = 0x03;  // timer 2 gate and speaker data
constexpr uint16_t kChannel2Port = 0x42;
}  // namespace

const ToneRecord kSweepTones[] = {
    {5423, 1}, {5965, 1}, {7457, 1}, {9943, 1}, {14914, 1},
    {19886, 1}, {29829, 1}, {59659, 3}, {0, 0},
};
const ToneRecord kBeepTones[] = {{1355, 5}, {0, 0}};

const ToneRecord* currentTone = nullptr;

void StartTones(const ToneRecord* list) { currentTone = list; }

uint16_t StepTones(const ToneRecord** record) {
    const ToneRecord* tone = *record;
    if (!tone) return 0;
    uint8_t speaker = machine::Inp(kSpeakerPort);
    if (tone->divisor != 0) {
        // Channel 2 keeps the square wave the BIOS set up; only the divisor changes.
        machine::Outp(kSpeakerPort, uint8_t(speaker | kSpeakerOn));
        // The divisor goes out low byte first, then high: 1355 (054Bh) is sent as 4Bh, 05h.
        machine::Outp(kChannel2Port, uint8_t(tone->divisor));
        machine::Outp(kChannel2Port, uint8_t(tone->divisor >> 8));
    } else {
        machine::Outp(kSpeakerPort, uint8_t(speaker & ~kSpeakerOn));
        // A zero divisor with a duration is a rest, so the list goes on.
        if (tone->duration == 0) {
            *record = nullptr;
            return 0;
        }
    }
    *record = tone + 1;
    return tone->duration;
}
