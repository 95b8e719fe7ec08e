// Start-up with missing, short or oversized asset files and libraries: the first game's
// messages, each with status 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/asset_set.h"
#include "tests/support/game_files.h"
#include "tests/support/program_run.h"

namespace {
using test_support::ProgramResult;
using test_support::RunProgram;
using test_support::TempDir;

// Printed before any asset is opened. The tests compare the whole output with this text plus one
// message, so an additional line anywhere makes them fail.
const char kStart[] =
    "Duskrider Version 2.00\nCopyright (C) Corvanta\nLoading game, please wait...\n";

ProgramResult RunGame(const TempDir& dir) { return RunProgram("game1", dir); }

TEST(Game1Assets, MissingFilesNameThemselvesAndWhatTheyAre) {
    const struct {
        const char* file;
        const char* message;
    } kCases[] = {
        {"saved.8b", "Cannot open file saved.8b, Sound file missing\n"},
        {"marshall.8b", "Cannot open file marshall.8b, Sound file missing\n"},
        {"hat.ani", "Cannot open file hat.ani, Ani\n"},
        {"numbers.ani", "Cannot open file numbers.ani, Ani\n"},
        {"backgrnd.vga", "Cannot open file backgrnd.vga, Cannot open background\n"},
    };
    for (const auto& c : kCases) {
        TempDir dir;
        // The complete set is written first and one file is then taken away, so the message can
        // come only from that file. A new directory for each case keeps an earlier removal from
        // showing up in a later one.
        test_support::WriteRunnableGame(dir, "DUSKRA.CFG");
        std::filesystem::remove(dir.File(c.file));
        ProgramResult r = RunGame(dir);
        EXPECT_EQ(r.out, std::string(kStart) + c.message) << c.file;
        EXPECT_EQ(r.status, 1) << c.file;
    }
}

TEST(Game1Assets, LibraryFailuresAreFollowedByTheLibrarysName) {
    TempDir missing;
    test_support::WriteRunnableGame(missing, "DUSKRA.CFG");
    std::filesystem::remove(missing.File("game.lib"));
    ProgramResult r = RunGame(missing);
    // The library's name comes last with no line feed after it, unlike the messages for single
    // asset files.
    EXPECT_EQ(r.out, std::string(kStart) + "Library file missing, please rerun setup\ngame.lib");
    EXPECT_EQ(r.status, 1);

    TempDir corrupt;
    test_support::WriteRunnableGame(corrupt, "DUSKRA.CFG");
    // The file exists and opens, so this reaches the check of its contents rather than the one for
    // a missing file.
    corrupt.Write("game.lib", "not a library at all");
    r = RunGame(corrupt);
    EXPECT_EQ(r.out, std::string(kStart) + "Library file corrupted\ngame.lib");
    EXPECT_EQ(r.status, 1);
}

TEST(Game1Assets, DamagedOrOversizedPicturesAreRefusedByName) {
    Bytes truncatedAni = test_support::BlockAni(2, 4, 4, 100);
    // The header still announces two frames of 4 x 4, but the data stops three bytes early.
    truncatedAni.resize(truncatedAni.size() - 3);
    Bytes tallBackground = EncodeBackground({}, test_support::Block(10, 10, 20));
    // Only the height byte changes; no rows are added. The expected message is the one about size,
    // so the height must be checked against the screen's 200 rows before the shortage of data is
    // noticed.
    tallBackground[2] = 201;  // height 201 rows
    Bytes shortBackground = EncodeBackground({}, test_support::Block(320, 200, 20));
    // Here the announced 320 x 200 fits the screen exactly, so the size check passes and the
    // missing data is what gets reported.
    shortBackground.resize(1000);
    Bytes shortPalette = {5, 16, 1, 2, 3};  // five entries announced, one there
    const struct {
        const char* file;
        Bytes bytes;
        const char* message;
    } kCases[] = {
        {"gun.ani", truncatedAni, "Damaged file gun.ani, Ani\n"},
        {"knife.ani", shortPalette, "Damaged file knife.ani, Ani\n"},
        {"backgrnd.vga", tallBackground, "Background backgrnd.vga is larger than the screen\n"},
        {"backgrnd.vga", shortBackground, "Damaged file backgrnd.vga, Cannot open background\n"},
    };
    for (const auto& c : kCases) {
        TempDir dir;
        test_support::WriteRunnableGame(dir, "DUSKRA.CFG");
        // Overwrites the good file of the same name, leaving the rest of the set intact.
        WriteFileBytes(dir.File(c.file), c.bytes);
        ProgramResult r = RunGame(dir);
        EXPECT_EQ(r.out, std::string(kStart) + c.message) << c.file;
        EXPECT_EQ(r.status, 1) << c.file;
    }
}

TEST(Game1Assets, AnimationsWithoutPaletteOrFramesStillLoad) {
    TempDir dir;
    test_support::WriteRunnableGame(dir, "DUSKRA.CFG");
    WriteFileBytes(dir.File("hole.ani"), EncodeAni({}, {}, 0));  // n 0, no frames
    WriteFileBytes(dir.File("bullet.ani"), test_support::BlockAni(1, 3, 6, 120));
    ProgramResult r = RunGame(dir);
    EXPECT_EQ(r.status, 0) << r.out;
    // A search rather than a full comparison: reaching the closing line is enough to show that
    // both unusual animations were accepted.
    EXPECT_NE(r.out.find("Thank you for playing"), std::string::npos) << r.out;
}

TEST(Game1Assets, AssetsAreLookedUpUnderThePathPrefix) {
    TempDir dir;
    test_support::ConfigLines config;
    // The configuration holds the prefix in DOS form with a backslash, while the files are written
    // below with the host's slash. The run has to translate one into the other.
    config.prefix = "ART\\";
    test_support::WriteRunnableGame(dir, "DUSKRA.CFG", config);
    std::filesystem::create_directory(dir.File("ART"));
    test_support::WriteAssetSet(dir, "ART/");
    // The copy in the top directory goes, so a load that ignored the prefix would end with a
    // missing sound file.
    std::filesystem::remove(dir.File("blow.8b"));
    ProgramResult r = RunGame(dir);
    EXPECT_EQ(r.status, 0) << r.out;
}

}  // namespace

