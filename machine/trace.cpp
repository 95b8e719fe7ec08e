/*
 * Writes printf-style trace lines stamped with virtual milliseconds to a stream set beforehand,
 * and goes quiet after the first failed write.
 */
#include "machine/trace.h"

#include <cerrno>
#include <cstdarg>

#include "machine/machine.h"

namespace machine {

namespace {
std::FILE* gSink = nullptr;
void (*gFailed)(int error) = nullptr;
bool gBroken = false;
}  // namespace

void SetTraceSink(std::FILE* sink, void (*failed)(int error)) {
    gSink = sink;
    gFailed = failed;
    gBroken = false;
}
bool TraceEnabled() { return gSink != nullptr; }

void Trace(const char* format, ...) {
    if (!gSink || gBroken) return;
    long long ms = Machine::HasCurrent() ? Machine::Current().Now() / kMillisecond : 0;
    std::fprintf(gSink, "%lld ", ms);
    va_list args;
    va_start(args, format);
    std::vfprintf(gSink, format, args);
    va_end(args);
    std::fputc('\n', gSink);
    // Flushing each line brings a write error out at once. The flag is set before the call-back,
    // so a Trace call made inside it returns early.
    if (std::fflush(gSink) != 0 || std::ferror(gSink)) {
        gBroken = true;
        if (gFailed) gFailed(errno);
    }
}

}  // namespace machine
