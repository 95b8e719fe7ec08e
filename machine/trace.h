// The trace: one line per event, "<ms> <event> <arguments>", with the virtual time of the
// machine in milliseconds. The host chooses where it goes; without a sink nothing is written.
#pragma once
#include <cstdio>

namespace machine {

void SetTraceSink(std::FILE* sink);
bool TraceEnabled();
void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace machine
