// The short sound effects the ops play; each plays nothing when its file was empty.
#pragma once
#include <cstdint>

void PlayBlow();
void PlaySaved();
void PlayLoaded();
void PlaySkull();
// Levels 1 to 3 each have their cue; any other number plays nothing.
void PlayLevelCue(int16_t level);
// The trigger pulled on an empty gun: the click, and the empty-gun cursor for three ticks.
void EmptyClick();
