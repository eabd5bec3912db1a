#pragma once
// The output moves of one controller record run as a given law through the controller's public entry: the loop
// rests at its set point with a fixed output (a manual sample first, as the windows start a loop), then answers a
// short sequence of errors. Comparing the moves of the same record under the PI law and under the sampled-data law
// shows whether the record's coefficients are the velocity form of its PI at the sample time given.
#include "Controller.h"
#include "ControllerArrayCells.h"

#include <vector>

namespace corvane::test {

// The loop's rest: set point and output (which also becomes the bias, as a window writes it when it loads the record);
// the errors keep every output well inside 0..100 for the default records.
inline constexpr double kLawSetPoint = 50.0;
inline constexpr double kLawRestOutput = 50.0;
inline const std::vector<double> kLawErrors = {0.2, 0.2, 0.1, -0.05, 0.15, 0.0, -0.1, 0.05, 0.05, 0.0};
// Both laws sum the same few products in a different order.
inline constexpr double kLawMoveTolerance = 1e-9;

// The output moves of `record` run as the law `type` at sample time T on controller `c`, one per error of kLawErrors.
inline std::vector<double> lawMoves(Controller& c, ControllerArray record, short type, double T) {
    cell(record, CA::Bias) = kLawRestOutput;
    ControllerArray manual = record;
    cell(manual, CA::ControllerType) = CA::Manual;
    cell(record, CA::ControllerType) = type;
    double sp = kLawSetPoint, co = kLawRestOutput;
    c.LoadControllerState(manual);
    c.CalcControllerOutput(T, T, sp, kLawSetPoint, 0.0, 0.0, 100.0, co);
    c.LoadControllerState(record);
    std::vector<double> out;
    for (double e : kLawErrors) {
        const double before = co;
        c.CalcControllerOutput(T, T, sp, kLawSetPoint - e, 0.0, 0.0, 100.0, co);
        out.push_back(co - before);
    }
    return out;
}

// The first move an independent hand computation gives the velocity-form PI of `record` at sample time T: the gain
// magnitude signed by the action (a reverse-acting loop raises its output on a positive error) times
// (1 + T / Ti) times the first error.
inline double firstPIMove(const ControllerArray& record, double T) {
    const double kc = cell(record, CA::Gain), ti = cell(record, CA::ResetTime);
    const double sign = cell(record, CA::Action) == 0.0 ? 1.0 : -1.0;
    return sign * kc * (1.0 + T / ti) * kLawErrors.front();
}

} // namespace corvane::test
