#pragma once
// The licence-plate panel: the player types a text and confirms; a rewarded
// video pays for it and the reward stores it (made safe, six characters). The
// no-thanks control shows only after a short wait, so the offer is seen first.
#include "core/callback_list.h"
#include "core/message_bus.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace platform {
class Button;
class InputField;
class RectTransform;
class Text;
}  // namespace platform

namespace ui {

class PlatePanel : public platform::Component {
 public:
  static constexpr float kNoThanksDelay = 1.5f;

  // --- scene settings ---
  platform::Ref<platform::RectTransform> m_NoThanksUi;
  platform::Ref<platform::Text> m_PreviewText;
  platform::Ref<platform::InputField> InputField;
  // Not interactable while no rewarded video is ready, so a tap never
  // looks like a purchase that did not happen.
  platform::Ref<platform::Button> m_ConfirmButton;

  platform::Text* PreviewText() const { return m_PreviewText.Get(); }
  bool IsNoThanksPending() const { return m_NoThanksRoutine.IsRunning(); }

  // True when a video was asked for the typed text.
  bool SavePlateText();
  // The confirm control: the video is asked for and the panel closes.
  void OnConfirmClicked();
  void OnNoThanksClicked();
  // Shows the stored plate.
  void RefreshPreview();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override { m_PlateChanged.Reset(); }

 private:
  platform::Routine RevealNoThanks();
  void UpdateConfirm();

  const platform::WaitForSeconds m_Wait{kNoThanksDelay};
  platform::RoutineHandle m_NoThanksRoutine;
  core::Subscription m_PlateChanged;
};

}  // namespace ui
