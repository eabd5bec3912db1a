#pragma once
// The process state record as the simulation libraries see it: the elements every two-loop library reads and
// writes, and the guarded transfer of values between the record and a library's own state. Like the signals,
// this is compiled into each library with hidden visibility and holds no state.
#include <cmath>

namespace corvane::LibraryRecord {

// Element numbers (0-based) of the process state record shared by the two-loop libraries. Each library adds
// the elements only it uses.
namespace Element {
inline constexpr int SimTime = 2;
inline constexpr int SampleTime = 3;
inline constexpr int IntegrationStep = 4;
inline constexpr int SetPoint1 = 5;
inline constexpr int SetPoint2 = 6;
inline constexpr int NoiseSpan1 = 10;
inline constexpr int ControllerOutput1 = 11;
inline constexpr int ManipulatedFlow1 = 12;
inline constexpr int ProcessVariable1 = 13;
inline constexpr int Disturbance1 = 14;
inline constexpr int NoiseSpan2 = 30;
inline constexpr int ControllerOutput2 = 31;
inline constexpr int ManipulatedFlow2 = 32;
inline constexpr int ProcessVariable2 = 33;
} // namespace Element

// Takes an input value unless it is not a finite number, in which case the field keeps its last value.
inline void take(double& field, double value) {
    if (std::isfinite(value))
        field = value;
}

// Writes an output value; a value that is not a finite number never reaches the record.
inline void put(double* ps, int element, double value) {
    if (std::isfinite(value))
        ps[element] = value;
}

} // namespace corvane::LibraryRecord
