// The advert overlays' buttons, pressed with the mouse as a player would,
// reach the advertising kit: every reward path can be tried by hand.
#include "app/window/ad_overlay.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <optional>

#include "platform/kits/ads.h"
#include "tests/app/window/gl_fixture.h"

namespace app::window::test {
namespace {

using platform::RewardedVideoResult;

class AdOverlayTest : public GlTest {
 protected:
  AdOverlayTest() : ads(Settings(), 7) {}

  // Every load succeeds, and takes 0.01 seconds, so a single tick of 0.1 covers it.
  static platform::AdsSettings Settings() {
    platform::AdsSettings s;
    s.initDelaySeconds = 0;
    s.banner.loadSeconds = s.interstitial.loadSeconds = s.rewarded.loadSeconds = 0.01;
    s.banner.fillRate = s.interstitial.fillRate = s.rewarded.fillRate = 1;
    return s;
  }
  void SetUp() override {
    GlTest::SetUp();
    // A skip in the base's SetUp returns only from that function, so it has to be checked for here
    // before going on.
    if (IsSkipped()) return;
    ads.Init("test-key");
    // Time passes in the kit only through Tick. One tick follows the initialisation before the
    // banner is asked for, and the ten below give the banner a full second to load and show.
    ads.Tick(0.1f);
    ads.LoadBanner();
    ads.ShowBanner();
    for (int i = 0; i < 10; ++i) ads.Tick(0.1f);
  }

  // One overlay frame with the mouse at `mouse`, held or not.
  AdButtons Frame(platform::Vec2 mouse, bool down) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(mouse.x, mouse.y);
    io.MouseDown[0] = down;
    s_ImGui->NewFrame(float(kWidth), float(kHeight), 1.0f / 60.0f);
    // The boxes returned belong to the frame just drawn, so a click always aims at a button from
    // an earlier frame.
    const AdButtons buttons =
        DrawAdOverlay(ads, ScreenMap{}, {float(kWidth), float(kHeight)}, s_ImGui->Fonts());
    s_ImGui->Render();
    return buttons;
  }
  // Moves onto the button, presses and lets go, then lets the kit report.
  void Click(const std::optional<AdButtons::Box>& box) {
    ASSERT_TRUE(box.has_value());
    // ImGui acts on a button when the mouse is released over it after being pressed there, so
    // hovering, pressing and releasing each need a frame of their own.
    Frame(box->Centre(), false);
    Frame(box->Centre(), true);
    Frame(box->Centre(), false);
    // Parks the mouse outside the window so that nothing is hovered when the next overlay is
    // drawn.
    Frame({-100, -100}, false);
    ads.Tick(0.01f);
  }

  platform::AdsKit ads;
};

TEST_F(AdOverlayTest, ARewardedVideoEndsSkippedOrFinishedByItsButtons) {
  std::vector<RewardedVideoResult> results;
  auto connection = ads.OnRewardedVideoResult([&](RewardedVideoResult r) { results.push_back(r); });
  // Each case names its button by a pointer to member, because the box itself is known only once
  // the overlay has been drawn; `shown.*c.button` then picks it out.
  struct Case {
    std::optional<AdButtons::Box> AdButtons::*button;
    RewardedVideoResult expected;
  } cases[] = {{&AdButtons::skipRewarded, RewardedVideoResult::Skipped},
               {&AdButtons::finishRewarded, RewardedVideoResult::Finished}};
  for (const Case& c : cases) {
    ASSERT_TRUE(ads.IsRewardedVideoAvailable());
    ads.ShowRewardedVideo();
    ads.Tick(0.01f);
    ASSERT_TRUE(ads.IsShowingRewarded());
    const AdButtons shown = Frame({-100, -100}, false);
    EXPECT_FALSE(shown.banner.has_value()) << "the video covers the banner";
    Click(shown.*c.button);
    EXPECT_FALSE(ads.IsShowingRewarded());
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(results.back(), c.expected);
    // Half a second is ample for a 0.01 second load, and the second case needs a fresh video.
    for (int i = 0; i < 5; ++i) ads.Tick(0.1f);  // the next video loads
  }
  // One result for each video, with none reported twice.
  EXPECT_EQ(results.size(), 2u);
}

TEST_F(AdOverlayTest, TheInterstitialClosesAndTheBannerTakesATap) {
  int closed = 0, clicked = 0;
  auto onClosed = ads.OnInterstitialClosed([&] { ++closed; });
  auto onClicked = ads.OnBannerClicked([&] { ++clicked; });
  ASSERT_TRUE(ads.IsInterstitialReady());
  ads.ShowInterstitial();
  ads.Tick(0.01f);
  Click(Frame({-100, -100}, false).closeInterstitial);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(ads.IsShowingInterstitial());

  // The banner must be back once the interstitial has gone.
  ASSERT_TRUE(ads.IsBannerVisible());
  const AdButtons buttons = Frame({-100, -100}, false);
  ASSERT_TRUE(buttons.banner.has_value());
  // Window y grows downwards, so the banner's largest y meets the window's height.
  EXPECT_NEAR(buttons.banner->max.y, float(kHeight), 1) << "along the bottom";
  Click(buttons.banner);
  EXPECT_EQ(clicked, 1);
}

}  // namespace
}  // namespace app::window::test
