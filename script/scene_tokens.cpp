#include "script/scene_tokens.h"

#include <cstring>

#include "script/op_table.h"
#include "script/scene_errors.h"
#include "shell/scramble.h"
#include "shell/settings.h"

int lineNumber = 1;

namespace {
constexpr int kEnd = -1;
constexpr int kCommentBytes = 254;

char tokenBuffer[kMaxTokenLength + 1];

// Blank, tab and line feed, tested with one compare for the bytes that are none of them.
inline bool IsSeparator(int c) { return c <= ' ' && (c == ' ' || c == '\t' || c == '\n'); }

bool Refill(SceneStream* stream) {
    stream->end = machine::Fread(stream->buffer, 1, sizeof stream->buffer, stream->file);
    stream->position = 0;
    return stream->end != 0;
}

// The file's next byte as stored, or kEnd.
inline int ReadRawByte(SceneStream* stream) {
    if (stream->position == stream->end && !Refill(stream)) return kEnd;
    return stream->buffer[stream->position++];
}

// The next byte the tokens are made of. A stored FFh ends the data, as the end of the file
// does; the test comes before unscrambling (which leaves line feeds as they are).
inline int ReadByte(SceneStream* stream) {
    int c = ReadRawByte(stream);
    if (c == kEnd || c == 0xFF) return kEnd;
    return scrambledFiles ? ScrambleByte(uint8_t(c)) : c;
}

[[noreturn]] void EarlyEnd() { SceneError("GetString: Early EOF at line %d\n", lineNumber); }
}  // namespace

void OpenSceneStream(SceneStream* stream, machine::DosFile* file, const char* fileName) {
    stream->file = file;
    stream->fileName = fileName;
    stream->position = 0;
    stream->end = 0;
    lineNumber = 1;
}

char* GetString(SceneStream* stream) {
    int c;
    while (IsSeparator(c = ReadByte(stream))) {
        if (c == '\n') ++lineNumber;
    }
    int length = 0;
    for (; !IsSeparator(c); c = ReadByte(stream)) {
        if (c == kEnd) EarlyEnd();
        // A NUL would cut the name short; a longer run than the buffer holds is no token
        // a scene file has. Both mean a damaged file.
        if (c == 0) SceneError("NUL byte in line %d file %s\n", lineNumber, stream->fileName);
        if (length == kMaxTokenLength) {
            SceneError("Token longer than %d characters in line %d file %s\n", kMaxTokenLength,
                       lineNumber, stream->fileName);
        }
        tokenBuffer[length++] = char(c);
    }
    if (c == '\n') ++lineNumber;
    tokenBuffer[length] = '\0';
    return tokenBuffer;
}

bool ReadLeadingNumber(const char* text, int32_t* number) {
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    if (*text < '0' || *text > '9') return false;
    int64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        if (value > int64_t(INT32_MAX) + 1) value = int64_t(INT32_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) value = INT32_MAX;
    *number = int32_t(value);
    return true;
}

int32_t GetInt(SceneStream* stream) {
    int32_t number;
    if (!ReadLeadingNumber(GetString(stream), &number)) {
        SceneError("GetInt: Argument not an number at line %d\n", lineNumber);
    }
    return number;
}

int16_t LookupKeyword(SceneStream* stream, char* token, const KeywordEntry* table) {
    std::strcpy(token, GetString(stream));
    for (; table->name; ++table) {
        if (NamesMatch(token, table->name)) return table->code;
    }
    return -1;
}

void SkipCommentLine(SceneStream* stream) {
    for (int read = 0; read < kCommentBytes; ++read) {
        int c = ReadRawByte(stream);
        if (c == kEnd || c == '\n') return;
    }
}
