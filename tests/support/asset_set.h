// Every asset file start-up loads, made with the project's asset encoder: plain blocks of
// colour for the pictures, a few samples of silence for the sounds.
#pragma once
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tools/assets/asset_encoder.h"

namespace test_support {

constexpr uint8_t kTransparent = 0;

inline IndexedPicture Block(int width, int height, uint8_t colour) {
    return {width, height, std::vector<uint8_t>(size_t(width) * height, colour)};
}

// `count` frames, frame k a block of colour `colour` + k.
inline Bytes BlockAni(int count, int width, int height, uint8_t colour) {
    std::vector<IndexedPicture> frames;
    for (int k = 0; k < count; ++k) frames.push_back(Block(width, height, uint8_t(colour + k)));
    return EncodeAni({}, frames, kTransparent);
}

// A grey ramp over entries 16 to 255, in the background's palette part.
inline PalettePart GreyRamp() {
    PalettePart palette{16, {}};
    for (int i = 16; i < 256; ++i) palette.rgb.insert(palette.rgb.end(), 3, uint8_t(i));
    return palette;
}

struct AssetFile {
    std::string name;
    Bytes bytes;
};

inline std::vector<AssetFile> PlainAssetSet() {
    std::vector<AssetFile> files;
    for (const char* sound : {"blow.8b", "empty.8b", "saved.8b", "loaded.8b", "skull.8b",
                              "deputy.8b", "sheriff.8b", "marshall.8b"})
        files.push_back({sound, EncodeSound(std::vector<uint8_t>(64, 0x80))});
    files.push_back({"gun.ani", BlockAni(11, 4, 4, 100)});
    files.push_back({"bullet.ani", BlockAni(2, 3, 6, 120)});
    files.push_back({"hat.ani", BlockAni(2, 8, 5, 130)});
    files.push_back({"shootout.ani", BlockAni(2, 12, 8, 140)});
    files.push_back({"knife.ani", BlockAni(1, 3, 3, 70)});
    files.push_back({"hole.ani", BlockAni(1, 2, 2, 60)});
    files.push_back({"numbers.ani", BlockAni(10, 5, 7, 200)});
    files.push_back({"backgrnd.vga", EncodeBackground(GreyRamp(), Block(320, 200, 20))});
    return files;
}

// Writes the set into the directory, under `prefix` (a folder of it, or "").
inline void WriteAssetSet(const TempDir& dir, const std::string& prefix = "") {
    for (const AssetFile& file : PlainAssetSet())
        WriteFileBytes(dir.File(prefix + file.name), file.bytes);
}

}  // namespace test_support
