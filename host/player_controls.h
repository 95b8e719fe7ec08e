// Turns the player's host inputs (keys, mouse and controller buttons, by their names in
// input_map.h) into what the machine's devices read, through the input map: the mouse's
// buttons, keys in the BIOS buffer, the joystick's buttons and stick, a shot at the menu's
// icon; and the host's own controls, which go to the window. A key bound to nothing reaches
// the game as itself when the game knows it (a letter, a digit, Esc).
#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/input_map.h"
#include "host/picture_layout.h"
#include "machine/machine.h"

namespace host {

// The window's side: pause, full screen, volume, screenshot.
class HostControls {
public:
    virtual ~HostControls() = default;
    virtual void Act(Control control, bool repeat) = 0;
};

class PlayerControls {
public:
    // `menuIcon`: where a shot opens the game's menu.
    PlayerControls(machine::Machine& machine, const InputMap& map, PicturePoint menuIcon);
    PlayerControls(const PlayerControls&) = delete;
    PlayerControls& operator=(const PlayerControls&) = delete;

    // Null: the host's controls do nothing (a script has no window).
    void SetHostControls(HostControls* host) { host_ = host; }
    // While the game is paused its controls are left out; releases still count.
    void SetPaused(bool paused) { paused_ = paused; }

    // `input` with its modifiers ("ctrl+up"); `shifted` makes a letter a capital. A key the
    // system repeats while held comes again with `repeat`.
    void Press(std::string_view input, bool shifted = false, bool repeat = false);
    void Release(std::string_view input);
    // The pointer over the picture, or off it. While a shot at the menu's icon is down the
    // aim stays on the icon, and comes back to the pointer as the shot ends.
    void PointerAt(std::optional<PicturePoint> point);

private:
    void PressControl(Control control, bool repeat);
    void ReleaseControl(Control control);
    void SetButton(Control control, bool down);
    void ApplyHeldReleases();
    void ApplyPointer();

    machine::Machine& machine_;
    InputMap map_;
    PicturePoint menuIcon_;
    std::optional<PicturePoint> pointer_;  // where the player's pointer is
    HostControls* host_ = nullptr;
    bool paused_ = false;
    // What each input that is down pressed, so that its release lets go of the same
    // controls whatever the modifiers are by then.
    std::map<std::string, std::vector<Control>, std::less<>> pressedBy_;
    std::array<int, kControlCount> held_{};  // inputs holding each control down
    // A press and release quicker than a retrace would be gone before the devices look:
    // such a release waits for the next retrace.
    std::array<bool, kControlCount> pressedNow_{}, releaseHeld_{};
    std::array<bool, kControlCount> down_{};  // as the devices see it
    machine::Claim retrace_;
};

}  // namespace host
