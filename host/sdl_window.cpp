#include "host/sdl_window.h"

#include <cstdio>
#include <cstring>

#include "host/frame_recorder.h"
#include "host/quiet_stderr.h"
#include "host/sdl_pause_banner.h"
#include "host/sdl_x_display.h"

namespace host {

namespace {

// The room on the first display for a window, without the desktop's panels.
Size UsableDisplay() {
    SDL_Rect bounds{0, 0, 640, 480};
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return {640, 480};
    return {bounds.w, bounds.h};
}

// SDL falls back to drivers that show nothing when there is no display; those count only
// when asked for by name (SDL_VIDEODRIVER), as tests do.
bool ShowsOnScreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    bool invisible = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    return !invisible || SDL_getenv("SDL_VIDEODRIVER") != nullptr;
}

// The scale asked for, or the largest that fits the desktop when none is asked for or the
// one asked for does not fit (a window mostly off the screen is no use).
uint32_t FittingScale(const HostOptions& options, const std::string& program) {
    Size room = UsableDisplay();
    uint32_t largest = LargestScale(room, options.aspect, options.border);
    if (!options.scale) return largest;
    if (options.scale <= largest) return options.scale;
    std::fprintf(stderr, "%s: scale %u does not fit the desktop (%dx%d): taking scale %u\n",
                 program.c_str(), options.scale, room.width, room.height, largest);
    return largest;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const HostOptions& options, const std::string& title,
                                           std::string* error) {
    // The picture is composed here; the X server's shared memory shows it at less cost than
    // a renderer would (and the window is not made again for one).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (QuietStderr quiet; SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *error = std::string("cannot open the display: ") + SDL_GetError();
        return nullptr;
    }
    if (!ShowsOnScreen()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        *error = "cannot open the display: no X11 or Wayland display is set";
        return nullptr;
    }
    uint32_t scale = FittingScale(options, title);
    Size size = WindowFor(scale, options.aspect, options.border);
    Uint32 flags = options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
    if (!window) {
        *error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    WatchXDisplay(window, title.c_str());
    HostOptions chosen = options;
    chosen.scale = scale;
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, chosen));
}

SdlWindow::SdlWindow(SDL_Window* window, const HostOptions& options)
    : window_(window),
      scale_(options.scale),
      aspect_(options.aspect),
      border_(options.border),
      fullscreen_(options.fullscreen) {
    layout_ = CurrentLayout();
}

SdlWindow::~SdlWindow() { SDL_DestroyWindow(window_); }

PictureLayout SdlWindow::CurrentLayout() const {
    int width = 0, height = 0;
    ShownWindowSize(window_, &width, &height);
    Size window{width, height};
    uint32_t scale = fullscreen_ ? LargestScale(window, aspect_, border_) : scale_;
    return CentredLayout(window, scale, aspect_, border_);
}

void SdlWindow::Present(const machine::VgaFrame& frame) {
    if (!stale_ && FramesLookAlike(frame, shown_)) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;  // minimised, or between modes: shown at the next retrace
    layout_ = CurrentLayout();
    // A surface larger than the window is SDL's full screen that did not happen: the window
    // shows its top left part.
    if (layout_.window.width > surface->w || layout_.window.height > surface->h) return;
    // The picture is drawn straight into a window surface of its own format, which keeps it
    // between frames; any other is given a copy.
    const bool inPlace =
        surface->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(surface);
    if (stale_) image_.Forget();
    if (inPlace)
        image_.ComposeInto(frame, layout_, static_cast<uint32_t*>(surface->pixels),
                           surface->pitch / 4);
    else
        image_.Compose(frame, layout_);
    // Only what changed goes to the window: a film changes part of the screen.
    const WindowArea& area = image_.changed();
    SDL_Rect changed{area.left, area.top, area.right - area.left, area.bottom - area.top};
    if (changed.w > 0 && changed.h > 0) {
        if (!inPlace && !CopyToSurface(changed, surface)) return;
        // Over the window's own pixels: the next frame after the pause is drawn whole.
        if (paused_) DrawPauseBanner(surface, layout_);
        SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
    }
    shown_ = frame;
    stale_ = false;
}

bool SdlWindow::CopyToSurface(const SDL_Rect& area, SDL_Surface* surface) {
    SDL_Surface* composed = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(image_.pixels()), layout_.window.width, layout_.window.height, 32,
        layout_.window.width * 4, SDL_PIXELFORMAT_RGB888);
    if (!composed) return false;
    SDL_Rect from = area, to = area;
    SDL_BlitSurface(composed, &from, surface, &to);
    SDL_FreeSurface(composed);
    return true;
}

void SdlWindow::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    stale_ = true;
}

void SdlWindow::ShowPaused(bool paused) {
    paused_ = paused;
    stale_ = true;
    Redraw();
}

void SdlWindow::Redraw() {
    if (stale_) Present(shown_);
}

std::optional<PicturePoint> SdlWindow::PictureAt(int x, int y) const {
    return host::PictureAt(layout_, x, y);
}

void SdlWindow::PointerAt(int x, int y) {
    bool over = PictureAt(x, y).has_value();
    if (over != pointerHidden_) SDL_ShowCursor(over ? SDL_DISABLE : SDL_ENABLE);
    pointerHidden_ = over;
}

void SdlWindow::PointerLeft() {
    if (pointerHidden_) SDL_ShowCursor(SDL_ENABLE);
    pointerHidden_ = false;
}

}  // namespace host
