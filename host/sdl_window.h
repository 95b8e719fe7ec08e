// The game's window: the scanned-out picture at its scale and aspect, letterboxed in black
// with the optional white border, windowed or on the whole screen. The host pointer is
// hidden while it is over the picture.
#pragma once
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "host/host_options.h"
#include "host/picture_layout.h"
#include "host/window_image.h"
#include "machine/hardware/vga.h"

namespace host {

class SdlWindow {
public:
    // Opens the window; without a display gives null and the reason.
    static std::unique_ptr<SdlWindow> Open(const HostOptions& options, const std::string& title,
                                           std::string* error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Shows the frame when it looks different from what the window shows, or when the
    // window has to be drawn again.
    void Present(const machine::VgaFrame& frame);
    // The window was uncovered or changed its size: draw it all again at the next frame.
    void Invalidate() { stale_ = true; }
    void ToggleFullscreen();
    // Shows the pause sign over the picture, or takes it away, at once.
    void ShowPaused(bool paused);
    // Draws the last frame again when the window has to be (while the game is paused).
    void Redraw();
    void SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

    // The picture pixel under a window point; nothing over the border or the black.
    std::optional<PicturePoint> PictureAt(int x, int y) const;
    // Hides the host pointer over the picture and shows it elsewhere.
    void PointerAt(int x, int y);
    void PointerLeft();

    SDL_Window* handle() const { return window_; }

private:
    SdlWindow(SDL_Window* window, const HostOptions& options);
    PictureLayout CurrentLayout() const;
    // The image's changed area onto a window surface of another format.
    bool CopyToSurface(const SDL_Rect& area, SDL_Surface* surface);

    SDL_Window* window_;
    uint32_t scale_;  // the windowed scale; full screen takes the largest that fits
    Aspect aspect_;
    uint32_t border_;
    bool fullscreen_;
    bool stale_ = true;
    bool paused_ = false;
    bool pointerHidden_ = false;
    PictureLayout layout_;
    WindowImage image_;
    machine::VgaFrame shown_;
};

}  // namespace host
