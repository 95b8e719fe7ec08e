#include "rules/game_definition.h"

// Only the bottom-right corner reloads; the keyboard keeps to the joystick's limits.
const InputLimits kInputLimits = {
    36, 600, 5, 171,
    275, 170,
    11, 309, 2, 198,
};
