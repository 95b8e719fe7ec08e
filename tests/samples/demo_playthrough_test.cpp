// The demo games played by scripted players, headless and fast: a good player from the
// first scene to the ending (in the second game once with each guide), one who loses and
// goes on through the menu, one who shoots innocents, and players who load saved games at
// the places where chance picks the scene; together they show every scene that the demo's
// scene file defines.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

#include "tests/samples/demo_player.h"
#include "tests/samples/demo_state.h"
#include "tests/support/program_run.h"

namespace {

using namespace test_support;

// One game's program with the places a player has to click. The state table is held by reference,
// so it must outlive the row that names it.
struct DemoProgram {
    int game;
    const char* program;
    FilmWindow window;
    MenuPlaces menu;
    Point startGame, load;  // the first game starts by itself: its menu only goes on
    const StateRows& state;
};

// The start place (160, 100) is the menu's continue item again, so a new game here means opening
// the menu and going on.
const DemoProgram kFirst{1,         "game1",
                         {56, 8, 256, 160}, {{30, 180}, {160, 100}, {300, 190}},
                         {160, 100}, {255, 83},
                         kFirstGameState};
// Here the start item and the continue item stand apart: a new game clicks (70, 30), a later menu
// visit goes on at (90, 180).
const DemoProgram kSecond{2,        "game2",
                          {11, 12, 296, 176}, {{30, 185}, {90, 180}, {300, 190}},
                          {70, 30}, {85, 122},
                          kSecondGameState};

std::string SampleDir(int game) {
    return std::string(DUSK_BIN_DIR) + "/../sample/game" + std::to_string(game);
}

// The runs below are filled by position, so a new field belongs at the end and the present ones
// must keep their order.
struct DemoRun {
    std::string what;
    std::vector<Point> aims;  // none: the player never shoots the film
    int untilMs;
    std::map<std::string, std::string> saved;  // a saved game to load; none: a new game
    int delayMs = 0;                           // everything this much later
    std::string seed = "1700000000";
    int menuEveryMs = 0;  // how often the player goes on through the menu (after a lost game)
    // Has an effect only with a menuEveryMs above 0, since the load item is clicked on those
    // visits to the menu.
    bool reloads = false;  // loads the saved game again each time
};

// Copies the sample game into a directory of its own, builds the opening clicks and the sweep, and
// gives back the names of the scenes shown, repeats included. The separate directory lets several
// runs go on at once without sharing a saved game.
std::vector<std::string> Play(const DemoProgram& p, const DemoRun& run) {
    TempDir dir;
    // The sample's own state.gam stays behind: a run starts either from the state it writes itself
    // or with none.
    for (const auto& entry : std::filesystem::directory_iterator(SampleDir(p.game)))
        if (entry.path().filename() != "state.gam")
            std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename());
    SweepPlan plan;
    plan.aims = run.aims;
    // The opening clicks end at 2200 ms, so the sweep starts after them. A delay of 37 moves the
    // first and last of them to 1537 and 2237 and the start of the sweep to 3037, while the end
    // stays at untilMs.
    plan.fromMs = 3000 + run.delayMs;
    plan.toMs = run.untilMs;
    plan.menu = p.menu;
    plan.menuEveryMs = run.menuEveryMs;
    // With menuEveryMs at 8000 the first visit opens the menu at 11000, loads at 11300 and goes on
    // at 11700.
    if (run.reloads) plan.menuItems = {p.load};
    plan.before = Click(1500 + run.delayMs, p.menu.icon);
    // The state file has to be in place before the program starts. The load click at 1800 falls
    // between opening the menu and going on.
    if (!run.saved.empty()) {
        dir.Write("state.gam", StateText(p.state, run.saved));
        plan.before += Click(1800 + run.delayMs, p.load) + Click(2200 + run.delayMs, p.menu.goOn);
    } else {
        plan.before += Click(2200 + run.delayMs, p.startGame);
    }
    ProgramResult r = RunProgram(p.program, dir,
                                 {"--until", std::to_string(run.untilMs), "--seed", run.seed},
                                 SweepScript(plan));
    return TracedScenes(r.trace);
}

