/*
 * Walks the chunks of a movie stream and turns whatever would stop or spoil playback into lines of
 * text. CheckStream splits the stream into whole chunks, reads the first as the header to get a
 * StreamShape, then tests the later chunks against that shape; without a shape they are not
 * tested. CheckMovieFile runs it once on a plain movie, or once for each directory entry of a
 * library, where it also compares the shapes with the first one that could be read.
 */
#include "tools/check/movie_check.h"

#include <algorithm>

#include "movie/movie_file.h"
#include "movie/palette.h"
#include "movie/stream_reader.h"
#include "tools/film/frame_encoder.h"
#include "tools/film/movie_report.h"
#include "tools/film/movie_writer.h"

namespace {

constexpr uint16_t kHeaderType = 0;
constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr uint16_t kFirstNonGraphicsMode = 32;  // the player takes no mode from 32 up
constexpr uint16_t kRawFrameChunk = 2;
constexpr uint16_t kDecodedFrameTypes[] = {2, 5, 8, 12, 13, 14, 15};

std::string At(size_t offset) { return "chunk at offset " + std::to_string(offset) + ": "; }

// Covers the whole range of frame types, with or without a decoder, because CheckStream counts
// them all against the header's frame count.
bool IsFrame(uint16_t type) { return type >= 1 && type <= 15; }

// The header's fields, or the problem that makes it unreadable.
std::optional<StreamShape> CheckHeader(const Bytes& file, const ChunkRecord& head,
                                       std::vector<std::string>& problems,
                                       uint16_t* frameCount) {
    // Five fixed words and one entry of the type list are the least. Halving drops an odd byte, so
    // 12 and 13 bytes pass while 11 gives 5 and is refused before any field is read; frameCount is
    // then left as it was.
    if (head.length / 2 < 6) {
        problems.push_back("header chunk of " + std::to_string(head.length) +
                           " bytes; at least 12 are needed");
        return std::nullopt;
    }
    const size_t data = head.offset + kChunkHeaderSize;
    StreamShape shape;
    *frameCount = WordAt(file, data);
    uint16_t rateCode = WordAt(file, data + 2);
    shape.videoMode = WordAt(file, data + 4);
    shape.width = WordAt(file, data + 6);
    shape.height = WordAt(file, data + 8);
    MovieTiming timing = TimingFromRateCode(rateCode);
    // From here on a bad value adds a problem but the shape is still returned, so the chunks get
    // tested too. The zero rate is tested first, so one rate code gives one line at most.
    if (timing.rate == 0)
        problems.push_back("rate code " + std::to_string(rateCode) + " gives no frame rate");
    else if (timing.frameStep == 0)
        problems.push_back("more than 30 frames a second, which the player refuses (a frame "
                           "would take no scene frame)");
    if (shape.videoMode >= kFirstNonGraphicsMode || shape.videoMode == 0x24)
        problems.push_back("video mode " + std::to_string(shape.videoMode) +
                           " ends the game at start");
    if (shape.width == 0 || shape.height == 0 || shape.width > kScreenWidth ||
        shape.height > kScreenHeight)
        problems.push_back("window of " + std::to_string(shape.width) + " x " +
                           std::to_string(shape.height) + " pixels does not fit the screen");
    // The type list fills the rest of the header. Testing at + 1 keeps each read to a whole word:
    // in a header of 15 bytes the entries lie at 10 and 12, and the odd byte at 14 is left alone.
    for (size_t at = data + 10; at + 1 < data + head.length; at += 2) {
        uint16_t type = WordAt(file, at);
        if (type == 1 || type == 3)
            problems.push_back("the header lists chunk type " + std::to_string(type) +
                               ", which the player refuses");
        // The first audio type listed wins; 0 stands for none seen so far. CheckChunk measures the
        // audio chunks against it.
        if (IsAudioChunk(type) && shape.audioType == 0) shape.audioType = type;
    }
    return shape;
}

// The branches exclude each other, with the frame range tested first; a chunk that matches none of
// them passes without a problem.
void CheckChunk(const Bytes& file, const ChunkRecord& chunk, const StreamShape& shape,
                std::vector<std::string>& problems) {
    const size_t data = chunk.offset + kChunkHeaderSize;
    if (IsFrame(chunk.type)) {
        if (std::find(std::begin(kDecodedFrameTypes), std::end(kDecodedFrameTypes), chunk.type) ==
            std::end(kDecodedFrameTypes))
            problems.push_back(At(chunk.offset) + "frame type " + std::to_string(chunk.type) +
                               " has no decoder and draws nothing");
        // Computed from the header's window, so the limit belongs to this stream. The decoders'
        // own limit is tested first, and a frame beyond it does not get the ring's line as well.
        const uint32_t slack = SlackSizeFor(shape.width, shape.height);
        if (chunk.length > kMaxFrameBytes)
            problems.push_back(At(chunk.offset) + "a frame of " + std::to_string(chunk.length) +
                               " bytes; the decoders take at most " +
                               std::to_string(kMaxFrameBytes));
        else if (chunk.length > slack)
            problems.push_back(At(chunk.offset) + "a frame of " + std::to_string(chunk.length) +
                               " bytes, more than the " + std::to_string(slack) +
                               " the ring holds after its end: where the ring wraps it, at some "
                               "memory sizes, the film ends there");
        // A raw frame must fill the window exactly: 320 x 200 takes 64000 bytes. The cast makes
        // the product unsigned, since two large 16-bit values multiplied as int could overflow.
        // This test stands apart from the size limits, so a frame can get a line from both.
        if (chunk.type == kRawFrameChunk && chunk.length != uint32_t(shape.width) * shape.height)
            problems.push_back(At(chunk.offset) + "a raw frame of " + std::to_string(chunk.length) +
                               " bytes in a " + std::to_string(shape.width) + " x " +
                               std::to_string(shape.height) + " window");
    } else if (IsAudioChunk(chunk.type) && chunk.type != shape.audioType) {
        problems.push_back(At(chunk.offset) + "audio of type " + std::to_string(chunk.type) +
                           (shape.audioType ? ", not the header's " + std::to_string(shape.audioType)
                                            : ", which the header does not list") +
                           ": it is not played");
    } else if (chunk.type == kFullPaletteChunk && chunk.length != 768) {
        problems.push_back(At(chunk.offset) + "a full palette of " + std::to_string(chunk.length) +
                           " bytes, not 768");
    } else if (chunk.type == kPartialPaletteChunk) {
        // The first entry and the count are read when their four bytes are there; a shorter chunk
        // leaves both at 0 and is caught by the length test below.
        uint32_t first = chunk.length >= 4 ? WordAt(file, data) : 0;
        uint32_t count = chunk.length >= 4 ? WordAt(file, data + 2) : 0;
        // An entry takes three bytes after the two words, so 10 entries make 34 bytes. Starting at
        // 246 they end at 256 and pass; starting at 247 they reach 257 and are reported.
        if (chunk.length < 4 || chunk.length != 4 + count * 3 || first + count > 256)
            problems.push_back(At(chunk.offset) + "a partial palette whose entries do not "
                               "match its length or run past entry 255");
    }
}

}  // namespace

