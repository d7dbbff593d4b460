// Counts the heap allocations of a benchmark program: the program links HeapCount.cpp, which
// replaces the global operator new, and reads the count before and after what it measures.
#pragma once

namespace bench {

// Every operator new of the program so far.
long long HeapAllocations();

// While armed, the call stacks of the first kTracedAllocations allocations are kept (in room made
// beforehand, so keeping them allocates nothing) until printed or dropped.
inline constexpr int kTracedAllocations = 8;
void ArmAllocationTraces(bool armed);
// Writes the kept stacks to stderr, each frame as program(+offset) (`addr2line -Cfipe <program>
// <offset>` names the line).
void PrintAllocationTraces();
void DropAllocationTraces();

}  // namespace bench
