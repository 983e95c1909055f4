/*
 * Registers the builders of the two scenes and puts the game scene together in code. The game
 * manager comes first, because later steps set hooks on it or take it as an argument; driving then
 * needs the cameras, and the interface needs driving's car configuration. What one group makes and
 * another uses is joined in BuildGameScene, so the order of its calls follows these dependencies.
 */
#include "app/scenes/scenes.h"

#include "core/config.h"
#include "core/flow/game_manager.h"
#include "core/flow/intro.h"
#include "core/registry.h"
#include "gameplay/camera_manager.h"
#include "gameplay/driving_scene.h"
#include "ui/shop_manager.h"
#include "ui/bonus_world.h"
#include "ui/gift_chest_stage.h"
#include "ui/interface_builder.h"
#include "ui/shop_scene.h"
#include "gameplay/level_info.h"
#include "gameplay/player_car_rig.h"
#include "platform/base/log.h"
#include "platform/debug/options.h"
#include "platform/engine/engine.h"
#include "ui/interface_builder.h"
#include "ui/shop_manager.h"
#include "ui/shop_scene.h"
#include "gameplay/parking_percentage_ui_controller.h"
#include "gameplay/player_car_rig.h"
#include "gameplay/tutorial_manager.h"
#include "services/debug_options.h"
#include "services/vibration_manager.h"
#include "ui/gui_manager.h"

namespace core {

namespace {

void BuildIntroScene(platform::Engine& engine) { engine.CreateObject("Intro").AddComponent<Intro>(); }

}  // namespace

void BuildGameManager(platform::Engine& engine) {
  GameManager& manager = engine.CreateObject("GameManager").AddComponent<GameManager>();
  std::string error;
  // The manager exists even when the level information fails to load: the error is logged,
  // LevelInfo keeps its default and building goes on.
  if (const auto info = gameplay::LevelInfo::Load(error))
    manager.LevelInfo = *info;
  else
    platform::Log::Error(error);
}

void BuildGameScene(platform::Engine& engine) {
  BuildGameManager(engine);
  // BuildGameManager returns nothing, so the component it has just made is looked up again; the
  // dereference relies on that call having run.
  GameManager& manager = *engine.FindObjectOfType<GameManager>(true);
  manager.Hooks().setLevelOptionRange = [](int first, int last) {
    platform::DebugOptions::AddOptionRange("Level", first, last);
  };
  manager.Hooks().touchVibrationManager = [] { services::VibrationManager::Instance(); };
  manager.Hooks().touchTutorialManager = [] { gameplay::TutorialManager::Instance(); };
  services::GameDebugOptions::Register();
  gameplay::CameraManager& cameras = gameplay::BuildCameras(engine);
  const std::shared_ptr<gameplay::DrivingSetup> driving = gameplay::BuildDriving(engine, manager, cameras);
  ui::ShopManager& shop = ui::BuildShop(engine);
  // Slot 2 exists only with more than two cameras; with fewer, or without a mixing camera, the
  // list stays as it is.
  if (cameras.VirtualCameras.size() > 2 && shop.MixingCamera) {
    // The shop stage's mixing camera is the shop camera; the plain one goes.
    if (auto* old = cameras.VirtualCameras[2].Get()) engine.Destroy(old->Object());
    // Refilling the slot keeps the list from pointing at the object just destroyed.
    cameras.VirtualCameras[2] = shop.MixingCamera;
  }
  ui::GuiManager& gui = ui::BuildInterface(engine, driving->carConfig);
  {
    gameplay::TutorialHints& hints = *driving->tutorialHints;
    hints.accelerate = gui.BrakeTutorialAccelerate;
    hints.finger = gui.BrakeTutorialFinger;
    hints.brake = gui.BrakeTutorialBrake;
    hints.gearOverlay = gui.TutorialUI;
    hints.gearHand = gui.TutorialHand;
    // Read while the hand is still where the interface builder put it; without a hand the field
    // keeps its default.
    if (const platform::RectTransform* hand = gui.TutorialHand.Get())
      hints.gearHandBaseY = hand->AnchoredPosition().y;
    if (auto* display = gui.ParkingPercentageUI.Get()) display->SetCarConfig(driving->carConfig);
    gui.Hooks.hapticClaimMultiplier = [] { services::VibrationManager::Instance().HapticClaimMultiplier(); };
  }
  // The interface, the shop and the bonus schedule join here, each with its
  // own Build function that also sets its GameManager hooks.
  ui::BuildBonusLevels(engine, gui);
  ui::BuildGiftChestStage(engine, gui);
}

void RegisterGameScenes(platform::Engine& engine) {
  // Stored health and dents count only while the remote switch is on.
  Registry::SetRepairSystemSource([] { return Config::Instance().GetUseRepairSystem().value_or(false); });
  engine.RegisterScene(kIntroScene, BuildIntroScene);
  engine.RegisterScene(kGameScene, BuildGameScene);
}

}  // namespace core
