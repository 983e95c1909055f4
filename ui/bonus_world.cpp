/*
 * Builds two small stages out of primitives, far to either side of the levels, puts a character on
 * each and connects the bonus schedule to the rest of the game. BuildBonusLevels is the entry
 * point: it creates the manager and its stages in one Instantiate call, adjusts the offer camera
 * if there is one, and then installs callbacks on the interface and the game manager. The
 * callbacks hold a Ref to the manager and answer with neutral values once it is gone.
 * CharacterStride moves a character's limbs by reading the same IsIdle flag that BuildCharacter
 * sets on the animator.
 */
#include "ui/bonus_world.h"

#include <cmath>
#include <string>

#include "core/flow/game_manager.h"
#include "gameplay/camera_manager.h"
#include "platform/base/time.h"
#include "platform/cameras/virtual_camera.h"
#include "platform/engine/engine.h"
#include "platform/render/animation.h"
#include "platform/render/components.h"
#include "platform/render/mesh.h"
#include "ui/bonus_level_manager.h"
#include "ui/gui_manager.h"
#include "ui/model_parts.h"

namespace ui {

namespace {

using platform::Color;
using platform::GameObject;
using platform::MeshShape;
using platform::Vec3;

// Far enough from every level that the offer scene never shares the view.
constexpr Vec3 kVipPlace{400, 0, 0};
constexpr Vec3 kTruckPlace{-400, 0, 0};
constexpr Vec3 kOfferCameraOffset{0, 1.2f, 6.5f};  // in front of the character
constexpr float kWaist = 1.0f;

using model::Empty;
using model::Part;

// Swings the legs and arms while the animator says the character walks.
class CharacterStride : public platform::Component {
 public:
  platform::Ref<platform::Animator> Animator;
  // The order matters: Update swings even and odd entries in opposite directions, so the left and
  // right limb of a pair must stay next to each other.
  std::vector<platform::Ref<GameObject>> Limbs;  // left leg, right leg, left arm, right arm

  void Update() override {
    const platform::Animator* a = Animator.Get();
    // A lost animator counts as standing still, so the limbs come to rest instead of freezing in
    // mid-step.
    const bool walking = a && !a->GetBool(BonusLevelManager::IsIdle);
    // The phase goes back to zero on standing, so the next walk starts from straight limbs. At 7
    // radians per second one full swing takes about 0.9 seconds.
    m_Phase = walking ? m_Phase + platform::Time::DeltaTime() * 7.0f : 0.0f;
    const float swing = walking ? 28.0f * std::sin(m_Phase) : 0.0f;
    for (size_t i = 0; i < Limbs.size(); ++i)
      if (GameObject* limb = Limbs[i].Get())
        limb->GetTransform().SetLocalEulerAngles({(i % 2 ? -swing : swing), 0, 0});
  }

