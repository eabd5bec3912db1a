#pragma once
// Real-time pacing of the simulation windows.
#include <chrono>

namespace corvane::SpeedControl {

// The pause that ends each simulation tick at this execution speed: 300, 200, 100 and 50 ms for speeds 1 to 4
// exactly; no pause at 5 or any other value. It does not wait: the window schedules its next tick after the
// pause, so it keeps answering input meanwhile.
std::chrono::milliseconds PaceSimulation(double speed);

} // namespace corvane::SpeedControl
