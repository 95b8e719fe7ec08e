#include <algorithm>
#include <filesystem>
#include <iostream>

#include "command_line.h"
#include "commands.h"
#include "tools/colour_reduction.h"
#include "tools/movie_encoder.h"
#include "tools/png_image.h"

namespace {

const char kHelp[] =
    "usage: mmtool encode --out FILE [options] FRAME.png... | DIR\n"
    "Makes a movie file from PNG frames, in order (a directory gives its *.png files in name\n"
    "order). Indexed frames that share one palette keep it; other frames are reduced to 256\n"
    "colours together. The frames' size is the movie window's (at most 320 x 200).\n"
    "  --out FILE          the movie file to write\n"
    "  --rate R            frames per second: N, N.5 or N+A/B (A below B, B up to 15); 15\n"
    "  --layout L          frame layout: %s; auto\n"
    "  --palette full|partial  palette chunk of all 256 entries or of the used ones; full\n"
    "  --wav FILE          sound: 8-bit unsigned mono at 8000 or 11000 Hz\n";

std::vector<std::string> FramePaths(const Args& positionals) {
    if (positionals.size() == 1 && std::filesystem::is_directory(positionals[0])) {
        std::vector<std::string> paths;
        for (const auto& entry : std::filesystem::directory_iterator(positionals[0]))
            if (entry.path().extension() == ".png") paths.push_back(entry.path().string());
        std::sort(paths.begin(), paths.end());
        if (paths.empty()) throw UsageError(positionals[0] + ": holds no .png files");
        return paths;
    }
    if (positionals.empty()) throw UsageError("no frames given");
    return positionals;
}

std::vector<uint8_t> ToRgba(const PngImage& image) {
    if (!image.indexed) return image.pixels;
    std::vector<uint8_t> rgba;
    rgba.reserve(image.pixels.size() * 4);
    for (uint8_t index : image.pixels) {
        size_t at = size_t(index) * 3;
        for (int c = 0; c < 3; ++c)
            rgba.push_back(at + 2 < image.palette.size() ? image.palette[at + c] : 0);
        rgba.push_back(0xFF);
    }
    return rgba;
}

FrameSequence LoadFrames(const std::vector<std::string>& paths) {
    std::vector<PngImage> images;
    for (const std::string& path : paths) {
        images.push_back(ReadPng(path));
        const PngImage& first = images.front();
        if (images.back().width != first.width || images.back().height != first.height)
            throw std::runtime_error(path + ": " + std::to_string(images.back().width) + " x " +
                                     std::to_string(images.back().height) + " pixels, unlike " +
                                     paths[0] + " (" + std::to_string(first.width) + " x " +
                                     std::to_string(first.height) + ")");
    }
    FrameSequence sequence;
    sequence.width = images[0].width;
    sequence.height = images[0].height;
    bool sharedPalette = std::all_of(images.begin(), images.end(), [&](const PngImage& image) {
        return image.indexed && image.palette == images[0].palette;
    });
    if (sharedPalette) {
        sequence.palette = images[0].palette;
        for (PngImage& image : images) sequence.frames.push_back(std::move(image.pixels));
        return sequence;
    }
    std::vector<std::vector<uint8_t>> rgba;
    for (const PngImage& image : images) rgba.push_back(ToRgba(image));
    ReducedPictures reduced = ReduceColours(rgba, sequence.width, sequence.height);
    sequence.palette = std::move(reduced.palette);
    sequence.frames = std::move(reduced.pixels);
    return sequence;
}

}  // namespace

int RunEncode(const Args& args) {
    CommandLine line(args, {{"help", false},
                            {"out", true},
                            {"rate", true},
                            {"layout", true},
                            {"palette", true},
                            {"wav", true}});
    if (line.Has("help")) {
        std::printf(kHelp, FrameLayoutNames().c_str());
        return 0;
    }
    std::string out = line.Required("out");
    EncodeOptions options;
    if (auto rate = line.Value("rate")) {
        auto code = ParseRateCode(*rate);
        if (!code)
            throw UsageError("--rate " + *rate + ": N, N.5 or N+A/B frames per second is needed");
        options.rateCode = *code;
    }
    if (auto layout = line.Value("layout")) {
        auto chosen = FrameLayoutByName(*layout);
        if (!chosen)
            throw UsageError("--layout " + *layout + ": one of " + FrameLayoutNames() +
                             " is needed");
        options.layout = *chosen;
    }
    if (auto palette = line.Value("palette")) {
        if (*palette != "full" && *palette != "partial")
            throw UsageError("--palette " + *palette + ": full or partial is needed");
        options.partialPalette = *palette == "partial";
    }
    std::optional<WavSound> sound;
    if (auto wav = line.Value("wav")) sound = ReadWav(*wav);

    FrameSequence sequence = LoadFrames(FramePaths(line.positionals()));
    Bytes movie = EncodeMovie(sequence, options, sound ? &*sound : nullptr);
    WriteFileBytes(out, movie);
    std::cerr << out << ": " << sequence.frames.size() << " frames, " << movie.size() << " bytes\n";
    return 0;
}
