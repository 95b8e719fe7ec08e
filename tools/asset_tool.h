// The asset converter's commands: PNG pictures and WAV sounds to the game's ".ani",
// "backgrnd.vga" and ".8b" files, and back to PNG and WAV for inspection. Each throws
// std::runtime_error naming the file and saying what does not fit.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct PaletteRange {
    int first = 0;
    int count = 0;  // entries first to first + count - 1 of the pictures' palette
};

// Indexed PNG frames, all of one palette; pixels of index `transparent` are left out of the
// run lists.
void MakeAni(const std::vector<std::string>& framePngs, const std::string& outPath,
             PaletteRange palette, int transparent);
// An indexed PNG of at most 320 x 200 pixels.
void MakeBackground(const std::string& png, const std::string& outPath, PaletteRange palette);
// Any sound file, as 8-bit unsigned mono at `rate` (the film sound's, 8000 or 11000 Hz).
void MakeSound(const std::string& sound, const std::string& outPath, uint32_t rate);

// One PNG per frame, "<prefix>NN.png", in the file's palette over grey for the rest.
void ShowAni(const std::string& aniPath, const std::string& outPrefix);
void ShowBackground(const std::string& vgaPath, const std::string& outPng);
void ShowSound(const std::string& soundPath, const std::string& outWav, int sampleRate);
