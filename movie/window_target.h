// The movie window as host memory, for the decoders.
#pragma once
#include <cstddef>
#include <cstdint>

struct WindowTarget {
    uint8_t* first;     // top-left pixel
    int width;
    int height;         // rows that lie inside the address space
    ptrdiff_t pitch;
};

WindowTarget CurrentWindowTarget();
