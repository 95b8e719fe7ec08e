// The VGA's frame timing in the 320 x 200 x 256 mode: the beam's place in time. The frame
// timer, the input status register and both light guns follow it.
#pragma once
#include <cstdint>

#include "machine/types.h"

namespace machine {

// Where the beam is in the frame: line 0 and dot 0 are the first displayed.
struct BeamPosition {
    int line;
    int dot;
    int PixelX() const { return dot / 2; }   // each pixel of the 320 mode is 2 dots
    int PixelY() const { return line / 2; }  // each row of the 200 mode is 2 lines
    friend bool operator==(const BeamPosition&, const BeamPosition&) = default;
};

struct FrameTiming {
    int dotsPerLine;
    int linesPerFrame;
    int visibleDots;
    int visibleLines;
    int retraceStartLine;
    int retraceEndLine;
    int horizontalSyncDot;  // the dot of each line at which the horizontal sync begins
    // A retrace starts at every multiple of it: the dots of a frame at the dot clock, rounded
    // up to the nanosecond.
    Nanoseconds retracePeriod;

    int64_t DotsPerFrame() const { return int64_t(dotsPerLine) * linesPerFrame; }
    bool Visible(BeamPosition beam) const {
        return beam.line < visibleLines && beam.dot < visibleDots;
    }
    // The beam at virtual time t.
    BeamPosition BeamAt(Nanoseconds t) const;
    // The first time, not before `notBefore`, at which the beam is at the given line and dot.
    Nanoseconds NextBeamTime(int line, int dot, Nanoseconds notBefore) const;
    // Dots of the dot clock between two times, to the nearest dot.
    int64_t DotsBetween(Nanoseconds from, Nanoseconds to) const;
    // The time, rounded up, that so many dots of the dot clock take.
    Nanoseconds DotsTime(int64_t dots) const;
    // The start of the last vertical sync end (the beam at the retrace end line) at or
    // before t.
    Nanoseconds LastRetraceEnd(Nanoseconds t) const;
};

}  // namespace machine
