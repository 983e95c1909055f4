/*
 * Makes a burst of throwaway copies of an icon and tweens each to a target element. Each copy is
 * built under the icon's parent, scattered, moved under the target's parent and then animated. A
 * small component on the copy destroys it, so the caller has nothing to clean up.
 */
#include "ui/coin_flight.h"

#include "platform/engine/engine.h"
#include "platform/base/random.h"
#include "platform/tween/ease.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/tweens.h"

namespace ui {

namespace {

// Destroys its object a while after it was made.
class CoinFlightCopy : public platform::Component {
 public:
  void Awake() override {
    // The 1.25 s outlast the 0.5 s delay and 0.7 s flight by 0.05 s, so the copy goes just after
    // landing.
    Invoke([this] { Object().GetEngine().Destroy(Object()); }, CoinFlight::kLifeSeconds);
  }
};

}  // namespace

platform::RectTransform& CopyIconElement(const platform::RectTransform& source,
                                         platform::RectTransform& parent) {
  platform::RectTransform& copy = platform::CreateUiObject(parent, source.Object().Name());
  copy.SetAnchors(source.AnchorMin(), source.AnchorMax());
  copy.SetPivot(source.Pivot());
  copy.SetSizeDelta(source.SizeDelta());
  copy.SetAnchoredPosition(source.AnchoredPosition());
  copy.SetLocalScale(source.LocalScale());
  copy.SetLocalRotationZ(source.LocalRotationZ());
  if (const auto* image = source.GetComponent<platform::Image>()) {
    auto& out = copy.Object().AddComponent<platform::Image>();
    out.SetSprite(image->Sprite());
    out.SetColor(image->Color());
    out.SetType(image->Type());
    out.SetPreserveAspect(image->PreserveAspect());
    // Copies must not catch taps meant for the elements below them.
    out.SetRaycastTarget(false);
  }
  return copy;
}

void LaunchCoinFlight(platform::RectTransform& icon, platform::RectTransform& target) {
  platform::RectTransform* iconParent = icon.ParentRect();
  platform::RectTransform* targetParent = target.ParentRect();
  if (!iconParent || !targetParent) return;
  for (int i = 0; i < CoinFlight::kCoinCount; ++i) {
    platform::RectTransform& copy = CopyIconElement(icon, *iconParent);
    copy.Object().SetActive(false);
    const float a = platform::Random::Range(-CoinFlight::kScatter, CoinFlight::kScatter);
    const float b = platform::Random::Range(-CoinFlight::kScatter, CoinFlight::kScatter);
    copy.SetAnchoredPosition(icon.AnchoredPosition() + platform::Vec2{a, b});
    // Keeps the scattered place on screen while changing parent, so that the flight can aim at the
    // target's anchored position.
    copy.SetParent(targetParent, true);
    copy.SetLocalScale({0, 0});
    // Growth ends after 0.4 s at the latest (0.1 s delay plus 0.3 s), before the flight starts at
    // 0.5 s.
    platform::UiTweens::Scale(copy, 1, CoinFlight::kGrowSeconds)
        .SetDelay(platform::Random::Range(0.0f, CoinFlight::kGrowDelayMax))
        .SetEase(platform::Ease::InOutSine);
    copy.Object().SetActive(true);
    platform::UiTweens::AnchorPos(copy, target.AnchoredPosition(), CoinFlight::kFlySeconds)
        .SetDelay(CoinFlight::kFlyDelay)
        .SetEase(platform::Ease::OutSine);
    copy.Object().AddComponent<CoinFlightCopy>();
  }
}

}  // namespace ui
