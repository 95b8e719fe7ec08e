// The asset set and the movie library the game plays from.
#pragma once

// Loads every asset and starts the movie player on the library; on success sets
// libraryOpen and videoModeSet. Every failure is fatal.
void LoadAssets(const char* libraryFile, const char* bufferFile);
// Fades the palette to black (64 steps), as the game does before leaving from the menu.
void FadeOutPalette();
// Closes the movie library (the player's MovieTerm).
void CloseLibrary();
// The empty gun: its sound, and the empty-gun cursor for three timer ticks.
void EmptyClick();
