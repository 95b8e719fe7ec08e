// --record DIR: a PNG of every presented frame that looks different from the one before,
// named by the virtual time of its retrace in milliseconds ("00012345.png"). --record
// FILE.mkv: those frames and the card's sound in one video file.
#pragma once
#include <memory>
#include <string>

#include "host/video_file.h"

#include "machine/types.h"
#include "machine/vga.h"

namespace host {

class FrameRecorder {
public:
    // `program` names the program in the one message of a failed write.
    FrameRecorder(std::string dir, std::string program);

    // A video file is opened here; gives what went wrong, or "".
    std::string Open();
    void Present(const machine::VgaFrame& frame, machine::Nanoseconds at);
    // Where the machine's sound goes to be recorded too; null for a folder of pictures.
    machine::SoundSink* soundSink() { return video_.get(); }
    // Completes a video file; nothing for a folder.
    void Finish();

    static std::string FileName(machine::Nanoseconds at);

private:
    bool LooksLikeLast(const machine::VgaFrame& frame) const;
    void Stop(const std::string& error);

    std::string dir_;
    std::string program_;
    bool haveLast_ = false;
    bool failed_ = false;  // after a failed write nothing more is written
    machine::VgaFrame last_;
    std::unique_ptr<VideoFile> video_;
};

// Makes the folder (and its parents) when missing, or a video file's folder; gives what went
// wrong, or "". An empty name asks for no recording.
std::string MakeRecordFolder(const std::string& dir);

// True when every pixel of the two frames shows the same colour.
bool FramesLookAlike(const machine::VgaFrame& a, const machine::VgaFrame& b);

}  // namespace host
