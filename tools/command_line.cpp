/*
 * Turns a program's table of commands and its arguments into one call of a command's run function
 * and an exit status. RunTool chooses the command; RunCommand parses the remaining words into a
 * CommandLine, answers help and version itself and otherwise calls run. Errors travel as
 * exceptions up to RunCommand, which prints one message on standard error and gives status 1 or 2.
 * Both the getopt tables and the help text are built from the same OptionShape rows.
 */
#include "tools/command_line.h"

#include <getopt.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>

namespace {

namespace fs = std::filesystem;

// RunCommand and ExistingOutputPolicy look up help, version, overwrite and no-clobber as plain
// text, so a name changed here must change there too.
const OptionShape kHelpOption{"help", 'h', "", "print this help and stop"};
const OptionShape kVersionOption{"version", 0, "", "print the version and stop"};
const OptionShape kQuietOption{"quiet", 'q', "", "no summary; only errors are printed"};
const OptionShape kOverwriteOption{"overwrite", 'y', "", "replace outputs that exist"};
const OptionShape kNoClobberOption{"no-clobber", 'n', "",
                                   "keep outputs that exist and do nothing"};

std::vector<OptionShape> AllOptions(const ToolCommand& command) {
    std::vector<OptionShape> options = command.options;
    if (command.writesFiles) {
        options.push_back(kOverwriteOption);
        options.push_back(kNoClobberOption);
    }
    // Every command takes -q; one with progress to hide says so in its own words.
    bool ownQuiet = false;
    // Without this test a command with its own quiet row would show the option twice in its help.
    for (const OptionShape& option : options) ownQuiet |= option.name == kQuietOption.name;
    if (!ownQuiet) options.push_back(kQuietOption);
    options.push_back(kHelpOption);
    options.push_back(kVersionOption);
    return options;
}

std::string Usage(const Tool& tool, const ToolCommand& command) {
    std::string usage = std::string("usage: ") + tool.name;
    if (!command.name.empty()) usage += " " + command.name;
    if (!command.synopsis.empty()) usage += " " + command.synopsis;
    return usage;
}

void PrintCommandHelp(const Tool& tool, const ToolCommand& command, std::FILE* to) {
    std::fprintf(to, "%s\n%s\n%s", Usage(tool, command).c_str(), command.summary.c_str(),
                 command.details.c_str());
    for (const OptionShape& option : AllOptions(command)) {
        // Four spaces take the place of "-q, ", so the long names line up whether or not an option
        // has a letter.
        std::string form = option.letter ? std::string("-") + option.letter + ", " : "    ";
        form += "--" + option.name;
        if (!option.valueName.empty()) form += " " + option.valueName;
        // A form longer than 24 characters would push its help out of the column, so the help
        // moves to the next line, padded to the same place.
        if (form.size() > 24) {
            std::fprintf(to, "  %s\n  %-24s %s\n", form.c_str(), "", option.help.c_str());
        } else {
            std::fprintf(to, "  %-24s %s\n", form.c_str(), option.help.c_str());
        }
    }
}

void PrintToolHelp(const Tool& tool) {
    std::printf("%s: %s\n", tool.name, tool.summary);
    for (const ToolCommand& command : tool.commands) {
        std::printf("\n");
        PrintCommandHelp(tool, command, stdout);
    }
}

// Matches whole names only, unlike long options, which getopt_long also takes by unique prefix.
// The pointer leads into tool.commands and lasts no longer than that vector.
const ToolCommand* FindCommand(const Tool& tool, const std::string& name) {
    for (const ToolCommand& command : tool.commands)
        if (command.name == name) return &command;
    return nullptr;
}

// The text of a failure, without the decoration some library exceptions add.
std::string Reason(const std::exception& e) {
    if (auto* filesystem = dynamic_cast<const fs::filesystem_error*>(&e)) {
        std::string reason = filesystem->path1().string() + ": " + filesystem->code().message();
        return filesystem->path1().empty() ? filesystem->code().message() : reason;
    }
    return e.what();
}

int RunCommand(const Tool& tool, const ToolCommand& command, const std::string& shownName,
               const std::vector<std::string>& args) {
    try {
        // Parsing comes first, so an unknown option is a usage error even beside --help. A
        // required option is missed only when run asks for it, so --help works without it.
        CommandLine line(args, AllOptions(command));
        if (line.Has("help")) {
            PrintCommandHelp(tool, command, stdout);
            return kExitDone;
        }
        if (line.Has("version")) {
            std::printf("%s %s\n", tool.name, DUSK_VERSION);
            return kExitDone;
        }
        if (line.Has("overwrite") && line.Has("no-clobber"))
            throw UsageError("--overwrite and --no-clobber exclude each other");
        return command.run(line);
    } catch (const UsageError& e) {
        // UsageError and bad_alloc both derive from std::exception, so their handlers must precede
        // the general one. This one returns its own status; the other two fall through to
        // kExitFailed.
        std::fprintf(stderr, "%s: %s (see %s --help)\n", shownName.c_str(), e.what(),
                     shownName.c_str());
        return kExitUsage;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s: out of memory\n", shownName.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", shownName.c_str(), Reason(e).c_str());
    }
    return kExitFailed;
}

}  // namespace

