/*
 * Converts PNGs and sounds into the game's files and back. The Make functions read their inputs,
 * cut out the palette part, encode in memory and only then write, so input that does not fit
 * leaves the output untouched. The Show functions go the other way: read, parse, turn palette
 * indices into colours and write a PNG, or put a WAV header before raw samples. Encoders and
 * parsers report misfits as std::invalid_argument, which Checked turns into a std::runtime_error
 * that starts with the file's name.
 */
#include "tools/asset_tool.h"

#include <cstdio>
#include <stdexcept>

#include "tools/asset_encoder.h"
#include "tools/png_image.h"
#include "tools/sound_reader.h"

namespace {

// Being marked as never returning, it can end a function that has a result without a return after
// it, as in the catch of Checked.
[[noreturn]] void Fail(const std::string& path, const std::string& why) {
    throw std::runtime_error(path + ": " + why);
}

IndexedPicture ReadIndexed(const std::string& path) {
    PngImage png = ReadPng(path);
    if (!png.indexed)
        Fail(path, "needs an indexed (palette) PNG, so that its colours are the game's");
    return {png.width, png.height, png.pixels};
}

PalettePart PaletteOf(const std::string& path, PaletteRange range) {
    // A count of zero means no palette part, whatever the first entry is, and the PNG is not read
    // for it.
    if (range.count == 0) return {};
    // The range 200,56 ends exactly at entry 255 and passes; 200,57 does not. All 256 entries at
    // once are refused too, as the count may be at most 255.
    if (range.first < 0 || range.count < 0 || range.count > 255 || range.first + range.count > 256)
        Fail(path, "the palette range must lie within entries 0 to 255, at most 255 entries");
    PngImage png = ReadPng(path);
    PalettePart part{uint8_t(range.first), {}};
    for (int i = range.first; i < range.first + range.count; ++i)
        for (int c = 0; c < 3; ++c) {
            size_t at = size_t(i) * 3 + c;
            // Entries beyond the PNG's own palette become black. With 8 entries and the range 5,4,
            // entries 5 to 7 are copied and entry 8 is 0, 0, 0.
            part.rgb.push_back(at < png.palette.size() ? png.palette[at] : 0);
        }
    return part;
}

// Runs an encoder or parser, naming the file in the message of whatever does not fit.
template <typename Work>
auto Checked(const std::string& path, Work work) {
    // Only std::invalid_argument is given the file's name; other exceptions pass through with the
    // message they have.
    try {
        return work();
    } catch (const std::invalid_argument& e) {
        Fail(path, e.what());
    }
}

// The palette the game would show: the file's part over a grey ramp.
std::vector<uint8_t> ShownPalette(const PalettePart& part) {
    std::vector<uint8_t> palette(768);
    // Three bytes in a row share a value: bytes 48 to 50 are all 16, which makes entry 16 a grey
    // of 16.
    for (int i = 0; i < 768; ++i) palette[i] = uint8_t(i / 3);
    // The second condition stops a part that runs past entry 255: ten entries from 250 start at
    // byte 750, and only the first six fit.
    for (size_t i = 0; i < part.rgb.size() && part.first * 3u + i < 768; ++i)
        palette[part.first * 3u + i] = part.rgb[i];
    return palette;
}

void WritePicture(const std::string& path, const IndexedPicture& picture,
                  const std::vector<uint8_t>& palette) {
    std::vector<uint8_t> rgb;
    // The palette must hold all 768 bytes, since index 255 reads bytes 765 to 767.
    for (uint8_t index : picture.pixels)
        rgb.insert(rgb.end(), palette.begin() + index * 3, palette.begin() + index * 3 + 3);
    WritePngRgb(path, rgb.data(), picture.width, picture.height);
}

void WriteWav(const std::string& path, const Bytes& samples, uint32_t rate) {
    Bytes file = {'R', 'I', 'F', 'F'};
    // The RIFF length leaves out its own first 8 bytes, so of the 44 header bytes 36 count: 100
    // samples give 136.
    AppendLong(file, uint32_t(36 + samples.size()));
    file.insert(file.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    AppendLong(file, 16);
    AppendWord(file, 1);  // PCM
    AppendWord(file, 1);  // mono
    AppendLong(file, rate);
    // This second value is bytes per second, equal to the rate because each sample is one byte on
    // one channel.
    AppendLong(file, rate);
    AppendWord(file, 1);
    AppendWord(file, 8);
    file.insert(file.end(), {'d', 'a', 't', 'a'});
    AppendLong(file, uint32_t(samples.size()));
    file.insert(file.end(), samples.begin(), samples.end());
    WriteFileBytes(path, file);
}

}  // namespace

// The transparent index must lie in 0 to 255, as the cast keeps only its low eight bits: 256 would
// count as 0.
void MakeAni(const std::vector<std::string>& framePngs, const std::string& outPath,
             PaletteRange palette, int transparent) {
    if (framePngs.empty()) Fail(outPath, "no frames given");
    std::vector<IndexedPicture> frames;
    for (const std::string& png : framePngs) frames.push_back(ReadIndexed(png));
    // One palette serves the whole animation and comes from the first frame, so the other frames
    // must use the same indices for the same colours.
    PalettePart part = PaletteOf(framePngs[0], palette);
    WriteFileBytes(outPath,
                   Checked(outPath, [&] { return EncodeAni(part, frames, uint8_t(transparent)); }));
}

void MakeBackground(const std::string& png, const std::string& outPath, PaletteRange palette) {
    IndexedPicture picture = ReadIndexed(png);
    PalettePart part = PaletteOf(png, palette);
    WriteFileBytes(outPath, Checked(png, [&] { return EncodeBackground(part, picture); }));
}

void MakeSound(const std::string& sound, const std::string& outPath, uint32_t rate) {
    SoundFileReader reader(sound, rate, true);
    // One sample more than a sound effect holds is enough to know it is too long.
    Bytes samples(kAssetFileLimit + 1);
    // A shorter sound is cut to the samples it really has; a longer one never takes more memory
    // than the limit plus one.
    samples.resize(reader.Read(samples.data(), samples.size()));
    WriteFileBytes(outPath, Checked(sound, [&] { return EncodeSound(samples); }));
}

void ShowAni(const std::string& aniPath, const std::string& outPrefix) {
    Bytes file = ReadFileBytes(aniPath);
    AniContents contents = Checked(aniPath, [&] { return ParseAni(file); });
    std::vector<uint8_t> palette = ShownPalette(contents.palette);
    for (size_t i = 0; i < contents.frames.size(); ++i) {
        char name[24];
        // Numbers are padded to two digits, so the prefix "frame" gives frame00.png, frame01.png
        // and so on, in an order that also sorts by name.
        std::snprintf(name, sizeof name, "%02u.png", unsigned(i));
        // Pixels that no run covers are filled with index 0 and so get the colour of entry 0.
        WritePicture(outPrefix + name, RenderRunList(contents.frames[i], 0), palette);
    }
}

void ShowBackground(const std::string& vgaPath, const std::string& outPng) {
    Bytes file = ReadFileBytes(vgaPath);
    BackgroundContents contents = Checked(vgaPath, [&] { return ParseBackground(file); });
    WritePicture(outPng, contents.picture, ShownPalette(contents.palette));
}

void ShowSound(const std::string& soundPath, const std::string& outWav, int sampleRate) {
    // The file is nothing but samples and holds no rate, so the caller has to supply it; there is
    // no format to check either.
    WriteWav(outWav, ReadFileBytes(soundPath), uint32_t(sampleRate));
}