// The range must lie inside `file`, with start not above end: sizes are taken as end - start, and
// end is not compared with the file's size here.
StreamCheck CheckStream(const Bytes& file, size_t start, size_t end) {
    StreamCheck check;
    // A single byte holds no type to read; it goes on to the loop, which reports it as cut short.
    if (end - start >= 2 && WordAt(file, start) != kHeaderType) {
        check.problems.push_back("is not a movie: it does not begin with a header chunk");
        return check;
    }
    std::vector<ChunkRecord> chunks;
    // The chunks up to one that runs past the end: a cut file plays up to there.
    for (size_t at = start; at < end;) {
        // The room for a chunk header is tested first, so that the length can be read and the
        // second subtraction cannot wrap. Comparing the length with the bytes left, instead of
        // adding it to the offset, keeps a huge length from overflowing.
        if (end - at < kChunkHeaderSize || LongAt(file, at + 2) > end - at - kChunkHeaderSize) {
            check.cut = "is cut short: " + At(at) + "runs past the end";
            check.problems.push_back(check.cut);
            break;
        }
        chunks.push_back({at, WordAt(file, at), LongAt(file, at + 2)});
        // The chunk was found to fit, so the offset stops at end at the latest, which the
        // subtractions above rely on.
        at += kChunkHeaderSize + chunks.back().length;
    }
    // With no whole chunk the cut line is already noted, unless the stream had no bytes at all.
    if (chunks.empty()) {
        if (check.problems.empty()) check.problems.push_back("is empty");
        return check;
    }
    uint16_t frameCount = 0;
    check.shape = CheckHeader(file, chunks[0], check.problems, &frameCount);
    if (!check.shape) return check;
    size_t frames = 0;
    for (size_t i = 1; i < chunks.size(); ++i) {
        CheckChunk(file, chunks[i], *check.shape, check.problems);
        frames += IsFrame(chunks[i].type);
    }
    // Just the whole chunks were counted, so a cut stream can get this line beside the one about
    // the cut.
    if (frames != frameCount)
        check.problems.push_back("the header counts " + std::to_string(frameCount) +
                                 " frames; the stream holds " + std::to_string(frames));
    return check;
}

