#pragma once
// The interface's own wording: the labels whose text the game chooses, and the
// level captions built from them. {0} marks where the number goes.
#include <string>
#include <string_view>

namespace ui {

namespace Labels {
// Main menu and play screen.
inline constexpr std::string_view LevelNumber = "LEVEL {0}";
// Level-passed screen.
inline constexpr std::string_view LevelCompleted = "LEVEL {0} COMPLETED!";
// Prices paid by watching a video.
inline constexpr std::string_view Free = "FREE";
// Settings switches.
inline constexpr std::string_view On = "ON";
inline constexpr std::string_view Off = "OFF";
// A purchase the player cannot pay for.
inline constexpr std::string_view NeedMoreCoins = "NOT ENOUGH COINS";
}  // namespace Labels

// `label` with every {0} replaced by `value`.
std::string FillLabel(std::string_view label, std::string_view value);
// "LEVEL {0}" with the plain number (main menu, play screen).
std::string LevelNumberText(int level);
// "LEVEL {0:D2}" (the interface controller's caption): LEVEL 07, LEVEL 123.
std::string LevelCaptionText(int level);
// The level-passed caption for level `level`.
std::string LevelCompletedText(int level);

}  // namespace ui
