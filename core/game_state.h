/*
 * Names the states of the game's flow and gives each a fixed text; a value outside them, such as
 * one cast from an integer, gives "?".
 */
#pragma once
// The game-state machine's states.
#include <string_view>

namespace core {

enum class GameState { MainMenu = 0, Loading = 1, Playing = 2, LevelPassed = 3, GameOver = 4 };

constexpr std::string_view ToString(GameState state) {
  switch (state) {
    case GameState::MainMenu:
      return "MainMenu";
    case GameState::Loading:
      return "Loading";
    case GameState::Playing:
      return "Playing";
    case GameState::LevelPassed:
      return "LevelPassed";
    case GameState::GameOver:
      return "GameOver";
  }
  return "?";
}

}  // namespace core
