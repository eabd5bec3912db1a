// The cells of a controller record that the controller design dialog owns.
#include "ControllerArrayCells.h"

namespace corvane {

void WriteDesignOutcome(ControllerArray& a, const ControllerDesignOutcome& outcome) {
    cell(a, CA::DesignOutcome) = outcome.done ? 0.0 : 1.0;
    if (!outcome.done)
        return;
    cell(a, CA::FeedForwardForm) = (outcome.staticFFProcess || outcome.staticFFDisturbance) ? 0.0 : 1.0;
    cell(a, CA::DesignDialogValue) = outcome.dialogValue;
    cell(a, CA::ScheduleSwitch) = outcome.adaptiveSchedule ? 0.0 : 1.0;
    if (!outcome.derivativeOn)
        cell(a, CA::FilterSwitch) = 1.0;
}

bool FeedForwardIsDynamic(const ControllerArray& a) { return cell(a, CA::FeedForwardForm) != 0.0; }

} // namespace corvane
