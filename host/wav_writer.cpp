/*
 * Turns timed card samples and speaker changes into a growing 8-bit sound file. Sample and Speaker
 * convert a time to a sample index and fill the gap up to it through Pad, so written_ is both the
 * count of samples and the index of the next one. The first write that fails sets error_, which
 * shuts the Writing() gate for later sound. Open must come first; Close adds the last padding and
 * the final header.
 */
#include "host/wav_writer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace host {

namespace {

// 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header; the samples follow
// directly.
constexpr uint32_t kHeaderBytes = 44;
// The file's rate when only the speaker sounds.
constexpr machine::Nanoseconds kSpeakerOnlyPeriod = machine::kSecond / 11025;
// A RIFF file counts its size in 32 bits.
constexpr uint64_t kMostSamples = 0xFFFFFFFFu - kHeaderBytes;

void Put16(uint8_t* at, uint16_t v) {
    at[0] = uint8_t(v);
    at[1] = uint8_t(v >> 8);
}

void Put32(uint8_t* at, uint32_t v) {
    Put16(at, uint16_t(v));
    Put16(at + 2, uint16_t(v >> 16));
}

}  // namespace

// Close can still report a failed write from here, so whatever lost_ refers to must outlive the
// writer.
WavWriter::~WavWriter() { Close(); }

std::string WavWriter::Open(const std::string& path) {
    path_ = path;
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return "cannot write: " + std::string(std::strerror(errno));
    error_.clear();
    WriteHeader();
    return "";
}

void WavWriter::WriteHeader() {
    uint8_t header[kHeaderBytes] = {};
    // Until the card plays, the file is the speaker's: a header of rate 0 is no WAV at all.
    const machine::Nanoseconds period = period_ ? period_ : kSpeakerOnlyPeriod;
    // Rounded to the nearest hertz: a period of 90703 ns gives 11025, where plain division would
    // give 11024.
    const uint32_t rate = uint32_t((1000000000 + period / 2) / period);
    const uint32_t dataBytes = uint32_t(written_);
    std::memcpy(header, "RIFF", 4);
    Put32(header + 4, kHeaderBytes - 8 + dataBytes);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    Put32(header + 16, 16);
    Put16(header + 20, 1);  // PCM
    Put16(header + 22, 1);  // mono
    Put32(header + 24, rate);
    Put32(header + 28, rate);  // bytes per second
    Put16(header + 32, 1);     // bytes per sample
    Put16(header + 34, 8);     // bits per sample
    std::memcpy(header + 36, "data", 4);
    Put32(header + 40, dataBytes);
    // The seek also writes out the samples the header counts.
    CheckWrite(std::fseek(file_, 0, SEEK_SET) == 0 &&
               std::fwrite(header, 1, sizeof header, file_) == sizeof header &&
               std::fseek(file_, 0, SEEK_END) == 0 && std::fflush(file_) == 0);
    inHeader_ = written_;
}

void WavWriter::CheckWrite(bool written) {
    if (written || !error_.empty()) return;
    error_ = "cannot write: " + std::string(std::strerror(errno));
    if (lost_) lost_(path_ + ": " + error_);
}

void WavWriter::KeepHeaderCurrent() {
    if (Writing() && period_ && written_ - inHeader_ >= uint64_t(machine::kSecond / period_)) WriteHeader();
}

uint64_t WavWriter::IndexAt(machine::Nanoseconds at) const {
    // Rounds to the nearest sample and needs a period_ other than 0. With a period of 100000, a
    // time of 249999 gives index 2 and 250000 gives 3.
    return uint64_t(std::max<machine::Nanoseconds>(at, 0) + period_ / 2) / uint64_t(period_);
}

// The card's byte comes back unchanged while the speaker is silent.
uint8_t WavWriter::Mixed(float card, uint64_t index) {
    float level = speaker_.Mix(card, machine::Nanoseconds(index) * period_);
    // A level of 1 comes to 256; the clamp keeps it at 255 instead of wrapping to 0.
    return uint8_t(std::clamp(std::lround(128.0f + 128.0f * level), 0L, 255L));
}

void WavWriter::Pad(uint64_t untilIndex) {
    std::array<uint8_t, 4096> block;
    untilIndex = std::min(untilIndex, kMostSamples);
    while (Writing() && written_ < untilIndex) {
        size_t n = size_t(std::min<uint64_t>(untilIndex - written_, block.size()));
        for (size_t i = 0; i < n; ++i) block[i] = Mixed(0, written_ + i);
        CheckWrite(std::fwrite(block.data(), 1, n, file_) == n);
        written_ += n;
    }
}

void WavWriter::Sample(machine::Nanoseconds at, uint8_t value, machine::Nanoseconds period) {
    if (!Writing() || period <= 0) return;
    if (period_ == 0) period_ = period;
    uint64_t index = IndexAt(at);
    if (index >= kMostSamples || written_ >= kMostSamples) return;
    Pad(index);
    if (!Writing()) return;
    // After Pad, written_ equals index, or lies past it when that time was already covered; the
    // byte then goes on the end.
    CheckWrite(std::fputc(Mixed((float(value) - 128.0f) / 128.0f, written_), file_) != EOF);
    ++written_;
    KeepHeaderCurrent();
}

void WavWriter::Speaker(machine::Nanoseconds at, double frequencyHz) {
    if (!Writing()) return;
    speaker_.Change(at, frequencyHz);
    speakerUntil_ = at;
    if (period_) Pad(IndexAt(at));
    KeepHeaderCurrent();
}

std::string WavWriter::Close() {
    if (!file_) return "";
    // Changes heard before a rate was known were only stored, so their sound is written here,
    // ahead of the header that counts it.
    if (speakerUntil_) {
        if (period_ == 0) period_ = kSpeakerOnlyPeriod;
        Pad(IndexAt(*speakerUntil_));
    }
    if (error_.empty()) WriteHeader();
    CheckWrite(std::fclose(file_) == 0);
    file_ = nullptr;
    return error_;
}

}  // namespace host
