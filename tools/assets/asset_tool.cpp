/*
 * Carries out each conversion from path to path. The Make commands read their input, fit pictures
 * to the palette part, encode in memory and write last, so refused input is noticed before the
 * output is written. The Show commands read a file, parse it where it has a structure, and write
 * PNG or WAV. The encoder and FitToPart know no paths and throw std::invalid_argument; Checked and
 * Fitted turn that into a std::runtime_error that names a file.
 */
#include "tools/assets/asset_tool.h"

#include <cstdio>
#include <stdexcept>

#include "tools/assets/asset_encoder.h"
#include "tools/assets/picture_file.h"
#include "tools/assets/png_image.h"
#include "tools/film/sound_reader.h"

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& why) {
    throw std::runtime_error(path + ": " + why);
}

// An empty range passes, meaning no palette part. A count of 256 is refused even from entry 0.
void CheckRange(const std::string& path, PaletteRange range) {
    if (range.first < 0 || range.count < 0 || range.count > 255 || range.first + range.count > 256)
        Fail(path, "the palette range must lie within entries 0 to 255, at most 255 entries");
}

// The pictures in the part, with a line for what did not fit as it was.
PartPictures Fitted(const std::vector<std::string>& paths, PaletteRange range, int transparent) {
    // `paths` must not be empty: MakeAni refuses an empty list beforehand and MakeBackground
    // passes one path. The range is checked before FitToPart narrows its first entry to a byte.
    CheckRange(paths[0], range);
    std::vector<PngImage> pictures;
    for (const std::string& path : paths) pictures.push_back(ReadPicture(path));
    PartPictures fitted;
    try {
        fitted = FitToPart(pictures, range, transparent);
    } catch (const std::invalid_argument& e) {
        Fail(paths[0], e.what());
    }
    const std::string entries = std::to_string(range.first) + " to " +
                                std::to_string(range.first + range.count - 1);
    if (fitted.outsidePixels > 0)
        std::fprintf(stderr,
                     "assettool: %s: %zu pixels use palette entries outside %s, whose colours "
                     "the game sets itself: the colours are chosen anew in %s\n",
                     paths[0].c_str(), fitted.outsidePixels, entries.c_str(), entries.c_str());
    // A reduction in which every colour got its own entry loses nothing, so nothing is told. For
    // 300 colours in 200 entries the line reports 100 merged.
    if (fitted.reduced && fitted.colours > fitted.entries)
        std::fprintf(stderr, "assettool: %s: %d colours in the %d entries %s: %d merged with a near one\n",
                     paths[0].c_str(), fitted.colours, fitted.entries, entries.c_str(),
                     fitted.colours - fitted.entries);
    return fitted;
}

// Runs an encoder or parser, naming the file in the message of whatever does not fit.
template <typename Work>
auto Checked(const std::string& path, Work work) {
    // Exceptions of other types pass through with their own message.
    try {
        return work();
    } catch (const std::invalid_argument& e) {
        Fail(path, e.what());
    }
}

// The palette the game would show: the file's part over a grey ramp.
std::vector<uint8_t> ShownPalette(const PalettePart& part) {
    std::vector<uint8_t> palette(768);
    for (int i = 0; i < 768; ++i) palette[i] = uint8_t(i / 3);
    // The second test drops colours past entry 255, since ReadPalettePart checks a part's length
    // but not where its entries end.
    for (size_t i = 0; i < part.rgb.size() && part.first * 3u + i < 768; ++i)
        palette[part.first * 3u + i] = part.rgb[i];
    return palette;
}

// `palette` must hold 768 bytes, as a pixel may be any index up to 255. The picture's origin is
// not written.
void WritePicture(const std::string& path, const IndexedPicture& picture,
                  const std::vector<uint8_t>& palette) {
    std::vector<uint8_t> rgb;
    for (uint8_t index : picture.pixels)
        rgb.insert(rgb.end(), palette.begin() + index * 3, palette.begin() + index * 3 + 3);
    WritePngRgb(path, rgb.data(), picture.width, picture.height);
}

