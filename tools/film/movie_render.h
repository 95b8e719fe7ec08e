// Plays a movie, or a library's entry, through the engine's own player on an emulated PC
// without a window, as the game plays it.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "machine/machine.h"
#include "machine/sound_sink.h"

struct RenderRequest {
    std::string file;                  // host path of a movie or library file
    std::optional<std::string> scene;  // library entry, named as a scene (".mm" appended)
    int16_t windowX = 56;
    int16_t bottomMargin = 32;
    machine::TimeMode timeMode = machine::TimeMode::kFast;
    // Free conventional memory when the game starts, which sizes the player's ring.
    uint32_t freeConventionalKb = machine::MachineSettings{}.freeConventionalKb;
    // A front end to play through (a window with sound): the machine's sound goes to `sound`,
    // and `attach` joins the machine once it is built. Neither is needed.
    machine::SoundSink* sound = nullptr;
    std::function<void(machine::Machine&)> attach;
};

// Called with the frame's number (1 for the first) and the screen as 320 x 200 x 3 bytes of
// 8-bit red, green, blue.
using FrameSink = std::function<void(int frame, const uint8_t* rgb)>;

// Calls `sink` once the movie is open and after every step that showed a frame. Throws
// std::runtime_error naming the file when the player refuses it.
void PlayThroughEngine(const RenderRequest& request, const FrameSink& sink);
