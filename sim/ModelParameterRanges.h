#pragma once
// The range every model parameter of the custom processes may take (MM::Gain ... MM::UnderdampedTau), both
// ends inclusive, as the process designers' boxes and the settings-file import check it: the first time
// constant's minimum is 0.01, 0 while the model integrates.
#include "MimoModelLayout.h"

namespace corvane::modelparams {

struct Range {
    double minimum = 0, maximum = 0;
};

constexpr Range range(int param, bool integrating) {
    switch (param) {
    case MM::Gain:
    case MM::Lead:
        return {-10000, 10000};
    case MM::Tau1:
        return {integrating ? 0.0 : 0.01, 10000};
    case MM::DeadTime:
        return {0, 1000};
    case MM::NaturalPeriod:
        return {0.01, 10000};
    case MM::Damping:
        return {-100, 100};
    default: // second and third time constants, underdamped time constant
        return {0, 10000};
    }
}

} // namespace corvane::modelparams
