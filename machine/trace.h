// The trace: one line per event, "<ms> <event> <arguments>", with the virtual time of the
// machine in milliseconds. The host chooses where it goes; without a sink nothing is written.
#pragma once
#include <cstdio>

namespace machine {

// `failed` hears once, with errno, when the sink cannot take a line; nothing more is
// written to it then.
void SetTraceSink(std::FILE* sink, void (*failed)(int error) = nullptr);
bool TraceEnabled();
void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace machine
