/*
 * Keeps at most one game controller open and writes its left stick and button states into the
 * HostInput passed to Handle. Handle claims the controller events it knows even when they come
 * from another device, so the caller need not look at them further. When devices come or go it
 * falls back on OpenFirst, the same scan the constructor runs.
 */
#include "host/sdl_controller.h"

namespace host {

namespace {

const SDL_GameControllerButton kStickButtons[4] = {
    SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y};

}  // namespace

SdlController::SdlController() {
    // Without the subsystem there is simply no controller.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) OpenFirst();
}

SdlController::~SdlController() {
    if (controller_) SDL_GameControllerClose(controller_);
}

bool SdlController::IsFirst(SDL_JoystickID id) const {
    return controller_ && id == SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
}

void SdlController::OpenFirst() {
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
        if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
}

bool SdlController::Handle(const SDL_Event& event, machine::HostInput& input) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (!controller_) OpenFirst();
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Here `which` is an instance id, as IsFirst expects; for an added device SDL gives a
            // device index instead, so that case just scans.
            if (IsFirst(event.cdevice.which)) {
                SDL_GameControllerClose(controller_);
                controller_ = nullptr;
                // A closed controller sends no release or centring events, so what it last held
                // would otherwise stay in the input.
                input.stickX = input.stickY = 0;
                for (bool& button : input.stickButtons) button = false;
                OpenFirst();
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (!IsFirst(event.caxis.which)) return true;
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) input.stickX = event.caxis.value;
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) input.stickY = event.caxis.value;
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (!IsFirst(event.cbutton.which)) return true;
            for (int i = 0; i < 4; ++i)
                if (event.cbutton.button == kStickButtons[i])
                    input.stickButtons[i] = event.type == SDL_CONTROLLERBUTTONDOWN;
            return true;
        default:
            return false;
    }
}

}  // namespace host
