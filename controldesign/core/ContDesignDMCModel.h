#pragma once
// The working state of the DMC design dialog (ContDesignDMC) and its exchange with the calling window: the
// DMC cells of the loop's controller record (DMCSettings, exchanged as the controller design dialog does), the
// two set points and the sample times. It follows the
// controller design dialog's exchange rules (ControllerDesignModel.h: loop counts, sample times in seconds for
// kinds 6 and 9, entry limits, Done checks and messages) for the DMC settings only.
#include "ControllerDesignModel.h"

#include <string>

namespace corvane::design {

struct ContDesignDMCState : DMCSettings {
    double SampleTime = 0;    // the value txtSam shows
    double PIDSampleTime = 0; // carried through, not edited
    double DMCSampleTime = 0;
    double SetPoint1 = 0, SetPoint2 = 0;
    double SetPoint1Min = 0, SetPoint1Max = 0, SetPoint2Min = 0, SetPoint2Max = 0;
    double HiAlarm = 0, LowAlarm = 0; // shown in hidden boxes, handed back as they came
    std::string TimeUnitText, Y1UnitText, Y2UnitText;
    std::string SetPoint1Name, SetPoint2Name;
    short ControllerType = 0; // 0 manual, 5 DMC
    double CancelMark = 0;    // 1 after Cancel, 0 after a passed Done and after the Constructor
    double ModelStep = 0;     // the integration step when Done was pressed
    bool AcceptEdits = false;
    short EntryRefused = 0;
    short AlarmOrderError = 0;
    // The caller's own sample times as this opening received them (a PID or DMC sample time not above 0
    // replaced by the sample time): a Cancel hands back exactly these.
    double GivenSampleTime = 0, GivenPIDSampleTime = 0, GivenDMCSampleTime = 0;
};

// What the two-loop window hands to the Constructor.
struct DMCDesignCallerValues {
    double MySampleTime = 0;
    double MySetPoint1 = 0, MySetPoint1Min = 0, MySetPoint1Max = 0;
    double MySetPoint2 = 0, MySetPoint2Min = 0, MySetPoint2Max = 0;
    double MyLowAlarm = 0, MyHiAlarm = 0;
    std::string MyTimeUnit, MyY1Unit, MyY2Unit;
    double MyPIDSampleTime = 0, MyDMCSampleTime = 0;
    std::string MySetPoint1Name, MySetPoint2Name;
};

// What GetTuning hands back besides the record.
struct DMCDesignTuningValues {
    double MySampleTime = 0, MySetPoint1 = 0, MySetPoint2 = 0, MyLowAlarm = 0, MyHiAlarm = 0;
    double MyPIDSampleTime = 0, MyDMCSampleTime = 0;
};

// Constructor, steps before the window loads: the PID and DMC sample times (the sample time where one is not
// above 0), x60 for kinds 6 and 9; the accept state is reset.
void beginDMCConstructor(ContDesignDMCState& s, const DMCDesignCallerValues& v, int kind);
// Constructor, steps after the window loaded: set points, limits, alarms, units and names; the loop counts;
// horizons, weights, constraints, priorities and the controller type from the record; cell (9,1) := the
// previous mark, mark := 0.
void finishDMCConstructor(ContDesignDMCState& s, ControllerArray& a, const DMCDesignCallerValues& v, int kind,
                          short& DMCNumU, short& DMCNumY, short& DMCNumD);

// GetTuning: the sample times and cell (9,1) always (after Cancel the sample times as the caller gave them);
// everything else only while AcceptEdits is set. Returns AcceptEdits.
bool storeDMCTuning(const ContDesignDMCState& s, ControllerArray& a, DMCDesignTuningValues& out, int kind,
                    short DMCNumU, short DMCNumY);

} // namespace corvane::design
