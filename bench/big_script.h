// A scene file of 400 scenes and 1,000 zones, as big as a game's script gets, for the
// benchmarks of its reader and its checker.
#pragma once
#include <string>

namespace bench {
constexpr int kScenes = 400;
constexpr int kZones = 1000;

inline std::string BigScript() {
    std::string text = "* generated: " + std::to_string(kScenes) + " scenes\n";
    text += "MSG hints aim 1 2 reload 3 4 END\n";
    for (int z = 0; z < kZones; ++z) {
        // Spreads the zones evenly, three and two by turns: zones 0-2 go to scene 0, 3-4 to scene
        // 1, 5-7 to scene 2.
        int scene = z * kScenes / kZones;
        text += "ZONE zone" + std::to_string(z) + " " + std::to_string(10 + z) + " " +
                std::to_string(90 + z) + "\n";
        // Links only zones of the same scene, so each chain ends at its scene's last zone and zone
        // 999 names no zone 1000.
        if ((z + 1) * kScenes / kZones == scene) text += "  NEXT zone" + std::to_string(z + 1) + "\n";
        text += "  PTRFB BULLETHOLE\n";
        // The modulo keeps targets within the scenes that exist: scene 399 leads to scene0.
        text += "  RECT 10 20 60 90 scene" + std::to_string((scene + 1) % kScenes) + " 100 NEWSCENE 0\n";
        text += "  RECT 200 20 260 90 scene" + std::to_string((scene + 7) % kScenes) + " 0 KILLMAN 0\n";
        text += ";\n";
    }
    for (int s = 0; s < kScenes; ++s) {
        // Rounds up to match the division above: scene 1 gives (1000 + 399) / 400 = 3, its first
        // zone.
        int firstZone = (s * kZones + kScenes - 1) / kScenes;
        // Ranges follow on without overlap: 1-300, then 301-600.
        text += "SCENE scene" + std::to_string(s) + " " + std::to_string(1 + s * 300) + " " +
                std::to_string(300 + s * 300) + "\n";
        text += "  NEXT scene" + std::to_string((s + 1) % kScenes) + "\n";
        text += "  ZONES zone" + std::to_string(firstZone) + "\n";
        text += "  PREOP PAUSE 30\n  SHOWMSG DEFAULT hints\n  INSOP SHOOTPAST scene" +
                std::to_string((s + 3) % kScenes) + "\n";
        text += "  DATA 45 town . \n  SCNSCR DEFAULT 250\n  NXTSCN DEFAULT\n;\n";
    }
    return text + "START scene0\nEND\n";
}

}  // namespace bench
