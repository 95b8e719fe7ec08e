/*
 * Switches the display back to text and ends the process through std::exit.
 */
#include "shell/shutdown.h"

#include <cstdio>
#include <cstdlib>

#include "draw/video_mode.h"
#include "machine/trace.h"

void RestoreTextMode() { SetVideoMode(3, 0); }

void ExitProgram(int status) {
    std::fflush(stdout);
    machine::Trace("exit %d", status);
    std::exit(status);
}
