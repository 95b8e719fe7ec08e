/*
 * Runs RunGameProgram with tiny functions in place of a real game and checks how the host reads
 * its options, keeps time, handles its outputs and ends the run. A GameEntry carries the game's
 * main function and the host exit, and some cases add a function that names the scene for the
 * watchdog's report. Tests whose run ends the process use EXPECT_EXIT, which matches a child
 * process's status and standard error, so only files outlive it. The others call Run directly and
 * read what the game left in globals.
 */
#include "host/game_program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "host/frame_recorder.h"
#include "host/lost_output.h"
#include "host/watchdog.h"
#include "machine/pc.h"
#include "machine/trace.h"
#include "tests/host/test_files.h"

namespace host {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// Builds the arguments a main function would get, with a program path in front and a null at the
// end. The pointers lead into the strings' own buffers, so strings must be complete before they
// are taken and must not change afterwards; a copy of this object would still point into the first
// one.
struct Argv {
    explicit Argv(std::vector<std::string> args) : strings(std::move(args)) {
        strings.insert(strings.begin(), "/somewhere/game1");
        for (std::string& s : strings) pointers.push_back(s.data());
        pointers.push_back(nullptr);
    }
    int Run(const GameEntry& game) {
        // The count comes from strings because pointers also holds the closing null.
        return RunGameProgram(int(strings.size()), pointers.data(), game);
    }
    std::vector<std::string> strings;
    std::vector<char*> pointers;
};

// A game that only waits, as a film does between frames.
int WaitForever(int, char**) {
    // Has no way out of its own, so a test that uses it can end only through the host.
    for (;;) machine::Idle();
}

// Prints the machine's time in whole milliseconds, which lets the tests match the exact moment of
// the quit from standard error.
[[noreturn]] void ReportQuitTime() {
    std::fprintf(stderr, "quit at %lld ms\n",
                 static_cast<long long>(machine::Machine::Current().Now() / machine::kMillisecond));
    std::exit(0);
}

// Returns 0, so a game that was started in spite of bad host input also fails the expected status.
int ReportStarted(int, char**) {
    std::fprintf(stderr, "game started\n");
    return 0;
}

TEST(GameProgram, UntilAndScriptQuitEndTheGameThroughItsHostExitAtThatTime) {
    TempDir dir;
    WriteFile(dir.File("quit.txt"), "120 quit\n");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // In the third case both ends are given and the earlier one wins: 100 ms from --until comes
    // before the script's quit at 120.
    const Case cases[] = {
        {{"--headless", "--speed", "fast", "--until", "250"}, "^quit at 250 ms\n$"},
        {{"--headless", "--speed", "fast", "--script", dir.File("quit.txt")}, "^quit at 120 ms\n$"},
        {{"--headless", "--speed", "fast", "--until", "100", "--script", dir.File("quit.txt")},
         "^quit at 100 ms\n$"},
        {{"--headless", "--speed", "real", "--until", "30"}, "^quit at 30 ms\n$"},
    };
    for (const Case& c : cases) {
        Argv argv(c.args);
        EXPECT_EXIT(argv.Run({WaitForever, ReportQuitTime}), ::testing::ExitedWithCode(0),
                    c.message)
            << ::testing::PrintToString(c.args);
    }
}

int InterruptThenWait(int argc, char** argv) {
    // The signal arrives before the game first waits, so it is already pending when time starts to
    // move.
    std::raise(SIGINT);
    return WaitForever(argc, argv);
}

// The first retrace after the key is at 14 ms.
TEST(GameProgram, InterruptKeyEndsTheGameThroughItsHostExitAtTheNextRetrace) {
    Argv argv({"--headless", "--speed", "fast"});
    EXPECT_EXIT(argv.Run({InterruptThenWait, ReportQuitTime}), ::testing::ExitedWithCode(0),
                "^quit at 14 ms\n$");
}

// The game is a plain function that cannot capture anything, so it hands its findings to the test
// through globals.
std::vector<std::string> gSeenArgs;
machine::TimeMode gSeenMode;

int RecordArgs(int argc, char** argv) {
    for (int i = 0; i < argc; ++i) gSeenArgs.push_back(argv[i]);
    EXPECT_EQ(argv[argc], nullptr);
    gSeenMode = machine::Machine::Current().timeMode();
    // An unusual value, to show that the game's own result comes back through RunGameProgram.
    return 5;
}

TEST(GameProgram, GameGetsOnlyItsOwnArgumentsOnTheBuiltMachine) {
    // Host options are mixed in with the game's. The 100 goes away together with --mem, while two,
    // which follows it, stays.
    Argv argv({"-r", "--headless", "--speed", "fast", "-sone", "--mem", "100", "two"});
    EXPECT_EQ(argv.Run({RecordArgs, ReportQuitTime}), 5);
    EXPECT_EQ(gSeenArgs, (std::vector<std::string>{"/somewhere/game1", "-r", "-sone", "two"}));
    EXPECT_EQ(gSeenMode, machine::TimeMode::kFast);
}

// Gives the first line with its newline, or an empty string if the file cannot be opened or has
// nothing to read.
std::string FirstLine(const char* dosName) {
    char line[80] = "";
    if (machine::DosFile* file = machine::Fopen(dosName, "r")) {
        if (!machine::Fgets(line, sizeof line, file)) line[0] = 0;
        machine::Fclose(file);
    }
    return line;
}

std::vector<std::string> gSeenLines;
uint32_t gLargestFreeKb = 0;

int ReadFilesAndMemory(int, char**) {
    // The second name shows that C: is the game's directory and that case does not matter. The
    // last asks D: for a file that only the game's directory holds, so it must come back empty.
    for (const char* name : {"game.txt", "C:\\GAME.TXT", "D:\\Other.Txt", "d:game.txt"})
        gSeenLines.push_back(FirstLine(name));
    uint16_t largest = 0;
    // Asks for more paragraphs than DOS memory can hold; the call fails and reports the largest
    // free block instead.
    machine::DosAllocMem(0xFFFF, &largest);
    // A paragraph is 16 bytes, so --mem 100 should give 6400 paragraphs, and 6400 * 16 / 1024 =
    // 100.
    gLargestFreeKb = uint32_t(largest) * 16 / 1024;
    return 0;
}

TEST(GameProgram, GameSeesItsDirectoryMountsAndFreeMemory) {
    TempDir game, other;
    WriteFile(game.File("GAME.TXT"), "game dir\n");
    WriteFile(other.File("other.txt"), "mounted\n");
    Argv argv({"--headless", "--dir", game.path().string(), "--mount", "d=" + other.path().string(),
               "--mem", "100"});
    EXPECT_EQ(argv.Run({ReadFilesAndMemory, ReportQuitTime}), 0);
    EXPECT_EQ(gSeenLines,
              (std::vector<std::string>{"game dir\n", "game dir\n", "mounted\n", ""}));
    EXPECT_EQ(gLargestFreeKb, 100u);
}

// Stands for the game's ExitHandler, which runs when the game calls exit().
void TraceExit() { machine::Trace("exit 3"); }

int TraceAndExit(int, char**) {
    // Exit handlers run in reverse order of registration, so this one, registered while the game
    // runs, comes before any that the host registered earlier.
    std::atexit(TraceExit);
    machine::Trace("scene scene1");
    std::exit(3);
}

TEST(GameProgram, TraceKeepsWhatTheGamesExitHandlersWrite) {
    TempDir dir;
    const std::string trace = dir.File("trace.txt");
    Argv argv({"--headless", "--speed", "fast", "--trace", trace});
    EXPECT_EXIT(argv.Run({TraceAndExit, ReportQuitTime}), ::testing::ExitedWithCode(3), "");
    // Both lines carry time 0 because the game never waits between start and exit.
    EXPECT_EQ(ReadFile(trace), "0 scene scene1\n0 exit 3\n");
}

TEST(GameProgram, BadHostInputStopsWithStatusTwoBeforeAnythingStarts) {
    TempDir dir;
    const std::string trace = dir.File("trace.txt");
    WriteFile(dir.File("bad.txt"), "10 move 1 2\n20 move 400 2\n");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--bogus"}, "^game1: unknown option --bogus \\(see --help\\)\n$"},
        {{"--until", "soon"}, "^game1: --until soon: expected milliseconds"},
        {{"--dir", dir.File("gone")}, "^game1: --dir .*/gone: no such directory\n$"},
        {{"--trace", trace, "--script", dir.File("bad.txt")},
         "^game1: .*/bad.txt:2: position must be X 0..319 and Y 0..199\n$"},
        {{"--script", dir.File("missing.txt")}, "^game1: .*/missing.txt: cannot read"},
        {{"--trace", dir.File("no/such/dir/trace.txt")},
         "^game1: --trace .*/trace.txt: cannot write: No such file or directory\n$"},
    };
    for (const Case& c : cases) {
        Argv argv(c.args);
        // Run returns the status here instead of ending the process, so std::exit turns it into
        // one that EXPECT_EXIT can check.
        EXPECT_EXIT(std::exit(argv.Run({ReportStarted, ReportQuitTime})),
                    ::testing::ExitedWithCode(kBadHostUsage), c.message)
            << ::testing::PrintToString(c.args);
    }
    // The case with the bad script also names a writable trace file, which must not have been
    // created by the time the script is refused.
    EXPECT_FALSE(std::filesystem::exists(trace));
}

