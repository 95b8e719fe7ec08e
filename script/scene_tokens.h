// The scene file's tokens: runs of bytes between blanks, tabs and line feeds, read from a
// text-mode stream and unscrambled when the game's files are scrambled.
#pragma once
#include <cstddef>
#include <cstdint>

#include "machine/libc/stdio.h"

constexpr int kMaxTokenLength = 255;

// The open scene file, read a block at a time.
struct SceneStream {
    machine::DosFile* file;
    const char* fileName;   // for messages
    const uint8_t* decode;  // unscrambles, or leaves bytes as stored
    uint8_t buffer[4096];
    size_t position;
    size_t end;
    int tokenLength;  // of the last token read
    // Set while a reader that goes on after faults passes over the rest of a statement: a
    // damaged token there is reported and passed over within GetString, which goes on to
    // the next token instead of throwing for each one.
    bool passingOver;
};

struct KeywordEntry {
    const char* name;
    int16_t code;
};

// Counts the line feeds read so far, from 1; messages quote it.
extern int lineNumber;
// The line the last token read began on: lineNumber has moved on past a token that ends
// its line.
extern int tokenLine;

void OpenSceneStream(SceneStream* stream, machine::DosFile* file, const char* fileName);

// The next token, in a shared buffer valid until the next call. The end of the file
// before a token or right after one is fatal.
char* GetString(SceneStream* stream);
// The next token's leading signed decimal number; fatal when it has none.
int32_t GetInt(SceneStream* stream);
// Reads a token into `token` (room for 256 bytes) and returns the code of the first
// keyword it names, or -1.
int16_t LookupKeyword(SceneStream* stream, char* token, const KeywordEntry* table);
// Skips the rest of a comment line: up to 254 bytes, through its line feed.
void SkipCommentLine(SceneStream* stream);

// Reads an optional sign and at least one digit from the start of the token; what follows
// is ignored, and told to the sink. Out-of-range values saturate.
bool ReadNumberToken(const char* token, int32_t* number);
