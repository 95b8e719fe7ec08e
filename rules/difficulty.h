// Difficulty levels: each scales the pause lengths and the target rectangles of all scenes.
#pragma once
#include <cstdint>

constexpr int16_t kLowestLevel = 1;
constexpr int16_t kHighestLevel = 3;

// The level the scenes' pauses and rectangles are scaled for now.
extern int16_t appliedLevel;

// Rescales every scene from appliedLevel to `level`, moves the difficulty marker and stores
// the level in DIFFICULTY. A level outside 1..3 changes nothing and puts DIFFICULTY back to
// the level in force.
void SetDifficulty(int16_t level);
