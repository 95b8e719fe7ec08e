/*
 * Keeps one SDL game controller open and turns its events into stick positions and named button
 * presses. The stick is written straight into the machine's input, while buttons go through
 * PlayerControls and so through the input map. When the open controller is unplugged, its state is
 * let go and another connected one is looked for. Events from other controllers are taken but have
 * no effect.
 */
#include "host/sdl_controller.h"

namespace host {

namespace {

struct ButtonName {
    SDL_GameControllerButton button;
    const char* name;
};
const ButtonName kButtonNames[] = {
    {SDL_CONTROLLER_BUTTON_A, "pad-a"},
    {SDL_CONTROLLER_BUTTON_B, "pad-b"},
    {SDL_CONTROLLER_BUTTON_X, "pad-x"},
    {SDL_CONTROLLER_BUTTON_Y, "pad-y"},
    {SDL_CONTROLLER_BUTTON_BACK, "pad-back"},
    {SDL_CONTROLLER_BUTTON_GUIDE, "pad-guide"},
    {SDL_CONTROLLER_BUTTON_START, "pad-start"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "pad-leftstick"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "pad-rightstick"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "pad-leftshoulder"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "pad-rightshoulder"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "pad-up"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "pad-down"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "pad-left"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "pad-right"},
};

}  // namespace

SdlController::SdlController() {
    // Without the subsystem there is simply no controller.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) OpenFirst();
}

SdlController::~SdlController() {
    if (controller_) SDL_GameControllerClose(controller_);
}

bool SdlController::IsFirst(SDL_JoystickID id) const {
    // Events carry an instance id, which stays with a device while it is connected; the index that
    // SDL_GameControllerOpen takes shifts as devices come and go.
    return controller_ && id == SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
}

void SdlController::OpenFirst() {
    // The loop ends at the first controller that opens; one that fails to open leaves the pointer
    // null, and the next is tried. Joysticks that SDL has no controller mapping for are passed
    // over.
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
        if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
}

bool SdlController::Handle(const SDL_Event& event, machine::HostInput& input,
                           PlayerControls& controls) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // A controller plugged in while one is open is ignored until the open one goes.
            if (!controller_) OpenFirst();
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (IsFirst(event.cdevice.which)) {
                SDL_GameControllerClose(controller_);
                controller_ = nullptr;
                input.stickX = input.stickY = 0;
                // No button-up events can be counted on from a device that is gone, so each name
                // is released here. Names that are not down are ignored by
                // PlayerControls::Release.
                for (const ButtonName& named : kButtonNames) controls.Release(named.name);
                OpenFirst();
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (!IsFirst(event.caxis.which)) return true;
            // Passed on during a pause too, so the stick's position is current when the game goes
            // on.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) input.stickX = event.caxis.value;
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) input.stickY = event.caxis.value;
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (!IsFirst(event.cbutton.which)) return true;
            for (const ButtonName& named : kButtonNames) {
                if (event.cbutton.button != named.button) continue;
                if (event.type == SDL_CONTROLLERBUTTONDOWN)
                    controls.Press(named.name);
                else
                    controls.Release(named.name);
            }
            return true;
        default:
            return false;
    }
}

}  // namespace host
