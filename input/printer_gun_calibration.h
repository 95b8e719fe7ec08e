// Calibration of the printer-port gun: the player aims at a marker in three corners of the
// screen in turn; the mean counts there give the gun's conversion constants.
#pragma once
#include <cstdint>

#include "input/printer_gun.h"

// Called with each marker's position as it is drawn (null: nobody is told). The calibration
// tool's automatic mode aims the emulated gun from here.
extern void (*gunMarkerShown)(int16_t x, int16_t y);

// Sets gun g's (0 or 1) constants from n samples at each corner marker, drawn in the colour.
// The wait for each sample lasts as long as the player takes, but ends with -1 when the box
// stops answering (its identification byte is gone); 0 when calibrated.
int16_t GunCalibrate(uint8_t colour, int16_t samples, int16_t g);
// Every gun present, 10 samples each, with flashColour; -1 when a gun's box stopped answering.
int16_t GunCalibrateAll();

// Whether the calibration above could have given these constants: a delay of minus a mean
// count, a wrap value of 0 or of a count plus the margin, a scan width of a positive count
// difference over the lines between the markers. Others (a damaged or hand-made GUN.CFG, a gun
// never calibrated) would aim anywhere.
bool GunConstantsCalibrated(const GunConstants& k);
