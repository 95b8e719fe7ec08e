/*
 * Sorts a command's arguments into options and positionals, then converts option values when the
 * command asks for them. The constructor checks names only against the given shapes; ranges are
 * checked later by ParseNumber. Mistakes are thrown as UsageError.
 */
#include "command_line.h"

#include <cstdlib>

CommandLine::CommandLine(const std::vector<std::string>& args,
                         const std::vector<OptionShape>& shapes) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "--" and words with a single dash count as positionals.
        if (arg.rfind("--", 0) != 0 || arg == "--") {
            positionals_.push_back(arg);
            continue;
        }
        std::string name = arg.substr(2);
        const OptionShape* shape = nullptr;
        for (const OptionShape& s : shapes)
            if (name == s.name) shape = &s;
        if (!shape) throw UsageError("unknown option " + arg);
        if (!shape->takesValue) {
            // The empty entry is what lets Has find a flag.
            values_[name] = "";
            continue;
        }
        if (i + 1 >= args.size()) throw UsageError("option " + arg + " needs a value");
        // The next word is taken whatever it looks like, and a repeated option replaces the
        // earlier value.
        values_[name] = args[++i];
    }
}

std::optional<std::string> CommandLine::Value(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string CommandLine::Required(const std::string& name) const {
    auto value = Value(name);
    if (!value) throw UsageError("option --" + name + " is required");
    return *value;
}

long ParseNumber(const std::string& option, const std::string& text, long low, long high) {
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so 12x leaves end at the x. Empty text
    // would otherwise pass as 0.
    if (text.empty() || *end != 0 || value < low || value > high)
        throw UsageError("--" + option + " " + text + ": a number from " + std::to_string(low) +
                         " to " + std::to_string(high) + " is needed");
    return value;
}

// When the margin is refused, *x has already been set.
void ParseWindow(const std::string& text, int16_t* x, int16_t* margin) {
    size_t comma = text.find(',');
    if (comma == std::string::npos) throw UsageError("--window " + text + ": X,MARGIN is needed");
    *x = int16_t(ParseNumber("window", text.substr(0, comma), 0, 319));
    *margin = int16_t(ParseNumber("window", text.substr(comma + 1), 0, 199));
}
