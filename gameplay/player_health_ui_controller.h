#pragma once
// The health bar of the play screen, shown only with the remote health-bar
// switch on: it shows the stored health when a level loads or a car is
// placed, and slides to every new health in 0.2 s.
#include <array>

#include "core/callback_list.h"
#include "core/message_bus.h"
#include "platform/base/math.h"
#include "platform/engine/object.h"
#include "platform/tween/tween.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace gameplay {

class PlayerHealthUIController : public platform::Component {
 public:
  static constexpr float kFillDuration = 0.2f;

  void SetParts(platform::Image* fillBar, platform::Text* fillText);
  std::array<platform::Color, 2> m_Colors{platform::Color::Red(), platform::Color::Green()};  // empty, full
  bool UseHealthBar() const { return m_UseHealthBar; }

  void UpdateBar();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnDamaged(int remaining);
  void Paint(float fill);
  static int Limit();

  platform::Ref<platform::Image> m_FillBar;
  platform::Ref<platform::Text> m_FillText;
  platform::ScopedTween m_Tween;
  bool m_UseHealthBar = false;
  core::Subscription _levelLoaded, _carSelected, _damaged;
};

}  // namespace gameplay
