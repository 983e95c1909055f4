#pragma once
// Counts heap allocations made while a scope is alive. The counting
// allocator (malloc, calloc, realloc and operator new) lives in
// alloc_counter.cpp of the test executable that
// includes it; sanitizer builds keep their own allocator and skip.
#include <cstddef>

namespace testsupport {

bool AllocCountingAvailable();
// A malloc the counter does not see (for allocations a test leaves out).
void* UncountedMalloc(std::size_t n);

class AllocCounter {
 public:
  AllocCounter();
  ~AllocCounter();
  size_t Count() const;

 private:
  size_t m_Start;
};

}  // namespace testsupport
