#pragma once
// The debug options panel (F1): every live option of platform::DebugOptions
// by category, with sliders for ranged numbers. A number is applied when the
// edit ends, not on every step of a drag, so "Level" loads one level, not
// each one on the way.
#include <map>
#include <optional>
#include <string>

namespace app::window {

struct PanelInfo {
  float fps = 0;
  long long frames = 0;
  std::string scene;
  int screenWidth = 0, screenHeight = 0;
};

class DebugPanel {
 public:
  bool IsOpen() const { return m_Open; }
  void Toggle() { m_Open = !m_Open; }
  void SetOpen(bool open) { m_Open = open; }
  void Draw(const PanelInfo& info);

  struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // window pixels
  };
  // Where an option's control was last drawn (tools and tests); none when it was not.
  std::optional<Box> ControlBox(const std::string& category, const std::string& name) const;

 private:
  std::map<std::string, Box> m_Boxes;
  bool m_Open = false;
  std::map<std::string, double> m_Editing;  // numbers being edited, by category/name
};

}  // namespace app::window
