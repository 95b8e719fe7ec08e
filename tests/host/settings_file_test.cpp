/*
 * Checks the settings file both in process, through the parse, format and load functions, and from
 * outside, by running game1 on a temporary configuration folder. Text becomes HostOptions, the
 * command line is laid over them, and printed settings must read back as equal options. A bad line
 * gives an error naming file and line, and the options stay at their defaults.
 */
#include "host/settings_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "tests/host/test_files.h"

namespace host {
namespace {

using testing::TempDir;

// A game program run with its settings looked for under `configHome`; stdout and stderr.
struct GameRun {
    // Stays -1 when the program was ended by a signal and so has no exit status.
    int status = -1;
    std::string out;
};
// The command goes through a shell: configHome is put in single quotes and must contain none,
// while args is passed as it is, so callers quote their own spaces. The variable is set for the
// child alone. popen reads only stdout, hence the 2>&1.
GameRun RunGame1(const std::string& configHome, const std::string& args) {
    std::string command = "XDG_CONFIG_HOME='" + configHome + "' " + DUSK_BIN_DIR "/game1 " +
                          args + " 2>&1";
    GameRun run;
    std::FILE* pipe = popen(command.c_str(), "r");
    char chunk[4096];
    // Reads to the end of the output before pclose; a child with more to say than the pipe holds
    // would otherwise never finish.
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) run.out.append(chunk, got);
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Puts the file where a program run with `home` as its XDG_CONFIG_HOME looks for it, and returns
// the path for comparing with messages.
std::string WriteSettings(const TempDir& home, const std::string& text) {
    std::filesystem::create_directories(home.path() / "duskrider");
    std::string path = home.File("duskrider/duskrider.conf");
    testing::WriteFile(path, text);
    return path;
}

TEST(SettingsFile, PrintedSettingsReadBackAsTheSameSettings) {
    TempDir home, mounted;
    GameRun first = RunGame1(home.path().string(),
                         "--print-config --scale 3 --aspect 1:1 --border 8 --fullscreen "
                         "--volume 40 --mute --sb A240,I5,D3 --mem 500 --seed 77 --until 9000 "
                         "--record 'my play.mkv' --mount D=" + mounted.path().string());
    ASSERT_EQ(first.status, 0) << first.out;
    // The newlines on both sides pin the whole line, so "scale = 30" would not pass. The recorded
    // file's name has a space and is written without quotes.
    EXPECT_NE(first.out.find("\nscale = 3\n"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("\nrecord = my play.mkv\n"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("\n# script = FILE\n"), std::string::npos) << "unset: commented out";
    EXPECT_NE(first.out.find("\nbind.pause = p, pause\n"), std::string::npos) << first.out;

    // The whole output becomes the file, so its header and commented-out keys have to parse as
    // comments.
    WriteSettings(home, first.out);
    GameRun second = RunGame1(home.path().string(), "--print-config");
    ASSERT_EQ(second.status, 0) << second.out;
    // Only the header's line naming the file it was read from differs.
    auto body = [](const std::string& text) { return text.substr(text.find('\n')); };
    EXPECT_EQ(body(second.out), body(first.out));
    EXPECT_NE(second.out.find(home.File("duskrider/duskrider.conf")), std::string::npos);
}

TEST(SettingsFile, EveryHostOptionAndControlHasItsKey) {
    for (const SettingOption& option : SettingOptions()) {
        // Only the key is tested here: an error about the odd value is fine, one about an unknown
        // setting is not.
        Settings settings = ParseSettings(option.name + " = \x01", "s.conf");
        EXPECT_EQ(settings.error.find("unknown setting"), std::string::npos) << settings.error;
    }
    HostOptions options;
    // A control bound to nothing must come back as bound to nothing, not with its default inputs.
    options.inputMap.Bind(Control::kMenu, {});
    options.inputMap.Bind(Control::kKeyFire, {"space", "ctrl+alt+f", "pad-leftshoulder"});
    Settings back = ParseSettings(FormatSettings(options, ""), "s.conf");
    ASSERT_EQ(back.error, "");
    EXPECT_EQ(back.options, options);
}

TEST(SettingsFile, CommandLineWinsOverTheFile) {
    // Indented comments and blank lines are skipped.
    Settings settings = ParseSettings(
        "  # a player's settings\n\nscale = 3\nvolume = 40\nfullscreen = yes\n"
        "bind.fire = f, mouse-left\n",
        "s.conf");
    ASSERT_EQ(settings.error, "");
    std::vector<std::string> args = {"game1", "--scale", "5", "--fullscreen=no", "-r"};
    // These pointers lead into the strings of args, which must not change while argv is in use.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    CommandLine line = ParseCommandLine(int(argv.size()), argv.data(), settings.options);
    ASSERT_EQ(line.error, "");
    EXPECT_EQ(line.options.scale, 5u);
    EXPECT_FALSE(line.options.fullscreen);
    // Volume is not on the command line, so the file's value remains.
    EXPECT_EQ(line.options.volume, 40u);
    EXPECT_EQ(line.options.inputMap.Inputs(Control::kFire),
              (std::vector<std::string>{"f", "mouse-left"}));
    EXPECT_EQ(line.gameArgs.size(), 3u);  // game1, -r and the end
}

TEST(SettingsFile, BadLineIsNamedWithFileAndLine) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"scale = 3\nscale", "s.conf:2: expected key = value"},
        {"= 3", "s.conf:1: expected key = value"},
        {std::string("record = a \0b", 14), "s.conf:1: a NUL byte is no text"},
        {"colour = red", "s.conf:1: unknown setting 'colour'"},
        {"help = yes", "s.conf:1: unknown setting 'help'"},
        {"\n\nscale = 0",
         "s.conf:3: scale = 0: expected window pixels per picture pixel, 1 to 16"},
        {"mute = maybe", "s.conf:1: mute = maybe: expected yes or no"},
        {"mute =", "s.conf:1: mute = : expected yes or no"},
        {"volume = 3\n# volume = 4\nvolume = 5",
         "s.conf:3: volume is set twice (first on line 1)"},
        {"bind.jump = space", "s.conf:1: unknown control 'jump'"},
        {"bind.fire = mouse-left, mouse-top",
         "s.conf:1: unknown input 'mouse-top' (a key such as a, f1, space or ctrl+up; "
         "mouse-left, mouse-middle, mouse-right; pad-a, pad-start, pad-up, ...)"},
        {"bind.fire = a\nbind.fire = b", "s.conf:2: bind.fire is set twice (first on line 1)"},
    };
    for (const Case& c : cases) {
        Settings settings = ParseSettings(c.text, "s.conf");
        EXPECT_EQ(settings.error, c.error) << c.text;
        EXPECT_EQ(settings.options, HostOptions()) << c.text;
    }
    TempDir a, b;
    // Unlike volume or a binding, mount may be given more than once, and the entries add up.
    Settings mounts = ParseSettings("mount = C=" + a.path().string() + "\nmount = D=" +
                                        b.path().string(), "s.conf");
    EXPECT_EQ(mounts.error, "");
    EXPECT_EQ(mounts.options.mounts.size(), 2u);
}

TEST(SettingsFile, PathsTakeTheHomeDirectoryAsAShellWould) {
    TempDir home;
    std::filesystem::create_directory(home.path() / "games");
    // The parser runs in this process, so HOME is set here and not for a child.
    setenv("HOME", home.path().c_str(), 1);
    Settings settings =
        ParseSettings("dir = ~/games\nmount = D=~/games\nrecord = ~/play.mkv\nscript = a~/b\n",
                      "s.conf");
    ASSERT_EQ(settings.error, "");
    std::string games = home.File("games");
    // The tilde is expanded at the start of a path, also behind a mount's "D=", but not inside
    // one: a~/b stays as written.
    EXPECT_EQ(settings.options.dir, games);
    EXPECT_EQ(settings.options.mounts, (std::vector<MountOption>{{'D', games}}));
    EXPECT_EQ(settings.options.record, home.File("play.mkv"));
    EXPECT_EQ(settings.options.scriptFile, "a~/b");
}

TEST(SettingsFile, MissingFileIsNoErrorButAnUnreadableOneIs) {
    TempDir home;
    Settings missing = LoadSettings(home.File("none.conf"));
    EXPECT_EQ(missing.error, "");
    EXPECT_EQ(missing.options, HostOptions());
    // A directory is a path that exists but cannot be read as a file, even for root, whom
    // permission bits would not stop.
    Settings directory = LoadSettings(home.path().string());
    EXPECT_EQ(directory.error,
              home.path().string() + ": cannot read the settings file: Is a directory");
}

TEST(SettingsFile, ProgramWithABadFileSaysWhereAndEndsWithStatusTwo) {
    TempDir home, game;
    std::string path = WriteSettings(home, "scale = 2\nborder = wide\n");
    GameRun run = RunGame1(home.path().string(), "--headless --dir " + game.path().string());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "game1: " + path +
                           ":2: border = wide: expected window pixels, 0 to 200\n");
    // --help still says where the file is.
    GameRun help = RunGame1(home.path().string(), "--help");
    // The same bad file does not keep the help from being printed.
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Settings file: " + path), std::string::npos) << help.out;
}

