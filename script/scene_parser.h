// Reads the scene file into the scene, zone and message records, or ends the program
// with a message that says where the file is wrong.
#pragma once

// Longest names: a scene's movie name adds ".mm" to it in an 80-byte file name, and zone
// names are copied into 80-byte buffers.
constexpr int kMaxSceneName = 76;
constexpr int kMaxZoneName = 79;

void ParseSceneFile(const char* fileName);
