// The entry of the module that holds the video file writer and links FFmpeg.
#include "host/video_file.h"
#include "host/video_file_writer.h"

namespace host {

namespace {

// Gives the writer the virtual interface that the program can call without linking to the writer
// itself.
class ModuleVideoFile final : public VideoFile {
public:
    std::string Open(const std::string& path, bool squarePixels, std::string* notes) override {
        return writer_.Open(path, squarePixels, notes);
    }
    std::string Frame(const machine::VgaFrame& frame, machine::Nanoseconds at) override {
        return writer_.Frame(frame, at);
    }
    void Sample(machine::Nanoseconds at, uint8_t value, machine::Nanoseconds period) override {
        writer_.Sample(at, value, period);
    }
    std::string Close() override { return writer_.Close(); }

private:
    VideoFileWriter writer_;
};

// The caller owns the object.
VideoFile* MakeVideoFile() { return new ModuleVideoFile; }

// A static table, so the pointer handed out stays valid as long as the module is loaded.
constexpr VideoFileModule kModule{VideoFileWriter::IsVideoName, MakeVideoFile};

}  // namespace

}  // namespace host

// C linkage keeps the name unmangled: it must match kVideoFileEntry, which the loader looks up.
extern "C" __attribute__((visibility("default"))) const host::VideoFileModule*
DuskVideoFileModule() {
    return &host::kModule;
}
