/*
 * Turns the configuration file's lines into shared settings, with each line's number deciding what
 * it sets. ReadConfig reads a line, checks that it fits the buffer and hands it to ApplyLine
 * before reading the next, so the first line's scrambling flag is set before the rest are read.
 * ProgramMain calls it ahead of ReadOptions and ParseSceneFile, which build on these settings.
 */
#include "shell/config_file.h"

#include <cstdio>
#include <cstring>

#include "audio/sound_settings.h"
#include "base/fatal.h"
#include "base/game_texts.h"
#include "base/settings.h"
#include "base/text_line.h"
#include "input/input_device.h"

namespace {
constexpr int kConfigLines = 7;
constexpr uint16_t kTypeWithTimingQuirk = 10;

// Port, DMA and type are read as hexadecimal, the IRQ as decimal: "A220 I5 D1 TA" gives port 220h,
// IRQ 5, DMA 1 and type 10. Scanning stops at the first mismatch, which leaves the later fields 0.
void ApplySoundLine(const char* line) {
    unsigned port = 0, dma = 0, type = 0;
    int irq = 0;
    std::sscanf(line, "A%x I%d D%x T%x", &port, &irq, &dma, &type);
    soundSettings = {uint16_t(port), uint16_t(irq), uint16_t(dma), uint16_t(type)};
    if (soundSettings.type == kTypeWithTimingQuirk) {
        timingQuirk = 1;
        rateCorrection = 0;
    }
}

void ApplyLine(int number, char* line) {
    switch (number) {
        case 1:
            // The first line is never scrambled; it says whether the rest is.
            scrambledFiles = line[0] == 'S';
            break;
        case 2:
            CutLineEnd(line);
            std::strcpy(libraryFileName, line);
            break;
        case 3:
            CutLineEnd(line);
            std::strcpy(sceneFileName, line);
            break;
        case 4:
            CutLineEnd(line);
            // The copy is needed because the next line read reuses this buffer; an empty line
            // means no buffer file.
            bufferFileName = line[0] ? CopyOrDie(line) : nullptr;
            break;
        case 5:
            if (!SelectInputDevice(line[0])) {
                FatalError("Bad input device defined in config, Run Setup\n");
            }
            break;
        case 6:
            ApplySoundLine(line);
            break;
        case 7:
            CutLineEnd(line);
            std::strcpy(pathPrefix, line);
            break;
    }
}
}  // namespace

void ReadConfig() {
    const char* name = kGameTexts.configFileName;
    machine::DosFile* file =
        OpenOrDie(name, "rb", "Run Install\nGame must be run from non-ROM drive\n");
    scrambledFiles = 0;
    char line[kTextLineSize];
    // The pass after the seventh line matches no case in ApplyLine, so an extra line changes
    // nothing.
    for (int number = 1; number <= kConfigLines + 1; ++number) {
        if (!ReadTextLine(line, sizeof line, file)) break;
        // The rest of a longer line would be taken for the next setting.
        if (number <= kConfigLines && LineWasCut(line, sizeof line, file)) {
            FatalErrorFormat("Line %d of %s is longer than %d bytes\n", number, name,
                             kTextLineSize - 1);
        }
        ApplyLine(number, line);
    }
    machine::Fclose(file);
}
