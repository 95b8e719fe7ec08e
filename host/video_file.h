// A video file for --record FILE.mkv, written by VideoFileWriter. The writer and FFmpeg's
// libraries are a module of their own (libdusk_video.so, beside the program) that is loaded
// only by a run that records a video file: every other run starts without them.
#pragma once
#include <memory>
#include <string>

#include "machine/hardware/vga.h"
#include "machine/sound_sink.h"
#include "machine/types.h"

namespace host {

// VideoFileWriter's calls, as the module hands them out.
class VideoFile : public machine::SoundSink {
public:
    // Gives what went wrong, or "". `notes` gets what the container leaves out. The picture
    // is marked to be shown at 4:3, or with square pixels.
    virtual std::string Open(const std::string& path, bool squarePixels,
                             std::string* notes) = 0;
    // The frame shows from `at` until the next one; gives what went wrong, or "".
    virtual std::string Frame(const machine::VgaFrame& frame, machine::Nanoseconds at) = 0;
    // Writes what is still held and the file's end; gives what went wrong, or "".
    virtual std::string Close() = 0;
};

// What the module gives: its one exported name is kVideoFileEntry.
struct VideoFileModule {
    // Whether the name asks for a video file rather than a folder of pictures.
    bool (*isVideoName)(const std::string& path);
    VideoFile* (*make)();
};
using VideoFileEntry = const VideoFileModule* (*)();
inline constexpr const char* kVideoFileEntry = "DuskVideoFileModule";
inline constexpr const char* kVideoFileModuleName = "libdusk_video.so";

// Loads the module the first time; null and the reason when it cannot be loaded.
const VideoFileModule* LoadVideoFileModule(std::string* error);

// Whether the name may be a video file: an extension, and no folder by that name. Only such
// a name needs the module to tell.
bool MayBeVideoName(const std::string& path);

}  // namespace host
