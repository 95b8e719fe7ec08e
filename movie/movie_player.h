// The movie player's one door (MovieCall) and the values it publishes for the game.
#pragma once
#include <cstdint>

using MovieFrameHook = void (*)(int16_t priming);

extern int16_t MovieFrameStep;
extern uint32_t MovieNextDue;
extern volatile int16_t MovieDrawing;
extern MovieFrameHook MovieBeforeFrame;
extern MovieFrameHook MovieAfterFrame;
