#pragma once
// The main menu's car-unlock progress: how far the player is towards the next
// car class unlock, shown as a filled bar with markers and a percentage.
#include <optional>
#include <span>
#include <vector>

#include "platform/engine/object.h"
#include "platform/tween/tween.h"

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace ui {

// Where level `level` stands between the unlock levels.
struct CarUnlockSpan {
  int markerIndex = 0;  // first unlock level still ahead (or now)
  int period = 0;       // the first unlock level minus one
  int remainder = 0;    // (level - 1) mod period
  float StartFill() const { return float(remainder - 1) / float(period); }
  float TargetFill() const { return float(remainder) / float(period); }
};

// None when every unlock level is behind, when the table gives no period (its
// first level below 2) or when the markers of the span are missing
// (markerIndex and markerIndex + 5 must both be markers).
std::optional<CarUnlockSpan> CarUnlockSpanFor(std::span<const int> unlockLevels, int level,
                                              size_t markerCount);

class CarUnlockBar {
 public:
  static constexpr int kSecondMarkerOffset = 5;
  static constexpr float kFillDuration = 0.7f;
  static constexpr float kFillDelay = 0.25f;

  platform::Ref<platform::GameObject> Parent;           // m_UnlockableParent
  std::vector<platform::Ref<platform::Image>> Markers;  // m_LevelEndImages
  platform::Ref<platform::Image> FillBar;
  platform::Ref<platform::Text> FillText;

  // Hides the bar, or shows level `level`'s span and animates its fill.
  void Refresh(bool useCarProgress, std::span<const int> unlockLevels, int level);
  void HideMarkers();
  void StopAnimation() { m_Tween.Kill(); }
  bool IsAnimating() const { return m_Tween.IsActive(); }

 private:
  void ShowPercent(int decimals, bool zeroWhenEmpty);

  platform::ScopedTween m_Tween;
};

}  // namespace ui
