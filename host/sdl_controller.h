// The first game controller, as the joystick on the game port: its left stick and its
// first four buttons.
#pragma once
#include <SDL.h>

#include "machine/host_input.h"

namespace host {

class SdlController {
public:
    SdlController();
    ~SdlController();
    SdlController(const SdlController&) = delete;
    SdlController& operator=(const SdlController&) = delete;

    // Takes the controller events; gives false for any other event.
    bool Handle(const SDL_Event& event, machine::HostInput& input);

private:
    void OpenFirst();
    bool IsFirst(SDL_JoystickID id) const;

    SDL_GameController* controller_ = nullptr;
};

}  // namespace host
