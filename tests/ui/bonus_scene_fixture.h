/*
 * Boots the whole game scene and lets a test drive it by object path and simulated time. The
 * constructor clears the managers' static instances and registers the scene; BootScene then loads
 * it and fills the pointers to the managers. It has to run before the helpers that read cameras or
 * environments, as those use the pointers unchecked. Time passes only when a helper steps the
 * engine, at 60 frames to the second.
 */
#pragma once
// The whole scene "Game" over the shipped data: cameras, driving, shop,
// interface, bonus schedule and gift chest, with pointers through the toolkit.
#include <gtest/gtest.h>

#include <string>

#include "app/scenes/scenes.h"
#include "gameplay/camera_manager.h"
#include "platform/input/input.h"
#include "platform/ui/path.h"
#include "platform/ui/text.h"
#include "tests/core/flow/game_manager_fixture.h"
#include "tests/support/source_dir.h"
#include "ui/bonus_level_manager.h"
#include "ui/gui_manager.h"
#include "ui/shop_manager.h"

namespace ui::testing {

class BonusSceneTest : public core::testing::GameFlowTest {
 protected:
  BonusSceneTest() {
    ResetInstances();
    platform::Resources::SetDataRoot(std::string(KERBSIDE_SOURCE_DIR) + "/data");
    engine.RegisterScene("Game", core::BuildGameScene);
  }
  // Clears the instances again before the base fixture is torn down, so that the next test does
  // not find managers of a scene that is gone.
  ~BonusSceneTest() override { ResetInstances(); }

  static void ResetInstances() {
    GuiManager::ResetForTests();
    ShopManager::ResetForTests();
    BonusLevelManager::ResetForTests();
    gameplay::CameraManager::ResetForTests();
  }

  // The scene on the stored `level`, through its first frame (the menu);
  // with `videos` a rewarded video is on offer from the start.
  void BootScene(int level, bool videos) {
    // A fill rate of 0 leaves the simulated ads without a rewarded video. The kits are set up
    // before the scene loads, so no video can be ready in its first menu.
    if (!videos) {
      platform::KitsSettings s = core::testing::ReadyKits();
      s.ads.rewarded.fillRate = 0;
      UseKits(s);
    }
    // Stored before loading, because the first menu already decides on an offer from the level
    // number.
    core::Registry::SetCurrentLevelNo(level);
    core::Registry::SetRateusGiven(true);  // no rating prompt over the offers on the rating levels
    engine.LoadScene("Game");
    manager = core::GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    // The manager exists only once the scene is loaded, and the first frame must already run with
    // this value.
    manager->SimulatedRewardVideoReady = videos;
    gui = GuiManager::Instance();
    schedule = BonusLevelManager::Instance();
    cameras = gameplay::CameraManager::Instance();
    ASSERT_TRUE(gui && schedule && cameras);
    engine.Step();
  }

  platform::GameObject* Find(const std::string& path) { return platform::UiPath::Find(engine, path); }
  // A missing object counts as not shown, and so does one whose parent is inactive.
  bool Shown(const std::string& path) {
    platform::GameObject* o = Find(path);
    return o && o->ActiveInHierarchy();
  }
  std::string TextOf(const std::string& path) {
    platform::GameObject* o = Find(path);
    const platform::Text* text = o ? o->GetComponentInChildren<platform::Text>(true) : nullptr;
    return text ? text->GetText() : "";
  }
  // Goes through the pointer input, not straight to the button's handler, so a covered button
  // fails the test and the message names what blocks it.
  void Click(const std::string& path) {
    const platform::UiClickOutcome outcome = platform::UiPath::Click(input.Ui(), path);
    ASSERT_TRUE(outcome) << path << ": " << platform::UiPath::Describe(outcome.result) << " "
                         << outcome.blocker;
  }
  // Rounds to the nearest frame, so a product just below a whole number does not lose one: 2.4
  // seconds are 144 frames.
  void Seconds(float s) { Frames(int(s * 60.0f + 0.5f)); }
  // Tests the condition before each frame, so one that already holds costs no time. A limit of 5
  // allows 300 frames. The condition is evaluated once more for the result and must bear being
  // repeated.
  template <class F>
  bool Until(F done, float limit = 30) {
    for (int i = 0; i < int(limit * 60) && !done(); ++i) engine.Step();
    return done();
  }
  bool EnvironmentShown(size_t type) const {
    const platform::GameObject* env = schedule->m_BonusEnvironments[type].Get();
    return env && env->ActiveSelf();
  }
  // The live camera's place in the list, comparable with CameraType and kOfferCameraIndex, or -1
  // if it is not in the list.
  int LiveCamera() const {
    const platform::VirtualCamera* live = cameras->CurrentVirtualCamera();
    for (size_t i = 0; i < cameras->VirtualCameras.size(); ++i)
      if (cameras->VirtualCameras[i].Get() == live) return int(i);
    return -1;
  }

  platform::Input input{engine};
  GuiManager* gui = nullptr;
  BonusLevelManager* schedule = nullptr;
  gameplay::CameraManager* cameras = nullptr;
};

}  // namespace ui::testing
