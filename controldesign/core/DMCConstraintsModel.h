#pragma once
// The DMC constraints dialog's own copies of the constraint values, the limits and range names of its boxes,
// and the checks of its Done. Qt-free; the dialog (DMCConstraints) shows and reads the boxes.
#include "ControllerDesignModel.h"

#include <array>

namespace corvane::design {

using ConstraintPair = Vec<1, 2>;
using ConstraintRanks = Vec<1, 6>;

struct DMCConstraintsState {
    ConstraintPair DelUMax{"DelUMax"}, DelUMin{"DelUMin"}; // moves of CO 1 and 2
    ConstraintPair UMax{"UMax"}, UMin{"UMin"};             // CO 1 and 2
    ConstraintPair YMax{"YMax"}, YMin{"YMin"};             // PV 1 and 2
    ConstraintRanks IRank{"IRank"};                        // 1..3 loop 1, 4..6 loop 2 (1 = highest), unrounded
    bool ConstraintsAccepted = false;                      // Done passed; GetSettings copies back only then
    short EntryRefused = 0;
};

// The box arrays of the dialog.
enum class ConstraintArray { DelU, UMaxMin, YMaxMin, Rank };
struct ConstraintBox {
    ConstraintArray array;
    int index; // the box's index in its array
};

// The entry a box edits: txtDelU(0) DelUMax 1, (1) DelUMin 1, (2) DelUMax 2, (3) DelUMin 2; txtUMaxMin and
// txtYMaxMin alike with UMax/UMin and YMax/YMin; txtRank(i) IRank i+1.
double& constraintEntry(DMCConstraintsState& s, ConstraintBox b);

// What the box limits are read from when a box is validated.
struct ConstraintRanges {
    double co1Min = 0, co1Max = 0; // ProcessState elements 20 and 21
    double co2Min = 0, co2Max = 0; // elements 40 and 41
    double sp1Min = 0, sp1Max = 0; // SetPoint1Min, SetPoint1Max
    double sp2Min = 0, sp2Max = 0; // SetPoint2Min, SetPoint2Max
};
// Limits and range name of a box for a process kind. A move may span the whole CO range either way.
FieldLimits constraintBoxLimits(ConstraintBox b, int kind, const ConstraintRanges& r);

// The order in which Done sends Enter to the boxes: loop 1's six limits and three priorities, then loop 2's.
inline constexpr std::array<ConstraintBox, 18> kConstraintDoneOrder{{
    {ConstraintArray::DelU, 0},
    {ConstraintArray::DelU, 1},
    {ConstraintArray::UMaxMin, 0},
    {ConstraintArray::UMaxMin, 1},
    {ConstraintArray::YMaxMin, 0},
    {ConstraintArray::YMaxMin, 1},
    {ConstraintArray::Rank, 0},
    {ConstraintArray::Rank, 1},
    {ConstraintArray::Rank, 2},
    {ConstraintArray::DelU, 2},
    {ConstraintArray::DelU, 3},
    {ConstraintArray::UMaxMin, 2},
    {ConstraintArray::UMaxMin, 3},
    {ConstraintArray::YMaxMin, 2},
    {ConstraintArray::YMaxMin, 3},
    {ConstraintArray::Rank, 3},
    {ConstraintArray::Rank, 4},
    {ConstraintArray::Rank, 5},
}};

// Constructor and GetSettings: entries 1 and 2 of the six limit arrays, entries 1..6 of the priorities.
void copyConstraintsIn(DMCConstraintsState& s, const ConstraintPair& DelUMax, const ConstraintPair& DelUMin,
                       const ConstraintPair& UMax, const ConstraintPair& UMin, const ConstraintPair& YMax,
                       const ConstraintPair& YMin, const ConstraintRanks& IRank);
// Copies back only after an accepted Done; returns whether it did.
bool copyConstraintsOut(const DMCConstraintsState& s, ConstraintPair& DelUMax, ConstraintPair& DelUMin,
                        ConstraintPair& UMax, ConstraintPair& UMin, ConstraintPair& YMax, ConstraintPair& YMin,
                        ConstraintRanks& IRank);

// Done's checks: loop 1, and loop 2 as well for the two-loop process kinds.
bool constraintPrioritiesEqual(const DMCConstraintsState& s, int kind);
bool constraintLimitsOutOfOrder(const DMCConstraintsState& s, int kind);

} // namespace corvane::design
