/*
 * Turns the text of an input script into a list of events sorted by time. Each line is cut into
 * words, its time is checked against the line before, and the event's name picks a parser from a
 * table. That parser receives an event with the time already filled in, completes it and adds one
 * or more copies through AddScriptEvent. The first error ends the parsing and empties the list, so
 * a script holds either its events or a message.
 */
#include "host/input_script.h"

#include <algorithm>
#include <cstring>

#include "host/decimal.h"
#include "host/input_map.h"
#include "host/key_names.h"
#include "host/text_file.h"

namespace host {

namespace {

using Args = std::vector<std::string_view>;  // the words after the event's name

constexpr int kPictureWidth = 320, kPictureHeight = 200;
// How long a click's button and a key stay down before their release event.
constexpr machine::Nanoseconds kClickLength = 30 * machine::kMillisecond;

// Both numbers are checked before either is stored, so a bad position leaves the event as it was.
std::string ParsePosition(std::string_view xText, std::string_view yText, ScriptEvent* event) {
    std::optional<uint32_t> x = ParseDecimal(xText, kPictureWidth - 1);
    std::optional<uint32_t> y = ParseDecimal(yText, kPictureHeight - 1);
    if (!x || !y) return "position must be X 0..319 and Y 0..199";
    event->x = int(*x);
    event->y = int(*y);
    return "";
}

std::string ParseButton(std::string_view text, MouseButton* button) {
    if (text == "left") {
        *button = MouseButton::kLeft;
    } else if (text == "right") {
        *button = MouseButton::kRight;
    } else {
        return "button must be left or right";
    }
    return "";
}

std::string ParseMove(const Args& args, ScriptEvent event, InputScript& script) {
    if (args.size() != 2) return "usage: <ms> move X Y";
    event.action = ScriptAction::kMove;
    if (std::string error = ParsePosition(args[0], args[1], &event); !error.empty())
        return error;
    AddScriptEvent(script, event);
    return "";
}

// Shared by press and release, which differ only in the action stored and the usage text.
std::string ParseButtonEvent(const Args& args, ScriptEvent event, InputScript& script,
                             ScriptAction action, const char* usage) {
    if (args.size() != 1) return usage;
    event.action = action;
    if (std::string error = ParseButton(args[0], &event.button); !error.empty()) return error;
    AddScriptEvent(script, event);
    return "";
}

std::string ParsePress(const Args& args, ScriptEvent event, InputScript& script) {
    return ParseButtonEvent(args, event, script, ScriptAction::kPress,
                            "usage: <ms> press left|right");
}

std::string ParseRelease(const Args& args, ScriptEvent event, InputScript& script) {
    return ParseButtonEvent(args, event, script, ScriptAction::kRelease,
                            "usage: <ms> release left|right");
}

// Becomes three events: "100 click 10 20" gives a move and a press at 100 ms and a release at 130
// ms. Without a third argument the button stays at ScriptEvent's default, left.
std::string ParseClick(const Args& args, ScriptEvent event, InputScript& script) {
    if (args.size() != 2 && args.size() != 3) return "usage: <ms> click X Y [left|right]";
    if (std::string error = ParsePosition(args[0], args[1], &event); !error.empty())
        return error;
    if (args.size() == 3) {
        if (std::string error = ParseButton(args[2], &event.button); !error.empty())
            return error;
    }
    // The move must be added before the press: both have the same time, and AddScriptEvent keeps
    // equal times in the order they were added, so the pointer is in place when the button goes
    // down.
    event.action = ScriptAction::kMove;
    AddScriptEvent(script, event);
    event.action = ScriptAction::kPress;
    AddScriptEvent(script, event);
    event.action = ScriptAction::kRelease;
    event.at += kClickLength;
    AddScriptEvent(script, event);
    return "";
}

// The names of the game's keys ("ctrl-up", "A") as the host inputs that give them.
std::optional<std::string> HostKeyName(std::string_view name, bool* shifted) {
    *shifted = false;
    // Scripts write "ctrl-up" where the input map has "ctrl+up". KeyByName knows only the four
    // arrows with "ctrl-", so "ctrl-a" isn't rewritten and ends as unknown.
    if (name.substr(0, 5) == "ctrl-" && KeyByName(name)) return "ctrl+" + std::string(name.substr(5));
    // Host inputs have lower-case letters only, so "A" becomes "a" with the shifted flag set to
    // keep the difference.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        *shifted = true;
        return std::string(1, char(name[0] - 'A' + 'a'));
    }
    if (IsHostInput(name)) return std::string(name);
    return std::nullopt;
}

std::string ParseKey(const Args& args, ScriptEvent event, InputScript& script) {
    if (args.size() != 1) return "usage: <ms> key NAME";
    std::optional<std::string> key = HostKeyName(args[0], &event.shifted);
    if (!key)
        return "unknown key '" + std::string(args[0]) +
               "' (space, enter, esc, up, down, left, right, ctrl-up, ctrl-down, "
               "ctrl-left, ctrl-right, a letter or a digit; or a host input such as f11, "
               "mouse-middle or pad-a)";
    // The key is copied into the event as a string, as the words are only views into the script's
    // text.
    event.key = *key;
    event.action = ScriptAction::kKey;
    // The same event is added twice with a new action and time: "500 key esc" goes down at 500 ms
    // and comes up at 530 ms.
    AddScriptEvent(script, event);
    event.action = ScriptAction::kKeyUp;
    event.at += kClickLength;
    AddScriptEvent(script, event);
    return "";
}

// The action is a template argument because the table's function pointers have no parameter for
// it.
template <ScriptAction kAction>
std::string ParseBare(const Args& args, ScriptEvent event, InputScript& script) {
    if (!args.empty()) return "this event takes no arguments";
    event.action = kAction;
    AddScriptEvent(script, event);
    return "";
}

using EventParser = std::string (*)(const Args& args, ScriptEvent event, InputScript& script);

// ParseLine searches this by name; a new event needs a row here and its name in the message for
// unknown events.
const struct {
    const char* name;
    EventParser parse;
} kEventTable[] = {
    {"move", ParseMove},
    {"press", ParsePress},
    {"release", ParseRelease},
    {"click", ParseClick},
    {"key", ParseKey},
    {"offscreen", ParseBare<ScriptAction::kOffscreen>},
    {"quit", ParseBare<ScriptAction::kQuit>},
};

// The words are views into the line, so they must not outlive it. "\r" counts as a blank, which
// lets files with CRLF line ends parse like others.
Args SplitWords(std::string_view line) {
    Args words;
    const char* blanks = " \t\r\f\v";
    size_t at = line.find_first_not_of(blanks);
    while (at != std::string_view::npos) {
        size_t end = line.find_first_of(blanks, at);
        words.push_back(line.substr(at, end == std::string_view::npos ? end : end - at));
        // After the last word end is npos, and a search from there finds nothing, which ends the
        // loop.
        at = line.find_first_not_of(blanks, end);
    }
    return words;
}

// Parses one line into `script`; gives what is wrong with it, or "".
std::string ParseLine(std::string_view line, machine::Nanoseconds* lastTime,
                      InputScript& script) {
    // Everything from "#" on is dropped, also after an event. A line left without words is
    // accepted and adds nothing.
    line = line.substr(0, line.find('#'));
    Args words = SplitWords(line);
    if (words.empty()) return "";
    std::optional<uint32_t> ms = ParseDecimal(words[0]);
    if (!ms) return "expected a time in milliseconds, not '" + std::string(words[0]) + "'";
    if (words.size() < 2) return "expected an event after the time";
    ScriptEvent event;
    event.at = machine::Nanoseconds(*ms) * machine::kMillisecond;
    // Equal times are allowed. Only the times written in the script are compared, not the releases
    // added 30 ms later, so "110 move 5 5" may follow "100 click 10 20".
    if (event.at < *lastTime) return "time goes back (the line before is later)";
    *lastTime = event.at;
    for (const auto& entry : kEventTable) {
        if (words[1] == entry.name)
            return entry.parse(Args(words.begin() + 2, words.end()), event, script);
    }
    return "unknown event '" + std::string(words[1]) +
           "' (move, press, release, click, key, offscreen, quit)";
}

}  // namespace

