#include "core/message_bus.h"

#include <algorithm>

namespace core {

namespace {

struct Bus {
  std::vector<std::shared_ptr<bus_detail::BusChannel>> channels;  // by channel index
  size_t classes = 0;                                             // channel indices handed out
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

size_t NewChannelIndex() { return TheBus().classes++; }

std::shared_ptr<BusChannel> GetChannel(size_t index) {
  auto& channels = TheBus().channels;
  if (index >= channels.size()) channels.resize(index + 1);
  auto& slot = channels[index];
  if (!slot) slot = std::make_shared<BusChannel>();
  return slot;
}

std::shared_ptr<BusChannel> FindChannel(size_t index) {
  const auto& channels = TheBus().channels;
  return index < channels.size() ? channels[index] : nullptr;
}

void Publish(size_t index, std::string_view eventName, const void* event) {
  Bus& bus = TheBus();
  // Held here: the observer may replace itself.
  if (const auto observer = bus.observer) (*observer)(eventName);
  // Looked up after the observer ran: it may subscribe.
  const auto& channels = bus.channels;
  if (index >= channels.size() || !channels[index] || channels[index]->slots.empty()) return;
  // Held here: a handler may reset the bus.
  const std::shared_ptr<BusChannel> channel = channels[index];
  DeliveryScope scope(*channel);
  // Handlers subscribed during this delivery sit past `count`; the list only
  // grows while a delivery runs, so indices stay valid, and no slot is
  // dropped before the outermost delivery ends, so the held channel keeps
  // each one alive through its call.
  const size_t count = channel->slots.size();
  for (size_t i = 0; i < count; ++i) {
    BusSlot& slot = *channel->slots[i];
    if (!slot.disposed) slot.Invoke(event);
  }
}

void Dispose(const std::weak_ptr<BusSlot>& weakSlot, const std::weak_ptr<BusChannel>& weakChannel) {
  const auto slot = weakSlot.lock();
  if (!slot) return;
  slot->disposed = true;
  // During a delivery the list is compacted when the outermost one ends.
  if (const auto channel = weakChannel.lock(); channel && channel->delivering == 0) channel->Compact();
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

size_t MessageBus::CountLive(size_t channelIndex) {
  const auto channel = bus_detail::FindChannel(channelIndex);
  if (!channel) return 0;
  return size_t(std::count_if(channel->slots.begin(), channel->slots.end(),
                              [](const std::shared_ptr<bus_detail::BusSlot>& s) { return !s->disposed; }));
}

}  // namespace core
