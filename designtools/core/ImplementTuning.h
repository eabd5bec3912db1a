#pragma once
// Implementing a fit in a simulation window: the chosen controller form with its tuning, the fitted model as a
// process or disturbance model, or as the DMC step-response model, written into the stored controller array of
// the target loop (and DMCParam). Nothing running changes: the window takes the stored array the next time its
// controller dialog opens.
#include "ProgramState.h"

#include <array>
#include <string>

namespace corvane::ImplementTuning {

// One entry of the implement dialog's process list.
struct Target {
    const char* name;
    int kind; // PK:: process kind
    ControllerArray ControllersState::*loop1;
    ControllerArray ControllersState::*loop2; // null for single-loop processes
    const char* loop1Caption;                 // null for single-loop processes
    const char* loop2Caption;
    bool dmcOffered; // DMC controller, DMC tuning and the step-response model
};
inline constexpr int kTargets = 10;
const std::array<Target, kTargets>& targets();
// The list index whose process kind a running kind preselects (kind 0 as kind 1); -1 for none.
int targetIndexOfKind(int kind);

// The dialog's choices; -1 where a group has nothing checked.
struct Choice {
    int form = -1;   // 0 P-Only, 1 PI, 2 PID Ideal, 3 PID Interacting, 4 PID Ideal with Filter,
                     // 5 PID Interacting with Filter, 6 DMC
    int tuning = -1; // 0 standard, 1 conservative, 2 DMC
    int model = -1;  // 0 process model (column 4), 1 disturbance model (column 5), 2 DMC step-response model
};
inline constexpr int kDMCForm = 6;
inline constexpr int kDMCTuning = 2;
inline constexpr int kStepResponseModel = 2;

// The fit on show as the five stored parameters: gain, first time constant, second time constant, lead time,
// dead time (fit 2's entries 11-15 when entry 3 selects it).
std::array<double, 5> displayedFit(const DesignToolsState& d, int m);

// Factor from the data's time unit into the target's controller times: seconds for the case studies (kinds 1
// to 5 and 10), minutes for the column and the multi-tank process, none for the two custom processes.
double controllerTimeFactor(double dataTimeUnit, int kind);
// Factor from the data's time unit into the DMC step-response model: minutes, none for the custom processes.
double stepResponseTimeFactor(double dataTimeUnit, int kind);

// The process model (column 4) and the disturbance model (column 5) of the feed-forward, decoupler and Smith
// predictor controllers are lags with dead time and have no integrator: an integrating fit (codes 3, 4 and 11 to
// 14) written there would arrive as a lag, a different process. implement() leaves either column as it is for
// them; the dialog says why with modelNotWrittenText.
bool modelColumnTakes(int code);
// The message for an integrating fit chosen as the process model (model 0) or the disturbance model (model 1): it
// names the model that was left as it was.
std::string modelNotWrittenText(int model);

// Writes the choice into `a` (and DMCParam slice (1,1,.,kind)). Tunings come from `tuning`; for the DMC form
// the caller has computed the DMC tuning of the displayed fit first, so (1,13) is in the data's time unit.
void implement(ControllerArray& a, const std::array<double, 5>& fit, const Record<4, 18>& tuning, double dataTimeUnit,
               int kind, int modelOrder, const Choice& choice);

} // namespace corvane::ImplementTuning
