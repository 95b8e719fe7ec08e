// The engine leaves through exit() on bad input, as the game did under DOS. A fuzz target runs
// many inputs in one process, so a reader runs here as in a program of its own: its exit()
// comes back with the status, and what it allocated from the C heap is given back after it,
// whichever way it ended (the game keeps such blocks until the process ends).
//
// Programs that use this link with --wrap for exit, malloc, calloc, realloc and free
// (fuzz/CMakeLists.txt).
#pragma once
#include <functional>
#include <optional>

namespace fuzz {

// Runs the reader; the status it gave to exit(), or nothing when it returned.
std::optional<int> RunAsProgram(const std::function<void()>& reader);

}  // namespace fuzz
