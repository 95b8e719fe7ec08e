// An emulated PC whose game directory is a fresh directory of the test's own.
#pragma once
#include "machine/standard_pc.h"
#include "tests/support/program_run.h"

namespace test_support {

inline machine::Machine& MachineOn(const TempDir& dir) {
    machine::StandardPcConfig config;
    config.machine.gameDir = dir.path().string();
    return machine::BuildStandardPc(config);
}

}  // namespace test_support
