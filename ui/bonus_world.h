#pragma once
// The bonus schedule of the scene "Game" with its offer scenes: one bonus
// environment per bonus type (built from primitives), each with its animated
// character, and the schedule's hooks into the game manager and the interface.
namespace platform {
class Engine;
}

namespace ui {

class BonusLevelManager;
class GuiManager;

BonusLevelManager& BuildBonusLevels(platform::Engine& engine, GuiManager& gui);

}  // namespace ui
