// A fault the sanitizers cannot see (a hang, a value outside its table) ends the input as a
// crash does, so that the fuzzer keeps it.
#pragma once
#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void Expect(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "dusk fuzz: %s\n", what);
    std::abort();
}

}  // namespace fuzz
