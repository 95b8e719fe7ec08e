/*
 * Turns an SDL key symbol and its modifier bits into a text name, and tells whether a letter
 * counts as a capital. HostKeyName asks BareName for the unmodified name and puts the held
 * modifiers before it; a key without a name yields nothing, whatever else is held.
 */
#include "host/sdl_keys.h"

#include <string>

namespace host {

namespace {

struct KeyName {
    SDL_Keycode key;
    const char* name;
};

const KeyName kKeyNames[] = {
    {SDLK_SPACE, "space"},       {SDLK_RETURN, "enter"},        {SDLK_ESCAPE, "esc"},
    {SDLK_TAB, "tab"},           {SDLK_BACKSPACE, "backspace"}, {SDLK_UP, "up"},
    {SDLK_DOWN, "down"},         {SDLK_LEFT, "left"},           {SDLK_RIGHT, "right"},
    {SDLK_INSERT, "insert"},     {SDLK_DELETE, "delete"},       {SDLK_HOME, "home"},
    {SDLK_END, "end"},           {SDLK_PAGEUP, "pageup"},       {SDLK_PAGEDOWN, "pagedown"},
    {SDLK_PAUSE, "pause"},       {SDLK_MINUS, "minus"},         {SDLK_EQUALS, "equals"},
    {SDLK_KP_ENTER, "kp-enter"}, {SDLK_KP_PLUS, "kp-plus"},     {SDLK_KP_MINUS, "kp-minus"},
    {SDLK_KP_MULTIPLY, "kp-multiply"}, {SDLK_KP_DIVIDE, "kp-divide"},
    {SDLK_KP_PERIOD, "kp-period"},
};

// SDL numbers these keys in one run each.
const SDL_Keycode kFunctionKeys[12] = {SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4,  SDLK_F5,  SDLK_F6,
                                       SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10, SDLK_F11, SDLK_F12};
// SDL's code for keypad 0 comes after the one for keypad 9, so the digit is the index in this
// table, not a distance from SDLK_KP_0.
const SDL_Keycode kKeypadDigits[10] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                       SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};

std::optional<std::string> BareName(SDL_Keycode key) {
    for (const KeyName& named : kKeyNames)
        if (key == named.key) return named.name;
    // SDL's letter and digit codes are their ASCII values, so the distance from the first is
    // enough: SDLK_c is 2 past SDLK_a and gives "c".
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, char('a' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, char('0' + (key - SDLK_0)));
    for (int i = 0; i < 12; ++i)
        if (key == kFunctionKeys[i]) return "f" + std::to_string(i + 1);
    for (int i = 0; i < 10; ++i)
        if (key == kKeypadDigits[i]) return "kp-" + std::to_string(i);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> HostKeyName(const SDL_Keysym& key) {
    std::optional<std::string> name = BareName(key.sym);
    if (!name) return std::nullopt;
    std::string modifiers;
    if (key.mod & KMOD_CTRL) modifiers += "ctrl+";
    if (key.mod & KMOD_ALT) modifiers += "alt+";
    // The order is fixed whichever modifier went down first: F11 with both held is "ctrl+alt+f11".
    return modifiers + *name;
}

bool Shifted(const SDL_Keysym& key) {
    // Each mask is made a bool first: the two use different bits, so the raw values would differ
    // even with both set.
    return ((key.mod & KMOD_SHIFT) != 0) != ((key.mod & KMOD_CAPS) != 0);
}

}  // namespace host
