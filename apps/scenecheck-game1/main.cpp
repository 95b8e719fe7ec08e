// The scene checker with the first game's rules and op tables; `scenecheck` starts it.
#include "tools/check/scene_check_main.h"

int main(int argc, char** argv) { return SceneCheckMain(argc, argv); }
