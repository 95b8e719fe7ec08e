// Text lines of the configuration and state files, scrambled when the game's files are.
#pragma once

#include "machine/libc/stdio.h"

// The longest line the game reads or writes, line end included.
constexpr int kTextLineSize = 80;

// Reads one line (at most size - 1 bytes, line end kept) and unscrambles it; null at the
// end of the file.
char* ReadTextLine(char* destination, int size, machine::DosFile* stream);
// True when ReadTextLine stopped at its size in the middle of a longer line; reads one byte
// further to tell, so it is for lines that are refused when too long.
bool LineWasCut(const char* line, int size, machine::DosFile* stream);
// Scrambles (when the game's files are) and writes up to 79 bytes of the text.
void WriteTextLine(const char* text, machine::DosFile* stream);
// Cuts a line feed or a carriage return and line feed off the end.
void CutLineEnd(char* line);
