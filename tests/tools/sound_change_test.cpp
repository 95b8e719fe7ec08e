// Sound as authors bring it, in the containers and codecs ffmpeg writes by default, and sounds
// whose channels or rate change midway (two files joined): each becomes the card's whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tools/file_bytes.h"

namespace {

using test_support::RunCommand;
using test_support::TempDir;

// 0.3 s of a tone at `rate` Hz with `layout`'s channels, in `codec`, to `path`; a film also
// gets 0.3 s of pictures.
void MakeSound(const std::string& path, int rate, const std::string& layout,
               const std::string& codec, bool film) {
    std::vector<std::string> args = {"ffmpeg", "-loglevel", "error", "-y"};
    if (film) args.insert(args.end(), {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=0.3"});
    args.insert(args.end(), {"-f", "lavfi", "-i",
                             "sine=frequency=500:sample_rate=" + std::to_string(rate) + ":duration=0.3",
                             "-af", "aformat=channel_layouts=" + layout, "-c:a", codec, path});
    test_support::ProgramResult made = RunCommand(args);
    ASSERT_EQ(made.status, 0) << made.err;
}

TEST(SoundInput, EveryContainerAndAChangeMidwayBecomeTheWholeSoundAtTheCardsRate) {
    TempDir dir;
    MakeSound(dir.File("film.mkv"), 44100, "stereo", "libvorbis", true);
    MakeSound(dir.File("film.webm"), 48000, "stereo", "libopus", true);
    MakeSound(dir.File("stereo.mp2"), 44100, "stereo", "mp2", false);
    MakeSound(dir.File("mono.mp2"), 44100, "mono", "mp2", false);
    MakeSound(dir.File("slow.mp2"), 32000, "stereo", "mp2", false);
    auto join = [&dir](const std::string& a, const std::string& b, const std::string& to) {
        Bytes joined = ReadFileBytes(dir.File(a)), second = ReadFileBytes(dir.File(b));
        joined.insert(joined.end(), second.begin(), second.end());
        WriteFileBytes(dir.File(to), joined);
    };
    join("stereo.mp2", "mono.mp2", "layout-change.mp2");
    join("mono.mp2", "slow.mp2", "rate-change.mp2");
    const struct {
        const char* file;
        double seconds;
    } kCases[] = {
        {"film.mkv", 0.3}, {"film.webm", 0.3}, {"layout-change.mp2", 0.6}, {"rate-change.mp2", 0.6}};
    for (const auto& c : kCases) {
        test_support::ProgramResult r = test_support::RunTool(
            std::string("assettool sound -y ") + dir.File("out.8b") + " " + dir.File(c.file));
        ASSERT_EQ(r.status, 0) << c.file << ": " << r.err;
        Bytes sound = ReadFileBytes(dir.File("out.8b"));
        // An MPEG audio frame of padding either way per part.
        EXPECT_NEAR(double(sound.size()), c.seconds * 11000, 600) << c.file;
        // The tone sounds to the end: the part after a change is not lost.
        Bytes last(sound.end() - long(sound.size() / 4), sound.end());
        EXPECT_GT(*std::max_element(last.begin(), last.end()), 0x88) << c.file;
    }
}

}  // namespace