const char* SceneNine() { return "scene9"; }

// Never comes back to the machine.
int SpinWithoutTheMachine(int, char**) {
    // The volatile flag keeps the loop real: C++ lets a compiler assume that a loop without side
    // effects ends.
    for (volatile bool spinning = true; spinning;) {
    }
    return 0;
}

// Lets time pass with interrupts off: the host's quit can never begin.
int WaitWithInterruptsOff(int argc, char** argv) {
    machine::Cli();
    return WaitForever(argc, argv);
}

TEST(GameProgram, GameThatStopsRespondingIsReportedAndEndsWithStatusThree) {
    struct Case {
        std::vector<std::string> args;
        int (*game)(int, char**);
        const char* (*scene)();
        const char* message;
    };
    // With a scene function the report names what it returns, scene9 here; with a null one it says
    // start-up.
    const Case cases[] = {
        {{"--headless", "--speed", "fast"}, SpinWithoutTheMachine, SceneNine,
         "^game1: the game stopped responding at scene9\n$"},
        {{"--headless", "--speed", "real"}, SpinWithoutTheMachine, nullptr,
         "^game1: the game stopped responding at start-up\n$"},
        {{"--headless", "--speed", "fast", "--until", "50"}, WaitWithInterruptsOff, SceneNine,
         "^game1: the game stopped responding at scene9\n$"},
    };
    for (const Case& c : cases) {
        Argv argv(c.args);
        EXPECT_EXIT(argv.Run({c.game, ReportQuitTime, nullptr, c.scene}),
                    ::testing::ExitedWithCode(3), c.message)
            << ::testing::PrintToString(c.args);
    }
}

