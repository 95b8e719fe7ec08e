// The shoot-out picture in the panel, as the program shows it: drawn whole when a shoot-out
// is armed, whatever its size, and taken away again by DRAWGUN.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/game_files.h"
#include "tests/support/program_run.h"
#include "tools/assets/png_image.h"

namespace {

using test_support::TempDir;

constexpr int kPanelX = 64, kPanelY = 176;
constexpr uint8_t kWait = 150, kDraw = 151, kBackground = 20;

const char kScene[] =
    "SCENE scene1 1 3\nPREOP PRESHOOTOUT #50to60\nNXTSCN DRAWGUN\nNEXT scene2\n;\n"
    "SCENE scene2 1 40\n;\nSTART scene1\nEND\n";

// The recorded frames in the order they were shown.
std::vector<PngImage> Recording(const TempDir& frames) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(frames.path()))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<PngImage> pictures;
    for (const auto& file : files) pictures.push_back(ReadPng(file.string()));
    return pictures;
}

// Whether every pixel of the w x h panel area has the colour.
bool AreaIs(const PngImage& p, int w, int h, uint8_t colour) {
    for (int y = kPanelY; y < kPanelY + h; ++y)
        for (int x = kPanelX; x < kPanelX + w; ++x)
            if (p.pixels[size_t(y) * p.width + x] != colour) return false;
    return true;
}

TEST(Game1ShootoutPanel, ArmingPictureIsDrawnWholeAndTakenAwayWhateverItsSize) {
    const struct {
        int width, height;  // 12 x 8 takes 132 bytes of save-under, 40 x 10 takes 444
    } kPictures[] = {{12, 8}, {40, 10}};
    for (const auto& c : kPictures) {
        TempDir dir, frames;
        test_support::WriteRunnableGame(dir, "DUSKRA.CFG", {}, kScene);
        test_support::WriteSceneLibrary(dir, "game.lib", {{"scene1", 40}, {"scene2", 40}});
        WriteFileBytes(dir.File("shootout.ani"),
                       EncodeAni({}, {test_support::Block(c.width, c.height, kWait),
                                      test_support::Block(c.width, c.height, kDraw)},
                                 test_support::kTransparent));
        test_support::ProgramResult r =
            test_support::RunProgram("game1", dir, {"--record", frames.path().string()});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        std::vector<PngImage> shown = Recording(frames);
        ASSERT_FALSE(shown.empty());
        bool armed = false;
        for (const PngImage& p : shown) armed = armed || AreaIs(p, c.width, c.height, kWait);
        EXPECT_TRUE(armed) << c.width << " x " << c.height;
        EXPECT_TRUE(AreaIs(shown.back(), c.width, c.height, kBackground))
            << c.width << " x " << c.height;
    }
}

}  // namespace
