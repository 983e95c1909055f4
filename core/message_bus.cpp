#include "core/message_bus.h"

#include <algorithm>
#include <unordered_map>

namespace core {

namespace {

struct Bus {
  std::unordered_map<std::type_index, std::shared_ptr<bus_detail::BusChannel>> channels;
  std::shared_ptr<const std::function<void(std::string_view)>> observer;
};

Bus& TheBus() {
  static Bus bus;
  return bus;
}

// Keeps the delivery depth right when a handler throws.
struct DeliveryScope {
  explicit DeliveryScope(bus_detail::BusChannel& c) : channel(c) { ++channel.delivering; }
  ~DeliveryScope() {
    if (--channel.delivering == 0) channel.Compact();
  }
  bus_detail::BusChannel& channel;
};

}  // namespace

namespace bus_detail {

void BusChannel::Compact() {
  std::erase_if(slots, [](const std::shared_ptr<BusSlot>& s) { return s->disposed; });
}

std::shared_ptr<BusChannel> GetChannel(std::type_index type) {
  auto& slot = TheBus().channels[type];
  if (!slot) slot = std::make_shared<BusChannel>();
  return slot;
}

std::shared_ptr<BusChannel> FindChannel(std::type_index type) {
  auto& channels = TheBus().channels;
  const auto it = channels.find(type);
  return it == channels.end() ? nullptr : it->second;
}

void Deliver(const std::shared_ptr<BusChannel>& channel, const void* event) {
  DeliveryScope scope(*channel);
  // Handlers subscribed during this delivery sit past `count`; the list only
  // grows while a delivery runs, so indices stay valid.
  const size_t count = channel->slots.size();
  for (size_t i = 0; i < count; ++i) {
    const std::shared_ptr<BusSlot> slot = channel->slots[i];
    if (!slot->disposed) slot->Invoke(event);
  }
}

void Dispose(const std::weak_ptr<BusSlot>& weakSlot, const std::weak_ptr<BusChannel>& weakChannel) {
  const auto slot = weakSlot.lock();
  if (!slot) return;
  slot->disposed = true;
  // During a delivery the list is compacted when the outermost one ends.
  if (const auto channel = weakChannel.lock(); channel && channel->delivering == 0) channel->Compact();
}

void NotifyObserver(std::string_view eventName) {
  // Held here: the observer may replace itself.
  if (const auto observer = TheBus().observer) (*observer)(eventName);
}

}  // namespace bus_detail

void MessageBus::SetObserver(std::function<void(std::string_view)> observer) {
  TheBus().observer =
      observer ? std::make_shared<const std::function<void(std::string_view)>>(std::move(observer)) : nullptr;
}

void MessageBus::ResetForTests() {
  TheBus().channels.clear();
  TheBus().observer = nullptr;
}

size_t MessageBus::CountLive(std::type_index type) {
  const auto channel = bus_detail::FindChannel(type);
  if (!channel) return 0;
  return size_t(std::count_if(channel->slots.begin(), channel->slots.end(),
                              [](const std::shared_ptr<bus_detail::BusSlot>& s) { return !s->disposed; }));
}

}  // namespace core