// The game's records, assets and buffers all come out of the DOS memory that --mem leaves
// free: each shortage ends the start-up at the allocation that no longer fits, and the
// stream ring gets only what the assets left.
TEST(Game1Assets, TooLittleMemoryEndsAtTheFirstAllocationThatDoesNotFit) {
    const struct {
        const char* kb;
        const char* message;
        bool fatal;
    } kCases[] = {
        // On both sides of each step: the records, the 40 KB menu picture, the sounds and
        // the gun's frames, the cursor's save buffer, the smaller pictures, the block held
        // while the player sizes its ring, and the ring.
        {"0", "Not enough Memory to run program, AllocateScene\n", true},
        {"1", "Not enough Memory to run program, oldscrn\n", true},
        {"40", "Not enough Memory to run program, oldscrn\n", true},
        {"41", "Not enough Memory to run program, gun.ani\n", true},
        {"42", "Not enough Memory to run program, saveimage2\n", true},
        {"43", "Not enough Memory to run program, numbers.ani\n", true},
        {"44", "Not enough Memory to run program, numbers.ani\n", true},
        {"45", "Not enough Memory to run program, storage\n", true},
        {"48", "Not enough Memory to run program, storage\n", true},
        {"49", "Not Enough Memory to run program\ngame.lib", true},
        {"57", "Not Enough Memory to run program\ngame.lib", true},
        {"58", "Thank you for playing Duskrider I\n", false},
    };
    for (const auto& c : kCases) {
        TempDir dir;
        test_support::WriteRunnableGame(dir, "DUSKRA.CFG");
        ProgramResult r = RunProgram("game1", dir, {"--mem", c.kb});
        EXPECT_EQ(r.out, std::string(kStart) + c.message) << c.kb;
        if (c.fatal) {
            EXPECT_EQ(r.status, 1) << c.kb;  // the normal end's status means nothing
        }
    }
}
