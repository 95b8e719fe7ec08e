// The sample games the build makes: the scene file each program parses defines every scene
// and zone it names, the menu's items stand where its picture labels them (save, load, a
// level, go on), and the films' targets lie on the screen, clear of the panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "draw/run_list.h"
#include "tests/samples/demo_state.h"
#include "tests/support/program_run.h"
#include "tools/assets/asset_encoder.h"
#include "tools/demo/demo_film.h"
#include "tools/demo/demo_game.h"
#include "tools/demo/demo_sound.h"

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
    } kCases[] = {{FirstGameDemo(), {56, 8, 256, 160}},
                  {SecondGameDemo(), {11, 12, 296, 176, true}}};
    for (const auto& c : kCases)
        for (const DemoScene& scene : c.demo.scenes) {
            // Above the strip that ends the second game's films.
            int bottom = c.window.y + c.window.height - (c.window.panelStrip ? kPanelStripRows : 0);
            for (size_t i = 0; i < scene.targets.size(); ++i) {
                Box b = ScreenBox(scene.targets[i], c.window);
                EXPECT_TRUE(b.x1 >= c.window.x && b.y1 >= c.window.y &&
                            b.x2 < c.window.x + c.window.width && b.y2 < bottom)
                    << scene.name << " target " << i;
                for (size_t j = i + 1; j < scene.targets.size(); ++j) {
                    Box o = ScreenBox(scene.targets[j], c.window);
                    bool apart = b.x2 < o.x1 || o.x2 < b.x1 || b.y2 < o.y1 || o.y2 < b.y1;
                    EXPECT_TRUE(apart) << scene.name << " targets " << i << " and " << j;
                }
            }
        }
}

// The scene named `name` of a demo game.
const DemoScene& SceneNamed(const DemoGame& demo, const std::string& name) {
    for (const DemoScene& scene : demo.scenes)
        if (scene.name == name) return scene;
    throw std::invalid_argument("no scene " + name);
}

// Whether the card played these samples, one after the other, as they stand.
bool Heard(const std::string& wav, const std::vector<uint8_t>& samples, size_t from) {
    std::string piece(samples.begin() + long(from), samples.begin() + long(from + 64));
    return wav.find(piece) != std::string::npos;
}

// The card plays what it is given byte for byte, so each sound can be found in its output.
TEST(SampleGames, TheFilmsSoundAndEveryEffectAreHeard) {
    const struct {
        int game;
        const char* program;
        DemoGame demo;
        FilmWindow window;
        const char *icon, *load, *save, *goOn;
        std::map<std::string, std::string> saved;
        const char* skullScene;
    } kCases[] = {
        {1, "game1", FirstGameDemo(), {56, 8, 256, 160}, "30 180", "255 83", "250 65",
         "160 100", {{"CUR_SCENE", "scene45"}}, "scene45"},
        {1, "game1b", FirstGameDemo(), {56, 8, 256, 160}, "30 180", "255 83", "250 65",
         "160 100", {{"CUR_SCENE", "scene45"}}, "scene45"},
        {2, "game2", SecondGameDemo(), {11, 12, 296, 176, true}, "30 185", "85 122", "70 74",
         "90 180", {{"GOT_TO", "238"}, {"CUR_SCENE", "scene239"}}, "scene239"},
    };
    for (const auto& c : kCases) {
        TempDir dir, outputs;
        CopySample(c.game, dir);
        dir.Write("state.gam", test_support::StateText(c.game == 1 ? test_support::kFirstGameState
                                                                   : test_support::kSecondGameState,
                                                       c.saved));
        const DemoScene& scene = SceneNamed(c.demo, c.skullScene);
        Spot skull = ScreenSpot(scene.targets.front(), c.window);
        std::string script = std::string("1500 click ") + c.icon + "\n1800 click " + c.load +
                             "\n2100 click " + c.save + "\n2400 click " + c.goOn +
                             "\n3200 click " + std::to_string(skull.x) + " " +
                             std::to_string(skull.y) + "\n3800 click 200 100\n6000 quit\n";
        test_support::ProgramResult r = test_support::RunProgram(
            c.program, dir, {"--audio-out", outputs.File("out.wav")}, script);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        ASSERT_TRUE(Has(r.trace, "load")) << r.trace;
        const std::string wav = outputs.Read("out.wav");
        for (const char* effect : {"loaded.8b", "saved.8b", "skull.8b", "blow.8b"}) {
            std::string file = dir.Read(effect);
            EXPECT_TRUE(Heard(wav, std::vector<uint8_t>(file.begin(), file.end()), 200))
                << c.program << " " << effect << "\n" << r.trace;
        }
        // The film's own track, from its first tenth of a second (the shots come later).
        EXPECT_TRUE(Heard(wav, DemoFilmSound(scene, {}).samples, 1100)) << c.program;
    }
}

