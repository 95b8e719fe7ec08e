// Games lost: the last life ends in the game-over scene, which plays until the player
// continues through the menu with new counters.
#include <gtest/gtest.h>

#include "tests/playthrough/first_game_story.h"
#include "tests/playthrough/second_game_story.h"

namespace {
using namespace test_support;

// A player who never shoots the film and, every `everyMs`, opens the menu at its icon and
// picks the continue item.
std::string ContinueEvery(int fromMs, int toMs, int everyMs, Aim icon, Aim item) {
    std::string script;
    for (int t = fromMs; t < toMs; t += everyMs) {
        script += std::to_string(t) + " click " + std::to_string(icon.x) + " " +
                  std::to_string(icon.y) + "\n";
        script += std::to_string(t + 300) + " click " + std::to_string(item.x) + " " +
                  std::to_string(item.y) + "\n";
    }
    return script;
}

// The position of the first event at or after `from` that starts with `prefix`, or npos.
size_t Find(const std::vector<std::string>& events, const std::string& prefix, size_t from = 0) {
    for (size_t i = from; i < events.size(); ++i)
        if (events[i].rfind(prefix, 0) == 0) return i;
    return std::string::npos;
}

std::string EventsText(const std::vector<std::string>& events) {
    std::string text;
    for (const std::string& event : events) text += event + "\n";
    return text;
}

TEST(GameOver, FirstGameLostToTheOutlawsContinuesInTownThroughTheMenu) {
    StoryFile story = FirstGameStory();
    SceneRun run = RunScenes(story.Text("scene28"), story.movies(),
                             ContinueEvery(2000, 20000, 2000, {30, 180}, {160, 100}), "game1",
                             {"--until", "20000"});
    const std::vector<std::string>& events = run.events;
    // Three outlaws of the stable unshot: three deaths, the last one's scene, game over.
    size_t lastDeath = Find(events, "scene scene153");
    ASSERT_NE(lastDeath, std::string::npos) << EventsText(events);
    EXPECT_NE(Find(events, "scene scene150"), std::string::npos);
    EXPECT_NE(Find(events, "scene scene152"), std::string::npos);
    size_t gameOver = Find(events, "scene scene255", lastDeath);
    ASSERT_NE(gameOver, std::string::npos) << EventsText(events);
    size_t menu = Find(events, "menu open", gameOver);
    size_t closed = Find(events, "menu close", menu);
    ASSERT_NE(closed, std::string::npos) << EventsText(events);
    // A fresh town: the stable's outlaws again, with three new lives to lose.
    size_t town = Find(events, "scene scene", closed);
    ASSERT_NE(town, std::string::npos) << EventsText(events);
    EXPECT_NE(events[town], "scene scene255") << EventsText(events);
    EXPECT_NE(Find(events, "scene scene150", town), std::string::npos) << EventsText(events);
}

TEST(GameOver, SecondGameLostAtTheStagecoachContinuesThereThroughTheMenu) {
    StoryFile story;
    // The attract scene names the game's first scene; the stagecoach's robbers shoot a
    // player who does not shoot them.
    story.Scene("scene1aa", 10, "INSOP DEFAULT scen34a\nNEXT scene1aa\n");
    story.Scene("scen34a", 10, "INSOP STAGECOACH 0\nNXTSCN DIED\n");
    for (int n : {150, 151, 152, 154, 155, 157, 158, 159, 161})
        story.Scene(SecondGameName(n), 4, "NXTSCN PICKUNDERTAKER\n");
    story.Scene("scene311", 10, "NXTSCN GAMEOVER\n");
    // The new game first, then the continue item now and then.
    std::string script = "300 click 30 185\n600 click 70 30\n" +
                         ContinueEvery(3000, 20000, 2000, {30, 185}, {90, 185});
    SceneRun run = RunScenes(story.Text("scene1aa"), story.movies(), script, "game2",
                             {"--until", "20000"});
    const std::vector<std::string>& events = run.events;
    size_t started = Find(events, "scene scen34a");
    ASSERT_NE(started, std::string::npos) << EventsText(events);
    size_t gameOver = Find(events, "scene scene311", started);
    ASSERT_NE(gameOver, std::string::npos) << EventsText(events);
    // Three deaths: the stagecoach played three times before game over.
    int stagecoaches = 0;
    for (size_t i = started; i < gameOver; ++i) stagecoaches += events[i] == "scene scen34a";
    EXPECT_EQ(stagecoaches, 3) << EventsText(events);
    size_t closed = Find(events, "menu close", gameOver);
    ASSERT_NE(closed, std::string::npos) << EventsText(events);
    // The checkpoint: the stagecoach again.
    EXPECT_EQ(Find(events, "scene ", closed), Find(events, "scene scen34a", closed))
        << EventsText(events);
    EXPECT_NE(Find(events, "scene scen34a", closed), std::string::npos) << EventsText(events);
}

}  // namespace
