// The asset set: the sound effects and overlay pictures, loaded once before the first scene
// with the background, and the movie library the game plays from.
#pragma once
#include <cstdint>

#include "runner/asset_files.h"
#include "runner/palette_fades.h"

struct SoundSample {
    uint8_t* samples;
    uint16_t length;
};

// The effects, in the order of AssetLayout::soundFiles (runner/asset_layout.h).
enum SoundEffect : int16_t {
    kSoundBlow,
    kSoundEmpty,
    kSoundSaved,
    kSoundLoaded,
    kSoundSkull,
    kSoundLevel1,
    kSoundLevel2,
    kSoundLevel3,
    kSoundEffectCount,
};

// The save-under the shoot-out's arming picture (frame 0 of shootout.ani) is given at the
// least ("so_store").
constexpr uint16_t kShootoutStoreBytes = 400;

// The held assets; empty until LoadAssets has loaded them (a null picture draws nothing).
extern SoundSample soundEffects[kSoundEffectCount];
extern const uint8_t* bulletPictures[2];  // shot loaded, shot spent
extern const uint8_t* hatPictures[2];     // life, life lost
extern AniArray numberPictures;           // score digits

// Loads every asset and starts the movie player on the library; on success sets
// libraryOpen and videoModeSet, and registers the undo of both. Every failure is fatal.
void LoadAssets(const char* libraryFile, const char* bufferFile);
// Its first part: the pictures, sounds and save buffers, before the player starts.
void LoadAssetFiles();
// Gives the movie player the game's decoder for every frame chunk type.
void InstallDecoders();
// Closes the movie library (the player's MovieTerm).
void CloseLibrary();
