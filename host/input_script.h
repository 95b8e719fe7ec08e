// Input scripts: the player's pointer, buttons and keys at given virtual times, one event a
// line ("<ms> move X Y", "<ms> click X Y [left|right]", "<ms> key esc", ...; "#" comments).
// A key is a host input, as the window's would be (input_map.h): it goes down and comes up
// 30 ms later, and does what the input map binds it to.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "machine/types.h"

namespace host {

enum class ScriptAction { kMove, kPress, kRelease, kKey, kKeyUp, kOffscreen, kQuit };
enum class MouseButton { kLeft, kRight };

struct ScriptEvent {
    machine::Nanoseconds at = 0;  // virtual time since the program started
    ScriptAction action = ScriptAction::kQuit;
    int x = 0, y = 0;                            // kMove
    MouseButton button = MouseButton::kLeft;    // kPress, kRelease
    std::string key;                            // kKey, kKeyUp: the host input
    bool shifted = false;                       // kKey: a capital letter
};

struct InputScript {
    std::vector<ScriptEvent> events;  // in the order they happen
    std::string error;                // "FILE:LINE: what is wrong"; empty when it parsed
};

// `fileName` names the text in messages. A click becomes a move, a press and a release
// 30 ms later, so events are sorted by time (events at one time keep their order).
InputScript ParseInputScript(std::string_view text, const std::string& fileName);
InputScript LoadInputScript(const std::string& path);

// Adds an event and keeps the events in time order.
void AddScriptEvent(InputScript& script, const ScriptEvent& event);

}  // namespace host
