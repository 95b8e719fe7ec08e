#include "rules/game_definition.h"

#include <cstdint>


// The whole bottom panel reloads; the keyboard may aim anywhere on the screen.
const InputLimits kInputLimits = {
    16, 620, 11, 182,
    INT16_MIN, 169,
    0, 319, 0, 199,
};
