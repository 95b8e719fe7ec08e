/*
 * Writes each event as one flushed line to a sink shared by the whole process, which is set from
 * outside and not closed here.
 */
#include "machine/trace.h"

#include <cstdarg>

#include "machine/machine.h"

namespace machine {

namespace {
std::FILE* gSink = nullptr;
}

void SetTraceSink(std::FILE* sink) { gSink = sink; }
bool TraceEnabled() { return gSink != nullptr; }

void Trace(const char* format, ...) {
    if (!gSink) return;
    // Events traced while no machine exists get time 0.
    long long ms = Machine::HasCurrent() ? Machine::Current().Now() / kMillisecond : 0;
    std::fprintf(gSink, "%lld ", ms);
    va_list args;
    va_start(args, format);
    std::vfprintf(gSink, format, args);
    va_end(args);
    std::fputc('\n', gSink);
    std::fflush(gSink);
}

}  // namespace machine
