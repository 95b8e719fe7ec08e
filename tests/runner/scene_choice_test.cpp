// How the scene loop chooses the next scene: an op's jump, the end of the film, and the two
// pending slots.
#include "tests/support/runner_fixture.h"

using namespace test_support;

namespace {

// The ops are plain functions and cannot carry state, so a test passes its jump through these
// globals. They keep their values from one test to the next, so a test sets each one that its ops
// read.
Scene* jumpTarget = nullptr;
uint32_t jumpAtFrame = 0;

void Log(const std::string& what, const Scene* scene) { opLog.push_back(what + " " + scene->name); }

int16_t LoggedPreop(Scene* s) {
    Log("PREOP", s);
    return 0;
}
int16_t LoggedNxtscn(Scene* s) {
    Log("NXTSCN", s);
    return NxtscnDefault(s);
}
int16_t LoggedNxtfrm(Scene* s) {
    // Logs only the old scene, and only from the jump frame on: the passes before the jump stay
    // silent, and an entry would mean that NXTFRM still ran after it.
    if (curFrame >= jumpAtFrame && s != jumpTarget) Log("NXTFRM", s);
    return NextFrameDefault(s);
}
// Jumps once the film reaches jumpAtFrame.
int16_t JumpingInsop(Scene*, uint32_t frame) {
    // Compared with >=, so the jump still happens if the frame number steps over jumpAtFrame.
    if (frame >= jumpAtFrame) curScene = jumpTarget;
    return 0;
}
int16_t JumpingPreop(Scene* s) {
    Log("PREOP", s);
    curScene = jumpTarget;
    return 0;
}
Scene* queueOnEntry = nullptr;
Scene* pendOnEntry = nullptr;
int16_t QueueingPreop(Scene* s) {
    Log("PREOP", s);
    queuedScene = queueOnEntry;
    pendingScene = pendOnEntry;
    return 0;
}

class SceneChoice : public RunnerTest {
protected:
    Scene* Logged(const char* name, uint32_t first, uint32_t last) {
        Scene* s = AddScene(name, first, last);
        s->preop = LoggedPreop;
        s->nxtscn = LoggedNxtscn;
        return s;
    }
};

TEST_F(SceneChoice, FilmPastLastFrameCallsNextSceneOp) {
    StartPlayer({{"a", 10}, {"b", 10}});
    Scene* a = Logged("a", 1, 10);
    Scene* b = Logged("b", 1, 10);
    // b gets no next scene, so its default NXTSCN leaves curScene null and the loop ends.
    a->next = b;
    RunScenes(a);
    EXPECT_EQ(opLog, (std::vector<std::string>{"PREOP a", "NXTSCN a", "PREOP b", "NXTSCN b"}));
    EXPECT_EQ(curScene, nullptr);
}

TEST_F(SceneChoice, MovieEndingBeforeLastFrameEndsTheSceneThroughItsNextSceneOp) {
    StartPlayer({{"a", 3}, {"b", 3}});
    // The range is far longer than the 3-frame movie, so it is the film running out that ends the
    // scene.
    Scene* a = Logged("a", 1, 500);
    Scene* b = Logged("b", 1, 500);
    a->next = b;
    RunScenes(a);
    EXPECT_EQ(opLog, (std::vector<std::string>{"PREOP a", "NXTSCN a", "PREOP b", "NXTSCN b"}));
    EXPECT_EQ(framesShown, 500);  // forced to lastFrame - firstFrame + 1
}

TEST_F(SceneChoice, JumpDuringInsopSkipsThatPassesNextFrameAndTheOldNextScene) {
    StartPlayer({{"a", 10}, {"b", 5}, {"c", 5}});
    Scene* a = Logged("a", 1, 10);
    Scene* b = Logged("b", 1, 5);
    Scene* c = Logged("c", 1, 5);
    // A scene that must not be reached: falling through to a's own next would show up as PREOP c.
    a->next = c;
    a->insop = JumpingInsop;
    a->nxtfrm = LoggedNxtfrm;
    jumpTarget = b;
    jumpAtFrame = 4;
    RunScenes(a);
    // No NXTFRM once the jump is made, no NXTSCN for a, and b's own PREOP runs.
    EXPECT_EQ(opLog, (std::vector<std::string>{"PREOP a", "PREOP b", "NXTSCN b"}));
}

TEST_F(SceneChoice, PreopJumpOpensTheNewSceneWithoutItsPreop) {
    StartPlayer({{"a", 5}, {"b", 5}});
    Scene* a = Logged("a", 1, 5);
    Scene* b = Logged("b", 1, 5);
    a->preop = JumpingPreop;
    jumpTarget = b;
    RunScenes(a);
    // b has a logging preop too, so the missing PREOP b shows that it was passed over; the missing
    // NXTSCN a shows that a never played to its end.
    EXPECT_EQ(opLog, (std::vector<std::string>{"PREOP a", "NXTSCN b"}));
}

TEST_F(SceneChoice, PendingSceneIsTakenFirstAndQueuedOneBecomesPending) {
    StartPlayer({{"a", 3}, {"p", 3}, {"q", 3}, {"n", 3}});
    Scene* a = Logged("a", 1, 3);
    Scene* p = Logged("p", 1, 3);
    Scene* q = Logged("q", 1, 3);
    Scene* n = Logged("n", 1, 3);
    // All three share n as their next, so a slot that was ignored would bring PREOP n too early.
    a->next = n;
    p->next = n;
    q->next = n;
    a->preop = QueueingPreop;
    pendOnEntry = p;
    queueOnEntry = q;
    RunScenes(a);
    // a ends: p is taken, q moves up; p ends: q is taken; q ends: its own next, n.
    EXPECT_EQ(opLog, (std::vector<std::string>{"PREOP a", "PREOP p", "PREOP q", "NXTSCN q",
                                               "PREOP n", "NXTSCN n"}));
}

TEST_F(SceneChoice, QueuedSceneAloneArrivesAtTheSecondSceneEnd) {
    StartPlayer({{"a", 3}, {"b", 3}, {"q", 3}});
    Scene* a = Logged("a", 1, 3);
    Scene* b = Logged("b", 1, 3);
    Scene* q = Logged("q", 1, 3);
    a->next = b;
    // Closes a ring: if q were not taken at b's end, a would start again and show a second PREOP
    // a.
    b->next = a;
    a->preop = QueueingPreop;
    queueOnEntry = q;
    // Cleared because the globals outlive a test and may still point to another test's scene. With
    // nothing pending, a ends through its own NXTSCN while q moves up, and b's end then takes q
    // without an NXTSCN b.
    pendOnEntry = nullptr;
    RunScenes(a);
    EXPECT_EQ(opLog, (std::vector<std::string>{"PREOP a", "NXTSCN a", "PREOP b", "PREOP q",
                                               "NXTSCN q"}));
}

}  // namespace
