// The fatal-error routines every module uses.
#pragma once
#include <cstddef>
#include <cstdint>

#include "machine/stdio.h"

// Shared buffer callers format their message into before calling FatalError.
extern char fatalMessage[256];

// Undoes what start-up did, writes the message to standard output and ends with status 1.
[[noreturn]] void FatalError(const char* message);