// A frame's pixels as screen boxes, one per run, for a picture drawn at (x, y): its offsets
// are y * 320 + x from the origin, those above or left of it wrapped within 16 bits.
std::vector<Box> RunBoxes(const Bytes& frame, int x, int y) {
    std::vector<Box> boxes;
    for (size_t at = 0; WordAt(frame, at) != 0; at += 4 + WordAt(frame, at)) {
        int offset = int16_t(WordAt(frame, at + 2));
        int row = (offset + 320 * 100 + 160) / 320 - 100, column = offset - 320 * row;
        boxes.push_back({x + column, y + row, x + column + WordAt(frame, at) - 1, y + row});
    }
    return boxes;
}

Box Extent(const std::vector<Box>& boxes) {
    Box e = boxes.front();
    for (const Box& b : boxes)
        e = {std::min(e.x1, b.x1), std::min(e.y1, b.y1), std::max(e.x2, b.x2), std::max(e.y2, b.y2)};
    return e;
}

bool Inside(const Box& b, const Box& area) {
    return b.x1 >= area.x1 && b.y1 >= area.y1 && b.x2 <= area.x2 && b.y2 <= area.y2;
}
bool Apart(const Box& a, const Box& b) {
    return a.x2 < b.x1 || b.x2 < a.x1 || a.y2 < b.y1 || b.y2 < a.y1;
}

// Each panel picture drawn where its game's program draws it: inside its part of the panel,
// clear of the others and of the menu icon; digits that cover the digit they replace; a
// WAIT picture whose save-under fits the 400-byte store; a cursor centred on its aim.
TEST(SampleGames, PanelPicturesFitWhereTheGamesDrawThem) {
    struct Placed {
        const char* file;
        std::vector<Spot> at;
        Box area;
    };
    const struct {
        int game;
        Box menuIcon;
        std::vector<Placed> pictures;
    } kCases[] = {
        {1,
         {12, 172, 61, 191},
         {{"bullet.ani",
           {{3, 5}, {13, 5}, {23, 5}, {33, 5}, {3, 33}, {13, 33}, {23, 33}, {33, 33}, {3, 61},
            {13, 61}, {23, 61}, {33, 61}},
           {0, 0, 55, 92}},
          {"hat.ani", {{3, 94}, {3, 118}, {3, 142}}, {0, 93, 55, 167}},
          {"numbers.ani", {{220, 173}, {230, 173}, {240, 173}, {250, 173}, {260, 173}},
           {62, 168, 319, 199}},
          {"shootout.ani", {{64, 176}}, {62, 168, 319, 199}}}},
        {2,
         {12, 170, 56, 199},
         {{"bullet.ani",
           {{150, 189}, {154, 189}, {158, 189}, {162, 189}, {166, 189}, {170, 189}, {174, 189},
            {178, 189}, {182, 189}, {186, 189}, {190, 189}, {194, 189}},
           {57, 188, 319, 199}},
          {"hat.ani", {{129, 190}, {112, 190}, {95, 190}}, {57, 188, 319, 199}},
          {"numbers.ani", {{230, 190}, {237, 190}, {244, 190}, {251, 190}, {258, 190}},
           {57, 188, 319, 199}},
          {"shootout.ani", {{55, 190}}, {57 - 2, 188, 319, 199}}}},
    };
    for (const auto& c : kCases) {
        const std::string dir = SampleDir(c.game) + "/";
        std::vector<std::pair<std::string, Box>> drawn;  // each picture's screen extent
        for (const Placed& p : c.pictures) {
            AniContents ani = ParseAni(ReadFileBytes(dir + p.file));
            for (size_t k = 0; k < p.at.size(); ++k)
                for (const Bytes& frame : ani.frames) {
                    Box extent = Extent(RunBoxes(frame, p.at[k].x, p.at[k].y));
                    EXPECT_TRUE(Inside(extent, p.area)) << c.game << " " << p.file << " " << k;
                    // The second game's shoot-out picture stands at the icon's right edge.
                    EXPECT_TRUE(Apart(extent, c.menuIcon) || std::string(p.file) == "shootout.ani")
                        << c.game << " " << p.file;
                    if (&frame == &ani.frames.front())
                        drawn.push_back({p.file + std::to_string(k), extent});
                }
        }
        for (size_t i = 0; i < drawn.size(); ++i)
            for (size_t j = i + 1; j < drawn.size(); ++j)
                EXPECT_TRUE(Apart(drawn[i].second, drawn[j].second))
                    << c.game << ": " << drawn[i].first << " and " << drawn[j].first;

        for (const Bytes& digit : ParseAni(ReadFileBytes(dir + "numbers.ani")).frames) {
            IndexedPicture picture = RenderRunList(digit, 0);
            EXPECT_EQ(std::count(picture.pixels.begin(), picture.pixels.end(), 0), 0) << c.game;
        }
        Bytes waiting = ParseAni(ReadFileBytes(dir + "shootout.ani")).frames[0];
        EXPECT_LE(RunListSaveSize(waiting.data()), 400u) << c.game;
        Box reach = Extent(RunBoxes(ParseAni(ReadFileBytes(dir + "gun.ani")).frames[0], 0, 0));
        EXPECT_EQ(reach.x1, -reach.x2) << c.game;
        EXPECT_EQ(reach.y1, -reach.y2) << c.game;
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
