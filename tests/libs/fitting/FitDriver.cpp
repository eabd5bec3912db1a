/*
 * Drives the fitting library through its table of entry points, carrying one parameter array from
 * call to call. The library holds the model code and data between calls, so both are set before a
 * fit starts. Each fit is initialised, given starting values, then iterated; conversion and curves
 * come last.
 */
#include "FitDriver.h"

#include <algorithm>

namespace corvane::fitdriver {

void loadData(const CorvToolsApi& api, DesignArray& data) {
    double lo[3], hi[3];
    for (int c = 1; c <= 3; ++c) {
        // Row 1 seeds both ends, so at least one row is needed: 100, 104, 98 gives 98 and 104.
        lo[c - 1] = hi[c - 1] = data.at(1, c);
        for (int r = 2; r <= data.rows; ++r) {
            lo[c - 1] = std::min(lo[c - 1], data.at(r, c));
            hi[c - 1] = std::max(hi[c - 1], data.at(r, c));
        }
    }
    double n = data.rows, spare = 3.0;
    api.SETDATA(data.data(), &n, &spare, &lo[0], &hi[0], &lo[1], &hi[1], &lo[2], &hi[2]);
}

FitOutcome runFit(const CorvToolsApi& api, Params& params, int fitNumber, int maxIteration) {
    FitOutcome out;
    double status = 0.0;
    for (int it = 1; it <= maxIteration; ++it) {
        double iteration = it, done = 0.0;
        api.FITTING(params.data(), &status, &iteration, &done);
        out.calls = it;
        out.status = status;
        out.done = done;
        if (status > 0.0)
            break;
        // Done 1 does not stop fit 1; Status or the cap does.
        if (fitNumber == 2 && done == 1.0)
            break;
    }
    return out;
}

PairOutcome runFitPair(const CorvToolsApi& api, DesignArray& data, int code, const std::array<double, 5>* userStart) {
    PairOutcome out;
    Params& p = out.params;
    p.fill(0.0);
    p[0] = -1.0;
    double c = code;
    api.SETKMOD(&c);
    loadData(api, data);
    double reserved = 0.0;

    double fit = 1.0;
    api.INITZAR(&fit);
    double flag = userStart ? 1.0 : 0.0;
    // Indexes 4 to 8, fit 1's slots, must be filled before INITGUE takes them.
    if (userStart)
        std::copy(userStart->begin(), userStart->end(), p.begin() + 4);
    api.INITGUE(p.data(), &out.guessOut1, &reserved, &flag);
    out.fit1 = runFit(api, p, 1);
    if (!userStart) {
        fit = 2.0;
        api.INITZAR(&fit);
        api.INITGUE(p.data(), &out.guessOut2, &reserved, &flag);
        out.fit2 = runFit(api, p, 2);
    } else {
        p[1] = 1.0; // one fit, shown
        p[2] = 1.0;
    }
    // Fit 2's status has no say here.
    p[0] = (out.fit1.status > 0.0) ? 1.0 : 0.0;
    // PLOTDATA works in engineering units, so conversion precedes it.
    api.FINADEFI(p.data(), out.out4.data(), &out.a, &out.b);
    api.PLOTDATA(data.data(), p.data());
    return out;
}

} // namespace corvane::fitdriver
