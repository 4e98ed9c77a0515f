#include "tests/engine/ui/CountedAllocations.h"

#include <cstdlib>
#include <new>

namespace {
thread_local bool counting = false;
thread_local size_t allocations = 0;
}  // namespace

CountedAllocations::CountedAllocations() {
    allocations = 0;
    counting = true;
}
CountedAllocations::~CountedAllocations() {
    counting = false;
}
size_t CountedAllocations::Count() const {
    return allocations;
}

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
