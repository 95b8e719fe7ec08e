#include "tools/demo/demo_sound.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "tools/film/sound_reader.h"

namespace {

// What the card really plays at that rate, so that pitches and lengths come out right.
constexpr double kRate = CardSampleRate(kDemoSoundRate);
constexpr double kPi = 3.14159265358979323846;
constexpr double kSecondsPerFrame = kFilmStep / 30.0;
constexpr size_t kLongestEffect = 4096;

// Sound is made as signed levels around 0, then turned into the card's unsigned bytes.
using Track = std::vector<double>;

// The same noise on every build: a fixed generator, seeded per sound.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    double Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return double(state_ >> 8) / double(1 << 23) - 1.0;
    }

private:
    uint32_t state_;
};

uint32_t Seed(const std::string& text) {
    uint32_t h = 2166136261u;
    for (char c : text) h = (h ^ uint8_t(c)) * 16777619u;
    return h;
}

size_t At(double seconds) { return size_t(seconds * kRate); }

// Adds `part` into `track` from sample `at`, as far as the track goes.
void Mix(Track& track, const Track& part, size_t at) {
    for (size_t i = 0; i < part.size() && at + i < track.size(); ++i) track[at + i] += part[i];
}

// Noise through a one-pole low-pass: the lower `smooth` (0 to 1), the deeper the rumble.
Track Rumble(size_t length, double smooth, double level, Noise& noise) {
    Track t(length);
    double y = 0;
    for (size_t i = 0; i < length; ++i) {
        y += smooth * (noise.Next() - y);
        t[i] = y * level;
    }
    return t;
}

// Wind: a deep rumble that swells and fades.
Track Wind(size_t length, Noise& noise) {
    Track t = Rumble(length, 0.04, 260, noise);
    for (size_t i = 0; i < length; ++i) t[i] *= 0.55 + 0.45 * std::sin(2 * kPi * 0.35 * i / kRate);
    return t;
}

// A gunshot: a crack of noise that dies away over a low boom.
Track Shot(double seconds, double level, Noise& noise) {
    Track t(At(seconds));
    double y = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        double s = i / kRate;
        y += 0.5 * (noise.Next() - y);
        t[i] = level * (y * std::exp(-s / 0.035) + 0.6 * std::sin(2 * kPi * 70 * s) *
                                                       std::exp(-s / 0.08));
    }
    return t;
}

// A hoof on hard ground: a short knock.
Track Clop(Noise& noise) {
    Track t(At(0.05));
    double y = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        double s = i / kRate;
        y += 0.3 * (noise.Next() - y);
        t[i] = (40 * y + 30 * std::sin(2 * kPi * 140 * s)) * std::exp(-s / 0.012);
    }
    return t;
}

// A gallop: three hoofbeats to a stride.
void Hooves(Track& track, Noise& noise) {
    const double kStride = 0.42;
    for (double s = 0; At(s) < track.size(); s += kStride)
        for (double beat : {0.0, 0.09, 0.17}) Mix(track, Clop(noise), At(s + beat));
}

// A note of a square wave, softened at both ends.
Track Note(double frequency, double seconds, double level) {
    Track t(At(seconds));
    for (size_t i = 0; i < t.size(); ++i) {
        double phase = std::fmod(frequency * i / kRate, 1.0);
        double envelope = std::min({1.0, i / (0.01 * kRate), (t.size() - i) / (0.04 * kRate)});
        t[i] = (phase < 0.5 ? level : -level) * envelope;
    }
    return t;
}

// Notes one after another, each `seconds` long (a frequency of 0 rests).
Track Melody(const std::vector<double>& frequencies, double seconds, double level) {
    Track t;
    for (double f : frequencies) {
        Track note = f > 0 ? Note(f, seconds, level) : Track(At(seconds));
        t.insert(t.end(), note.begin(), note.end());
    }
    return t;
}

std::vector<uint8_t> Bytes8(const Track& track) {
    std::vector<uint8_t> out(track.size());
    for (size_t i = 0; i < track.size(); ++i)
        out[i] = uint8_t(std::clamp(128.0 + track[i], 0.0, 255.0));
    return out;
}

