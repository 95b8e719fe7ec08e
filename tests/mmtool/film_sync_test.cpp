// A 20-second film as an author has it, in the containers and codecs ffmpeg makes by
// default: its picture counts its frames in binary stripes and its tone changes each second.
// Encoded, built into a library and played in both builds, every frame must come at its time
// and every second's tone start with its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/game_files.h"
#include "tools/assets/png_image.h"
#include "tools/film/movie_writer.h"

namespace {

using test_support::RunCommand;
using test_support::TempDir;
using Outcome = test_support::ProgramResult;

constexpr int kSeconds = 20;
constexpr int kWidth = 64, kHeight = 48;
constexpr int kLeft = 56, kTop = 200 - 32 - kHeight;  // the first game's window, bottom-aligned
constexpr int kStripes = 9;                           // frame numbers up to 511

// Frame N shows N + 1 in binary (a black screen is no frame): stripe s (from the left) white when bit s is set.
const std::string kPicture =
    "color=black:size=64x48:rate=15,format=gray,"
    "geq=lum='255*mod(floor((N+1)/pow(2\\,floor(X*9/W)))\\,2)'";
// Second k sounds 300 + 50k Hz.
const std::string kTone = "aevalsrc=exprs='0.5*sin(2*PI*(300+50*floor(t))*t)':sample_rate=44100";

int FrameNumberOf(const PngImage& screen) {
    int number = 0;
    for (int s = 0; s < kStripes; ++s) {
        size_t at = size_t(kTop + kHeight / 2) * 320 + kLeft + (2 * s + 1) * kWidth / (2 * kStripes);
        int level = screen.indexed ? screen.palette[screen.pixels[at] * 3] : screen.pixels[at * 4];
        number |= (level > 128) << s;
    }
    return number;
}

// Goertzel power of `frequency` in samples [from, from + count).
double PowerAt(const Bytes& wav, size_t from, size_t count, double frequency, double rate) {
    const double w = 2 * M_PI * frequency / rate;
    double s1 = 0, s2 = 0;
    for (size_t i = from; i < from + count && i < wav.size(); ++i) {
        double s = (wav[i] - 128.0) + 2 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
}

struct Played {
    std::map<int, double> frameMs;  // frame number -> when it first showed
    std::vector<double> toneMs;     // second k -> when its tone began (NaN: never heard)
    double soundEndMs = 0;          // the last sample that is not silence
};

// The frames of --record's PNGs (named by their virtual time) and the tones of --audio-out.
Played Analyse(const std::string& frames, const std::string& wavPath) {
    Played played;
    std::vector<std::filesystem::path> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(frames)) pictures.push_back(entry.path());
    std::sort(pictures.begin(), pictures.end());
    for (const auto& picture : pictures) {
        int number = FrameNumberOf(ReadPng(picture.string())) - 1;
        // The film's frames from its first on; the first showing counts.
        if (number == 0 || (!played.frameMs.empty() && number > 0 && number < 15 * kSeconds))
            played.frameMs.emplace(number, std::stod(picture.stem().string()));
    }
    const Bytes file = ReadFileBytes(wavPath);
    const double rate = LongAt(file, 24);
    const Bytes wav(file.begin() + 44, file.end());
    for (size_t i = wav.size(); i-- > 0;)
        if (std::abs(int(wav[i]) - 128) > 8) {
            played.soundEndMs = i * 1000.0 / rate;
            break;
        }
    // Second k's tone begins where it first outweighs the tone before it, in 40 ms windows
    // moved on by 2 ms, searched from half a second before the second's picture.
    const size_t window = size_t(rate * 0.04), hop = size_t(rate * 0.002);
    for (int k = 1; k < kSeconds; ++k) {
        double found = NAN;
        auto picture = played.frameMs.find(15 * k);
        size_t from = 0;
        if (picture != played.frameMs.end())
            from = size_t(std::max(0.0, (picture->second - 500) * rate / 1000));
        for (size_t at = from; at + window < wav.size(); at += hop) {
            double now = PowerAt(wav, at, window, 300 + 50 * k, rate);
            double before = PowerAt(wav, at, window, 300 + 50 * (k - 1), rate);
            if (now > before && now > 1e6) {
                found = (at + window / 2) * 1000.0 / rate;
                break;
            }
        }
        played.toneMs.push_back(found);
    }
    return played;
}

struct Container {
    const char* file;
    std::vector<std::string> codecs;
    const char* encodeArgs;
};

const Container kContainers[] = {
    {"film.mp4", {"-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac"}, ""},
    {"film.mov", {"-c:v", "mjpeg", "-c:a", "pcm_s16le"}, "--audio-rate 8000"},
    {"film.avi", {"-c:v", "mpeg4", "-c:a", "pcm_u8"}, ""},
    {"film.mkv", {"-c:v", "ffv1", "-c:a", "libvorbis"}, ""},
    {"film.webm",
     {"-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8", "-c:a", "libopus"},
     "--audio-rate 8000"},
    {"film.ogg", {"-c:v", "libtheora", "-c:a", "flac"}, ""},
};

TEST(FilmSync, EverySecondsSoundStartsWithItsPictureInBothBuildsAndTheFilmEndsOnTime) {
    for (const Container& c : kContainers) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        std::vector<std::string> make = {"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi",
                                         "-i", kPicture, "-f", "lavfi", "-i", kTone, "-t",
                                         std::to_string(kSeconds)};
        make.insert(make.end(), c.codecs.begin(), c.codecs.end());
        make.push_back(dir.File(c.file));
        Outcome made = RunCommand(make);
        ASSERT_EQ(made.status, 0) << made.err;
        Outcome encode = test_support::RunTool(
            std::string("mmtool encode -q --rate 15 --size 64x48 ") + c.encodeArgs + " -o " +
            dir.File("scene1.mm") + " " + dir.File(c.file));
        ASSERT_EQ(encode.status, 0) << encode.err;
        TempDir game;
        Outcome lib = test_support::RunTool("mmtool lib -o " + game.File("game.lib") + " " +
                                            dir.File("scene1.mm"));
        ASSERT_EQ(lib.status, 0) << lib.err;
        test_support::ConfigLines config;
        game.Write("DUSKRA.CFG", test_support::ConfigText(config));
        game.Write(config.scene, "SCENE scene1 1 700\n;\nSTART scene1\nEND\n");
        test_support::WriteAssetSet(game);

        for (const char* program : {"game1", "game1b"}) {
            SCOPED_TRACE(program);
            const std::string frames = dir.File(std::string(program) + "-frames");
            const std::string wav = dir.File(std::string(program) + ".wav");
            Outcome run = test_support::RunProgram(program, game,
                                                   {"--record", frames, "--audio-out", wav});
            ASSERT_EQ(run.status, 0) << run.out << run.err;
            Played played = Analyse(frames, wav);
            std::string missing;
            for (int n = 0; n < 15 * kSeconds; ++n)
                if (!played.frameMs.count(n)) missing += " " + std::to_string(n);
            ASSERT_EQ(missing, "") << "frames never shown";
            const double start = played.frameMs.at(0);
            double worstFrame = 0, worstTone = 0;
            for (const auto& [number, ms] : played.frameMs)
                worstFrame = std::max(worstFrame, std::abs(ms - start - number * 1000.0 / 15));
            for (int k = 1; k < kSeconds; ++k)
                worstTone = std::max(worstTone, std::isnan(played.toneMs[k - 1])
                                                    ? 1e9
                                                    : std::abs(played.toneMs[k - 1] - played.frameMs.at(15 * k)));
            std::printf("%s %s: frames within %.0f ms of their time, tones within %.0f ms of "
                        "their picture, sound ends %.0f ms after 20 s\n",
                        c.file, program, worstFrame, worstTone, played.soundEndMs - start - 20000);
            EXPECT_LE(worstFrame, 20);
            EXPECT_LE(worstTone, 40);
            EXPECT_LE(std::abs(played.soundEndMs - start - 20000), 500);
        }
    }
}

}  // namespace
