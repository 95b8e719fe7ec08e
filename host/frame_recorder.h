// --record DIR: a PNG of every presented frame that looks different from the one before,
// named by the virtual time of its retrace in milliseconds ("00012345.png"). --record
// FILE.mkv: those frames and the card's sound in one video file.
#pragma once
#include <memory>
#include <mutex>
#include <string>

#include "host/video_file.h"

#include "machine/hardware/vga.h"
#include "machine/types.h"

namespace host {

class FrameRecorder {
public:
    // `program` names the program in the notes on what a container leaves out; a failed
    // write is a lost output (host/lost_output.h). `squarePixels`: the video file is shown
    // as the pixels stand (--aspect 1:1) rather than as 4:3.
    FrameRecorder(std::string dir, std::string program, bool squarePixels = false);

    // A video file is opened here; gives what went wrong, or "".
    std::string Open();
    void Present(const machine::VgaFrame& frame, machine::Nanoseconds at);
    // Where the machine's sound goes to be recorded too; null for a folder of pictures.
    machine::SoundSink* soundSink() { return video_ ? &sound_ : nullptr; }
    // Completes a video file (nothing for a folder); nothing is recorded after it. Safe from
    // another thread (the watchdog's), which gives up on a recorder held for a second.
    void Finish();

    static std::string FileName(machine::Nanoseconds at);

private:
    // The card's sound on its way into the video file, under the recorder's lock.
    class LockedSound final : public machine::SoundSink {
    public:
        explicit LockedSound(FrameRecorder& recorder) : recorder_(recorder) {}
        void Sample(machine::Nanoseconds at, uint8_t value, machine::Nanoseconds period) override;

    private:
        FrameRecorder& recorder_;
    };

    bool LooksLikeLast(const machine::VgaFrame& frame) const;
    void Stop(const std::string& error);

    std::string dir_;
    std::string program_;
    bool squarePixels_;
    std::timed_mutex lock_;
    LockedSound sound_{*this};
    bool haveLast_ = false;
    bool stopped_ = false;  // after a failed write or the end nothing more is written
    machine::VgaFrame last_;
    std::unique_ptr<VideoFile> video_;
};

// Makes the folder (and its parents) when missing, or a video file's folder; gives what went
// wrong, or "". An empty name asks for no recording.
std::string MakeRecordFolder(const std::string& dir);

// True when every pixel of the two frames shows the same colour.
bool FramesLookAlike(const machine::VgaFrame& a, const machine::VgaFrame& b);

}  // namespace host
