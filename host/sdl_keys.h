// A key pressed in the window as a host input of the input map: its name ("space", "f11",
// "kp-enter", a letter or a digit) after "ctrl+" and "alt+" when those are held.
#pragma once
#include <SDL.h>

#include <optional>
#include <string>

namespace host {

// Nothing for a key that has no name (the modifiers themselves, say).
std::optional<std::string> HostKeyName(const SDL_Keysym& key);
// Whether a letter comes as a capital: Shift or Caps Lock, not both.
bool Shifted(const SDL_Keysym& key);

}  // namespace host
