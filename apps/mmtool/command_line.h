// The arguments of one mmtool command: "--name value" options (or "--flag"), positionals.
#pragma once
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A command line the command cannot take; the message says what is wrong.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct OptionShape {
    const char* name;  // without the leading "--"
    bool takesValue;
};

class CommandLine {
public:
    // Throws UsageError for an option not in `shapes` or one whose value is missing.
    CommandLine(const std::vector<std::string>& args, const std::vector<OptionShape>& shapes);

    bool Has(const std::string& name) const { return values_.count(name) != 0; }
    std::optional<std::string> Value(const std::string& name) const;
    // Throws UsageError when the option is missing.
    std::string Required(const std::string& name) const;
    const std::vector<std::string>& positionals() const { return positionals_; }

private:
    std::map<std::string, std::string> values_;
    std::vector<std::string> positionals_;
};

// Parses "X,MARGIN" as the movie window's left column and bottom margin.
void ParseWindow(const std::string& text, int16_t* x, int16_t* margin);
// Parses a whole decimal number within [low, high]; throws UsageError naming the option.
long ParseNumber(const std::string& option, const std::string& text, long low, long high);
