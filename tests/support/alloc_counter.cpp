/*
 * Counts heap allocations by standing in for malloc, its relatives and operator new. Each
 * replacement calls Note and then hands the request to glibc; Note adds to one process-wide total
 * while at least one AllocCounter is alive. A counter reports how far that total has moved since
 * its own construction, so allocations from other threads are included. Address sanitizer builds
 * leave the replacements out, and AllocCountingAvailable tells tests so.
 */
#include "support/alloc_counter.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

namespace {
std::atomic<size_t> g_Allocs{0};
// The number of live counters, not a flag: when an inner scope ends, an outer one keeps counting.
std::atomic<int> g_Counting{0};
}  // namespace

#if !defined(__SANITIZE_ADDRESS__)
// The C allocator is counted too (Bullet and C libraries use it), through
// glibc's own entry points; operator new goes through malloc.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);

static void Note() {
  if (g_Counting.load(std::memory_order_relaxed)) g_Allocs.fetch_add(1, std::memory_order_relaxed);
}
void* malloc(std::size_t n) {
  Note();
  return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) {
  Note();
  return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t n) {
  Note();
  return __libc_realloc(p, n);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t n) {
  Note();
  void* p = __libc_memalign(alignment, n);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
void* aligned_alloc(std::size_t alignment, std::size_t n) {
  Note();
  return __libc_memalign(alignment, n);
}
}

void* operator new(std::size_t n) {
  // malloc(0) may return null, which would be taken for exhaustion here, so an empty request asks
  // for one byte.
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

void* UncountedMalloc(std::size_t n) {
#if defined(__SANITIZE_ADDRESS__)
  return std::malloc(n);
#else
  return __libc_malloc(n);
#endif
}

// The total is never reset; a counter remembers where it started, which lets scopes nest.
AllocCounter::AllocCounter() : m_Start(g_Allocs.load()) { g_Counting.fetch_add(1); }
AllocCounter::~AllocCounter() { g_Counting.fetch_sub(1); }
size_t AllocCounter::Count() const { return g_Allocs.load() - m_Start; }

}  // namespace testsupport
