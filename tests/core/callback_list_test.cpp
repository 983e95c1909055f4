// Callback lists stay consistent when handlers change the list mid-call.
#include "core/callback_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace core {
namespace {

// Drives a callback list while its subscriptions end, appear, move or outlive it, and records
// which handlers ran. Handlers write to locals of the test, so the recorded calls show both order
// and count. Leaving scope or calling Reset ends a handler, and Invoke has to cope when that
// happens inside a handler it is running.
TEST(CallbackListTest, HandlersRunInOrderUntilTheirSubscriptionEnds) {
  CallbackList<int> list;
  std::vector<std::string> calls;
  Subscription a = list.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
  {
    const Subscription b = list.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    list.Invoke(1);
  }
  list.Invoke(2);
  a.Reset();
  list.Invoke(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));
  EXPECT_TRUE(list.Empty());
}

TEST(CallbackListTest, ChangesDuringACallTakeEffectSafely) {
  CallbackList<> list;
  std::vector<std::string> calls;
  std::optional<Subscription> second;
  std::optional<Subscription> late;
  const Subscription first = list.Add([&] {
    calls.push_back("first");
    second.reset();  // removed before its turn in this call
    // The first Invoke adds this handler without running it; the second gives "first" and then
    // "late". The guard keeps that second call from adding another.
    if (!late) late = list.Add([&] { calls.push_back("late"); });
  });
  second = list.Add([&] { calls.push_back("second"); });
  list.Invoke();
  list.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));
}

TEST(CallbackListTest, HandlerMayEndItsOwnSubscriptionAndTheListOwner) {
  auto list = std::make_unique<CallbackList<>>();
  int calls = 0;
  // Declared before its handler exists, so that the handler can capture it by reference.
  Subscription self;
  self = list->Add([&] {
    ++calls;
    self.Reset();
  });
  Subscription other = list->Add([&] { list.reset(); });  // owner destroyed mid-call
  list->Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(list, nullptr);
  other.Reset();  // the list is gone: a no-op
}

TEST(CallbackListTest, MovedSubscriptionKeepsTheHandler) {
  CallbackList<> list;
  int calls = 0;
  Subscription a = list.Add([&] { ++calls; });
  Subscription b = std::move(a);
  // The moved-from handle no longer owns the handler, so this leaves it in place.
  a.Reset();
  list.Invoke();
  b = Subscription();
  list.Invoke();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace core