enum class Bed { kWind, kRide, kRoom, kQuiet };

const struct {
    Backdrop backdrop;
    Bed bed;
} kBeds[] = {
    {Backdrop::kTitle, Bed::kWind},   {Backdrop::kStreet, Bed::kRide},
    {Backdrop::kSaloon, Bed::kRoom},  {Backdrop::kStable, Bed::kRoom},
    {Backdrop::kOffice, Bed::kRoom},  {Backdrop::kBank, Bed::kRoom},
    {Backdrop::kDesert, Bed::kWind},  {Backdrop::kMine, Bed::kWind},
    {Backdrop::kMap, Bed::kQuiet},    {Backdrop::kTrail, Bed::kRide},
    {Backdrop::kHideout, Bed::kWind}, {Backdrop::kHotel, Bed::kRoom},
    {Backdrop::kDeath, Bed::kQuiet},  {Backdrop::kGameOver, Bed::kQuiet},
    {Backdrop::kEnding, Bed::kRide},  {Backdrop::kStagecoach, Bed::kRide},
    {Backdrop::kMission, Bed::kWind}, {Backdrop::kVillage, Bed::kRoom},
    {Backdrop::kFarm, Bed::kWind},    {Backdrop::kCave, Bed::kWind},
    {Backdrop::kTrain, Bed::kRide},   {Backdrop::kCamp, Bed::kWind},
};

Bed BedOf(Backdrop backdrop) {
    for (const auto& row : kBeds)
        if (row.backdrop == backdrop) return row.bed;
    return Bed::kQuiet;
}

// The title's tune rises, the end's comes home; a death gets two low notes.
const std::vector<double> kTitleTune = {392, 523, 659, 784, 659, 523, 587, 392, 0, 523};
const std::vector<double> kEndTune = {523, 659, 784, 1047, 0, 784, 880, 1047};
const std::vector<double> kDeathTune = {220, 165};

// The spoken lines, by the caption of the films that speak them (both games' films).
const struct {
    const char* caption;
    const char* line;
} kSpokenLines[] = {
    {"DUSKRIDER|MENU: LEVELS", "Duskrider."},
    {"DUSKRIDER II|MENU, THEN NEW", "Duskrider two."},
    {"SHOOT-OUT! ON|DRAW: RELOAD", "Wait for it."},
    {"SHOOT-OUT! WHEN IT|SAYS DRAW: RELOAD", "Wait for it."},
    {"THE LEADER! ON|DRAW: RELOAD", "So, you found me."},
    {"THE TOWN IS SAFE|SCORE: SEE BELOW", "The town is safe. Thank you, stranger."},
    {"YOU WON! THE END|YOUR SCORE: BELOW", "You did it, partner."},
    {"YOU'RE HIT!|NO LIVES LEFT", "No lives left."},
    {"GAME OVER|MENU, THEN GO ON", "Game over."},
};

// The line spoken by espeak-ng at `wordsPerMinute`, at the card's rate, without the silence
// around it; empty when it cannot be made.
Track Spoken(const std::string& line, int wordsPerMinute = 140) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("duskrider-speech-" + std::to_string(Seed(line)) +
                                                "-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path text = dir / "line.txt", wav = dir / "line.wav";
    std::ofstream(text) << line;
    // The line goes through a file, so nothing of it reaches the shell.
    std::string command = "espeak-ng -v en-us -s " + std::to_string(wordsPerMinute) + " -f '" +
                          text.string() + "' -w '" + wav.string() + "' >/dev/null 2>&1";
    Track t;
    if (std::system(command.c_str()) == 0) {
        SoundFileReader reader(wav.string(), kDemoSoundRate);
        uint8_t block[4096];
        for (size_t n; (n = reader.Read(block, sizeof block)) > 0;)
            for (size_t i = 0; i < n; ++i)
                if (!t.empty() || std::abs(int(block[i]) - 128) > 2)
                    t.push_back((double(block[i]) - 128) * 0.9);
        while (!t.empty() && std::abs(t.back()) < 2) t.pop_back();
    }
    fs::remove_all(dir);
    return t;
}

