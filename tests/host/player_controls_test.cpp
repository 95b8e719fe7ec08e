#include "host/player_controls.h"

#include <gtest/gtest.h>

#include "machine/bios/keyboard.h"

namespace host {
namespace {

using machine::kMillisecond;

class Recorded final : public HostControls {
public:
    void Act(Control control, bool repeat) override { acts.push_back({control, repeat}); }
    std::vector<std::pair<Control, bool>> acts;
};

class PlayerControlsTest : public ::testing::Test {
protected:
    PlayerControlsTest() { controls_.SetHostControls(&host_); }
    std::vector<uint16_t> TakeKeys() {
        std::vector<uint16_t> keys;
        while (std::optional<uint16_t> key = pc_.keyboard().Pop()) keys.push_back(*key);
        return keys;
    }
    // The first retrace ends at 14.3 ms of virtual time.
    void NextRetrace() { pc_.AdvanceTo(pc_.Now() + 15 * kMillisecond); }

    machine::Machine pc_{{machine::TimeMode::kManual}};
    machine::HostInput& input_ = pc_.input();
    InputMap map_ = [] {
        InputMap map;
        map.Bind(Control::kFire, {"mouse-left", "f"});
        return map;
    }();
    PlayerControls controls_{pc_, map_, {36, 181}};
    Recorded host_;
};

// A click quicker than a retrace still reaches the devices; a button held by two inputs
// stays down until both let go.
TEST_F(PlayerControlsTest, ButtonsHoldTheirQuickReleasesAndCountTheirInputs) {
    controls_.Press("mouse-left");
    controls_.Release("mouse-left");
    EXPECT_TRUE(input_.left);
    NextRetrace();
    EXPECT_FALSE(input_.left);

    controls_.Press("mouse-left");
    NextRetrace();
    controls_.Press("f");
    controls_.Release("mouse-left");
    EXPECT_TRUE(input_.left);
    NextRetrace();
    EXPECT_TRUE(input_.left) << "f still holds it";
    controls_.Release("f");
    EXPECT_FALSE(input_.left);
}

// A key lets go of what it pressed, whatever the modifiers are by then; held, it repeats
// the game's key as the BIOS does, and a bound key answers with modifiers it was not bound
// with.
TEST_F(PlayerControlsTest, KeysRepeatAndReleaseWhatTheyPressed) {
    controls_.Press("ctrl+up");
    controls_.Press("ctrl+up", false, true);
    EXPECT_EQ(TakeKeys(), (std::vector<uint16_t>{0x8D00, 0x8D00}));
    controls_.Release("up");
    controls_.Press("up");
    EXPECT_EQ(TakeKeys(), std::vector<uint16_t>{0x4800});
    controls_.Release("up");
    controls_.Press("alt+f");
    EXPECT_TRUE(input_.left);
    controls_.Release("f");
    NextRetrace();
    EXPECT_FALSE(input_.left);
}

// Paused, the game's controls do nothing but the host's still act; a release that comes
// during the pause still lets go.
TEST_F(PlayerControlsTest, PausedTheGamesControlsAreLeftOutButReleasesCount) {
    controls_.Press("mouse-left");
    NextRetrace();
    controls_.SetPaused(true);
    controls_.Press("space");
    controls_.Press("a");
    controls_.Press("p");
    controls_.Press("p", false, true);
    controls_.Release("mouse-left");
    controls_.SetPaused(false);
    EXPECT_FALSE(input_.left);
    EXPECT_EQ(TakeKeys(), std::vector<uint16_t>{});
    EXPECT_EQ(host_.acts, (std::vector<std::pair<Control, bool>>{{Control::kPause, false},
                                                                 {Control::kPause, true}}));
}

}  // namespace
}  // namespace host