// Plays every run, four at a time; the traces in the runs' order.
std::vector<std::vector<std::string>> PlayAll(const DemoProgram& p,
                                              const std::vector<DemoRun>& runs) {
    // Sized before the threads start: each worker then writes only to elements of its own, with no
    // lock and no reallocation.
    std::vector<std::vector<std::string>> traces(runs.size());
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([&] {
            // next++ hands each index to one worker only. A worker stops at the first index past
            // the end, so with fewer than four runs some workers just find nothing to do.
            for (size_t i; (i = next++) < runs.size();) traces[i] = Play(p, runs[i]);
        });
    // Joining here keeps the captured locals alive until the last worker is done, and makes the
    // traces complete before they are returned.
    for (std::thread& worker : workers) worker.join();
    return traces;
}

std::string Path(const std::vector<std::string>& scenes) {
    std::string text;
    for (const std::string& s : scenes) text += s + " ";
    return text;
}

// Compares whole names, so scene25 isn't found in a trace that has only scene252.
bool Has(const std::vector<std::string>& scenes, const std::string& name) {
    return std::find(scenes.begin(), scenes.end(), name) != scenes.end();
}

// The runs are pooled: a scene counts as shown if a single run reached it, so dropping or changing
// a run can leave a scene uncovered. The paths are printed also when an earlier check in the same
// test failed.
void ExpectEverySceneShown(const DemoGame& demo, const std::vector<DemoRun>& runs,
                           const std::vector<std::vector<std::string>>& traces) {
    std::set<std::string> shown;
    for (const auto& trace : traces) shown.insert(trace.begin(), trace.end());
    for (const DemoScene& scene : demo.scenes) EXPECT_TRUE(shown.count(scene.name)) << scene.name;
    if (::testing::Test::HasFailure())
        for (size_t i = 0; i < runs.size(); ++i)
            std::cout << runs[i].what << ": " << Path(traces[i]) << "\n";
}

