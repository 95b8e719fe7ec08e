/*
 * Plays loaded sound effects by their index, and pairs the empty-gun click with a short change of
 * the gun cursor.
 */
#include "runner/sound_cues.h"

#include "audio/audio_stream.h"
#include "draw/gun_cursor.h"
#include "machine/pc.h"
#include "runner/assets.h"

namespace {
constexpr int16_t kEmptyGunTicks = 3;

void Play(SoundEffect effect) {
    const SoundSample& sound = soundEffects[effect];
    if (sound.samples && sound.length) AudioPlayEffect(sound.samples, sound.length);
}
}  // namespace

void PlayBlow() { Play(kSoundBlow); }
void PlaySaved() { Play(kSoundSaved); }
void PlayLoaded() { Play(kSoundLoaded); }
void PlaySkull() { Play(kSoundSkull); }

void PlayLevelCue(int16_t level) {
    // Level 1 gives kSoundLevel1 itself and level 3 gives kSoundLevel1 + 2, so the three level
    // cues must stay consecutive in SoundEffect.
    if (level >= 1 && level <= 3) Play(SoundEffect(kSoundLevel1 + level - 1));
}

void EmptyClick() {
    Play(kSoundEmpty);
    machine::InterruptsOff off;
    gunCursor.emptyTicks = kEmptyGunTicks;
    gunCursor.cursorFrame = kCursorEmpty;
    RedrawGunCursor();
}
