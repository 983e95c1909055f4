// Links go to the innermost handler; the global volume stays within 0..1.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/system/application.h"
#include "platform/system/audio.h"

namespace platform {
namespace {

TEST(ApplicationTest, TheInnermostHandlerOpensTheLinkAndTheOuterOneComesBack) {
  std::vector<std::string> outer, inner;
  // The view is copied into an owned string here, so the checks at the end don't depend on how
  // long the argument's storage lives.
  Application::ScopedUrlHandler first([&](std::string_view url) { outer.emplace_back(url); });
  {
    Application::ScopedUrlHandler second([&](std::string_view url) { inner.emplace_back(url); });
    Application::OpenURL("https://a.example.com");
  }
  // second has left its scope, so this link has to land in outer again.
  Application::OpenURL("https://b.example.com");
  Application::OpenURL("");
  EXPECT_EQ(inner, std::vector<std::string>{"https://a.example.com"});
  EXPECT_EQ(outer, std::vector<std::string>{"https://b.example.com"}) << "an empty link opens nothing";
}

TEST(AudioListenerTest, VolumeIsClampedAndResets) {
  // Only the first element names std::pair: the list's element type is deduced from it, and the
  // bare braces convert to that type.
  for (const auto& [given, kept] : {std::pair{0.0f, 0.0f},
                                    {1.0f, 1.0f},
                                    {0.5f, 0.5f},
                                    {-2.0f, 0.0f},
                                    {7.0f, 1.0f},
                                    {std::nanf(""), 0.0f}}) {
    // NaN compares false with every bound, so a clamp must treat it on purpose; its row expects 0.
    AudioListener::SetVolume(given);
    EXPECT_EQ(AudioListener::Volume(), kept) << given;
  }
  AudioListener::ResetForTests();
  EXPECT_EQ(AudioListener::Volume(), 1.0f);
}

}  // namespace
}  // namespace platform