// A point in both lists stays in twice and is then shot twice in each round of the sweep.
std::vector<Point> Join(std::vector<Point> a, const std::vector<Point>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Where the board labelled `label` in the scene named `scene` stands.
Point BoardAt(const DemoGame& demo, const FilmWindow& window, const std::string& scene,
              const std::string& label) {
    // A label is looked up only within the named scene, and the first match there wins.
    for (const DemoScene& s : demo.scenes)
        for (const DemoTarget& t : s.targets)
            if (s.name == scene && t.label == label) return Aim(t, window);
    // This failure doesn't stop the test: the caller goes on with the point (0, 0).
    ADD_FAILURE() << "no board " << label << " in " << scene;
    return {};
}

std::vector<Point> Innocents(const DemoGame& demo, const FilmWindow& window) {
    return AimPoints(demo, window, [](const DemoTarget& t) { return t.look == Look::kInnocent; });
}

// Where the outlaws of the scenes with this backdrop stand: a player who knows where to look
// shoots each in time, even at the hardest level.
std::vector<Point> OutlawsAt(const DemoGame& demo, const FilmWindow& window, Backdrop backdrop) {
    // The set drops repeats, so scenes that share a place give one aim and the sweep comes round
    // to it sooner.
    std::set<Point> points;
    for (const DemoScene& scene : demo.scenes)
        for (const DemoTarget& t : scene.targets)
            if (scene.backdrop == backdrop && t.look == Look::kOutlaw && !t.op.empty())
                points.insert(Aim(t, window));
    return {points.begin(), points.end()};
}

// One full game, then mostly short runs that load a saved game near a branch the full game may not
// take. The checks below pick runs by index: 0 is the good player, 1 the one who never shoots, 3
// and 4 the bank at levels 1 and 3. New runs therefore go after these.
TEST(DemoPlaythrough, FirstGameFromTheTitleToTheEndThroughEveryScene) {
    const DemoGame demo = FirstGameDemo();
    const std::vector<Point> good = GoodAims(demo, kFirst.window);
    std::vector<DemoRun> runs = {
        {"good player", good, 700000},
        {"never shoots, continues after the game is lost", {}, 60000, {}, 0, "1700000000", 15000},
        {"shoots innocents too", Join(good, Innocents(demo, kFirst.window)), 150000, {}, 0,
         "1700000077", 15000},
        {"bank at level 1", OutlawsAt(demo, kFirst.window, Backdrop::kBank), 60000,
         {{"CUR_SCENE", "scene45"}}},
        {"bank at level 3", OutlawsAt(demo, kFirst.window, Backdrop::kBank), 60000,
         {{"CUR_SCENE", "scene45"}, {"DIFFICULTY", "3"}}},
        {"shoots the hostage", Innocents(demo, kFirst.window), 8000, {{"CUR_SCENE", "scene65"}}},
        {"too late for the bartender", good, 12000, {{"CUR_SCENE", "scene69"}}},
        {"shoots the bartender again and again", Innocents(demo, kFirst.window), 30000,
         {{"PEOPLE_KILLED", "1"}, {"CUR_SCENE", "scene68"}}, 0, "1700000000", 8000, true},
        {"shoots the bartender once more", Innocents(demo, kFirst.window), 8000,
         {{"PEOPLE_KILLED", "2"}, {"CUR_SCENE", "scene68"}}},
        {"shoots the bartender first", Innocents(demo, kFirst.window), 8000,
         {{"CUR_SCENE", "scene68"}}},
        {"back to the saloon", {BoardAt(demo, kFirst.window, "scene28", "SALOON")}, 8000,
         {{"GOT_INTO", "1"}, {"CUR_SCENE", "scene28"}}},
        {"the third sign post", {BoardAt(demo, kFirst.window, "scene189", "LEFT")}, 12000,
         {{"BEEN_TO", "63"}, {"MAP_POS", "2"}, {"MAP_2", "1"}, {"MAX_MAP_POS", "2"},
          {"CUR_SCENE", "scene189"}}},
        {"back to the stable", {BoardAt(demo, kFirst.window, "scene28", "STABLE")}, 8000,
         {{"GOT_INTO", "2"}, {"CUR_SCENE", "scene28"}}},
        {"the hideout's trap", {BoardAt(demo, kFirst.window, "scene210", "FRONT")}, 10000,
         {{"BEEN_TO", "127"}, {"CUR_SCENE", "scene210"}}},
        {"the remaining tosses", good, 20000,
         {{"BEEN_TO", "63"}, {"BAD_MEN_BITS", "15"}, {"CUR_SCENE", "scene170"}}},
        {"the third toss", good, 5000,
         {{"BEEN_TO", "63"}, {"BAD_MEN_BITS", "123"}, {"CUR_SCENE", "scene170"}}},
        {"the tenth visit to town", {}, 8000,
         {{"SHOOT_OUT_COUNT", "9"}, {"CUR_SCENE", "scene28"}}},
        {"the fifteenth visit to town", {}, 8000,
         {{"SHOOT_OUT_COUNT", "14"}, {"CUR_SCENE", "scene28"}}},
        {"the office after the saloon", good, 8000,
         {{"BEEN_TO", "1"}, {"CUR_SCENE", "scene114"}}},
        {"wrong way at the first sign post",
         {BoardAt(demo, kFirst.window, "scene187", "RIGHT")}, 15000,
         {{"BEEN_TO", "63"}, {"MAP_0", "1"}, {"CUR_SCENE", "scene187"}}},
        {"wrong way at the second sign post",
         {BoardAt(demo, kFirst.window, "scene188", "RIGHT")}, 15000,
         {{"BEEN_TO", "63"}, {"MAP_POS", "1"}, {"MAP_1", "1"}, {"CUR_SCENE", "scene188"}}},
        {"shot at the rocks", {}, 20000, {{"BEEN_TO", "63"}, {"CUR_SCENE", "scene208"}}},
        {"shot at the last rocks", {}, 20000,
         {{"BEEN_TO", "63"}, {"MAP_POS", "1"}, {"CUR_SCENE", "scene228"}}},
        {"lost at the hotel", {}, 70000, {{"BEEN_TO", "255"}, {"CUR_SCENE", "scene214"}}, 0,
         "1700000000", 15000},
    };
    // In binary, 1 to 14 are the sets of the four low bits other than none and all four: 5, for
    // one, has bits 0 and 2.
    for (int beenTo = 1; beenTo < 15; ++beenTo)
        runs.push_back({"town " + std::to_string(beenTo), {}, 8000,
                        {{"BEEN_TO", std::to_string(beenTo)}, {"CUR_SCENE", "scene28"}}});
    // Where the playback clock or the random draws pick the scene: at other moments.
    for (int k = 0; k < 12; ++k)
        runs.push_back({"the mine's map", good, 9000,
                        {{"BEEN_TO", "31"}, {"CUR_SCENE", "scene163"}}, 37 * k});
    // The delays go from 0 to 1384 ms; the runs still end at 9000.
    for (int k = 0; k < 9; ++k)
        runs.push_back({"the prospector's clue", good, 9000,
                        {{"BEEN_TO", "15"}, {"CUR_SCENE", "scene159"}}, 173 * k});
    for (int k = 0; k < 3; ++k) {
        // Only the seed changes, from 1700000150 to 1700000152; the clicks keep their times.
        runs.push_back({"the tosses", good, 20000,
                        {{"BEEN_TO", "63"}, {"CUR_SCENE", "scene170"}}, 0,
                        std::to_string(1700000150 + k)});
        // Here the seed stays and the clicks move, by 0, 97 and 194 ms.
        runs.push_back({"the bank's end", {}, 12000,
                        {{"GOT_INTO", "4"}, {"BAD_MEN", "10"}, {"CUR_SCENE", "bankgo"}}, 97 * k});
        runs.push_back({"the bottles", good, 40000, {{"CUR_SCENE", "scene114"}}, 0,
                        std::to_string(1700000100 + k)});
    }
    const std::vector<std::vector<std::string>> traces = PlayAll(kFirst, runs);

    const std::vector<std::string>& game = traces[0];
    // Has to end the test at once: back() on an empty trace is undefined.
    ASSERT_FALSE(game.empty());
    EXPECT_EQ(game.back(), "scene252") << Path(game);
    for (const char* stage : {"scene67", "scene122", "scene114", "scene45", "scene186",
                              "scene163", "scene187", "scene210", "scene214", "scene250"})
        EXPECT_TRUE(Has(game, stage)) << stage << ": " << Path(game);
    EXPECT_TRUE(Has(traces[1], "scene255")) << Path(traces[1]);
    // The harder level meets more robbers in the bank.
    auto robbers = [](const std::vector<std::string>& scenes) {
        // The trace keeps repeats, so the number of times this one scene name comes up gives the
        // number of robbers met.
        return std::count(scenes.begin(), scenes.end(), "bankhit");
    };
    // An exact difference, not just more: six at level 1 would ask for ten at level 3.
    EXPECT_EQ(robbers(traces[4]), robbers(traces[3]) + 4) << Path(traces[3]) << "\n"
                                                         << Path(traces[4]);
    ExpectEverySceneShown(demo, runs, traces);
}

// Each guide's route: the saved game where it starts after the gatling gun.
const struct {
    // select is the op of the guide's target, the one guide GoodAims lets the player shoot;
    // position is the state row a saved game sets for that guide.
    const char* select;
    const char* position;
} kGuideRoutes[] = {{"SELECTBEAVER", "SB_GOT_TO"}, {"SELECTBONNIE", "BB_GOT_TO"},
                    {"SELECTPROFESSOR", "TP_GOT_TO"}};

// The first three runs are new games played with one guide each, in the order of kGuideRoutes, and
// the fourth is a player who never shoots; the checks at the end rely on those places. The later
// runs are there to cover the remaining scenes.
TEST(DemoPlaythrough, SecondGameWithEachGuideToTheTallyThroughEveryScene) {
    const DemoGame demo = SecondGameDemo();
    const FilmWindow& w = kSecond.window;
    std::vector<DemoRun> runs;
    for (const auto& guide : kGuideRoutes)
        runs.push_back({std::string("good player with ") + guide.select,
                        GoodAims(demo, w, guide.select), 260000});
    const std::vector<Point> beaver = GoodAims(demo, w, "SELECTBEAVER");
    runs.push_back({"never shoots, continues after the game is lost", {}, 100000, {}, 0,
                    "1700000000", 15000});
    runs.push_back({"never shoots, another day", {}, 100000, {}, 0, "1700000400", 15000});
    runs.push_back({"never shoots, a third day", {}, 100000, {}, 0, "1700000500", 15000});
    // Eight more seeds, 1700001000 to 1700001707 in steps of 101.
    for (int k = 0; k < 8; ++k)
        runs.push_back({"never shoots, yet another day", {}, 40000, {}, 0,
                        std::to_string(1700001000 + 101 * k), 15000});
    runs.push_back({"shoots innocents too", Join(beaver, Innocents(demo, w)), 60000, {}, 0,
                    "1700000000", 15000});
    runs.push_back({"lets his guide be shot", {}, 12000,
                    {{"THIS_GUIDE", "0"}, {"SB_GOT_TO", "3"}, {"GOT_TO", "50"},
                     {"CUR_SCENE", "scen85a"}}});
    runs.push_back({"a poor tally", beaver, 25000,
                    {{"THIS_GUIDE", "0"}, {"TOTAL_DIES", "3"}, {"GOT_TO", "295"},
                     {"CUR_SCENE", "scen295a"}}});
    runs.push_back({"the wrong item", {BoardAt(demo, w, "scene103", "GIN")}, 12000,
                    {{"THIS_GUIDE", "0"}, {"SB_GOT_TO", "8"}, {"GOT_TO", "50"},
                     {"CUR_SCENE", "scene139"}}});
    // Every guide's clue under each item.
    for (int g = 0; g < 3; ++g)
        for (int item = 0; item < 3; ++item)
            runs.push_back({"clue", GoodAims(demo, w, kGuideRoutes[g].select), 10000,
                            {{"THIS_GUIDE", std::to_string(g)}, {kGuideRoutes[g].position, "8"},
                             {"WHICH_GATLINGUN", std::to_string(item)}, {"GOT_TO", "50"},
                             {"CUR_SCENE", "scene139"}}});
    // Every shoot-out: all others already drawn; the sixth only above level 1.
    for (int pick = 0; pick < 6; ++pick) {
        // The mask below sets the bits of all shoot-outs but one. Pick 0 has five bits, 31 without
        // bit 0, which gives 30. Pick 5 is the one case at level 2: six bits, 63 without bit 4,
        // which gives 47.
        int level = pick == 5 ? 2 : 1, count = level == 1 ? 5 : 6;
        int index = pick == 5 ? 4 : pick;
        runs.push_back({"shoot-out", beaver, 12000,
                        {{"THIS_GUIDE", "0"}, {"GOT_TO", "50"}, {"SHOOT_OUT_CNT", "3"},
                         {"SHOOT_OUT_BITS", std::to_string(((1 << count) - 1) & ~(1 << index))},
                         {"DIFFICULTY", std::to_string(level)}, {"CUR_SCENE", "beavhit"}}});
    }
    // Where the playback clock or the random draws pick the scene: at other moments.
    for (int k = 0; k < 6; ++k) {
        runs.push_back({"the cave's skull", beaver, 8000,
                        {{"GOT_TO", "238"}, {"CUR_SCENE", "scene238"}}, 0,
                        std::to_string(1700000200 + 37 * k)});
        // Moves the clicks by 0 to 655 ms and keeps the seed, while its two neighbours change the
        // seed alone.
        runs.push_back({"the second padre", beaver, 8000,
                        {{"WHICH_PADRE", "1"}, {"GOT_TO", "50"}, {"CUR_SCENE", "padwon"}},
                        131 * k});
        runs.push_back({"the village", beaver, 40000,
                        {{"THIS_GUIDE", "0"}, {"SB_GOT_TO", "4"}, {"GOT_TO", "50"},
                         {"CUR_SCENE", "scene87"}}, 0, std::to_string(1700000300 + k)});
    }
    const std::vector<std::vector<std::string>> traces = PlayAll(kSecond, runs);

    // One trace for each row of kGuideRoutes; the stages listed have to come up whichever guide
    // was chosen, in no checked order.
    for (size_t g = 0; g < 3; ++g) {
        const std::vector<std::string>& game = traces[g];
        EXPECT_TRUE(Has(game, "scene290")) << Path(game);
        for (const char* stage : {"scen34a", "scene50", "scene139", "scene140", "scen227a",
                                  "scene238", "scen244a", "scene254", "scen287a", "scen295a"})
            EXPECT_TRUE(Has(game, stage)) << stage << ": " << Path(game);
    }
    EXPECT_TRUE(Has(traces[3], "scene311")) << Path(traces[3]);
    ExpectEverySceneShown(demo, runs, traces);
}

}  // namespace
