/*
 * Moves the values of the DMC design dialog between the caller, the controller record and the
 * dialog's working state, without touching a control. An opening runs beginDMCConstructor first
 * and finishDMCConstructor second; storeDMCTuning ends it. Sample times are held twice, once as
 * the caller gave them and once in the dialog's unit, so that a cancelled opening returns them
 * exactly. CancelMark and AcceptEdits carry the outcome from the dialog's buttons to
 * storeDMCTuning.
 */
#include "ContDesignDMCModel.h"

#include "ControllerArrayCells.h"
#include "Convert.h"

#include <algorithm>
#include <cstdint>

namespace corvane::design {

namespace {

// 16-bit values are loaded rounded halves to even; a cell that no 16-bit integer can hold leaves the value.
void loadShort(double v, short& dst) {
    // 2.5 loads as 2 and 3.5 as 4; 40000 lies beyond the 16-bit range, so dst keeps what it held
    // before.
    if (const auto n = RoundHalfEven<std::int16_t>(v))
        dst = *n;
}

// For the kinds that sampleTimesInSeconds picks, a caller's 0.5 becomes 30 in the dialog and
// ownUnit turns 30 back into 0.5; other kinds pass unchanged. The two must stay exact inverses, or
// each accepted opening would shift the sample time.
double seconds(double v, int kind) { return sampleTimesInSeconds(kind) ? v * 60.0 : v; }
double ownUnit(double v, int kind) { return sampleTimesInSeconds(kind) ? v / 60.0 : v; }

} // namespace

void beginDMCConstructor(ContDesignDMCState& s, const DMCDesignCallerValues& v, int kind) {
    s.GivenSampleTime = v.MySampleTime;
    // Zero or a negative value means the loop has no sample time of its own, so the general one
    // stands in.
    s.GivenPIDSampleTime = v.MyPIDSampleTime > 0 ? v.MyPIDSampleTime : v.MySampleTime;
    s.GivenDMCSampleTime = v.MyDMCSampleTime > 0 ? v.MyDMCSampleTime : v.MySampleTime;
    s.SampleTime = seconds(s.GivenSampleTime, kind);
    s.PIDSampleTime = seconds(s.GivenPIDSampleTime, kind);
    s.DMCSampleTime = seconds(s.GivenDMCSampleTime, kind);
    // A close of this opening by the window frame must not hand back what an earlier Done accepted.
    s.AcceptEdits = false;
}

void finishDMCConstructor(ContDesignDMCState& s, ControllerArray& a, const DMCDesignCallerValues& v, int kind,
                          short& DMCNumU, short& DMCNumY, short& DMCNumD) {
    s.SetPoint1 = v.MySetPoint1;
    s.SetPoint1Min = v.MySetPoint1Min;
    s.SetPoint1Max = v.MySetPoint1Max;
    s.SetPoint2 = v.MySetPoint2;
    s.SetPoint2Min = v.MySetPoint2Min;
    s.SetPoint2Max = v.MySetPoint2Max;
    s.LowAlarm = v.MyLowAlarm;
    s.HiAlarm = v.MyHiAlarm;
    s.TimeUnitText = v.MyTimeUnit;
    s.Y1UnitText = v.MyY1Unit;
    s.Y2UnitText = v.MyY2Unit;
    s.SetPoint1Name = v.MySetPoint1Name;
    s.SetPoint2Name = v.MySetPoint2Name;

    // The counts must be set before the loops below, which run to them. With one loop, the second
    // loop's entries in the state keep their earlier values.
    DMCNumU = DMCNumY = DMCNumD = dmcLoopCount(kind);

    loadShort(cell(a, CA::ModelHorizon), s.ModelHorizon);
    loadShort(cell(a, CA::PredictionHorizon), s.PredictionHorizon);
    loadShort(cell(a, CA::ControlHorizon), s.ControlHorizon);
    for (int i = 1; i <= DMCNumU; ++i)
        s.Lambda(i) = cell(a, CA::dmc(CA::MoveSuppressionRow, i));
    for (int i = 1; i <= DMCNumY; ++i)
        s.Gamma(i) = cell(a, CA::dmc(CA::OutputWeightRow, i));
    loadShort(cell(a, CA::ConstraintsSwitch), s.ConstraintsOn);
    for (int i = 1; i <= DMCNumU; ++i) {
        s.DelUMax(i) = cell(a, CA::dmc(CA::LargestMoveRow, i));
        s.DelUMin(i) = cell(a, CA::dmc(CA::SmallestMoveRow, i));
        s.UMax(i) = cell(a, CA::dmc(CA::LargestOutputRow, i));
        s.UMin(i) = cell(a, CA::dmc(CA::SmallestOutputRow, i));
    }
    for (int i = 1; i <= DMCNumY; ++i) {
        s.YMax(i) = cell(a, CA::dmc(CA::LargestCVRow, i));
        s.YMin(i) = cell(a, CA::dmc(CA::SmallestCVRow, i));
    }
    // Column 6 fills IRank 1 to 3 and column 7 fills IRank 4 to 6; storeDMCTuning writes them back
    // by the same mapping.
    for (int r = 0; r < 3; ++r) {
        s.IRank(1 + r) = a(CA::FirstRankRow + r, 6);
        s.IRank(4 + r) = a(CA::FirstRankRow + r, 7);
    }
    loadShort(cell(a, CA::ControllerType), s.ControllerType);

    // The record learns how the previous opening ended; GetTuning writes this opening's outcome.
    cell(a, CA::DesignOutcome) = s.CancelMark;
    // Cleared only after the record has taken the old mark; the other way round the record would
    // always get 0.
    s.CancelMark = 0;
}

bool storeDMCTuning(const ContDesignDMCState& s, ControllerArray& a, DMCDesignTuningValues& out, int kind,
                    short DMCNumU, short DMCNumY) {
    // Written before the cancel test, so the record learns the outcome of a cancelled opening too.
    cell(a, CA::DesignOutcome) = s.CancelMark;
    if (!s.AcceptEdits) {
        // Cancel: the caller's own sample times, nothing else.
        out.MySampleTime = s.GivenSampleTime;
        out.MyPIDSampleTime = s.GivenPIDSampleTime;
        out.MyDMCSampleTime = s.GivenDMCSampleTime;
        // False tells the caller that the other members of out were not filled and must not be
        // copied.
        return false;
    }
    out.MySampleTime = ownUnit(s.SampleTime, kind);
    out.MyPIDSampleTime = ownUnit(s.PIDSampleTime, kind);
    out.MyDMCSampleTime = ownUnit(s.DMCSampleTime, kind);
    // Any type other than DMC goes back as Manual, since the dialog offers just these two.
    cell(a, CA::ControllerType) = s.ControllerType == CA::DMC ? CA::DMC : CA::Manual;
    out.MySetPoint1 = s.SetPoint1;
    out.MySetPoint2 = s.SetPoint2;
    out.MyHiAlarm = s.HiAlarm;
    out.MyLowAlarm = s.LowAlarm;
    cell(a, CA::DesignDialogValue) = s.ModelStep;
    cell(a, CA::DMCSampleTime) = out.MyDMCSampleTime;

    cell(a, CA::ModelHorizon) = s.ModelHorizon;
    cell(a, CA::PredictionHorizon) = s.PredictionHorizon;
    cell(a, CA::ControlHorizon) = s.ControlHorizon;
    // The loop counts are 1 or 2; the bounds keep a stray count inside the record's two DMC columns.
    const int nu = std::clamp<int>(DMCNumU, 0, 2);
    const int ny = std::clamp<int>(DMCNumY, 0, 2);
    // With one loop, the second DMC column of the record is left as it was.
    for (int i = 1; i <= nu; ++i)
        cell(a, CA::dmc(CA::MoveSuppressionRow, i)) = s.Lambda(i);
    for (int i = 1; i <= ny; ++i)
        cell(a, CA::dmc(CA::OutputWeightRow, i)) = s.Gamma(i);
    cell(a, CA::ConstraintsSwitch) = s.ConstraintsOn;
    for (int i = 1; i <= nu; ++i) {
        cell(a, CA::dmc(CA::LargestMoveRow, i)) = s.DelUMax(i);
        cell(a, CA::dmc(CA::SmallestMoveRow, i)) = s.DelUMin(i);
        cell(a, CA::dmc(CA::LargestOutputRow, i)) = s.UMax(i);
        cell(a, CA::dmc(CA::SmallestOutputRow, i)) = s.UMin(i);
    }
    for (int i = 1; i <= ny; ++i) {
        cell(a, CA::dmc(CA::LargestCVRow, i)) = s.YMax(i);
        cell(a, CA::dmc(CA::SmallestCVRow, i)) = s.YMin(i);
    }
    for (int r = 0; r < 3; ++r) {
        a(CA::FirstRankRow + r, 6) = s.IRank(1 + r);
        a(CA::FirstRankRow + r, 7) = s.IRank(4 + r);
    }
    return true;
}

} // namespace corvane::design
