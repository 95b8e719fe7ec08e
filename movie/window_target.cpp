#include "movie/window_target.h"

#include "machine/memory.h"
#include "machine/pc.h"
#include "movie/movie_window.h"

WindowTarget CurrentWindowTarget() {
    const machine::FarPtr topLeft{MovieWindow.segment, MovieWindow.offset};
    const uint32_t start = topLeft.Linear();
    int height = MovieWindow.height;
    // A window that a bad set-up placed at the top of memory must not reach past the end
    // of the machine's memory array; rows beyond it are not drawn.
    if (start >= machine::kAddressSpace) {
        height = 0;
    } else if (height > 0) {
        const uint32_t room = machine::kAddressSpace - start;
        const uint32_t pitch = MovieWindow.pitch;
        while (height > 0 && uint32_t(height - 1) * pitch + MovieWindow.width > room) --height;
    }
    return WindowTarget{machine::HostPtr(start), MovieWindow.width, height,
                        ptrdiff_t(MovieWindow.pitch)};
}
