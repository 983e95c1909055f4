/*
 * Moves the obstacles either by endless tweens built in Awake or by a turn on every Update, and
 * the barriers by short tweens started when the player's car enters or leaves their trigger. The
 * tweened obstacles read their settings once, in Awake, so these must be set earlier; the rotators
 * read theirs each frame. Every tween is linked to the life of the object it moves.
 */
#include "gameplay/obstacles.h"

#include "core/layer.h"
#include "platform/base/time.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"

namespace gameplay {

using platform::GameObject;
using platform::Quat;
using platform::Ref;
using platform::Vec3;

namespace {

bool IsPlayerCar(const platform::Collider& other) { return other.Object().Layer() == int(core::Layer::Car); }

// Changes local y only, so the spacing of the posts is kept. The post is a separate object from
// the barrier, hence the checked reference in both callbacks.
platform::Tween LocalY(GameObject& o, float y, float seconds) {
  Ref<GameObject> ref(o);
  return platform::Tweens::To([ref] { return ref ? ref->GetTransform().LocalPosition().y : 0.0f; },
                              [ref](float v) {
                                if (!ref) return;
                                Vec3 p = ref->GetTransform().LocalPosition();
                                p.y = v;
                                ref->GetTransform().SetLocalPosition(p);
                              },
                              y, seconds)
      .SetLink(o.GetLifeToken());
}

}  // namespace

void AxeObstacle::Awake() {
  // Swings between plus and minus m_MaxAngle: 45 gives a sweep of 90 degrees. The heading is
  // multiplied from the left, so the tilt happens about the already turned z axis.
  platform::Transform& t = GetTransform();
  const Quat heading = Quat::Euler(0, _heading, 0);
  t.SetRotation(heading * Quat::Euler(0, 0, m_MaxAngle));
  _tween = platform::Tweens::To([&t] { return t.Rotation(); }, [&t](Quat q) { t.SetRotation(q); },
                                heading * Quat::Euler(0, 0, -m_MaxAngle), kSwingSeconds)
               .SetEase(platform::Ease::InOutCubic)
               .SetLoops(-1, platform::LoopType::Yoyo)
               .SetLink(GetLifeToken());
}

void ObstacleMover::Awake() {
  platform::Transform& t = GetTransform();
  Vec3 p = t.LocalPosition();
  // Starting at the far end makes each run cover the full range down to m_MinX and back.
  p.x = m_MaxX;
  t.SetLocalPosition(p);
  _tween = platform::Tweens::To([&t] { return t.LocalPosition().x; },
                                [&t](float x) {
                                  Vec3 q = t.LocalPosition();
                                  q.x = x;
                                  t.SetLocalPosition(q);
                                },
                                m_MinX, kTravelSeconds)
               .SetEase(platform::Ease::InQuart)
               .SetLoops(-1, platform::LoopType::Yoyo)
               .SetLink(GetLifeToken());
}

void ObstacleRotator::Update() {
  GetTransform().Rotate(Vec3{0, 0, 1}, m_RotationAmount * platform::Time::DeltaTime(), platform::Space::Self);
}

void AutoRotator::Update() {
  GetTransform().Rotate(Vec3{0, 1, 0}, AngularSpeed * platform::Time::DeltaTime(), platform::Space::Self);
}

// --- posts ---

void InvisibleBarrier::Awake() { LiftUp(); }

void InvisibleBarrier::MovePosts(float height) {
  // One tween per post, each replacing the one before.
  _tweens.resize(m_Capsules.size());
  for (size_t i = 0; i < m_Capsules.size(); ++i)
    if (GameObject* post = m_Capsules[i].Get()) _tweens[i] = LocalY(*post, height, AnimationDuration);
}

void InvisibleBarrier::LiftUp() {
  // Open means raised here: the flag is true with the posts up and false while they are sunk for
  // the car.
  m_IsOpen = true;
  MovePosts(0);
}

void InvisibleBarrier::LiftDown() {
  m_IsOpen = false;
  MovePosts(kDownHeight);
}

void InvisibleBarrier::ToggleLift() {
  if (m_IsOpen)
    LiftDown();
  else
    LiftUp();
}

void InvisibleBarrier::Update() {
  if (UseInput && platform::Input::GetKeyDown(m_KeyCode)) ToggleLift();
}

void InvisibleBarrier::OnTriggerEnter(platform::Collider& other) {
  if (IsPlayerCar(other)) LiftDown();
}

void InvisibleBarrier::OnTriggerExit(platform::Collider& other) {
  if (IsPlayerCar(other)) LiftUp();
}

// --- gate ---

void TriggerBarrier::Start() { CloseTheGate(); }

void TriggerBarrier::TurnTo(float z) {
  GameObject* arm = Barrier.Get();
  // Without an arm only the callers' open flag changes.
  if (!arm) return;
  platform::Transform& t = arm->GetTransform();
  // The start is read from the arm itself, so a car leaving halfway through the opening sends the
  // arm back from where it is, without a jump.
  _tween = platform::Tweens::To([&t] { return t.LocalRotation(); }, [&t](Quat q) { t.SetLocalRotation(q); },
                                Quat::Euler(0, 0, z), kSeconds)
               .SetLink(arm->GetLifeToken());
}

void TriggerBarrier::OpenTheGate() {
  m_IsOpen = true;
  TurnTo(kOpenAngle);
}

void TriggerBarrier::CloseTheGate() {
  m_IsOpen = false;
  TurnTo(0);
}

void TriggerBarrier::OnTriggerEnter(platform::Collider& other) {
  if (IsPlayerCar(other)) OpenTheGate();
}

void TriggerBarrier::OnTriggerExit(platform::Collider& other) {
  if (IsPlayerCar(other)) CloseTheGate();
}

}  // namespace gameplay
