// What the player's keys, mouse buttons and controller buttons do: each control of the game
// (what its input devices read) and of the host (pause, full screen, sound) is bound to a
// list of host inputs, named as the settings file names them ("space", "ctrl+up",
// "mouse-left", "pad-a").
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class Control {
    // The mouse's buttons, also a light gun's trigger and its pull aimed off the screen.
    kFire,
    kReload,
    kMenu,  // a shot at the menu's icon
    // The keys the keyboard device reads.
    kKeyFire,
    kKeyReload,
    kKeyUp,
    kKeyDown,
    kKeyLeft,
    kKeyRight,
    kKeyFastUp,
    kKeyFastDown,
    kKeyFastLeft,
    kKeyFastRight,
    // The joystick on the game port: its four buttons and its stick pushed all the way.
    kStickFire,
    kStickReload,
    kStickButton3,
    kStickButton4,
    kStickUp,
    kStickDown,
    kStickLeft,
    kStickRight,
    // The host's own.
    kPause,
    kFullscreen,
    kVolumeUp,
    kVolumeDown,
    kMute,
    kScreenshot,
};
constexpr size_t kControlCount = size_t(Control::kScreenshot) + 1;

struct ControlInfo {
    Control control;
    const char* name;        // the settings file's key is "bind." and this
    const char* help;        // what it does, for the settings file's comments
    const char* defaults;    // its host inputs unless the settings say otherwise
};
// Every control, in the order the settings file lists them.
const std::array<ControlInfo, kControlCount>& Controls();
std::optional<Control> ControlByName(std::string_view name);

// Whether `name` is a host input: a key with optional "ctrl+" and "alt+" before it, a mouse
// button ("mouse-left", ...) or a controller button ("pad-a", ...).
bool IsHostInput(std::string_view name);
// The key of a host input without its modifiers ("ctrl+up" gives "up").
std::string_view BaseInput(std::string_view name);

class InputMap {
public:
    InputMap();  // the default bindings

    const std::vector<std::string>& Inputs(Control control) const {
        return inputs_[size_t(control)];
    }
    void Bind(Control control, std::vector<std::string> inputs) {
        inputs_[size_t(control)] = std::move(inputs);
    }
    // The controls bound to exactly this host input.
    std::vector<Control> ControlsOf(std::string_view input) const;

    friend bool operator==(const InputMap&, const InputMap&) = default;

private:
    std::array<std::vector<std::string>, kControlCount> inputs_;
};

// A comma-separated list of host inputs, possibly empty; gives what is wrong, or "".
std::string ParseInputList(std::string_view text, std::vector<std::string>* inputs);
std::string FormatInputList(const std::vector<std::string>& inputs);

}  // namespace host
