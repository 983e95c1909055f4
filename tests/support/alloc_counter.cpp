#include "support/alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<size_t> g_Allocs{0};
std::atomic<int> g_Counting{0};
}  // namespace

#if !defined(__SANITIZE_ADDRESS__)
void* operator new(std::size_t n) {
  if (g_Counting.load(std::memory_order_relaxed)) g_Allocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace testsupport {

bool AllocCountingAvailable() {
#if defined(__SANITIZE_ADDRESS__)
  return false;
#else
  return true;
#endif
}

AllocCounter::AllocCounter() : m_Start(g_Allocs.load()) { g_Counting.fetch_add(1); }
AllocCounter::~AllocCounter() { g_Counting.fetch_sub(1); }
size_t AllocCounter::Count() const { return g_Allocs.load() - m_Start; }

}  // namespace testsupport
