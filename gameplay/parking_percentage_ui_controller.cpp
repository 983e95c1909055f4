/*
 * Turns each published parking fraction into a percentage, a fill bar and three stars. A sample
 * starts the fill when the share reaches the level's threshold and the car is nearly still, and a
 * later sample that fails either test clears it. Update reads the fill amount to decide when stars
 * appear, so the fill tween is the clock for them. Level start, level finish and restart all bring
 * the panel back to hidden and empty.
 */
#include "gameplay/parking_percentage_ui_controller.h"

#include <cmath>
#include <string>

#include "core/flow/game_manager.h"
#include "core/game_events.h"
#include "gameplay/level.h"
#include "gameplay/player_car_config.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "platform/ui/tweens.h"

namespace gameplay {

void ParkingPercentageUIController::SetParts(platform::GameObject* panel, platform::Text* text,
                                             platform::GameObject* star1, platform::GameObject* star2,
                                             platform::GameObject* star3, platform::Image* fill) {
  _parkingPercentagePanel = panel;
  _parkingPercentageText = text;
  _star1 = star1;
  _star2 = star2;
  _star3 = star3;
  _fillImage = fill;
}

void ParkingPercentageUIController::SetLevel(Level* level) {
  _level = level;
  // Remembers that a level was given, apart from whether it still exists. If it is destroyed
  // later, CurrentLevel returns null and the default rules apply instead of the game manager's
  // level.
  _levelSet = level != nullptr;
}

Level* ParkingPercentageUIController::CurrentLevel() const {
  if (_levelSet) return _level.Get();
  const core::GameManager* gm = core::GameManager::Instance();
  return gm ? gm->CurrentLevel() : nullptr;
}

float ParkingPercentageUIController::SuccessThreshold() const {
  const Level* level = CurrentLevel();
  return level ? level->SuccessThreshold() : 0.85f;
}

float ParkingPercentageUIController::SuccessDuration() const {
  const Level* level = CurrentLevel();
  // The level keeps its duration in tenths of a second: the default 15 becomes 1.5 seconds.
  return (level ? level->SuccessDuration() : 15.0f) * 0.1f;
}

void ParkingPercentageUIController::ResetParkingUI() {
  if (auto* panel = _parkingPercentagePanel.Get()) panel->SetActive(false);
  _parkingPercentage = 0;
  if (auto* fill = _fillImage.Get()) fill->SetFillAmount(0);
  if (auto* text = _parkingPercentageText.Get()) text->SetText("0%");
  for (auto* star : {_star1.Get(), _star2.Get(), _star3.Get()})
    if (star) star->SetActive(false);
}

void ParkingPercentageUIController::StopFill() {
  _parkingPanelSequence = platform::Tween{};
  _hasParkingPanelSequenceStarted = false;
}

void ParkingPercentageUIController::RevealStar(platform::GameObject* star) {
  // Update calls this every frame once a star's mark is passed; a star already showing is left
  // alone, so its pop plays once.
  if (!star || star->ActiveSelf()) return;
  star->SetActive(true);
  if (auto* rect = star->GetComponent<platform::RectTransform>()) {
    platform::UiTweens::Kill(*rect);  // a pop cut short by a hide
    rect->SetLocalScale({0, 0});
    platform::UiTweens::Scale(*rect, 1.0f, kStarPopSeconds).SetEase(platform::Ease::OutElastic);
  }
}

void ParkingPercentageUIController::OnSample(float p) {
  const Level* level = CurrentLevel();
  // On a level without park spots samples are ignored and the display stays as it is.
  if (!level || level->ParkSpots().empty()) return;
  if (p <= 0) {
    _hasParkingPanelSequenceStarted = false;
    ResetParkingUI();
    return;
  }
  _parkingPercentage = p;
  if (auto* panel = _parkingPercentagePanel.Get()) panel->SetActive(true);
  if (auto* text = _parkingPercentageText.Get())
    text->SetText(std::to_string(int(std::trunc(p * 100))) + "%");

  // Without a config the car counts as standing still. The speed is signed, negative in reverse,
  // hence the absolute value below.
  const float speed = _carConfig ? _carConfig->ForwardSpeed : 0.0f;
  if (p >= SuccessThreshold() && std::fabs(speed) < kStillSpeed) {
    // Samples keep arriving while the car stands there; starting the tween again on each would
    // keep the bar from getting anywhere.
    if (_hasParkingPanelSequenceStarted) return;
    _hasParkingPanelSequenceStarted = true;
    if (auto* fill = _fillImage.Get())
      _parkingPanelSequence =
          platform::UiTweens::FillAmount(*fill, 1, SuccessDuration()).SetEase(platform::Ease::Linear);
    return;
  }
  // One failing sample loses all progress, so the next success starts from an empty bar. The panel
  // and its percentage stay visible, since the car is still partly on the spot.
  StopFill();
  if (auto* fill = _fillImage.Get()) fill->SetFillAmount(0);
  for (auto* star : {_star1.Get(), _star2.Get(), _star3.Get()})
    if (star) star->SetActive(false);
}

void ParkingPercentageUIController::Awake() {
  _d1 = core::MessageBus::Receive<core::OnCarParking>().Subscribe(
      [this](const core::OnCarParking& e) { OnSample(e.ParkingPercentage); });
  // Also ends a fill under way, so that no stale fill blocks the next run.
  auto reset = [this] {
    StopFill();
    ResetParkingUI();
  };
  _d2 = core::MessageBus::Receive<core::OnLevelFinished>().Subscribe(
      [reset](const core::OnLevelFinished&) { reset(); });
  _d3 = core::MessageBus::Receive<core::OnLevelStarted>().Subscribe(
      [reset](const core::OnLevelStarted&) { reset(); });
  _d4 = core::MessageBus::Receive<core::OnRestart>().Subscribe([reset](const core::OnRestart&) { reset(); });
}

void ParkingPercentageUIController::Update() {
  if (!_hasParkingPanelSequenceStarted) return;
  const platform::Image* fill = _fillImage.Get();
  if (!fill) return;
  platform::GameObject* stars[3] = {_star1.Get(), _star2.Get(), _star3.Get()};
  // Each star is tested separately, so one long frame may reveal several. With a 1.5 second fill
  // they appear just after 0.375, 0.75 and 1.125 seconds.
  for (int i = 0; i < 3; ++i)
    if (fill->FillAmount() > kStarAt[i]) RevealStar(stars[i]);
}

void ParkingPercentageUIController::OnDestroy() {
  _d1.Reset();
  _d2.Reset();
  _d3.Reset();
  _d4.Reset();
  StopFill();
}

}  // namespace gameplay