std::vector<std::string> DifferencesFromFirst(const StreamShape& first, const StreamShape& shape) {
    std::vector<std::string> differences;
    auto size = [](const StreamShape& s) {
        return std::to_string(s.width) + " x " + std::to_string(s.height);
    };
    if (shape.width != first.width || shape.height != first.height)
        differences.push_back("a window of " + size(shape) + ", unlike the first movie's " +
                              size(first) + ", which the game keeps");
    if (shape.videoMode != first.videoMode)
        differences.push_back("video mode " + std::to_string(shape.videoMode) +
                              ", unlike the first movie's, which the game keeps");
    // A movie without audio on either side gives no difference: 0 means no type, not another type.
    if (shape.audioType != first.audioType && first.audioType != 0 && shape.audioType != 0)
        differences.push_back("audio of type " + std::to_string(shape.audioType) +
                              ", unlike the first movie's " + std::to_string(first.audioType) +
                              ", which the game keeps: its sound would not play");
    return differences;
}

std::vector<std::string> CheckMovieFile(const std::string& name) {
    const Bytes file = ReadFileBytes(name);
    const std::string path = ShownName(name, false);
    std::vector<std::string> problems;
    auto note = [&](const std::string& where, const std::vector<std::string>& found) {
        for (const std::string& problem : found) problems.push_back(where + ": " + problem);
    };
    // A file that is not a library is taken as one stream from its first byte to its last.
    if (!IsLibrary(file)) {
        note(path, CheckStream(file, 0, file.size()).problems);
        return problems;
    }
    std::vector<DirectoryRecord> entries;
    try {
        // A directory that cannot be read ends the check with the exception's text as the one
        // problem. The file itself was read outside this try, so an exception from there goes on
        // to the caller.
        entries = ReadDirectoryOf(file, path);
    } catch (const std::runtime_error& e) {
        problems.push_back(e.what());
        return problems;
    }
    if (entries.empty()) problems.push_back(path + ": the library holds no movies");
    std::optional<StreamShape> first;
    for (const DirectoryRecord& entry : entries) {
        // The stream begins four bytes into the entry's record, and streamLength is counted from
        // there.
        size_t start = entry.recordOffset + 4;
        StreamCheck check = CheckStream(file, start, start + entry.streamLength);
        const std::string where = path + " (" + entry.name + ")";
        note(where, check.problems);
        // An entry without a readable header cannot be compared or serve as the first; the next
        // readable one takes that place, even if it has other problems.
        if (!check.shape) continue;
        if (first)
            note(where, DifferencesFromFirst(*first, *check.shape));
        else
            first = check.shape;
    }
    return problems;
}
