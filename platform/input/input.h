#pragma once
// Keyboard and pointer input. The desktop window and the headless runner's
// scripts queue events between frames; the engine's input stage lays the
// interface out, then applies them in order and hands each pointer event to
// the interface (UiEventSystem).
//
// Pointer positions are screen pixels, y down from the top-left. Touches act
// as the mouse: the mouse position follows the latest pointer event, and
// button 0 is held while any pointer is down.
// Game code reads the latest Input through the static functions; with none
// alive they report nothing held and the origin.
#include <bitset>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/key.h"
#include "platform/engine/engine.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout.h"

namespace platform {

enum class PointerPhase { Down, Move, Up };

class Input : public EngineSystem {
 public:
  explicit Input(Engine& engine);
  ~Input() override;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  static Input* Current();

  void QueuePointer(PointerPhase phase, int pointerId, Vec2 position);
  void QueueKey(Key key, bool down);
  // Typed text (UTF-8) for the focused text field.
  void QueueText(std::string_view utf8);
  size_t QueuedCount() const { return m_Queue.size(); }
  // While blocked (a full-screen advert covers the game) new events are
  // dropped. Blocking drops what is queued and releases every held key and
  // pointer at the next input step.
  void SetBlocked(bool blocked);
  bool Blocked() const { return m_Blocked; }

  UiEventSystem& Ui() { return m_Ui; }
  const UiEventSystem& Ui() const { return m_Ui; }

  void InputStep() override;

  // --- reads for game code ---
  static bool GetKey(Key key);      // held
  static bool GetKeyDown(Key key);  // went down this frame
  static bool GetKeyUp(Key key);    // went up this frame
  static Vec2 MousePosition();
  static bool GetMouseButton(int button);      // 0 only: a pointer is down
  static bool GetMouseButtonDown(int button);  // 0 only: went down this frame
  static bool GetMouseButtonUp(int button);    // 0 only: all released this frame
  static int PointerCount();                   // pointers down now

 private:
  struct PointerInput {
    PointerPhase phase;
    int id;
    Vec2 position;
  };
  struct KeyInput {
    Key key;
    bool down;
  };
  using Event = std::variant<PointerInput, KeyInput, std::string>;

  void Apply(const PointerInput& p);
  void Apply(const KeyInput& k);

  Engine& m_Engine;
  Input* m_Previous = nullptr;
  UiEventSystem m_Ui;
  UiLayoutPass m_Layout;
  std::vector<Event> m_Queue;
  std::vector<Event> m_Applying;
  std::bitset<kKeyCount> m_Held, m_Down, m_Up;
  std::vector<int> m_Pointers;  // ids down now
  Vec2 m_MousePosition;
  bool m_MouseDown = false, m_MouseUp = false;
  bool m_Blocked = false;
};

}  // namespace platform