// Lets 100 ms of virtual time pass (frames to record), then behaves as `then`.
template <int (*then)(int, char**)>
int PlayAWhileThen(int argc, char** argv) {
    while (machine::Machine::Current().Now() < 100 * machine::kMillisecond) machine::Idle();
    // Gives a run with --trace something to write, so that /dev/full has a write to refuse.
    machine::Trace("scene scene1");
    return then(argc, argv);
}
int EndAsTheGame(int, char**) { return 0; }
int FailAsTheGame(int, char**) { return 1; }
// Sends a line out of the first serial port, as guncal's serial report does.
int SendToTheSerialPort(int, char**) {
    // 0x3F8 is the data port of COM1, and each write sends one byte.
    for (char c : std::string("tl: 35\n\r")) machine::Outp(0x3F8, uint8_t(c));
    return 0;
}

// A file name that takes every write and keeps none of it, as a full disk does.
std::string FullFile(const TempDir& dir, const std::string& name) {
    // Throws if the name already exists, so each name can be made only once in a directory.
    std::filesystem::create_symlink("/dev/full", dir.File(name));
    return dir.File(name);
}

TEST(GameProgram, OutputThatCannotBeWrittenIsNamedWithItsReasonAndEndsWithStatusFour) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("pictures"));
    // Every name the pictures of the first 100 ms can have.
    for (int ms = 0; ms <= 100; ++ms)
        FullFile(dir, "pictures/" + FrameRecorder::FileName(ms * machine::kMillisecond));
    const std::string kFull = ": cannot write: No space left on device";
    struct Case {
        std::vector<std::string> args;
        int (*game)(int, char**);
        int status;
        std::string message;
    };
    // Lost output turns the game's 0 into kOutputLost, but a game that fails by itself keeps its
    // own status, as the second case shows with 1. Both still print the reason.
    const Case cases[] = {
        {{"--trace", "/dev/full"}, PlayAWhileThen<EndAsTheGame>, kOutputLost,
         "^game1: --trace /dev/full" + kFull + "\n$"},
        {{"--trace", "/dev/full"}, PlayAWhileThen<FailAsTheGame>, 1,
         "^game1: --trace /dev/full" + kFull + "\n$"},
        {{"--audio-out", "/dev/full"}, PlayAWhileThen<EndAsTheGame>, kOutputLost,
         "^game1: --audio-out /dev/full" + kFull + "\n$"},
        {{"--com1", "/dev/full"}, PlayAWhileThen<SendToTheSerialPort>, kOutputLost,
         "^game1: --com1 /dev/full" + kFull + "\n$"},
        {{"--record", dir.File("pictures")}, PlayAWhileThen<EndAsTheGame>, kOutputLost,
         "^game1: --record .*/pictures/[0-9]{8}.png" + kFull + "; recording stopped\n$"},
        {{"--record", FullFile(dir, "play.mkv")}, PlayAWhileThen<EndAsTheGame>, kOutputLost,
         "^game1: --record .*/play.mkv: cannot be written \\(No space left on device\\); "
         "recording stopped\n$"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless", "--speed", "fast"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Argv argv(args);
        EXPECT_EXIT(std::exit(argv.Run({c.game, ReportQuitTime})),
                    ::testing::ExitedWithCode(c.status), c.message)
            << ::testing::PrintToString(c.args);
    }
}

// The watchdog ends the game, yet the video file gets its end (the Cues element), as a
// normal end gives it.
TEST(GameProgram, RecordingEndedByTheWatchdogIsComplete) {
    TempDir dir;
    const std::string video = dir.File("play.mkv");
    Argv argv({"--headless", "--speed", "fast", "--record", video});
    EXPECT_EXIT(argv.Run({PlayAWhileThen<SpinWithoutTheMachine>, ReportQuitTime}),
                ::testing::ExitedWithCode(kNotResponding), "stopped responding");
    // The child has ended by now, so this reads the file as the watchdog left it. The ID is
    // searched for anywhere because its position depends on how much was recorded.
    EXPECT_NE(ReadFile(video).find("\x1C\x53\xBB\x6B"), std::string::npos);
}

}  // namespace
}  // namespace host