// The tests' runner points the programs away from the developer's own settings, at a
// folder that holds none.
TEST(SettingsFile, TestsReadNoSettingsFileUnlessTheyAskForOne) {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // Must stop the test here, as a std::string cannot be built from a null pointer.
    ASSERT_NE(configHome, nullptr);
    const char* home = std::getenv("HOME");
    if (home) {
        EXPECT_FALSE(std::string(configHome).starts_with(std::string(home) + "/.config"));
    }
    EXPECT_EQ(SettingsFilePath(), std::string(configHome) + "/duskrider/duskrider.conf");
    EXPECT_FALSE(std::filesystem::exists(SettingsFilePath()));
}

TEST(SettingsFile, PathFollowsTheBaseDirectoryRules) {
    struct Case {
        const char* configHome;
        const char* home;
        std::string path;
    };
    // A relative XDG_CONFIG_HOME is passed over as if unset, and HOME's .config is used. With
    // neither variable there is no path, which is the empty string.
    const Case cases[] = {
        {"/cfg", "/home/p", "/cfg/duskrider/duskrider.conf"},
        {nullptr, "/home/p", "/home/p/.config/duskrider/duskrider.conf"},
        {"relative", "/home/p", "/home/p/.config/duskrider/duskrider.conf"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // A null case has to remove the variable, since setenv takes no null value. The last case
        // leaves both unset for the rest of the process.
        c.configHome ? setenv("XDG_CONFIG_HOME", c.configHome, 1) : unsetenv("XDG_CONFIG_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(SettingsFilePath(), c.path);
    }
}

}  // namespace
}  // namespace host
