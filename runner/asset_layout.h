// What each game's asset set and overlays differ in; each game defines it
//.
#pragma once
#include <cstdint>

struct ScreenPoint {
    int16_t x, y;
};

constexpr int kBulletIcons = 12;
constexpr int kHatIcons = 3;
constexpr int kScoreDigits = 5;
constexpr int kSoundFiles = 8;

struct AssetLayout {
    ScreenPoint bullets[kBulletIcons];  // top-left corner of each shot's icon
    ScreenPoint hats[kHatIcons];        // of each life's icon
    ScreenPoint digits[kScoreDigits];   // of each score digit, most significant first
    int16_t digitFrame[10];             // frame of "numbers.ani" for each digit
    // The effects in the order blow, empty, saved, loaded, skull, level 1, 2, 3.
    const char* soundFiles[kSoundFiles];
    uint16_t menuPictureBytes;  // "oldscrn": the movie window's part of the background
    uint16_t cursorSaveBytes;   // "saveimage2"
    // The score is drawn right after the background, before the difficulty marker.
    bool scoreWithBackground;
    // Library failures name the library after their message.
    bool libraryNamedInMessages;
};

// Where the panel's overlays stand and which sound effects are loaded.
extern const AssetLayout kAssetLayout;
