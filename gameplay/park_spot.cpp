/*
 * Links a park spot to the parking sampler in both directions: its object's layer decides whether
 * the rays can find it, and each published fraction decides whether its arrow shows. Waking paints
 * the rectangle white and starts listening, and destruction ends that. A second component bobs the
 * arrow with an endless tween.
 */
#include "gameplay/park_spot.h"

#include "core/game_events.h"
#include "gameplay/level_layers.h"
#include "platform/physics/collider.h"
#include "platform/render/components.h"

namespace gameplay {

void ParkSpot::SetRenderer(platform::SpriteRenderer& renderer) { _renderer = &renderer; }

platform::Color ParkSpot::RectangleColor() const {
  return _renderer ? _renderer->GetColor() : platform::Color::Clear();
}

void ParkSpot::SetRectangleColor(platform::Color colour) {
  if (_renderer) _renderer->SetColor(colour);
}

void ParkSpot::SetSought(bool sought) {
  Object().SetLayer(sought ? LevelLayers::ParkSpot : LevelLayers::ParkSpotIdle);
}

// The layer is the only record of this state, so moving the object to another layer elsewhere also
// changes the answer.
bool ParkSpot::IsSought() const { return Object().Layer() == LevelLayers::ParkSpot; }

void ParkSpot::Awake() {
  SetRectangleColor(kWhite);
  _collider = GetComponent<platform::Collider>();
  _d1 = core::MessageBus::Receive<core::OnCarParking>().Subscribe([this](const core::OnCarParking& e) {
    if (platform::GameObject* arrow = _arrowIndicator.Get()) arrow->SetActive(e.ParkingPercentage <= 0);
  });
}

void ParkSpot::OnDestroy() { _d1.Reset(); }

void ParkSpotArrowMover::Awake() {
  platform::GameObject* arrow = _arrow.Get();
  if (!_isArrowMovementEnabled || !arrow || !platform::TweenRunner::HasCurrent()) return;
  platform::Transform& t = arrow->GetTransform();
  // Measured from where the arrow stands on waking: y 1 with offset 2.5 swings between 1 and 3.5.
  const float top = t.Position().y + _arrowOffset;
  _tween = platform::Tweens::To([&t] { return t.Position().y; },
                                [&t](float y) {
                                  // Built whole: a Vec3 changed in place goes through memory.
                                  const platform::Vec3 p = t.Position();
                                  // x and z are read afresh, so sideways moves of the arrow
                                  // survive the tween.
                                  t.SetPosition({p.x, y, p.z});
                                },
                                top, _tweenDuration)
               .SetLoops(-1, platform::LoopType::Yoyo)
               .SetLink(arrow->GetLifeToken());
}

}  // namespace gameplay
