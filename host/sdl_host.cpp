/*
 * Connects an SDL window, sound device and controller to the running machine. Open builds the
 * host, and Attach must follow before the first retrace, since the event code uses the machine and
 * the controls without a null check. At each retrace the host records the frame, feeds the sound
 * and drains SDL's events; inputs go to PlayerControls, which calls back into Act for the host's
 * own controls. A pause is a nested event loop inside that call, so Handle can run within Handle.
 * At exit, a handler shows the last output of a game that failed.
 */
#include "host/sdl_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "host/frame_png.h"
#include "host/interrupt_key.h"
#include "host/sdl_keys.h"
#include "host/sdl_x_display.h"
#include "host/stdout_tee.h"
#include "host/watchdog.h"
#include "machine/hardware/vga.h"

namespace host {

namespace {

// The fatal exit status of the games.
constexpr int kFatalStatus = 1;
constexpr int kVolumeStep = 10;  // per cent
// How often a paused game looks at Ctrl+C.
constexpr int kPausedLookMs = 100;

// Null for a button without a name, which the caller then ignores.
const char* MouseButtonName(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return "mouse-left";
        case SDL_BUTTON_MIDDLE: return "mouse-middle";
        case SDL_BUTTON_RIGHT: return "mouse-right";
        case SDL_BUTTON_X1: return "mouse-x1";
        case SDL_BUTTON_X2: return "mouse-x2";
        default: return nullptr;
    }
}

// Set by Attach and cleared by the destructor, so the exit handler never reaches a host that is
// gone.
SdlHost* gOpenHost = nullptr;

// Runs after the game's own exit handlers, which were registered later: the window still
// shows the game's last picture while the box is up.
void AtExit(int status, void*) {
    // The tee is stopped whatever the status is; its text is only used for a fatal one.
    std::string lines = StopStdoutTee();
    if (gOpenHost && status == kFatalStatus && !lines.empty() && !XWindowLost())
        gOpenHost->ShowFatalMessage(lines);
}

}  // namespace

std::unique_ptr<SdlHost> SdlHost::Open(const HostOptions& options, const std::string& program,
                                       std::string* error) {
    // Ctrl+C is the host's own (interrupt_key.h); SDL is not to take it.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::unique_ptr<SdlWindow> window = SdlWindow::Open(options, program, error);
    if (!window) return nullptr;
    // The constructor is private, out of reach of std::make_unique.
    std::unique_ptr<SdlHost> host(new SdlHost(options, program, std::move(window)));
    // Muted, the device is opened all the same, for the mute control to bring the sound
    // back; without one a muted game has nothing to warn about.
    std::string why;
    host->sound_ = SdlSound::Open(options.mute ? 0 : options.volume, &why);
    if (!host->sound_ && !options.mute)
        std::fprintf(stderr, "%s: no sound device (%s): playing without sound\n", program.c_str(),
                     why.c_str());
    host->controller_ = std::make_unique<SdlController>();
    return host;
}

SdlHost::SdlHost(const HostOptions& options, std::string program,
                 std::unique_ptr<SdlWindow> window)
    : options_(options),
      program_(std::move(program)),
      window_(std::move(window)),
      volume_(options.volume),
      muted_(options.mute) {}

SdlHost::~SdlHost() {
    if (gOpenHost == this) gOpenHost = nullptr;
}

void SdlHost::Attach(machine::Machine& machine, FrameRecorder* recorder,
                     PlayerControls& controls) {
    machine_ = &machine;
    recorder_ = recorder;
    controls_ = &controls;
    controls.SetHostControls(this);
    gOpenHost = this;
    StartStdoutTee();
    // Unlike atexit, on_exit hands the exit status to its handler, which needs it to tell a fatal
    // end.
    on_exit(AtExit, nullptr);
}

// The call returns only when the player has closed the box, so the process's exit waits for that.
void SdlHost::ShowFatalMessage(const std::string& lines) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, program_.c_str(), lines.c_str(),
                             window_->handle());
}

void SdlHost::OnFrameScanned() {
    if (XWindowLost()) return;
    if (machine::Vga* vga = machine_->vga()) window_->Present(vga->LastFrame());
}

// Events come last because one of them may begin a pause and hold this call; the frame and the
// sound of this retrace have been passed on by then.
void SdlHost::OnRetrace() {
    if (machine::Vga* vga = machine_->vga(); vga && recorder_)
        recorder_->Present(vga->LastFrame(), machine_->Now());
    if (sound_) sound_->Update(machine_->Now());
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    // A window destroyed from outside is closed as far as the player can tell.
    if (InterruptKeyPressed() || XWindowLost()) machine_->RequestQuit();
}

void SdlHost::Handle(const SDL_Event& event) {
    machine::HostInput& input = machine_->input();
    // The controller's events end here, including those it ignores.
    if (controller_->Handle(event, input, *controls_)) return;
    switch (event.type) {
        case SDL_QUIT:
            machine_->RequestQuit();
            break;
        case SDL_SYSWMEVENT:
            NoteXEvent(event);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
                // The game sees the pointer as off the screen, and not resting at the window's
                // edge.
                controls_->PointerAt(std::nullopt);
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
            // The position goes first, so that a shot lands where the button was pressed even if
            // no motion event came before it.
            PointerAt(event.button.x, event.button.y);
            if (const char* name = MouseButtonName(event.button.button)) {
                if (event.type == SDL_MOUSEBUTTONDOWN)
                    controls_->Press(name);
                else
                    controls_->Release(name);
            }
            break;
        case SDL_KEYDOWN:
            HandleKey(event.key);
            break;
        case SDL_KEYUP:
            // The modifiers may differ from those at the press; PlayerControls looks the input up
            // without them.
            if (std::optional<std::string> name = HostKeyName(event.key.keysym))
                controls_->Release(*name);
            break;
        default:
            break;
    }
}

