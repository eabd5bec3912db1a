#pragma once
// Failure path of the checked records and conversions: name the store and the index, then abort.
#include <cstdio>
#include <cstdlib>

namespace corvane {

[[noreturn]] inline void checkedFailure(const char* what, const char* name, long long i, long long j = -1) {
    if (j >= 0)
        std::fprintf(stderr, "corvane: %s: %s(%lld, %lld)\n", what, name, i, j);
    else
        std::fprintf(stderr, "corvane: %s: %s(%lld)\n", what, name, i);
    std::abort();
}

#ifdef CORVANE_CHECKED
inline constexpr bool kChecked = true;
#else
inline constexpr bool kChecked = false;
#endif

} // namespace corvane
