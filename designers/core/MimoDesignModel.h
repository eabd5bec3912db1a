#pragma once
// Everything of the 2x2 process designer (MimoDAPDialog) that needs no window: the six model panels and where
// their boxes sit in the 2x2 model record, the limits and field names of the 27 parameter boxes, the boxes each
// model form re-validates with its dead-time bound, the dialog's integration step, the zeros-and-spans ranges
// with the schedule bases they bound, the largest dead time and the solution-method decision. It shares the
// single-loop designer's parameter ranges, zeros-and-spans checks, texts and the step ladder; only what the 2x2
// dialog does differently lives here.
#include "DesignProcessModel.h"
#include "MimoModelLayout.h"
#include "StepLadder.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace corvane::mimodesign {

using procdesign::BoxLimits;

inline constexpr int kPanelCount = 6;
inline constexpr int kBoxCount = 27;
inline constexpr int kRangeCount = 6;

// The panels, in the order of the model record's columns (column = panel + 1).
enum Panel : int { Gp1, Gp2, Gp3, Gp4, Gd1, Gd2 };

// The zeros-and-spans ranges, in the order Done reads them: txtU(0..2), txtU(3..5), txtY(0..2), txtY(3..5),
// txtD(0..2), txtD(3..5).
enum Range : int { CO1, CO2, PV1, PV2, D1, D2 };
// The record cells of a range: its column (MM::PVColumn ...) and the row of its minimum.
struct RangeCells {
    int column, minimumRow;
};
RangeCells rangeCells(int range);

struct PanelInfo {
    bool disturbance;
    int list;          // index within cmbProcessType/cmbProcessIntegrator (process) or cmbDist... (disturbance)
    int tab;           // the tab that shows the panel
    int firstBasisBox; // first of its three txtProcLevel / txtDistLevel boxes
    int pvRange;       // the PV range its schedule bases must lie in
    int outputRange;   // numerator of the integrating span ratio
    int inputRange;    // denominator of the integrating span ratio
    const char* gainName;
    const char* who; // the bracketed part of the other field names
};
const PanelInfo& panel(int p);
// The panel a tab shows; empty for the zeros-and-spans tab.
std::optional<int> panelOfTab(int tab);

// The entries of the form lists (the entry index is the model-form code).
extern const std::array<const char*, 4> kFormNames;

// The model-form code a panel's type holds, when it is a whole number 0 to 3; -1 otherwise.
int formOf(double code);

// ---- The 27 parameter boxes ----
// Box b holds slot boxSlot(b) of the panel's working array, which is row 15 + slot of the panel's column.
int boxSlot(int box);
inline int boxRow(int box) { return MM::FirstLevelRow + boxSlot(box); }
// Limits, field name and refused value of box b of a panel while its integrator list shows integrating or not.
BoxLimits boxLimits(int panel, int box, bool integrating);
// Dead-time boxes of levels 1, 2, 3.
inline constexpr std::array<int, 3> kDeadTimeBoxes{5, 11, 17};

// ---- Re-validation (Done and the slider) ----
// Boxes given a forced Enter, in order, for a model form; empty for a code outside 0..3.
const std::vector<int>& sweepBoxes(int form);
// Dead-time boxes then checked against the step, in order.
const std::vector<int>& deadTimeChecks(int form);
// An integrating process panel with an overdamped form checks its dead times only against their field limit.
bool integratingBranch(int panel, int form, bool integrating);
// The upper bound of a dead time n: 1000 when n x Delt exceeds 1000, otherwise 1000 x Delt (1000 x n in the
// integrating branch); while Delt is not positive only the field limit 1000 applies.
double deadTimeBound(double n, double Delt, bool integrating);

// ---- Integration step ----
// One model as its boxes read.
struct StepPanel {
    double form = 0;
    bool integrating = false;
    std::array<double, kBoxCount> box{};
    double outputSpan = 0, inputSpan = 0; // the ranges of the span ratio (maximum - minimum)
};
// The candidate of an overdamped block: the time constants sorted largest first in place, the solution-method
// fraction both as the cut for small lags and as the share taken.
double OverdampedStepBasis(double& Ta, double& Tb, double& Tc, double fraction);
// The per-level candidates of one model (0 where a level gives none).
std::array<double, 3> stepCandidates(const StepPanel& m, double fraction);
// The dialog's step: the ladder step of the smallest positive candidate among the models that give one; the
// present step when none does or when the smallest is below the ladder.
double ComputeIntegrationStep(const std::array<StepPanel, kPanelCount>& models, double fraction, double Delt);

// ---- Zeros and spans (Done) ----
// The bases of every panel against its PV range, in panel order.
std::vector<procdesign::ScheduleBasis> scheduleBases(const std::array<double, kPanelCount>& forms,
                                                     const std::array<std::array<double, 3>, kPanelCount>& levels);

// ---- Solution method ----
// Largest dead time among the models in use: level 1 of a linear form, all three of a schedule; the unfilled
// places of the 18-place list count as 0.
double largestDeadTime(const std::array<double, kPanelCount>& forms,
                       const std::array<std::array<double, 3>, kPanelCount>& deadTimes);
// A method is kept when the largest dead time spans at most 1000 steps (any method while there is no step yet).
bool deadTimeFits(double largest, double Delt);
std::string deadTimeTooLargeText(double largest);

} // namespace corvane::mimodesign
