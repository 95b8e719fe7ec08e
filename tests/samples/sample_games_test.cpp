// The sample games the build makes: each program plays its own from the title scene through
// the shoot-out, and the menu's items stand where its picture labels them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace {

using test_support::TempDir;

std::string SampleDir(int game) {
    return std::string(DUSK_BIN_DIR) + "/../sample/game" + std::to_string(game);
}

// A copy, so that saving leaves the build's sample as it is.
void CopySample(int game, const TempDir& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(SampleDir(game)))
        std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename());
    std::filesystem::remove(dir.path() / "state.gam");  // a save of an earlier ./run
}

// The trace holds an event that starts with `event`.
bool Has(const std::string& trace, const std::string& event) {
    return trace.find(" " + event) != std::string::npos;
}

TEST(SampleGames, EachProgramPlaysItsSampleThroughEveryKindOfScene) {
    const struct {
        int game;
        const char* program;
        const char* menuIcon;
        const char* save;
        const char* goOn;
        const char* hit;  // the outlaw walking through scene2
    } kCases[] = {
        {1, "game1", "click 30 180", "click 250 65", "click 160 100", "7000 click 180 108"},
        {2, "game2", "click 30 185", "click 70 74", "click 90 180", "6500 click 159 128"},
    };
    for (const auto& c : kCases) {
        TempDir dir;
        CopySample(c.game, dir);
        std::string script = std::string("1500 ") + c.menuIcon + "\n2000 " + c.save +
                             "\n2500 " + c.goOn + "\n" + c.hit + "\n25000 quit\n";
        test_support::ProgramResult r = test_support::RunProgram(c.program, dir, {}, script);
        EXPECT_EQ(r.status, 0) << r.out;
        for (const char* event : {"menu open", "save", "menu close", "scene scene1",
                                  "scene scene2", "shot", "zone out", "scene scene6", "scene scene3", "scene scene4",
                                  "scene scene5"})
            EXPECT_TRUE(Has(r.trace, event)) << c.program << " " << event << "\n" << r.trace;
        EXPECT_TRUE(std::filesystem::exists(dir.File("state.gam"))) << c.program;
    }
}

}  // namespace
