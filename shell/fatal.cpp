/*
 * Ends the program with status 1 after writing and flushing a message.
 */
#include "shell/fatal.h"

#include <cstdio>
#include <cstdlib>

char fatalMessage[256];

void FatalError(const char* message) {
    std::fputs(message, stdout);
    std::fflush(stdout);
    std::exit(1);
}
