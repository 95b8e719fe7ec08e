/*
 * Runs timed text scripts on a machine whose clock moves only when told to, and checks what
 * reaches the game. Play parses the script, builds the controls over an input map and hands both
 * to the player; At then moves virtual time forward, and a test reads the pointer, buttons, stick,
 * key buffer or quit flag between steps. Play has to come before At, and the times within a test
 * have to rise.
 */
#include "host/script_player.h"

#include <gtest/gtest.h>

#include "machine/bios/keyboard.h"

namespace host {
namespace {

using machine::kMillisecond;

class ScriptPlayerTest : public ::testing::Test {
protected:
    // Returns void because ASSERT_EQ may only be used in a void function.
    void Play(const char* text, const InputMap& map = {}) {
        InputScript script = ParseInputScript(text, "s.txt");
        ASSERT_EQ(script.error, "");
        // player_ is read after Play returns, so these objects must outlive the call and cannot be
        // locals.
        auto& controls = pc_.Own<PlayerControls>(pc_, map, kMenuIcon);
        player_ = &pc_.Own<ScriptPlayer>(pc_, controls, std::move(script.events));
    }
    // Drains the buffer, so a call gives just the keys that arrived since the last one; an empty
    // vector means none did.
    std::vector<uint16_t> TakeKeys() {
        std::vector<uint16_t> keys;
        while (std::optional<uint16_t> key = pc_.keyboard().Pop()) keys.push_back(*key);
        return keys;
    }
    static constexpr PicturePoint kMenuIcon{36, 181};
    // Takes an absolute time from the machine's start, not a step: At(230) after At(200) moves on
    // by 30 ms.
    void At(long long ms) { pc_.AdvanceTo(ms * kMillisecond); }

