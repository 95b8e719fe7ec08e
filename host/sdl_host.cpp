#include "host/sdl_host.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "host/frame_png.h"
#include "host/interrupt_key.h"
#include "host/stdout_tee.h"
#include "machine/keyboard.h"
#include "machine/vga.h"

namespace host {

namespace {

// The fatal exit status of the games.
constexpr int kFatalStatus = 1;

SdlHost* gOpenHost = nullptr;

// Runs after the game's own exit handlers, which were registered later: the window still
// shows the game's last picture while the box is up.
void AtExit(int status, void*) {
    std::string lines = StopStdoutTee();
    if (gOpenHost && status == kFatalStatus && !lines.empty())
        gOpenHost->ShowFatalMessage(lines);
}

}  // namespace

std::unique_ptr<SdlHost> SdlHost::Open(const HostOptions& options, const std::string& program,
                                       std::string* error) {
    // Ctrl+C is the host's own (interrupt_key.h); SDL is not to take it.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::unique_ptr<SdlWindow> window = SdlWindow::Open(options, program, error);
    if (!window) return nullptr;
    std::unique_ptr<SdlHost> host(new SdlHost(options, program, std::move(window)));
    if (!options.mute) {
        std::string why;
        host->sound_ = SdlSound::Open(options.volume, &why);
        if (!host->sound_)
            std::fprintf(stderr, "%s: no sound device (%s): playing without sound\n",
                         program.c_str(), why.c_str());
    }
    host->controller_ = std::make_unique<SdlController>();
    return host;
}

SdlHost::SdlHost(const HostOptions& options, std::string program,
                 std::unique_ptr<SdlWindow> window)
    : options_(options), program_(std::move(program)), window_(std::move(window)) {}

SdlHost::~SdlHost() {
    if (gOpenHost == this) gOpenHost = nullptr;
}

void SdlHost::Attach(machine::Machine& machine, FrameRecorder* recorder) {
    machine_ = &machine;
    recorder_ = recorder;
    gOpenHost = this;
    StartStdoutTee();
    on_exit(AtExit, nullptr);
}

void SdlHost::ShowFatalMessage(const std::string& lines) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, program_.c_str(), lines.c_str(),
                             window_->handle());
}

void SdlHost::OnFrameScanned() {
    if (machine::Vga* vga = machine_->vga()) window_->Present(vga->LastFrame());
}

void SdlHost::OnRetrace() {
    if (machine::Vga* vga = machine_->vga(); vga && recorder_)
        recorder_->Present(vga->LastFrame(), machine_->Now());
    if (sound_) sound_->Update(machine_->Now());
    ApplyHeldReleases();
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    if (InterruptKeyPressed()) machine_->RequestQuit();
}

void SdlHost::Handle(const SDL_Event& event) {
    machine::HostInput& input = machine_->input();
    if (controller_->Handle(event, input)) return;
    switch (event.type) {
        case SDL_QUIT:
            machine_->RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
                input.onScreen = false;
                window_->PointerLeft();
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                       event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                window_->Invalidate();
            }
            break;
        case SDL_MOUSEMOTION:
            PointerAt(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            PointerAt(event.button.x, event.button.y);
            if (event.button.button == SDL_BUTTON_LEFT)
                Button(input.left, leftPressedNow_, leftReleaseHeld_, event.type);
            if (event.button.button == SDL_BUTTON_RIGHT)
                Button(input.right, rightPressedNow_, rightReleaseHeld_, event.type);
            break;
        case SDL_KEYDOWN:
            HandleKey(event.key);
            break;
        default:
            break;
    }
}

// A click quicker than a retrace would be gone before the devices look at the button:
// its release waits for the next retrace.
void SdlHost::Button(bool& down, bool& pressedNow, bool& releaseHeld, Uint32 type) {
    if (type == SDL_MOUSEBUTTONDOWN) {
        down = true;
        pressedNow = true;
        releaseHeld = false;
    } else if (pressedNow) {
        releaseHeld = true;
    } else {
        down = false;
    }
}

void SdlHost::ApplyHeldReleases() {
    machine::HostInput& input = machine_->input();
    if (leftReleaseHeld_) input.left = false;
    if (rightReleaseHeld_) input.right = false;
    leftReleaseHeld_ = rightReleaseHeld_ = leftPressedNow_ = rightPressedNow_ = false;
}

void SdlHost::PointerAt(int x, int y) {
    machine::HostInput& input = machine_->input();
    window_->PointerAt(x, y);
    std::optional<PicturePoint> point = window_->PictureAt(x, y);
    input.onScreen = point.has_value();
    if (point) {
        input.x = point->x;
        input.y = point->y;
    }
}

void SdlHost::HandleKey(const SDL_KeyboardEvent& key) {
    const SDL_Keysym& sym = key.keysym;
    if ((sym.sym == SDLK_RETURN || sym.sym == SDLK_KP_ENTER) && (sym.mod & KMOD_ALT)) {
        if (!key.repeat) window_->ToggleFullscreen();
        return;
    }
    if (sym.sym == SDLK_F12) {
        if (!key.repeat) WriteScreenshot();
        return;
    }
    if (std::optional<KeyCode> code = GameKey(sym))
        machine_->keyboard().Push(code->ascii, code->scanCode);
}

void SdlHost::WriteScreenshot() {
    machine::Vga* vga = machine_->vga();
    if (!vga) return;
    const std::string name = "screenshot-" + FrameRecorder::FileName(machine_->Now());
    const std::string path = (std::filesystem::path(options_.dir) / name).string();
    if (std::string error = WriteFramePng(path, vga->LastFrame()); !error.empty())
        std::fprintf(stderr, "%s: screenshot: %s\n", program_.c_str(), error.c_str());
    else
        std::fprintf(stderr, "%s: screenshot %s\n", program_.c_str(), path.c_str());
}

}  // namespace host
