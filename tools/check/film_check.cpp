/*
 * Reads a few bytes at known places in the library, the separate film files and the buffer file,
 * and turns what does not fit into findings. A run decides from the library's first word whether
 * it has a directory or is a lone film. It then reads the first film's header, which the scenes'
 * films are measured against, walks the scene list, and last compares the buffer file. The order
 * matters: the scene pass needs the directory and the first header, and the buffer pass needs the
 * lengths that the scene pass noted.
 */
#include "tools/check/film_check.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>

#include "movie/movie_file.h"
#include "script/scene_lookup.h"

namespace {

constexpr uint16_t kHeaderChunk = 0;
constexpr uint32_t kHeaderWords = 6;       // frames, rate, mode, width, height, a type
constexpr uint32_t kFirstFilmAt = 10;      // after the mark, the directory's offset and 4 bytes
constexpr uint32_t kLongestHeader = 4096;  // a type list is a few words
constexpr uint32_t kFramesPerSecond = 30;  // scene frame numbers count thirtieths

// Thirtieths of a second as seconds with one decimal: "5.0 s".
std::string Seconds(uint32_t thirtieths) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", thirtieths / double(kFramesPerSecond));
    return text;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File Open(const std::string& path) { return File(std::fopen(path.c_str(), "rb")); }

uint64_t SizeOf(std::FILE* f) {
    std::fseek(f, 0, SEEK_END);
    return uint64_t(std::ftell(f));
}

// A short read counts as a failure, so callers can tell a cut file from a whole one.
bool ReadAt(std::FILE* f, uint64_t offset, void* to, size_t count) {
    return std::fseek(f, long(offset), SEEK_SET) == 0 && std::fread(to, 1, count, f) == count;
}

// Least significant byte first, whatever the host: the bytes 40 01 give 0x0140, which is 320.
uint16_t Word(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t Long(const uint8_t* p) { return uint32_t(Word(p)) | uint32_t(Word(p + 2)) << 16; }

struct FilmHeader {
    uint16_t frames, rateCode, width, height;
    std::optional<uint16_t> audioType;  // the first audio type of its list
    MovieTiming timing;
};

// The header chunk at `offset`, as the games' header reader takes it; the fault otherwise.
std::optional<FilmHeader> ReadHeader(std::FILE* f, uint64_t offset, std::string* fault) {
    uint8_t head[kChunkHeaderSize];
    if (!ReadAt(f, offset, head, sizeof head)) {
        *fault = "its header chunk is cut short";
        return std::nullopt;
    }
    uint32_t length = Long(head + 2);
    if (Word(head) != kHeaderChunk) {
        *fault = "it begins with a chunk of type " + std::to_string(Word(head)) + ", not a header";
        return std::nullopt;
    }
    // The length counts bytes. An odd last byte makes no word, so 13 bytes pass as 6 words and 11
    // fail. The data then holds at least 12 bytes, which the fixed reads up to byte 9 below rely
    // on.
    if (length / 2 < kHeaderWords) {
        *fault = "its header chunk of " + std::to_string(length) + " bytes is shorter than " +
                 std::to_string(2 * kHeaderWords);
        return std::nullopt;
    }
    std::vector<uint8_t> data(std::min(length, kLongestHeader));
    if (!ReadAt(f, offset + kChunkHeaderSize, data.data(), data.size())) {
        *fault = "its header chunk is cut short";
        return std::nullopt;
    }
    FilmHeader header{Word(&data[0]),
                      Word(&data[2]),
                      Word(&data[6]),
                      Word(&data[8]),
                      {},
                      TimingFromRateCode(Word(&data[2]))};
    // The sixth word, at byte 10, begins the type list, which runs to the end of the chunk or of
    // the bytes read. The whole list is walked even after an audio type is found, as a refused
    // type may follow.
    for (size_t at = 10; at + 1 < data.size(); at += 2) {
        uint16_t type = Word(&data[at]);
        if (type == 1 || type == 3) {
            *fault =
                "its header lists chunk type " + std::to_string(type) + ", which the games refuse";
            return std::nullopt;
        }
        if (IsAudioChunk(type) && !header.audioType) header.audioType = type;
    }
    return header;
}

struct Entry {
    uint32_t offset;
    int index;  // in the directory, for the buffer file's table
};

// Folds ASCII letters only, so the result does not depend on the locale.
char Fold(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
std::string Folded(std::string text) {
    for (char& c : text) c = Fold(c);
    return text;
}

// Holds references to its arguments, so it must not outlive them; CheckFilms keeps one for a
// single Run.
class FilmChecker {
public:
    FilmChecker(const FilmFiles& files, const std::string& sceneReport, const SceneFileModel& model,
                Findings& findings)
        : files_(files), sceneReport_(sceneReport), model_(model), findings_(findings) {}

    void Run() {
        library_ = Open(files_.library);
        if (!library_) {
            LibraryFault("Library file missing, please rerun setup");
            return;
        }
        librarySize_ = SizeOf(library_.get());
        uint8_t mark[2] = {};
        ReadAt(library_.get(), 0, mark, sizeof mark);
        // Without the mark the whole file is taken as one film starting at byte 0, and each
        // scene's film is looked for as a file of its own.
        isLibrary_ = Word(mark) == kLibraryMark;
        if (isLibrary_ && !ReadDirectory()) return;
        std::string fault;
        first_ = ReadHeader(library_.get(), isLibrary_ ? kFirstFilmAt : 0, &fault);
        if (!first_) {
            LibraryFault("Library file corrupted: " + fault);
            return;
        }
        // From here on first_ is set; CheckHeader reads it without asking.
        for (const Scene* scene = sceneList; scene; scene = scene->link)
            if (scene->firstFrame != 0) CheckScene(scene);
        if (isLibrary_ && !files_.buffer.empty()) CheckBufferFile();
    }

private:
    void LibraryFault(const std::string& text) {
        // Run stops at such a fault either way; only a second report of it is held back.
        if (!files_.libraryFaultsReported) findings_.Error(files_.libraryName, 0, text);
    }

    bool ReadDirectory() {
        uint8_t at[4];
        ReadAt(library_.get(), 2, at, sizeof at);
        uint32_t offset = Long(at);
        uint8_t size[2];
        if (!ReadAt(library_.get(), offset, size, sizeof size)) {
            LibraryFault("Library file corrupted: its directory offset " + std::to_string(offset) +
                         " lies past its end");
            return false;
        }
        // The count comes from the directory's size in bytes and may include unused entries after
        // the last name. It is not cut down to the names, as the buffer file's table is sized by
        // it too.
        entries_ = Word(size) / kDirectoryEntrySize;
        std::vector<uint8_t> directory(size_t(entries_) * kDirectoryEntrySize);
        if (!ReadAt(library_.get(), offset + 2, directory.data(), directory.size())) {
            LibraryFault("Library file corrupted: its directory is cut short");
            return false;
        }
        for (int i = 0; i < entries_; ++i) {
            const uint8_t* entry = &directory[size_t(i) * kDirectoryEntrySize];
            // A name that fills its field has no closing zero, so the length is bounded.
            std::string name(
                reinterpret_cast<const char*>(entry + 4),
                ::strnlen(reinterpret_cast<const char*>(entry + 4), kDirectoryNameSize));
            if (name.empty()) break;  // the directory's end
            // With a name given twice the first entry wins. A length is pushed for both, so that
            // streamLengths_ keeps the directory's numbering.
            byName_.emplace(Folded(name), Entry{Long(entry), i});
            streamLengths_.push_back(0);
        }
        return true;
    }

    void Report(Severity severity, const Scene* scene, const std::string& text) {
        findings_.Add(sceneReport_, model_.LineOf(scene), severity,
                      "scene " + std::string(scene->name) + ": " + text);
    }
    void Error(const Scene* scene, const std::string& text) {
        Report(Severity::kError, scene, text);
    }

    // Finds the film, reads its header and hands it on to CheckHeader. A film that cannot be
    // found, or whose header cannot be read, gets no further checks.
    void CheckScene(const Scene* scene) {
        std::string film = std::string(scene->name) + ".mm";
        std::string fault;
        std::optional<FilmHeader> header;
        if (isLibrary_) {
            auto entry = byName_.find(Folded(film));
            if (entry == byName_.end()) {
                Error(scene, "its film " + film + " is not in the library " + files_.libraryName);
                return;
            }
            uint8_t length[4];
            if (!ReadAt(library_.get(), entry->second.offset, length, sizeof length)) {
                Error(scene, "its film " + film + " starts past the end of " + files_.libraryName);
                return;
            }
            // The stream follows a 4-byte length. In 64 bits the sum cannot wrap: a film at 1000
            // with length 5000 ends at 6004, which is 4 bytes past a library of 6000.
            uint64_t end = uint64_t(entry->second.offset) + 4 + Long(length);
            if (end > librarySize_) {
                // No reason to stop, as the header at the film's start may still be there to
                // check.
                Error(scene, "its film " + film + " runs " + std::to_string(end - librarySize_) +
                                 " bytes past the end of " + files_.libraryName);
            }
            // Kept for CheckBufferFile; entries that no scene reaches stay 0.
            streamLengths_[size_t(entry->second.index)] = Long(length);
            header = ReadHeader(library_.get(), entry->second.offset + 4, &fault);
        } else {
            File own = OpenOwnFilm(film);
            if (!own) {
                Error(scene, "its film " + film + " is missing");
                return;
            }
            header = ReadHeader(own.get(), 0, &fault);
        }
        if (!header) {
            Error(scene, "the games cannot play its film " + film + ": " + fault);
            return;
        }
        CheckHeader(scene, film, *header);
    }

    File OpenOwnFilm(const std::string& film) {
        namespace fs = std::filesystem;
        std::error_code error;
        // The directory is searched because the host may tell upper case from lower in file names.
        // One that cannot be opened gives no entries, and the film then counts as missing.
        for (const fs::directory_entry& entry : fs::directory_iterator(files_.gameDir, error))
            if (Folded(entry.path().filename().string()) == Folded(film))
                return Open(entry.path().string());
        return nullptr;
    }

    // The two rate faults return, since the film's length cannot be reckoned without a frame step;
    // a wrong size or sound is reported and the checks go on.
    void CheckHeader(const Scene* scene, const std::string& film, const FilmHeader& h) {
        if (h.timing.rate == 0) {
            Error(scene,
                  "the games cannot play its film " + film + ": its rate code gives no frame rate");
            return;
        }
        if (h.timing.frameStep == 0) {
            Error(scene, "the games cannot play its film " + film +
                             ": it runs faster than 30 frames a second, so its frame number would "
                             "never move");
            return;
        }
        if (h.width != first_->width || h.height != first_->height) {
            Error(scene, "its film " + film + " is " + std::to_string(h.width) + " x " +
                             std::to_string(h.height) + ", the library's first film " +
                             std::to_string(first_->width) + " x " +
                             std::to_string(first_->height) +
                             ": the games play every film in the first one's window");
        }
        // If either film lists no sound, there is nothing to compare.
        if (first_->audioType && h.audioType && *h.audioType != *first_->audioType) {
            Error(scene, "its film " + film + " has sound of chunk type " +
                             std::to_string(*h.audioType) + ", the library's first film " +
                             std::to_string(*first_->audioType) + ": its sound would not play");
        }
        // The step is how many thirtieths each frame lasts. From firstFrame 100, 150 frames of
        // step 2 end at 100 + 300 = 400. A lastFrame of 410 lies past that; one of 250 leaves more
        // than a second unused (400 > 280) and is told as 5.0 s of 10.0 s; one of 380 passes,
        // within the second allowed.
        uint32_t end = scene->firstFrame + uint32_t(h.frames) * uint32_t(h.timing.frameStep);
        // The games end such a scene with its film, so this may be meant; but its zones
        // past the film's end are never live.
        if (scene->lastFrame > end) {
            Report(Severity::kWarning, scene,
                   "its last frame " + std::to_string(scene->lastFrame) +
                       " lies past the end of its film " + film + " (" + std::to_string(h.frames) +
                       " frames of " + std::to_string(h.timing.frameStep) +
                       " thirtieths of a second from frame " + std::to_string(scene->firstFrame) +
                       " end at frame " + std::to_string(end) + ")");
        } else if (end > scene->lastFrame + kFramesPerSecond) {
            // The usual cause: frames counted in the film's own rate.
            Report(Severity::kWarning, scene,
                   "it ends " + Seconds(scene->lastFrame - scene->firstFrame) + " into its film " +
                       film + ", which runs " + Seconds(end - scene->firstFrame) +
                       ": frame numbers count thirtieths of a second, whatever the film's rate");
        }
    }

    void CheckBufferFile() {
        File buffer = Open(files_.buffer);
        if (!buffer) {
            findings_.Error(files_.namedIn, files_.namedAtLine,
                            "the buffer file " + files_.bufferName + " is missing");
            return;
        }
        uint64_t size = SizeOf(buffer.get());
        // One row for each directory entry, found by the entry's index: an offset of 4 bytes, then
        // a 2-byte count of the bytes held.
        std::vector<uint8_t> table(size_t(entries_) * kBufferTableEntrySize);
        if (!ReadAt(buffer.get(), 0, table.data(), table.size())) {
            findings_.Error(files_.bufferName, 0,
                            "its table of " + std::to_string(entries_) + " entries is cut short");
            return;
        }
        // The map has no order of its own, so the findings of this loop may come in any order.
        for (const auto& [name, entry] : byName_) {
            const uint8_t* row = &table[size_t(entry.index) * kBufferTableEntrySize];
            uint32_t offset = Long(row);
            uint16_t held = Word(row + 4);
            // A count of 0 means nothing of this film is held here, so its offset is not looked
            // at.
            if (held == 0) continue;
            uint8_t length[4];
            // The held bytes follow a copy of the 4-byte length, so both must fit.
            if (uint64_t(offset) + 4 + held > size || !ReadAt(buffer.get(), offset, length, 4)) {
                findings_.Error(files_.bufferName, 0,
                                "the start of " + name + " it should hold runs past its end");
                continue;
            }
            uint32_t libraryLength = streamLengths_[size_t(entry.index)];
            // The scene pass leaves a 0 where it read no length, and then there is nothing to
            // compare with.
            if (libraryLength != 0 && Long(length) != libraryLength) {
                findings_.Error(
                    files_.bufferName, 0,
                    "it holds " + name + " with a length of " + std::to_string(Long(length)) +
                        " bytes where the library's has " + std::to_string(libraryLength) +
                        ": it was made for another library");
            }
        }
    }

    const FilmFiles& files_;
    const std::string& sceneReport_;
    const SceneFileModel& model_;
    Findings& findings_;
    File library_;
    uint64_t librarySize_ = 0;
    bool isLibrary_ = false;
    int entries_ = 0;
    std::unordered_map<std::string, Entry> byName_;
    std::vector<uint32_t> streamLengths_;
    std::optional<FilmHeader> first_;
};

}  // namespace

void CheckFilms(const FilmFiles& files, const std::string& sceneReport, const SceneFileModel& model,
                Findings& findings) {
    FilmChecker(files, sceneReport, model, findings).Run();
}
