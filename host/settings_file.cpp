/*
 * Turns "key = value" text into HostOptions and options back into such text. LoadSettings reads
 * the file and hands it to ParseSettings, which splits it into lines and passes each pair to
 * ApplyLine; that binds a control's inputs or goes through ApplySetting. FormatSettings goes the
 * other way, taking the values from kShowSetting. The same table decides which plain keys
 * ApplyLine accepts, so reading and showing cover the same settings.
 */
#include "host/settings_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "host/text_file.h"

namespace host {

namespace {

constexpr std::string_view kBindPrefix = "bind.";

std::string YesNo(bool flag) { return flag ? "yes" : "no"; }

// Plain hexadecimal without a prefix: 0x220 gives "220".
std::string Hex(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%X", value);
    return text;
}

// The values of a setting in effect, one a line; none when it is not set.
using Shown = std::vector<std::string>;
Shown One(const std::string& value) { return {value}; }
// An empty value gives no line here, where One would give a line with nothing after the "=".
// FormatSettings then shows the setting as a comment.
Shown IfSet(const std::string& value) { return value.empty() ? Shown() : One(value); }
template <typename T>
Shown IfSet(const std::optional<T>& value) {
    return value ? One(std::to_string(*value)) : Shown();
}

// Besides showing values, this is the list of keys a settings file may hold: a setting without an
// entry is refused by ApplyLine and shown as not set by FormatSettings. The transparent comparison
// lets a string_view be looked up without making a string.
const std::map<std::string, Shown (*)(const HostOptions&), std::less<>> kShowSetting = {
    {"dir", [](const HostOptions& o) { return One(o.dir); }},
    {"headless", [](const HostOptions& o) { return One(YesNo(o.headless)); }},
    {"speed",
     [](const HostOptions& o) {
         return One(o.speed == machine::TimeMode::kFast ? "fast" : "real");
     }},
    {"until", [](const HostOptions& o) { return IfSet(o.untilMs); }},
    {"script", [](const HostOptions& o) { return IfSet(o.scriptFile); }},
    {"trace", [](const HostOptions& o) { return IfSet(o.traceFile); }},
    {"com1", [](const HostOptions& o) { return IfSet(o.com1File); }},
    {"mount",
     [](const HostOptions& o) {
         Shown mounts;
         // One value for each mount, so each gets its own line, such as "mount = C=games".
         for (const MountOption& m : o.mounts) mounts.push_back(std::string(1, m.drive) + "=" + m.dir);
         return mounts;
     }},
    {"mem", [](const HostOptions& o) { return One(std::to_string(o.memKb)); }},
    {"sb",
     [](const HostOptions& o) {
         const SoundCardOption& card = o.soundCard;
         // Port 0x220, IRQ 7 and DMA 1 give "A220,I7,D1".
         return One("A" + Hex(card.port) + ",I" + std::to_string(card.irq) + ",D" +
                    std::to_string(card.dma));
     }},
    {"no-sb", [](const HostOptions& o) { return One(YesNo(!o.soundCard.present)); }},
    {"audio-out", [](const HostOptions& o) { return IfSet(o.audioOut); }},
    {"scale",
     [](const HostOptions& o) { return o.scale ? One(std::to_string(o.scale)) : Shown(); }},
    {"aspect", [](const HostOptions& o) { return One(o.aspect == Aspect::k1x1 ? "1:1" : "4:3"); }},
    {"fullscreen", [](const HostOptions& o) { return One(YesNo(o.fullscreen)); }},
    {"border", [](const HostOptions& o) { return One(std::to_string(o.border)); }},
    {"volume", [](const HostOptions& o) { return One(std::to_string(o.volume)); }},
    {"mute", [](const HostOptions& o) { return One(YesNo(o.mute)); }},
    {"record", [](const HostOptions& o) { return IfSet(o.record); }},
    {"seed", [](const HostOptions& o) { return IfSet(o.seed); }},
};

bool Repeatable(std::string_view key) { return key == "mount"; }

// A path as a shell would take it from the command line: "~/" is the home directory (in a
// mount, after its "X=").
std::string ExpandHome(std::string_view key, std::string_view value) {
    constexpr std::string_view kPathKeys[] = {"dir", "script", "trace", "com1",
                                              "mount", "audio-out", "record"};
    // Other settings keep a leading "~/" as it is written.
    if (std::find(std::begin(kPathKeys), std::end(kPathKeys), key) == std::end(kPathKeys))
        return std::string(value);
    // The path in "C=~/games" starts at 2, after the drive and its "="; without such a prefix it
    // starts at 0.
    size_t at = key == "mount" && value.size() >= 2 && value[1] == '=' ? 2 : 0;
    const char* home = std::getenv("HOME");
    if (!home || value.substr(at, 2) != "~/") return std::string(value);
    // Skips the "~" alone and keeps its slash: with HOME set to "/h", "C=~/games" becomes
    // "C=/h/games".
    return std::string(value.substr(0, at)) + home + std::string(value.substr(at + 1));
}

// Stores one "key = value"; gives what is wrong, or "".
std::string ApplyLine(std::string_view key, std::string_view value, HostOptions& options) {
    // A key shorter than the prefix is no trouble: substr gives what there is and the comparison
    // fails.
    if (key.substr(0, kBindPrefix.size()) == kBindPrefix) {
        std::optional<Control> control = ControlByName(key.substr(kBindPrefix.size()));
        if (!control) return "unknown control '" + std::string(key.substr(kBindPrefix.size())) + "'";
        std::vector<std::string> inputs;
        // The list is parsed before the control is bound, so a bad list leaves the binding as it
        // was.
        if (std::string error = ParseInputList(value, &inputs); !error.empty()) return error;
        options.inputMap.Bind(*control, std::move(inputs));
        return "";
    }
    if (!kShowSetting.contains(key)) return "unknown setting '" + std::string(key) + "'";
    // ApplySetting answers with what it expected, or with an empty string when it took the value.
    // The message quotes the value as written in the file, before "~/" is expanded.
    std::string expected = ApplySetting(options, std::string(key), ExpandHome(key, value));
    if (!expected.empty()) return std::string(key) + " = " + std::string(value) + ": " + expected;
    return "";
}

}  // namespace

// Gives "" when neither variable yields a base directory; LoadSettings takes that as having no
// file. With only HOME set to "/h" the path is "/h/.config/duskrider/duskrider.conf".
std::string SettingsFilePath() {
    // A relative XDG_CONFIG_HOME is to be ignored, as the base directory rules say.
    std::string base;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        base = config;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.config";
    else
        return "";
    return base + "/duskrider/duskrider.conf";
}

// Stops at the first bad line and reports it as "file:line: reason". Blank and comment lines count
// too, so the number matches what an editor shows.
Settings ParseSettings(std::string_view text, const std::string& fileName) {
    Settings settings;
    std::map<std::string, int, std::less<>> firstLine;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        size_t end = text.find('\n');
        std::string_view line = TrimBlanks(text.substr(0, end));
        // A last line without a newline leaves the text empty, which ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // A "#" starts a comment only at the beginning of a line; later on it belongs to the key
        // or the value.
        if (line.empty() || line[0] == '#') continue;
        std::string error;
        size_t equals = line.find('=');
        // Only the first "=" divides the line: "mount = C=~/games" has the key "mount" and the
        // value "C=~/games". Without any "=" the key is the whole line, and the check below
        // refuses it before the value is cut out.
        std::string_view key = TrimBlanks(line.substr(0, equals));
        if (line.find('\0') != std::string_view::npos) {
            // No setting holds one, and the options would end their value at it.
            error = "a NUL byte is no text";
        } else if (equals == std::string_view::npos || key.empty()) {
            error = "expected key = value";
        } else if (auto seen = firstLine.find(key); seen != firstLine.end() && !Repeatable(key)) {
            error = std::string(key) + " is set twice (first on line " +
                    std::to_string(seen->second) + ")";
        } else {
            // Bindings are recorded under their full "bind." key, so each control can be set once.
            // For a repeated mount, emplace keeps the first line's number.
            firstLine.emplace(std::string(key), lineNumber);
            error = ApplyLine(key, TrimBlanks(line.substr(equals + 1)), settings.options);
        }
        if (!error.empty()) {
            // Lines before the bad one have already been applied; starting afresh keeps half a
            // file from taking effect.
            settings.options = HostOptions();
            settings.error = fileName + ":" + std::to_string(lineNumber) + ": " + error;
            return settings;
        }
    }
    return settings;
}

