// What the host senses of the player, read by the emulated input devices.
#pragma once
#include <cstdint>

namespace machine {

struct HostInput {
    // The pointer (mouse position or a gun's aim) in pixels of the 320 x 200 picture.
    int x = 160;
    int y = 100;
    bool onScreen = true;
    bool left = false;   // mouse left button / gun trigger
    bool right = false;  // mouse right button / for a gun: a trigger pull aimed off the screen
    bool gunSecondInput = false;  // the printer-port gun box's second input
    // The first game controller: axes -32768..32767, buttons.
    int16_t stickX = 0;
    int16_t stickY = 0;
    bool stickButtons[4] = {false, false, false, false};

    // The pointer as a light gun sees it, as absolute-pointer guns work in emulators: the
    // left button pulls the trigger at the aim, the right button pulls it aimed off the
    // screen (the weapon-down gesture).
    bool GunTrigger() const { return left || right; }
    bool GunAimOnScreen() const { return onScreen && !right; }
};

}  // namespace machine
