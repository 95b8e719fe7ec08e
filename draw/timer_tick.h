// The game's hook on the BIOS user timer tick (int 1Ch, about 18.2 times a second), the clock
// of the gun cursor's short animations: empty gun, recoil, and the picture after a reload.
#pragma once

// Saves the current 1Ch vector and points 1Ch at TickHandler, through DOS; every way out
// puts it back once timerHooked is set.
void HookTick();
// Puts the saved vector back.
void UnhookTick();
// The interrupt routine itself; it does not chain to the previous handler.
void TickHandler();
