// One input's reader, run as a program of its own inside the fuzz target's process. The engine
// leaves through exit() on bad input, as the game did under DOS, and keeps what it allocated
// until the process ends: here exit() comes back with its status, and every heap block taken
// while the run lasts (the reader's, and those of the PC made for the input) is given back
// when the run ends, whichever way the reader ended.
//
// Programs that use this link with --wrap for exit and the heap's entry points
// (fuzz/CMakeLists.txt). One run at a time; make the input's FreshPc after the run, so that
// the PC is gone before the blocks are given back.
#pragma once
#include <functional>
#include <optional>

namespace fuzz {

class ProgramRun {
public:
    ProgramRun();
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // The status the reader gave to exit(), or nothing when it returned.
    std::optional<int> Run(const std::function<void()>& reader);
};

}  // namespace fuzz
