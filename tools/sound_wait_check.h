// Plays a movie, or each film of a library, through the engine's own player on an emulated
// PC in fast time, and tells where a frame would wait for sound: where the card's ring runs
// dry and its restart moves the rest of the film's frames later.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One line for each film whose frames would wait, naming the frame and its time, at
// `freeKb` of free conventional memory when the game starts. Throws std::runtime_error when
// the player refuses the file.
std::vector<std::string> FindSoundWaits(const std::string& path, uint32_t freeKb);
