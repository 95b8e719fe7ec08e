/*
 * Turns indexed pictures and samples into the bytes of the asset files, and parses those files
 * back into pictures, all in memory. The encoders refuse what does not fit and append a palette
 * part and pixel data; the parsers walk the same layout, checking a length against the bytes at
 * hand before using it. Run-list offsets need the most care: EncodeRunList lets them wrap in 16
 * bits, and RunPlaces has to undo that before RenderRunList can size its picture.
 */
#include "tools/assets/asset_encoder.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr size_t kMaxPaletteEntries = 255;

[[noreturn]] void Refuse(const std::string& what) { throw std::invalid_argument(what); }

// These bounds keep offsets counted from the top-left corner within 16 bits: the last pixel of a
// full screen is at 199 * 320 + 319 = 63999. The pixel count matters because the encoders step
// through rows by width and height alone.
void CheckPicture(const IndexedPicture& picture, const char* what) {
    if (picture.width <= 0 || picture.height <= 0 || picture.width > kScreenWidth ||
        picture.height > kScreenHeight) {
        Refuse(std::string(what) + " is " + std::to_string(picture.width) + " x " +
               std::to_string(picture.height) + " pixels; it must fit in 320 x 200");
    }
    if (picture.pixels.size() != size_t(picture.width) * picture.height)
        Refuse(std::string(what) + " has the wrong number of pixels");
}

void AppendPalettePart(Bytes& out, const PalettePart& palette) {
    size_t count = palette.rgb.size() / 3;
    if (palette.rgb.size() % 3 != 0) Refuse("palette entries need three bytes each");
    // The count is stored in one byte, where 256 would become 0 and the colours would be read as
    // picture data.
    if (count > kMaxPaletteEntries) Refuse("a palette part holds at most 255 entries");
    // First 250 with 6 entries ends at 255 and passes; a seventh entry is refused.
    if (palette.first + count > 256) Refuse("palette entries run past entry 255");
    out.push_back(uint8_t(count));
    out.push_back(palette.first);
    out.insert(out.end(), palette.rgb.begin(), palette.rgb.end());
}

void CheckFileSize(const Bytes& file, const char* what) {
    if (file.size() > kAssetFileLimit)
        Refuse(std::string(what) + " would be " + std::to_string(file.size()) +
               " bytes; the game reads at most 65535");
}

// Low byte first: the bytes 40h 01h give 0140h, or 320. A run list without its end word is caught
// here, when the next length is asked for past the end.
uint16_t FileWord(const Bytes& bytes, size_t at) {
    if (at + 2 > bytes.size()) Refuse("the file ends in the middle of a value");
    return uint16_t(bytes[at] | bytes[at + 1] << 8);
}

PalettePart ReadPalettePart(const Bytes& file, size_t at) {
    if (at + 2 > file.size()) Refuse("the file ends before its palette part");
    PalettePart palette;
    size_t count = file[at];
    palette.first = file[at + 1];
    if (at + 2 + 3 * count > file.size()) Refuse("the file ends inside its palette part");
    palette.rgb.assign(file.begin() + long(at + 2), file.begin() + long(at + 2 + 3 * count));
    return palette;
}

}  // namespace

// A run stops at the end of its row, so none spans two rows. A frame with no drawn pixel becomes
// the end word alone.
Bytes EncodeRunList(const IndexedPicture& picture, uint8_t transparent) {
    CheckPicture(picture, "a frame");
    Bytes out;
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* row = &picture.pixels[size_t(y) * picture.width];
        for (int x = 0; x < picture.width;) {
            if (row[x] == transparent) {
                ++x;
                continue;
            }
            int end = x;
            while (end < picture.width && row[end] != transparent) ++end;
            AppendWord(out, uint16_t(end - x));
            // The cast wraps negative offsets: with the origin at 8, 8 the top-left pixel gets -8
            // * 320 - 8 = -2568, stored as 62968.
            AppendWord(out, uint16_t((y - picture.originY) * kScreenWidth + x - picture.originX));
            out.insert(out.end(), row + x, row + end);
            x = end;
        }
    }
    AppendWord(out, 0);
    return out;
}

Bytes EncodeAni(const PalettePart& palette, const std::vector<IndexedPicture>& frames,
                uint8_t transparent) {
    if (frames.size() > size_t(kAniFrameLimit))
        Refuse(std::to_string(frames.size()) + " frames; an animation holds at most 50");
    Bytes out;
    AppendPalettePart(out, palette);
    // Frames follow one another with no count or table; the 0 word ending each run list is what
    // lets ParseAni separate them.
    for (const IndexedPicture& frame : frames) {
        Bytes runs = EncodeRunList(frame, transparent);
        out.insert(out.end(), runs.begin(), runs.end());
    }
    CheckFileSize(out, "the animation");
    return out;
}

Bytes EncodeBackground(const PalettePart& palette, const IndexedPicture& picture) {
    CheckPicture(picture, "the background");
    Bytes out;
    AppendWord(out, uint16_t(picture.width));
    AppendWord(out, uint16_t(picture.height));
    AppendPalettePart(out, palette);
    for (int y = picture.height - 1; y >= 0; --y) {
        auto row = picture.pixels.begin() + long(y) * picture.width;
        out.insert(out.end(), row, row + picture.width);
    }
    // The size needs no check: 4 bytes of width and height, 2 + 765 of palette and 64000 pixels
    // make 64771 at most.
    return out;
}

