/*
 * Checks movie files and prints their structure as text. A stream is a run of chunks, and a
 * library is a directory whose entries point at such streams. The file is read whole and classed
 * by its first word; then either the directory is listed, or one stream's byte range is split into
 * chunks and described. Offsets and lengths found in the file are compared with the bytes that
 * remain before they are followed, and a bad one throws an error naming the path.
 */
#include "tools/film/movie_report.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "movie/movie_file.h"

namespace {

constexpr uint16_t kHeaderType = 0;

// Being noreturn, it can stand as the last statement of a function that must return a value, as in
// EntryStream.
[[noreturn]] void Fail(const std::string& path, const std::string& why) {
    throw std::runtime_error(path + ": " + why);
}

// Pads with zeros to `digits` and adds an H: 15 with 4 digits gives "000FH". A wider value is
// printed in full.
std::string Hex(uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*XH", digits, value);
    return text;
}

struct KindName {
    uint16_t first, last;
    const char* name;
};
// The first matching row wins, so the order matters: type 2 finds "frame raw", while type 3 falls
// through to the 0 to 15 row. Moved up, that row would hide the frame kinds below it.
constexpr KindName kKinds[] = {
    {2, 2, "frame raw"},
    {5, 5, "frame masks"},
    {8, 8, "frame runs"},
    {12, 12, "frame runs-wide"},
    {13, 13, "frame masks-wide"},
    {14, 14, "frame runs-double"},
    {15, 15, "frame masks-double"},
    {0, 15, "frame (draws nothing)"},
    {16, 22, "audio"},
    {48, 48, "full palette"},
    {49, 49, "partial palette"},
};

// Type 0 is a header only as the first chunk; later in the stream it falls in the 0 to 15 row.
const char* KindOf(uint16_t type, bool first) {
    if (first && type == kHeaderType) return "header";
    for (const KindName& kind : kKinds)
        if (type >= kind.first && type <= kind.last) return kind.name;
    return "skipped";
}

void DescribeStream(const Bytes& file, size_t start, size_t end, const std::string& path,
                    std::ostream& out) {
    // The whole stream is walked before its first line is written, so a chunk cut short gives an
    // error and no partial table.
    std::vector<ChunkRecord> chunks = ListChunks(file, start, end, path);
    if (chunks.empty() || chunks[0].type != kHeaderType)
        Fail(path, "the stream at offset " + std::to_string(start) +
                       " does not begin with a header chunk");
    const ChunkRecord& head = chunks[0];
    // Counts whole words: five fixed fields and at least one type. 13 bytes pass, 11 do not. The
    // reads below rely on this.
    if (head.length / 2 < 6)
        Fail(path, "header chunk of " + std::to_string(head.length) + " bytes; at least 12 needed");
    // Skips the chunk's own 6 bytes of type and length.
    size_t data = head.offset + 6;
    uint16_t rateCode = WordAt(file, data + 2);
    MovieTiming timing = TimingFromRateCode(rateCode);
    out << "header: frames " << WordAt(file, data) << ", rate code " << Hex(rateCode, 4)
        << ", video mode " << Hex(WordAt(file, data + 4), 2) << ", " << WordAt(file, data + 6)
        << " x " << WordAt(file, data + 8) << ", types";
    // Takes whole words only, so an odd last byte is left out: with a length of 13 the loop reads
    // the word at 10 and stops.
    for (size_t at = data + 10; at + 1 < data + head.length; at += 2)
        out << ' ' << WordAt(file, at);
    out << '\n';
    if (timing.rate == 0) Fail(path, "rate code 0000H gives no frame rate");
    // The rate is in frames a second x 256, so 15 frames a second appears as 3840.
    out << "derived: rate " << timing.rate << ", MovieFrameStep " << timing.frameStep
        << ", msPerFrame " << timing.msPerFrame << ", framePeriod " << timing.framePeriod << '\n';
    out << "chunks: " << chunks.size() << "\n";
    char line[96];
    std::snprintf(line, sizeof line, "%6s %10s %5s %-22s %8s\n", "#", "offset", "type", "kind",
                  "length");
    out << line;
    for (size_t i = 0; i < chunks.size(); ++i) {
        // The widths match those of the heading above, and must change together with them to keep
        // the columns aligned.
        std::snprintf(line, sizeof line, "%6zu %10zu %5u %-22s %8u\n", i, chunks[i].offset,
                      unsigned(chunks[i].type), KindOf(chunks[i].type, i == 0),
                      unsigned(chunks[i].length));
        out << line;
    }
}

}  // namespace

