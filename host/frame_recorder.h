// --record DIR: a PNG of every presented frame that looks different from the one before,
// named by the virtual time of its retrace in milliseconds ("00012345.png").
#pragma once
#include <string>

#include "machine/types.h"
#include "machine/vga.h"

namespace host {

class FrameRecorder {
public:
    // `program` names the program in the one message of a failed write.
    FrameRecorder(std::string dir, std::string program);

    void Present(const machine::VgaFrame& frame, machine::Nanoseconds at);

    static std::string FileName(machine::Nanoseconds at);

private:
    bool LooksLikeLast(const machine::VgaFrame& frame) const;

    std::string dir_;
    std::string program_;
    bool haveLast_ = false;
    bool failed_ = false;  // after a failed write nothing more is written
    machine::VgaFrame last_;
};

// Makes the folder (and its parents) when missing; gives what went wrong, or "". An empty
// name asks for no recording.
std::string MakeRecordFolder(const std::string& dir);

// True when every pixel of the two frames shows the same colour.
bool FramesLookAlike(const machine::VgaFrame& a, const machine::VgaFrame& b);

}  // namespace host
