// The second game's names for its numbered scenes, written out here so that a test sees
// when the game's own table changes.
#pragma once
#include <map>
#include <string>

namespace test_support {

// The highest scene number the second game's rules name.
constexpr int kSecondGameLastScene = 311;

// The scene name the second game gives a number.
inline std::string SecondGameName(int n) {
    static const std::map<int, const char*> kSuffixed = {
        {1, "scene1aa"},   {31, "scen31a"},   {34, "scen34a"},   {41, "scen41a"},
        {42, "scen42a"},   {67, "scen67a"},   {85, "scen85a"},   {106, "scen106a"},
        {118, "scen118a"}, {171, "scen171a"}, {180, "scen180a"}, {181, "scen181a"},
        {182, "scen182a"}, {197, "scen197a"}, {199, "scen199a"}, {201, "scen201a"},
        {203, "scen203a"}, {227, "scen227a"}, {244, "scen244a"}, {253, "scen253a"},
        {287, "scen287a"}, {288, "scen288a"}, {295, "scen295a"}, {296, "scen296a"},
    };
    auto suffixed = kSuffixed.find(n);
    return suffixed != kSuffixed.end() ? suffixed->second : "scene" + std::to_string(n);
}

}  // namespace test_support
