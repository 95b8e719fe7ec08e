/*
 * Checks how names given to DOS become host files: case, separators, drive letters, mounted
 * directories and climbing with "..". Tests place files on the host side and reach them through
 * dos(), so both views of the same directory are compared. Reads go through one helper that opens,
 * reads once and closes, handing back the bytes and the DOS error together.
 */
#include <gtest/gtest.h>

#include "tests/machine/dos_test_support.h"

namespace machine {
namespace {

class DosNamesTest : public DosTest {
protected:
    // The whole file, read through DOS by its DOS name; empty with the error when refused.
    std::string ReadByName(const std::string& name, DosError* error = nullptr) {
        uint16_t h = 0;
        DosError e = dos().Open(name, Dos::kRead, &h);
        // Stored before the early return, so the caller also learns why a name was refused.
        if (error) *error = e;
        if (e != kDosOk) return "";
        // A single read fills at most 256 bytes, so test contents must stay within that to compare
        // equal.
        char bytes[256];
        uint16_t got = 0;
        dos().Read(h, bytes, sizeof bytes, &got);
        dos().Close(h);
        return std::string(bytes, got);
    }
};

TEST_F(DosNamesTest, NamesMatchWhateverTheCaseTheSeparatorsAndTheDrive) {
    WriteHostFile(Game("scene.txt"), "scenes");
    WriteHostFile(Game("Movies/Scene28.mm"), "movie");
    struct Case {
        const char* name;
        const char* contents;
    } const kCases[] = {
        {"SCENE.TXT", "scenes"},
        {"scene.txt", "scenes"},
        {"C:\\SCENE.TXT", "scenes"},
        {"c:scene.txt", "scenes"},
        {"E:\\Scene.Txt", "scenes"},  // every drive is the game directory
        {"\\scene.txt", "scenes"},
        {".\\SCENE.TXT", "scenes"},
        {"movies\\..\\scene.txt", "scenes"},
        {"MOVIES\\SCENE28.MM", "movie"},
        {"movies/scene28.mm", "movie"},
        {"C:\\MOVIES\\\\SCENE28.MM", "movie"},
    };
    for (const Case& c : kCases) {
        DosError e = kDosOk;
        EXPECT_EQ(ReadByName(c.name, &e), c.contents) << c.name;
        EXPECT_EQ(e, kDosOk) << c.name;
    }
}

TEST_F(DosNamesTest, NewFilesKeepTheNameAsGivenAndAreFoundInAnyCase) {
    uint16_t h = 0;
    // Create does not make a missing directory; the same name succeeds once "movies" exists on the
    // host.
    ASSERT_EQ(dos().Create("Movies\\NEW.GAM", &h), kDosPathNotFound);
    std::filesystem::create_directory(Game("movies"));
    ASSERT_EQ(dos().Create("MOVIES\\NEW.GAM", &h), kDosOk);
    uint16_t written = 0;
    dos().Write(h, "x", 1, &written);
    dos().Close(h);
    // The existing directory is used; the new file is named as the program wrote it.
    EXPECT_TRUE(HostFileExists(Game("movies/NEW.GAM")));
    EXPECT_EQ(ReadByName("movies\\new.gam"), "x");
}

TEST_F(DosNamesTest, MountedDriveReadsItsOwnDirectory) {
    std::string cdrom = MakeDir(temp_.File("cdrom"));
    WriteHostFile(cdrom + "/DUSK.LIB", "library");
    WriteHostFile(Game("local.txt"), "local");
    // Mounted as 'd' here and reached as both D: and d:, so the letter's case does not matter.
    dos().Mount('d', cdrom);

    EXPECT_EQ(ReadByName("D:\\dusk.lib"), "library");
    EXPECT_EQ(ReadByName("d:DUSK.LIB"), "library");
    EXPECT_EQ(ReadByName("C:\\local.txt"), "local");
    DosError e = kDosOk;
    ReadByName("dusk.lib", &e);  // without a drive: the game directory
    EXPECT_EQ(e, kDosFileNotFound);
    EXPECT_EQ(dos().Rename("D:\\DUSK.LIB", "C:\\DUSK.LIB"), kDosNotSameDevice);
}

TEST_F(DosNamesTest, NamesThatClimbAboveTheirDriveAreRefused) {
    WriteHostFile(temp_.File("secret.txt"), "outside");
    std::string cdrom = MakeDir(temp_.File("cdrom"));
    dos().Mount('D', cdrom);
    // The game and cdrom directories both sit directly in temp_, so one step above either root
    // reaches secret.txt. In "sub\..\..\secret.txt" the first ".." only cancels "sub" and the
    // second one climbs out.
    const char* const kEscapes[] = {
        "..\\secret.txt",         "C:\\..\\secret.txt",  "\\..\\secret.txt",
        "sub\\..\\..\\secret.txt", "D:..\\secret.txt",   "D:\\..\\GAME\\X.TXT",
        "../secret.txt",
    };
    for (const char* name : kEscapes) {
        DosError e = kDosOk;
        EXPECT_EQ(ReadByName(name, &e), "") << name;
        EXPECT_EQ(e, kDosPathNotFound) << name;
        uint16_t h = 0;
        EXPECT_EQ(dos().Create(name, &h), kDosPathNotFound) << name;
        EXPECT_EQ(dos().Delete(name), kDosPathNotFound) << name;
        EXPECT_EQ(dos().HostPath(name), "") << name;
    }
    // The refused Create and Delete must have had no effect: the outside file is neither emptied
    // nor removed, and D: gave no way into the game directory.
    EXPECT_EQ(ReadHostFile(temp_.File("secret.txt")), "outside");
    EXPECT_FALSE(HostFileExists(temp_.File("game/X.TXT")));
}

}  // namespace
}  // namespace machine
