#pragma once
// A fitting engine of its own (not the library's instance) with a data set loaded, for the tests that look at
// the engine's state between the steps of the algorithms.
#include "Analytic.h"
#include "FitEngine.h"

#include <algorithm>
#include <memory>

namespace corvane::fittest {

using fitting::FitEngine;

// SETKMOD(code) and SETDATA with the data's rows and the ranges of its columns.
inline std::unique_ptr<FitEngine> engineWith(const fitdriver::DesignArray& d, int code) {
    auto e = std::make_unique<FitEngine>();
    double lo[3], hi[3];
    for (int c = 1; c <= 3; ++c) {
        lo[c - 1] = hi[c - 1] = d.at(1, c);
        for (int r = 2; r <= d.rows; ++r) {
            lo[c - 1] = std::min(lo[c - 1], d.at(r, c));
            hi[c - 1] = std::max(hi[c - 1], d.at(r, c));
        }
    }
    const double c = code, n = d.rows;
    e->SETKMOD(&c);
    e->SETDATA(d.values.data(), &n, &lo[0], &hi[0], &lo[1], &hi[1], &lo[2], &hi[2]);
    return e;
}

inline void initzar(FitEngine& e, double fit) { e.INITZAR(&fit); }

// The seven entry points of the engine `drivenEngine` points to, for the call order of fitdriver::runFitPair.
inline FitEngine* drivenEngine = nullptr;
namespace driven {
inline void SETKMOD(double* code) noexcept { drivenEngine->SETKMOD(code); }
inline void SETDATA(double* data, double* n, double*, double* tmin, double* tmax, double* comin, double* comax,
                    double* pvmin, double* pvmax) noexcept {
    drivenEngine->SETDATA(data, n, tmin, tmax, comin, comax, pvmin, pvmax);
}
inline void INITZAR(double* fit) noexcept { drivenEngine->INITZAR(fit); }
inline void INITGUE(double* p, double* out, double*, double* flag) noexcept { drivenEngine->INITGUE(p, out, flag); }
inline void FITTING(double* p, double* status, double* iteration, double* done) noexcept {
    drivenEngine->FITTING(p, status, iteration, done);
}
inline void FINADEFI(double* p, double* out4, double* a, double* b) noexcept { drivenEngine->FINADEFI(p, out4, a, b); }
inline void PLOTDATA(double* data, double* p) noexcept { drivenEngine->PLOTDATA(data, p); }
} // namespace driven
inline const fitdriver::CorvToolsApi kEngineApi{&driven::SETKMOD, &driven::SETDATA,  &driven::INITZAR, &driven::INITGUE,
                                                &driven::FITTING, &driven::FINADEFI, &driven::PLOTDATA};

// Data of n rows from explicit columns.
inline fitdriver::DesignArray columns(const std::vector<double>& t, const std::vector<double>& co,
                                      const std::vector<double>& pv) {
    fitdriver::DesignArray d;
    d.rows = static_cast<int>(t.size());
    for (int r = 1; r <= d.rows; ++r) {
        d.at(r, 1) = t[r - 1];
        d.at(r, 2) = co[r - 1];
        d.at(r, 3) = pv[r - 1];
    }
    return d;
}

} // namespace corvane::fittest
