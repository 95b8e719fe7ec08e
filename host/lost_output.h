// An output the player asked for (--trace, --audio-out, --record, --com1) that cannot be
// written whole: one message naming the file and the system's reason when it happens, the
// game plays on, and the program ends with kOutputLost unless the game's own status is
// already a failure.
#pragma once
#include <string>

namespace host {

constexpr int kOutputLost = 4;

// The program named in the messages.
void SetLostOutputProgram(const std::string& program);
// Prints "<program>: <what>" on standard error and marks the run's end status.
void ReportLostOutput(const std::string& what);
bool AnyOutputLost();
// For an exit handler run after every output's own: the status the process ends with.
int EndStatus(int gameStatus);

}  // namespace host
