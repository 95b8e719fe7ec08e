/*
 * Checks that the text of an input script turns into timed events and that a faulty one gives a
 * message with file and line. ParseInputScript takes the text and a name for its messages;
 * LoadInputScript takes a path and reads the file. The Describe overloads flatten the resulting
 * events into strings, so that a table row can compare a whole script at once.
 */
#include "host/input_script.h"

#include <gtest/gtest.h>

#include "tests/host/test_files.h"

namespace host {
namespace {

// One event as "<ms> <action> <arguments>", so that a table can hold what a script gives.
std::string Describe(const ScriptEvent& e) {
    // The whole-number division drops any part of a millisecond, so an event slightly late would
    // still compare equal.
    std::string text = std::to_string(e.at / machine::kMillisecond) + " ";
    const char* button = e.button == MouseButton::kLeft ? "left" : "right";
    switch (e.action) {
        case ScriptAction::kMove:
            return text + "move " + std::to_string(e.x) + " " + std::to_string(e.y);
        case ScriptAction::kPress:
            return text + "press " + button;
        case ScriptAction::kRelease:
            return text + "release " + button;
        case ScriptAction::kKey:
            // The shift shows only on the key event: Z gives "key z shifted" and later a plain
            // "key-up z".
            return text + "key " + e.key + (e.shifted ? " shifted" : "");
        case ScriptAction::kKeyUp:
            return text + "key-up " + e.key;
        case ScriptAction::kOffscreen:
            return text + "offscreen";
        case ScriptAction::kQuit:
            return text + "quit";
    }
    return text;
}

std::vector<std::string> Describe(const InputScript& script) {
    std::vector<std::string> events;
    for (const ScriptEvent& e : script.events) events.push_back(Describe(e));
    return events;
}

TEST(InputScript, LinesBecomeTimedEventsInTimeOrder) {
    struct Case {
        std::string text;
        std::vector<std::string> events;
    };
    // A release comes 30 ms after its press: 50 click gives a move and a press at 50 and a release
    // at 80. Later lines may fall in between, so events are ordered by time, not by line. At equal
    // times the earlier line goes first: the click's release at 80 precedes the quit at 80. A
    // key-up at 90 stays in the list although it follows the quit.
    const Case cases[] = {
        {"", {}},
        {"# nothing but a comment\n\n   \n", {}},
        {"100 move 10 20", {"100 move 10 20"}},
        {"0 move 0 0\n5 move 319 199\n", {"0 move 0 0", "5 move 319 199"}},
        {"0 press left\n5 release right", {"0 press left", "5 release right"}},
        {"50 click 7 8", {"50 move 7 8", "50 press left", "80 release left"}},
        {"50 click 1 2 right\n60 key a\n80 quit",
         {"50 move 1 2", "50 press right", "60 key a", "80 release right", "80 quit",
          "90 key-up a"}},
        {"  7\tkey esc   # leave the menu\r\n", {"7 key esc", "37 key-up esc"}},
        // The game's key names are the host inputs that give them.
        {"1 key ctrl-up\n1 key Z\n1 key 9",
         {"1 key ctrl+up", "1 key z shifted", "1 key 9", "31 key-up ctrl+up", "31 key-up z",
          "31 key-up 9"}},
        {"1 key f11\n2 key alt+enter\n3 key mouse-middle\n4 key pad-a",
         {"1 key f11", "2 key alt+enter", "3 key mouse-middle", "4 key pad-a", "31 key-up f11",
          "32 key-up alt+enter", "33 key-up mouse-middle", "34 key-up pad-a"}},
        {"3 offscreen\r\n4 quit\r\n", {"3 offscreen", "4 quit"}},
    };
    for (const Case& c : cases) {
        InputScript script = ParseInputScript(c.text, "s.txt");
        EXPECT_EQ(script.error, "") << c.text;
        EXPECT_EQ(Describe(script), c.events) << c.text;
    }
}

TEST(InputScript, BadLineIsReportedWithFileAndLine) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"x move 1 2", "s.txt:1: expected a time in milliseconds, not 'x'"},
        {"-5 move 1 2", "s.txt:1: expected a time in milliseconds, not '-5'"},
        {"99999999999 quit", "s.txt:1: expected a time in milliseconds, not '99999999999'"},
        {"# start\n\n10", "s.txt:3: expected an event after the time"},
        {"0 move 1 2\n5 jump",
         "s.txt:2: unknown event 'jump' (move, press, release, click, key, offscreen, quit)"},
        {"0 MOVE 1 2",
         "s.txt:1: unknown event 'MOVE' (move, press, release, click, key, offscreen, quit)"},
        {"0 move 320 0", "s.txt:1: position must be X 0..319 and Y 0..199"},
        {"0 move 0 200", "s.txt:1: position must be X 0..319 and Y 0..199"},
        {"0 move -1 0", "s.txt:1: position must be X 0..319 and Y 0..199"},
        {"0 move 1", "s.txt:1: usage: <ms> move X Y"},
        {"0 move 1 2 3", "s.txt:1: usage: <ms> move X Y"},
        {"0 press middle", "s.txt:1: button must be left or right"},
        {"0 release", "s.txt:1: usage: <ms> release left|right"},
        {"0 click 1 2 up", "s.txt:1: button must be left or right"},
        {"0 click 1", "s.txt:1: usage: <ms> click X Y [left|right]"},
        {"0 key", "s.txt:1: usage: <ms> key NAME"},
        {"0 key f13",
         "s.txt:1: unknown key 'f13' (space, enter, esc, up, down, left, right, ctrl-up, "
         "ctrl-down, ctrl-left, ctrl-right, a letter or a digit; or a host input such as f11, "
         "mouse-middle or pad-a)"},
        {"0 key !",
         "s.txt:1: unknown key '!' (space, enter, esc, up, down, left, right, ctrl-up, "
         "ctrl-down, ctrl-left, ctrl-right, a letter or a digit; or a host input such as f11, "
         "mouse-middle or pad-a)"},
        {"0 quit now", "s.txt:1: this event takes no arguments"},
        {"10 quit\n5 quit", "s.txt:2: time goes back (the line before is later)"},
    };
    for (const Case& c : cases) {
        InputScript script = ParseInputScript(c.text, "s.txt");
        EXPECT_EQ(script.error, c.error) << c.text;
        // Events from good lines before the bad one are dropped too, so a broken script cannot be
        // played by half.
        EXPECT_TRUE(script.events.empty()) << c.text;
    }
}

TEST(InputScript, LoadReadsTheFileAndNamesItInErrors) {
    testing::TempDir dir;
    const std::string path = dir.File("play.txt");
    testing::WriteFile(path, "10 move 1 2\n20 quit\n");
    EXPECT_EQ(Describe(LoadInputScript(path)), (std::vector<std::string>{"10 move 1 2", "20 quit"}));

    testing::WriteFile(path, "10 move 1 2\n20 quit please\n");
    EXPECT_EQ(LoadInputScript(path).error, path + ":2: this event takes no arguments");

    EXPECT_EQ(LoadInputScript(dir.File("none.txt")).error,
              dir.File("none.txt") + ": cannot read the input script: No such file or directory");
    // On Linux a directory can be opened for reading and fails only at the first read, so an error
    // at that step has to be reported as well as one at opening.
    EXPECT_EQ(LoadInputScript(dir.path().string()).error,
              dir.path().string() + ": cannot read the input script: Is a directory");
}

}  // namespace
}  // namespace host
