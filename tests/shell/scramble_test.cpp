// The substitution of scrambled files, the line routines that use it and the scramble tool.
#include <gtest/gtest.h>

#include <string>

#include "base/scramble.h"
#include "base/settings.h"
#include "base/text_line.h"
#include "tests/support/engine_machine.h"
#include "tests/support/program_run.h"
#include "tools/assets/scramble_file.h"

namespace {
using test_support::TempDir;

// Walks all 256 byte values, because one function serves both directions: applying it twice must
// give the byte back, so no separate unscramble routine is needed.
TEST(Scramble, SubstitutionIsItsOwnInverseAndKeepsTextSafeForDos) {
    for (int c = 0; c < 256; ++c) {
        uint8_t s = ScrambleByte(uint8_t(c));
        EXPECT_EQ(ScrambleByte(s), c) << c;
        if (c >= 0x20 && c < 0x80) {
            EXPECT_LT(s, 0x80) << c;
            EXPECT_GE(s, 0x20) << c;  // never a line end, tab or end-of-file byte
        }
    }
    // The inverse check alone would also pass if every byte mapped to itself; a letter that
    // changes rules that out, while the tab must stay as it is.
    EXPECT_NE(ScrambleByte('A'), 'A');
    EXPECT_EQ(ScrambleByte('\t'), '\t');
}

TEST(Scramble, WrittenLinesReadBackAsTheyWereWhetherScrambledOrNot) {
    // Each pass gets its own directory and machine, so the second pass cannot read the file the
    // first one wrote.
    for (int16_t scrambled : {0, 1}) {
        TempDir dir;
        test_support::MachineOn(dir);
        scrambledFiles = scrambled;
        machine::DosFile* out = machine::Fopen("state.gam", "w");
        WriteTextLine("CUR_SCENE scene28\n", out);
        WriteTextLine(std::string(100, 'x').c_str(), out);  // cut to 79 bytes
        machine::Fclose(out);
        // Looks at the raw bytes on disk: the plain word must be found when scrambling is off and
        // be missing when it is on, so a setting that had no effect would fail here even though
        // the lines read back correctly.
        EXPECT_EQ(dir.Read("state.gam").find("CUR_SCENE") == std::string::npos, scrambled == 1);

        machine::DosFile* in = machine::Fopen("state.gam", "r");
        char line[kTextLineSize];
        ASSERT_NE(ReadTextLine(line, sizeof line, in), nullptr);
        EXPECT_STREQ(line, "CUR_SCENE scene28\n");
        ASSERT_NE(ReadTextLine(line, sizeof line, in), nullptr);
        EXPECT_EQ(std::string(line), std::string(79, 'x'));
        // The 21 characters beyond the 79 kept were dropped on writing; had they reached the file,
        // this third read would return them instead of the end of the file.
        EXPECT_EQ(ReadTextLine(line, sizeof line, in), nullptr);
        machine::Fclose(in);
    }
}

TEST(ScrambleTool, ScramblesEveryByteButLineEndsAndUnscramblesBack) {
    TempDir dir;
    // 11 characters, CR LF, a semicolon and a lone LF make 15 bytes, so the CR LF pair sits at
    // offsets 11 and 12.
    dir.Write("in.scn", "SCENE a 1 2\r\n;\n");
    std::string error;
    ASSERT_TRUE(ScrambleFile(dir.File("in.scn"), dir.File("out.scn"), {}, &error)) << error;
    std::string scrambled = dir.Read("out.scn");
    ASSERT_EQ(scrambled.size(), 15u);
    EXPECT_EQ(scrambled[0], char(ScrambleByte('S')));
    EXPECT_EQ(scrambled.substr(11, 2), "\r\n");
    // The same call with the same options restores the text, since the substitution undoes itself
    // and line ends pass through both times.
    ASSERT_TRUE(ScrambleFile(dir.File("out.scn"), dir.File("back.scn"), {}, &error)) << error;
    EXPECT_EQ(dir.Read("back.scn"), "SCENE a 1 2\r\n;\n");
}

TEST(ScrambleTool, ConfigModeKeepsTheFirstLinePlain) {
    TempDir dir;
    // The first line takes 3 bytes with its CR LF, so offset 3 is the first byte that must come
    // out scrambled.
    dir.Write("in.cfg", "S\r\ngame.lib\r\n");
    std::string error;
    ASSERT_TRUE(ScrambleFile(dir.File("in.cfg"), dir.File("out.cfg"), {.keepFirstLine = true},
                             &error));
    std::string out = dir.Read("out.cfg");
    EXPECT_EQ(out.substr(0, 3), "S\r\n");
    EXPECT_EQ(out[3], char(ScrambleByte('g')));
}

TEST(ScrambleTool, RefusesToOverwriteItsInputAndNamesFilesItCannotOpen) {
    TempDir dir;
    dir.Write("in.scn", "END\n");
    std::string error;
    EXPECT_FALSE(ScrambleFile(dir.File("in.scn"), dir.File("in.scn"), {}, &error));
    EXPECT_EQ(error, "refusing to overwrite the input " + dir.File("in.scn"));
    // The input must still hold its text, so the refusal has to come before the output is opened
    // for writing.
    EXPECT_EQ(dir.Read("in.scn"), "END\n");
    EXPECT_FALSE(ScrambleFile(dir.File("none.scn"), dir.File("out.scn"), {}, &error));
    EXPECT_EQ(error, dir.File("none.scn") + ": cannot be opened (No such file or directory)");
    EXPECT_FALSE(ScrambleFile(dir.File("in.scn"), dir.path().string(), {}, &error));
    EXPECT_EQ(error, dir.path().string() + ": is a directory, not a file");
    // A missing folder of the output is made.
    EXPECT_TRUE(ScrambleFile(dir.File("in.scn"), dir.File("no/dir/out.scn"), {}, &error)) << error;
}

TEST(ScrambleTool, ProgramReportsBadUsageWithStatus2AndFailuresWithStatus1) {
    struct Case {
        std::string args;
        int status;
    };
    TempDir dir;
    dir.Write("in.scn", "END\n");
    const Case cases[] = {
        {"--help", 0},
        {"", 2},
        {"--bogus a b", 2},
        {"a b c", 2},
        {dir.File("in.scn") + " " + dir.File("in.scn"), 1},
        {dir.File("in.scn") + " " + dir.File("out.scn"), 0},
    };
    // The cases share one input file and run in order; the one naming it as its own output must
    // fail with 1 and leave it usable for the successful run after it.
    for (const Case& c : cases) {
        EXPECT_EQ(test_support::RunTool("scramble " + c.args).status, c.status) << c.args;
    }
    EXPECT_EQ(dir.Read("in.scn"), "END\n");
}

}  // namespace
