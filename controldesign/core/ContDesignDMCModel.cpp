/*
 * Carries the DMC design dialog's working state from the caller's values and the loop's record and
 * back again. An opening runs in order: the sample times are taken and scaled, then the remaining
 * values and the record's DMC cells are loaded, and after editing the store step returns them.
 * What the store step hands back hangs on AcceptEdits, which the first step clears.
 */
#include "ContDesignDMCModel.h"

#include "ControllerArrayCells.h"

namespace corvane::design {

void beginDMCConstructor(ContDesignDMCState& s, const DMCDesignCallerValues& v, int kind) {
    s.GivenSampleTime = v.MySampleTime;
    s.GivenPIDSampleTime = v.MyPIDSampleTime > 0 ? v.MyPIDSampleTime : v.MySampleTime;
    s.GivenDMCSampleTime = v.MyDMCSampleTime > 0 ? v.MyDMCSampleTime : v.MySampleTime;
    // Scaling starts from the Given values and leaves them unscaled, so a cancel can return them
    // without converting back and picking up rounding.
    s.SampleTime = shownSampleTime(s.GivenSampleTime, kind);
    s.PIDSampleTime = shownSampleTime(s.GivenPIDSampleTime, kind);
    s.DMCSampleTime = shownSampleTime(s.GivenDMCSampleTime, kind);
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

    // The counts bound the loops of loadDMCSettings, so they must be set before it runs.
    DMCNumU = DMCNumY = DMCNumD = dmcLoopCount(kind);

    loadDMCSettings(s, a, DMCNumU, DMCNumY);
    loadShort(cell(a, CA::ControllerType), s.ControllerType);

    // The record learns how the previous opening ended; GetTuning writes this opening's outcome.
    cell(a, CA::DesignOutcome) = s.CancelMark;
    s.CancelMark = 0;
}

bool storeDMCTuning(const ContDesignDMCState& s, ControllerArray& a, DMCDesignTuningValues& out, int kind,
                    short DMCNumU, short DMCNumY) {
    cell(a, CA::DesignOutcome) = s.CancelMark;
    if (!s.AcceptEdits) {
        // Cancel: the caller's own sample times, nothing else.
        out.MySampleTime = s.GivenSampleTime;
        out.MyPIDSampleTime = s.GivenPIDSampleTime;
        out.MyDMCSampleTime = s.GivenDMCSampleTime;
        return false;
    }
    out.MySampleTime = callerSampleTime(s.SampleTime, kind);
    out.MyPIDSampleTime = callerSampleTime(s.PIDSampleTime, kind);
    out.MyDMCSampleTime = callerSampleTime(s.DMCSampleTime, kind);
    // Any type other than DMC goes into the record as manual.
    cell(a, CA::ControllerType) = s.ControllerType == CA::DMC ? CA::DMC : CA::Manual;
    out.MySetPoint1 = s.SetPoint1;
    out.MySetPoint2 = s.SetPoint2;
    out.MyHiAlarm = s.HiAlarm;
    out.MyLowAlarm = s.LowAlarm;
    cell(a, CA::DesignDialogValue) = s.ModelStep;
    // The record keeps this time in the caller's unit, so the conversion above has to come first.
    cell(a, CA::DMCSampleTime) = out.MyDMCSampleTime;

    storeDMCSettings(s, a, DMCNumU, DMCNumY);
    return true;
}

} // namespace corvane::design
