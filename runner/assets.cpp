#include "runner/assets.h"

// Placeholders until the asset set and the movie player are wired in.
void LoadAssets(const char*, const char*) {}
void FadeOutPalette() {}
void CloseLibrary() {}
