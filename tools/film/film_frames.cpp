/*
 * Turns a list of PNG files or a video into frames of one fixed size, handed out one at a time.
 * PNG pictures keep their palette indexes where their size allows and otherwise become RGBA; video
 * pictures are picked by timestamp to fit a fixed frame rate and come out as RGBA. Each source
 * owns a scaler that keeps its context between pictures. In the video source, decoded pictures
 * pass through pending_ to shown_, and a rewind renews the decoder and both pictures together.
 */
#include "tools/film/film_frames.h"

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "tools/assets/png_image.h"

namespace {

// Frame times are compared with a little slack: a source at exactly the film's rate must
// not lose a frame to rounding, its own timestamps' (Matroska's are whole milliseconds)
// included.
constexpr double kSlackSeconds = 1e-6;

// Each scaleX x scaleY block's top-left pixel.
Bytes TopLeftOfBlocks(const Bytes& pixels, int width, int scaleX, int scaleY, int columns,
                      int rows) {
    Bytes cells(size_t(columns) * rows);
    // With 2 x 2 blocks in a picture 640 wide, cell (3,1) reads pixel (6,2), at offset 2 * 640 + 6
    // = 1286. The caller has already matched the picture's size to the blocks, so nothing is
    // checked here.
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            cells[size_t(y) * columns + x] = pixels[size_t(y) * scaleY * width + size_t(x) * scaleX];
    return cells;
}

}  // namespace

Bytes RgbaOf(const FilmFrame& frame) {
    if (!frame.indexed) return frame.pixels;
    Bytes rgba;
    rgba.reserve(frame.pixels.size() * 4);
    for (uint8_t index : frame.pixels) {
        size_t at = size_t(index) * 3;
        // An index past the palette's end gives opaque black: with a 9-byte palette, index 10
        // starts at byte 30 and fails the bound.
        for (int c = 0; c < 3; ++c)
            rgba.push_back(at + 2 < frame.palette.size() ? frame.palette[at + c] : 0);
        rgba.push_back(0xFF);
    }
    return rgba;
}

PictureScaler::~PictureScaler() { sws_freeContext(context_); }

void PictureScaler::Scale(const uint8_t* const planes[], const int strides[], int format,
                          int width, int height, int toWidth, int toHeight, Bytes& rgba) {
    // The cached context is reused while sizes and format stay the same and is replaced when they
    // change, so a source may change format midway. The call takes over the old context, hence the
    // result must go straight back into context_.
    context_ = sws_getCachedContext(context_, width, height, AVPixelFormat(format), toWidth,
                                    toHeight, AV_PIX_FMT_RGBA, SWS_AREA | SWS_ACCURATE_RND,
                                    nullptr, nullptr, nullptr);
    if (!context_) throw std::runtime_error("pictures of this kind cannot be scaled");
    rgba.resize(size_t(toWidth) * toHeight * 4);
    uint8_t* out[] = {rgba.data()};
    // The output rows are packed without padding, as users of FilmFrame::pixels expect.
    const int outStride[] = {toWidth * 4};
    sws_scale(context_, planes, strides, 0, height, out, outStride);
}

PngFrames::PngFrames(std::vector<std::string> paths, int width, int height, int scaleX,
                     int scaleY)
    : paths_(std::move(paths)), width_(width), height_(height), scaleX_(scaleX), scaleY_(scaleY) {}

bool PngFrames::Next(FilmFrame& frame) {
    if (next_ >= paths_.size()) return false;
    PngImage image = ReadPng(paths_[next_++]);
    frame.indexed = image.indexed;
    frame.palette = std::move(image.palette);
    frame.pixels = std::move(image.pixels);
    // The exact size is tested first, so a 1 x 1 scale never reaches the block sampling.
    if (image.indexed && image.width == width_ && image.height == height_) return true;
    if (image.indexed && image.width == width_ * scaleX_ && image.height == height_ * scaleY_) {
        frame.pixels = TopLeftOfBlocks(frame.pixels, image.width, scaleX_, scaleY_, width_, height_);
    } else {
        // The conversion needs the frame's indexed flag and palette, so it comes before they are
        // reset. Its separate buffer also lets the scaler write into frame.pixels while reading
        // from rgba.
        Bytes rgba = RgbaOf(frame);
        frame.indexed = false;
        frame.palette.clear();
        if (image.width == width_ && image.height == height_) {
            frame.pixels = std::move(rgba);
        } else {
            const uint8_t* planes[] = {rgba.data()};
            const int strides[] = {image.width * 4};
            scaler_.Scale(planes, strides, AV_PIX_FMT_RGBA, image.width, image.height, width_,
                          height_, frame.pixels);
        }
    }
    return true;
}

