#pragma once
#include <cstddef>

// Counts the heap allocations made on this thread while a CountedAllocations is alive (the
// test program's operator new is replaced in CountedAllocations.cpp).
class CountedAllocations {
  public:
    CountedAllocations();
    ~CountedAllocations();
    size_t Count() const;
};
