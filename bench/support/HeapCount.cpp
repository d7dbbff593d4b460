// The global operator new and delete of a benchmark program, counting every allocation.
#include "support/HeapCount.h"

#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
long long allocations = 0;

constexpr int kTraceDepth = 24;
struct Trace {
    void* frames[kTraceDepth];
    int depth;
};
Trace traces[bench::kTracedAllocations];
int traced = 0;
bool tracing = false;
bool inTrace = false;  // backtrace may allocate the first time it runs

void Count() {
    ++allocations;
    if (!tracing || inTrace || traced == bench::kTracedAllocations) return;
    inTrace = true;
    traces[traced].depth = backtrace(traces[traced].frames, kTraceDepth);
    ++traced;
    inTrace = false;
}
}  // namespace

long long bench::HeapAllocations() { return allocations; }

void bench::ArmAllocationTraces(bool armed) { tracing = armed; }

void bench::PrintAllocationTraces() {
    for (int i = 0; i < traced; ++i) {
        std::fprintf(stderr, "allocation %d:\n", i + 1);
        std::fflush(stderr);
        backtrace_symbols_fd(traces[i].frames + 1, traces[i].depth - 1, 2);
    }
    DropAllocationTraces();
}

void bench::DropAllocationTraces() { traced = 0; }

// GCC sees malloc behind new and free behind delete once they are inlined and takes them for a
// mismatch; they are the pair that replaces the library's.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    Count();
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, std::align_val_t align) {
    Count();
    std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
// The library's temporary buffers (std::stable_sort) take the nothrow forms and give them back
// through the plain delete, so those are replaced too.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Count();
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return ::operator new(size, std::nothrow); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    Count();
    std::size_t a = static_cast<std::size_t>(align);
    return std::aligned_alloc(a, (size + a - 1) / a * a);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return ::operator new(size, align, std::nothrow);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop
