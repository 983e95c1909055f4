/*
 * Plays the parsed commands against the live game, called once ahead of each frame. A call carries
 * out commands one after another until one has to wait, fails or quits, or the list runs out. The
 * place in the list and the frames left of the current wait are the state that lasts between
 * calls. Pointer and key commands are queued on the input, while clicks, typed text, debug
 * settings and checks act at once. Failures are kept as text for the session to log.
 */
#include "app/runner/script_runner.h"

#include <algorithm>

#include "app/runner/session.h"
#include "core/flow/game_manager.h"
#include "core/registry.h"
#include "core/shop/shop_item.h"
#include "platform/base/key.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/screen.h"
#include "platform/input/input.h"
#include "platform/ui/path.h"
#include "platform/ui/rect_transform.h"
#include "ui/shop_manager.h"
#include "app/runner/debug_setting.h"

namespace app {

namespace {

// Script points are in the 1080 x 1920 reference canvas, y down.
platform::Vec2 ToScreen(float x, float y) {
  // Each axis is scaled on its own: on a 540 x 960 screen the point (540, 960) becomes (270, 480).
  return {x * float(platform::Screen::Width()) / 1080.0f, y * float(platform::Screen::Height()) / 1920.0f};
}

// With no game manager this gives a text of its own, so 'until state' goes on waiting through
// start-up and 'expect state' fails with a readable message.
std::string StateName() {
  core::GameManager* gm = core::GameManager::Instance();
  return gm ? std::string(core::ToString(gm->GameState())) : std::string("(no game)");
}

}  // namespace

// m_Next stays on the failed command, so another call would try that command again; the session
// ends its run instead.
ScriptRunner::Status ScriptRunner::Fail(const ScriptCommand& c, const std::string& problem) {
  m_Failure = m_Script.file + ":" + std::to_string(c.line) + ": " + problem;
  return Status::Failed;
}

ScriptRunner::Status ScriptRunner::BeforeFrame(Session& session) {
  platform::Input* input = platform::Input::Current();
  // Commands that do not wait fall through to the increment at the bottom, so several can run
  // ahead of the same frame.
  while (m_Next < m_Script.commands.size()) {
    const ScriptCommand& c = m_Script.commands[m_Next];
    // Returns false when there is no input, leaving the message to the caller. A script without
    // input commands can therefore run without an input.
    auto pointer = [&](platform::PointerPhase phase, platform::Vec2 at) {
      if (!input) return false;
      input->QueuePointer(phase, c.pointerId, at);
      return true;
    };
    switch (c.op) {
      case ScriptOp::Wait:
        // A negative count means that the wait has not begun. 'wait 2' goes to 2, then returns
        // with 1 and with 0 left, and the third call moves on, so exactly two frames pass. 'wait
        // 0' holds nothing.
        if (m_WaitLeft < 0) m_WaitLeft = c.number;
        if (m_WaitLeft > 0) {
          --m_WaitLeft;
          return Status::Running;
        }
        // Back to "not begun", or the next waiting command would take the leftover 0 as its own
        // count.
        m_WaitLeft = -1;
        break;
      case ScriptOp::UntilState:
      case ScriptOp::UntilLevel:
      case ScriptOp::UntilShown: {
        // The condition is looked at before the count, so one that already holds costs no frame,
        // and one that comes true on the last look still succeeds.
        bool reached = false;
        if (c.op == ScriptOp::UntilState) {
          reached = StateName() == c.text;
        } else if (c.op == ScriptOp::UntilLevel) {
          reached = core::Registry::CurrentLevelNo() == c.number;
        } else {
          const platform::GameObject* o = platform::UiPath::Find(session.Engine(), c.text);
          // An element that does not exist yet counts as not shown, so a script can wait for one
          // that is created later.
          reached = o && o->ActiveInHierarchy();
        }
        if (!reached) {
          // With 'max 2' the condition is looked at three times with two frames in between; the
          // third miss finds 0 left and fails.
          if (m_WaitLeft < 0) m_WaitLeft = c.maxFrames;
          if (m_WaitLeft == 0) {
            const std::string after = ", after " + std::to_string(c.maxFrames) + " frames";
            if (c.op == ScriptOp::UntilState)
              return Fail(c, "the game state is " + StateName() + ", not " + c.text + after);
            if (c.op == ScriptOp::UntilLevel)
              return Fail(c, "the level is " + std::to_string(core::Registry::CurrentLevelNo()) + ", not " +
                                 std::to_string(c.number) + after);
            return Fail(c, c.text + " is not shown" + after);
          }
          --m_WaitLeft;
          return Status::Running;
        }
        m_WaitLeft = -1;
        break;
      }
      case ScriptOp::Click: {
        if (!input) return Fail(c, "there is no input in this run");
        // The outcome is known at once, so a click that hits nothing usable fails here and names
        // the blocking element if there is one.
        const platform::UiClickOutcome out = platform::UiPath::Click(input->Ui(), c.text);
        if (!out) {
          std::string why(platform::UiPath::Describe(out.result));
          if (!out.blocker.empty()) why += " by " + out.blocker;
          return Fail(c, "click " + c.text + ": " + why);
        }
        break;
      }
      case ScriptOp::Press:
      case ScriptOp::Release: {
        // The element is looked up anew for each command, so a release goes to its centre as it is
        // now, even if it has moved since the press.
        platform::GameObject* o = platform::UiPath::Find(session.Engine(), c.text);
        auto* rect = o ? o->GetComponent<platform::RectTransform>() : nullptr;
        if (!rect) return Fail(c, c.text + ": no such interface element");
        if (!pointer(c.op == ScriptOp::Press ? platform::PointerPhase::Down : platform::PointerPhase::Up,
                     rect->ScreenCenter()))
          return Fail(c, "there is no input in this run");
        break;
      }
      case ScriptOp::PointerDown:
      case ScriptOp::PointerMove:
      case ScriptOp::PointerUp: {
        const auto phase = c.op == ScriptOp::PointerDown   ? platform::PointerPhase::Down
                           : c.op == ScriptOp::PointerMove ? platform::PointerPhase::Move
                                                           : platform::PointerPhase::Up;
        if (!pointer(phase, ToScreen(c.x, c.y))) return Fail(c, "there is no input in this run");
        break;
      }
      case ScriptOp::KeyDown:
      case ScriptOp::KeyUp: {
        // The command holds the key's name, not its value, so it is converted again here.
        const auto key = platform::KeyFromName(c.text);
        if (!key) return Fail(c, "unknown key '" + c.text + "'");
        if (!input) return Fail(c, "there is no input in this run");
        input->QueueKey(*key, c.op == ScriptOp::KeyDown);
        break;
      }
      case ScriptOp::ExpectState:
        if (StateName() != c.text)
          return Fail(c, "expected state " + c.text + ", the game is in " + StateName());
        break;
      case ScriptOp::ExpectLevel:
        if (core::Registry::CurrentLevelNo() != c.number)
          return Fail(c, "expected level " + std::to_string(c.number) + ", the level is " +
                             std::to_string(core::Registry::CurrentLevelNo()));
        break;
      case ScriptOp::ExpectCoins:
        if (core::Registry::CoinCount() != c.number)
          return Fail(c, "expected " + std::to_string(c.number) + " coins, there are " +
                             std::to_string(core::Registry::CoinCount()));
        break;
      case ScriptOp::Debug: {
        // The parser stores the setting unchecked, so a malformed one is reported when the script
        // reaches it.
        DebugSetting setting;
        std::string error;
        if (!ParseDebugSetting(c.text, setting)) return Fail(c, "debug needs NAME=VALUE or a button's NAME");
        if (!ApplyDebugSetting(setting, error)) return Fail(c, error);
        break;
      }
      case ScriptOp::Equip: {
        ui::ShopManager* shop = ui::ShopManager::Instance();
        if (!shop) return Fail(c, "there is no shop in this run");
        const auto& items = shop->Items();
        // The list may hold empty entries, hence the test of i before its name is read.
        const auto it = std::find_if(items.begin(), items.end(),
                                     [&](const auto& i) { return i && i->UniqueName == c.text; });
        if (it == items.end()) return Fail(c, c.text + " is not in the shop");
        // Ownership is checked first, so a script cannot equip an item that the player does not
        // have.
        if (!(*it)->IsOwned) return Fail(c, c.text + " is not owned");
        shop->SetEquippedItem(c.text);
        break;
      }
      case ScriptOp::Type:
        if (!input) return Fail(c, "there is no input in this run");
        if (!input->Ui().Focused()) return Fail(c, "type: no text field has the focus (click one first)");
        // At once, as a click is, so a following click sees the text.
        input->Ui().TypeText(c.text);
        break;
      case ScriptOp::Pause:
      case ScriptOp::Resume:
        // As the window reports minimise and restore: between two frames.
        session.Engine().SetApplicationPaused(c.op == ScriptOp::Pause);
        break;
      case ScriptOp::Log:
        platform::Log::Info(c.text);
        break;
      case ScriptOp::Quit:
        // Returning here skips the shared increment below, so the command is stepped over by hand.
        ++m_Next;
        return Status::Quit;
    }
    ++m_Next;
  }
  // Further calls land here directly, which lets a run with a frame limit continue after its
  // script.
  return Status::Done;
}

}  // namespace app
