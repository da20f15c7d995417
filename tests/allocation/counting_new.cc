/*
 * Replaces the program's global operator new and delete so that allocations can be counted thread
 * by thread. The forms of new all go through allocate(), which adds to the count only while the
 * calling thread has counting on; the forms of delete free the memory and leave the count alone.
 */
#include "counting_new.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace convela::testing {

namespace {

// Each thread has its own switch and count, so other threads' allocations never show in this
// one's; counting is off until the thread starts it.
thread_local bool counting = false;
thread_local long long counted = 0;

// Gives null on failure and leaves it to the callers to throw or pass it on. The request is
// counted before it is tried, so a failed one counts too.
void* allocate(std::size_t size, std::size_t alignment = 0) {
  if (counting) ++counted;
  // malloc(0) may return null, which the throwing forms would take for a failure.
  if (size == 0) size = 1;
  void* memory = nullptr;
  if (alignment > alignof(std::max_align_t)) {
    // aligned_alloc wants a size that is a multiple of the alignment: 100 bytes at 64 become 163 /
    // 64 * 64 = 128.
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    memory = std::aligned_alloc(alignment, rounded);
  } else {
    memory = std::malloc(size);
  }
  return memory;
}

}  // namespace

void start_counting() {
  counted = 0;
  counting = true;
}

long long stop_counting() {
  counting = false;
  return counted;
}

// The earlier state is kept and put back, not simply switched on, so these nest: an inner one
// restores off, and the outermost restores what was there before it.
NotCounted::NotCounted() : was_counting_(counting) { counting = false; }
NotCounted::~NotCounted() { counting = was_counting_; }

}  // namespace convela::testing

using convela::testing::allocate;

void* operator new(std::size_t size) {
  if (void* memory = allocate(size)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* memory = allocate(size)) return memory;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  if (void* memory = allocate(size, static_cast<std::size_t>(alignment))) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  if (void* memory = allocate(size, static_cast<std::size_t>(alignment))) return memory;
  throw std::bad_alloc();
}
// The nothrow forms hand back null where the others throw.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocate(size, static_cast<std::size_t>(alignment));
}

// free takes memory from both malloc and aligned_alloc, so the size and alignment passed to the
// other forms are not needed.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
