// The sample games the build makes: the scene file each program parses defines every scene
// and zone it names, the menu's items stand where its picture labels them (save, load, a
// level, go on), and the films' targets lie on the screen, clear of the panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tools/demo_film.h"
#include "tools/demo_game.h"

namespace {

using test_support::TempDir;

std::string SampleDir(int game) {
    return std::string(DUSK_BIN_DIR) + "/../sample/game" + std::to_string(game);
}

// A copy, so that saving leaves the build's sample as it is.
void CopySample(int game, const TempDir& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(SampleDir(game)))
        if (entry.path().filename() != "state.gam")  // a save of an earlier ./run
            std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename());
}

bool Has(const std::string& trace, const std::string& event) {
    return trace.find(" " + event + "\n") != std::string::npos;
}

TEST(SampleGames, EachProgramsMenuSavesLoadsAndChangesTheLevel) {
    const struct {
        int game;
        const char* program;
        const char* icon;
        const char* save;
        const char* load;
        const char* level;
        const char* goOn;
    } kCases[] = {
        {1, "game1", "30 180", "250 65", "250 83", "80 125", "160 100"},
        {2, "game2", "30 185", "70 74", "85 122", "210 180", "90 180"},
    };
    for (const auto& c : kCases) {
        TempDir dir;
        CopySample(c.game, dir);
        std::string script = std::string("1500 click ") + c.icon + "\n1800 click " + c.save +
                             "\n2100 click " + c.level + "\n2400 click " + c.load +
                             "\n2700 click " + c.goOn + "\n6000 quit\n";
        test_support::ProgramResult r = test_support::RunProgram(c.program, dir, {}, script);
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_EQ(r.err, "") << c.program;
        for (const char* event : {"menu open", "save", "load", "menu close"})
            EXPECT_TRUE(Has(r.trace, event)) << c.program << " " << event << "\n" << r.trace;
        EXPECT_TRUE(std::filesystem::exists(dir.File("state.gam"))) << c.program;
    }
}

TEST(SampleGames, EveryTargetLiesInsideTheFilmAndClearOfTheOtherTargets) {
    const struct {
        DemoGame demo;
        FilmWindow window;
    } kCases[] = {{FirstGameDemo(), {56, 8, 256, 160}}, {SecondGameDemo(), {11, 12, 296, 176}}};
    for (const auto& c : kCases)
        for (const DemoScene& scene : c.demo.scenes) {
            for (size_t i = 0; i < scene.targets.size(); ++i) {
                Box b = ScreenBox(scene.targets[i], c.window);
                EXPECT_TRUE(b.x1 >= c.window.x && b.y1 >= c.window.y &&
                            b.x2 < c.window.x + c.window.width &&
                            b.y2 < c.window.y + c.window.height)
                    << scene.name << " target " << i;
                for (size_t j = i + 1; j < scene.targets.size(); ++j) {
                    Box o = ScreenBox(scene.targets[j], c.window);
                    bool apart = b.x2 < o.x1 || o.x2 < b.x1 || b.y2 < o.y1 || o.y2 < b.y1;
                    EXPECT_TRUE(apart) << scene.name << " targets " << i << " and " << j;
                }
            }
        }
}

// Every file of a directory, by name.
std::vector<std::pair<std::string, std::string>> FilesIn(const TempDir& dir) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        files.emplace_back(entry.path().filename().string(), dir.Read(entry.path().filename()));
    std::sort(files.begin(), files.end());
    return files;
}

// Waits end in steps of virtual time, which must not depend on the host.
TEST(SampleGames, FastRunsGiveTheSameTraceOutputAndRecordingEveryTime) {
    TempDir dir;
    CopySample(1, dir);
    const std::string script = "1500 click 30 180\n2500 click 160 100\n7000 click 180 108\n";
    test_support::ProgramResult runs[2];
    std::vector<std::pair<std::string, std::string>> recordings[2];
    for (int i = 0; i < 2; ++i) {
        TempDir frames;
        runs[i] = test_support::RunProgram(
            "game1", dir, {"--until", "12000", "--record", frames.path().string()}, script);
        ASSERT_EQ(runs[i].status, 0) << runs[i].err;
        recordings[i] = FilesIn(frames);
    }
    EXPECT_EQ(runs[0].trace, runs[1].trace);
    EXPECT_EQ(runs[0].out, runs[1].out);
    EXPECT_GT(recordings[0].size(), 100u);
    EXPECT_TRUE(recordings[0] == recordings[1]);
}

}  // namespace
