#pragma once
// A short text placed in the 3D world (on an object with a world-space
// canvas): it keeps facing away from the main camera, so it reads from there,
// and Load makes it rise and vanish.
#include <string>

#include "platform/engine/object.h"
#include "platform/tween/tween.h"

namespace platform {
class Text;
}

namespace ui {

class TextAnimation3D : public platform::Component {
 public:
  static constexpr float kRiseSeconds = 1;

  // --- scene settings ---
  platform::Ref<platform::Text> Text;

  void UpdateRotation();
  // Shows `text`, lifts the object by upMultiplier, then rises yMove more over
  // a second and is destroyed.
  void Load(const std::string& text, float upMultiplier, float yMove);
  void Clear();

  void Awake() override;
  void Update() override { UpdateRotation(); }
  void OnDestroy() override { m_Tween.Kill(); }

 private:
  platform::ScopedTween m_Tween;
};

}  // namespace ui
