/*
 * Draws the player's stored health as a coloured fill bar with a number. With the switch off,
 * Awake hides the object and Start returns before it subscribes, so no event reaches the bar.
 * Level loads and car selection run UpdateBar, which redraws at once from the registry; damage
 * runs OnDamaged, which slides the fill by a tween. Both set the fill through Paint, so the colour
 * follows it.
 */
#include "gameplay/player_health_ui_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/config.h"
#include "core/game_events.h"
#include "core/flow/game_manager.h"
#include "core/registry.h"
#include "gameplay/level.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace gameplay {

namespace {
std::string CarId() {
  const core::GameManager* gm = core::GameManager::Instance();
  return gm ? gm->CurrentCarId() : std::string();
}
}  // namespace

void PlayerHealthUIController::SetParts(platform::Image* fillBar, platform::Text* fillText) {
  m_FillBar = fillBar;
  m_FillText = fillText;
}

// Raises a missing or non-positive limit to 1, because both callers divide by it.
int PlayerHealthUIController::Limit() {
  const int limit = core::Registry::GetHealthLimit(CarId());
  return limit > 0 ? limit : 1;
}

void PlayerHealthUIController::Awake() {
  m_UseHealthBar = core::Config::Instance().GetUseHealthBar().value_or(false);
  Object().SetActive(m_UseHealthBar);
}

void PlayerHealthUIController::Start() {
  if (!m_UseHealthBar) return;
  UpdateBar();
  if (core::GameManager* gm = core::GameManager::Instance()) _levelLoaded = gm->LevelLoaded.Add([this] { UpdateBar(); });
  _carSelected =
      core::MessageBus::Receive<core::OnCarSelected>().Subscribe([this](const core::OnCarSelected&) { UpdateBar(); });
  _damaged = core::MessageBus::Receive<core::OnPlayerCarDamaged>().Subscribe(
      [this](const core::OnPlayerCarDamaged& e) { OnDamaged(e.RemainingHealth); });
}

void PlayerHealthUIController::OnDestroy() {
  m_Tween.Kill();
  _levelLoaded.Reset();
  _carSelected.Reset();
  _damaged.Reset();
}

void PlayerHealthUIController::Paint(float fill) {
  if (platform::Image* bar = m_FillBar.Get()) {
    bar->SetFillAmount(fill);
    // The clamp bounds the colour blend alone; the fill amount above is passed on as given. A fill
    // of 0.5 lies midway between the two colours.
    bar->SetColor(platform::Lerp(m_Colors[0], m_Colors[1], std::clamp(fill, 0.0f, 1.0f)));
  }
}

void PlayerHealthUIController::UpdateBar() {
  const core::GameManager* gm = core::GameManager::Instance();
  const Level* level = gm ? gm->CurrentLevel() : nullptr;
  const std::string id = CarId();
  // A restarted level shows the previous health instead of the current one.
  const int h = level && level->IsRestartedLevel() ? core::Registry::GetPreviousHealth(id)
                                                  : core::Registry::GetCurrentHealth(id);
  Paint(float(h) / float(Limit()));
  if (platform::Text* text = m_FillText.Get()) text->SetText(std::to_string(h));
}

void PlayerHealthUIController::OnDamaged(int remaining) {
  platform::Image* bar = m_FillBar.Get();
  if (!bar) return;
  const int shown = std::max(remaining, 0);
  const float limit = float(Limit());
  platform::Ref<platform::Image> ref = bar;
  // The old slide ends first, so two tweens don't paint one bar. The new one starts from the fill
  // now on screen, so a second hit in mid-slide continues without a jump.
  m_Tween.Kill();
  m_Tween = platform::Tweens::To([ref] { return ref ? ref->FillAmount() : 0.0f; },
                                 [this](float v) { Paint(v); }, float(shown) / limit, kFillDuration)
                .OnUpdate([this, ref, limit] {
                  // The number is read back from the moving bar: with a limit of 200, a fill of
                  // 0.4 shows 80.
                  if (platform::Text* text = m_FillText.Get(); text && ref)
                    text->SetText(std::to_string(int(std::lround(ref->FillAmount() * limit))));
                })
                .OnComplete([this, shown] {
                  // Ends on the exact health, free of rounding.
                  if (platform::Text* text = m_FillText.Get()) text->SetText(std::to_string(shown));
                })
                .SetLink(GetLifeToken());
}

}  // namespace gameplay