Settings LoadSettings(const std::string& path) {
    Settings settings;
    if (path.empty()) return settings;
    std::string text;
    if (int error = ReadWholeFile(path, &text)) {
        // A file that does not exist is no error: the defaults stand. Any other failure is
        // reported.
        if (error != ENOENT)
            settings.error = path + ": cannot read the settings file: " + std::strerror(error);
        return settings;
    }
    return ParseSettings(text, path);
}

// Set values are written in the syntax ParseSettings reads, and the explanations as comments it
// skips.
std::string FormatSettings(const HostOptions& options, const std::string& path) {
    std::string text = "# Duskrider's settings";
    if (!path.empty()) text += ", read from " + path;
    text +=
        ".\n# \"key = value\" lines; the command line's options win over them. A line that "
        "begins\n# with \"#\" is a comment: a setting shown that way is not set.\n";
    for (const SettingOption& setting : SettingOptions()) {
        text += "\n# " + std::string(setting.help) + "\n";
        auto show = kShowSetting.find(setting.name);
        // No entry in the table counts the same as no value.
        Shown values = show == kShowSetting.end() ? Shown() : show->second(options);
        for (const std::string& value : values) text += setting.name + " = " + value + "\n";
        // The commented line shows the form to fill in: the name of the value, or "yes" for a
        // setting that names none.
        if (values.empty())
            text += "# " + setting.name + " = " + (setting.valueName ? setting.valueName : "yes") + "\n";
    }
    text += "\n# What the keys, mouse buttons and controller buttons do: the inputs of each\n"
            "# control, by comma (none: nothing does it).\n";
    for (const ControlInfo& info : Controls())
    {
        // A control without inputs is still written as a live line, "bind.name =", because having
        // none is itself a choice; commented out, it would read as not set.
        std::string inputs = FormatInputList(options.inputMap.Inputs(info.control));
        text += "# " + std::string(info.help) + "\n" + std::string(kBindPrefix) + info.name +
                " =" + (inputs.empty() ? "" : " " + inputs) + "\n";
    }
    return text;
}

}  // namespace host
