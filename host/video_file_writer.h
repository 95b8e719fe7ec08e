// --record FILE.mkv (or another container FFmpeg writes): every new frame and the card's sound
// in one video file, through libavcodec. Pictures and sound are lossless where the container
// takes FFV1 and 16-bit PCM (Matroska, AVI, NUT do); elsewhere the container's own video
// codec is used and the sound is left out.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "machine/hardware/vga.h"
#include "machine/sound_sink.h"
#include "machine/types.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

namespace host {

class VideoFileWriter final : public machine::SoundSink {
public:
    VideoFileWriter() = default;
    ~VideoFileWriter() override;
    VideoFileWriter(const VideoFileWriter&) = delete;
    VideoFileWriter& operator=(const VideoFileWriter&) = delete;

    // Gives what went wrong, or "". `notes` gets what the container leaves out. The file
    // asks players to show the picture at 4:3, as a monitor did, or with `squarePixels`
    // as its pixels stand.
    std::string Open(const std::string& path, bool squarePixels, std::string* notes);
    // The frame shows from `at` until the next one.
    std::string Frame(const machine::VgaFrame& frame, machine::Nanoseconds at);
    void Sample(machine::Nanoseconds at, uint8_t value, machine::Nanoseconds period) override;
    // Writes what is still held and the file's end; gives what went wrong, or "".
    std::string Close();

    // Whether the name asks for a video file rather than a folder of pictures.
    static bool IsVideoName(const std::string& path);

private:
    std::string Encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame);
    std::string AddVideo(bool squarePixels);
    std::string AddSound();
    // Sound up to (not including) output sample `until`.
    void FillSound(int64_t until);
    std::string FlushSound(bool all);

    AVFormatContext* format_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* sound_ = nullptr;
    AVStream* videoStream_ = nullptr;
    AVStream* soundStream_ = nullptr;
    AVFrame* picture_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    std::vector<uint8_t> rgb_;
    int64_t lastPts_ = -1;
    // The card's output as the sound device hears it: each sample held for its period,
    // silence after.
    std::vector<int16_t> pending_;
    int64_t soundWritten_ = 0;  // output samples made so far (pending included)
    int64_t soundSent_ = 0;     // output samples handed to the encoder
    int16_t held_ = 0;
    int64_t heldUntil_ = 0;  // output sample index where the held sample ends
    bool failed_ = false;
};

}  // namespace host
