#pragma once
// The gift chest's 3D stage, far from the levels: the chest model, the stands
// for a won car, steering wheel and gear knob, and the chest camera that draws
// the stage into the picture the chest sub-panel shows.
namespace platform {
class Engine;
}

namespace ui {

class GuiManager;

// Fills the chest sub-panel's stands and templates and the camera manager's
// chest camera (when there is a camera manager).
void BuildGiftChestStage(platform::Engine& engine, GuiManager& gui);

}  // namespace ui
