// The asset files: ".8b" sounds, ".ani" pictures and the "backgrnd.vga" background, looked
// up under the configured path prefix. Every failure is fatal and names the file.
#pragma once
#include <cstdint>

// The frames of an ".ani" file in load order, ended by a null pointer. The frames are run
// lists in one block that stays; the array itself may be freed.
using AniArray = const uint8_t**;

constexpr int kAniMaxFrames = 50;

// The picture files of the asset set, in the order they are loaded, and the background.
enum AniFile : uint8_t {
    kGunAni, kBulletAni, kHatAni, kShootoutAni, kKnifeAni, kHoleAni, kNumbersAni, kAniFileCount,
};
extern const char* const kAniFileNames[kAniFileCount];
extern const char kBackgroundFileName[];

// Palette parts of the ".ani" and ".vga" files: 6-bit red, green, blue for every entry; the
// fades cover entries paletteLow to paletteHigh - 1.
extern uint8_t paletteTable[768];
extern int16_t paletteLow;   // 255 until a palette part is loaded
extern int16_t paletteHigh;  // 0 until a palette part is loaded

// pathPrefix followed by the name, in a buffer shared by all callers (valid until the next
// call).
const char* AssetPath(const char* name);
// The whole file (its length taken as 16 bits); fatal when it cannot be opened.
uint8_t* LoadSound(const char* path, uint16_t* length);
// The file's frames; its palette part goes into paletteTable. Fatal when the file cannot be
// opened, holds more than 50 frames or does not end with a whole frame.
AniArray LoadAni(const char* path);
// The frame at `index`, or null past the last frame (or for no array).
const uint8_t* AniFrame(AniArray frames, int index);
// A save buffer (label "SaveForAni") big enough for any frame of the array, and its size.
uint8_t* SaveForAni(AniArray frames, uint32_t* size);
// Loads the palette part and draws the picture, bottom row first; fatal when the file cannot
// be opened, is cut short or is larger than the screen.
void LoadBackground(const char* path);
