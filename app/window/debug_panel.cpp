/*
 * Lists the registered options by category in an ImGui window and hands the user's changes back to
 * DebugOptions once the window has been ended. Draw reads the current values, gathers clicks and
 * finished edits in a local list, and applies that list last. Two maps keyed "category/name"
 * support it: m_Boxes is rebuilt by each Draw and answers ControlBox, while m_Editing carries
 * unfinished numbers from one frame to the next. Draw has to run inside an ImGui frame.
 */
#include "app/window/debug_panel.h"

#include <imgui.h>

#include <string>
#include <vector>

#include "platform/debug/options.h"

namespace app::window {

namespace {

using platform::DebugOption;
using platform::DebugOptionKind;
using platform::DebugOptions;

}  // namespace

std::optional<DebugPanel::Box> DebugPanel::ControlBox(const std::string& category,
                                                      const std::string& name) const {
  const auto it = m_Boxes.find(category + "/" + name);
  if (it == m_Boxes.end()) return std::nullopt;
  return it->second;
}

void DebugPanel::Draw(const PanelInfo& info) {
  // Cleared before the early returns, so ControlBox finds nothing while the panel is closed or
  // collapsed.
  m_Boxes.clear();
  if (!m_Open) return;
  ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(320, 380), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(0.9f);
  // Begin is false when the window is collapsed, and ImGui wants End in that case too. The title
  // bar's close button clears m_Open through the pointer.
  if (!ImGui::Begin("Debug options (F1)", &m_Open)) {
    ImGui::End();
    return;
  }
  ImGui::Text("%.0f fps  frame %lld  scene \"%s\"", double(info.fps), info.frames, info.scene.c_str());
  ImGui::Text("screen %d x %d", info.screenWidth, info.screenHeight);
  ImGui::Separator();

  const std::vector<const DebugOption*> options = DebugOptions::Options();
  if (options.empty()) ImGui::TextDisabled("No options registered.");
  // Copies: a setter may add or drop options while the panel draws.
  struct Pending {
    std::string category, name;
    double value = 0;
    bool press = false;
  };
  std::vector<Pending> pending;
  for (const std::string& category : DebugOptions::Categories()) {
    if (!ImGui::CollapsingHeader(category.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
    for (const DebugOption* o : options) {
      if (o->category != category) continue;
      const std::string key = o->category + "/" + o->name;
      // ImGui hides what follows "##" but still uses it for the control's identity, so equal names
      // in different categories stay apart.
      const std::string label = o->name + "##" + key;
      ImGui::PushID(key.c_str());
      // An option without a getter shows as 0.
      const double current = o->get ? o->get() : 0;
      switch (o->kind) {
        case DebugOptionKind::Button:
          if (ImGui::Button(label.c_str())) pending.push_back({o->category, o->name, 0, true});
          break;
        case DebugOptionKind::Bool: {
          bool v = current != 0;
          if (ImGui::Checkbox(label.c_str(), &v)) pending.push_back({o->category, o->name, v ? 1.0 : 0.0});
          break;
        }
        case DebugOptionKind::Choice: {
          // An index outside the list shows "?" and highlights no entry; picking one queues its
          // position as the value.
          const int index = int(current);
          const char* shown =
              index >= 0 && index < int(o->choices.size()) ? o->choices[size_t(index)].c_str() : "?";
          if (ImGui::BeginCombo(label.c_str(), shown)) {
            for (int i = 0; i < int(o->choices.size()); ++i)
              if (ImGui::Selectable(o->choices[size_t(i)].c_str(), i == index))
                pending.push_back({o->category, o->name, double(i)});
            ImGui::EndCombo();
          }
          break;
        }
        case DebugOptionKind::Int:
        case DebugOptionKind::Float: {
          // The setter has not run during an edit, so the getter still gives the old number.
          // Without the stored one the control would jump back on the next frame.
          const auto it = m_Editing.find(key);
          double value = it != m_Editing.end() ? it->second : current;
          const auto range = DebugOptions::EffectiveRange(*o);
          bool changed = false;
          if (o->kind == DebugOptionKind::Int) {
            int v = int(value);
            changed = range ? ImGui::SliderInt(label.c_str(), &v, int(range->min), int(range->max))
                            : ImGui::InputInt(label.c_str(), &v, 0, 0);
            value = v;
          } else {
            float v = float(value);
            changed = range ? ImGui::SliderFloat(label.c_str(), &v, float(range->min), float(range->max))
                            : ImGui::InputFloat(label.c_str(), &v);
            value = v;
          }
          if (changed || ImGui::IsItemActive()) m_Editing[key] = value;
          // A drag from 1 to 5 keeps 2, 3, 4 in m_Editing and queues only the 5 on release. An
          // edit that ends without a change is just dropped below, and the live value shows again.
          if (ImGui::IsItemDeactivatedAfterEdit()) {
            pending.push_back({o->category, o->name, value});
            m_Editing.erase(key);
          } else if (!ImGui::IsItemActive()) {
            m_Editing.erase(key);
          }
          break;
        }
      }
      const ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
      m_Boxes[key] = Box{lo.x, lo.y, hi.x, hi.y};
      ImGui::PopID();
    }
  }
  ImGui::End();
  for (const Pending& p : pending) {
    if (p.press)
      DebugOptions::Press(p.category, p.name);
    else
      DebugOptions::SetValue(p.category, p.name, p.value);
  }
}

}  // namespace app::window
