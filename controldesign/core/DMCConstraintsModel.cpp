/*
 * Maps the constraint dialog's box indexes onto the DMC constraint arrays, gives each box its
 * limits and range name, and tests priorities and limit order. Values come in through
 * copyConstraintsIn, are edited through the references constraintEntry returns, and go back
 * through copyConstraintsOut once ConstraintsAccepted is set. Loop 2 is tested just for the
 * coupled 2x2 process kinds.
 */
#include "DMCConstraintsModel.h"

namespace corvane::design {

namespace {
// Box index -> (entry number, maximum side): index 0 max 1, 1 min 1, 2 max 2, 3 min 2.
int loopOf(int index) { return index < 2 ? 1 : 2; }
// Even indexes are the maximum boxes. Index 3 therefore belongs to loop 2 on the minimum side, and
// in the DelU array it edits DelUMin(2).
bool maxSide(int index) { return index % 2 == 0; }
} // namespace

double& constraintEntry(DMCConstraintsState& s, ConstraintBox b) {
    const int m = loopOf(b.index);
    switch (b.array) {
    case ConstraintArray::DelU:
        return maxSide(b.index) ? s.DelUMax(m) : s.DelUMin(m);
    case ConstraintArray::UMaxMin:
        return maxSide(b.index) ? s.UMax(m) : s.UMin(m);
    case ConstraintArray::YMaxMin:
        return maxSide(b.index) ? s.YMax(m) : s.YMin(m);
    case ConstraintArray::Rank:
        break;
    }
    // Rank boxes count from 0 and IRank from 1, so box 3 edits IRank(4), the first priority of
    // loop 2.
    return s.IRank(b.index + 1);
}

FieldLimits constraintBoxLimits(ConstraintBox b, int kind, const ConstraintRanges& r) {
    const bool two = PK::coupled2x2(kind);
    if (b.array == ConstraintArray::Rank)
        return {"Priority", 0, two ? 6.0 : 3.0};
    const int m = loopOf(b.index);
    const bool mx = maxSide(b.index);
    const double coMin = m == 1 ? r.co1Min : r.co2Min;
    const double coMax = m == 1 ? r.co1Max : r.co2Max;
    const std::string prefix = two ? std::string(m == 1 ? "Process 1 " : "Process 2 ") : std::string();
    switch (b.array) {
    case ConstraintArray::DelU:
        // A move may cross the whole output range either way: an output range of 0 to 100 gives
        // limits of -100 and 100.
        return {prefix + (mx ? "Delta U Max" : "Delta U Min"), coMin - coMax, coMax - coMin};
    case ConstraintArray::UMaxMin:
        return {prefix + (mx ? "U Max" : "U Min"), coMin, coMax};
    default: {
        const double spMin = m == 1 ? r.sp1Min : r.sp2Min;
        const double spMax = m == 1 ? r.sp1Max : r.sp2Max;
        // The single-loop PV minimum carries its name as the form always had it.
        const std::string name = mx ? "Y Max" : (two ? "Y Min" : "1 Y Min");
        return {prefix + name, spMin, spMax};
    }
    }
}

void copyConstraintsIn(DMCConstraintsState& s, const ConstraintPair& DelUMax, const ConstraintPair& DelUMin,
                       const ConstraintPair& UMax, const ConstraintPair& UMin, const ConstraintPair& YMax,
                       const ConstraintPair& YMin, const ConstraintRanks& IRank) {
    s.DelUMax = DelUMax;
    s.DelUMin = DelUMin;
    s.UMax = UMax;
    s.UMin = UMin;
    s.YMax = YMax;
    s.YMin = YMin;
    s.IRank = IRank;
}

bool copyConstraintsOut(const DMCConstraintsState& s, ConstraintPair& DelUMax, ConstraintPair& DelUMin,
                        ConstraintPair& UMax, ConstraintPair& UMin, ConstraintPair& YMax, ConstraintPair& YMin,
                        ConstraintRanks& IRank) {
    // Without an accepted Done the caller's seven arrays stay untouched.
    if (!s.ConstraintsAccepted)
        return false;
    DelUMax = s.DelUMax;
    DelUMin = s.DelUMin;
    UMax = s.UMax;
    UMin = s.UMin;
    YMax = s.YMax;
    YMin = s.YMin;
    IRank = s.IRank;
    return true;
}

bool constraintPrioritiesEqual(const DMCConstraintsState& s, int kind) {
    return prioritiesEqual(s.IRank, 1) || (PK::coupled2x2(kind) && prioritiesEqual(s.IRank, 4));
}

bool constraintLimitsOutOfOrder(const DMCConstraintsState& s, int kind) {
    // The lambda tests one loop; the short circuit below keeps loop 2's entries out of the result
    // for single-loop kinds.
    const auto bad = [&](int m) { return limitsOutOfOrder(s.UMax, s.UMin, s.DelUMax, s.DelUMin, s.YMax, s.YMin, m); };
    return bad(1) || (PK::coupled2x2(kind) && bad(2));
}

} // namespace corvane::design
