// The author's guide holds what the programs do: its tutorial's commands make a game that
// checks and plays as the guide shows, and its op tables hold every op of the first game.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "script/op_table.h"
#include "tests/support/author_guide.h"
#include "tests/support/program_run.h"

namespace {

using test_support::AuthorGuide;
using test_support::GuideSection;

// The code blocks of a kind ("sh", "text") in the text, in order.
std::vector<std::string> Blocks(const std::string& text, const std::string& kind) {
    std::vector<std::string> blocks;
    const std::string open = "```" + kind + "\n";
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        at += open.size();
        size_t end = text.find("\n```", at);
        blocks.push_back(text.substr(at, end - at + 1));
        at = end;
    }
    return blocks;
}

// The scenes of the trace lines "<ms> scene NAME" in the text, in order.
std::vector<std::string> ScenesOf(const std::string& text) {
    std::vector<std::string> scenes;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        long ms;
        std::string event, name;
        if (words >> ms >> event >> name && event == "scene") scenes.push_back(name);
    }
    return scenes;
}

TEST(AuthorGuide, TutorialCommandsMakeAGameThatChecksAndPlaysAsShown) {
    const std::string tutorial = GuideSection(AuthorGuide(), "## Tutorial: a three-scene game");
    std::vector<std::string> commands = Blocks(tutorial, "sh");
    ASSERT_GE(commands.size(), 5u);
    std::string script = "set -euo pipefail\nexport PATH=\"" + std::string(DUSK_BIN_DIR) + ":$PATH\"\n";
    for (const std::string& block : commands) script += block;
    test_support::TempDir dir;
    dir.Write("tutorial.sh", script);
    test_support::ProgramResult r = test_support::RunCommand({"bash", "tutorial.sh"}, dir.path());
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find("error:"), std::string::npos) << r.out;
    // The output the guide shows is the output of its last command: the same scenes in the
    // same order (their times move with the engine's start-up).
    std::vector<std::string> shown = Blocks(tutorial, "text");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(ScenesOf(r.out), ScenesOf(shown[0])) << r.out;
    EXPECT_FALSE(ScenesOf(shown[0]).empty());
}

TEST(AuthorGuide, EveryOpOfTheFirstGameIsDescribed) {
    test_support::ExpectGuideDescribesOps(kOpTables, "### Ops of the first game only");
}

}  // namespace
