#pragma once
// The game's two scenes. "Intro" holds the start-up component; "Game" is
// assembled in app/scenes/.
namespace core {

inline constexpr const char* kIntroScene = "Intro";
inline constexpr const char* kGameScene = "Game";

}  // namespace core
