// Picks one of `count` alternatives at random, avoiding those whose bit is set in *bits, and
// sets the chosen bit; once every bit is set the set starts empty again. The first game
// returns twice the index (to step through tables of 16-bit entries), the second game the
// index itself and, as far as it can, not the index it returned last.
#pragma once
#include <cstdint>

int16_t PickFresh(int16_t count, int16_t* bits);

// Second game only: the index PickFresh returned last, or -1.
extern int16_t lastPick;
