#include "rules/state_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "base/text_line.h"
#include "machine/libc/stdio.h"
#include "rules/difficulty.h"
#include "rules/game_vars.h"
#include "runner/runner_globals.h"
#include "script/scene_lookup.h"

namespace {

// The new save is written under this name beside the old one and takes its place only when
// it is complete, so a failed write or a full disk never costs the previous save.
constexpr char kNewStateFileName[] = "state.new";

int16_t Low16(const StateVariable& variable) {
    if (auto* v16 = std::get_if<int16_t*>(&variable)) return **v16;
    return int16_t(uint32_t(*std::get<int32_t*>(variable)) & 0xFFFF);
}

void SetLow16(const StateVariable& variable, int16_t value) {
    if (auto* v16 = std::get_if<int16_t*>(&variable)) {
        **v16 = value;
        return;
    }
    int32_t* v32 = std::get<int32_t*>(variable);
    *v32 = int32_t((uint32_t(*v32) & 0xFFFF0000u) | uint16_t(value));
}

void FormatRow(const StateEntry& row, char (&line)[kTextLineSize]) {
    switch (row.kind) {
        case kStateInt32:
            std::snprintf(line, sizeof line, "%s %ld\n", row.key,
                          long(*std::get<int32_t*>(row.variable)));
            break;
        case kStateScene: {
            const Scene* scene = *std::get<Scene**>(row.variable);
            std::snprintf(line, sizeof line, "%s %s\n", row.key, scene ? scene->name : "NULL");
            break;
        }
        default:
            std::snprintf(line, sizeof line, "%s %d\n", row.key, int(Low16(row.variable)));
            break;
    }
    // A scene name too long for a line is cut short, and the line still ends: the file keeps
    // one line a row (such a name finds no scene when loaded).
    size_t length = std::strlen(line);
    if (line[length - 1] != '\n') line[length - 1] = '\n';
}

// A signed decimal at the start of `text` (after blanks); false when none is there. Values
// beyond the variable's width keep their low bits, as the 16-bit library's scanf did.
bool ScanNumber(const char* text, long long* value) {
    char* end = nullptr;
    errno = 0;
    *value = std::strtoll(text, &end, 10);
    return end != text && errno == 0;
}

bool Accepts(const StateRange& range, int32_t value) {
    if (value < range.low || value > range.high) return false;
    return !range.below || value < *range.below;
}

void ReadRowValue(const StateEntry& row, char* value) {
    long long number = 0;
    switch (row.kind) {
        case kStateInt32:
            if (ScanNumber(value, &number)) {
                const int32_t loaded = int32_t(uint32_t(uint64_t(number)));
                if (Accepts(row.accepted, loaded)) *std::get<int32_t*>(row.variable) = loaded;
            }
            break;
        case kStateScene: {
            size_t length = std::strlen(value);
            if (length > 0 && value[length - 1] == '\n') value[length - 1] = '\0';
            Scene** reference = std::get<Scene**>(row.variable);
            *reference = strcasecmp(value, "NULL") == 0 ? nullptr : FindScene(value, sceneList);
            break;
        }
        default:
            if (ScanNumber(value, &number)) {
                const int16_t loaded = int16_t(uint64_t(number));
                if (Accepts(row.accepted, loaded)) SetLow16(row.variable, loaded);
            }
            break;
    }
}

}  // namespace

int16_t WriteState(const char* fileName) {
    machine::DosFile* file = machine::Fopen(kNewStateFileName, "wb");
    if (!file) return -1;
    for (const StateEntry* row = kStateTable; row->kind != kStateEnd; ++row) {
        char line[kTextLineSize];
        FormatRow(*row, line);
        WriteTextLine(line, file);
    }
    bool written = !machine::Ferror(file);
    if (machine::Fclose(file) != 0) written = false;
    if (!written || machine::ReplaceFile(kNewStateFileName, fileName) != 0) {
        machine::Remove(kNewStateFileName);
        return -1;
    }
    return 0;
}

int16_t ReadState(const char* fileName) {
    machine::DosFile* file = machine::Fopen(fileName, "rb");
    if (!file) return -1;
    for (const StateEntry* row = kStateTable; row->kind != kStateEnd; ++row) {
        char line[kTextLineSize];
        if (!ReadTextLine(line, sizeof line, file)) {
            machine::Fclose(file);
            return -2;
        }
        char* blank = std::strchr(line, ' ');
        size_t keyLength = blank ? size_t(blank - line) : std::strlen(line);
        if (keyLength != std::strlen(row->key) || std::strncmp(line, row->key, keyLength) != 0) {
            machine::Fclose(file);
            return -2;
        }
        // A line that ends at its key has an empty value, which leaves the variable alone.
        ReadRowValue(*row, blank ? blank + 1 : line + keyLength);
    }
    machine::Fclose(file);
    SetDifficulty(int16_t(uint32_t(DIFFICULTY) & 0xFFFF));
    sceneEntryFlags = 3;
    return 0;
}
