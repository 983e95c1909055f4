// Haptics gated by the vibration setting, and the success sound.
#include <gtest/gtest.h>

#include <vector>

#include "core/game_events.h"
#include "core/message_bus.h"
#include "core/registry.h"
#include "platform/engine/engine.h"
#include "platform/feedback/audio.h"
#include "platform/feedback/haptics.h"
#include "platform/system/audio.h"
#include "platform/store/store.h"
#include "services/audio_manager.h"
#include "services/vibration_manager.h"

namespace services {
namespace {

using platform::HapticPreset;
using Presets = std::vector<HapticPreset>;

// Records the haptic presets and sounds that reach the platform and checks what lets them through.
// Haptics come from direct calls on the vibration manager or from bus messages it subscribes to,
// and both paths depend on the stored vibration setting. The success sound needs a source to be
// set and a listener volume above zero. The bus and the vibration manager are static, so they are
// reset before and after each test.
class FeedbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::MessageBus::ResetForTests();
    VibrationManager::ResetForTests();
  }
  void TearDown() override {
    VibrationManager::ResetForTests();
    core::MessageBus::ResetForTests();
  }
  // A message published before this frame step would be missed, so tests that use the bus get the
  // manager here or step the engine themselves.
  VibrationManager& Manager() {
    VibrationManager& m = VibrationManager::Instance();
    engine.Step();  // it subscribes as it starts
    return m;
  }

  platform::Engine engine;
  platform::Store store;
  platform::Store::ScopedCurrent current{store};
  Presets played;
  // The player writes into the list above, so it is declared after it and removed first.
  platform::Haptics::ScopedPlayer player{[this](HapticPreset p) { played.push_back(p); }};
};

TEST_F(FeedbackTest, EveryHapticPlaysItsPresetOnlyWhileVibrationIsOn) {
  VibrationManager& m = Manager();
  // Seven actions give seven presets. Both gear messages count, the change to None included, and
  // each plays SoftImpact.
  auto everything = [&] {
    m.HapticLevelPass();
    m.HapticClaimMultiplier();
    m.HapticCoinCollect();
    m.HapticConfetti();
    m.HapticCollect();
    core::MessageBus::Publish(core::OnGearChanged(gameplay::EGear::R));
    core::MessageBus::Publish(core::OnGearChanged(gameplay::EGear::None));
  };
  everything();
  EXPECT_TRUE(played.empty()) << "vibration is off by default, the gear change included";

  // The same manager obeys the new setting at once. The list then holds just the second round, so
  // nothing from the silent round was kept for later.
  core::Registry::SetVibrationEnabled(true);
  everything();
  EXPECT_EQ(played, (Presets{HapticPreset::HeavyImpact, HapticPreset::MediumImpact, HapticPreset::SoftImpact,
                             HapticPreset::Success, HapticPreset::LightImpact, HapticPreset::SoftImpact,
                             HapticPreset::SoftImpact}));
}

TEST_F(FeedbackTest, APassedLevelPulsesOnceAndAFailedOneNot) {
  Manager();
  core::Registry::SetVibrationEnabled(true);
  // The failed level goes first, so a pulse from it would show up before the passed level adds its
  // own.
  core::MessageBus::Publish(core::OnLevelFinished(false));
  EXPECT_TRUE(played.empty());
  core::MessageBus::Publish(core::OnLevelFinished(true));
  EXPECT_EQ(played, (Presets{HapticPreset::HeavyImpact}));
}

TEST_F(FeedbackTest, OneManagerIsMadeOnDemandAndASecondRemovesItself) {
  VibrationManager& first = VibrationManager::Instance();
  EXPECT_EQ(&VibrationManager::Instance(), &first);
  EXPECT_EQ(first.Object().Name(), "VibrationManager");
  engine.CreateObject("Placed").AddComponent<VibrationManager>();
  // The duplicate is gone after this frame. Checking earlier could still find two.
  engine.Step();
  EXPECT_EQ(engine.FindObjectsOfType<VibrationManager>(true).size(), 1u);
  core::Registry::SetVibrationEnabled(true);
  // With two listeners one passed level would pulse twice, so the count of 1 shows that a single
  // manager is subscribed.
  core::MessageBus::Publish(core::OnLevelFinished(true));
  EXPECT_EQ(played.size(), 1u) << "the duplicate never listened";
}

TEST_F(FeedbackTest, TheSuccessSoundPlaysWhenSetAndHeardOnlyWithTheSoundOn) {
  std::vector<std::pair<std::string, float>> sounds;
  platform::Audio::ScopedPlayer audio{[&](const std::string& clip, float v) { sounds.emplace_back(clip, v); }};
  platform::GameObject& o = engine.CreateObject("Audio");
  AudioManager& manager = o.AddComponent<AudioManager>();
  // The instance is there as soon as the component is added, with no frame step. It is a pointer
  // that can be null, unlike the vibration manager, which is made on demand.
  EXPECT_EQ(AudioManager::Instance(), &manager);
  manager.PlaySuccessSound();
  EXPECT_TRUE(sounds.empty()) << "no sound set";

  auto& source = o.AddComponent<platform::AudioSource>();
  source.SetClip(AudioManager::kSuccessClip);
  manager.SetSuccessSound(&source);
  manager.PlaySuccessSound();
  platform::AudioListener::SetVolume(0);  // the sound setting off
  manager.PlaySuccessSound();
  // The listener volume is static, so leaving it at 0 would mute later tests.
  platform::AudioListener::ResetForTests();
  // Of the three plays just the middle one is heard: the first had no source and the third had no
  // volume.
  EXPECT_EQ(sounds, (std::vector<std::pair<std::string, float>>{{"Success", 1.0f}}));

  engine.DestroyImmediate(o);
  EXPECT_EQ(AudioManager::Instance(), nullptr);
}

}  // namespace
}  // namespace services
