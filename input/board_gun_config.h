// "lightgun.cal": the board's gun offsets, gun polarity, IRQ number and address block, one
// "key: value" a line; a line beginning with "end" (any case) ends it.
#pragma once
#include <cstdint>

// Sets the defaults, then reads the file over them: 0, or -1 when it cannot be opened.
// A null name sets the defaults only.
int16_t LightGunReadCal(const char* name);
// 0 written, 1 a line failed, -1 not created; a null name writes nothing and gives 0.
int16_t LightGunWriteCal(const char* name);
