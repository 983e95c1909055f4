#pragma once
// Game events on one synchronous bus, routed by their exact class.
//
//   _d1 = core::MessageBus::Receive<core::OnLevelStarted>().Subscribe(
//       [this](const core::OnLevelStarted&) { Reset(); });
//   core::MessageBus::Publish(core::OnLevelStarted{});
//
// - Every live subscription to class T receives a published T before Publish
//   returns, in subscription order; nobody listening is fine.
// - A handler may publish (the delivery nests), subscribe (the new handler
//   hears the next event, not the one being delivered) or dispose any
//   subscription, its own included: a handler disposed during a delivery is not
//   called from then on.
// - Subscription (core/callback_list.h, shared with the callback lists) is the
//   RAII handle: destroying or resetting it ends delivery.
// Main thread only.
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/callback_list.h"

namespace core {

namespace bus_detail {

struct BusSlot {
  virtual ~BusSlot() = default;
  virtual void Invoke(const void* event) = 0;
  bool disposed = false;
};

template <class T>
struct TypedBusSlot final : BusSlot {
  explicit TypedBusSlot(std::function<void(const T&)> h) : handler(std::move(h)) {}
  void Invoke(const void* event) override { handler(*static_cast<const T*>(event)); }
  std::function<void(const T&)> handler;
};

struct BusChannel {
  std::vector<std::shared_ptr<BusSlot>> slots;
  int delivering = 0;
  void Compact();
};

// Each event class gets a channel number on its first use, so that finding
// its channel is an index instead of a hash of the class name.
size_t NewChannelIndex();
template <class T>
size_t ChannelIndex() {
  static const size_t index = NewChannelIndex();
  return index;
}

std::shared_ptr<BusChannel> GetChannel(size_t index);   // made on first use
std::shared_ptr<BusChannel> FindChannel(size_t index);  // null when none
// Tells the observer, then every live handler of the channel, if there is one.
void Publish(size_t index, std::string_view eventName, const void* event);
void Dispose(const std::weak_ptr<BusSlot>& slot, const std::weak_ptr<BusChannel>& channel);

// Every event class names itself (see core/game_events.h).
template <class T>
std::string_view EventName() {
  return T::Name;
}

}  // namespace bus_detail

// The events of class T.
template <class T>
class EventStream {
 public:
  // An empty handler subscribes nothing.
  [[nodiscard]] Subscription Subscribe(std::function<void(const T&)> handler) const {
    if (!handler) return {};
    auto channel = bus_detail::GetChannel(bus_detail::ChannelIndex<T>());
    auto slot = std::make_shared<bus_detail::TypedBusSlot<T>>(std::move(handler));
    channel->slots.push_back(slot);
    return Subscription([weakSlot = std::weak_ptr<bus_detail::BusSlot>(slot),
                         weakChannel = std::weak_ptr<bus_detail::BusChannel>(channel)] {
      bus_detail::Dispose(weakSlot, weakChannel);
    });
  }
};

class MessageBus {
 public:
  template <class T>
  static void Publish(const T& gameEvent) {
    bus_detail::Publish(bus_detail::ChannelIndex<T>(), bus_detail::EventName<T>(), &gameEvent);
  }

  template <class T>
  static EventStream<T> Receive() {
    return {};
  }

  // Live subscriptions to class T.
  template <class T>
  static size_t SubscriberCount() {
    return CountLive(bus_detail::ChannelIndex<T>());
  }

  // Told the class name of every published event, before its delivery (the
  // headless runner's event log). An empty function removes the observer.
  static void SetObserver(std::function<void(std::string_view eventName)> observer);

  // Drops every subscription and the observer.
  static void ResetForTests();

 private:
  static size_t CountLive(size_t channelIndex);
};

}  // namespace core
