#pragma once
// The play screen: the level number and the skip button that slides in after
// the remote delay. It also holds the driving controls (wheel, lever, health
// bar), which run by themselves.
#include "platform/engine/object.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace ui {

class SkipLevelButton;

class PlayPanel : public platform::Component {
 public:
  static constexpr int kDefaultSkipLevelButtonDelay = 15;

  // --- scene settings ---
  platform::Ref<platform::Image> ProgressBar;
  platform::Ref<platform::Text> LevelText;
  platform::Ref<ui::SkipLevelButton> SkipLevelButton;

  int SkipLevelButtonDelay() const;

  void UpdatePanel();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace ui
