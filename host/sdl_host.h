// The host with a window: at each retrace of the emulated VGA it shows the frame, hands the
// sound to the device and reads the player's pointer, buttons, keys and controller. Alt+Enter
// switches to and from the whole screen, F12 writes a screenshot into the game directory,
// closing the window ends the game as the menu's exit item does.
#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "host/frame_recorder.h"
#include "host/host_options.h"
#include "host/sdl_controller.h"
#include "host/sdl_keys.h"
#include "host/sdl_sound.h"
#include "host/sdl_window.h"
#include "machine/machine.h"

namespace host {

class SdlHost final : public machine::HostLink {
public:
    // Opens the window and the sound device. Without a display gives null and the reason;
    // without a sound device warns once on standard error and plays silently.
    static std::unique_ptr<SdlHost> Open(const HostOptions& options, const std::string& program,
                                         std::string* error);
    ~SdlHost() override;

    // Where the machine's sound goes; null when there is no sound device.
    machine::SoundSink* soundSink() { return sound_ ? &sound_->sink() : nullptr; }
    // The machine has been built; `recorder` may be null.
    void Attach(machine::Machine& machine, FrameRecorder* recorder);

    void OnFrameScanned() override;
    void OnRetrace() override;
    // A box over the window with the last lines of the game's output.
    void ShowFatalMessage(const std::string& lines);

private:
    SdlHost(const HostOptions& options, std::string program, std::unique_ptr<SdlWindow> window);
    void Handle(const SDL_Event& event);
    void HandleKey(const SDL_KeyboardEvent& key);
    void PointerAt(int x, int y);
    void Button(bool& down, bool& pressedNow, bool& releaseHeld, Uint32 type);
    void ApplyHeldReleases();
    void WriteScreenshot();

    HostOptions options_;
    std::string program_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlSound> sound_;
    std::unique_ptr<SdlController> controller_;
    machine::Machine* machine_ = nullptr;
    FrameRecorder* recorder_ = nullptr;
    // Presses seen since the last retrace, and releases held for the next one.
    bool leftPressedNow_ = false, rightPressedNow_ = false;
    bool leftReleaseHeld_ = false, rightReleaseHeld_ = false;
};

}  // namespace host
