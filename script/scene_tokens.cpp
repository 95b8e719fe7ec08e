#include "script/scene_tokens.h"

#include <array>
#include <cstring>

#include "base/scramble.h"
#include "base/settings.h"
#include "script/op_table.h"
#include "script/scene_errors.h"

int lineNumber = 1;
int tokenLine = 1;

namespace {
constexpr int kCommentBytes = 254;

char tokenBuffer[kMaxTokenLength + 1];

// Blank, tab and line feed, tested with one compare for the bytes that are none of them.
inline bool IsSeparator(int c) { return c <= ' ' && (c == ' ' || c == '\t' || c == '\n'); }

constexpr std::array<uint8_t, 256> MakePlainBytes() {
    std::array<uint8_t, 256> table{};
    for (int c = 0; c < 256; ++c) table[c] = uint8_t(c);
    return table;
}
constexpr std::array<uint8_t, 256> kPlainBytes = MakePlainBytes();

bool Refill(SceneStream* stream) {
    stream->end = machine::Fread(stream->buffer, 1, sizeof stream->buffer, stream->file);
    stream->position = 0;
    return stream->end != 0;
}

[[noreturn]] void EarlyEnd() { SceneEndError("GetString: Early EOF at line %d\n", lineNumber); }
}  // namespace

void OpenSceneStream(SceneStream* stream, machine::DosFile* file, const char* fileName) {
    stream->file = file;
    stream->fileName = fileName;
    stream->decode = scrambledFiles ? kScrambleTable.data() : kPlainBytes.data();
    stream->position = 0;
    stream->end = 0;
    stream->passingOver = false;
    lineNumber = 1;
}

char* GetString(SceneStream* stream) {
    const uint8_t* decode = stream->decode;
    int length = 0;
    for (;;) {
        if (stream->position == stream->end && !Refill(stream)) EarlyEnd();
        // The buffer's bytes are walked through locals: every store into the token could
        // otherwise alias the stream's fields and force a reload per byte.
        const uint8_t* next = stream->buffer + stream->position;
        const uint8_t* end = stream->buffer + stream->end;
        while (next != end) {
            uint8_t stored = *next++;
            // A stored FFh ends the data, as the end of the file does, before or right
            // after a token; the test comes before unscrambling.
            if (stored == 0xFF) EarlyEnd();
            int c = decode[stored];
            if (IsSeparator(c)) {
                if (c == '\n') ++lineNumber;
                if (length == 0) continue;
                stream->position = size_t(next - stream->buffer);
                stream->tokenLength = length;
                // A token lies on one line: the line feed that ends it is its line's.
                tokenLine = c == '\n' ? lineNumber - 1 : lineNumber;
                tokenBuffer[length] = '\0';
                return tokenBuffer;
            }
            // A NUL would cut the name short; a longer run than the buffer holds is no
            // token a scene file has. Both mean a damaged file. A reader that goes on
            // after them goes on from the byte after.
            if (c == 0 || length == kMaxTokenLength) {
                stream->position = size_t(next - stream->buffer);
                tokenLine = lineNumber;
                if (c == 0) {
                    SceneFault("NUL byte in line %d file %s\n", lineNumber, stream->fileName);
                } else {
                    SceneFault("Token longer than %d characters in line %d file %s\n",
                               kMaxTokenLength, lineNumber, stream->fileName);
                }
                if (!stream->passingOver) throw SceneResumeAtStatement{};
                length = 0;
                continue;
            }
            tokenBuffer[length++] = char(c);
        }
        stream->position = stream->end;
    }
}

namespace {
// The number at the text's start, and where its digits end (null without one).
const char* LeadingNumberEnd(const char* text, int32_t* number) {
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    if (*text < '0' || *text > '9') return nullptr;
    int64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        if (value > int64_t(INT32_MAX) + 1) value = int64_t(INT32_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) value = INT32_MAX;
    *number = int32_t(value);
    return text;
}
}  // namespace

bool ReadNumberToken(const char* token, int32_t* number) {
    const char* end = LeadingNumberEnd(token, number);
    if (end && *end) sceneSink->NumberWithText(token, *number, tokenLine);
    return end != nullptr;
}

int32_t GetInt(SceneStream* stream) {
    int32_t number;
    if (!ReadNumberToken(GetString(stream), &number)) {
        SceneError("GetInt: Argument not an number at line %d\n", lineNumber);
    }
    return number;
}

int16_t LookupKeyword(SceneStream* stream, char* token, const KeywordEntry* table) {
    const char* read = GetString(stream);
    std::memcpy(token, read, size_t(stream->tokenLength) + 1);
    for (; table->name; ++table) {
        if (NamesMatch(token, table->name)) return table->code;
    }
    return -1;
}

void SkipCommentLine(SceneStream* stream) {
    for (int read = 0; read < kCommentBytes; ++read) {
        if (stream->position == stream->end && !Refill(stream)) return;
        if (stream->buffer[stream->position++] == '\n') return;
    }
}
