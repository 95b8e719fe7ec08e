// The settings the configuration file and the first game's command line fill.
#pragma once
#include <cstdint>

extern int16_t scrambledFiles;
extern char libraryFileName[80];
extern char sceneFileName[80];
extern char* bufferFileName;  // heap copy, null when none
extern int16_t timingQuirk;
extern int16_t rateCorrection;
extern char pathPrefix[80];
extern int16_t showRects;
extern uint16_t readSize;
