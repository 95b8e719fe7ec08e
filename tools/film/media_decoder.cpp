#include "tools/film/media_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

#include <stdexcept>

namespace {

int videoThreads = 4;

AVMediaType TypeOf(MediaKind kind) {
    return kind == MediaKind::kVideo ? AVMEDIA_TYPE_VIDEO : AVMEDIA_TYPE_AUDIO;
}

// No block a film needs comes near this (a picture of 8192 x 8192 at 4 bytes a pixel is
// 256 MiB), but a size field of a few bytes can ask for gigabytes: a WAV's INFO list of 2 GiB
// in a 400-byte file was allocated and cleared. Beyond it FFmpeg's allocations fail, and the
// file is refused with the library's "Cannot allocate memory".
constexpr size_t kLargestBlock = size_t(512) << 20;

// The libraries' own chatter would bury the tools' one line; their errors reach the user
// through the codes they return.
void QuietLibraries() {
    av_log_set_level(AV_LOG_QUIET);
    av_max_alloc(kLargestBlock);
}

}  // namespace

std::string MediaErrorText(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

MediaDecoder::MediaDecoder(const std::string& path, MediaKind kind)
    : path_(path == "-" ? "pipe:0" : path) {
    // A constructor that throws runs no destructor: what was opened so far is given back here.
    try {
        Open(path, kind);
    } catch (...) {
        Release();
        throw;
    }
}

void MediaDecoder::Open(const std::string& path, MediaKind kind) {
    QuietLibraries();
    int error = avformat_open_input(&format_, path_.c_str(), nullptr, nullptr);
    if (error < 0) {
        path_ = path;
        Fail("cannot be read", error);
    }
    if ((error = avformat_find_stream_info(format_, nullptr)) < 0)
        Fail("is not a film or sound file FFmpeg reads", error);
    const AVCodec* decoder = nullptr;
    int index = av_find_best_stream(format_, TypeOf(kind), -1, -1, &decoder, 0);
    if (index < 0)
        Fail(kind == MediaKind::kVideo ? "holds no pictures" : "holds no sound", index);
    stream_ = format_->streams[index];
    codec_ = avcodec_alloc_context3(decoder);
    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();
    if (!codec_ || !packet_ || !frame_) throw std::bad_alloc();
    if ((error = avcodec_parameters_to_context(codec_, stream_->codecpar)) < 0)
        Fail("cannot be decoded", error);
    // Pictures decode on a few threads, as ffmpeg's own tool decodes them; the pictures are
    // the same.
    if (kind == MediaKind::kVideo) codec_->thread_count = videoThreads;
    if ((error = avcodec_open2(codec_, decoder, nullptr)) < 0)
        Fail("cannot be decoded", error);
}

MediaDecoder::~MediaDecoder() { Release(); }

void MediaDecoder::Release() {
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
}

void MediaDecoder::SetVideoThreads(int threads) { videoThreads = threads; }

bool MediaDecoder::HasStream(const std::string& path, MediaKind kind) {
    QuietLibraries();
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return false;
    bool found = avformat_find_stream_info(format, nullptr) >= 0 &&
                 av_find_best_stream(format, TypeOf(kind), -1, -1, nullptr, 0) >= 0;
    avformat_close_input(&format);
    return found;
}

void MediaDecoder::Fail(const std::string& what, int error) const {
    throw std::runtime_error(path_ + ": " + what + " (" + MediaErrorText(error) + ")");
}

AVFrame* MediaDecoder::Next() {
    for (;;) {
        int got = avcodec_receive_frame(codec_, frame_);
        if (got == 0) return frame_;
        if (got == AVERROR_EOF) return nullptr;
        if (got != AVERROR(EAGAIN)) Fail("is damaged", got);
        if (flushed_) return nullptr;
        // The decoder wants more: the next packet of our stream, or the end.
        int read;
        while ((read = av_read_frame(format_, packet_)) == 0 &&
               packet_->stream_index != stream_->index)
            av_packet_unref(packet_);
        int sent = read == 0 ? avcodec_send_packet(codec_, packet_) : avcodec_send_packet(codec_, nullptr);
        if (read == 0) av_packet_unref(packet_);
        if (read != 0) {
            if (read != AVERROR_EOF) Fail("cannot be read to its end", read);
            flushed_ = true;
        }
        // A damaged packet is skipped as players skip it; the frames around it still come.
        if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA)
            Fail("is damaged", sent);
    }
}

double MediaDecoder::SecondsOf(const AVFrame* frame) const {
    int64_t at = frame->best_effort_timestamp;
    if (at == AV_NOPTS_VALUE) at = frame->pts;
    if (at == AV_NOPTS_VALUE) return 0;
    return double(at) * av_q2d(stream_->time_base);
}

double MediaDecoder::TimeUnit() const { return av_q2d(stream_->time_base); }

double MediaDecoder::FrameSeconds() const {
    AVRational rate = stream_->avg_frame_rate.num ? stream_->avg_frame_rate : stream_->r_frame_rate;
    return rate.num ? 1.0 / av_q2d(rate) : 0;
}

double MediaDecoder::Duration() const {
    if (stream_->duration != AV_NOPTS_VALUE)
        return double(stream_->duration) * av_q2d(stream_->time_base);
    if (format_->duration != AV_NOPTS_VALUE) return double(format_->duration) / AV_TIME_BASE;
    return 0;
}
