#include "StatisticalAnalyzers.h"

#include "ProgramState.h"

#include <algorithm>
#include <cmath>

namespace corvane::StatisticalAnalyzers {

void ComputeFitStatistics() {
    DesignToolsState& d = designTools();
    d.FitSSE = 0.0;
    d.FitSSTotal = 0.0;
    d.FitRSquared = 0.0;
    const int n = std::clamp<int>(d.NumDataRows, 0, d.DesignData.rows);
    if (n < 1)
        return;
    // Two passes: the mean first, so a large PV with small variation keeps its precision.
    double sum = 0.0;
    for (int i = 1; i <= n; ++i)
        sum += d.DesignData(i, 3);
    const double mean = sum / n;
    double ssTotal = 0.0, sse1 = 0.0, sse2 = 0.0;
    for (int i = 1; i <= n; ++i) {
        const double y = d.DesignData(i, 3);
        ssTotal += (y - mean) * (y - mean);
        sse1 += (y - d.DesignData(i, 4)) * (y - d.DesignData(i, 4));
        sse2 += (y - d.DesignData(i, 5)) * (y - d.DesignData(i, 5));
    }
    // Values too large to square leave the statistics at 0 rather than carry infinity or NaN.
    if (!std::isfinite(ssTotal) || !std::isfinite(sse1) || !std::isfinite(sse2))
        return;
    auto rSquared = [ssTotal](double sse) { return ssTotal > 0.0 ? std::max(0.0, 1.0 - sse / ssTotal) : 0.0; };
    d.FitSSTotal = ssTotal;
    const bool second = d.ShownFit(d.ModelOrder) == 2;
    d.FitSSE = second ? sse2 : sse1;
    d.FitRSquared = rSquared(d.FitSSE);
}

} // namespace corvane::StatisticalAnalyzers
