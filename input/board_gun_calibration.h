// Checking and calibrating the light-gun board: the player shoots at the screen; a shot with
// the key c pressed before it moves the gun's offsets so that the shot lands in the middle.
// q ends. The timing report prints what the board's positions are computed from.
#pragma once
#include <cstdint>

// The result of LightGunWriteCal with the name when a calibration was taken, else 0.
int16_t LightGunCalibrate(const char* name);
// To standard output when toStdout is not 0, else to the first serial port.
void LightGunReport(int16_t toStdout);
