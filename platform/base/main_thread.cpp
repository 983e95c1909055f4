/*
 * Holds a mutex-guarded list of callbacks that any thread may add to and a drain runs in posting
 * order.
 */
#include "platform/base/main_thread.h"

#include <mutex>
#include <vector>

namespace platform {

namespace {
std::mutex& QueueMutex() {
  static std::mutex m;
  return m;
}
std::vector<std::function<void()>>& Queue() {
  static std::vector<std::function<void()>> q;
  return q;
}
}  // namespace

void PostToMainThread(std::function<void()> work) {
  std::lock_guard lock(QueueMutex());
  Queue().push_back(std::move(work));
}

int DrainMainThreadQueue() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(QueueMutex());
    // Taking the whole batch lets the lock go before the callbacks run, so one that posts again
    // does not deadlock.
    batch.swap(Queue());
  }
  for (auto& w : batch) w();
  return int(batch.size());
}

void ClearMainThreadQueue() {
  std::lock_guard lock(QueueMutex());
  Queue().clear();
}

}  // namespace platform