VideoFrames::VideoFrames(std::string path, int width, int height, uint32_t rate)
    : path_(std::move(path)), width_(width), height_(height), rate_(rate) {
    Rewind();
}

VideoFrames::~VideoFrames() {
    av_frame_free(&shown_);
    av_frame_free(&pending_);
}

// Also does the constructor's setup, when both frame pointers are still null and freeing them does
// nothing. start_ and shownAt_ need no reset: clearing started_ makes Next set them again before
// it reads them.
void VideoFrames::Rewind() {
    av_frame_free(&shown_);
    av_frame_free(&pending_);
    decoder_.reset();  // the old file is closed before it is opened again
    decoder_ = std::make_unique<MediaDecoder>(path_, MediaKind::kVideo);
    shown_ = av_frame_alloc();
    pending_ = av_frame_alloc();
    if (!shown_ || !pending_) throw std::bad_alloc();
    started_ = havePending_ = ended_ = false;
    made_ = 0;
}

size_t VideoFrames::ExpectedFrames() const {
    // rate_ is in 1/256 frames a second, so 10 seconds at 6400 (25 a second) gives 250. This is an
    // estimate; Next ends by the pictures' own timestamps.
    return size_t(std::llround(decoder_->Duration() * rate_ / 256.0));
}

bool VideoFrames::Advance() {
    AVFrame* next = decoder_->Next();
    if (!next) {
        ended_ = true;
        return false;
    }
    // After a swap pending_ may still hold an earlier shown picture, which has to be released
    // before the new reference is moved in.
    av_frame_unref(pending_);
    av_frame_move_ref(pending_, next);
    pendingAt_ = decoder_->SecondsOf(pending_);
    havePending_ = true;
    return true;
}

bool VideoFrames::Next(FilmFrame& frame) {
    if (!started_) {
        if (!Advance()) throw std::runtime_error(path_ + ": holds no pictures");
        // Frame times count from the first picture's timestamp, so a stream that does not start at
        // zero gets no gap in front.
        start_ = pendingAt_;
        started_ = true;
    }
    const double period = 256.0 / rate_;
    // Computed from the frame count rather than by adding up periods, so rounding does not build
    // up. At rate 6400 the period is 0.04, and the fourth frame is due at start_ + 0.12.
    const double due = start_ + double(made_) * period;
    // One source time unit of slack, but at most a quarter period, so that a coarse time base
    // cannot pull in a picture well before its time. With units of 0.001 and a period of 0.04 the
    // slack is 0.001.
    const double slack = std::max(kSlackSeconds, std::min(decoder_->TimeUnit(), period / 4));
    // The picture on screen at `due` is the last one that starts by then.
    for (;;) {
        if (!havePending_ && !ended_) Advance();
        if (!havePending_ || pendingAt_ > due + slack) break;
        // A faster source goes round several times and only the last picture due is kept; a slower
        // one breaks out at once and shown_ is given again. On the first call the pending picture
        // is due immediately, so shown_ is filled before it is scaled.
        std::swap(shown_, pending_);
        shownAt_ = pendingAt_;
        havePending_ = false;
    }
    if (!havePending_) {
        double lasts = decoder_->FrameSeconds() > 0 ? decoder_->FrameSeconds() : 256.0 / rate_;
        // The last picture stays up for its own duration, or one output period if that is unknown.
        // Shown at 1.00 for 0.04 with slack 0.001, it ends the film for a frame due at 1.04. made_
        // is not advanced, so further calls also return false.
        if (due >= shownAt_ + lasts - slack) return false;
    }
    frame.indexed = false;
    frame.palette.clear();
    scaler_.Scale(shown_->data, shown_->linesize, shown_->format, shown_->width, shown_->height,
                  width_, height_, frame.pixels);
    ++made_;
    return true;
}

bool IsVideoFile(const std::string& path) {
    std::error_code error;
    // A failed query counts as not a folder, so a path that does not exist is judged by its
    // extension alone.
    if (std::filesystem::is_directory(path, error)) return false;
    std::string extension = std::filesystem::path(path).extension().string();
    // Lower-casing makes ".PNG" count as a PNG too; the unsigned char parameter keeps negative
    // char values away from tolower.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension != ".png";
}
