// Which key of the game's a key pressed in the window is: arrows (with Ctrl), space, Enter,
// Esc, letters and digits; other keys are the host's own or nothing.
#pragma once
#include <SDL.h>

#include <optional>

#include "host/key_names.h"

namespace host {

std::optional<KeyCode> GameKey(const SDL_Keysym& key);

}  // namespace host
