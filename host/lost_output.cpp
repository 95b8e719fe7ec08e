/*
 * Prints output failures on standard error and keeps them in one process-wide flag, which later
 * turns a successful end status into kOutputLost.
 */
#include "host/lost_output.h"

#include <atomic>
#include <cstdio>

namespace host {

namespace {
// No lock guards it, so it is to be set before another thread can report.
std::string gProgram = "game";
// The watchdog's thread reports too.
std::atomic<bool> gLost{false};
}  // namespace

void SetLostOutputProgram(const std::string& program) { gProgram = program; }

void ReportLostOutput(const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", gProgram.c_str(), what.c_str());
    std::fflush(stderr);
    gLost = true;
}

bool AnyOutputLost() { return gLost; }

int EndStatus(int gameStatus) { return gameStatus == 0 && gLost ? kOutputLost : gameStatus; }

}  // namespace host
