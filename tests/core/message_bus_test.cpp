/*
 * Exercises the process-wide message bus through its static calls: subscribing by event class,
 * publishing, disposing and observing. Handlers append to a shared log, so one ordered comparison
 * shows who was called and in what order. The Subscription handles decide how long a handler stays
 * connected, so where a handle is declared or reset matters as much as the publish calls. The
 * later tests change subscriptions, publish again or throw while a delivery is still running.
 */
#include "core/message_bus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/game_events.h"

namespace core {
namespace {

using ::testing::ElementsAre;

class MessageBusTest : public ::testing::Test {
 protected:
  // The bus is static and outlives a test, so it is emptied on both sides: leftovers from
  // elsewhere cannot leak in, and nothing from here leaks out.
  void SetUp() override { MessageBus::ResetForTests(); }
  void TearDown() override { MessageBus::ResetForTests(); }

  // A handler that logs `name` (and the payload of OnLevelFinished).
  template <class T>
  Subscription Log(std::string name) {
    // The name is captured by value because the handler runs long after this call has returned. It
    // also captures the fixture, so the returned handle must not outlive the test.
    return MessageBus::Receive<T>().Subscribe([this, name](const T&) { log.push_back(name); });
  }

  std::vector<std::string> log;
};

TEST_F(MessageBusTest, DeliversToTheExactClassInSubscriptionOrder) {
  MessageBus::Publish(OnLevelStarted{});  // nobody listens: nothing happens
  std::vector<bool> results;
  Subscription first = MessageBus::Receive<OnLevelFinished>().Subscribe(
      [&](const OnLevelFinished& e) { results.push_back(e.IsSuccess); });
  Subscription other = Log<OnLevelStarted>("started");
  Subscription second = Log<OnLevelFinished>("finished");
  Subscription again = Log<OnLevelFinished>("finished again");  // a receiver subscribed twice runs twice
  MessageBus::Publish(OnLevelFinished(true));
  EXPECT_THAT(results, ElementsAre(true));
  EXPECT_THAT(log, ElementsAre("finished", "finished again"));
  // The count is per event class: first, second and again make 3, while other listens to a
  // different class.
  EXPECT_EQ(MessageBus::SubscriberCount<OnLevelFinished>(), 3u);
}

TEST_F(MessageBusTest, DestroyedReceiverHearsNothingMore) {
  Subscription kept = Log<OnRestart>("kept");
  {
    // The handle's destructor unsubscribes at the closing brace, so the first publish logs kept
    // and gone, the second only kept.
    Subscription gone = Log<OnRestart>("gone");
    MessageBus::Publish(OnRestart{});
  }
  MessageBus::Publish(OnRestart{});
  EXPECT_THAT(log, ElementsAre("kept", "gone", "kept"));
  EXPECT_EQ(MessageBus::SubscriberCount<OnRestart>(), 1u);

  // Disposing twice, or after the bus was reset, is harmless.
  kept.Reset();
  kept.Reset();
  Subscription late = Log<OnRestart>("late");
  MessageBus::ResetForTests();
  // This handle points at a subscription the reset has already dropped. The log stays at 3 entries
  // because the publish that follows reaches nobody.
  late.Reset();
  MessageBus::Publish(OnRestart{});
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(MessageBusTest, HandlersMayDisposeThemselvesOrOthersDuringDelivery) {
  // All three are declared first because the handlers capture them by reference, and second's
  // handler names third before it is assigned.
  Subscription self, second, third;
  self = MessageBus::Receive<OnRepair>().Subscribe([&](const OnRepair&) {
    log.push_back("self");
    self.Reset();
  });
  second = MessageBus::Receive<OnRepair>().Subscribe([&](const OnRepair&) {
    log.push_back("second");
    // third comes later in the same delivery, so resetting it here must stop a call that was
    // already due.
    third.Reset();
  });
  third = Log<OnRepair>("third");
  MessageBus::Publish(OnRepair{});
  EXPECT_THAT(log, ElementsAre("self", "second"));
  MessageBus::Publish(OnRepair{});
  EXPECT_THAT(log, ElementsAre("self", "second", "second"));
  EXPECT_EQ(MessageBus::SubscriberCount<OnRepair>(), 1u);
}

TEST_F(MessageBusTest, SubscriberAddedDuringDeliveryHearsOnlyLaterEvents) {
  std::optional<Subscription> added;
  Subscription adder = MessageBus::Receive<OnClaimClicked>().Subscribe([&](const OnClaimClicked&) {
    log.push_back("adder");
    // The check keeps this to one new subscriber; without it, the second event would replace the
    // handle with a fresh subscription.
    if (!added) added = Log<OnClaimClicked>("added");
  });
  MessageBus::Publish(OnClaimClicked{});
  EXPECT_THAT(log, ElementsAre("adder"));
  MessageBus::Publish(OnClaimClicked{});
  EXPECT_THAT(log, ElementsAre("adder", "adder", "added"));
}

TEST_F(MessageBusTest, NestedPublishIsDeliveredInsideTheOuterHandler) {
  Subscription outer = MessageBus::Receive<OnLevelFinished>().Subscribe([&](const OnLevelFinished&) {
    log.push_back("outer in");
    MessageBus::Publish(OnGameProgress(GameState::MainMenu));
    log.push_back("outer out");
  });
  Subscription inner = Log<OnGameProgress>("progress");
  Subscription after = Log<OnLevelFinished>("after");
  // The same class nested: a handler disposed in the inner delivery is not
  // called by the outer one either.
  bool nested = false;
  Subscription repeat = MessageBus::Receive<OnLevelFinished>().Subscribe([&](const OnLevelFinished&) {
    // Stops the recursion: the nested publish reaches this handler too and would otherwise publish
    // again without end.
    if (nested) return;
    nested = true;
    log.push_back("repeat");
    MessageBus::Publish(OnLevelFinished(false));
  });
  Subscription tail;
  Subscription last = MessageBus::Receive<OnLevelFinished>().Subscribe([&](const OnLevelFinished& e) {
    log.push_back(e.IsSuccess ? "last true" : "last false");
    tail.Reset();
  });
  tail = Log<OnLevelFinished>("tail");
  // The outer delivery gets as far as repeat, whose nested event runs through the handlers from
  // the start. There last resets tail, so when the outer delivery resumes, only last is still to
  // run.
  MessageBus::Publish(OnLevelFinished(true));
  EXPECT_THAT(log, ElementsAre("outer in", "progress", "outer out", "after", "repeat",
                               // the nested delivery
                               "outer in", "progress", "outer out", "after", "last false",
                               // the rest of the outer one
                               "last true"));
}

TEST_F(MessageBusTest, ObserverSeesEveryEventByClassName) {
  std::vector<std::string> names;
  MessageBus::SetObserver([&](std::string_view name) { names.emplace_back(name); });
  Subscription s = Log<OnCarParking>("parking");
  MessageBus::Publish(OnCarParking(0.5f));
  MessageBus::Publish(OnGearChanged(gameplay::EGear::R));  // nobody listens
  MessageBus::Publish(OnRestartAfterFail{});
  EXPECT_THAT(names, ElementsAre("OnCarParking", "OnGearChanged", "OnRestartAfterFail"));
  // The observer holds a reference to the local names, so it is removed before that vector goes
  // out of scope.
  MessageBus::SetObserver(nullptr);
  MessageBus::Publish(OnRestart{});
  EXPECT_EQ(names.size(), 3u);
}

TEST_F(MessageBusTest, ThrowingHandlerLeavesTheBusUsable) {
  Subscription thrower = MessageBus::Receive<OnInputStarted>().Subscribe(
      [](const OnInputStarted&) { throw std::runtime_error("handler failed"); });
  Subscription next = Log<OnInputStarted>("next");
  // The exception leaves Publish and ends that delivery, so next misses this event; its single log
  // entry comes from the second publish.
  EXPECT_THROW(MessageBus::Publish(OnInputStarted{}), std::runtime_error);
  thrower.Reset();
  EXPECT_EQ(MessageBus::SubscriberCount<OnInputStarted>(), 1u);
  MessageBus::Publish(OnInputStarted{});
  EXPECT_THAT(log, ElementsAre("next"));
}

}  // namespace
}  // namespace core
