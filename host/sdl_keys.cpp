/*
 * Turns a key press into a name for KeyByName: the table is searched first, then letters and
 * digits are named by their distance from SDLK_a or SDLK_0.
 */
#include "host/sdl_keys.h"

#include <string>

namespace host {

namespace {

struct KeyName {
    SDL_Keycode key;
    const char* name;
    const char* ctrlName;  // with Ctrl held, or null when Ctrl makes no other key
};

const KeyName kKeyNames[] = {
    {SDLK_SPACE, "space", nullptr},   {SDLK_RETURN, "enter", nullptr},
    {SDLK_KP_ENTER, "enter", nullptr}, {SDLK_ESCAPE, "esc", nullptr},
    {SDLK_UP, "up", "ctrl-up"},       {SDLK_DOWN, "down", "ctrl-down"},
    {SDLK_LEFT, "left", "ctrl-left"}, {SDLK_RIGHT, "right", "ctrl-right"},
};

}  // namespace

std::optional<KeyCode> GameKey(const SDL_Keysym& key) {
    const bool ctrl = (key.mod & KMOD_CTRL) != 0;
    for (const KeyName& named : kKeyNames)
        if (key.sym == named.key)
            return KeyByName(ctrl && named.ctrlName ? named.ctrlName : named.name);
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) {
        // Shift and Caps Lock cancel each other: either alone gives 'A' for SDLK_a, both together
        // give 'a'. Ctrl plays no part for letters.
        bool upper = ((key.mod & KMOD_SHIFT) != 0) != ((key.mod & KMOD_CAPS) != 0);
        char letter = char((upper ? 'A' : 'a') + (key.sym - SDLK_a));
        return KeyByName(std::string(1, letter));
    }
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9)
        return KeyByName(std::string(1, char('0' + (key.sym - SDLK_0))));
    return std::nullopt;
}

}  // namespace host
