// Floating 3D texts that face the camera and rise away, and the praise words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/base/random.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "tests/ui/bonus_scene_fixture.h"
#include "ui/level_text_generator.h"
#include "ui/text_animation_3d.h"

namespace ui {
namespace {

// The stored words have no exclamation mark; GetLevelText adds it, so the test cuts it off before
// looking the word up.
TEST(LevelTextGeneratorTest, DrawsOnlyTheTwentyTwoWordsWithAnExclamationMark) {
  const auto& words = LevelTextGenerator::levelTexts();
  ASSERT_EQ(words.size(), 22u);
  EXPECT_EQ(words.front(), "Great");
  EXPECT_EQ(words.back(), "Incredible");
  // A fixed seed makes the 500 draws the same on every run, so the check that all 22 words appear
  // cannot fail by chance.
  platform::Random::SetSeed(7);
  std::set<std::string> seen;
  for (int i = 0; i < 500; ++i) {
    const std::string text = LevelTextGenerator::GetLevelText();
    ASSERT_EQ(text.back(), '!');
    ASSERT_NE(std::find(words.begin(), words.end(), text.substr(0, text.size() - 1)), words.end()) << text;
    seen.insert(text);
  }
  // The set drops repeats, so equal sizes also prove that no word is listed twice.
  EXPECT_EQ(seen.size(), words.size()) << "every word comes up";
  // The generator is shared by the whole process; later tests must not inherit this sequence.
  platform::Random::ResetForTests();
}

class FloatingTextTest : public testing::BonusSceneTest {
 protected:
  // Builds a floating text in world space at `at`, with its canvas and text attached inside the
  // Instantiate callback. The scene must be booted first, because the canvas is expected to have
  // the main camera as soon as this returns.
  TextAnimation3D& Place(platform::Vec3 at) {
    platform::GameObject& o = engine.Instantiate("FloatingText", [&](platform::GameObject& root) {
      root.GetTransform().SetPosition(at);
      root.AddComponent<platform::Canvas>().SetMode(platform::CanvasRenderMode::WorldSpace);
      auto& text = root.AddComponent<TextAnimation3D>();
      text.Text = &root.AddComponent<platform::Text>();
    });
    return *o.GetComponent<TextAnimation3D>();
  }
  platform::Vec3 CameraAt() const { return cameras->MainCamera->GetTransform().Position(); }
};

TEST_F(FloatingTextTest, KeepsFacingAwayFromTheCameraAndSurvivesStandingOnIt) {
  BootScene(1, false);
  TextAnimation3D& text = Place(CameraAt() + platform::Vec3{3, 1, 5});
  EXPECT_EQ(text.GetComponent<platform::Canvas>()->WorldCamera(), cameras->MainCamera.Get());
  // One place to the right and ahead, one to the left at camera height, and one below and behind,
  // so that each axis is tried in more than one direction.
  for (const platform::Vec3 offset :
       {platform::Vec3{3, 1, 5}, platform::Vec3{-6, 0, 2}, platform::Vec3{0, -2, -4}}) {
    text.GetTransform().SetPosition(CameraAt() + offset);
    engine.Step();
    // The text's forward axis has to point the way the camera looks at it, from the camera through
    // the text, not back at the camera.
    const platform::Vec3 away = (text.GetTransform().Position() - CameraAt()).Normalized();
    const platform::Vec3 forward = text.GetTransform().Forward();
    EXPECT_NEAR(forward.x, away.x, 1e-3f);
    EXPECT_NEAR(forward.y, away.y, 1e-3f);
    EXPECT_NEAR(forward.z, away.z, 1e-3f);
  }
  // At the camera's own position the direction between them has no length. Normalizing it by a
  // plain division would give NaN, so the rotation must be kept finite.
  text.GetTransform().SetPosition(CameraAt());
  text.UpdateRotation();
  const platform::Quat q = text.GetTransform().Rotation();
  EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
}

TEST_F(FloatingTextTest, RisesAndIsGoneASecondAfterItsLastLoad) {
  BootScene(1, false);
  // Held by a Ref because the text destroys itself: the Ref then tests as false, where a plain
  // reference would dangle.
  platform::Ref<TextAnimation3D> text = Place({0, 2, 0});
  text->Load("Perfect!", 1, 2);
  EXPECT_EQ(text->Text->GetText(), "Perfect!");
  // The second argument of Load lifts the text at once, here from 2 to 3.
  EXPECT_NEAR(text->GetTransform().Position().y, 3, 1e-4f);
  Seconds(0.5f);
  text->Load("Great!", 0, 1);  // starts over from where it is
  const float from = text->GetTransform().Position().y;
  // Now 1.2 seconds after the first Load and 0.7 after the second. The text would be gone if the
  // first rise still ran; 0.4 seconds more take it past the second one's end.
  Seconds(0.7f);
  ASSERT_TRUE(text) << "the first rise no longer ends it";
  EXPECT_GT(text->GetTransform().Position().y, from);
  Seconds(0.4f);
  EXPECT_FALSE(text);
}

}  // namespace
}  // namespace ui
