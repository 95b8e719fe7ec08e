/*
 * Writes each frame that looks different from the last one written, as a PNG in a folder or as a
 * frame of a video file. Open chooses between the two, and a null video_ afterwards means a
 * folder. Present, the sound samples and Finish share lock_ and stopped_; once stopped_ is set,
 * later frames and samples are dropped. MakeRecordFolder has to run before Open, and soundSink is
 * worth asking only after it, since it gives null until video_ exists.
 */
#include "host/frame_recorder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "host/frame_png.h"
#include "host/lost_output.h"

namespace host {

bool FramesLookAlike(const machine::VgaFrame& a, const machine::VgaFrame& b) {
    if (a.pixels == b.pixels && a.dac == b.dac) return true;
    // Where the indexes are the same, so are the colours unless the DAC changed.
    size_t i = a.dac == b.dac ? size_t(std::mismatch(a.pixels.begin(), a.pixels.end(),
                                                     b.pixels.begin()).first - a.pixels.begin())
                              : 0;
    // Different indexes can still show one colour: index 5 in `a` and index 9 in `b` match when
    // bytes 15 to 17 of the one DAC equal bytes 27 to 29 of the other.
    for (; i < a.pixels.size(); ++i)
        if (std::memcmp(&a.dac[a.pixels[i] * 3], &b.dac[b.pixels[i] * 3], 3) != 0) return false;
    return true;
}

namespace {

// Whether the name asks for a video file: the video writer is loaded to tell, for a name that
// may be one. Gives the writer for a video file, null for a folder, or what went wrong.
const VideoFileModule* VideoWriterFor(const std::string& name, std::string* error) {
    if (!MayBeVideoName(name)) return nullptr;
    const VideoFileModule* module = LoadVideoFileModule(error);
    return module && module->isVideoName(name) ? module : nullptr;
}

}  // namespace

std::string MakeRecordFolder(const std::string& name) {
    if (name.empty()) return "";
    std::string dir = name;
    std::string failure;
    if (VideoWriterFor(name, &failure)) {
        // "out/play.mkv" needs "out"; a bare "play.mkv" has an empty parent and lands in the
        // current directory, so there is nothing to make.
        dir = std::filesystem::path(name).parent_path().string();
        if (dir.empty()) return "";
    }
    if (!failure.empty()) return failure;
    std::error_code error;
    if (std::filesystem::is_directory(dir, error)) return "";
    std::filesystem::create_directories(dir, error);
    return error ? "cannot be made (" + error.message() + ")" : "";
}

namespace {
// A watchdog that ends a game is not kept waiting longer by a recorder that hangs.
constexpr auto kLongestWaitToFinish = std::chrono::seconds(1);
}  // namespace

FrameRecorder::FrameRecorder(std::string dir, std::string program, bool squarePixels)
    : dir_(std::move(dir)), program_(std::move(program)), squarePixels_(squarePixels) {}

std::string FrameRecorder::Open() {
    std::string failure;
    const VideoFileModule* module = VideoWriterFor(dir_, &failure);
    // An empty `failure` here means a folder of pictures: video_ stays null and Open succeeds.
    if (!module) return failure;
    video_.reset(module->make());
    std::string notes;
    std::string error = video_->Open(dir_, squarePixels_, &notes);
    if (!notes.empty()) std::fprintf(stderr, "%s: --record %s: %s\n", program_.c_str(), dir_.c_str(), notes.c_str());
    return error;
}

void FrameRecorder::Stop(const std::string& error) {
    ReportLostOutput("--record " + error + "; recording stopped");
    stopped_ = true;
}

void FrameRecorder::Finish() {
    std::unique_lock<std::timed_mutex> hold(lock_, kLongestWaitToFinish);
    // The exit handler and the watchdog may both come here; the first to get through sets
    // stopped_, so Close runs once.
    if (!hold.owns_lock() || !video_ || stopped_) return;
    stopped_ = true;
    if (std::string error = video_->Close(); !error.empty()) Stop(dir_ + ": " + error);
}

void FrameRecorder::LockedSound::Sample(machine::Nanoseconds at, uint8_t value,
                                        machine::Nanoseconds period) {
    std::lock_guard<std::timed_mutex> hold(recorder_.lock_);
    // No null test for video_: soundSink gives this sink out only when there is one.
    if (!recorder_.stopped_) recorder_.video_->Sample(at, value, period);
}

std::string FrameRecorder::FileName(machine::Nanoseconds at) {
    char name[32];
    std::snprintf(name, sizeof name, "%08lld.png", static_cast<long long>(at / machine::kMillisecond));
    return name;
}

bool FrameRecorder::LooksLikeLast(const machine::VgaFrame& frame) const {
    return haveLast_ && FramesLookAlike(frame, last_);
}

void FrameRecorder::Present(const machine::VgaFrame& frame, machine::Nanoseconds at) {
    std::lock_guard<std::timed_mutex> hold(lock_);
    if (stopped_ || LooksLikeLast(frame)) return;
    std::string error = video_ ? video_->Frame(frame, at)
                               : WriteFramePng(dir_ + "/" + FileName(at), frame);
    if (!error.empty()) {
        Stop(video_ ? dir_ + ": " + error : error);
        return;
    }
    // Kept only after a successful write, so the next frame is compared with the last one written,
    // not the last one presented.
    last_ = frame;
    haveLast_ = true;
}

}  // namespace host
