// Runs one step of the games' own loading in a child process. The games end the program at
// a bad file; a checker that wants the games' very message, and then the next file, lets
// the step end a copy of itself.
#pragma once
#include <functional>
#include <optional>
#include <string>

struct StepOutcome {
    bool ended;          // the step ended the program
    std::string output;  // what it wrote to standard output
};
StepOutcome RunStepInChild(const std::function<void()>& step);

// What the step wrote to standard output when it ended the program, or nothing when it
// returned.
std::optional<std::string> FatalMessageOf(const std::function<void()>& step);
