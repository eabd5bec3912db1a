/*
 * Maps an execution speed to a pause by exact comparison, so a speed between the steps, such as
 * 2.5, gives zero.
 */
#include "SpeedControl.h"

namespace corvane::SpeedControl {

std::chrono::milliseconds PaceSimulation(double speed) {
    using std::chrono::milliseconds;
    if (speed == 1.0)
        return milliseconds(300);
    if (speed == 2.0)
        return milliseconds(200);
    if (speed == 3.0)
        return milliseconds(100);
    if (speed == 4.0)
        return milliseconds(50);
    return milliseconds(0);
}

} // namespace corvane::SpeedControl
