// The mouse as input device, through the mouse driver (int 33h). The driver calls
// MouseEventHandler at interrupt time; the main loop polls the flags it sets.
#pragma once
#include <cstdint>

#include "machine/regs.h"

// Set to 1 by the event handler, cleared by the routine that consumes them. The release
// flags are recorded and not consumed.
extern int16_t mouseLeftPressed;
extern int16_t mouseLeftReleased;
extern int16_t mouseRightPressed;
extern int16_t mouseRightReleased;

// Ends the program with "No mouse installed\n" when no driver answers.
void MouseStart();
void MouseStop();
// Reports a left press once, at the position where the button went down.
int16_t MouseTrigger(int16_t* x, int16_t* y);
// A right press reloads once the aim of a button event is in the game's reload area.
int16_t MouseWeaponDown();

// Called by the driver with AX = event mask, BX = buttons, CX = x (0..639), DX = y.
void MouseEventHandler(machine::Regs& regs);
