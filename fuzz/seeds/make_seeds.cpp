// Writes the fuzz targets' seeds, one folder a target, from the sample games and from small
// files made here with the project's own writers: a movie of every chunk type, a library
// with its buffer file, the guns' settings files, pictures and sounds for the tools.
//   fuzz_make_seeds OUT_DIR
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/scramble.h"
#include "draw/palette_registers.h"
#include "draw/video_mode.h"
#include "fuzz/support/fuzz_pc.h"
#include "host/wav_writer.h"
#include "input/board_gun.h"
#include "input/board_gun_config.h"
#include "input/printer_gun.h"
#include "input/printer_gun_calibration.h"
#include "input/printer_gun_config.h"
#include "machine/pc.h"
#include "tools/assets/asset_encoder.h"
#include "tools/assets/png_image.h"
#include "tools/demo/sample_game.h"
#include "tools/film/movie_encoder.h"
#include "tools/film/movie_writer.h"

namespace {

namespace fs = std::filesystem;

std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
Bytes AsBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A text file as the installer scrambles it; a configuration file keeps its first line.
Bytes Scrambled(const Bytes& plain, bool keepFirstLine) {
    // With keepFirstLine the scan stops on the first '\n', and the loop below leaves that byte
    // alone, so scrambling starts with the second line. A text without a '\n' moves from to the
    // end and comes back unchanged.
    Bytes out = plain;
    size_t from = 0;
    if (keepFirstLine) {
        while (from < out.size() && out[from] != '\n') ++from;
    }
    // Carriage returns and line feeds stay as they are, so the scrambled file has its line breaks
    // in the same places as the plain one.
    for (size_t i = from; i < out.size(); ++i)
        if (out[i] != '\r' && out[i] != '\n') out[i] = ScrambleByte(out[i]);
    return out;
}

// Several files as one input of a target that reads them together (fuzz/support/fuzz_pc.h).
Bytes Joined(const std::vector<Bytes>& files) {
    Bytes joined;
    for (size_t i = 0; i < files.size(); ++i) {
        // The separator goes between files only: two files give first, separator, second, which
        // SplitInput cuts apart again. A single file comes out as its own bytes.
        if (i > 0) joined.insert(joined.end(), fuzz::kFileSeparator.begin(), fuzz::kFileSeparator.end());
        joined.insert(joined.end(), files[i].begin(), files[i].end());
    }
    return joined;
}

FrameSequence Frames(int width, int height, int count) {
    FrameSequence sequence{width, height, {}, {}};
    for (int f = 0; f < count; ++f) {
        Bytes pixels(size_t(width) * height);
        // Diagonal stripes of 4 x 4 blocks, one block in six lit, moving a block to the left with
        // each frame, so that successive frames differ. In frame 0 the block at x = 0, y = 0 is
        // lit; in frame 1 it is the one at x = 20, since 5 + 0 + 1 = 6. The lit colour is 20 + f,
        // so more than 12 frames would run past the 32 palette entries made below.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[size_t(y) * width + x] = uint8_t((x / 4 + y / 4 + f) % 6 == 0 ? 20 + f : 3);
        sequence.frames.push_back(pixels);
    }
    // The last entry, i = 31, is 248, 7, 40, so neither ramp wraps in its byte.
    for (int i = 0; i < 32; ++i) sequence.palette.insert(sequence.palette.end(), {uint8_t(i * 8), uint8_t(255 - i * 8), 40});
    return sequence;
}

WavSound Sound(uint32_t rate, size_t samples) {
    WavSound sound{rate, {}};
    // A rising ramp from 128 to 188 that starts again every 16 samples, which at 8000 Hz makes a
    // 500 Hz tone.
    for (size_t i = 0; i < samples; ++i) sound.samples.push_back(uint8_t(128 + (i % 16) * 4));
    return sound;
}

// Small movies: each frame layout with sound at both rates and a partial palette, and raw
// frames after a full palette.
std::map<std::string, Bytes> SmallMovies() {
    const struct {
        const char* name;
        FrameLayout layout;
        uint32_t rate;
    } kKinds[] = {
        {"raw", FrameLayout::kRaw, 8000},          {"runs", FrameLayout::kRuns, 11000},
        {"runswide", FrameLayout::kRunsWide, 8000}, {"runsdbl", FrameLayout::kRunsDouble, 11000},
        {"masks", FrameLayout::kMasks, 8000},      {"maskwide", FrameLayout::kMasksWide, 11000},
        {"maskdbl", FrameLayout::kMasksDouble, 8000},
    };
    std::map<std::string, Bytes> movies;
    for (const auto& kind : kKinds) {
        EncodeOptions options;
        options.layout = kind.layout;
        // The rate picks the palette option too: the kinds listed at 8000 get a partial palette,
        // while runs, runsdbl and maskwide at 11000 do not.
        options.partialPalette = kind.rate == 8000;
        // A third of a second of sound, rounded down: 2666 samples at 8000 Hz, 3666 at 11000 Hz.
        WavSound sound = Sound(kind.rate, kind.rate / 3);
        movies[kind.name] = EncodeMovie(Frames(32, 24, 5), options, &sound);
    }
    return movies;
}

// GUN.CFG as the calibration writes it, with the emulated gun aimed at each marker.
void AimAtMarker(int16_t x, int16_t y) {
    // Writes to the current machine, so a FreshPc must be alive whenever this is called.
    machine::Machine::Current().input().x = x;
    machine::Machine::Current().input().y = y;
}

Bytes CalibratedGunConfig() {
    fuzz::FreshPc pc;
    SetVideoMode(0x13, 0);
    // The colour has to be chosen before FillFlashStrip draws with it, and the mode set before
    // either.
    flashColour = BrightestColour(16, 125);
    gunsPresent = GunDetect();
    FillFlashStrip(flashColour);
    // Must be in place before GunCalibrateAll, which otherwise would not have the gun moved to its
    // markers.
    gunMarkerShown = AimAtMarker;
    if (GunCalibrateAll() != 0 || GunConfigWrite(kGunConfigName) != 0) return {};
    return ReadFileBytes(fuzz::GameDir() + "/" + kGunConfigName);
}

Bytes DefaultLightGunCal() {
    fuzz::FreshPc pc;
    // A nonzero status from either call gives empty bytes, for which SeedWriter::Add writes no
    // seed.
    if (LightGunReadCal(nullptr) != 0 || LightGunWriteCal(kLightGunCalName) != 0) return {};
    return ReadFileBytes(fuzz::GameDir() + "/" + kLightGunCalName);
}

Bytes WavFile(uint32_t rate, size_t samples) {
    std::string path = fuzz::GameDir() + "/seed.wav";
    host::WavWriter writer;
    writer.Open(path);
    machine::Nanoseconds period = machine::kSecond / rate;
    // Each sample is stamped with its start time, i periods from zero; at 8000 Hz a period is
    // 125000 ns. The value climbs by 9 and wraps in its byte: sample 28 is 252, sample 29 is 5.
    for (size_t i = 0; i < samples; ++i) writer.Sample(machine::Nanoseconds(i) * period, uint8_t(i * 9), period);
    // Closed before the file is read back, so that the bytes returned are the finished file.
    writer.Close();
    return ReadFileBytes(path);
}

Bytes PngFile(const IndexedPicture& picture, const PalettePart& palette, bool indexed) {
    std::string path = fuzz::GameDir() + "/seed.png";
    // All 256 entries exist, black where the palette part sets none, so any pixel byte has a
    // colour to look up. The part must end within them: first * 3 plus its size may not pass 768.
    std::vector<uint8_t> rgb(256 * 3, 0);
    for (size_t i = 0; i < palette.rgb.size(); ++i) rgb[palette.first * 3 + i] = palette.rgb[i];
    if (indexed) {
        WritePngIndexed(path, picture.pixels.data(), picture.width, picture.height, rgb);
    } else {
        Bytes colours;
        for (uint8_t index : picture.pixels)
            colours.insert(colours.end(), rgb.begin() + index * 3, rgb.begin() + index * 3 + 3);
        WritePngRgb(path, colours.data(), picture.width, picture.height);
    }
    return ReadFileBytes(path);
}

// Files seeds under root/target/name, making a target's folder when its first seed arrives.
class SeedWriter {
public:
    explicit SeedWriter(fs::path root) : root_(std::move(root)) {}
    void Add(const std::string& target, const std::string& name, const Bytes& bytes) {
        // Empty bytes are how the makers above report failure; the seed is left out and the run
        // goes on.
        if (bytes.empty()) return;
        fs::create_directories(root_ / target);
        WriteFileBytes((root_ / target / name).string(), bytes);
    }

private:
    fs::path root_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: fuzz_make_seeds OUT_DIR\n");
        return 2;
    }
    try {
        SeedWriter seeds(argv[1]);
        for (int game : {1, 2}) {
            std::string g = std::to_string(game);
            for (const SampleFile& file : SampleGame(game)) {
                const std::string& name = file.name;
                std::string ext = fs::path(name).extension().string();
                // The game number keeps equally named files of the two games apart in folders they
                // share, such as config and library.
                std::string seed = "game" + g + "-" + name;
                if (ext == ".CFG") {
                    seeds.Add("config", seed, file.bytes);
                    std::string scrambled = AsText(file.bytes);
                    // Changed before scrambling, in the line that Scrambled then keeps plain, so
                    // the reader finds the S as written.
                    scrambled[0] = 'S';
                    seeds.Add("config", seed + ".scrambled", Scrambled(AsBytes(scrambled), true));
                } else if (ext == ".scn") {
                    seeds.Add("scene_game" + g, seed, file.bytes);
                    // Here the first line is scrambled as well.
                    seeds.Add("scene_game" + g, seed + ".scrambled", Scrambled(file.bytes, false));
                    seeds.Add("scenecheck_game" + g, seed, file.bytes);
                } else if (ext == ".lib") {
                    seeds.Add("library", seed, file.bytes);
                } else if (ext == ".ani") {
                    seeds.Add("ani", seed, file.bytes);
                } else if (ext == ".vga") {
                    seeds.Add("vga", seed, file.bytes);
                    // The background is taken apart to give the png target a full picture with its
                    // own palette.
                    BackgroundContents background = ParseBackground(file.bytes);
                    seeds.Add("png", seed + ".png", PngFile(background.picture, background.palette, true));
                } else if (ext == ".8b") {
                    seeds.Add("sound", seed, file.bytes);
                    seeds.Add("sound_single", seed, file.bytes);
                }
            }
        }
        std::vector<LibraryMovie> movies;
        for (const auto& [name, movie] : SmallMovies()) {
            seeds.Add("movie", name + ".mm", movie);
            seeds.Add("movie_single", name + ".mm", movie);
            // SmallMovies returns a map, so the movies enter the library sorted by name, from
            // maskdbl to runswide.
            movies.push_back({name + ".mm", movie});
        }
        // With no separator in it, SplitInput gives an empty second file and the library target
        // plays without a buffer file.
        seeds.Add("library", "small.lib", BuildLibrary(movies));
        seeds.Add("library", "small-with-buffer",
                  Joined({BuildLibrary(movies), BuildBufferFile(movies, 2000)}));
        seeds.Add("gun_config", "calibrated.cfg", CalibratedGunConfig());
        seeds.Add("lightgun_cal", "defaults.cal", DefaultLightGunCal());
        seeds.Add("wav", "11000.wav", WavFile(11000, 300));
        seeds.Add("wav", "8000.wav", WavFile(8000, 300));
        IndexedPicture small{8, 6, Bytes(48)};
        // Indices run 0 to 4, matching the five colours of the palette below.
        for (size_t i = 0; i < small.pixels.size(); ++i) small.pixels[i] = uint8_t(i % 5);
        PalettePart palette{0, {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}};
        seeds.Add("png", "small-indexed.png", PngFile(small, palette, true));
        seeds.Add("png", "small-rgb.png", PngFile(small, palette, false));
    } catch (const std::exception& e) {
        // Seeds written before the exception stay on disk; status 1 tells this from the wrong
        // usage's 2.
        std::fprintf(stderr, "fuzz_make_seeds: %s\n", e.what());
        return 1;
    }
    return 0;
}