CommandLine::CommandLine(const std::vector<std::string>& args,
                         const std::vector<OptionShape>& shapes) {
    // Lies above every character code, so an option without a letter gets a code that no letter
    // can equal: the one at index 3 returns 259.
    constexpr int kLongOnly = 256;
    std::string letters = ":";  // report a missing value as ':' rather than '?'
    std::vector<option> table;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const OptionShape& shape = shapes[i];
        int hasValue = shape.valueName.empty() ? no_argument : required_argument;
        // The table borrows the name's characters from shapes, which therefore has to live until
        // parsing ends; what is kept afterwards is copied into values_ and positionals_.
        table.push_back({shape.name.c_str(), hasValue, nullptr,
                         shape.letter ? shape.letter : kLongOnly + int(i)});
        if (shape.letter) letters += std::string(1, shape.letter) + (hasValue ? ":" : "");
    }
    table.push_back({nullptr, 0, nullptr, 0});

    // getopt_long wants writable char pointers and reorders them, so it works on copies. It skips
    // element 0, hence the "tool" placeholder, which goes in before the pointers are taken because
    // inserting moves the strings.
    std::vector<std::string> copies = args;
    copies.insert(copies.begin(), "tool");
    std::vector<char*> argv;
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // Silences getopt's own messages; the UsageErrors below carry the text instead.
    opterr = 0;
    optind = 0;  // start afresh: getopt keeps its place between command lines
    int found;
    while ((found = getopt_long(int(copies.size()), argv.data(), letters.c_str(), table.data(),
                                nullptr)) != -1) {
        const std::string given = argv[optind - 1];
        if (found == '?') {
            // An unknown letter is left in optopt, while an unknown long name leaves 0 there and
            // is quoted from the word itself, cut at the equals sign: "--foo=3" is reported as
            // "--foo".
            if (optopt && optopt < kLongOnly)
                throw UsageError(std::string("unknown option -") + char(optopt));
            throw UsageError("unknown or ambiguous option " + given.substr(0, given.find('=')));
        }
        if (found == ':') throw UsageError("option " + given + " needs a value");
        const OptionShape* shape = nullptr;
        for (size_t i = 0; i < shapes.size(); ++i)
            if (found == (shapes[i].letter ? shapes[i].letter : kLongOnly + int(i)))
                shape = &shapes[i];
        // A repeated option overwrites its earlier value. One without a value stores an empty
        // text, so Has still finds it.
        values_[shape->name] = optarg ? optarg : "";
    }
    // getopt_long moved the positionals behind the options.
    for (size_t i = size_t(optind); i < copies.size(); ++i) positionals_.push_back(argv[i]);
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
    // strtol stops at the first character it can't use, so "12x" leaves end on the x and is
    // refused. Empty text leaves end on the terminator and needs its own test. A number too big
    // for long comes back as the nearest limit of long, which the range test then judges.
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != 0 || value < low || value > high)
        throw UsageError("--" + option + " " + text + ": a number from " + std::to_string(low) +
                         " to " + std::to_string(high) + " is needed");
    return value;
}

ExistingOutput ExistingOutputPolicy(const CommandLine& line) {
    if (line.Has("overwrite")) return ExistingOutput::kReplaced;
    if (line.Has("no-clobber")) return ExistingOutput::kKept;
    return ExistingOutput::kRefused;
}

bool MayWrite(const std::vector<std::string>& outputs, const std::vector<std::string>& inputs,
              ExistingOutput policy) {
    for (const std::string& output : outputs) {
        if (output == "-") continue;
        std::error_code error;
        // equivalent recognises one existing file under two names, such as a link; comparing the
        // resolved paths also covers different spellings of a path that does not exist yet.
        for (const std::string& input : inputs)
            if (input != "-" && (fs::equivalent(input, output, error) ||
                                 fs::weakly_canonical(input, error) ==
                                     fs::weakly_canonical(output, error)))
                throw std::runtime_error(output + ": is also an input; the output must be another file");
        if (fs::is_directory(output, error))
            throw std::runtime_error(output + ": is a directory, not a file");
        if (!fs::exists(output, error)) continue;
        if (policy == ExistingOutput::kRefused)
            throw std::runtime_error(output + ": exists (-y replaces it, -n keeps it)");
        // One existing output stops the whole set, and the outputs after it are not examined.
        if (policy == ExistingOutput::kKept) {
            std::fprintf(stderr, "%s: exists; kept, nothing done\n", output.c_str());
            return false;
        }
    }
    return true;
}

int RunTool(const Tool& tool, int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // A sole command with an empty name gets all the arguments; otherwise the first word must be a
    // command, --help, -h or --version.
    const bool hasCommands = !(tool.commands.size() == 1 && tool.commands[0].name.empty());
    if (!hasCommands) return RunCommand(tool, tool.commands[0], tool.name, args);
    const std::string first = args.empty() ? "" : args[0];
    if (first == "--help" || first == "-h") {
        PrintToolHelp(tool);
        return kExitDone;
    }
    if (first == "--version") {
        std::printf("%s %s\n", tool.name, DUSK_VERSION);
        return kExitDone;
    }
    const ToolCommand* command = FindCommand(tool, first);
    if (!command) {
        std::fprintf(stderr, "%s: %s (see %s --help)\nusage: %s COMMAND [options]; commands:",
                     tool.name, first.empty() ? "no command given" : ("unknown command " + first).c_str(),
                     tool.name, tool.name);
        for (const ToolCommand& c : tool.commands) std::fprintf(stderr, " %s", c.name.c_str());
        std::fprintf(stderr, "\n");
        return kExitUsage;
    }
    // Left in place, the command's name would turn up as its first positional.
    args.erase(args.begin());
    return RunCommand(tool, *command, std::string(tool.name) + " " + command->name, args);
}