 private:
  float m_Phase = 0;
};

struct CharacterLook {
  Color suit, shirt, skin, hat;
  bool cap;  // a trucker's cap, else a top hat
};

// A person of primitives: the animator sits on "Model", whose parent is the character.
GameObject& BuildCharacter(GameObject& parent, const std::string& name, Vec3 at, const CharacterLook& look) {
  // The character's own point, where the offer camera looks, is at its waist.
  GameObject& character = Empty(parent, name, at + Vec3{0, kWaist, 0});
  // The model hangs one unit below its parent, which puts the feet back on the ground: a character
  // placed at height 0 has its own point at 1 and its model at 0.
  GameObject& model = Empty(character, "Model", {0, -kWaist, 0});
  auto& animator = model.AddComponent<platform::Animator>();
  // Starts idle, so CharacterStride keeps the limbs straight until the flag is cleared.
  animator.SetBool(BonusLevelManager::IsIdle, true);
  auto& stride = model.AddComponent<CharacterStride>();
  stride.Animator = animator;
  Part(model, "Body", MeshShape::Box, {0.5f, 0.7f, 0.3f}, look.suit, {0, 1.25f, 0});
  Part(model, "Shirt", MeshShape::Box, {0.2f, 0.5f, 0.02f}, look.shirt, {0, 1.33f, 0.16f});
  Part(model, "Head", MeshShape::Sphere, {0.32f, 0.34f, 0.32f}, look.skin, {0, 1.8f, 0});
  if (look.cap) {
    Part(model, "Cap", MeshShape::Cylinder, {0.34f, 0.12f, 0.34f}, look.hat, {0, 1.95f, 0});
    Part(model, "Peak", MeshShape::Box, {0.28f, 0.03f, 0.18f}, look.hat, {0, 1.91f, 0.2f});
  } else {
    Part(model, "Brim", MeshShape::Cylinder, {0.46f, 0.03f, 0.46f}, look.hat, {0, 1.94f, 0});
    Part(model, "Crown", MeshShape::Cylinder, {0.3f, 0.3f, 0.3f}, look.hat, {0, 2.1f, 0});
  }
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -0.13f : 0.13f;
    // The empty object is the joint and the leg hangs below it, so turning the object swings the
    // leg from its top end: centre -0.44 and length 0.88 put the upper edge at the hip.
    GameObject& hip = Empty(model, side == 0 ? "LeftLeg" : "RightLeg", {x, 0.9f, 0});
    Part(hip, "Leg", MeshShape::Box, {0.18f, 0.88f, 0.2f}, look.suit, {0, -0.44f, 0});
    Part(hip, "Shoe", MeshShape::Box, {0.2f, 0.08f, 0.3f}, Color{0.08f, 0.08f, 0.08f, 1}, {0, -0.88f, 0.05f});
    stride.Limbs.emplace_back(hip);
  }
  // The arms are added after the legs to keep the order that Limbs expects.
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -0.32f : 0.32f;
    GameObject& shoulder = Empty(model, side == 0 ? "LeftArm" : "RightArm", {x, 1.55f, 0});
    Part(shoulder, "Arm", MeshShape::Box, {0.14f, 0.65f, 0.16f}, look.suit, {0, -0.32f, 0});
    Part(shoulder, "Hand", MeshShape::Sphere, {0.13f, 0.13f, 0.13f}, look.skin, {0, -0.68f, 0});
    stride.Limbs.emplace_back(shoulder);
  }
  return character;
}

