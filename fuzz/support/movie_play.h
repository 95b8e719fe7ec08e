// The movie player as the game drives it, for the targets that feed it movies and libraries.
#pragma once
#include <cstdint>

namespace fuzz {

// The player on `library` (a movie or a library) and the optional buffer file, with the
// game's decoders and the sound card of the sample games' configuration; the player's status.
int16_t StartPlayer(const char* library, const char* bufferFile);
// Opens the movie and steps it to its end, every frame due at once, as long as a film of the
// player's longest could take; false when it did not end by then (the film hangs).
bool PlayToAnEnd(const char* name, int16_t openFlags);
// Ends the player and forgets it, so that the next input finds it as a fresh program does.
void StopPlayer();

}  // namespace fuzz
