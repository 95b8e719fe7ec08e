// The scene loop on a machine of the test's own: scenes built in code with ops that log what
// they see, a library with a small film per scene, and an input device the test scripts by
// pass.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "input/input_device.h"
#include "machine/pc.h"
#include "movie/movie_player.h"
#include "rules/standard_ops.h"
#include "runner/menu_loop.h"
#include "runner/runner_globals.h"
#include "runner/scene_loop.h"
#include "script/scene_records.h"
#include "tests/support/default_scene.h"
#include "tests/support/engine_machine.h"
#include "tests/support/scene_movies.h"

namespace test_support {

// What the scripted device reports on one trigger read.
struct TriggerRead {
    int16_t down;
    int16_t x = 0, y = 0;
};

inline std::deque<TriggerRead> triggerReads;  // consumed one per read; then "up"
inline std::deque<int16_t> weaponDownReads;   // consumed one per read; then 0
inline std::vector<std::string> opLog;

inline int16_t ScriptedTrigger(int16_t* x, int16_t* y) {
    if (triggerReads.empty()) return 0;
    TriggerRead read = triggerReads.front();
    triggerReads.pop_front();
    *x = read.x;
    *y = read.y;
    return read.down;
}

inline int16_t ScriptedWeaponDown() {
    if (weaponDownReads.empty()) return 0;
    int16_t down = weaponDownReads.front();
    weaponDownReads.pop_front();
    return down;
}

class RunnerTest : public ::testing::Test {
protected:
    RunnerTest() : machine_(MachineOn(dir_)) {
        InputDevice.Trigger = ScriptedTrigger;
        InputDevice.WeaponDown = ScriptedWeaponDown;
        globalZone = &MainMenu;
    }

    // Starts the player on a library holding these films.
    void StartPlayer(const std::vector<SceneMovie>& movies) {
        WriteSceneLibrary(dir_, "game.lib", movies);
        ASSERT_EQ(MovieCall(kMovieInit, "game.lib", 56, 32, &framesShown, nullptr, 0), 0);
    }

    // A scene with every op at its default, at the head of sceneList.
    Scene* AddScene(const char* name, uint32_t first, uint32_t last) {
        names_.push_back(name);
        Scene& s = scenes_.emplace_back();
        s.name = names_.back().data();
        s.firstFrame = first;
        s.lastFrame = last;
        test_support::GiveDefaultOps(s);
        s.link = sceneList;
        sceneList = &s;
        return &s;
    }

    // A zone of one rectangle x1, y1, x2, y2 leading to `target`.
    Zone* AddZone(const char* name, uint32_t first, uint32_t last, NZone rect) {
        names_.push_back(name);
        Zone& z = zones_.emplace_back();
        z.name = names_.back().data();
        z.ptrfb = PtrfbNothing;
        z.firstFrame = first;
        z.lastFrame = last;
        NZone& r = rects_.emplace_back(rect);
        if (!r.recthit) r.recthit = RecthitNewScene;
        z.rects = &r;
        return &z;
    }

    TempDir dir_;
    machine::Machine& machine_;
    std::deque<std::string> names_;
    std::deque<Scene> scenes_;
    std::deque<Zone> zones_;
    std::deque<NZone> rects_;
};

// A scene "s" playing, with "n" as its next scene: where the ops of a scene run.
class PlayingSceneTest : public RunnerTest {
protected:
    PlayingSceneTest() {
        scene_ = AddScene("s", 1, 100);
        next_ = AddScene("n", 1, 100);
        scene_->next = next_;
        curScene = playingScene = scene_;
    }
    Scene* scene_;
    Scene* next_;
};

}  // namespace test_support