GameObject& BuildVipEnvironment(GameObject& root) {
  GameObject& env = Empty(root, "VipEnvironment", kVipPlace);
  Part(env, "Ground", MeshShape::Box, {40, 0.1f, 40}, {0.32f, 0.33f, 0.36f, 1}, {0, -0.05f, 0});
  Part(env, "Carpet", MeshShape::Box, {2.4f, 0.02f, 16}, {0.75f, 0.08f, 0.12f, 1}, {0, 0.01f, 5});
  Part(env, "Hotel", MeshShape::Box, {24, 14, 1}, {0.9f, 0.86f, 0.78f, 1}, {0, 7, 14});
  Part(env, "Door", MeshShape::Box, {3.2f, 3.6f, 0.2f}, {0.12f, 0.1f, 0.1f, 1}, {0, 1.8f, 13.45f});
  Part(env, "Canopy", MeshShape::Box, {4.5f, 0.3f, 5}, {0.72f, 0.56f, 0.16f, 1}, {0, 3.8f, 11.5f});
  // The ropes sit at three quarters of the post offset, 2.1 * 0.75 = 1.575, which leaves them
  // outside the carpet's half width of 1.2.
  for (int i = 0; i < 2; ++i) {
    const float x = i == 0 ? -2.1f : 2.1f;
    Part(env, "Post" + std::to_string(i), MeshShape::Cylinder, {0.15f, 3.8f, 0.15f}, {0.85f, 0.7f, 0.2f, 1},
         {x, 1.9f, 9.2f});
    Part(env, "Rope" + std::to_string(i), MeshShape::Box, {0.06f, 0.06f, 6}, {0.7f, 0.1f, 0.15f, 1},
         {x * 0.75f, 0.9f, 5});
  }
  // The limousine waiting at the kerb.
  GameObject& limo = Empty(env, "Limousine", {-4.6f, 0, 7});
  Part(limo, "Body", MeshShape::Box, {2, 0.9f, 7.2f}, {0.06f, 0.06f, 0.07f, 1}, {0, 0.75f, 0});
  Part(limo, "Roof", MeshShape::Box, {1.8f, 0.55f, 4.6f}, {0.1f, 0.1f, 0.12f, 1}, {0, 1.45f, -0.2f});
  // The low bit of i picks the side and i / 2 the axle, at z -2.6, 0 and 2.6. The roll of 90
  // degrees lays the wheel's axis across the car.
  for (int i = 0; i < 6; ++i)
    Part(limo, "Wheel" + std::to_string(i), MeshShape::Cylinder, {0.7f, 0.3f, 0.7f}, {0.04f, 0.04f, 0.04f, 1},
         {i % 2 ? 1.0f : -1.0f, 0.35f, -2.6f + 2.6f * float(i / 2)}, {0, 0, 90});
  // BuildBonusLevels finds the character by this name; a rename here alone would leave it out of
  // m_BonusCharacters.
  BuildCharacter(env, "VipCharacter", {0, 0, 2},
                 {{0.08f, 0.08f, 0.1f, 1},
                  {0.95f, 0.95f, 0.95f, 1},
                  {0.86f, 0.68f, 0.55f, 1},
                  {0.05f, 0.05f, 0.05f, 1},
                  false});
  return env;
}

GameObject& BuildTruckEnvironment(GameObject& root) {
  GameObject& env = Empty(root, "TruckEnvironment", kTruckPlace);
  Part(env, "Ground", MeshShape::Box, {40, 0.1f, 40}, {0.42f, 0.4f, 0.36f, 1}, {0, -0.05f, 0});
  Part(env, "Warehouse", MeshShape::Box, {26, 10, 1}, {0.55f, 0.6f, 0.66f, 1}, {0, 5, 14});
  for (int i = 0; i < 3; ++i)
    Part(env, "Dock" + std::to_string(i), MeshShape::Box, {3.4f, 3.8f, 0.2f}, {0.25f, 0.27f, 0.3f, 1},
         {-6.0f + 6.0f * float(i), 2.3f, 13.45f});
  Part(env, "Stripe", MeshShape::Box, {0.2f, 0.02f, 14}, {0.95f, 0.8f, 0.1f, 1}, {-1.6f, 0.01f, 6});
  const Color containers[] = {{0.75f, 0.2f, 0.15f, 1}, {0.15f, 0.45f, 0.7f, 1}, {0.2f, 0.55f, 0.3f, 1}};
  // Containers 0 and 1 stand on the ground at z 6 and 12.5; container 2 shares z 6 with the first
  // and is raised by one container height, 2.6, to lie on top of it.
  for (int i = 0; i < 3; ++i)
    Part(env, "Container" + std::to_string(i), MeshShape::Box, {2.5f, 2.6f, 6}, containers[i],
         {7.0f, 1.3f + 2.6f * float(i == 2), 6.0f + 6.5f * float(i % 2)});
  // The truck and its trailer standing by.
  GameObject& truck = Empty(env, "Truck", {-5.0f, 0, 7});
  Part(truck, "Cab", MeshShape::Box, {2.5f, 2.8f, 2.6f}, {0.85f, 0.45f, 0.1f, 1}, {0, 1.8f, 4.5f});
  Part(truck, "Trailer", MeshShape::Box, {2.6f, 3, 9}, {0.88f, 0.88f, 0.9f, 1}, {0, 2.0f, -1.5f});
  // Wheels 0 and 1 go under the cab at z 4.8, the other two pairs under the trailer at -3.5 and
  // -2.1.
  for (int i = 0; i < 6; ++i)
    Part(truck, "Wheel" + std::to_string(i), MeshShape::Cylinder, {1, 0.4f, 1}, {0.04f, 0.04f, 0.04f, 1},
         {i % 2 ? 1.2f : -1.2f, 0.5f, i < 2 ? 4.8f : -3.5f + 1.4f * float(i / 2 - 1)}, {0, 0, 90});
  BuildCharacter(env, "TruckCharacter", {0, 0, 2},
                 {{0.2f, 0.3f, 0.55f, 1},
                  {0.8f, 0.15f, 0.15f, 1},
                  {0.8f, 0.6f, 0.45f, 1},
                  {0.85f, 0.2f, 0.15f, 1},
                  true});
  return env;
}

}  // namespace

