#pragma once
// The game's two scenes. "Intro" holds the start-up component; "Game" is built
// by code, one function per group of objects, in the order they must wake.
#include "core/flow/scene_names.h"

namespace platform {
class Engine;
}

namespace core {

// Registers "Intro" and "Game" with the engine; the caller then loads "Intro".
void RegisterGameScenes(platform::Engine& engine);

// The groups of the scene "Game". Everything built here wakes together once
// the whole scene exists, so hooks set by a later group are in place when the
// game manager wakes.
void BuildGameScene(platform::Engine& engine);
void BuildGameManager(platform::Engine& engine);

}  // namespace core
