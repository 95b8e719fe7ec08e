// Decodes one stream (the best video or sound stream) of any file the system's FFmpeg
// libraries read, frame by frame, so that a film of any length is read in bounded memory.
#pragma once
#include <string>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

enum class MediaKind { kVideo, kSound };

class MediaDecoder {
public:
    // Throws std::runtime_error naming the file when it cannot be read or has no such stream.
    MediaDecoder(const std::string& path, MediaKind kind);
    ~MediaDecoder();
    MediaDecoder(const MediaDecoder&) = delete;
    MediaDecoder& operator=(const MediaDecoder&) = delete;

    // True when the file has a stream of the kind; checked without decoding.
    static bool HasStream(const std::string& path, MediaKind kind);
    // The threads each later decoder of pictures starts (four unless set). The fuzz target
    // takes one: a fresh set of threads for each input of a few frames would cost more than
    // the decoding, and run beside the other fuzzers.
    static void SetVideoThreads(int threads);

    // The next decoded frame, owned by the decoder until the next call; null at the end.
    // Throws std::runtime_error naming the file for a damaged stream.
    AVFrame* Next();
    // The frame's start in seconds.
    double SecondsOf(const AVFrame* frame) const;
    // Seconds one frame lasts, as the stream says (video), or 0 when it says nothing.
    double FrameSeconds() const;
    // Seconds of one step of the stream's timestamps: how far they may be rounded.
    double TimeUnit() const;
    // The whole stream's length in seconds, or 0 when unknown.
    double Duration() const;
    const AVCodecContext* codec() const { return codec_; }

private:
    void Open(const std::string& path, MediaKind kind);
    void Release();
    [[noreturn]] void Fail(const std::string& what, int error) const;

    std::string path_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVStream* stream_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    bool flushed_ = false;
};

// FFmpeg's words for one of its error codes.
std::string MediaErrorText(int error);
