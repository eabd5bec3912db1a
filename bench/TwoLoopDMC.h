#pragma once
// The two-loop DMC the benchmarks run: a coupled 2 x 2 process (first order, tau 3, dead time 1, cross gains 0.3)
// in the model table, and a record with horizons P/P/M (22/22/6 unless given) and every limit on (moves within 2,
// outputs 0 to 100, PVs 5 to 90).
#include "ControllerArrayCells.h"
#include "ProgramState.h"

namespace corvane::bench {

inline void setTwoLoopModel(int kind) {
    DMCParamTable& t = controllers().DMCParam;
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j) {
            for (int p = 1; p <= DMCParamTable::kParams; ++p)
                t(i, j, p, kind) = 0.0;
            t(i, j, DMCP::Gain, kind) = i == j ? 1.0 : 0.3;
            t(i, j, DMCP::Tau1, kind) = 3.0;
            t(i, j, DMCP::DeadTime, kind) = 1.0;
        }
}

// The DMC cells of the record, written over `a` (its other cells kept).
inline void setTwoLoopConstrainedDMC(ControllerArray& a, int P = 22, int M = 6) {
    cell(a, CA::ControllerType) = CA::DMC;
    cell(a, CA::DesignOutcome) = 0.0;
    cell(a, CA::DMCSampleTime) = 1.0;
    cell(a, CA::ModelHorizon) = P;
    cell(a, CA::PredictionHorizon) = P;
    cell(a, CA::ControlHorizon) = M;
    cell(a, CA::ConstraintsSwitch) = 1.0;
    for (int m = 1; m <= 2; ++m) {
        cell(a, CA::dmc(CA::MoveSuppressionRow, m)) = 0.01;
        cell(a, CA::dmc(CA::OutputWeightRow, m)) = 1.0;
        cell(a, CA::dmc(CA::LargestMoveRow, m)) = 1.0;
        cell(a, CA::dmc(CA::SmallestMoveRow, m)) = -1.0;
        cell(a, CA::dmc(CA::LargestOutputRow, m)) = 100.0;
        cell(a, CA::dmc(CA::SmallestOutputRow, m)) = 0.0;
        cell(a, CA::dmc(CA::LargestCVRow, m)) = 90.0;
        cell(a, CA::dmc(CA::SmallestCVRow, m)) = 5.0;
    }
    for (int e = 0; e < 6; ++e)
        a(CA::FirstRankRow + e % 3, 6 + e / 3) = 3.0 - e % 3;
}

// Limits tight enough to be met in most samples of a busy run around the operating point of the benchmarks
// (CO 40 and 60, PV 50 and 20): moves within 1, CO 1 between 32 and 56, CO 2 between 46 and 74, PV 1 between 44
// and 58, PV 2 between 12 and 28.
inline void setTwoLoopTightLimits(ControllerArray& a) {
    const double coMin[2] = {32.0, 46.0}, coMax[2] = {56.0, 74.0}, pvMin[2] = {44.0, 12.0}, pvMax[2] = {58.0, 28.0};
    for (int m = 1; m <= 2; ++m) {
        cell(a, CA::dmc(CA::LargestMoveRow, m)) = 1.0;
        cell(a, CA::dmc(CA::SmallestMoveRow, m)) = -1.0;
        cell(a, CA::dmc(CA::LargestOutputRow, m)) = coMax[m - 1];
        cell(a, CA::dmc(CA::SmallestOutputRow, m)) = coMin[m - 1];
        cell(a, CA::dmc(CA::LargestCVRow, m)) = pvMax[m - 1];
        cell(a, CA::dmc(CA::SmallestCVRow, m)) = pvMin[m - 1];
    }
}

} // namespace corvane::bench