const char* SpokenLine(const std::string& caption) {
    for (const auto& row : kSpokenLines)
        if (caption == row.caption) return row.line;
    return nullptr;
}

}  // namespace

bool SpeechAvailable() { return std::system("espeak-ng --version >/dev/null 2>&1") == 0; }

WavSound DemoFilmSound(const DemoScene& scene, const DemoVoice& voice) {
    Noise noise(Seed(scene.name));
    Track track(At(scene.frames * kSecondsPerFrame));
    switch (BedOf(scene.backdrop)) {
        case Bed::kWind: Mix(track, Wind(track.size(), noise), 0); break;
        case Bed::kRide:
            Mix(track, Rumble(track.size(), 0.05, 90, noise), 0);
            Hooves(track, noise);
            break;
        case Bed::kRoom: Mix(track, Rumble(track.size(), 0.15, 40, noise), 0); break;
        case Bed::kQuiet: break;
    }
    if (scene.backdrop == Backdrop::kTitle) Mix(track, Melody(kTitleTune, 0.22, 28), At(0.2));
    if (scene.backdrop == Backdrop::kEnding) Mix(track, Melody(kEndTune, 0.25, 28), At(0.2));
    if (scene.backdrop == Backdrop::kDeath) Mix(track, Melody(kDeathTune, 0.4, 30), 0);
    // An outlaw who is not hit in time fires on the frame after his last live one.
    for (const DemoTarget& t : scene.targets)
        if (t.look == Look::kOutlaw && !t.op.empty() && t.to + 1 < scene.frames)
            Mix(track, Shot(0.4, 110, noise), At((t.to + 1) * kSecondsPerFrame));
    if (voice.speech)
        if (const char* line = SpokenLine(scene.shows))
            Mix(track, Spoken(line), At(0.3));
    return {kDemoSoundRate, Bytes8(track)};
}

std::vector<DemoEffect> DemoEffects(const DemoVoice& voice) {
    Noise noise(Seed("effects"));
    Track click = Shot(0.03, 50, noise);
    Mix(click, Note(2000, 0.01, 40), 0);
    Track skull = Track(At(0.36));
    for (size_t i = 0; i < skull.size(); ++i) {
        double s = i / kRate, f = 420 - 700 * s + 25 * std::sin(2 * kPi * 9 * s);
        skull[i] = 60 * std::sin(2 * kPi * f * s) * std::min(1.0, (skull.size() - i) / 800.0);
    }
    auto beeps = [](int count) {
        Track t;
        for (int k = 0; k < count; ++k) {
            Track beep = Melody({880, 0}, 0.08, 40);
            t.insert(t.end(), beep.begin(), beep.end());
        }
        return t;
    };
    std::vector<std::pair<std::string, Track>> made = {
        // Shorter than the quickest shots follow each other: a film ends only once no effect
        // plays, so back-to-back effects would hold it.
        {"blow.8b", Shot(0.09, 100, noise)},
        {"empty.8b", click},
        {"saved.8b", Melody({523, 659, 784}, 0.11, 35)},
        {"loaded.8b", Melody({784, 659, 523}, 0.11, 35)},
        {"skull.8b", skull},
    };
    const char* const kLevels[] = {"deputy", "sheriff", "marshall"};
    for (int level = 0; level < 3; ++level) {
        // Quick, so that the word fits the effect buffer.
        Track cue = voice.speech ? Spoken(level == 2 ? "marshal" : kLevels[level], 250) : Track();
        made.push_back({std::string(kLevels[level]) + ".8b", cue.empty() ? beeps(level + 1) : cue});
    }
    std::vector<DemoEffect> effects;
    for (auto& [name, track] : made) {
        if (track.size() > kLongestEffect) track.resize(kLongestEffect);
        effects.push_back({name, Bytes8(track)});
    }
    return effects;
}
