#include "host/sdl_x_display.h"

#ifdef DUSK_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/watchdog.h"

namespace host {

#ifdef DUSK_HAVE_X11

namespace {

unsigned long gWindow = 0;
bool gLost = false;
// The window's size as the display has it, kept from its configure events so that a frame
// shown costs no round trip to the display.
int gShownWidth = 0, gShownHeight = 0;
XErrorHandler gPrevious = nullptr;
std::string gProgram;
std::string gDisplayName;

int OnXError(Display* display, XErrorEvent* error) {
    if (error->resourceid == gWindow) gLost = true;
    // Once the window is gone, every request SDL still makes for it may fail: none of that
    // is news.
    if (gLost) return 0;
    return gPrevious ? gPrevious(display, error) : 0;
}

// Xlib ends the process when this returns, and no request can reach the display again: the
// game's way out, which still shows frames, cannot run.
int OnXIoError(Display*) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s: lost the display %s: ending\n", gProgram.c_str(),
                 gDisplayName.c_str());
    std::fflush(stderr);
    RunWatchdogLastWords();
    std::_Exit(kDisplayLost);
}

}  // namespace

void WatchXDisplay(SDL_Window* window, const char* program) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    gWindow = info.info.x11.window;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(info.info.x11.display, gWindow, &attributes)) {
        gShownWidth = attributes.width;
        gShownHeight = attributes.height;
    }
    gProgram = program;
    const char* name = DisplayString(info.info.x11.display);
    gDisplayName = name ? name : "";
    gPrevious = XSetErrorHandler(OnXError);
    XSetIOErrorHandler(OnXIoError);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void NoteXEvent(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11) return;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == gWindow) gLost = true;
    if (x.type == ConfigureNotify && x.xconfigure.window == gWindow) {
        gShownWidth = x.xconfigure.width;
        gShownHeight = x.xconfigure.height;
    }
}

bool XWindowLost() { return gLost; }

void ShownWindowSize(SDL_Window* window, int* width, int* height) {
    SDL_GetWindowSize(window, width, height);
    if (gLost || gShownWidth == 0) return;
    *width = gShownWidth;
    *height = gShownHeight;
}

#else

void WatchXDisplay(SDL_Window*, const char*) {}
void NoteXEvent(const SDL_Event&) {}
bool XWindowLost() { return false; }
void ShownWindowSize(SDL_Window* window, int* width, int* height) {
    SDL_GetWindowSize(window, width, height);
}

#endif

}  // namespace host
