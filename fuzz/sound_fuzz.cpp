// A ".8b" sound effect loaded and played to its end through the sound card, as the game's
// cues play it, with the audio stream of the DMA variant the target links.
#include "audio/audio_stream.h"
#include "audio/sound_settings.h"
#include "fuzz/support/expect.h"
#include "fuzz/support/fuzz_pc.h"
#include "fuzz/support/program_run.h"
#include "machine/pc.h"
#include "runner/asset_files.h"
#include "runner/assets.h"
#include "runner/sound_cues.h"

namespace {

constexpr int16_t kFilmSound8000Hz = 21;
// The longest effect, 64 KiB at 8000 Hz, lasts 8.2 s.
constexpr machine::Nanoseconds kLongestEffect = 9 * machine::kSecond;

bool PlayToTheEnd(const char* path) {
    soundSettings = {0x220, 7, 1, 1};
    if (!AudioInit(kFilmSound8000Hz)) return true;
    SoundSample& blow = soundEffects[kSoundBlow];
    blow.samples = LoadSound(path, &blow.length);
    PlayBlow();
    machine::Machine& pc = machine::Machine::Current();
    machine::Nanoseconds until = pc.Now() + kLongestEffect;
    while (AudioBusy() && pc.Now() < until) machine::Idle();
    bool ended = !AudioBusy();
    AudioShutdown();
    return ended;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteGameFile("blow.8b", fuzz::SplitInput(data, size, 1)[0]);
    fuzz::ProgramRun run;
    fuzz::FreshPc pc;
    bool ended = true;
    run.Run([&] { ended = PlayToTheEnd("blow.8b"); });
    soundEffects[kSoundBlow] = {};
    fuzz::Expect(ended, "the sound effect never ended");
    return 0;
}
