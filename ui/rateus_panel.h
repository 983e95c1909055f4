#pragma once
// The five-star rating dialog of the main menu. The rate-us rule opens it and
// hands it a rating callback; the player picks stars and submits (a thank-you
// shows for a second, then the rating is delivered; a second tap delivers at
// once) or cancels. One opening delivers or reports at most once.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/timer.h"
#include "services/rateus_manager.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace ui {

class RateusPanel : public platform::Component, public services::IRateusDialog {
 public:
  static constexpr float kSubmitDelay = 1.0f;
  static constexpr platform::Color kSubmitActiveColour{0 / 255.0f, 122 / 255.0f, 251 / 255.0f, 1};
  static constexpr platform::Color kSubmitInactiveColour{100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1};

  // --- scene settings ---
  std::string PressedSprite = "star_pressed";
  std::string UnpressedSprite = "star_unpressed";
  std::vector<platform::Ref<platform::Button>> StarButtons;  // one star to five
  platform::Ref<platform::Button> SubmitButton;              // its first child carries the label
  platform::Ref<platform::Text> ThankyouText;
  platform::Ref<platform::Text> EnjoyingText;
  platform::Ref<platform::Text> RateText;

  std::function<void(int)> OnRatingGiven;

  int PressedIndex() const { return m_PressedIndex; }
  bool IsSubmitPending() const { return m_SubmitTimer.IsPending(); }

  // --- services::IRateusDialog ---
  void Open() override;
  void SetOnRatingGiven(std::function<void(int)> callback) override { OnRatingGiven = std::move(callback); }
  void Close() override;

  void OnStarPressed(const platform::Button& pressedButton);
  void OnSubmitButtonPressed();
  void OnCancelButtonPressed();
  void ActiveSubmitButton(bool active);
  void ActivateSubmitTexts(bool active);
  void SubmitAction();

  void OnDestroy() override { m_SubmitTimer.Cancel(); }

 private:
  int m_PressedIndex = 0;
  bool m_ActionSubmitted = false;
  platform::TimerHandle m_SubmitTimer;
};

}  // namespace ui
