/*
 * Works out how far a level has come in the current unlock period and animates the bar from one
 * step back to this level's share. Refresh gets the span from CarUnlockSpanFor, hides the whole
 * bar when there is none, and otherwise runs a tween that rewrites the percentage as the fill
 * moves.
 */
#include "ui/car_unlock_bar.h"

#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "ui/number_format.h"

namespace ui {

std::optional<CarUnlockSpan> CarUnlockSpanFor(std::span<const int> unlockLevels, int level,
                                              size_t markerCount) {
  if (unlockLevels.empty() || unlockLevels.back() - 1 < level) return std::nullopt;
  // Unlock levels {6, 11} at level 8 give index 1, period 5 and remainder 7 % 5 = 2, so the fill
  // runs from 20% to 40%.
  size_t index = 0;
  while (index < unlockLevels.size() && unlockLevels[index] - 1 < level) ++index;
  const int period = unlockLevels.front() - 1;
  if (period < 1) return std::nullopt;
  // Refresh indexes Markers with both values unchecked, so this test is its bounds check.
  if (index + CarUnlockBar::kSecondMarkerOffset >= markerCount) return std::nullopt;
  return CarUnlockSpan{int(index), period, (level - 1) % period};
}

void CarUnlockBar::Refresh(bool useCarProgress, std::span<const int> unlockLevels, int level) {
  m_Tween.Kill();
  platform::GameObject* parent = Parent.Get();
  const auto span = useCarProgress ? CarUnlockSpanFor(unlockLevels, level, Markers.size()) : std::nullopt;
  if (!span) {
    if (parent) parent->SetActive(false);
    return;
  }
  if (parent) parent->SetActive(true);
  for (const size_t i : {size_t(span->markerIndex), size_t(span->markerIndex + kSecondMarkerOffset)})
    if (platform::Image* marker = Markers[i].Get()) marker->Object().SetActive(true);
  platform::Image* bar = FillBar.Get();
  if (!bar) return;
  bar->SetFillAmount(span->StartFill());
  ShowPercent(0, false);
  // The accessors hold a bare pointer to the bar, hence the link to its life token.
  m_Tween = platform::Tweens::To([bar] { return bar->FillAmount(); },
                                 [bar](float v) { bar->SetFillAmount(v); }, span->TargetFill(), kFillDuration)
                .SetDelay(kFillDelay)
                .SetLink(bar->GetLifeToken())
                .OnUpdate([this] { ShowPercent(1, true); })
                .OnComplete([this] { ShowPercent(0, false); });
}

void CarUnlockBar::ShowPercent(int decimals, bool zeroWhenEmpty) {
  const platform::Image* bar = FillBar.Get();
  platform::Text* text = FillText.Get();
  if (!bar || !text) return;
  const float fill = bar->FillAmount();
  text->SetText((zeroWhenEmpty && !(fill > 0) ? std::string("0") : FormatFixed(fill * 100.0f, decimals)) +
                "%");
}

// Refresh only switches markers on; those of an earlier span stay lit until this runs.
void CarUnlockBar::HideMarkers() {
  for (const auto& marker : Markers)
    if (platform::Image* image = marker.Get()) image->Object().SetActive(false);
}

}  // namespace ui
