#include "draw/run_list.h"

#include <algorithm>
#include <cstring>

#include "draw/screen.h"

namespace {

constexpr uint32_t kHeaderBytes = 4;  // length word, offset word
constexpr uint32_t kEndRecordBytes = 4;
constexpr int32_t kSegmentBytes = 0x10000;

uint16_t Word(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

// The part of a run that lies on the picture: pixels [first, first + count) of the run,
// starting at screen offset `screenAt`.
struct VisiblePart {
    uint32_t first = 0;
    uint32_t count = 0;
    uint32_t screenAt = 0;
};

// Offsets are 16-bit and wrap within the segment: from an origin inside it, an offset that
// passes the segment's end goes on at its start, so a picture may reach above and left of
// its origin (a cursor centred on its aim point).
VisiblePart Visible(int32_t base, uint16_t offset, uint16_t length) {
    int32_t start = base + offset;
    if (base >= 0 && base < kSegmentBytes && start >= kSegmentBytes) start -= kSegmentBytes;
    int32_t from = std::max<int32_t>(start, 0);
    int32_t to = std::min<int32_t>(start + length, kScreenBytes);
    if (from >= to) return {};
    return {uint32_t(from - start), uint32_t(to - from), uint32_t(from)};
}

int32_t Origin(int16_t x, int16_t y) { return int32_t(y) * kScreenWidth + x; }

}  // namespace

uint32_t RunListSaveSize(const uint8_t* image) {
    // Starts with the end record: two runs of 12 pixels give 4 + 16 + 16 = 36.
    uint32_t size = kEndRecordBytes;
    for (const uint8_t* rec = image; uint16_t n = Word(rec); rec += kHeaderBytes + n)
        size += kHeaderBytes + n;
    return size;
}

void DrawRunList(int16_t x, int16_t y, const uint8_t* list, uint16_t segment) {
    uint8_t* screen = ScreenBytes(segment);
    if (!screen) return;
    int32_t base = Origin(x, y);
    for (const uint8_t* rec = list; uint16_t n = Word(rec); rec += kHeaderBytes + n) {
        VisiblePart part = Visible(base, Word(rec + 2), n);
        std::memcpy(screen + part.screenAt, rec + kHeaderBytes + part.first, part.count);
    }
}

int16_t SaveAndDrawRunList(int16_t x, int16_t y, const uint8_t* image, uint8_t* save,
                           uint32_t saveCapacity, uint16_t segment) {
    uint8_t* screen = ScreenBytes(segment);
    // Checked before any pixel is touched, so a refusal leaves the screen as it was.
    if (!screen || RunListSaveSize(image) > saveCapacity) {
        if (saveCapacity >= kEndRecordBytes) std::memset(save, 0, kEndRecordBytes);
        return -1;
    }
    int32_t base = Origin(x, y);
    const uint8_t* rec = image;
    for (uint16_t n; (n = Word(rec)) != 0; rec += kHeaderBytes + n, save += kHeaderBytes + n) {
        std::memcpy(save, rec, kHeaderBytes);
        VisiblePart part = Visible(base, Word(rec + 2), n);
        uint8_t* saved = save + kHeaderBytes;
        std::memset(saved, 0, n);
        // The background has to be copied out before the next line overwrites it with the image.
        std::memcpy(saved + part.first, screen + part.screenAt, part.count);
        std::memcpy(screen + part.screenAt, rec + kHeaderBytes + part.first, part.count);
    }
    // `save` now points just past the last record, where the zero length ends the list.
    std::memset(save, 0, kEndRecordBytes);
    return 0;
}

void RefreshRunList(int16_t x, int16_t y, const uint8_t* image, uint8_t* save, uint16_t segment) {
    uint8_t* screen = ScreenBytes(segment);
    if (!screen) return;
    int32_t base = Origin(x, y);
    // Walks the two lists in step, and only as far as the save buffer holds the image's
    // records: a save that was refused is an empty list and takes nothing.
    for (const uint8_t* rec = image; uint16_t n = Word(rec);
         rec += kHeaderBytes + n, save += kHeaderBytes + n) {
        if (Word(save) != n || Word(save + 2) != Word(rec + 2)) return;
        VisiblePart part = Visible(base, Word(rec + 2), n);
        const uint8_t* pixels = rec + kHeaderBytes + part.first;
        uint8_t* background = save + kHeaderBytes + part.first;
        uint8_t* at = screen + part.screenAt;
        for (uint32_t i = 0; i < part.count; ++i) {
            // With image pixel 200 and screen byte 5, 5 goes to the save buffer and 200 back to
            // the screen. A byte equal to the pixel is left alone, and its saved background keeps
            // the earlier value.
            if (at[i] != pixels[i]) {
                background[i] = at[i];
                at[i] = pixels[i];
            }
        }
    }
}
