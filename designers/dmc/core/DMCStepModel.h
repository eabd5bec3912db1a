#pragma once
// The DMC step-response model dialogs without a window: the channels of the 2x2 dialog, which box holds which
// model parameter, the boxes Done re-checks with their limits and names, the dead-time cap, the integration
// step of a model (the shared step ladder and bases with this dialog's factors) and the model text.
#include "ControllerRecords.h"
#include "SettingsLimits.h"
#include "StepLadder.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace corvane::dmcstep {

// ---- Channels of the 2x2 dialog (index = control index: Gp1, Gp2, Gp3, Gp4) ----
struct Channel {
    int co, pv;          // DMCParam indices
    int page;            // the page that shows it
    const char* caption; // the page caption
    const char* who;     // bracketed part of its field names
    const char* gainName;
};
inline constexpr int kChannels = 4;
const Channel& channel(int n);
// The channel a page shows.
int channelOfPage(int page);

// ---- Fields: box and DMCParam parameter ----
// The underdamped time constant is box 24 in the single-loop panel and box 20 in a 2x2 panel.
inline constexpr int kSingleLoopUtcBox = 24, kMimoUtcBox = 20;
struct Field {
    int box;
    int param; // DMCP::Gain ... DMCP::UnderdampedTau; the working-value element is param - 2
};
// The nine fields of a panel (gain, three time constants, dead time, lead, period, damping, underdamped lag).
std::array<Field, 9> fields(int utcBox);
// The parameter a box holds (0 for a box the dialogs do not use).
int paramOfBox(int box, int utcBox);
// Limits and name of a box: the single-loop dialog (channel -1) or a 2x2 channel.
settingslimits::Limit boxLimit(int box, int utcBox, int channel, bool integrating);

// ---- Done ----
// Boxes given the Enter step, in order, for a type code (0 or 2; empty otherwise). The single-loop underdamped
// sweep leaves the dead time to the cap alone.
std::vector<int> sweepBoxes(int code, bool singleLoop);
inline constexpr int kDeadTimeBox = 4, kLeadBox = 5;
// The dead-time cap: 1000 when d x step exceeds 1000, else 1000 x step. Empty while the window has no step yet
// (step 0): no cap applies then.
std::optional<double> deadTimeCap(double d, double step);
// The name the single-loop cap check uses; the 2x2 one uses the channel's dead-time name.
inline constexpr const char* kSingleLoopCapName = "Dead Time";

// ---- Type codes and list entries ----
inline int entryOfCode(double code) { return code == 0 ? 0 : code == 2 ? 1 : -1; }
inline double codeOfEntry(int entry) { return entry == 1 ? 2 : 0; }

// ---- Integration step ----
// The factors of these dialogs: 2 % cut and share; underdamped 2 % of the shorter time.
inline constexpr steprule::Factors kFactors{0.02, 0.02, std::nullopt};
inline constexpr double kFraction = 0.02;
struct SingleLoopStep {
    double code = 0;
    bool integrating = false;
    double T1 = 0, T2 = 0, T3 = 0, dead = 0, gain = 0, period = 0, utc = 0;
    double pvSpan = 0, coSpan = 0; // of the stored single-loop custom process
};
// The candidate of the single-loop model (0 when none).
double singleLoopCandidate(SingleLoopStep m);
struct MimoChannelStep {
    double code = 0;
    double T1 = 0, T2 = 0, T3 = 0, period = 0, utc = 0; // the channel's boxes
    // The stored 2x2 custom process's channel: gain, lags, dead time, integrator flag, its PV and CO spans.
    double storedGain = 0, storedT1 = 0, storedT2 = 0, storedT3 = 0, storedDead = 0;
    bool storedIntegrating = false;
    double pvSpan = 0, coSpan = 0;
};
double mimoCandidate(MimoChannelStep m);
// The next step from candidates: the ladder step of the smallest positive one; none or below the ladder keeps
// the present step.
double nextStep(const std::vector<double>& candidates, double present);

// ---- Model text ----
struct ModelTextInput {
    double code = 0;
    bool integrating = false;
    std::string gain, T1, T2, T3, dead, lead, period, damping, utc; // the boxes as they stand
    bool leadFirst = true;                                          // order of the numerator's factors
};
struct ModelText {
    std::string numerator, denominator;
};
// Empty for a code other than 0 and 2 (the texts stay).
std::optional<ModelText> modelText(const ModelTextInput& in);
// Lead factor before the dead-time factor? For the single loop (channel -1) and each 2x2 channel by type.
bool leadFirst(int channel, double code);

} // namespace corvane::dmcstep
