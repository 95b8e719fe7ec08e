#include "runner/asset_files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/fatal.h"
#include "base/game_texts.h"
#include "base/settings.h"
#include "draw/run_list.h"
#include "draw/screen.h"
#include "machine/libc/c_heap.h"
#include "machine/libc/stdio.h"

uint8_t paletteTable[768] = {};
int16_t paletteLow = 255;
int16_t paletteHigh = 0;

namespace {

constexpr uint32_t kRunHeaderBytes = 4;  // length and offset words
constexpr uint32_t kFrameEndBytes = 2;   // the end record of a frame in a file
constexpr uint32_t kSaveEndBytes = 4;    // room SaveForAni leaves beyond the largest save

char assetPath[160];

uint16_t Word(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

[[noreturn]] void Damaged(const char* path, const char* reason) {
    FatalErrorFormat("Damaged file %s, %s\n", path, reason);
}

// The file's length as the game takes it: the low 16 bits.
uint16_t FileLength(machine::DosFile* file) {
    machine::Fseek(file, 0, SEEK_END);
    long length = machine::Ftell(file);
    machine::Fseek(file, 0, SEEK_SET);
    return uint16_t(uint32_t(length) & 0xFFFF);
}

void ReadOrDie(void* destination, size_t bytes, machine::DosFile* file, const char* path,
               const char* reason) {
    if (machine::Fread(destination, 1, bytes, file) != bytes) Damaged(path, reason);
}

// A palette part: n, f, then n entries of 8-bit red, green, blue kept as 6-bit values.
// Returns its size in the file.
uint32_t ReadPalettePart(machine::DosFile* file, const char* path, const char* reason) {
    uint8_t head[2];
    ReadOrDie(head, sizeof head, file, path, reason);
    uint16_t count = head[0], first = head[1];
    // Entries past 255 have no place in the table.
    uint16_t kept = std::min<uint16_t>(count, uint16_t(256 - first));
    uint8_t entries[3 * 256];
    ReadOrDie(entries, 3u * count, file, path, reason);
    for (uint32_t i = 0; i < 3u * kept; ++i) paletteTable[3 * first + i] = uint8_t(entries[i] >> 2);
    if (count > 0) {
        paletteLow = std::min<int16_t>(paletteLow, int16_t(first));
        paletteHigh = std::max<int16_t>(paletteHigh, int16_t(first + kept));
    }
    return 2 + 3u * count;
}

// Bytes of the run list at `frame` up to and including its end word, or 0 when it does not
// end before `end`.
uint32_t FrameBytes(const uint8_t* frame, const uint8_t* end) {
    const uint8_t* p = frame;
    while (end - p >= 2) {
        uint16_t length = Word(p);
        if (length == 0) return uint32_t(p + kFrameEndBytes - frame);
        if (uint32_t(end - p) < kRunHeaderBytes + length) return 0;
        p += kRunHeaderBytes + length;
    }
    return 0;
}

}  // namespace

const char* const kAniFileNames[kAniFileCount] = {
    "gun.ani", "bullet.ani", "hat.ani", "shootout.ani", "knife.ani", "hole.ani", "numbers.ani",
};
const char kBackgroundFileName[] = "backgrnd.vga";

const char* AssetPath(const char* name) {
    std::snprintf(assetPath, sizeof assetPath, "%s%s", pathPrefix, name);
    return assetPath;
}

uint8_t* LoadSound(const char* path, uint16_t* length) {
    machine::DosFile* file = OpenOrDie(path, "rb", "Sound file missing");
    *length = FileLength(file);
    auto* samples = static_cast<uint8_t*>(AllocOrDie(*length, path));
    ReadOrDie(samples, *length, file, path, "Sound file missing");
    machine::Fclose(file);
    return samples;
}

AniArray LoadAni(const char* path) {
    machine::DosFile* file = OpenOrDie(path, "rb", "Ani");
    uint16_t length = FileLength(file);
    uint32_t paletteBytes = ReadPalettePart(file, path, "Ani");
    if (length < paletteBytes) Damaged(path, "Ani");
    uint16_t blockBytes = uint16_t(length - paletteBytes);
    auto* block = static_cast<uint8_t*>(AllocOrDie(blockBytes, path));
    ReadOrDie(block, blockBytes, file, path, "Ani");
    machine::Fclose(file);

    const uint8_t* starts[kAniMaxFrames];
    int count = 0;
    for (const uint8_t* p = block; p < block + blockBytes; ++count) {
        uint32_t bytes = FrameBytes(p, block + blockBytes);
        if (bytes == 0 || count == kAniMaxFrames) Damaged(path, "Ani");
        starts[count] = p;
        p += bytes;
    }
    if (count == 0) machine::Free(block);  // no frame will point into it
    // On the PC each start is a 4-byte far pointer.
    auto frames = static_cast<AniArray>(AllocRecordOrDie(
        size_t(count + 1) * sizeof(const uint8_t*), uint16_t((count + 1) * 4), "AniArray"));
    std::copy(starts, starts + count, frames);
    frames[count] = nullptr;
    return frames;
}

const uint8_t* AniFrame(AniArray frames, int index) {
    if (!frames) return nullptr;
    for (int i = 0; i < index; ++i)
        if (!frames[i]) return nullptr;
    return frames[index];
}

uint8_t* SaveForAni(AniArray frames, uint32_t* size) {
    uint32_t largest = 0;
    for (AniArray frame = frames; frame && *frame; ++frame)
        largest = std::max(largest, RunListSaveSize(*frame));
    *size = largest + kSaveEndBytes;
    // A frame of a whole 64 KiB file could ask for more than one block holds.
    if (*size > UINT16_MAX) {
        std::snprintf(fatalMessage, sizeof fatalMessage, kGameTexts.noMemoryFormat, "SaveForAni");
        FatalError(fatalMessage);
    }
    return static_cast<uint8_t*>(AllocOrDie(uint16_t(*size), "SaveForAni"));
}

void LoadBackground(const char* path) {
    const char* reason = "Cannot open background";
    machine::DosFile* file = OpenOrDie(path, "rb", reason);
    uint8_t head[4];
    ReadOrDie(head, sizeof head, file, path, reason);
    uint16_t width = Word(head), height = Word(head + 2);
    if (width > kScreenWidth || height > kScreenHeight) {
        machine::Fclose(file);
        FatalErrorFormat("Background %s is larger than the screen\n", path);
    }
    ReadPalettePart(file, path, reason);
    uint8_t* screen = ScreenBytes(kScreenSegment);
    uint8_t row[kScreenWidth];
    for (uint16_t i = 0; i < height; ++i) {
        ReadOrDie(row, width, file, path, reason);
        std::memcpy(screen + (height - 1 - i) * kScreenWidth, row, width);
    }
    machine::Fclose(file);
}

