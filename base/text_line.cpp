/*
 * Reads and writes text lines, scrambled or plain as scrambledFiles says. The substitution is its
 * own inverse, so ScrambleLine serves both directions.
 */
#include "base/text_line.h"

#include <algorithm>
#include <cstring>

#include "base/scramble.h"
#include "base/settings.h"

namespace {
void ScrambleLine(char* text) {
    for (; *text; ++text) {
        if (*text != '\n' && *text != '\r') *text = char(ScrambleByte(uint8_t(*text)));
    }
}
}  // namespace

char* ReadTextLine(char* destination, int size, machine::DosFile* stream) {
    char line[kTextLineSize];
    // At the end of the file the destination stays untouched.
    if (!machine::Fgets(line, std::min(size, kTextLineSize), stream)) return nullptr;
    if (scrambledFiles) ScrambleLine(line);
    std::strcpy(destination, line);
    return destination;
}

// Call it right after ReadTextLine with the same size: it takes one character from the stream.
// With size 80, only a line of 79 characters without a line feed gets that far.
bool LineWasCut(const char* line, int size, machine::DosFile* stream) {
    size_t length = std::strlen(line);
    if (length == 0 || length + 1 < size_t(std::min(size, kTextLineSize)) ||
        line[length - 1] == '\n') {
        return false;
    }
    // Full without its line feed: the line goes on unless the file ends right here.
    return machine::Fgetc(stream) != -1;
}

void WriteTextLine(const char* text, machine::DosFile* stream) {
    char line[kTextLineSize];
    // Works on a copy, cut to fit, so the caller's text stays plain.
    std::strncpy(line, text, kTextLineSize - 1);
    line[kTextLineSize - 1] = '\0';
    if (scrambledFiles) ScrambleLine(line);
    machine::Fputs(line, stream);
}

void CutLineEnd(char* line) {
    size_t length = std::strlen(line);
    // The line feed goes first, since a carriage return stands before it.
    if (length > 0 && line[length - 1] == '\n') line[--length] = '\0';
    if (length > 0 && line[length - 1] == '\r') line[--length] = '\0';
}
