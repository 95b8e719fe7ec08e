// One way for every tool to read its command line and end: GNU-style options through
// getopt_long ("--out FILE", "--out=FILE", "-o FILE", unique prefixes of long names, "--" to
// end the options, "-" as a file name), --help, --version and -q/--quiet (no summary) on
// every command, and the exit statuses 0 done, 1 the work failed, 2 a usage error.
#pragma once
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// A command line the command cannot take; the message says what is wrong.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct OptionShape {
    std::string name;       // without the leading "--"
    char letter = 0;        // the short form, or 0
    std::string valueName;  // empty for an option without a value
    std::string help;
};

class CommandLine {
public:
    // Throws UsageError for an option not in `shapes` or one whose value is missing.
    CommandLine(const std::vector<std::string>& args, const std::vector<OptionShape>& shapes);

    bool Has(const std::string& name) const { return values_.count(name) != 0; }
    // The last value given.
    std::optional<std::string> Value(const std::string& name) const;
    // Throws UsageError when the option is missing.
    std::string Required(const std::string& name) const;
    const std::vector<std::string>& positionals() const { return positionals_; }

private:
    std::map<std::string, std::string> values_;
    std::vector<std::string> positionals_;
};

// Parses a whole decimal number within [low, high]; throws UsageError naming the option.
long ParseNumber(const std::string& option, const std::string& text, long low, long high);

// Tools that write files: -y/--overwrite replaces an existing output, -n/--no-clobber keeps
// it and skips the work; without either an existing output is refused.
enum class ExistingOutput { kRefused, kReplaced, kKept };
ExistingOutput ExistingOutputPolicy(const CommandLine& line);
// True when the work may go on and write `outputs`. Throws std::runtime_error for an output
// that is one of the `inputs` or a directory, or that exists under kRefused. Gives false,
// after saying so on standard error, when an output exists under kKept.
bool MayWrite(const std::vector<std::string>& outputs, const std::vector<std::string>& inputs,
              ExistingOutput policy);

struct ToolCommand {
    std::string name;      // empty for a tool without commands
    std::string synopsis;  // the arguments after the command's name
    std::string summary;   // one line
    std::string details;   // more lines of help, each ending in a line feed; may be empty
    std::vector<OptionShape> options;
    bool writesFiles = false;  // takes -y/--overwrite and -n/--no-clobber
    int (*run)(const CommandLine& line) = nullptr;
};

struct Tool {
    const char* name;
    const char* summary;
    std::vector<ToolCommand> commands;
};

// Parses the command line, prints help or the version when asked, runs the command and
// turns its errors into one line on standard error and the exit status.
int RunTool(const Tool& tool, int argc, char** argv);