Bytes EncodeSound(const std::vector<uint8_t>& samples) {
    Bytes out(samples.begin(), samples.end());
    CheckFileSize(out, "the sound");
    return out;
}

AniContents ParseAni(const Bytes& file) {
    AniContents contents;
    contents.palette = ReadPalettePart(file, 0);
    size_t at = 2 + contents.palette.rgb.size();
    while (at < file.size()) {
        size_t start = at;
        // A nonzero length leads to the next run, 4 + length bytes on. Runs of 3 and 5 pixels make
        // a frame of 7 + 9 + 2 = 18 bytes.
        for (uint16_t length; (length = FileWord(file, at)) != 0;) {
            if (at + 4 + length > file.size()) Refuse("a run reaches past the end of the file");
            at += 4 + length;
        }
        // Steps over the end word so that the copied frame keeps it; RunPlaces stops at it.
        at += 2;
        contents.frames.emplace_back(file.begin() + long(start), file.begin() + long(at));
        if (contents.frames.size() > size_t(kAniFrameLimit)) Refuse("more than 50 frames");
    }
    return contents;
}

namespace {

struct RunPlace {
    int x, y;  // from the origin
    uint16_t length;
    size_t pixels;  // where its pixels start in the frame
};

// Where each run stands from the origin. Offsets wrap within the segment: in a picture that
// reaches above its origin (offsets from 8000h up count back from it, as long as that keeps
// the picture within a screen's height), each run stands in the row nearest its offset, so
// it may start left of the origin's column; otherwise offsets read as they stand.
std::vector<RunPlace> RunPlaces(const Bytes& frame) {
    std::vector<RunPlace> places[2];  // offsets as they stand, and wrapped back
    bool reachesAbove = false;
    for (size_t at = 0; FileWord(frame, at) != 0; at += 4 + FileWord(frame, at)) {
        uint16_t length = FileWord(frame, at), offset = FileWord(frame, at + 2);
        if (at + 4 + length > frame.size()) Refuse("a run reaches past the end of the frame");
        reachesAbove = reachesAbove || offset >= 0x8000;
        places[0].push_back({offset % kScreenWidth, offset / kScreenWidth, length, at + 4});
        int o = offset >= 0x8000 ? offset - 0x10000 : offset;
        // Adding 200 rows keeps the sum positive, so the division rounds down for negative offsets
        // too; the extra half row makes it pick the nearest row. For 62968, o is -2568: 61592 /
        // 320 = 192, less 200 is row -8, and x is -2568 + 2560 = -8.
        int y = (o + kScreenWidth * kScreenHeight + kScreenWidth / 2) / kScreenWidth - kScreenHeight;
        places[1].push_back({o - y * kScreenWidth, y, length, at + 4});
    }
    int top = 0, bottom = 0;
    for (const RunPlace& p : places[1]) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // A full-screen picture drawn from its top-left corner also has offsets from 8000h up, but
    // wrapped they span rows -102 to 102, more than a screen, so they are read as they stand.
    return reachesAbove && bottom - top < kScreenHeight ? places[1] : places[0];
}

}  // namespace

IndexedPicture RenderRunList(const Bytes& frame, uint8_t background) {
    std::vector<RunPlace> places = RunPlaces(frame);
    // Starting at 0 keeps the origin inside the picture; a frame without runs gives a single
    // background pixel.
    int left = 0, top = 0, right = 0, bottom = 0;
    for (const RunPlace& p : places) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        // Pixels beyond column 319 from the origin are cut off; the copy loop below stops at the
        // same `right`, so it stays within its row.
        right = std::max(right, std::min(kScreenWidth - 1, p.x + p.length - 1));
        bottom = std::max(bottom, p.y);
    }
    IndexedPicture picture{right - left + 1, bottom - top + 1, {}, -left, -top};
    picture.pixels.assign(size_t(picture.width) * picture.height, background);
    for (const RunPlace& p : places)
        for (int i = 0; i < p.length && p.x + i <= right; ++i)
            picture.pixels[size_t(p.y - top) * picture.width + p.x - left + i] =
                frame[p.pixels + i];
    return picture;
}

BackgroundContents ParseBackground(const Bytes& file) {
    BackgroundContents contents;
    int width = FileWord(file, 0), height = FileWord(file, 2);
    if (width == 0 || height == 0 || width > kScreenWidth || height > kScreenHeight)
        Refuse("the picture is " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels; it must fit in 320 x 200");
    contents.palette = ReadPalettePart(file, 4);
    size_t at = 6 + contents.palette.rgb.size();
    if (at + size_t(width) * height > file.size()) Refuse("the file ends inside its picture");
    contents.picture = {width, height, Bytes(size_t(width) * height)};
    // The first row in the file is the bottom one: of 200 rows, row 0 lands in row 199.
    for (int i = 0; i < height; ++i)
        std::copy_n(file.begin() + long(at + size_t(i) * width), width,
                    contents.picture.pixels.begin() + long(height - 1 - i) * width);
    return contents;
}
