#include "host/input_script.h"

#include <algorithm>
#include <cstring>
#include <cerrno>
#include <cstdio>

#include "host/decimal.h"
#include "machine/keyboard.h"

namespace host {

namespace {

using Args = std::vector<std::string_view>;  // the words after the event's name

constexpr int kPictureWidth = 320, kPictureHeight = 200;
constexpr machine::Nanoseconds kClickLength = 30 * machine::kMillisecond;

struct NamedKey {
    const char* name;
    uint8_t ascii;
    uint8_t scanCode;
};

const NamedKey kNamedKeys[] = {
    {"space", ' ', machine::scan::kSpace},
    {"enter", '\r', machine::scan::kEnter},
    {"esc", 0x1B, machine::scan::kEsc},
    {"up", 0, machine::scan::kUp},
    {"down", 0, machine::scan::kDown},
    {"left", 0, machine::scan::kLeft},
    {"right", 0, machine::scan::kRight},
    {"ctrl-up", 0, machine::scan::kCtrlUp},
    {"ctrl-down", 0, machine::scan::kCtrlDown},
    {"ctrl-left", 0, machine::scan::kCtrlLeft},
    {"ctrl-right", 0, machine::scan::kCtrlRight},
};

// Scan codes of the letter keys a to z and the digit keys 0 to 9 (set 1, as the BIOS
// reports them).
constexpr uint8_t kLetterScanCodes[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
constexpr uint8_t kDigitScanCodes[10] = {0x0B, 0x02, 0x03, 0x04, 0x05,
                                         0x06, 0x07, 0x08, 0x09, 0x0A};

bool FindKey(std::string_view name, ScriptEvent* event) {
    for (const NamedKey& key : kNamedKeys) {
        if (name == key.name) {
            event->ascii = key.ascii;
            event->scanCode = key.scanCode;
            return true;
        }
    }
    if (name.size() != 1) return false;
    char c = name[0];
    if (c >= 'a' && c <= 'z') {
        event->scanCode = kLetterScanCodes[c - 'a'];
    } else if (c >= 'A' && c <= 'Z') {
        event->scanCode = kLetterScanCodes[c - 'A'];
    } else if (c >= '0' && c <= '9') {
        event->scanCode = kDigitScanCodes[c - '0'];
    } else {
        return false;
    }
    event->ascii = uint8_t(c);
    return true;
}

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

std::string ParseClick(const Args& args, ScriptEvent event, InputScript& script) {
    if (args.size() != 2 && args.size() != 3) return "usage: <ms> click X Y [left|right]";
    if (std::string error = ParsePosition(args[0], args[1], &event); !error.empty())
        return error;
    if (args.size() == 3) {
        if (std::string error = ParseButton(args[2], &event.button); !error.empty())
            return error;
    }
    event.action = ScriptAction::kMove;
    AddScriptEvent(script, event);
    event.action = ScriptAction::kPress;
    AddScriptEvent(script, event);
    event.action = ScriptAction::kRelease;
    event.at += kClickLength;
    AddScriptEvent(script, event);
    return "";
}

std::string ParseKey(const Args& args, ScriptEvent event, InputScript& script) {
    if (args.size() != 1) return "usage: <ms> key NAME";
    event.action = ScriptAction::kKey;
    if (!FindKey(args[0], &event))
        return "unknown key '" + std::string(args[0]) +
               "' (space, enter, esc, up, down, left, right, ctrl-up, ctrl-down, "
               "ctrl-left, ctrl-right, a letter or a digit)";
    AddScriptEvent(script, event);
    return "";
}

template <ScriptAction kAction>
std::string ParseBare(const Args& args, ScriptEvent event, InputScript& script) {
    if (!args.empty()) return "this event takes no arguments";
    event.action = kAction;
    AddScriptEvent(script, event);
    return "";
}

using EventParser = std::string (*)(const Args& args, ScriptEvent event, InputScript& script);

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

Args SplitWords(std::string_view line) {
    Args words;
    const char* blanks = " \t\r\f\v";
    size_t at = line.find_first_not_of(blanks);
    while (at != std::string_view::npos) {
        size_t end = line.find_first_of(blanks, at);
        words.push_back(line.substr(at, end == std::string_view::npos ? end : end - at));
        at = line.find_first_not_of(blanks, end);
    }
    return words;
}

// Parses one line into `script`; gives what is wrong with it, or "".
std::string ParseLine(std::string_view line, machine::Nanoseconds* lastTime,
                      InputScript& script) {
    line = line.substr(0, line.find('#'));
    Args words = SplitWords(line);
    if (words.empty()) return "";
    std::optional<uint32_t> ms = ParseDecimal(words[0]);
    if (!ms) return "expected a time in milliseconds, not '" + std::string(words[0]) + "'";
    if (words.size() < 2) return "expected an event after the time";
    ScriptEvent event;
    event.at = machine::Nanoseconds(*ms) * machine::kMillisecond;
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
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (std::string error = ParseLine(line, &lastTime, script); !error.empty()) {
            script.events.clear();
            script.error = fileName + ":" + std::to_string(lineNumber) + ": " + error;
            return script;
        }
    }
    return script;
}

InputScript LoadInputScript(const std::string& path) {
    std::string text;
    int readError = 0;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        char chunk[4096];
        size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
        if (std::ferror(file)) readError = errno;
        std::fclose(file);
    } else {
        readError = errno;
    }
    if (readError) {
        InputScript script;
        script.error = path + ": cannot read the input script: " + std::strerror(readError);
        return script;
    }
    return ParseInputScript(text, path);
}

}  // namespace host
