// The X display under the window, watched for what SDL does not report: a window destroyed
// by another client (SDL's next request for it fails with an X error, which by default ends
// the process from inside Xlib, where the game's way out can only hang) and a display that
// goes away. A lost window is only noted, for the host to end the game as its close button
// does; a lost display leaves nothing to show on, so the process ends at once with
// kDisplayLost and one line on standard error.
#pragma once
#include <SDL.h>

namespace host {

constexpr int kDisplayLost = 5;

// Watches the display of `window` when it is an X11 one; elsewhere does nothing.
void WatchXDisplay(SDL_Window* window, const char* program);
// Takes note of the window's destruction among the display's own events (a paused game
// makes no request that could fail).
void NoteXEvent(const SDL_Event& event);
// Whether the watched window has gone from the display.
bool XWindowLost();
// The window's size as the display really has it. SDL takes a switch to full screen for
// done even where nothing carries it out (an X server without a window manager) and then
// reports the screen's size; elsewhere this is SDL's own size.
void ShownWindowSize(SDL_Window* window, int* width, int* height);

}  // namespace host
