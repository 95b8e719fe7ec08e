// The host with a window: at each retrace of the emulated VGA it shows the frame, hands the
// sound to the device and reads the player's pointer, buttons, keys and controller, which go
// to the game through the input map. The host's own controls (by default): P and Pause stop
// the game's time and go on, F11 and Alt+Enter switch to and from the whole screen, = and -
// set the volume, M mutes, F12 writes a screenshot into the game directory. Closing the
// window ends the game as the menu's exit item does.
#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "host/frame_recorder.h"
#include "host/host_options.h"
#include "host/player_controls.h"
#include "host/sdl_controller.h"
#include "host/sdl_sound.h"
#include "host/sdl_window.h"
#include "machine/machine.h"

namespace host {

class SdlHost final : public machine::HostLink, private HostControls {
public:
    // Opens the window and the sound device. Without a display gives null and the reason;
    // without a sound device warns once on standard error and plays silently.
    static std::unique_ptr<SdlHost> Open(const HostOptions& options, const std::string& program,
                                         std::string* error);
    ~SdlHost() override;

    // Where the machine's sound goes; null when there is no sound device.
    machine::SoundSink* soundSink() { return sound_ ? &sound_->sink() : nullptr; }
    // The machine has been built; `recorder` may be null.
    void Attach(machine::Machine& machine, FrameRecorder* recorder, PlayerControls& controls);

    void OnRetrace() override;
    // A box over the window with the last lines of the game's output.
    void ShowFatalMessage(const std::string& lines);

private:
    SdlHost(const HostOptions& options, std::string program, std::unique_ptr<SdlWindow> window);
    void Handle(const SDL_Event& event);
    void HandleKey(const SDL_KeyboardEvent& key);
    void PointerAt(int x, int y);
    void Act(Control control, bool repeat) override;
    // Holds the game's time until the pause control comes again or the player quits.
    void Pause();
    void ChangeVolume(int step);
    void ShowState();
    void WriteScreenshot();

    HostOptions options_;
    std::string program_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlSound> sound_;
    std::unique_ptr<SdlController> controller_;
    machine::Machine* machine_ = nullptr;
    FrameRecorder* recorder_ = nullptr;
    PlayerControls* controls_ = nullptr;
    bool paused_ = false;
    uint32_t volume_;
    bool muted_;
};

}  // namespace host
