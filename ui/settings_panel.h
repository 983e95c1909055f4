#pragma once
// The settings window: sound and vibration toggles kept in the player's state,
// and the privacy-policy link. Sound also sets the global audio volume; the
// haptics read the vibration setting from the player's state.
#include <string>
#include <string_view>

#include "platform/engine/object.h"
#include "platform/tween/tween.h"

namespace platform {
class RectTransform;
class Text;
}  // namespace platform

namespace ui {

class SettingsPanel : public platform::Component {
 public:
  static constexpr float kShowSeconds = 0.3f;
  static constexpr std::string_view kOnWord = "ON";
  static constexpr std::string_view kOffWord = "OFF";
  static constexpr std::string_view PrivacyPolicyUrl = "https://kerbside.example.com/privacy-policy";

  // --- scene settings ---
  platform::Ref<platform::RectTransform> SoundButton;
  platform::Ref<platform::RectTransform> VibrationButton;
  platform::Ref<platform::RectTransform> SettingsContainer;
  std::string OnSprite = "toggle_on";
  std::string OffSprite = "toggle_off";
  platform::Ref<platform::Text> SoundText;
  platform::Ref<platform::Text> VibrationText;

  bool SoundOn() const { return mSoundOn; }
  // Shows the state, sets the global volume (1 or 0) and stores it (no flush).
  void SetSoundOn(bool value);
  bool VibrationOn() const { return mVibrationOn; }
  void SetVibrationOn(bool value);

  // The toggles' taps: each flips its own setting and flushes it at once.
  void OnSoundClicked();
  void OnVibrationClicked();
  void Show();
  void Close();
  void InitPanel();
  void PrivacyUrl();
  // The stored settings into the toggles and the volume, vibration first.
  void LoadStored();

  void Start() override { LoadStored(); }
  void OnDestroy() override { m_ShowTween.Kill(); }

 private:
  bool mSoundOn = true;
  bool mVibrationOn = true;
  platform::ScopedTween m_ShowTween;
};

}  // namespace ui
