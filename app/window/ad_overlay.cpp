/*
 * Draws the adverts the kit reports as showing, anew on each call, and passes presses straight
 * back to the kit. The kit holds all the state; nothing is remembered here between calls. Sizes
 * follow from one text unit derived from the window's height, and the returned boxes say where
 * each button drawn in this call landed.
 */
#include "app/window/ad_overlay.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/screen.h"
#include "platform/kits/ads.h"

namespace app::window {

using platform::Vec2;

namespace {

constexpr ImGuiWindowFlags kOverlayFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                           ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav |
                                           ImGuiWindowFlags_NoFocusOnAppearing;

// Draws straight into the window's draw list, which doesn't move ImGui's layout cursor; the Dummy
// at the end reserves the text's height plus a gap of 0.4 of its size, so the next item lands
// below. The huge width limit and the wrap width of 0 keep the text on one line.
void CentredText(ImFont* font, float size, const std::string& text, ImU32 colour) {
  ImDrawList* list = ImGui::GetWindowDrawList();
  const ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0, text.c_str());
  const float x = ImGui::GetWindowPos().x + (ImGui::GetWindowWidth() - extent.x) * 0.5f;
  const float y = ImGui::GetCursorScreenPos().y;
  list->AddText(font, size, ImVec2(x, y), colour, text.c_str());
  ImGui::Dummy(ImVec2(0, extent.y + size * 0.4f));
}

// Reads ImGui's most recent item, so it must be called directly after the button it measures.
AdButtons::Box LastItem() {
  const ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
  return {{lo.x, lo.y}, {hi.x, hi.y}};
}

// The box is filled whether or not the button was pressed, so a caller learns its place either
// way.
bool CentredButton(const char* label, float width, float height, std::optional<AdButtons::Box>& box) {
  ImGui::SetCursorPosX((ImGui::GetWindowWidth() - width) * 0.5f);
  const bool pressed = ImGui::Button(label, ImVec2(width, height));
  box = LastItem();
  return pressed;
}

// Leaves the window open: the caller adds its content and must call ImGui::End.
void FullScreenAd(const char* id, const ScreenMap& map, Vec2 screenSize, float unit) {
  const Vec2 at = map.ToWindow({0, 0}), size = screenSize * map.scale;
  ImGui::SetNextWindowPos(ImVec2(at.x, at.y));
  ImGui::SetNextWindowSize(ImVec2(size.x, size.y));
  // Replaces the alpha of the background colour pushed next, so the game shows faintly through
  // despite the 255.
  ImGui::SetNextWindowBgAlpha(0.94f);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(18, 20, 28, 255));
  ImGui::Begin(id, nullptr, kOverlayFlags);
  ImGui::PopStyleColor();
  // Makes ImGui's own text, such as button labels, `unit` pixels high; CentredText is given its
  // size explicitly.
  ImGui::SetWindowFontScale(unit / ImGui::GetFont()->FontSize);
  ImGui::Dummy(ImVec2(0, size.y * 0.28f));
}

}  // namespace

// At 160 dpi a banner is 50 pixels, at 320 dpi 100, at 420 dpi 131 (131.25 rounded).
float BannerHeightPixels(float dpi) { return std::round(50.0f * dpi / 160.0f); }

