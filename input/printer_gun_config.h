// "GUN.CFG": the detected guns, the port, and each gun's conversion constants, as text lines
// "TotalGuns=1", "Port=0x378", "delay_for_first1=...", "scan_width1=...", "wrap_val1=...".
#pragma once
#include <cstdint>

inline constexpr char kGunConfigName[] = "GUN.CFG";

// The gunsPresent mask; -1 when the file cannot be opened, -2 when it does not cover every
// gun present or gives a gun present constants that no calibration gives.
int16_t GunConfigRead(const char* name);
// 0, or -1 when the file cannot be created.
int16_t GunConfigWrite(const char* name);