void SdlHost::PointerAt(int x, int y) {
    window_->PointerAt(x, y);
    // The window gets raw window coordinates, the controls a picture pixel, or nothing when the
    // point is on the border or beyond.
    controls_->PointerAt(window_->PictureAt(x, y));
}

void SdlHost::HandleKey(const SDL_KeyboardEvent& key) {
    if (std::optional<std::string> name = HostKeyName(key.keysym))
        controls_->Press(*name, Shifted(key.keysym), key.repeat != 0);
}

// Controls that switch something ignore repeats, or a held key would switch back and forth. The
// volume takes them, so holding the key goes on changing it.
void SdlHost::Act(Control control, bool repeat) {
    switch (control) {
        // Ending the pause only clears the flag: Pause() is still running further up the call
        // stack, and its loop then ends and restores everything.
        case Control::kPause:
            if (repeat) break;
            // The same control ends the pause it began.
            if (paused_)
                paused_ = false;
            else
                Pause();
            break;
        case Control::kFullscreen:
            if (!repeat) window_->ToggleFullscreen();
            break;
        case Control::kVolumeUp:
            ChangeVolume(+kVolumeStep);
            break;
        case Control::kVolumeDown:
            ChangeVolume(-kVolumeStep);
            break;
        case Control::kMute:
            if (repeat) break;
            muted_ = !muted_;
            // volume_ keeps its value while muted, so the same level comes back.
            if (sound_) sound_->SetVolume(muted_ ? 0 : volume_);
            ShowState();
            break;
        case Control::kScreenshot:
            if (!repeat) WriteScreenshot();
            break;
        default:
            break;
    }
}

void SdlHost::Pause() {
    paused_ = true;
    // Events are still handled in the loop below; this keeps their presses from the game, while
    // the host's controls go on working.
    controls_->SetPaused(true);
    PauseWatchdog(true);
    if (sound_) sound_->Pause(true);
    window_->ShowPaused(true);
    ShowState();
    // The game's thread waits here, inside the retrace: virtual time stands still.
    while (paused_ && !machine_->QuitRequested()) {
        SDL_Event event;
        // The timeout bounds the wait, so Ctrl+C and a lost window are noticed even when no event
        // arrives.
        if (SDL_WaitEventTimeout(&event, kPausedLookMs)) Handle(event);
        if (InterruptKeyPressed() || XWindowLost()) machine_->RequestQuit();
        // No retrace comes during the pause, so the window is redrawn from here.
        if (!XWindowLost()) window_->Redraw();
    }
    // Still set when a quit request ended the loop; ShowState would otherwise leave "paused" in
    // the title.
    paused_ = false;
    window_->ShowPaused(false);
    ShowState();
    if (sound_) sound_->Pause(false);
    // Real time goes on from here: the time spent paused is not caught up.
    if (machine_->timeMode() == machine::TimeMode::kReal)
        machine_->SetTimeMode(machine::TimeMode::kReal);
    PauseWatchdog(false);
    controls_->SetPaused(false);
}

void SdlHost::ChangeVolume(int step) {
    // Worked out in int, since volume_ is unsigned and would wrap below zero: 5 - 10 gives -5 and
    // is held at 0, and 95 + 10 is held at 100.
    volume_ = uint32_t(std::clamp(int(volume_) + step, 0, 100));
    // Changing the volume also ends the mute, so the new level is heard at once.
    muted_ = false;
    if (sound_) sound_->SetVolume(volume_);
    ShowState();
}

// The window's title tells what the player set: paused, muted, the volume.
void SdlHost::ShowState() {
    // Built anew from the state each time. Started at 50 and paused at 60, the title of "game"
    // reads "game - paused - volume 60%"; a muted game shows no level.
    std::string title = program_;
    if (paused_) title += " - paused";
    if (muted_)
        title += " - muted";
    else if (volume_ != options_.volume)
        title += " - volume " + std::to_string(volume_) + "%";
    window_->SetTitle(title);
}

void SdlHost::WriteScreenshot() {
    machine::Vga* vga = machine_->vga();
    if (!vga) return;
    // Named after the machine's virtual time, not the clock on the wall.
    const std::string name = "screenshot-" + FrameRecorder::FileName(machine_->Now());
    const std::string path = (std::filesystem::path(options_.dir) / name).string();
    // A failure is only printed: the game plays on and its end status does not change.
    if (std::string error = WriteFramePng(path, vga->LastFrame()); !error.empty())
        std::fprintf(stderr, "%s: screenshot: %s\n", program_.c_str(), error.c_str());
    else
        std::fprintf(stderr, "%s: screenshot %s\n", program_.c_str(), path.c_str());
}

}  // namespace host
