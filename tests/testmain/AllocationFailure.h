#pragma once
// Allocation failures on demand: while a FailingAllocation lives, one chosen allocation of the thread that made
// it fails with std::bad_alloc, as operator new reports memory it cannot get. The header replaces the global
// operator new and delete (on malloc and free), so it is included by exactly one source of a test executable;
// the other threads and every allocation while nothing is armed go through unchanged.
#include <cstddef>
#include <cstdlib>
#include <new>

namespace corvane::test {

namespace allocation_failure {
inline thread_local long countdown = -1; // allocations to let through before the failing one; -1: none armed
inline thread_local std::size_t minBytes = 0;
inline thread_local bool failed = false;

inline void* allocate(std::size_t n, std::size_t alignment = 0) {
    if (countdown >= 0 && n >= minBytes && countdown-- == 0) {
        failed = true;
        throw std::bad_alloc();
    }
    void* p = nullptr;
    if (alignment > alignof(std::max_align_t)) {
        if (::posix_memalign(&p, alignment, n ? n : 1) != 0)
            p = nullptr;
    } else {
        p = std::malloc(n ? n : 1);
    }
    if (!p)
        throw std::bad_alloc();
    return p;
}
} // namespace allocation_failure

// The allocation number `after` (0: the next one) of at least minBytes on this thread fails, once.
class FailingAllocation {
  public:
    explicit FailingAllocation(long after, std::size_t minBytes = 0) {
        allocation_failure::countdown = after;
        allocation_failure::minBytes = minBytes;
        allocation_failure::failed = false;
    }
    ~FailingAllocation() { disarm(); }
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;
    // Whether the chosen allocation came and failed.
    bool failed() const { return allocation_failure::failed; }
    void disarm() { allocation_failure::countdown = -1; }
};

} // namespace corvane::test

void* operator new(std::size_t n) { return corvane::test::allocation_failure::allocate(n); }
void* operator new[](std::size_t n) { return corvane::test::allocation_failure::allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) {
    return corvane::test::allocation_failure::allocate(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return corvane::test::allocation_failure::allocate(n, static_cast<std::size_t>(a));
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return corvane::test::allocation_failure::allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return corvane::test::allocation_failure::allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return corvane::test::allocation_failure::allocate(n, static_cast<std::size_t>(a));
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return corvane::test::allocation_failure::allocate(n, static_cast<std::size_t>(a));
    } catch (...) {
        return nullptr;
    }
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
