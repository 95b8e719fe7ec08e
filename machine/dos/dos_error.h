// DOS error codes, as int 21h returns them in AX with the carry flag set.
#pragma once
#include <cstdint>

namespace machine {

enum DosError : uint16_t {
    kDosOk = 0,
    kDosInvalidFunction = 1,
    kDosFileNotFound = 2,
    kDosPathNotFound = 3,
    kDosTooManyFiles = 4,
    kDosAccessDenied = 5,
    kDosBadHandle = 6,
    kDosArenaTrashed = 7,
    kDosNoMemory = 8,
    kDosBadBlock = 9,
    kDosInvalidAccess = 12,
    kDosNotSameDevice = 17,
    kDosSeekError = 25,
};

}  // namespace machine
