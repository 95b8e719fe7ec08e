/*
 * Turns frames and card samples into encoded packets in one container file. Open comes first: it
 * picks the container from the name, sets up the streams and writes the header; Close drains the
 * encoders and writes the end. Sample only extends the pending sound, while Frame brings that
 * sound up to its own time, sends the full blocks and then encodes the picture. Both streams go
 * through Encode and share its packet, without locking, so calls must not overlap.
 */
#include "host/video_file_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <filesystem>

namespace host {

namespace {

constexpr int kSoundRate = 44100;
constexpr int kSoundBlock = 1024;  // samples a sound packet
constexpr AVRational kMilliseconds = {1, 1000};

std::string ErrorText(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

// Rounds down: 1 ms is 44.1 output samples and gives index 44.
int64_t SoundIndexAt(machine::Nanoseconds at) {
    return int64_t(at) * kSoundRate / int64_t(machine::kSecond);
}

}  // namespace

bool VideoFileWriter::IsVideoName(const std::string& path) {
    std::error_code error;
    return !std::filesystem::is_directory(path, error) &&
           av_guess_format(nullptr, path.c_str(), nullptr) != nullptr &&
           std::filesystem::path(path).has_extension();
}

std::string VideoFileWriter::Open(const std::string& path, bool squarePixels,
                                  std::string* notes) {
    av_log_set_level(AV_LOG_QUIET);
    int error = avformat_alloc_output_context2(&format_, nullptr, nullptr, path.c_str());
    if (error < 0) return "no video container is known by that name (" + ErrorText(error) + ")";
    packet_ = av_packet_alloc();
    picture_ = av_frame_alloc();
    if (std::string failure = AddVideo(squarePixels); !failure.empty()) return failure;
    // Only 1 is a sure yes; 0 and negative answers leave sound_ null, which Frame, Sample and
    // Close test.
    if (avformat_query_codec(format_->oformat, AV_CODEC_ID_PCM_S16LE, FF_COMPLIANCE_NORMAL) == 1) {
        if (std::string failure = AddSound(); !failure.empty()) return failure;
    } else {
        *notes = "this container takes no 16-bit PCM sound; the recording has pictures only";
    }
    if ((error = avio_open(&format_->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0)
        return "cannot be written (" + ErrorText(error) + ")";
    // The streams must exist by now. The header may change their time bases, which is why Encode
    // rescales.
    if ((error = avformat_write_header(format_, nullptr)) < 0)
        return "cannot be written (" + ErrorText(error) + ")";
    return "";
}

std::string VideoFileWriter::AddVideo(bool squarePixels) {
    bool lossless =
        avformat_query_codec(format_->oformat, AV_CODEC_ID_FFV1, FF_COMPLIANCE_NORMAL) == 1;
    const AVCodec* codec =
        avcodec_find_encoder(lossless ? AV_CODEC_ID_FFV1 : format_->oformat->video_codec);
    if (!codec) return "no video encoder for this container";
    videoStream_ = avformat_new_stream(format_, nullptr);
    video_ = avcodec_alloc_context3(codec);
    video_->width = machine::VgaFrame::kWidth;
    video_->height = machine::VgaFrame::kHeight;
    // Picture timestamps count milliseconds; the 70 below is only a nominal rate, as each frame
    // carries its own time.
    video_->time_base = kMilliseconds;
    video_->framerate = {70, 1};
    video_->pix_fmt = lossless ? AV_PIX_FMT_BGR0 : AV_PIX_FMT_YUV420P;
    // 320 x 200 shown at 4:3: each pixel 5/6 as wide as it is tall.
    video_->sample_aspect_ratio = squarePixels ? AVRational{1, 1} : AVRational{5, 6};
    // Set before the encoder opens, so that its headers land in the context and are copied to the
    // stream below.
    if (format_->oformat->flags & AVFMT_GLOBALHEADER) video_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int error = avcodec_open2(video_, codec, nullptr);
    if (error < 0) return "the video encoder cannot start (" + ErrorText(error) + ")";
    avcodec_parameters_from_context(videoStream_->codecpar, video_);
    videoStream_->sample_aspect_ratio = video_->sample_aspect_ratio;
    videoStream_->time_base = kMilliseconds;
    picture_->format = video_->pix_fmt;
    picture_->width = video_->width;
    picture_->height = video_->height;
    if ((error = av_frame_get_buffer(picture_, 0)) < 0) return "out of memory";
    scaler_ = sws_getContext(video_->width, video_->height, AV_PIX_FMT_RGB24, video_->width,
                             video_->height, video_->pix_fmt, SWS_POINT, nullptr, nullptr, nullptr);
    rgb_.resize(size_t(video_->width) * video_->height * 3);
    return scaler_ ? "" : "pictures cannot be converted for the encoder";
}

std::string VideoFileWriter::AddSound() {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
    soundStream_ = avformat_new_stream(format_, nullptr);
    sound_ = avcodec_alloc_context3(codec);
    sound_->sample_fmt = AV_SAMPLE_FMT_S16;
    sound_->sample_rate = kSoundRate;
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    av_channel_layout_copy(&sound_->ch_layout, &mono);
    sound_->time_base = {1, kSoundRate};
    int error = avcodec_open2(sound_, codec, nullptr);
    if (error < 0) return "the sound encoder cannot start (" + ErrorText(error) + ")";
    avcodec_parameters_from_context(soundStream_->codecpar, sound_);
    soundStream_->time_base = sound_->time_base;
    return "";
}

// The free calls accept null, so an Open that stopped half-way is cleaned up too. A file that
// Close did not end is closed without its trailer.
VideoFileWriter::~VideoFileWriter() {
    sws_freeContext(scaler_);
    av_frame_free(&picture_);
    av_packet_free(&packet_);
    avcodec_free_context(&video_);
    avcodec_free_context(&sound_);
    if (format_) {
        if (format_->pb) avio_closep(&format_->pb);
        avformat_free_context(format_);
    }
}

// Sends one frame and writes every packet the encoder has ready; a null frame drains it. EAGAIN
// (it wants more input) and EOF (it is drained) are the normal ends. Another error sets failed_,
// after which Frame, Sample and Close do nothing, so it is reported once.
std::string VideoFileWriter::Encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
    int error = avcodec_send_frame(codec, frame);
    while (error >= 0) {
        error = avcodec_receive_packet(codec, packet_);
        if (error == AVERROR(EAGAIN) || error == AVERROR_EOF) return "";
        if (error < 0) break;
        // With a stream in milliseconds, sound timestamp 1024 becomes 23.
        av_packet_rescale_ts(packet_, codec->time_base, stream->time_base);
        packet_->stream_index = stream->index;
        error = av_interleaved_write_frame(format_, packet_);
    }
    failed_ = true;
    return "cannot be written (" + ErrorText(error) + ")";
}

std::string VideoFileWriter::Frame(const machine::VgaFrame& frame, machine::Nanoseconds at) {
    if (failed_) return "";
    int64_t pts = int64_t(at / machine::kMillisecond);
    if (pts <= lastPts_) return "";  // two frames in one millisecond: the later one waits
    lastPts_ = pts;
    frame.ToRgb24(rgb_.data());
    const uint8_t* planes[] = {rgb_.data()};
    const int strides[] = {machine::VgaFrame::kWidth * 3};
    // The encoder may still hold the previous picture's buffer; this makes sure the new one does
    // not overwrite it.
    av_frame_make_writable(picture_);
    sws_scale(scaler_, planes, strides, 0, video_->height, picture_->data, picture_->linesize);
    picture_->pts = pts;
    if (sound_) {
        FillSound(SoundIndexAt(at));
        if (std::string failure = FlushSound(false); !failure.empty()) return failure;
    }
    return Encode(video_, videoStream_, picture_);
}

// With a sample held until index 104 and `until` 106, indices up to 103 repeat it and 104 and 105
// are silent. An `until` already reached adds nothing.
void VideoFileWriter::FillSound(int64_t until) {
    while (soundWritten_ < until) {
        pending_.push_back(soundWritten_ < heldUntil_ ? held_ : 0);
        ++soundWritten_;
    }
}

void VideoFileWriter::Sample(machine::Nanoseconds at, uint8_t value, machine::Nanoseconds period) {
    if (!sound_ || failed_) return;
    // The time before this sample belongs to the old one, so it is filled before held_ changes.
    FillSound(SoundIndexAt(at));
    // 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
    held_ = int16_t((int(value) - 128) * 256);
    heldUntil_ = SoundIndexAt(at + period);
}

// Sends whole blocks and keeps the rest for later: of 2500 pending samples two blocks go and 452
// stay, unless `all` sends them as a short last block.
std::string VideoFileWriter::FlushSound(bool all) {
    AVFrame* block = av_frame_alloc();
    size_t at = 0;
    std::string failure;
    while (failure.empty() && (pending_.size() - at >= size_t(kSoundBlock) ||
                               (all && at < pending_.size()))) {
        int samples = int(std::min(pending_.size() - at, size_t(kSoundBlock)));
        block->format = AV_SAMPLE_FMT_S16;
        block->sample_rate = kSoundRate;
        block->nb_samples = samples;
        av_channel_layout_copy(&block->ch_layout, &sound_->ch_layout);
        if (av_frame_get_buffer(block, 0) < 0) {
            failure = "out of memory";
            break;
        }
        std::copy_n(pending_.begin() + long(at), samples, reinterpret_cast<int16_t*>(block->data[0]));
        // The time base is one output sample, so the running count is the timestamp.
        block->pts = soundSent_;
        soundSent_ += samples;
        at += size_t(samples);
        failure = Encode(sound_, soundStream_, block);
        av_frame_unref(block);
    }
    av_frame_free(&block);
    pending_.erase(pending_.begin(), pending_.begin() + long(at));
    return failure;
}

// The last sample plays out its period before the encoders are drained, and the trailer comes
// after their last packets. The first failure is the one returned. Closing clears the file
// pointer, so a second call does nothing.
std::string VideoFileWriter::Close() {
    if (!format_ || !format_->pb || failed_) return "";
    std::string failure;
    if (sound_) {
        FillSound(heldUntil_);
        failure = FlushSound(true);
        if (failure.empty()) failure = Encode(sound_, soundStream_, nullptr);
    }
    if (failure.empty()) failure = Encode(video_, videoStream_, nullptr);
    int error = av_write_trailer(format_);
    if (failure.empty() && error < 0) failure = "cannot be written (" + ErrorText(error) + ")";
    avio_closep(&format_->pb);
    return failure;
}

}  // namespace host