    // Must stay above input_, which is initialised from it.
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
    // A click holds its button for 30 ms: down at 200, still down at 229, up at 230.
    At(229);
    EXPECT_TRUE(input_.right);
    At(230);
    EXPECT_FALSE(input_.right);
    At(300);
    EXPECT_FALSE(input_.onScreen);
    // Leaving the screen clears the flag alone; the last position stays until the next move, which
    // also brings the pointer back.
    EXPECT_EQ(input_.x, 30);
    At(400);
    EXPECT_TRUE(input_.onScreen);
    EXPECT_EQ(input_.x, 5);
    At(500);
    EXPECT_TRUE(input_.left);
    At(600);
    EXPECT_FALSE(input_.left);
    // With its last event applied the player asks for no further wake-up.
    EXPECT_EQ(player_->NextEvent(), machine::kNever);
}

TEST_F(ScriptPlayerTest, KeysReachTheBiosBufferAndQuitIsRequested) {
    Play("50 key a\n50 key up\n60 key enter\n70 quit\n");
    At(49);
    EXPECT_FALSE(pc_.keyboard().Peek().has_value());
    At(50);
    // The high byte is the scan code, the low byte the character: 0x1E and 0x61 for 'a'. Up has no
    // character, so its low byte is 0. Two keys of the same millisecond arrive in script order.
    EXPECT_EQ(pc_.keyboard().Pop(), 0x1E61);
    EXPECT_EQ(pc_.keyboard().Pop(), 0x4800);
    EXPECT_FALSE(pc_.keyboard().Peek().has_value());
    At(69);
    EXPECT_EQ(pc_.keyboard().Pop(), 0x1C0D);
    EXPECT_FALSE(pc_.QuitRequested());
    At(70);
    EXPECT_TRUE(pc_.QuitRequested());
}

// With the default bindings every key the game knows reaches it as the BIOS codes it, and
// the host's own keys (pause, full screen, screenshot, volume) reach it not at all.
TEST_F(ScriptPlayerTest, DefaultBindingsGiveTheGameItsKeysAndKeepTheHostsOwn) {
    struct Case {
        const char* key;
        std::vector<uint16_t> bios;
    };
    // An empty list means the game must see nothing. "Z" keeps the letter's scan code and changes
    // only the character, ctrl+q carries 0x71 and not the control code 0x11, and both "ctrl-" and
    // "ctrl+" are accepted.
    const Case cases[] = {
        {"space", {0x3920}},   {"enter", {0x1C0D}},  {"kp-enter", {0x1C0D}},
        {"esc", {0x011B}},     {"up", {0x4800}},     {"down", {0x5000}},
        {"left", {0x4B00}},    {"right", {0x4D00}},  {"ctrl-up", {0x8D00}},
        {"ctrl+down", {0x9100}}, {"ctrl-left", {0x7300}}, {"ctrl-right", {0x7400}},
        {"a", {0x1E61}},       {"Z", {0x2C5A}},      {"0", {0x0B30}},
        {"9", {0x0A39}},       {"ctrl+q", {0x1071}}, {"p", {}},
        {"pause", {}},         {"f11", {}},          {"alt+enter", {}},
        {"f12", {}},           {"m", {}},            {"minus", {}},
        {"tab", {}},
    };
    // Case i is pressed at 100 * (i + 1) ms, space at 100 and tab, the last of 25, at 2500.
    // Emptying the buffer after each step ties the codes to their own key.
    std::string script;
    for (size_t i = 0; i < std::size(cases); ++i)
        script += std::to_string(100 * (i + 1)) + " key " + cases[i].key + "\n";
    Play(script.c_str());
    for (size_t i = 0; i < std::size(cases); ++i) {
        At(100 * long(i + 1));
        EXPECT_EQ(TakeKeys(), cases[i].bios) << cases[i].key;
    }
}

TEST_F(ScriptPlayerTest, RemappedKeysDriveWhatTheirControlsAreBoundTo) {
    // Bind replaces the inputs a control had, which is why space goes dead once kKeyFire is given
    // f.
    InputMap map;
    map.Bind(Control::kKeyFire, {"f"});
    map.Bind(Control::kFire, {"g", "mouse-left"});
    map.Bind(Control::kStickFire, {"h"});
    map.Bind(Control::kStickLeft, {"j"});
    map.Bind(Control::kMenu, {"x"});
    Play("100 key f\n200 key space\n300 key g\n400 key h\n500 key j\n"
         "600 move 200 50\n700 key x\n",
         map);
    At(100);
    EXPECT_EQ(TakeKeys(), std::vector<uint16_t>{0x3920}) << "f fires as space did";
    At(200);
    EXPECT_EQ(TakeKeys(), std::vector<uint16_t>{}) << "space is bound to nothing now";
    At(300);
    // A key bound to a mouse or stick control is held for the same 30 ms as a click.
    EXPECT_TRUE(input_.left);
    EXPECT_EQ(TakeKeys(), std::vector<uint16_t>{}) << "a bound letter is not the game's";
    At(329);
    EXPECT_TRUE(input_.left);
    At(330);
    EXPECT_FALSE(input_.left);
    At(400);
    EXPECT_TRUE(input_.stickButtons[0]);
    At(430);
    EXPECT_FALSE(input_.stickButtons[0]);
    At(500);
    // A key has no half way: the stick goes fully left, then back to the centre on release.
    EXPECT_EQ(input_.stickX, -32767);
    At(530);
    EXPECT_EQ(input_.stickX, 0);
    At(700);
    // The menu key moves the pointer from (200, 50) to the icon given to Play and presses left
    // there. The move at 600 makes sure the jump can be seen.
    EXPECT_EQ(input_.x, kMenuIcon.x);
    EXPECT_EQ(input_.y, kMenuIcon.y);
    EXPECT_TRUE(input_.left);
    At(730);
    EXPECT_FALSE(input_.left);
}

TEST_F(ScriptPlayerTest, EventsPassedOverInOneStepAllApplyInOrder) {
    // The order shows in the result: with the last two moves swapped x would end at 2, and with
    // press after release the button would stay down.
    Play("10 move 1 1\n20 move 2 2\n30 press left\n40 release left\n40 move 3 3\n");
    At(1000);
    EXPECT_EQ(input_.x, 3);
    EXPECT_FALSE(input_.left);
}

}  // namespace
}  // namespace host
