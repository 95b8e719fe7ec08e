#include <algorithm>
#include <filesystem>
#include <iostream>

#include "apps/mmtool/commands.h"
#include "tools/colour_reduction.h"
#include "tools/movie_encoder.h"
#include "tools/png_image.h"

namespace {

std::vector<std::string> FramePaths(const std::vector<std::string>& positionals) {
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

int RunEncode(const CommandLine& line) {
    std::string out = line.Required("out");
    EncodeOptions options;
    if (auto rate = line.Value("rate")) {
        auto code = ParseRateCode(*rate);
        if (!code)
            throw UsageError("--rate " + *rate +
                             ": N, N.5 or N+A/B frames per second, from 1 to 30, is needed");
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

    std::vector<std::string> inputs = FramePaths(line.positionals());
    if (auto wav = line.Value("wav")) inputs.push_back(*wav);
    if (!MayWrite({out}, inputs, ExistingOutputPolicy(line))) return kExitDone;
    if (auto wav = line.Value("wav")) inputs.pop_back();
    FrameSequence sequence = LoadFrames(inputs);
    std::optional<WavSound> sound;
    if (auto wav = line.Value("wav")) sound = ReadWav(*wav);
    Bytes movie = EncodeMovie(sequence, options, sound ? &*sound : nullptr);
    WriteFileBytes(out, movie);
    std::cerr << out << ": " << sequence.frames.size() << " frames, " << movie.size() << " bytes\n";
    return kExitDone;
}

}  // namespace

ToolCommand EncodeCommand() {
    return {"encode",
            "-o FILE [options] FRAME.png... | DIR",
            "makes a movie file from PNG frames and a WAV file",
            "The frames go in order (a directory gives its *.png files in name order). Indexed\n"
            "frames that share one palette keep it; other frames are reduced to 256 colours\n"
            "together. The frames' size is the movie window's (at most 320 x 200).\n",
            {{"out", 'o', "FILE", "the movie file to write"},
             {"rate", 0, "R",
              "frames per second, 1 to 30: N, N.5 or N+A/B (A below B, B up to 15); 15"},
             {"layout", 0, "L", "frame layout: " + FrameLayoutNames() + "; auto"},
             {"palette", 0, "full|partial",
              "palette chunk of all 256 entries or of the used ones; full"},
             {"wav", 0, "FILE", "sound: 8-bit unsigned mono at 8000 or 11000 Hz"}},
            true,
            RunEncode};
}
