/*
 * Applies the command line to settings that ReadConfig may already have filled. ReadOptions takes
 * the arguments from left to right and passes those starting with a dash to ApplyOption, where the
 * letter after the dash picks the setting and a value follows it without a space. Because
 * ProgramMain runs this after ReadConfig, a name given with -s or -b replaces the configured one.
 * The usage table serves both -^, which ends the program, and PrintProgramUsage, which returns.
 */
#include "shell/options.h"

#include <cstdio>
#include <cstring>

#include "base/fatal.h"
#include "base/game_texts.h"
#include "base/settings.h"
#include "base/shutdown.h"
#include "input/input_device.h"

namespace {
const char* const kUsageLines[] = {
    "\t-m\tUse Mouse for input(default)\n",
    "\t-j\tUse Joystick for input\n",
    "\t-k\tUse Keyboard for input\n",
    "\t-l\tUse Lightgun for input\n",
    "\t-f<fname> Load Library file <fname>.lib\n",
    "\t-s<sname> Load Scene file <fname>.scn\n",
    "\t-r\tShow Rectangles for shots\n",
    "\t-b<fname> Use buffer file <fname>.buf\n",
    "\t-n<readlen> change default size per read\n",
    "\t-^\tPrint this message\n",
};

// Names with their extension must fit the 80-byte name settings.
constexpr size_t kMaxOptionName = sizeof sceneFileName - 1 - 4;

[[noreturn]] void PrintUsage(const char* programName) {
    std::printf("Usage: %s\n", programName);
    for (const char* line : kUsageLines) std::fputs(line, stdout);
    ExitProgram(0);
}

// name + extension into `out`; a name too long for the settings ends the program.
void NameWithExtension(char* out, size_t size, const char* option, const char* extension) {
    // Skips the dash and the letter. With 80-byte settings the longest name is 75 characters: with
    // 4 for the extension and 1 for the NUL it fills the buffer exactly.
    const char* name = option + 2;
    if (std::strlen(name) > kMaxOptionName) {
        FatalErrorFormat("Name in option -%c is longer than %zu characters\n", option[1],
                         kMaxOptionName);
    }
    std::snprintf(out, size, "%s%s", name, extension);
}

void ApplyOption(const char* argument, const char* programName) {
    const char* value = argument + 2;
    switch (argument[1]) {
        case '^':
            // Does not return, so control can't fall into the next case.
            PrintUsage(programName);
        case 'b': {
            char name[sizeof sceneFileName];
            NameWithExtension(name, sizeof name, argument, ".buf");
            // The local array ends with this block, so the setting needs its own copy.
            bufferFileName = CopyOrDie(name);
            break;
        }
        case 'f':
            // Only names the scene file when the configuration named none.
            if (sceneFileName[0] == '\0') {
                NameWithExtension(sceneFileName, sizeof sceneFileName, argument, ".scn");
            }
            break;
        case 's':
            NameWithExtension(sceneFileName, sizeof sceneFileName, argument, ".scn");
            break;
        case 'g':
        case 'j':
        case 'k':
        case 'l':
        case 'm':
            // The device is chosen by capital letter: 'j' becomes 'J'.
            SelectInputDevice(char(argument[1] - 'a' + 'A'));
            break;
        case 'n': {
            unsigned size;
            // A bare -n matches no number and leaves the size as it was.
            if (std::sscanf(value, "%u", &size) == 1) readSize = uint16_t(size);
            break;
        }
        case 'r':
            showRects = 1;
            break;
        case 't': {
            // Set even when no number follows; a bare -t keeps the current correction.
            timingQuirk = 1;
            int correction;
            if (std::sscanf(value, "%d", &correction) == 1) rateCorrection = int16_t(correction);
            break;
        }
        default:
            break;  // not an option letter
    }
}
}  // namespace

void PrintProgramUsage(const char* programName) {
    // ProgramMain doesn't call ReadOptions in this case, so no game options are listed.
    if (!kGameTexts.readsCommandLine) {
        std::printf("Usage: %s [host options]   (the game takes no arguments of its own)\n",
                    programName);
        return;
    }
    std::printf("Usage: %s [host options] [game options]\n\nGame options (\"-^\" prints them "
                "too):\n",
                programName);
    for (const char* line : kUsageLines) std::fputs(line, stdout);
}

void ReadOptions(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-') ApplyOption(argv[i], argv[0]);
    }
}
