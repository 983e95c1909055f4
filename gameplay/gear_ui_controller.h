#pragma once
// The on-screen gear lever over the level's GearController: a tap toggles, a
// drag down selects reverse, a drag up drive. The knob and label follow every
// gear change.
#include "core/callback_list.h"
#include "core/message_bus.h"
#include "core/gear.h"
#include "platform/base/math.h"
#include "platform/engine/object.h"
#include "platform/ui/pointer.h"

namespace platform {
class RectTransform;
class Text;
}  // namespace platform

namespace gameplay {

class GearController;

class GearUIController : public platform::Component,
                         public platform::IPointerDownHandler,
                         public platform::IPointerUpHandler {
 public:
  static constexpr float kDragThreshold = 0.1f;  // _dragThreshold, screen units
  static constexpr float kShiftDuration = 0.5f;
  static constexpr float kResetDuration = 0.01f;

  // --- settings ---
  void SetParts(platform::RectTransform* shift, platform::RectTransform* dTarget, platform::RectTransform* rTarget,
                platform::Text* gearText);
  platform::Color _gearDColor{0, 1, 0, 1};
  platform::Color _gearRColor{1, 0, 0, 1};

  // Knob to D, label "D" in the D colour; the model is left as it is.
  void SetGearButton();
  void SetShiftPosition(EGear gear, float duration);
  void ChangeGearTextColor(EGear gear);
  void ChangeGearText(EGear gear);

  // Screen positions (pixels, y down) of a press and its release.
  void PressAt(platform::Vec2 screen) { _tapPosition = screen; }
  void ReleaseAt(platform::Vec2 screen);

  void OnPointerDown(const platform::PointerEvent& e) override { PressAt(e.position); }
  void OnPointerUp(const platform::PointerEvent& e) override { ReleaseAt(e.position); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  GearController* Model() const;

  platform::Ref<platform::RectTransform> _shiftTransform;
  platform::Ref<platform::RectTransform> _shiftDTarget;
  platform::Ref<platform::RectTransform> _shiftRTarget;
  platform::Ref<platform::Text> _gearText;
  core::Subscription _disposable;
  core::Subscription _levelLoaded;
  platform::Vec2 _tapPosition{};
};

}  // namespace gameplay
