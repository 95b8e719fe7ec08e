// The asset converter's commands: pictures and sounds to the game's ".ani",
// "backgrnd.vga" and ".8b" files, and back to PNG and WAV for inspection. Each throws
// std::runtime_error naming the file and saying what does not fit.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/assets/part_colours.h"

// Frames of any picture files (ReadPicture), fitted to the palette part (FitToPart, which
// says how); pixels of index `transparent` are left out of the run lists. What was reduced
// or lay outside the part is told on standard error.
void MakeAni(const std::vector<std::string>& framePngs, const std::string& outPath,
             PaletteRange palette, int transparent);
// A picture of at most 320 x 200 pixels, fitted to the palette part as MakeAni's frames.
void MakeBackground(const std::string& png, const std::string& outPath, PaletteRange palette);
// Any sound file, as 8-bit unsigned mono at `rate` (the film sound's, 8000 or 11000 Hz).
void MakeSound(const std::string& sound, const std::string& outPath, uint32_t rate);

// One PNG per frame, "<prefix>NN.png", in the file's palette over grey for the rest.
void ShowAni(const std::string& aniPath, const std::string& outPrefix);
void ShowBackground(const std::string& vgaPath, const std::string& outPng);
void ShowSound(const std::string& soundPath, const std::string& outWav, int sampleRate);
