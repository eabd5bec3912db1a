#pragma once
// Exact responses of the twelve model forms (engineering units) to a CO that moves linearly between its
// samples, starting at rest: the superposition of ramp responses, one per change of slope.
#include "FitDriver.h"

#include <vector>

namespace corvane::fittest {

struct ModelSpec {
    int code = 1;
    double K = 1, T1 = 1, T2 = 0, TL = 0, TD = 0; // T1 natural period and T2 damping ratio for codes 9, 10
};

// Response to a unit ramp that starts at t = 0 (0 for t <= 0), dead time not included.
double rampResponse(const ModelSpec& m, double t);

// PV at each sample time for the CO samples (times t, values co), starting at rest at pv0; the dead time TD
// (in time units) delays the response.
std::vector<double> analyticResponse(const ModelSpec& m, const std::vector<double>& t, const std::vector<double>& co,
                                     double pv0);

// A step test: n samples every dt from time t0, CO from co0 to co1 between sample `stepAt` and the next
// sample, PV the exact response (plus the given noise per sample when not empty).
fitdriver::DesignArray stepTest(const ModelSpec& m, int n, double dt, int stepAt, double co0 = 50.0, double co1 = 60.0,
                                double pv0 = 100.0, double t0 = 0.0, const std::vector<double>& noise = {});

// n values uniform in +-amplitude from a fixed linear congruential sequence (the same on every run).
std::vector<double> uniformNoise(int n, double amplitude);

// The same on the given sample times.
fitdriver::DesignArray testOnTimes(const ModelSpec& m, const std::vector<double>& t, const std::vector<double>& co,
                                   double pv0 = 100.0, const std::vector<double>& noise = {});

} // namespace corvane::fittest
