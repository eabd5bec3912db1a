#pragma once
// The stored values of a simulation window's run, noted before the keys a test types and compared after: what a
// stray key in a box of the window would change besides the box.
#include "OutsideClicks.h"
#include "ProgramState.h"

#include <cmath>

namespace corvane::test {

// The stored values of the run: the state record and the forcing signals.
struct RunValues {
    ProcessStateRecord state;
    SignalTable forcing;
    static RunValues now() { return {run().ProcessState, run().SignalSettings}; }
    void restore() const {
        run().ProcessState = state;
        run().SignalSettings = forcing;
    }
    // The elements that differ from `o` (values that are not numbers alike count as equal).
    QStringList changes(const RunValues& o) const {
        QStringList out;
        auto compare = [&out](const auto& a, const auto& b, const char* what) {
            for (int n = 0; n < a.size; ++n) {
                const double x = a.data()[n], y = b.data()[n];
                if (x != y && !(std::isnan(x) && std::isnan(y)))
                    out << QStringLiteral("%1 element %2 (%3 became %4)").arg(QLatin1String(what)).arg(n).arg(x).arg(y);
            }
        };
        compare(state, o.state, "ProcessState");
        compare(forcing, o.forcing, "SignalSettings");
        return out;
    }
};

// A simulation window's work for checkOutsideClicks: its boxes in turn, the run's stored values watched.
inline WindowWork runWork() {
    WindowWork work;
    work.note = [] {
        return std::function<QStringList()>([values = RunValues::now()] {
            const QStringList c = values.changes(RunValues::now());
            values.restore();
            return c;
        });
    };
    return work;
}

} // namespace corvane::test
