// Scenes the game rules reach by fixed names: a scene file without one of them cannot go on.
#pragma once

#include "script/scene_records.h"

// The Scene of that name in sceneList; without one the game ends through FatalError with
// `message`.
Scene* SceneOrDie(const char* name, const char* message);
// The Scene of that name, or null: for the few scenes a game may do without.
Scene* SceneOrNone(const char* name);

// The text of a scene's INSOP argument, or "" when the scene file gave a number there, so
// that a look-up by it fails cleanly instead of reading through a number.
const char* InsopText(const Scene* scene);
