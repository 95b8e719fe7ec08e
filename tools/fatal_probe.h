// Runs one step of the games' own loading in a child process. The games end the program at
// a bad file; a checker that wants the games' very message, and then the next file, lets
// the step end a copy of itself.
#pragma once
#include <functional>
#include <optional>
#include <string>

// What the step wrote to standard output when it ended the program, or nothing when it
// returned.
std::optional<std::string> FatalMessageOf(const std::function<void()>& step);
