// A small PC-speaker tone player on timer channel 2 and the speaker gate at port 61h. Nothing
// in the game's flow plays it.
#pragma once
#include <cstdint>

// One tone: the channel 2 divisor of the 1193182 Hz timer input (0 = silence) and how long
// it lasts, in the caller's own units. {0, 0} ends a list.
struct ToneRecord {
    uint16_t divisor;
    uint16_t duration;
};

// A falling sweep from about 220 Hz down to 20 Hz.
extern const ToneRecord kSweepTones[];
// About 880 Hz for five units.
extern const ToneRecord kBeepTones[];

// The record StepTones plays next; null when no list is playing.
extern const ToneRecord* currentTone;

// Makes the list the current one.
void StartTones(const ToneRecord* list);
// Plays the record at *record and moves *record on; returns its duration. At the end of the
// list the speaker goes off, *record becomes null and the result is 0.
uint16_t StepTones(const ToneRecord** record);