// The header takes 44 bytes, and the RIFF size counts what follows its own first 8: 1000 samples
// give 1036 in a file of 1044 bytes. WAV's 8-bit samples are unsigned, like the game's, so they
// are copied unchanged.
void WriteWav(const std::string& path, const Bytes& samples, uint32_t rate) {
    Bytes file = {'R', 'I', 'F', 'F'};
    AppendLong(file, uint32_t(36 + samples.size()));
    file.insert(file.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    AppendLong(file, 16);
    AppendWord(file, 1);  // PCM
    AppendWord(file, 1);  // mono
    AppendLong(file, rate);
    // Bytes per second, equal to the rate because a mono 8-bit sample is one byte; the block size
    // of 1 below follows from the same.
    AppendLong(file, rate);
    AppendWord(file, 1);
    AppendWord(file, 8);
    file.insert(file.end(), {'d', 'a', 't', 'a'});
    AppendLong(file, uint32_t(samples.size()));
    file.insert(file.end(), samples.begin(), samples.end());
    WriteFileBytes(path, file);
}

}  // namespace

void MakeAni(const std::vector<std::string>& framePaths, const std::string& outPath,
             PaletteRange palette, int transparent) {
    if (framePaths.empty()) Fail(outPath, "no frames given");
    PartPictures fitted = Fitted(framePaths, palette, transparent);
    WriteFileBytes(outPath, Checked(outPath, [&] {
                       return EncodeAni(fitted.palette, fitted.frames, uint8_t(transparent));
                   }));
}

void MakeBackground(const std::string& picture, const std::string& outPath, PaletteRange palette) {
    // With -1 no pixel counts as transparent: alpha is ignored and the whole part is open to
    // colours.
    PartPictures fitted = Fitted({picture}, palette, -1);
    WriteFileBytes(outPath, Checked(picture, [&] {
                       return EncodeBackground(fitted.palette, fitted.frames[0]);
                   }));
}

void MakeSound(const std::string& sound, const std::string& outPath, uint32_t rate) {
    SoundFileReader reader(sound, rate, true);
    // One sample more than a sound effect holds is enough to know it is too long; the rest
    // is only counted, to say how long.
    Bytes samples(kAssetFileLimit + 1);
    samples.resize(reader.Read(samples.data(), samples.size()));
    if (samples.size() > kAssetFileLimit) {
        uint64_t total = samples.size();
        // Reads on into the same buffer, whose contents no longer matter because the sound is
        // refused. For 80000 samples at 8000 Hz the message sets 10.0 s against 8.2 s.
        for (size_t n; (n = reader.Read(samples.data(), samples.size())) > 0;) total += n;
        char why[160];
        std::snprintf(why, sizeof why,
                      "the sound would be %llu bytes (%.1f s at %u Hz); the game reads at most "
                      "%u (%.1f s)",
                      static_cast<unsigned long long>(total), double(total) / rate, rate,
                      kAssetFileLimit, double(kAssetFileLimit) / rate);
        Fail(sound, why);
    }
    WriteFileBytes(outPath, Checked(sound, [&] { return EncodeSound(samples); }));
}

void ShowAni(const std::string& aniPath, const std::string& outPrefix) {
    Bytes file = ReadFileBytes(aniPath);
    AniContents contents = Checked(aniPath, [&] { return ParseAni(file); });
    std::vector<uint8_t> palette = ShownPalette(contents.palette);
    // Places no run covers show as entry 0. A PNG is only as large as its frame and origin need,
    // so sizes can differ within one animation. Two digits suffice, as ParseAni refuses more than
    // 50 frames.
    for (size_t i = 0; i < contents.frames.size(); ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "%02u.png", unsigned(i));
        WritePicture(outPrefix + name, RenderRunList(contents.frames[i], 0), palette);
    }
}

void ShowBackground(const std::string& vgaPath, const std::string& outPng) {
    Bytes file = ReadFileBytes(vgaPath);
    BackgroundContents contents = Checked(vgaPath, [&] { return ParseBackground(file); });
    WritePicture(outPng, contents.picture, ShownPalette(contents.palette));
}

// Raw samples have no structure to check and do not tell their rate; `sampleRate` goes into the
// header and nothing is resampled.
void ShowSound(const std::string& soundPath, const std::string& outWav, int sampleRate) {
    WriteWav(outWav, ReadFileBytes(soundPath), uint32_t(sampleRate));
}
