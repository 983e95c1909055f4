/*
 * Collects pointer, key and text events in a queue and applies them in order during the engine's
 * input step. That step first clears the marks of the last one, then lays out the interface, then
 * updates the held state and tells the interface. The static reads look at the current Input,
 * which a new instance takes over and hands back when destroyed.
 */
#include "platform/input/input.h"

#include <algorithm>

#include "platform/ui/layout.h"

namespace platform {

namespace {
Input* g_Current = nullptr;

bool Valid(Key key) { return int(key) >= 0 && int(key) < kKeyCount; }
}  // namespace

Input::Input(Engine& engine) : m_Engine(engine), m_Previous(g_Current), m_Ui(engine) {
  g_Current = this;
  m_Engine.AddSystem(*this);
}

Input::~Input() {
  m_Engine.RemoveSystem(*this);
  if (g_Current == this) g_Current = m_Previous;
}

Input* Input::Current() { return g_Current; }

void Input::QueuePointer(PointerPhase phase, int pointerId, Vec2 position) {
  if (!m_Blocked) m_Queue.emplace_back(PointerInput{phase, pointerId, position});
}

void Input::QueueKey(Key key, bool down) {
  if (Valid(key) && !m_Blocked) m_Queue.emplace_back(KeyInput{key, down});
}

void Input::QueueText(std::string_view utf8) {
  if (!utf8.empty() && !m_Blocked) m_Queue.emplace_back(std::string(utf8));
}

void Input::SetBlocked(bool blocked) {
  if (blocked == m_Blocked) return;
  if (blocked) {
    // What the player held goes up, as when a phone's screen is covered; the
    // releases reach the game at its next input step.
    m_Queue.clear();
    for (int k = 0; k < kKeyCount; ++k)
      if (m_Held[size_t(k)]) m_Queue.emplace_back(KeyInput{Key(k), false});
    for (const int id : m_Pointers) m_Queue.emplace_back(PointerInput{PointerPhase::Up, id, m_MousePosition});
  }
  m_Blocked = blocked;
}

void Input::InputStep() {
  // The down and up marks live from one input step to the next; the held keys and pointers carry
  // over.
  m_Down.reset();
  m_Up.reset();
  m_MouseDown = m_MouseUp = false;
  m_Layout.Run(m_Engine);
  // Handlers may queue more input; that waits for the next frame.
  m_Applying.swap(m_Queue);
  // Usually empty already. If a handler threw in the last step, its leftover events were swapped
  // in here and are dropped instead of being applied twice.
  m_Queue.clear();
  for (const Event& e : m_Applying) {
    if (const auto* p = std::get_if<PointerInput>(&e))
      Apply(*p);
    else if (const auto* k = std::get_if<KeyInput>(&e))
      Apply(*k);
    else
      m_Ui.TypeText(std::get<std::string>(e));
  }
  m_Applying.clear();
}

void Input::Apply(const KeyInput& k) {
  const size_t i = size_t(k.key);
  if (k.down) {
    if (m_Held[i]) return;  // key repeat
    m_Held[i] = true;
    m_Down[i] = true;
    m_Ui.PressKey(k.key);
  } else {
    if (!m_Held[i]) return;
    m_Held[i] = false;
    // A press and release in the same step leave both marks set with the key no longer held, so a
    // quick tap is still seen.
    m_Up[i] = true;
  }
}

void Input::Apply(const PointerInput& p) {
  const auto it = std::find(m_Pointers.begin(), m_Pointers.end(), p.id);
  // Also guarantees that the erase below has a valid iterator.
  if (p.phase == PointerPhase::Up && it == m_Pointers.end()) return;  // never went down
  m_MousePosition = p.position;
  switch (p.phase) {
    case PointerPhase::Down:
      if (it == m_Pointers.end()) {
        // Button 0 goes down with the first pointer and up with the last. For 1 down, 2 down, 1
        // up, 2 up, the marks come at the first and fourth events.
        if (m_Pointers.empty()) m_MouseDown = true;
        m_Pointers.push_back(p.id);
      }
      // A repeated Down for a known id reaches the interface but is not counted twice.
      m_Ui.PointerDown(p.id, p.position);
      break;
    case PointerPhase::Move:
      m_Ui.PointerMove(p.id, p.position);
      break;
    case PointerPhase::Up:
      // Removed before the interface is told, so a handler that asks for PointerCount no longer
      // sees this pointer.
      m_Pointers.erase(it);
      if (m_Pointers.empty()) m_MouseUp = true;
      m_Ui.PointerUp(p.id, p.position);
      break;
  }
}

bool Input::GetKey(Key key) { return g_Current && Valid(key) && g_Current->m_Held[size_t(key)]; }
bool Input::GetKeyDown(Key key) { return g_Current && Valid(key) && g_Current->m_Down[size_t(key)]; }
bool Input::GetKeyUp(Key key) { return g_Current && Valid(key) && g_Current->m_Up[size_t(key)]; }
Vec2 Input::MousePosition() { return g_Current ? g_Current->m_MousePosition : Vec2{}; }
bool Input::GetMouseButton(int button) { return button == 0 && g_Current && !g_Current->m_Pointers.empty(); }
bool Input::GetMouseButtonDown(int button) { return button == 0 && g_Current && g_Current->m_MouseDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && g_Current && g_Current->m_MouseUp; }
int Input::PointerCount() { return g_Current ? int(g_Current->m_Pointers.size()) : 0; }

}  // namespace platform
