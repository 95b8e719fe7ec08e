/*
 * When SDL2 is built in, a table of key presses is passed through GameKey and each result is
 * compared with the expected BIOS code, or with none for keys that have no use. The rows also fix
 * how modifiers combine: Shift and Caps Lock each give a capital, and both together cancel out.
 */
#ifdef DUSK_HAVE_SDL2
#include "host/sdl_keys.h"

#include <gtest/gtest.h>

#include "machine/keyboard.h"

namespace host {
namespace {

SDL_Keysym Key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Keysym key{};
    key.sym = sym;
    key.mod = mod;
    return key;
}

TEST(SdlKeys, WindowKeysBecomeTheBiosCodesOfTheGamesKeys) {
    struct Case {
        SDL_Keysym key;
        std::optional<KeyCode> code;
    };
    namespace scan = machine::scan;
    const Case cases[] = {
        {Key(SDLK_SPACE), KeyCode{' ', scan::kSpace}},
        {Key(SDLK_RETURN), KeyCode{'\r', scan::kEnter}},
        {Key(SDLK_KP_ENTER), KeyCode{'\r', scan::kEnter}},
        {Key(SDLK_ESCAPE), KeyCode{0x1B, scan::kEsc}},
        {Key(SDLK_UP), KeyCode{0, scan::kUp}},
        {Key(SDLK_UP, KMOD_LCTRL), KeyCode{0, scan::kCtrlUp}},
        {Key(SDLK_RIGHT, KMOD_RCTRL), KeyCode{0, scan::kCtrlRight}},
        {Key(SDLK_a), KeyCode{'a', 0x1E}},
        {Key(SDLK_a, KMOD_LSHIFT), KeyCode{'A', 0x1E}},
        {Key(SDLK_a, KMOD_CAPS), KeyCode{'A', 0x1E}},
        {Key(SDLK_a, Uint16(KMOD_CAPS | KMOD_LSHIFT)), KeyCode{'a', 0x1E}},
        {Key(SDLK_0), KeyCode{'0', 0x0B}},
        {Key(SDLK_9), KeyCode{'9', 0x0A}},
        {Key(SDLK_F1), std::nullopt},
        {Key(SDLK_TAB), std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<KeyCode> code = GameKey(c.key);
        // An ASSERT, because the comparisons below read both optionals: once they agree, the check
        // of code alone covers c.code too. The key name tells which row failed.
        ASSERT_EQ(code.has_value(), c.code.has_value()) << SDL_GetKeyName(c.key.sym);
        if (!code) continue;
        EXPECT_EQ(code->ascii, c.code->ascii) << SDL_GetKeyName(c.key.sym);
        EXPECT_EQ(code->scanCode, c.code->scanCode) << SDL_GetKeyName(c.key.sym);
    }
}

}  // namespace
}  // namespace host
#endif