BonusLevelManager& BuildBonusLevels(platform::Engine& engine, GuiManager& gui) {
  // Filled in by the callback and dereferenced right after Instantiate, so this relies on the
  // callback having run by the time Instantiate returns.
  BonusLevelManager* built = nullptr;
  engine.Instantiate("BonusLevelManager", [&](GameObject& root) {
    BonusLevelManager& manager = root.AddComponent<BonusLevelManager>();
    GameObject& vip = BuildVipEnvironment(root);
    GameObject& truck = BuildTruckEnvironment(root);
    // The list is indexed by BonusLevelType, so the VIP stage must come first.
    manager.m_BonusEnvironments = {vip, truck};
    if (platform::Transform* c = vip.GetTransform().Find("VipCharacter"))
      manager.m_BonusCharacters.emplace_back(c->Object());
    if (platform::Transform* c = truck.GetTransform().Find("TruckCharacter"))
      manager.m_BonusCharacters.emplace_back(c->Object());
    // The stages are switched off last, after the characters have been looked up in them.
    vip.SetActive(false);
    truck.SetActive(false);
    built = &manager;
  });
  BonusLevelManager& manager = *built;

  // Without the camera manager or its bonus camera only this setup is skipped; the callbacks below
  // are installed all the same.
  if (gameplay::CameraManager* cameras = engine.FindObjectOfType<gameplay::CameraManager>(true)) {
    if (platform::VirtualCamera* offer =
            cameras->GetCamera(gameplay::CameraManager::CameraType::BonusLevelCam)) {
      offer->Body().SetBindingMode(platform::FollowBinding::LockToTargetWithWorldUp);
      offer->Body().SetFollowOffset(kOfferCameraOffset);
      offer->SetFieldOfView(50);
    }
  }

  platform::Ref<BonusLevelManager> ref = manager;
  // The captured Ref yields null after the manager is destroyed, so a callback that outlives it
  // does nothing.
  gui.Hooks.bonusLevelsOnMenuEntry = [ref] {
    if (BonusLevelManager* m = ref.Get()) m->OnLevelStarted();
  };
  gui.Hooks.bonusSchedule = [ref] {
    BonusSchedule schedule;
    // Read from the manager at call time, so start levels or an interval changed after building
    // are picked up. Without a manager the default schedule is returned.
    if (const BonusLevelManager* m = ref.Get()) schedule = {m->BonusStartLevels, m->BonusLevelInterval};
    return schedule;
  };
  if (core::GameManager* gm = engine.FindObjectOfType<core::GameManager>(true)) {
    gm->Hooks().checkForBonusLevelOffer = [ref] {
      const BonusLevelManager* m = ref.Get();
      // Without a manager the answer is -1, the same value the manager gives when no offer is due.
      return m ? m->CheckForBonusLevelOffer() : -1;
    };
    gm->Hooks().bonusLevelIndex = [ref](core::BonusLevelType type) {
      const BonusLevelManager* m = ref.Get();
      return m ? m->GetIndex(type) : 0;
    };
  }
  return manager;
}

}  // namespace ui
