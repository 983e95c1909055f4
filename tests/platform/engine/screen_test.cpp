/*
 * Checks which sizes, densities and safe areas Screen accepts, and what it falls back to
 * otherwise. Its state is static and shared by the whole process, so the fixture resets it before
 * and after each test to keep values from leaking into the next one.
 */
#include "platform/engine/screen.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/log.h"

namespace platform {
namespace {

class ScreenTest : public testing::Test {
 protected:
  void SetUp() override { Screen::ResetForTests(); }
  void TearDown() override { Screen::ResetForTests(); }
};

TEST_F(ScreenTest, HeadlessDefaultsAreAPortraitPhone) {
  EXPECT_EQ(Screen::Width(), 1080);
  EXPECT_EQ(Screen::Height(), 1920);
  EXPECT_EQ(Screen::Dpi(), Screen::kFallbackDpi);
  EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 1080, 1920}));
}

TEST_F(ScreenTest, UnknownDpiFallsBack) {
  for (const float unknown : {0.0f, -3.0f, NAN, INFINITY}) {
    Screen::SetDpi(unknown);
    EXPECT_EQ(Screen::Dpi(), Screen::kFallbackDpi) << unknown;
  }
  Screen::SetDpi(326);
  EXPECT_EQ(Screen::Dpi(), 326);
}

TEST_F(ScreenTest, SafeAreaIsClippedAndResetByANewResolution) {
  Screen::SetSafeArea({-10, 100, 2000, 1700});
  // Across, -10 to 1990 is cut to 0 to 1080; down, 100 to 1800 already fits in 1920 and is kept.
  EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 100, 1080, 1700}));
  {
    LogCapture log;
    Screen::SetSafeArea({0, NAN, 1080, 1920});
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 1080, 1920}));
  }

  Screen::SetSafeArea({0, 80, 1080, 1760});
  // The old safe area would still fit partly, yet it is dropped for the full new screen.
  Screen::SetResolution(1280, 720, false);
  EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 1280, 720}));
  EXPECT_FALSE(Screen::FullScreen());
}

TEST_F(ScreenTest, EmptyResolutionIsRefused) {
  LogCapture log;
  Screen::SetResolution(0, 720, false);
  Screen::SetResolution(1280, -1, false);
  EXPECT_EQ(Screen::Width(), 1080);
  EXPECT_EQ(Screen::Height(), 1920);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

}  // namespace
}  // namespace platform