AdButtons DrawAdOverlay(platform::AdsKit& ads, const ScreenMap& map, Vec2 screenSize, const FontSet& fonts) {
  AdButtons buttons;
  ImFont* bold = fonts.bold ? fonts.bold : ImGui::GetFont();
  ImFont* regular = fonts.regular ? fonts.regular : ImGui::GetFont();
  // A fortieth of the drawn height: 800 window pixels give 20, and anything under 480 stays at 12.
  const float unit = std::max(12.0f, screenSize.y * map.scale / 40.0f);  // text size that suits the window
  const float buttonWidth = std::min(screenSize.x * map.scale * 0.7f, unit * 14);

  // A full-screen advert hides the banner, and `buttons.banner` then stays empty.
  if (ads.IsBannerVisible() && !ads.IsShowingInterstitial() && !ads.IsShowingRewarded()) {
    const float height = BannerHeightPixels(platform::Screen::Dpi());
    // The height is in game screen pixels, so position and size both go through the map to become
    // window pixels.
    const Vec2 at = map.ToWindow({0, screenSize.y - height}), size = Vec2{screenSize.x, height} * map.scale;
    ImGui::SetNextWindowPos(ImVec2(at.x, at.y));
    ImGui::SetNextWindowSize(ImVec2(size.x, size.y));
    // Without padding the invisible button can start at the corner and cover the whole banner.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(250, 250, 250, 255));
    ImGui::Begin("##banner", nullptr, kOverlayFlags);
    ImGui::PopStyleColor();
    ImGui::PopStyleVar();
    ImGui::SetCursorPos(ImVec2(0, 0));
    if (ImGui::InvisibleButton("##banner_tap", ImVec2(size.x, size.y))) ads.ClickBanner();
    buttons.banner = LastItem();
    ImDrawList* list = ImGui::GetWindowDrawList();
    const std::string text = "Ad - " + ads.MediationName() + " banner (tap to open)";
    const float textSize = std::min(size.y * 0.45f, unit * 0.9f);
    const ImVec2 extent = regular->CalcTextSizeA(textSize, 1e9f, 0, text.c_str());
    list->AddRect(ImVec2(at.x, at.y), ImVec2(at.x + size.x, at.y + size.y), IM_COL32(40, 120, 220, 255), 0, 0,
                  2);
    list->AddText(regular, textSize,
                  ImVec2(at.x + (size.x - extent.x) * 0.5f, at.y + (size.y - extent.y) * 0.5f),
                  IM_COL32(30, 30, 30, 255), text.c_str());
    ImGui::End();
  }

  if (ads.IsShowingInterstitial()) {
    FullScreenAd("##interstitial", map, screenSize, unit);
    CentredText(bold, unit * 2, "Advertisement", IM_COL32(255, 255, 255, 255));
    CentredText(regular, unit, "Interstitial from " + ads.MediationName(), IM_COL32(190, 200, 220, 255));
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when the time is up.
    const int seconds = int(std::ceil(ads.InterstitialRemainingSeconds()));
    CentredText(regular, unit, "Closes by itself in " + std::to_string(seconds) + " s",
                IM_COL32(190, 200, 220, 255));
    ImGui::Dummy(ImVec2(0, unit));
    if (CentredButton("Close##interstitial", buttonWidth, unit * 2.2f, buttons.closeInterstitial))
      ads.CloseInterstitial();
    ImGui::End();
  }

  if (ads.IsShowingRewarded()) {
    FullScreenAd("##rewarded", map, screenSize, unit);
    CentredText(bold, unit * 2, "Rewarded video", IM_COL32(255, 220, 90, 255));
    // The floor keeps the division below defined when the configured duration is zero.
    const double total = std::max(ads.Settings().rewarded.durationSeconds, 1e-3);
    const double left = ads.RewardedRemainingSeconds();
    const int seconds = int(std::ceil(left));
    CentredText(regular, unit, "Reward in " + std::to_string(seconds) + " s", IM_COL32(190, 200, 220, 255));
    ImGui::SetCursorPosX((ImGui::GetWindowWidth() - buttonWidth) * 0.5f);
    // Fills as time runs out: 3 of 12 seconds left gives 0.75.
    ImGui::ProgressBar(float(std::clamp(1.0 - left / total, 0.0, 1.0)), ImVec2(buttonWidth, unit * 0.8f), "");
    ImGui::Dummy(ImVec2(0, unit));
    if (CentredButton("Close early (skipped)##rewarded", buttonWidth, unit * 2.2f, buttons.skipRewarded))
      ads.CloseRewardedEarly();
    ImGui::Dummy(ImVec2(0, unit * 0.3f));
    if (CentredButton("Watch to the end now##rewarded", buttonWidth, unit * 2.2f, buttons.finishRewarded))
      ads.FinishNow();
    ImGui::End();
  }
  return buttons;
}

}  // namespace app::window
