// A film's pictures one at a time, from a list of PNG files or from any video file FFmpeg
// reads, at the size the encoder asks for: a film of any length is read in bounded memory.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/file_bytes.h"
#include "tools/film/media_decoder.h"

struct SwsContext;

struct FilmFrame {
    bool indexed = false;
    Bytes pixels;   // indexed: width x height indexes; else 4 bytes a pixel, red first
    Bytes palette;  // indexed only: 3 bytes an entry, 8-bit
};

// The frame's pixels in full colour.
Bytes RgbaOf(const FilmFrame& frame);

class FrameSource {
public:
    virtual ~FrameSource() = default;
    // The next frame at width() x height(); false after the last.
    virtual bool Next(FilmFrame& frame) = 0;
    // Starts again at the first frame.
    virtual void Rewind() = 0;
    // How many frames there will be, as far as known beforehand (0: not known).
    virtual size_t ExpectedFrames() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

// Scales pictures of any pixel format to 8-bit RGBA.
class PictureScaler {
public:
    PictureScaler() = default;
    ~PictureScaler();
    PictureScaler(const PictureScaler&) = delete;
    PictureScaler& operator=(const PictureScaler&) = delete;
    void Scale(const uint8_t* const planes[], const int strides[], int format, int width,
               int height, int toWidth, int toHeight, Bytes& rgba);

private:
    SwsContext* context_ = nullptr;
};

// The PNG files in order. A picture of `width` x `height` keeps its indexes when indexed; so
// does one `scaleX` x `scaleY` times that size, each block of which is taken by its top-left
// pixel (it is drawn doubled); any other is scaled to the size in full colour.
class PngFrames final : public FrameSource {
public:
    PngFrames(std::vector<std::string> paths, int width, int height, int scaleX, int scaleY);
    bool Next(FilmFrame& frame) override;
    void Rewind() override { next_ = 0; }
    size_t ExpectedFrames() const override { return paths_.size(); }
    int width() const override { return width_; }
    int height() const override { return height_; }

private:
    std::vector<std::string> paths_;
    int width_, height_, scaleX_, scaleY_;
    size_t next_ = 0;
    PictureScaler scaler_;
};

// The video stream's pictures scaled to `width` x `height` and shown at `rate` (frames a
// second x 256): at each of that rate's frame times, the picture the film shows then.
class VideoFrames final : public FrameSource {
public:
    // Throws std::runtime_error naming the file.
    VideoFrames(std::string path, int width, int height, uint32_t rate);
    ~VideoFrames() override;
    VideoFrames(const VideoFrames&) = delete;
    VideoFrames& operator=(const VideoFrames&) = delete;
    bool Next(FilmFrame& frame) override;
    void Rewind() override;
    size_t ExpectedFrames() const override;
    int width() const override { return width_; }
    int height() const override { return height_; }

private:
    bool Advance();  // the next source picture becomes the pending one

    std::string path_;
    int width_, height_;
    uint32_t rate_;
    std::unique_ptr<MediaDecoder> decoder_;
    AVFrame* shown_ = nullptr;    // the picture on screen at the last frame time
    AVFrame* pending_ = nullptr;  // the source picture after it, when there is one
    double shownAt_ = 0, pendingAt_ = 0, start_ = 0;
    bool started_ = false, havePending_ = false, ended_ = false;
    size_t made_ = 0;  // frames given so far
    PictureScaler scaler_;
};

// Whether the file is one to read with VideoFrames: any file but a folder or a PNG picture.
bool IsVideoFile(const std::string& path);
