// The first game controller: its left stick is the joystick on the game port, and its
// buttons are host inputs ("pad-a", ...) that the input map binds.
#pragma once
#include <SDL.h>

#include "host/player_controls.h"
#include "machine/host_input.h"

namespace host {

class SdlController {
public:
    SdlController();
    ~SdlController();
    SdlController(const SdlController&) = delete;
    SdlController& operator=(const SdlController&) = delete;

    // Takes the controller events; gives false for any other event.
    bool Handle(const SDL_Event& event, machine::HostInput& input, PlayerControls& controls);

private:
    void OpenFirst();
    bool IsFirst(SDL_JoystickID id) const;

    SDL_GameController* controller_ = nullptr;
};

}  // namespace host
