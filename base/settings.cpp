/*
 * Defines the settings with the values that hold until something else is stored.
 */
#include "base/settings.h"

int16_t scrambledFiles = 0;
char libraryFileName[80] = "";
char sceneFileName[80] = "";
char* bufferFileName = nullptr;
int16_t timingQuirk = 0;
int16_t rateCorrection = 0;
char pathPrefix[80] = "";
int16_t showRects = 0;
uint16_t readSize = 32768;
