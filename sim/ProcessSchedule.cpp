// Three-level schedule interpolation: a parameter's value at an operating point from its values at the low,
// middle and high level of the process variable.
#include "Process.h"

namespace corvane::Process {

double InterpolateSchedule(double X1, double X2, double X3, double Y1, double Y2, double Y3, double X, double Mode) {
    // The linear forms use the level-1 value everywhere.
    if (Mode == 0.0 || Mode == 2.0)
        return Y1;
    if (Mode != 1.0 && Mode != 3.0)
        return 0.0;
    // Ascending basis first, so a basis with equal values counts as ascending. Beyond the basis the end
    // segment is extended: there is no clamping.
    if (X1 <= X2 && X2 <= X3) {
        if (X <= X2)
            return X1 == X2 ? Y1 : Y1 + (Y2 - Y1) * (X - X1) / (X2 - X1);
        return X2 == X3 ? Y2 : Y2 + (Y3 - Y2) * (X - X2) / (X3 - X2);
    }
    if (X3 <= X2 && X2 <= X1) {
        if (X <= X2)
            return X3 == X2 ? Y3 : Y3 + (Y2 - Y3) * (X - X3) / (X2 - X3);
        return X2 == X1 ? Y2 : Y2 + (Y1 - Y2) * (X - X2) / (X1 - X2);
    }
    return 0.0; // a basis in neither order
}

} // namespace corvane::Process
