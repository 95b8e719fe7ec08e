#include "runner/assets.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/fatal.h"
#include "base/game_texts.h"
#include "base/run_flags.h"
#include "base/shutdown.h"
#include "draw/cursor_pictures.h"
#include "draw/gun_cursor.h"
#include "draw/run_list.h"
#include "draw/swap_window.h"
#include "draw/video_mode.h"
#include "machine/libc/c_heap.h"
#include "machine/pc.h"
#include "movie/frame_decoders.h"
#include "movie/movie_player.h"
#include "runner/asset_layout.h"
#include "runner/difficulty.h"
#include "runner/menu_loop.h"
#include "runner/op_assets.h"
#include "runner/overlays.h"
#include "runner/runner_globals.h"
#include "runner/runner_rules.h"
#include "runner/scene_loop.h"
#include "runner/sound_cues.h"

SoundSample soundEffects[kSoundEffectCount] = {};
const uint8_t* bulletPictures[2] = {};
const uint8_t* hatPictures[2] = {};
AniArray numberPictures = nullptr;

namespace {

constexpr uint16_t kStorageBytes = 4096;  // kept from the player's memory sizing
constexpr uint32_t kRunHeaderBytes = 4;  // length and offset words
constexpr uint32_t kSaveEndBytes = 4;

uint16_t Word(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

SoundSample LoadEffect(const char* name) {
    SoundSample sound;
    sound.samples = LoadSound(AssetPath(name), &sound.length);
    return sound;
}

// The first two frames of a file; the array goes, the frames stay.
void HoldTwoFrames(const char* name, const uint8_t* pictures[2]) {
    AniArray frames = LoadAni(AssetPath(name));
    pictures[0] = AniFrame(frames, 0);
    pictures[1] = AniFrame(frames, 1);
    machine::FreeRecord(frames);
}

// The shoot-out store starts with the start of the draw picture. Only whole records go in,
// with a save buffer's end record, so that it stays a run list that ends inside the store
// whatever the picture's size.
void CopyRunsThatFit(const uint8_t* frame, uint8_t* store, uint32_t capacity) {
    // The zero fill supplies the end record: wherever the copying stops, the next length word is
    // 0. A null frame leaves an empty run list.
    std::memset(store, 0, capacity);
    uint32_t used = 0;
    for (const uint8_t* p = frame; p && Word(p) != 0;) {
        uint32_t record = kRunHeaderBytes + Word(p);
        // With a capacity of 400 and 380 bytes used, a 16-byte record still fits (380 + 16 + 4 =
        // 400) and a 17-byte one ends the copy; later, shorter records are not tried.
        if (used + record + kSaveEndBytes > capacity) break;
        std::memcpy(store + used, p, record);
        used += record;
        p += record;
    }
}

// The store must take what the arming picture covers: a frame 0 larger than 400 bytes of
// save-under would otherwise be refused, and putting the panel back would draw whatever the
// store held.
uint32_t ShootoutStoreBytes(const uint8_t* armingPicture) {
    if (!armingPicture) return kShootoutStoreBytes;
    return std::clamp<uint32_t>(RunListSaveSize(armingPicture), kShootoutStoreBytes, 0xFFFF);
}

[[noreturn]] void LibraryFailure(int16_t status, const char* libraryName) {
    char message[128];
    switch (status) {
        case kMovieNotFound:
            std::snprintf(message, sizeof message, "Library file missing, please rerun setup\n");
            break;
        case kMovieBadHeader:
            std::snprintf(message, sizeof message, "Library file corrupted\n");
            break;
        case kMovieNoMemory:
            std::snprintf(message, sizeof message, "Not Enough Memory to run program\n");
            break;
        case kMovieVideoFailed:
            std::snprintf(message, sizeof message, "Requires VGA Display to run\n");
            break;
        default:
            // The cast keeps a negative status to four hex digits: -2 prints as FFFE.
            std::snprintf(message, sizeof message, "Fatal Error %04X, Report to %s\n",
                          unsigned(uint16_t(status)), kGameTexts.makerName);
            break;
    }
    if (kAssetLayout.libraryNamedInMessages) FatalErrorFormat("%s%s", message, libraryName);
    FatalError(message);
}

}  // namespace

void LoadAssetFiles() {
    globalZone = &MainMenu;

    oldscrnSize = kAssetLayout.menuPictureBytes;
    oldscrn = static_cast<uint8_t*>(AllocOrDie(uint16_t(oldscrnSize), "oldscrn"));
    std::memset(oldscrn, 0, oldscrnSize);

    for (int i = 0; i < kSoundEffectCount; ++i)
        soundEffects[i] = LoadEffect(kAssetLayout.soundFiles[i]);
    BlowCue = PlayBlow;

    AniArray gunFrames = LoadAni(AssetPath(kAniFileNames[kGunAni]));
    for (int i = 0; i < kGunPictureSlots; ++i) gunPictures[i] = AniFrame(gunFrames, i);
    machine::FreeRecord(gunFrames);  // the frames stay; only the array of their starts goes
    auto* cursorBuffer =
        static_cast<uint8_t*>(AllocOrDie(kAssetLayout.cursorSaveBytes, "saveimage2"));
    SetCursorSaveBuffer(cursorBuffer, kAssetLayout.cursorSaveBytes);

    HoldTwoFrames(kAniFileNames[kBulletAni], bulletPictures);
    HoldTwoFrames(kAniFileNames[kHatAni], hatPictures);
    HoldTwoFrames(kAniFileNames[kShootoutAni], shootoutPictures);

    shootoutSaveSize = ShootoutStoreBytes(shootoutPictures[0]);
    shootoutSave = static_cast<uint8_t*>(AllocOrDie(uint16_t(shootoutSaveSize), "so_store"));
    CopyRunsThatFit(shootoutPictures[1], shootoutSave, shootoutSaveSize);

    AniArray knifeFrames = LoadAni(AssetPath(kAniFileNames[kKnifeAni]));
    knifePicture = AniFrame(knifeFrames, 0);
    uint32_t markerBytes = 0;
    uint8_t* markerBuffer = SaveForAni(knifeFrames, &markerBytes);
    SetMarkerSaveBuffer(markerBuffer, markerBytes);
    machine::FreeRecord(knifeFrames);

    AniArray holeFrames = LoadAni(AssetPath(kAniFileNames[kHoleAni]));
    holePicture = AniFrame(holeFrames, 0);
    machine::FreeRecord(holeFrames);

    numberPictures = LoadAni(AssetPath(kAniFileNames[kNumbersAni]));
}

void LoadAssets(const char* libraryFile, const char* bufferFile) {
    LoadAssetFiles();
    char library[80];
    std::snprintf(library, sizeof library, "%s", libraryFile);

    // Held while the player sizes its buffers, so that they leave this much free.
    void* storage = AllocOrDie(kStorageBytes, "storage");
    int16_t status = MovieCall(kMovieInit, library, kRunnerRules.windowX,
                               kRunnerRules.windowBottom, &framesShown, bufferFile, 0);
    if (status != kMovieOk) LibraryFailure(status, library);
    machine::Free(storage);
    FetchFont();
    videoModeSet = 1;
    libraryOpen = 1;
    RegisterUndo(kUndoLibrary, CloseLibrary, &libraryOpen, FadeOutPalette);
    RegisterUndo(kUndoVideoMode, RestoreTextMode, &videoModeSet);

    // The background is drawn while its colours are still black, then faded in.
    BlackOutUpperColours();
    LoadBackground(AssetPath(kBackgroundFileName));
    if (kAssetLayout.scoreWithBackground) ShowScore();
    ShowLevelMarker(int16_t(uint32_t(DIFFICULTY) & 0xFFFF), 0);
    SwapWindow(oldscrn, oldscrnSize);
    {
        machine::InterruptsOff off;
        NewGameCounters();
        ShowGunCursor();
    }
    FadeInPalette();
    InstallDecoders();
    MovieBeforeFrame = CursorBeforeFrame;
    MovieAfterFrame = CursorAfterFrame;
}

void InstallDecoders() {
    static const struct {
        uint16_t type;
        FrameDecoder decoder;
    } kDecoders[] = {
        {kChunkRaw, DecodeRaw},          {kChunkRuns, DecodeRuns},
        {kChunkRunsDouble, DecodeRunsDouble}, {kChunkRunsWide, DecodeRunsWide},
        {kChunkMasks, DecodeMasks},      {kChunkMasksDouble, DecodeMasksDouble},
        {kChunkMasksWide, DecodeMasksWide},
    };
    // For this call the decoder travels in the name argument and the chunk type in the one that
    // otherwise carries windowX.
    for (const auto& entry : kDecoders)
        MovieCall(kMovieSetDecoder, entry.decoder, int16_t(entry.type), 0, nullptr, nullptr, 0);
}

void CloseLibrary() { MovieCall(kMovieTerm, nullptr, 0, 0, nullptr, nullptr, 0); }
