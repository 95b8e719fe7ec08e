// Plays a movie, or each film of a library, through the engine's own player on an emulated
// PC in fast time, and tells where a frame would wait for sound: where the card's ring runs
// dry and its restart moves the rest of the film's frames later.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// In the build this program links: the first frame that waits and how long, as "frame 41
// (2667 ms) waits 535 ms for sound that ran out, ...", or an empty text. Throws
// std::runtime_error when the player refuses the film.
std::string FirstSoundWait(const std::string& path, const std::optional<std::string>& scene,
                           uint32_t freeKb);

// In both DMA builds of the first game, at `freeKb` of free conventional memory when the
// game starts: one line for each film and build in which a frame would wait, naming the
// film, the build and the frame. Throws std::runtime_error when a film cannot be played.
std::vector<std::string> FindSoundWaits(const std::string& path, uint32_t freeKb);
