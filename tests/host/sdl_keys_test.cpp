/*
 * Checks which host input name an SDL key symbol and its modifiers give, and when the key counts
 * as shifted. Built only with SDL2.
 */
#ifdef DUSK_HAVE_SDL2
#include "host/sdl_keys.h"

#include <gtest/gtest.h>

#include "host/input_map.h"

namespace host {
namespace {

// The fields not set here stay zero.
SDL_Keysym Key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Keysym key{};
    key.sym = sym;
    key.mod = mod;
    return key;
}

TEST(SdlKeys, WindowKeysGetTheNamesTheSettingsFileBindsThemBy) {
    struct Case {
        SDL_Keysym key;
        std::optional<std::string> name;
        bool shifted = false;
    };
    // Shift is reported apart from the name, so shift+a is still "a". Caps Lock and Shift cancel
    // each other out. Ctrl is named before alt. A modifier pressed alone has no name.
    const Case cases[] = {
        {Key(SDLK_SPACE), "space"},
        {Key(SDLK_KP_ENTER), "kp-enter"},
        {Key(SDLK_UP, KMOD_LCTRL), "ctrl+up"},
        {Key(SDLK_RETURN, KMOD_RALT), "alt+enter"},
        {Key(SDLK_x, Uint16(KMOD_LCTRL | KMOD_LALT)), "ctrl+alt+x"},
        {Key(SDLK_a, KMOD_LSHIFT), "a", true},
        {Key(SDLK_a, KMOD_CAPS), "a", true},
        {Key(SDLK_a, Uint16(KMOD_CAPS | KMOD_LSHIFT)), "a", false},
        {Key(SDLK_9), "9"},
        {Key(SDLK_F11), "f11"},
        {Key(SDLK_KP_7), "kp-7"},
        {Key(SDLK_PAUSE), "pause"},
        {Key(SDLK_LSHIFT), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HostKeyName(c.key), c.name) << SDL_GetKeyName(c.key.sym);
        // A name given to a key must also be one that a binding accepts.
        if (c.name) {
            EXPECT_TRUE(IsHostInput(*c.name)) << *c.name;
        }
        EXPECT_EQ(Shifted(c.key), c.shifted) << SDL_GetKeyName(c.key.sym);
    }
}

}  // namespace
}  // namespace host
#endif
