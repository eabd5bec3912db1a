#pragma once
// Named limits of the values a custom-process settings file carries, as the dialogs that edit those values
// apply them: the model parameter boxes and the zeros and spans of the process designer, the step-response
// boxes of the DMC model dialog, the window's noise and sample-time limits. The controller cells take the
// controller design dialog's own limits (design::FieldLimits). The import validates a file with them, so a
// file cannot bring in what a dialog would refuse.
#include "ControllerDesignModel.h"
#include "SettingsRecords.h"

#include <functional>
#include <optional>
#include <string>

namespace corvane::settingslimits {

// A named range; both ends inclusive unless aboveMinimum, which excludes the minimum.
struct Limit {
    std::string name;
    double minimum = 0.0;
    double maximum = 0.0;
    bool aboveMinimum = false;
    bool wholeNumber = false;
};
Limit fromField(const design::FieldLimits& f);
bool accepts(const Limit& limit, double v);
// "<name> = <value> lies outside its permitted range <minimum> to <maximum>." (numbers as the dialogs show them)
std::string offenceText(const Limit& limit, double v);

// ---- Process designer: model parameters (per level, by the model-record parameter MM::Gain ... ) ----
// The first time constant's minimum is 0.01, 0 while the model integrates; the natural period's is 0.01.
Limit modelParameterLimit(bool disturbance, int param, bool integrating);
// The level-1 process gain may not be zero.
inline constexpr const char* kProcessGainName = "Process Gain";

// ---- Process designer: zeros and spans ----
inline constexpr double kSpanMinimum = -9999;
inline constexpr double kSpanMaximum = 9999;

// ---- Custom process window ----
inline const Limit kNoise{"Measurement Noise", 0, 10};
// The window's sample times: above 0 and at most 10000 (the integration step as the lower limit is applied
// when the window takes a value over).
Limit sampleTimeLimit(std::string name);

// ---- Controller: adaptive schedule ----
inline constexpr double kScheduleGainMaximum = design::kGainMaximum;
inline constexpr double kScheduleTimeMaximum = 10000;

// ---- DMC constraints: priorities of a single loop ----
inline constexpr double kSingleLoopRankMaximum = 3;

// ---- DMC step-response model of the single-loop dialog, by DMCParam parameter number ----
Limit stepResponseLimit(int param, bool integrating);
// The same limits under the names the step-response dialogs' messages use: the single-loop dialog's (channel
// empty), or the 2x2 dialog's for a channel ("Process 1", "Interact CO2 to PV1" ...: the gain is named gainName,
// every other parameter "<parameter> (<channel>)").
Limit stepResponseDialogLimit(int param, bool integrating, const std::string& channel = {},
                              const std::string& gainName = {});

// The line of the file that a cell of the import records was read from; empty when no value line stored it.
using LineOf = std::function<std::optional<std::string>(const double& cell)>;

// The first value of a read single-loop import that breaks a rule of the dialogs that edit it, as text naming
// it and the rule (its permitted range, or the dialog's own message for values that must agree: a maximum
// above its minimum, priorities that differ), followed by the file's line of the value where lineOf knows it;
// empty when every value passes.
std::optional<std::string> validateSingleLoopImport(const ImportRecords& r, const LineOf& lineOf = {});
// The same for a read 2x2 import, with the dialogs' limits for the 2x2 custom process; every name carries the
// loop, process or channel of its value.
std::optional<std::string> validateMultiLoopImport(const ImportRecords& r, const LineOf& lineOf = {});

} // namespace corvane::settingslimits
