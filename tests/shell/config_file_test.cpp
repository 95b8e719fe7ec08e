// The configuration file and the first game's command line fill the settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sound_settings.h"
#include "base/settings.h"
#include "draw/gun_cursor.h"
#include "input/input_device.h"
#include "shell/config_file.h"
#include "shell/options.h"
#include "tests/support/engine_machine.h"
#include "tests/support/game_files.h"
#include "tools/assets/scramble_file.h"

namespace {
using test_support::ConfigLines;
using test_support::ConfigText;
using test_support::TempDir;

// Writes a configuration file, starts a machine on its directory, calls ReadConfig and compares
// the global settings that result. The command-line tests then pass options through ApplyOptions,
// mostly after a configuration has been read, because what an option does can depend on what the
// file already set. The settings are globals shared by the tests, so a test that expects a value
// to stay unchanged first gives it a known one.
void ReadConfigText(const TempDir& dir, const std::string& text) {
    dir.Write("DUSKRA.CFG", text);
    test_support::MachineOn(dir);
    ReadConfig();
}

void ApplyOptions(std::vector<std::string> args) {
    args.insert(args.begin(), "game1");
    std::vector<char*> argv;
    // The pointers lead into args, which is destroyed on return. The tests read the file names
    // afterwards, so ReadOptions must not leave a setting pointing into argv.
    for (std::string& a : args) argv.push_back(a.data());
    ReadOptions(int(argv.size()), argv.data());
}

TEST(ConfigFile, LinesFillTheNamesDeviceAndSoundCard) {
    TempDir dir;
    ConfigLines c;
    c.library = "C:\\GAME\\DUSK.LIB";
    c.buffer = "D:\\dusk.buf";
    c.device = "g";
    c.prefix = "art\\";
    ReadConfigText(dir, ConfigText(c));
    EXPECT_EQ(scrambledFiles, 0);
    EXPECT_STREQ(libraryFileName, "C:\\GAME\\DUSK.LIB");
    EXPECT_STREQ(sceneFileName, "game.scn");
    ASSERT_NE(bufferFileName, nullptr);
    EXPECT_STREQ(bufferFileName, "D:\\dusk.buf");
    EXPECT_EQ(gunCursor.gunInUse, 1);
    EXPECT_EQ(soundSettings.port, 0x220);
    EXPECT_EQ(soundSettings.irq, 7);
    EXPECT_EQ(soundSettings.dma, 1);
    EXPECT_EQ(soundSettings.type, 6);
    EXPECT_STREQ(pathPrefix, "art\\");
}

TEST(ConfigFile, SoundLineFieldsThatDoNotMatchAreZero) {
    struct Case {
        // The type is read as hexadecimal: "TA" gives 10 and "T10" gives 16. A field that is
        // absent, like D and T in "A240 I5", becomes 0.
        const char* line;
        SoundSettings expected;
        int16_t quirk;
    };
    const Case cases[] = {
        {"A220 I7 D1 TA", {0x220, 7, 1, 10}, 1},
        {"A220 I7 D1 T10", {0x220, 7, 1, 16}, 0},
        {"A240 I5", {0x240, 5, 0, 0}, 0},
        {"none", {0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        TempDir dir;
        ConfigLines lines;
        lines.sound = c.line;
        // A value other than 0 shows whether the sound line reset the correction: type 10 sets
        // timingQuirk and clears this to 0, while the other lines leave the 9.
        rateCorrection = 9;
        timingQuirk = 0;
        ReadConfigText(dir, ConfigText(lines));
        EXPECT_EQ(soundSettings.port, c.expected.port) << c.line;
        EXPECT_EQ(soundSettings.irq, c.expected.irq) << c.line;
        EXPECT_EQ(soundSettings.dma, c.expected.dma) << c.line;
        EXPECT_EQ(soundSettings.type, c.expected.type) << c.line;
        EXPECT_EQ(timingQuirk, c.quirk) << c.line;
        EXPECT_EQ(rateCorrection, c.quirk ? 0 : 9) << c.line;
    }
}

TEST(ConfigFile, ShortFileLeavesTheLaterSettingsAtTheirStartValues) {
    TempDir dir;
    ReadConfigText(dir, "P\nlib\n");
    EXPECT_STREQ(libraryFileName, "lib");
    EXPECT_EQ(sceneFileName[0], '\0');
    // No buffer name is a null pointer, whereas a missing scene name is an empty string, so the
    // two need different checks.
    EXPECT_EQ(bufferFileName, nullptr);
    EXPECT_EQ(gunCursor.gunInUse, 0);
    // A missing sound line keeps these start values, unlike an unmatched line such as "none",
    // which sets all four fields to 0.
    EXPECT_EQ(soundSettings.port, 0x220);
    EXPECT_EQ(soundSettings.irq, 0);
    EXPECT_EQ(soundSettings.dma, 1);
    EXPECT_EQ(soundSettings.type, 1);
}

TEST(ConfigFile, LongestLineFitsAndAnEighthLineIsIgnored) {
    TempDir dir;
    ConfigLines c;
    c.library = std::string(77, 'l');  // with CR LF: 79 bytes
    // The configuration has seven lines, so the 200 characters form an eighth. Being longer than
    // any permitted line, they would do harm if they were read.
    ReadConfigText(dir, ConfigText(c) + std::string(200, 'x') + "\n");
    EXPECT_EQ(std::string(libraryFileName), std::string(77, 'l'));
}

TEST(ConfigFile, ScrambledFileGivesTheSameSettingsAsThePlainOne) {
    TempDir dir;
    ConfigLines c;
    c.first = "S";
    c.buffer = "cache.buf";
    c.device = "m";
    c.sound = "A220 I7 D1 TA";
    c.prefix = "ART\\";
    dir.Write("plain.cfg", ConfigText(c));
    std::string error;
    // The first line stays readable because its "S" is what tells ReadConfig that the remaining
    // lines are scrambled.
    ASSERT_TRUE(ScrambleFile(dir.File("plain.cfg"), dir.File("DUSKRA.CFG"), {.keepFirstLine = true},
                             &error))
        << error;
    // Proves that the file really was changed; otherwise equal settings would say nothing about
    // unscrambling.
    ASSERT_NE(dir.Read("DUSKRA.CFG"), dir.Read("plain.cfg"));
    test_support::MachineOn(dir);
    ReadConfig();
    EXPECT_EQ(scrambledFiles, 1);
    EXPECT_STREQ(libraryFileName, "game.lib");
    EXPECT_STREQ(sceneFileName, "game.scn");
    EXPECT_STREQ(bufferFileName, "cache.buf");
    EXPECT_EQ(gunCursor.gunInUse, 0);
    EXPECT_EQ(soundSettings.type, 10);
    EXPECT_EQ(timingQuirk, 1);
    EXPECT_STREQ(pathPrefix, "ART\\");
}

TEST(CommandLine, OptionsOverrideTheConfiguration) {
    TempDir dir;
    ConfigLines c;
    // With a scene named in the file, -f would have no effect, so the line is left empty.
    c.scene = "";
    ReadConfigText(dir, ConfigText(c));
    EXPECT_EQ(bufferFileName, nullptr);
    // Values are joined to their letter, and -b and -s add the extensions .buf and .scn. In
    // "-t-25" the second hyphen is the minus sign. Words that are no option are passed over
    // without stopping the rest.
    ApplyOptions({"-bcache", "-sone", "-ftwo", "-g", "-r", "-n4096", "-t-25", "-M", "x", "-z",
                  "--headless"});
    EXPECT_STREQ(bufferFileName, "cache.buf");
    EXPECT_STREQ(sceneFileName, "one.scn");
    EXPECT_EQ(gunCursor.gunInUse, 1);  // "-M" is no option: upper case
    EXPECT_EQ(showRects, 1);
    EXPECT_EQ(readSize, 4096);
    EXPECT_EQ(timingQuirk, 1);
    EXPECT_EQ(rateCorrection, -25);
}

TEST(CommandLine, SceneOptionsInEitherOrderNameTheFirstGiven) {
    for (const auto& args : {std::vector<std::string>{"-sone", "-ftwo"},
                             std::vector<std::string>{"-ftwo", "-sone"}}) {
        TempDir dir;
        ConfigLines c;
        c.scene = "";
        ReadConfigText(dir, ConfigText(c));
        ApplyOptions(args);
        // The name from -s wins both times: -f leaves a name that is already there, while -s
        // replaces the one -f has set.
        EXPECT_STREQ(sceneFileName, "one.scn") << args[0];
    }
}

TEST(CommandLine, SceneOptionFChangesNothingWhenTheConfigurationNamesAScene) {
    TempDir dir;
    ReadConfigText(dir, ConfigText({}));
    ApplyOptions({"-fother"});
    EXPECT_STREQ(sceneFileName, "game.scn");
}

TEST(CommandLine, NumberOptionsWithoutANumberKeepTheirValues) {
    readSize = 1234;
    rateCorrection = 5;
    timingQuirk = 0;
    ApplyOptions({"-nbig", "-tfast"});
    EXPECT_EQ(readSize, 1234);
    EXPECT_EQ(rateCorrection, 5);
    // "-tfast" has no number, so the correction stays 5, but the option itself still turns the
    // quirk on.
    EXPECT_EQ(timingQuirk, 1);
}

}  // namespace