// Walks from chunk to chunk by their lengths, which leave out the 6 header bytes: a chunk at 0
// with length 12 puts the next at 18. An empty chunk still advances by 6, so the walk ends. `end`
// must lie within the file; an empty range gives an empty list.
std::vector<ChunkRecord> ListChunks(const Bytes& file, size_t start, size_t end,
                                    const std::string& path) {
    std::vector<ChunkRecord> chunks;
    for (size_t at = start; at < end;) {
        if (end - at < 6)
            Fail(path, "chunk header at offset " + std::to_string(at) + " is cut short");
        ChunkRecord chunk{at, WordAt(file, at), LongAt(file, at + 2)};
        // Compared with what is left rather than added to `at`, so a huge length cannot wrap
        // round. The test above keeps the subtraction from going below zero.
        if (chunk.length > end - at - 6)
            Fail(path, "chunk at offset " + std::to_string(at) + " (type " +
                           std::to_string(chunk.type) + ", " + std::to_string(chunk.length) +
                           " bytes) runs past the end of the stream");
        chunks.push_back(chunk);
        at += 6 + chunk.length;
    }
    return chunks;
}

// The size is tested first, as a shorter file has no word to read; such a file counts as no
// library.
bool IsLibrary(const Bytes& file) { return file.size() >= 2 && WordAt(file, 0) == kLibraryMark; }

std::vector<DirectoryRecord> ReadDirectoryOf(const Bytes& file, const std::string& path) {
    if (file.size() < 10) Fail(path, "library start is cut short");
    uint32_t directory = LongAt(file, 2);
    // The first test must come first, or the unsigned subtraction would wrap. In a 100-byte file,
    // offset 98 just leaves room for the size word.
    if (directory > file.size() || file.size() - directory < 2)
        Fail(path,
             "directory offset " + std::to_string(directory) + " lies past the end of the file");
    uint16_t size = WordAt(file, directory);
    if (size > file.size() - directory - 2)
        Fail(path, "directory of " + std::to_string(size) + " bytes runs past the end of the file");
    std::vector<DirectoryRecord> records;
    // The division rounds down, so a partial entry at the end of the directory is ignored.
    for (uint32_t i = 0; i < size / kDirectoryEntrySize; ++i) {
        size_t entry = directory + 2 + i * kDirectoryEntrySize;
        const char* name = reinterpret_cast<const char*>(file.data() + entry + 4);
        // A name that fills its field has no closing zero, so the field's size bounds the search.
        std::string text(name, strnlen(name, kDirectoryNameSize));
        // An empty name ends the directory, even when its size covers more entries.
        if (text.empty()) break;
        uint32_t offset = LongAt(file, entry);
        if (offset > file.size() || file.size() - offset < 4)
            Fail(path, "entry " + text + " points past the end of the file");
        // The entry points at a 4-byte length, with the stream right after it.
        uint32_t length = LongAt(file, offset);
        if (length > file.size() - offset - 4)
            Fail(path, "entry " + text + " holds " + std::to_string(length) +
                           " bytes, more than the file has");
        records.push_back({text, offset, length});
    }
    return records;
}

namespace {
// Folds only A to Z, whatever the locale; other bytes must match exactly.
char Fold(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
}  // namespace

bool SameMovieName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i])) return false;
    return true;
}

// Gives the stream's start and its end, one past the last byte, without the length field: a record
// at 100 holding 50 bytes gives 104 and 154. The first of several matching names wins.
std::pair<size_t, size_t> EntryStream(const Bytes& file, const std::string& path,
                                      const std::string& name) {
    for (const DirectoryRecord& r : ReadDirectoryOf(file, path))
        if (SameMovieName(r.name, name))
            return {r.recordOffset + 4, r.recordOffset + 4 + size_t(r.streamLength)};
    Fail(path, "the library holds no movie named " + name);
}

void DescribeMovieFile(const std::string& path, const std::optional<std::string>& scene,
                       std::ostream& out) {
    Bytes file = ReadFileBytes(path);
    if (!IsLibrary(file)) {
        if (scene) Fail(path, "is a movie file, not a library: --scene does not apply");
        if (file.size() < 2 || WordAt(file, 0) != kHeaderType)
            Fail(path, file.empty() ? "is empty"
                                    : "is not a movie: it does not begin with a header chunk");
        out << path << ": movie\n";
        DescribeStream(file, 0, file.size(), path, out);
        return;
    }
    std::vector<DirectoryRecord> records = ReadDirectoryOf(file, path);
    if (scene) {
        // Looked up before the title is written, so an unknown name leaves `out` untouched.
        auto [start, end] = EntryStream(file, path, *scene);
        out << path << ": library entry " << *scene << '\n';
        DescribeStream(file, start, end, path, out);
        return;
    }
    out << path << ": library, " << records.size() << " movies\n";
    char line[96];
    std::snprintf(line, sizeof line, "%6s %-13s %10s %10s\n", "#", "name", "offset", "length");
    out << line;
    for (size_t i = 0; i < records.size(); ++i) {
        // The offset shown is that of the record's length field; the stream itself begins 4 bytes
        // later.
        std::snprintf(line, sizeof line, "%6zu %-13s %10u %10u\n", i, records[i].name.c_str(),
                      unsigned(records[i].recordOffset), unsigned(records[i].streamLength));
        out << line;
    }
}
