/*
 * Keeps the table that ties each control to its settings name, help text and default inputs, and
 * decides which texts count as host inputs. A list of inputs goes through ParseInputList, which
 * passes each name to IsHostInput, and an InputMap stores the accepted names under the control's
 * enum value. Lookups compare the stored text exactly, so the checks accept a single spelling for
 * a key with modifiers.
 */
#include "host/input_map.h"

#include <algorithm>

#include "host/text_file.h"

namespace host {

namespace {

// Each control needs a row: the array's size is fixed by kControlCount, so a forgotten row would
// be left with null pointers, which ControlByName and the InputMap constructor would then read.
// The names in the last column must pass IsHostInput, because the constructor doesn't look at the
// message ParseInputList returns.
const std::array<ControlInfo, kControlCount> kControls = {{
    {Control::kFire, "fire", "the mouse's left button, the gun's trigger", "mouse-left"},
    {Control::kReload, "reload", "the mouse's right button (a gun's pull off the screen)",
     "mouse-right"},
    {Control::kMenu, "menu", "a shot at the menu's icon (mouse and guns)",
     "mouse-middle, pad-start"},
    {Control::kKeyFire, "key-fire", "the keyboard device's fire key (space)", "space"},
    {Control::kKeyReload, "key-reload", "the keyboard device's reload key (Enter)",
     "enter, kp-enter"},
    {Control::kKeyUp, "key-up", "the keyboard device's aim up", "up"},
    {Control::kKeyDown, "key-down", "the keyboard device's aim down", "down"},
    {Control::kKeyLeft, "key-left", "the keyboard device's aim left", "left"},
    {Control::kKeyRight, "key-right", "the keyboard device's aim right", "right"},
    {Control::kKeyFastUp, "key-fast-up", "the keyboard device's fast aim up (Ctrl+Up)",
     "ctrl+up"},
    {Control::kKeyFastDown, "key-fast-down", "the keyboard device's fast aim down",
     "ctrl+down"},
    {Control::kKeyFastLeft, "key-fast-left", "the keyboard device's fast aim left",
     "ctrl+left"},
    {Control::kKeyFastRight, "key-fast-right", "the keyboard device's fast aim right",
     "ctrl+right"},
    {Control::kStickFire, "stick-fire", "the joystick's first button", "pad-a"},
    {Control::kStickReload, "stick-reload", "the joystick's second button", "pad-b"},
    {Control::kStickButton3, "stick-button-3", "the joystick's third button", "pad-x"},
    {Control::kStickButton4, "stick-button-4", "the joystick's fourth button", "pad-y"},
    {Control::kStickUp, "stick-up", "the joystick pushed up", "pad-up"},
    {Control::kStickDown, "stick-down", "the joystick pushed down", "pad-down"},
    {Control::kStickLeft, "stick-left", "the joystick pushed left", "pad-left"},
    {Control::kStickRight, "stick-right", "the joystick pushed right", "pad-right"},
    {Control::kPause, "pause", "stop and go on (the game's time stands still)", "p, pause"},
    {Control::kFullscreen, "fullscreen", "switch between the window and the whole screen",
     "f11, alt+enter, alt+kp-enter"},
    {Control::kVolumeUp, "volume-up", "sound 10 per cent louder", "equals, kp-plus"},
    {Control::kVolumeDown, "volume-down", "sound 10 per cent softer", "minus, kp-minus"},
    {Control::kMute, "mute", "sound off and on", "m"},
    {Control::kScreenshot, "screenshot", "a PNG of the picture in the game directory", "f12"},
}};

// Keys by name, beside the letters, the digits, f1 to f12 and kp-0 to kp-9.
const char* const kKeyNames[] = {
    "space",  "enter",  "esc",      "tab",    "backspace", "up",       "down",
    "left",   "right",  "insert",   "delete", "home",      "end",      "pageup",
    "pagedown", "pause", "minus",   "equals", "kp-enter",  "kp-plus",  "kp-minus",
    "kp-multiply", "kp-divide", "kp-period",
};
// These are matched whole, before modifiers are looked at, so "ctrl+mouse-left" is not a host
// input.
const char* const kButtonNames[] = {
    "mouse-left",     "mouse-middle",     "mouse-right",       "mouse-x1",  "mouse-x2",
    "pad-a",          "pad-b",            "pad-x",             "pad-y",     "pad-back",
    "pad-guide",      "pad-start",        "pad-leftstick",     "pad-rightstick",
    "pad-leftshoulder", "pad-rightshoulder", "pad-up",         "pad-down",  "pad-left",
    "pad-right",
};

// The order counts: IsHostInput walks this list once, so it takes "ctrl+alt+x" and refuses
// "alt+ctrl+x".
constexpr std::string_view kModifiers[] = {"ctrl+", "alt+"};

// Accepts the prefix followed by a number from first to last, without a leading zero: with "f", 1
// and 12, "f12" passes while "f0", "f01" and "f13" fail. Two digits at most keep the number below
// 100.
bool IsNumbered(std::string_view name, std::string_view prefix, int first, int last) {
    if (name.substr(0, prefix.size()) != prefix) return false;
    std::string_view digits = name.substr(prefix.size());
    if (digits.empty() || digits.size() > 2 || (digits.size() == 2 && digits[0] == '0'))
        return false;
    int number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    return number >= first && number <= last;
}

// A single character is settled at once, and only lower-case letters and digits pass. An empty
// name matches nothing and gives false.
bool IsKey(std::string_view name) {
    if (name.size() == 1) return (name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9');
    if (std::find(std::begin(kKeyNames), std::end(kKeyNames), name) != std::end(kKeyNames))
        return true;
    return IsNumbered(name, "f", 1, 12) || IsNumbered(name, "kp-", 0, 9);
}

}  // namespace

const std::array<ControlInfo, kControlCount>& Controls() { return kControls; }

std::optional<Control> ControlByName(std::string_view name) {
    for (const ControlInfo& info : kControls)
        if (name == info.name) return info.control;
    return std::nullopt;
}

// Passes repeat until one strips nothing, so modifiers come off in whatever order they stand. A
// name that is nothing but a modifier, such as "ctrl+", is left whole by the size test. The result
// is a view into the caller's text and lives no longer than that.
std::string_view BaseInput(std::string_view name) {
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (std::string_view modifier : kModifiers)
            if (name.size() > modifier.size() && name.substr(0, modifier.size()) == modifier) {
                name.remove_prefix(modifier.size());
                stripped = true;
            }
    }
    return name;
}

bool IsHostInput(std::string_view name) {
    if (std::find(std::begin(kButtonNames), std::end(kButtonNames), name) !=
        std::end(kButtonNames))
        return true;
    // Modifiers in their one order, each at most once: "ctrl+alt+x".
    size_t next = 0;
    // For "ctrl+alt+x" next goes from 0 to 5 to 9, leaving "x" for IsKey. It moves only past
    // matched text, so it can't pass the end of the name and substr can't throw.
    for (std::string_view modifier : kModifiers)
        if (name.substr(next, modifier.size()) == modifier) next += modifier.size();
    return IsKey(name.substr(next));
}

// Stores by the row's control, not by its position, so the table's order may change without moving
// a binding.
InputMap::InputMap() {
    for (const ControlInfo& info : kControls) ParseInputList(info.defaults, &inputs_[size_t(info.control)]);
}

// One input may be bound to several controls; they come back in enum order, each once, and the
// list is empty when nothing is bound.
std::vector<Control> InputMap::ControlsOf(std::string_view input) const {
    std::vector<Control> controls;
    for (size_t i = 0; i < kControlCount; ++i)
        if (std::find(inputs_[i].begin(), inputs_[i].end(), input) != inputs_[i].end())
            controls.push_back(Control(i));
    return controls;
}

// An empty or blank text is valid and leaves the control without inputs. On a bad name the names
// before it stay in the list, so a caller must check the message before using the result.
std::string ParseInputList(std::string_view text, std::vector<std::string>* inputs) {
    inputs->clear();
    text = TrimBlanks(text);
    if (text.empty()) return "";
    while (true) {
        size_t comma = text.find(',');
        std::string_view name = TrimBlanks(text.substr(0, comma));
        // An empty name is refused here too, so "a,,b" and a trailing comma as in "a," are errors.
        if (!IsHostInput(name))
            return "unknown input '" + std::string(name) +
                   "' (a key such as a, f1, space or ctrl+up; mouse-left, mouse-middle, "
                   "mouse-right; pad-a, pad-start, pad-up, ...)";
        inputs->emplace_back(name);
        if (comma == std::string_view::npos) return "";
        text = text.substr(comma + 1);
    }
}

// Joins with ", ", which ParseInputList reads back to the same list; an empty list gives an empty
// text.
std::string FormatInputList(const std::vector<std::string>& inputs) {
    std::string text;
    for (const std::string& input : inputs) text += (text.empty() ? "" : ", ") + input;
    return text;
}

}  // namespace host
