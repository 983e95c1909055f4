/*
 * Drives the camera manager in a booted driving scene and checks which virtual camera ends up on
 * top, how long a timed switch or a damping pause lasts, and where the menu camera stands. Each
 * test calls Boot before it touches the manager. Delays are measured by running the engine for a
 * counted number of frames, and game progress is announced through the message bus.
 */
#include <gtest/gtest.h>

#include "driving_fixture.h"
#include "gameplay/main_menu_cam_controller.h"

namespace gameplay::testing {
namespace {

using Type = CameraManager::CameraType;

class CameraManagerTest : public DrivingTest {
 protected:
  std::vector<int> Priorities() {
    std::vector<int> out;
    for (const auto& cam : manager->VirtualCameras) out.push_back(cam->Priority());
    return out;
  }
};

TEST_F(CameraManagerTest, TheChosenCameraTopsAndTheRestRankByIndex) {
  Boot();
  struct Case {
    int index;
    std::vector<int> priorities;
  } cases[] = {{2, {4, 3, 5, 1}}, {0, {5, 3, 2, 1}}, {3, {4, 3, 2, 5}}, {7, {4, 3, 2, 1}}};
  // The four cameras rank 4, 3, 2, 1 by index and the chosen one gets 5 instead. Index 2 therefore
  // gives 4, 3, 5, 1, and index 7, which matches no camera, leaves the plain ranking. Running the
  // cases on one manager also shows that an earlier choice leaves no trace.
  for (const Case& c : cases) {
    manager->ChangeCamera(c.index);
    EXPECT_EQ(Priorities(), c.priorities) << "index " << c.index;
  }
  manager->ChangeCamera(1);
  engine.RunFrames(2);
  EXPECT_EQ(brain->ActiveVirtualCamera(), manager->VirtualCameras[1].Get()) << "the brain follows the top";
}

TEST_F(CameraManagerTest, ATypeWithoutACameraIsLoggedAndAnsweredWithNone) {
  Boot();
  manager->VirtualCameras.pop_back();  // no bonus camera
  // Drops the lines logged so far, so the Contains checks below see only messages from these
  // calls.
  quiet.Clear();
  EXPECT_EQ(manager->ChangeCamera(Type::Shop), 2);
  EXPECT_EQ(manager->ChangeCamera(Type::BonusLevelCam), -1);
  EXPECT_TRUE(quiet.Contains("Camera not found: BonusLevelCam"));
  EXPECT_EQ(manager->GetCamera(Type::BonusLevelCam), nullptr);
  EXPECT_EQ(manager->ChangeCamera(Type::BonusLevelCam, {1, 2, 3}, {}), -1);
  // A value outside the named types must be answered the same way, and is logged by its number
  // because it has no name.
  EXPECT_EQ(manager->ChangeCamera(Type(9)), -1);
  EXPECT_TRUE(quiet.Contains("Camera not found: 9"));
}

TEST_F(CameraManagerTest, PlacingACarPausesTheDrivingDampingEvenWhenPlacedTwice) {
  Boot();
  platform::Transposer& body = drivingCam().Body();
  engine.RunFrames(40);  // the first car's pause is over
  ASSERT_FLOAT_EQ(body.ZDamping(), 1);
  // Gives the damping a value of its own, so that its return after the pause can be told from a
  // default.
  body.SetXDamping(0.5f);
  DeformableCar& placed = car();
  manager->SetCameraFollowAndLookAt(placed.GetTransform());
  EXPECT_EQ(body.XDamping(), 0);
  EXPECT_EQ(drivingCam().Follow(), &placed.GetTransform());
  EXPECT_EQ(drivingCam().LookAt(), &placed.GetTransform());
  engine.RunFrames(12);
  manager->SetCameraFollowAndLookAt(placed.GetTransform());  // a second placement inside the pause
  // Now 41 frames have passed since the first placement, more than the 40 that outlasted the pause
  // above, but only 29 since the second. Damping still at 0 shows that the second placement
  // restarted the wait.
  engine.RunFrames(29);
  EXPECT_EQ(body.XDamping(), 0) << "the pause starts again";
  engine.RunFrames(2);
  // The second placement happened while damping was already 0. Had it remembered that 0 as the
  // value to restore, the camera would stay undamped.
  EXPECT_FLOAT_EQ(body.XDamping(), 0.5f) << "and the damping from before both comes back";
  EXPECT_FLOAT_EQ(body.ZDamping(), 1);
}

TEST_F(CameraManagerTest, TimedSwitchReturnsAfterItsDelay) {
  Boot();
  // The call returns 1, the index of the camera to go back to, although the shop camera at index 2
  // is the current one until the delay ends.
  EXPECT_EQ(manager->ChangeCamera(Type::Shop, Type::MainMenuCam, 0.5f), 1);
  EXPECT_EQ(manager->CurrentVirtualCamera(), manager->VirtualCameras[2].Get());
  engine.RunFrames(31);
  EXPECT_EQ(manager->CurrentVirtualCamera(), manager->VirtualCameras[1].Get());
}

TEST_F(CameraManagerTest, MenuCameraGoesBackToItsStartPoseOnlyWhenProgressReachesTheMenu) {
  Boot();
  platform::GameObject& start = engine.CreateObject("MenuStart");
  start.GetTransform().SetPosition({5, 10, -3});
  auto& controller = engine.CreateObject("MenuCam").AddComponent<MainMenuCamController>();
  controller.SetStartTransform(&start.GetTransform());
  engine.Step();
  platform::VirtualCamera& menu = *manager->VirtualCameras[1];
  EXPECT_EQ(menu.GetTransform().Position(), (platform::Vec3{5, 10, -3}));
  // Moves the camera away from its start pose, so that staying put on Loading and returning on
  // MainMenu give different positions.
  menu.GetTransform().SetPosition({});
  core::MessageBus::Publish(core::OnGameProgress(core::GameState::Loading));
  EXPECT_EQ(menu.GetTransform().Position(), (platform::Vec3{}));
  core::MessageBus::Publish(core::OnGameProgress(core::GameState::MainMenu));
  EXPECT_EQ(menu.GetTransform().Position(), (platform::Vec3{5, 10, -3}));
}

}  // namespace
}  // namespace gameplay::testing
