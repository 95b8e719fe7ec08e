#include "machine/hardware/frame_timing.h"

namespace machine {

namespace {
// The frame timer's retrace times are where the beam reaches the retrace start line.
int64_t RetraceStartDot(const FrameTiming& timing) {
    return int64_t(timing.retraceStartLine) * timing.dotsPerLine;
}
}  // namespace

BeamPosition FrameTiming::BeamAt(Nanoseconds t) const {
    int64_t dotsPerFrame = DotsPerFrame();
    int64_t phase = t % retracePeriod;
    int64_t dotsIntoFrame = phase * dotsPerFrame / retracePeriod;
    int64_t dot = (RetraceStartDot(*this) + dotsIntoFrame) % dotsPerFrame;
    return {int(dot / dotsPerLine), int(dot % dotsPerLine)};
}

Nanoseconds FrameTiming::NextBeamTime(int line, int dot, Nanoseconds notBefore) const {
    int64_t dotsPerFrame = DotsPerFrame();
    int64_t target = int64_t(line) * dotsPerLine + dot;
    int64_t dotsIntoFrame =
        ((target - RetraceStartDot(*this)) % dotsPerFrame + dotsPerFrame) % dotsPerFrame;
    // Rounded up, so that the beam has reached the dot at the time given.
    Nanoseconds at = notBefore - notBefore % retracePeriod + DotsTime(dotsIntoFrame);
    return at < notBefore ? at + retracePeriod : at;
}

int64_t FrameTiming::DotsBetween(Nanoseconds from, Nanoseconds to) const {
    return ((to - from) * DotsPerFrame() + retracePeriod / 2) / retracePeriod;
}

Nanoseconds FrameTiming::DotsTime(int64_t dots) const {
    return (dots * retracePeriod + DotsPerFrame() - 1) / DotsPerFrame();
}

Nanoseconds FrameTiming::LastRetraceEnd(Nanoseconds t) const {
    return NextBeamTime(retraceEndLine, 0, t - retracePeriod + 1);
}

}  // namespace machine
