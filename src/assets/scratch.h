#pragma once
// Memory for the big short-lived buffers of painting and synthesis (canvases,
// pixels, sample tapes), taken straight from the system and handed straight
// back when freed.
//
// Through malloc, glibc raises its threshold for mapping big blocks to the
// size of each big block freed (up to 32 MB), and from then on freed blocks
// of that size stay in the heap of the thread that made them. With a few
// painters side by side, start-up's peak memory would then hold every
// worker's big buffers at once, long after they were let go.
#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#if defined(__unix__)
#include <sys/mman.h>
#endif

namespace assets {

template <class T>
struct scratch_allocator {
  using value_type = T;
  // Below this the ordinary heap does well.
  static constexpr std::size_t big = 256 * 1024;  // bytes

  scratch_allocator() = default;
  template <class U>
  scratch_allocator(const scratch_allocator<U>&) {}  // NOLINT: rebinding keeps no state

  T* allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
#if defined(__unix__)
    if (bytes >= big) {
      void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (p == MAP_FAILED) std::abort();  // out of memory, as a failed new would be
      return static_cast<T*>(p);
    }
#endif
    return static_cast<T*>(::operator new(bytes));
  }
  void deallocate(T* p, std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
#if defined(__unix__)
    if (bytes >= big) {
      munmap(p, bytes);
      return;
    }
#endif
    ::operator delete(p);
  }
  template <class U>
  bool operator==(const scratch_allocator<U>&) const {
    return true;
  }
};

template <class T>
using scratch_vector = std::vector<T, scratch_allocator<T>>;

}  // namespace assets
