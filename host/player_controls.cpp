/*
 * Turns named presses and releases into controls, and controls into host actions, BIOS keys or the
 * state of the emulated mouse and stick. Press remembers which controls an input resolved to, and
 * Release undoes exactly those. Several inputs may hold one control, so a count decides when it
 * goes down and up. A release in the same retrace period as its press waits for the retrace
 * listener. The aim is shared between the player's pointer and the menu control, which overrides
 * it while down.
 */
#include "host/player_controls.h"

#include <optional>

#include "host/key_names.h"
#include "machine/bios/keyboard.h"

namespace host {

namespace {

// The game's key for each control the keyboard device reads, by its key name.
std::optional<KeyCode> GameKeyOf(Control control) {
    switch (control) {
        case Control::kKeyFire: return KeyByName("space");
        case Control::kKeyReload: return KeyByName("enter");
        case Control::kKeyUp: return KeyByName("up");
        case Control::kKeyDown: return KeyByName("down");
        case Control::kKeyLeft: return KeyByName("left");
        case Control::kKeyRight: return KeyByName("right");
        case Control::kKeyFastUp: return KeyByName("ctrl-up");
        case Control::kKeyFastDown: return KeyByName("ctrl-down");
        case Control::kKeyFastLeft: return KeyByName("ctrl-left");
        case Control::kKeyFastRight: return KeyByName("ctrl-right");
        default: return std::nullopt;
    }
}

// Relies on the order of the enum: the host's controls stand from kPause to its end.
bool IsHostControl(Control control) { return control >= Control::kPause; }

// What an unbound key gives the game: letters, digits and Esc, as the BIOS codes them.
std::optional<KeyCode> OwnKey(std::string_view key, bool shifted) {
    if (key == "esc") return KeyByName(key);
    if (key.size() != 1) return std::nullopt;
    char c = key[0];
    // Only letters change with shift: a shifted "a" becomes "A", while a digit stays as it is.
    if (c >= 'a' && c <= 'z' && shifted) c = char(c - 'a' + 'A');
    return KeyByName(std::string_view(&c, 1));
}

// Used with either sign; -32767 fits int16_t too, so both directions are equally strong.
constexpr int16_t kStickFull = 32767;

}  // namespace

// The retrace listener captures this object's address, so the object has to stay where it was
// built.
PlayerControls::PlayerControls(machine::Machine& machine, const InputMap& map,
                               PicturePoint menuIcon)
    : machine_(machine),
      map_(map),
      menuIcon_(menuIcon),
      pointer_(PicturePoint{machine.input().x, machine.input().y}),
      retrace_(machine.AddRetraceListener([this] { ApplyHeldReleases(); })) {}

// The list of controls is a copy, because a pause control runs the event loop inside Act, and a
// release handled there erases the entry in pressedBy_. The entry is made before the controls act,
// so that repeats arriving in that loop are known as repeats.
void PlayerControls::Press(std::string_view input, bool shifted, bool repeat) {
    std::string_view key = BaseInput(input);
    std::vector<Control> controls;
    if (auto pressed = pressedBy_.find(key); pressed != pressedBy_.end()) {
        // Held already: the system's repeat of the same press.
        controls = pressed->second;
        repeat = true;
    } else {
        controls = map_.ControlsOf(input);
        // A binding with modifiers goes first; only without one does the bare key's binding count.
        if (controls.empty()) controls = map_.ControlsOf(key);
        // Unbound keys are entered too, with an empty list, so their repeats come back here and
        // type again.
        pressedBy_.emplace(std::string(key), controls);
    }
    for (Control control : controls) PressControl(control, repeat);
    if (controls.empty() && !paused_)
        if (std::optional<KeyCode> own = OwnKey(key, shifted))
            machine_.keyboard().Push(own->ascii, own->scanCode);
}

void PlayerControls::Release(std::string_view input) {
    auto pressed = pressedBy_.find(BaseInput(input));
    if (pressed == pressedBy_.end()) return;
    for (Control control : pressed->second) ReleaseControl(control);
    pressedBy_.erase(pressed);
}

void PlayerControls::PointerAt(std::optional<PicturePoint> point) {
    pointer_ = point;
    // The new pointer is kept even when it is not applied, for SetButton to restore once the menu
    // control is up.
    if (!down_[size_t(Control::kMenu)]) ApplyPointer();
}

void PlayerControls::ApplyPointer() {
    machine::HostInput& in = machine_.input();
    in.onScreen = pointer_.has_value();
    if (pointer_) {
        in.x = pointer_->x;
        in.y = pointer_->y;
    }
}

void PlayerControls::PressControl(Control control, bool repeat) {
    // Tested before the pause, or the pause control could not end the pause.
    if (IsHostControl(control)) {
        if (host_) host_->Act(control, repeat);
        return;
    }
    if (paused_) return;
    if (std::optional<KeyCode> key = GameKeyOf(control)) {
        machine_.keyboard().Push(key->ascii, key->scanCode);
        return;
    }
    // Keys above go into the buffer again at each repeat; a button that is already down must not
    // be counted twice.
    if (repeat) return;
    size_t i = size_t(control);
    // The aim moves before the button goes down, so the shot lands on the icon.
    if (control == Control::kMenu) {
        machine::HostInput& in = machine_.input();
        in.x = menuIcon_.x;
        in.y = menuIcon_.y;
        in.onScreen = true;
    }
    if (held_[i]++ == 0) SetButton(control, true);
    pressedNow_[i] = true;
    // A new press before the retrace cancels the release still waiting from the one before.
    releaseHeld_[i] = false;
}

void PlayerControls::ReleaseControl(Control control) {
    size_t i = size_t(control);
    // The count is zero when the press came during a pause and was never counted; above zero after
    // the decrement, another input still holds the control.
    if (held_[i] == 0 || --held_[i] > 0) return;
    if (pressedNow_[i])
        releaseHeld_[i] = true;
    else
        SetButton(control, false);
}

void PlayerControls::ApplyHeldReleases() {
    for (size_t i = 0; i < kControlCount; ++i) {
        if (releaseHeld_[i]) SetButton(Control(i), false);
        releaseHeld_[i] = pressedNow_[i] = false;
    }
}

// The state is worked out from down_ and not from this one change, because controls share a device
// input: letting go of fire keeps the left button down while the menu control holds it.
void PlayerControls::SetButton(Control control, bool down) {
    down_[size_t(control)] = down;
    auto is = [this](Control c) { return down_[size_t(c)]; };
    machine::HostInput& in = machine_.input();
    switch (control) {
        case Control::kFire:
        case Control::kMenu:
            in.left = is(Control::kFire) || is(Control::kMenu);
            if (control == Control::kMenu && !down) ApplyPointer();
            break;
        case Control::kReload:
            in.right = down;
            break;
        case Control::kStickFire:
        case Control::kStickReload:
        case Control::kStickButton3:
        case Control::kStickButton4:
            // The four stick buttons must stay consecutive in the enum; kStickFire gives index 0.
            in.stickButtons[size_t(control) - size_t(Control::kStickFire)] = down;
            break;
        case Control::kStickLeft:
        case Control::kStickRight:
            // Left wins while both are down; releasing it then swings the stick to the right, not
            // to the centre.
            in.stickX = is(Control::kStickLeft)    ? int16_t(-kStickFull)
                        : is(Control::kStickRight) ? kStickFull
                                                   : 0;
            break;
        case Control::kStickUp:
        case Control::kStickDown:
            in.stickY = is(Control::kStickUp)     ? int16_t(-kStickFull)
                        : is(Control::kStickDown) ? kStickFull
                                                  : 0;
            break;
        default:
            break;
    }
}

}  // namespace host
