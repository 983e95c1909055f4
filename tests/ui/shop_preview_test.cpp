/*
 * Checks the preview stage: previewing an item picks a style by category and car class, the style
 * decides the spot, the camera and the materials, and the item brings the model. One fixture
 * builds the stage; the other lays a touch area over it, whose pointer events turn the wheel, the
 * turntable or the gear lever. Time moves through engine frames at 60 a second, so expected angles
 * follow from frame counts. The stage has to exist before StartStage, which hands its objects to
 * the manager before that wakes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/car_template.h"
#include "platform/cameras/virtual_camera.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "tests/ui/shop_fixture.h"
#include "ui/shop_dummy_rotator.h"
#include "ui/shop_gear_animation.h"
#include "ui/shop_preview_models.h"

namespace ui::testing {
namespace {

using Cat = ShopItemCategory;
using platform::GameObject;
using platform::Quat;
using platform::Vec3;

// The stage: a turntable with two spots, three painted renderers, and a
// mixing camera over eight child cameras.
class ShopPreviewTest : public ShopTest {
 protected:
  // Both spots hang under the turntable, so a model turns with it, while the renderers and cameras
  // hang from the stage and stay still. The renderers start as "plain", which later shows whether
  // a style left one untouched.
  void SetUp() override {
    stage = &engine.CreateObject("Stage");
    turntable = &engine.CreateObject("RotatorParent", &stage->GetTransform());
    carSpot = &engine.CreateObject("CarSpot", &turntable->GetTransform());
    accessorySpot = &engine.CreateObject("AccessorySpot", &turntable->GetTransform());
    for (auto* r : {&stand, &bg, &pattern}) {
      *r = &engine.CreateObject("Renderer", &stage->GetTransform()).AddComponent<platform::MeshRenderer>();
      (*r)->SetMaterial("plain");
    }
    GameObject& rig = engine.CreateObject("Mixing", &stage->GetTransform());
    mixing = &rig.AddComponent<platform::MixingCamera>();
    for (int i = 0; i < 8; ++i)
      engine.CreateObject("Cam", &rig.GetTransform()).AddComponent<platform::VirtualCamera>();
  }

  // A car with a box model twice the size, a wheel, a knob, and a car of a
  // class the stage has no style for.
  ShopManager& StartStage() {
    // The templates below are assigned by position, so the order of this list matters. car_odd
    // gets a model but no style, car_bare a style but no model.
    auto inventory = Catalogue({{"car_box", Cat::Car, 100, 1, false, 0, ShopCarClass::Basic},
                                {"wheel", Cat::SteeringWheel},
                                {"knob", Cat::Gear},
                                {"car_odd", Cat::Car, 100, 1, false, 0, ShopCarClass::Super},
                                {"car_bare", Cat::Car, 100, 1, false, 0, ShopCarClass::Muscle}});
    inventory->Items[0]->PreviewTemplate = std::make_shared<ShopModelTemplate>(
        [](platform::Transform* parent) -> GameObject& {
          GameObject& o = platform::Engine::Current().CreateObject("BoxCar", parent);
          AddModelChild(o);
          return o;
        },
        Vec3{2, 2, 2});
    inventory->Items[1]->PreviewTemplate = MakeWheelPreview("rally", platform::Color::Red());
    inventory->Items[2]->PreviewTemplate = MakeGearPreview("ball", platform::Color::Green());
    inventory->Items[3]->PreviewTemplate = MakeWheelPreview("round", platform::Color::Red());
    // car_bare: a style but no model.
    return StartWith(inventory, [&](ShopManager& m) {
      m.RotatorParent = turntable;
      m.Stand = stand;
      m.BGPlane = bg;
      m.PatternPlane = pattern;
      m.MixingCamera = mixing;
      // The last number of a style is the child camera that gets the full weight. The three
      // optional materials are for the stand, the background and the pattern; nullopt leaves that
      // renderer's material alone.
      m.PlatformCategoryStyles = {
          {Cat::Car, ShopCarClass::Basic, carSpot, "stand_car", "bg_car", std::nullopt, 2},
          {Cat::SteeringWheel, ShopCarClass::None, accessorySpot, "stand_acc", std::nullopt, "pattern_acc",
           3},
          {Cat::Gear, ShopCarClass::None, accessorySpot, std::nullopt, std::nullopt, std::nullopt, 4},
          {Cat::Car, ShopCarClass::Muscle, carSpot, "stand_muscle", std::nullopt, std::nullopt, 5},
      };
    });
  }
  // The child lets a test see that the layer is set below the model's root as well.
  static void AddModelChild(GameObject& o) {
    o.GetTransform().SetLocalPosition({3, 3, 3});  // the stage puts it back at the spot
    platform::Engine::Current().CreateObject("Wheel", &o.GetTransform());
  }

  std::vector<float> Weights() const {
    std::vector<float> w;
    for (int i = 0; i < 8; ++i) w.push_back(mixing->Weight(i));
    return w;
  }
  static std::vector<float> OneHot(int index) {
    std::vector<float> w(8, 0.0f);
    w[size_t(index)] = 1;
    return w;
  }
  // Adding 0.5 rounds to the nearest frame; without it a product just below a whole number, such
  // as 11.999, would lose a frame.
  void Seconds(float s) { engine.RunFrames(int(s * 60 + 0.5f)); }
  static float AngleBetween(Quat a, Quat b) { return Quat::Angle(a, b); }

  GameObject* stage = nullptr;
  GameObject* turntable = nullptr;
  GameObject* carSpot = nullptr;
  GameObject* accessorySpot = nullptr;
  platform::MeshRenderer* stand = nullptr;
  platform::MeshRenderer* bg = nullptr;
  platform::MeshRenderer* pattern = nullptr;
  platform::MixingCamera* mixing = nullptr;
};

TEST_F(ShopPreviewTest, TheModelStandsOnItsSpotWithTheStylesCameraAndMaterials) {
  StartStage();
  std::vector<std::string> previewed;
  auto sub = shop->PreviewItemChanged.Add([&](ShopItem& i) { previewed.push_back(i.UniqueName); });

  shop->PreviewItem(Item("car_box"));
  GameObject* model = shop->CurrentPreviewItem();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetTransform().Parent(), &carSpot->GetTransform());
  // The offset the model gave itself is replaced by zero, while the scale of 2 comes from its
  // template.
  EXPECT_EQ(model->GetTransform().LocalPosition(), Vec3{});
  EXPECT_EQ(model->GetTransform().LocalScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(model->Layer(), 24);
  EXPECT_EQ(model->GetTransform().GetChild(0).Object().Layer(), 24);
  EXPECT_EQ(Weights(), OneHot(2));
  EXPECT_EQ(stand->Material(), "stand_car");
  EXPECT_EQ(bg->Material(), "bg_car");
  EXPECT_EQ(pattern->Material(), "plain") << "an absent material leaves the renderer as it is";

  shop->PreviewItem(Item("wheel"));
  // The old model is only marked at this point; the engine removes it in the next step, so the car
  // spot can't be expected to be empty before that.
  EXPECT_TRUE(model->IsPendingDestroy());
  engine.Step();
  ASSERT_NE(shop->CurrentPreviewItem(), nullptr);
  EXPECT_EQ(shop->CurrentPreviewItem()->GetTransform().Parent(), &accessorySpot->GetTransform());
  EXPECT_EQ(carSpot->GetTransform().ChildCount(), 0u);
  EXPECT_EQ(shop->CurrentPreviewItemCategory(), Cat::SteeringWheel);
  EXPECT_EQ(Weights(), OneHot(3));
  EXPECT_EQ(stand->Material(), "stand_acc");
  EXPECT_EQ(pattern->Material(), "pattern_acc");
  EXPECT_EQ(previewed, (std::vector<std::string>{"car_box", "wheel"}));
}

TEST_F(ShopPreviewTest, WithoutAStyleOnlyTheScreenHearsOfIt) {
  StartStage();
  shop->PreviewItem(Item("wheel"));
  GameObject* model = shop->CurrentPreviewItem();
  int raised = 0;
  auto sub = shop->PreviewItemChanged.Add([&](ShopItem&) { ++raised; });

  // There is no style for a Super car, so the event is raised but the wheel, its camera and its
  // stand stay as they were.
  shop->PreviewItem(Item("car_odd"));
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(shop->CurrentPreviewItem(), model);
  EXPECT_EQ(Weights(), OneHot(3));
  EXPECT_EQ(stand->Material(), "stand_acc");
}

TEST_F(ShopPreviewTest, AStyleWithoutAModelEmptiesTheStageAndForgetsTheOldModel) {
  StartStage();
  shop->PreviewItem(Item("wheel"));
  // Unlike a plain pointer, a Ref can still be asked whether its object is alive after the object
  // has been destroyed.
  const platform::Ref<GameObject> old = shop->CurrentPreviewItem();

  shop->PreviewItem(Item("car_bare"));
  EXPECT_EQ(shop->CurrentPreviewItem(), nullptr);
  EXPECT_EQ(Weights(), OneHot(5));
  EXPECT_EQ(stand->Material(), "stand_muscle");
  engine.Step();
  EXPECT_FALSE(old.IsAlive());
  EXPECT_EQ(accessorySpot->GetTransform().ChildCount(), 0u);
  // Nothing on the stage: the turntable stays as it is.
  const Quat before = turntable->GetTransform().LocalRotation();
  Seconds(1);
  EXPECT_EQ(turntable->GetTransform().LocalRotation(), before);
}

TEST_F(ShopPreviewTest, AModelDestroyedElsewhereIsNeverTouchedAgain) {
  StartStage();
  shop->PreviewItem(Item("car_box"));
  // Destroy is carried out later, yet the model must count as gone at once. The spin and the next
  // preview then have to do without it, or they would reach a destroyed object.
  engine.Destroy(*shop->CurrentPreviewItem());
  EXPECT_EQ(shop->CurrentPreviewItem(), nullptr) << "on its way out already";
  const Quat before = turntable->GetTransform().LocalRotation();
  Seconds(0.5f);
  EXPECT_EQ(turntable->GetTransform().LocalRotation(), before);
  shop->PreviewItem(Item("knob"));
  ASSERT_NE(shop->CurrentPreviewItem(), nullptr);
  EXPECT_EQ(shop->CurrentPreviewItemCategory(), Cat::Gear);
}

TEST_F(ShopPreviewTest, TheTurntableSpinsCarsHoldsAccessoriesAndStopsUnderThePointer) {
  StartStage();
  shop->PreviewItem(Item("car_box"));
  Seconds(1);
  // Cars spin at 40 degrees a second. The tolerance of 0.5 is less than one frame's turn, 40 / 60
  // = 0.67, so one frame too many or too few would fail.
  EXPECT_NEAR(AngleBetween(turntable->GetTransform().LocalRotation(), Quat::Identity()), 40, 0.5f);
  EXPECT_NEAR(turntable->GetTransform().LocalEulerAngles().y, 40, 0.5f) << "about its vertical axis";

  shop->SetMouseDownOnDummyArea(true);
  const Quat held = turntable->GetTransform().LocalRotation();
  Seconds(1);
  EXPECT_EQ(turntable->GetTransform().LocalRotation(), held);
  shop->SetMouseDownOnDummyArea(false);

  shop->PreviewItem(Item("wheel"));
  engine.Step();
  // An accessory puts the turntable at a fixed tilt of -5 degrees about x within one frame; the
  // check a second later shows that it doesn't drift.
  const Quat tilted = Quat::Euler(-5, 0, 0);
  EXPECT_NEAR(AngleBetween(turntable->GetTransform().LocalRotation(), tilted), 0, 0.01f);
  Seconds(1);
  EXPECT_NEAR(AngleBetween(turntable->GetTransform().LocalRotation(), tilted), 0, 0.01f);

  // A car again: the spin goes on from the tilted pose.
  shop->PreviewItem(Item("car_box"));
  // Half a second adds 20 degrees. The turn is multiplied onto the right of the tilt, so it goes
  // about the tilted table's own axis.
  Seconds(0.5f);
  EXPECT_NEAR(
      AngleBetween(turntable->GetTransform().LocalRotation(), tilted * Quat::AngleAxis(20, Vec3::Up())), 0,
      0.5f);
}

TEST(ShopPreviewModelsTest, KnobsHaveALeverBetweenTwoPositionsAndCarsDoNotCollide) {
  platform::Engine engine;
  GameObject& knob = MakeGearPreview("double", platform::Color::Red())->Instantiate(nullptr);
  for (const char* part : {"Lever", "DrivePos", "ReversePos", "Lever/Knob"})
    EXPECT_NE(knob.GetTransform().Find(part), nullptr) << part;
  // The lever is built in the drive position, which is why the first tap on a knob switches to
  // reverse.
  EXPECT_EQ(knob.GetTransform().Find("Lever")->LocalPosition(),
            knob.GetTransform().Find("DrivePos")->LocalPosition());

  std::string error;
  const auto car = gameplay::CarTemplate::Load("car_cheetah", error);
  ASSERT_NE(car, nullptr) << error;
  GameObject& model = MakeCarPreview(car)->Instantiate(nullptr);
  // Checked first, since the loop below would pass without testing anything if the car had no
  // colliders.
  EXPECT_FALSE(model.GetComponentsInChildren<platform::Collider>(true).empty());
  for (const auto* c : model.GetComponentsInChildren<platform::Collider>(true)) EXPECT_FALSE(c->Enabled());
}

// The touch area over the stage, its wheel centre in the middle of a
// 1080 x 1920 screen.
class ShopPreviewInputTest : public ShopPreviewTest {
 protected:
  // The base stage must be built first, as StartStage uses it. The pivot sits at the centre of the
  // 1080 x 1920 area, so pointer positions are laid around (540, 960).
  void SetUp() override {
    ShopPreviewTest::SetUp();
    GameObject& root = engine.CreateObject("Canvas");
    root.AddComponent<platform::Canvas>();
    platform::RectTransform& area =
        platform::CreateUiObject(*root.GetComponent<platform::RectTransform>(), "Area");
    area.SetSizeDelta({1080, 1920});
    rotator = &area.Object().AddComponent<ShopDummyRotator>();
    rotator->_pivotTransform = &platform::CreateUiObject(area, "Pivot");
    StartStage();
  }
  // A pointer at `degrees` about the wheel centre (counter-clockwise from the right).
  static platform::PointerEvent At(float degrees, platform::Vec2 delta = {}) {
    // Screen y grows downwards, hence the minus below: At(90) is (540, 660), straight above the
    // centre.
    const float r = 300, a = degrees * 3.14159265f / 180;
    platform::PointerEvent e;
    e.position = {540 + r * std::cos(a), 960 - r * std::sin(a)};
    e.delta = delta;
    return e;
  }
  float ModelZ() const { return shop->CurrentPreviewItem()->GetTransform().LocalEulerAngles().z; }

  ShopDummyRotator* rotator = nullptr;
};

// The spring turns 1000 degrees a second, 16.67 a frame, so 200 becomes 183.33. From 10 inwards
// the angle goes straight to 0. At 10.5 the full step is still taken and passes zero, to -6.17.
TEST_F(ShopPreviewInputTest, AReleasedWheelSpringsBackAndSnapsStraightInsideTenDegrees) {
  shop->PreviewItem(Item("wheel"));
  struct Case {
    float released, afterOneFrame;
  } cases[] = {{200, 200 - 1000.0f / 60},
               {-200, -200 + 1000.0f / 60},
               {10, 0},
               {-10, 0},
               {10.5f, 10.5f - 1000.0f / 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.released);
    rotator->SetAngle(c.released);
    engine.Step();
    EXPECT_NEAR(rotator->Angle(), c.afterOneFrame, 0.01f);
  }
  rotator->SetAngle(200);
  // After 11 frames 200 - 183.33 = 16.67 is left, still more than 10. The twelfth frame brings it
  // to about 0 and the thirteenth snaps it, which is why the check after that can ask for exactly
  // 0.
  engine.RunFrames(11);  // 0.18 s: still outside the band
  EXPECT_NEAR(rotator->Angle(), 200 - 11 * 1000.0f / 60, 0.01f);
  engine.RunFrames(2);
  EXPECT_EQ(rotator->Angle(), 0);
  EXPECT_NEAR(std::fabs(ModelZ()), 0, 0.01f);
}

TEST_F(ShopPreviewInputTest, AGrabbedWheelFollowsThePointerUpToItsStopsWithoutJumpingAtTheSeam) {
  shop->PreviewItem(Item("wheel"));
  rotator->OnPointerDown(At(0));
  EXPECT_TRUE(shop->MouseDownOnDummyArea());
  EXPECT_TRUE(rotator->IsEditing());
  rotator->OnDrag(At(-10));
  EXPECT_EQ(rotator->Angle(), 0) << "the first drag only takes the angle";
  float previous = 0;
  // Each event moves the pointer 10 degrees. Between steps 18 and 19 it passes 180, where a
  // measured angle can jump by a full turn; the limit of 10.01 catches that. Step 28 reaches the
  // stop at 27 * 10 = 270, and the later steps must stay there.
  for (int step = 2; step <= 40; ++step) {  // clockwise, once round and beyond
    rotator->OnDrag(At(-10.0f * float(step)));
    EXPECT_GE(rotator->Angle(), previous);
    EXPECT_LE(rotator->Angle() - previous, 10.01f) << "step " << step;
    previous = rotator->Angle();
  }
  EXPECT_EQ(rotator->Angle(), 270);
  engine.Step();
  EXPECT_EQ(rotator->Angle(), 270) << "held: no spring-back";
  // The model turns against the sign of the wheel angle, so 270 shows as -270, which is 90 in
  // Euler angles.
  EXPECT_NEAR(ModelZ(), 360 - 270, 0.05f);
  // Eighty steps back make 800 degrees, more than the 540 between the stops, so the wheel must end
  // at the opposite one.
  for (int step = 39; step >= -40; --step) rotator->OnDrag(At(-10.0f * float(step)));
  EXPECT_EQ(rotator->Angle(), -270);
  rotator->OnPointerUp(At(0));
  EXPECT_FALSE(rotator->IsEditing());
  EXPECT_FALSE(shop->MouseDownOnDummyArea());
}

TEST_F(ShopPreviewInputTest, DraggingACarTurnsTheTurntableAndTheSpinWaitsForTheRelease) {
  shop->PreviewItem(Item("car_box"));
  rotator->OnPointerDown(At(0));
  const Quat before = turntable->GetTransform().LocalRotation();
  // A car follows the pointer's movement, not its angle about the pivot: a delta of 100 gives -50
  // degrees, half a degree per unit.
  rotator->OnDrag(At(0, {100, 0}));
  EXPECT_NEAR(
      AngleBetween(turntable->GetTransform().LocalRotation(), before * Quat::AngleAxis(-50, Vec3::Up())), 0,
      0.05f);
  Seconds(0.5f);
  EXPECT_NEAR(
      AngleBetween(turntable->GetTransform().LocalRotation(), before * Quat::AngleAxis(-50, Vec3::Up())), 0,
      0.05f)
      << "no spin under the finger";
  rotator->OnPointerUp(At(0));
  Seconds(0.5f);
  // Half a second of spin adds 20 to the -50, so the turntable goes on from where the finger left
  // it.
  EXPECT_NEAR(
      AngleBetween(turntable->GetTransform().LocalRotation(), before * Quat::AngleAxis(-30, Vec3::Up())), 0,
      0.5f);
}

TEST_F(ShopPreviewInputTest, ATapSwitchesTheGearLeverOnceWhileItMoves) {
  shop->PreviewItem(Item("knob"));
  GameObject& model = *shop->CurrentPreviewItem();
  ShopGearAnimation* gear = model.GetComponent<ShopGearAnimation>();
  ASSERT_NE(gear, nullptr);
  const Vec3 reverse = model.GetTransform().Find("ReversePos")->LocalPosition();
  const Vec3 drive = model.GetTransform().Find("DrivePos")->LocalPosition();
  // The target position changes on the press itself, and the lever follows over the next frames. A
  // press 0.2 s into the move is ignored; by 0.6 s the lever has arrived, so the next press counts
  // again.
  rotator->OnPointerDown(At(0));
  EXPECT_EQ(gear->CurrentPos(), ShopGearAnimation::GearPos::Reverse) << "at once";
  Seconds(0.2f);
  rotator->OnPointerDown(At(0));  // a second tap while the lever moves
  EXPECT_EQ(gear->CurrentPos(), ShopGearAnimation::GearPos::Reverse);
  Seconds(0.4f);
  EXPECT_NEAR((model.GetTransform().Find("Lever")->LocalPosition() - reverse).Length(), 0, 1e-3f);
  rotator->OnPointerDown(At(0));
  EXPECT_EQ(gear->CurrentPos(), ShopGearAnimation::GearPos::Drive);
  Seconds(0.6f);
  EXPECT_NEAR((model.GetTransform().Find("Lever")->LocalPosition() - drive).Length(), 0, 1e-3f);

  // A stage emptied by an item without a model is left alone by the input.
  shop->PreviewItem(Item("car_bare"));
  // Nothing is compared here: the press, the drag and the frame just have to get through without a
  // current model. `model` and `gear` belong to the replaced knob and must not be used any more.
  rotator->OnPointerDown(At(0));
  rotator->OnDrag(At(10, {50, 0}));
  engine.Step();
}

}  // namespace
}  // namespace ui::testing
