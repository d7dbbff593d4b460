// Counts the heap allocations of a benchmark program: the program links HeapCount.cpp, which
// replaces the global operator new, and reads the count before and after what it measures.
#pragma once

namespace bench {

// Every operator new of the program so far.
long long HeapAllocations();

}  // namespace bench
