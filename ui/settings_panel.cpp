/*
 * Keeps the sound and vibration toggles in step with the stored settings and animates the window.
 * Loading and tapping both go through the two setters, so the member, the toggle's look and the
 * stored value change together. Only a tap also flushes the state with Save.
 */
#include "ui/settings_panel.h"

#include "core/registry.h"
#include "platform/system/application.h"
#include "platform/system/audio.h"
#include "platform/tween/ease.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/tweens.h"

namespace ui {

namespace {

constexpr platform::Color kOnColour{0.22f, 0.74f, 0.36f, 1};
constexpr platform::Color kOffColour{0.45f, 0.48f, 0.55f, 1};

void ShowToggle(const platform::Ref<platform::RectTransform>& button,
                const platform::Ref<platform::Text>& word, bool on, const std::string& onSprite,
                const std::string& offSprite) {
  // Picture and word are handled separately, so a toggle missing one still updates the other.
  if (platform::RectTransform* rect = button.Get())
    if (auto* image = rect->GetComponent<platform::Image>()) {
      image->SetSprite(on ? onSprite : offSprite);
      image->SetColor(on ? kOnColour : kOffColour);
    }
  if (platform::Text* text = word.Get())
    text->SetText(std::string(on ? SettingsPanel::kOnWord : SettingsPanel::kOffWord));
}

void SetContainerScale(const platform::Ref<platform::RectTransform>& container, float scale) {
  if (platform::RectTransform* rect = container.Get()) rect->SetLocalScale({scale, scale});
}

}  // namespace

void SettingsPanel::SetSoundOn(bool value) {
  mSoundOn = value;
  ShowToggle(SoundButton, SoundText, value, OnSprite, OffSprite);
  platform::AudioListener::SetVolume(value ? 1.0f : 0.0f);
  core::Registry::SetSoundEnabled(value);
}

void SettingsPanel::SetVibrationOn(bool value) {
  mVibrationOn = value;
  ShowToggle(VibrationButton, VibrationText, value, OnSprite, OffSprite);
  core::Registry::SetVibrationEnabled(value);
}

// A setting the player changed must survive the app being killed right after.
void SettingsPanel::OnSoundClicked() {
  SetSoundOn(!mSoundOn);
  core::Registry::Save();
}

void SettingsPanel::OnVibrationClicked() {
  SetVibrationOn(!mVibrationOn);
  core::Registry::Save();
}

void SettingsPanel::LoadStored() {
  // The setters write the loaded values straight back unchanged, so no Save is needed here.
  SetVibrationOn(core::Registry::VibrationEnabled());
  SetSoundOn(core::Registry::SoundEnabled());
}

void SettingsPanel::Show() {
  Object().SetActive(true);
  // The previous opening's tween and any other on the container are stopped, or they would fight
  // the new one over the scale.
  m_ShowTween.Kill();
  platform::RectTransform* rect = SettingsContainer.Get();
  // Without a container the window still appears, just without the animation.
  if (!rect) return;
  platform::UiTweens::Kill(*rect);
  // Every opening grows from nothing, even if the window was already showing at full size.
  SetContainerScale(SettingsContainer, 0);
  // OutBack runs slightly past full size before settling at 1.
  m_ShowTween = platform::UiTweens::Scale(*rect, 1.0f, kShowSeconds).SetEase(platform::Ease::OutBack);
}

void SettingsPanel::Close() {
  // Killed before the scale is reset below, since a live tween would scale the container up again.
  m_ShowTween.Kill();
  Object().SetActive(false);
  SetContainerScale(SettingsContainer, 0);
}

void SettingsPanel::InitPanel() { SetContainerScale(SettingsContainer, 0); }

void SettingsPanel::PrivacyUrl() { platform::Application::OpenURL(PrivacyPolicyUrl); }

}  // namespace ui
