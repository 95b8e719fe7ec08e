#include "movie/movie_player.h"

int16_t MovieFrameStep = 0;
uint32_t MovieNextDue = 0;
volatile int16_t MovieDrawing = 0;
MovieFrameHook MovieBeforeFrame = nullptr;
MovieFrameHook MovieAfterFrame = nullptr;
