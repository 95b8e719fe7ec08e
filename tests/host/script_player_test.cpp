/*
 * Scripted input is parsed, handed to a player owned by a machine on manual time, and checked
 * through that machine's input state and keyboard buffer. Virtual time moves when At is called and
 * at no other moment, so a test loads its script with Play and then steps forward to the
 * milliseconds it wants to look at.
 */
#include "host/script_player.h"

#include <gtest/gtest.h>

#include "machine/keyboard.h"

namespace host {
namespace {

using machine::kMillisecond;

class ScriptPlayerTest : public ::testing::Test {
protected:
    // A failed ASSERT returns from this helper but not from the calling test, and player_ is then
    // still null.
    void Play(const char* text) {
        InputScript script = ParseInputScript(text, "s.txt");
        ASSERT_EQ(script.error, "");
        player_ = &pc_.Own<ScriptPlayer>(pc_, std::move(script.events));
    }
    void At(long long ms) { pc_.AdvanceTo(ms * kMillisecond); }

    // Must stay above input_, which is bound to a part of it during construction.
    machine::Machine pc_{{machine::TimeMode::kManual}};
    machine::HostInput& input_ = pc_.input();
    ScriptPlayer* player_ = nullptr;
};

// 100 ms falls between two retraces (99.9 and 114.2 ms): the event does not wait for one.
TEST_F(ScriptPlayerTest, PointerAndButtonsChangeAtTheirExactVirtualTime) {
    Play("100 move 10 20\n200 click 30 40 right\n300 offscreen\n400 move 5 6\n"
         "500 press left\n600 release left\n");
    At(99);
    EXPECT_EQ(input_.x, 160);
    At(100);
    EXPECT_EQ(input_.x, 10);
    EXPECT_EQ(input_.y, 20);
    At(200);
    EXPECT_EQ(input_.x, 30);
    EXPECT_EQ(input_.y, 40);
    EXPECT_TRUE(input_.right);
    EXPECT_FALSE(input_.left);
    At(229);
    EXPECT_TRUE(input_.right);
    At(230);
    EXPECT_FALSE(input_.right);
    At(300);
    EXPECT_FALSE(input_.onScreen);
    EXPECT_EQ(input_.x, 30);
    At(400);
    EXPECT_TRUE(input_.onScreen);
    EXPECT_EQ(input_.x, 5);
    At(500);
    EXPECT_TRUE(input_.left);
    At(600);
    EXPECT_FALSE(input_.left);
    EXPECT_EQ(player_->NextEvent(), machine::kNever);
}

TEST_F(ScriptPlayerTest, KeysReachTheBiosBufferAndQuitIsRequested) {
    Play("50 key a\n50 key up\n60 key enter\n70 quit\n");
    At(49);
    EXPECT_FALSE(pc_.keyboard().Peek().has_value());
    At(50);
    // Scan code in the high byte, character in the low one: 0x1E with 'a' (0x61). The up key has
    // no character, hence 0x4800.
    EXPECT_EQ(pc_.keyboard().Pop(), 0x1E61);
    EXPECT_EQ(pc_.keyboard().Pop(), 0x4800);
    EXPECT_FALSE(pc_.keyboard().Peek().has_value());
    At(69);
    EXPECT_EQ(pc_.keyboard().Pop(), 0x1C0D);
    EXPECT_FALSE(pc_.QuitRequested());
    At(70);
    EXPECT_TRUE(pc_.QuitRequested());
}

TEST_F(ScriptPlayerTest, EventsPassedOverInOneStepAllApplyInOrder) {
    Play("10 move 1 1\n20 move 2 2\n30 press left\n40 release left\n40 move 3 3\n");
    At(1000);
    EXPECT_EQ(input_.x, 3);
    EXPECT_FALSE(input_.left);
}

}  // namespace
}  // namespace host