void AddScriptEvent(InputScript& script, const ScriptEvent& event) {
    // Finds the first event later than the new one and inserts before it, so the new event lands
    // after those of the same time. With events at 100, 100 and 130, one at 110 goes in third.
    auto later = std::upper_bound(
        script.events.begin(), script.events.end(), event.at,
        [](machine::Nanoseconds at, const ScriptEvent& other) { return at < other.at; });
    script.events.insert(later, event);
}

InputScript ParseInputScript(std::string_view text, const std::string& fileName) {
    InputScript script;
    machine::Nanoseconds lastTime = 0;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack its newline; the rest then becomes empty and the loop ends.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (std::string error = ParseLine(line, &lastTime, script); !error.empty()) {
            // Events of the good lines before the error are dropped, so half a script is not
            // played.
            script.events.clear();
            script.error = fileName + ":" + std::to_string(lineNumber) + ": " + error;
            return script;
        }
    }
    return script;
}

InputScript LoadInputScript(const std::string& path) {
    std::string text;
    // A nonzero result is an error number, put into words by strerror; the message has no line
    // number, as nothing was parsed.
    if (int error = ReadWholeFile(path, &text)) {
        InputScript script;
        script.error = path + ": cannot read the input script: " + std::strerror(error);
        return script;
    }
    return ParseInputScript(text, path);
}

}  // namespace host
