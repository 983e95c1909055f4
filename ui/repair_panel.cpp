/*
 * Fills the panel from the equipped car's stored health, limit and prices and from the coin count,
 * then sets or tweens the health bar. UpdateRepairPanel reads everything afresh, so it has to run
 * again after coins, health or counts change. The prices come from the same RepairUpgrade
 * functions that charge the player.
 */
#include "ui/repair_panel.h"

#include <algorithm>
#include <cmath>

#include "core/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "ui/repair_upgrade.h"

namespace ui {

namespace {

constexpr platform::Color kCoinColour{1, 0.82f, 0.2f, 1};
constexpr platform::Color kAdColour{0.98f, 0.58f, 0.16f, 1};

void SetText(const platform::Ref<platform::Text>& label, const std::string& text) {
  if (platform::Text* t = label.Get()) t->SetText(text);
}

// Coins short of the price: the advert icon and the free label, and a tap plays a video.
void ShowPrice(const platform::Ref<platform::Image>& icon, const platform::Ref<platform::Text>& label,
               int price, int coins, const RepairPanel& panel) {
  // Exactly enough coins still pay: at a price of 200, 200 coins show the coin and 199 show the
  // advert.
  const bool video = coins < price;
  if (platform::Image* image = icon.Get()) {
    // An earlier update at full health may have hidden the icon.
    image->Object().SetActive(true);
    image->SetSprite(video ? panel.m_AdSprite : panel.m_CoinSprite);
    image->SetColor(video ? kAdColour : kCoinColour);
  }
  SetText(label, video ? RepairPanel::kFreeText : std::to_string(price));
}

// The filled share of the bar: 30 of 120 gives 0.25. A limit of zero or less gives an empty bar
// instead of a division by zero.
float Fill(int health, int limit) {
  return limit > 0 ? std::clamp(float(health) / float(limit), 0.0f, 1.0f) : 0.0f;
}

}  // namespace

void RepairPanel::UpdateRepairPanel(bool direct) {
  const std::string id = RepairUpgrade::CarId();
  const int full = core::Registry::GetHealthLimit(id);
  const int cur = core::Registry::GetCurrentHealth(id);
  const int coins = core::Registry::CoinCount();

  // Health above the limit counts as full too.
  const bool nothingToRepair = full - cur <= 0;
  if (platform::Button* repair = m_RepairButton.Get()) repair->SetInteractable(!nothingToRepair);
  if (nothingToRepair) {
    SetText(m_RepairPriceText, kFullText);
    if (platform::Image* icon = m_RepairCoinSprite.Get()) icon->Object().SetActive(false);
  } else {
    ShowPrice(m_RepairCoinSprite, m_RepairPriceText, RepairUpgrade::CurrentRepairPrice(), coins, *this);
  }
  if (platform::Button* upgrade = m_UpgradeButton.Get()) upgrade->SetInteractable(true);
  ShowPrice(m_UpgradeCoinSprite, m_UpgradePriceText, RepairUpgrade::CurrentUpgradePrice(), coins, *this);

  SetText(m_RepairAmountText, std::to_string(RepairRules::RepairAmount(full, cur)));
  SetText(m_UpgradeAmountText, std::to_string(RepairRules::UpgradeAmount(full)));
  SetText(m_FullHealthText, std::to_string(full));

  platform::Image* bar = m_CurrentHealthBar.Get();
  const float target = Fill(cur, full);
  // Stopped before either path, or a running tween would go on overwriting the values set below.
  m_Tween.Kill();
  if (direct || !bar) {
    SetText(m_CurrentHealthText, std::to_string(cur));
    if (bar) bar->SetFillAmount(target);
    return;
  }
  // The tween's functions outlive this call, so they hold references and test them on each use.
  platform::Ref<platform::Image> barRef = *bar;
  platform::Ref<platform::Text> label = m_CurrentHealthText;
  m_Tween = platform::Tweens::To([barRef] { return barRef ? barRef->FillAmount() : 0.0f; },
                                 [barRef](float v) {
                                   if (barRef) barRef->SetFillAmount(v);
                                 },
                                 target, kBarSeconds)
                .SetLink(GetLifeToken())
                .OnUpdate([barRef, label, full] {
                  // The number is read off the bar so that both move together: a fill of 0.5 with
                  // a limit of 120 shows 60.
                  if (barRef && label)
                    label->SetText(std::to_string(std::lround(barRef->FillAmount() * full)));
                })
                .OnComplete([label, cur] {
                  // Ends on the stored value, which the clamped fill can miss: health 130 of 120
                  // would otherwise stay at 120.
                  if (label) label->SetText(std::to_string(cur));
                });
}

}  // namespace ui
