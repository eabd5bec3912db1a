#include "Descriptions.h"

#include "Convert.h"
#include "FileTexts.h"
#include "GeneralFunctions.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "SisoModelLayout.h"

#include <array>
#include <string>

namespace corvane::VexloFunctions {

namespace {

using Lines = std::array<std::string, 4>;
using GeneralFunctions::FormatByMagnitude;

std::string F(double v) { return FormatByMagnitude(v); }
std::string G(double v) { return filetext::PlainNumber(v); }
std::string OnOff(double v) { return v == 0.0 ? "Off" : "On"; }

// Integer-valued cells are read rounded, halves to even; a cell that is not a number reads as -1, which
// matches no code.
int code(double v) { return RoundHalfEven<int>(v).value_or(-1); }

int runningKind() { return code(run().ProcessState.element(PS::ProcessKind)); }

// The case studies keep times in seconds and describe them in minutes; the others show their own time units.
double shownTime(double t, int kind) { return PK::ownTimeUnit(kind) ? t : t / 60.0; }

// Cell (row, column) of a controller array by its meaning.
namespace cell {
constexpr int kRowAction = 1, kRowGain = 3, kRowReset = 4, kRowDeriv = 5, kRowType = 6, kRowIntegral = 7,
              kRowDerivMode = 8, kRowFilter = 11, kRowAlpha = 12, kRowSchedule = 14;
constexpr int kColTuning = 1;
// Columns 4 and 5: process model and disturbance model; rows: gain, T1, T2, dead time, lead time.
constexpr int kColProcessModel = 4, kColDisturbanceModel = 5;
constexpr int kRowModelGain = 1, kRowModelT1 = 2, kRowModelT2 = 3, kRowModelDead = 5, kRowModelLead = 6;
// DMC: columns 6 and 7; rows: model horizon N, prediction horizon P, control horizon M, move suppression,
// output weight, constraints switch.
constexpr int kColDmc1 = 6, kColDmc2 = 7;
constexpr int kRowN = 1, kRowP = 2, kRowM = 3, kRowLambda = 4, kRowGamma = 5, kRowConstraints = 6;
} // namespace cell

// Line of the feed-forward, decoupler or Smith-predictor model (column 4) or of the disturbance model (5).
std::string modelLine(const ControllerArray& A, int col, const char* head, int kind) {
    using namespace cell;
    return std::string(head) + F(A(kRowModelGain, col)) + ", T1 = " + F(shownTime(A(kRowModelT1, col), kind)) +
           ", T2 = " + F(shownTime(A(kRowModelT2, col), kind)) + ", TL = " + F(shownTime(A(kRowModelLead, col), kind)) +
           ", TD = " + F(shownTime(A(kRowModelDead, col), kind));
}

// The step-response model of one DMC channel (CO i to PV j) with its label; empty unless the channel is
// overdamped (form 0) or underdamped (form 2). A kind outside the table has no models.
std::string dmcModelLine(const char* label, int co, int pv, int kind) {
    if (kind < PK::First || kind > DMCParamTable::kKinds)
        return {};
    const DMCParamTable& P = controllers().DMCParam;
    auto D = [&](int p) { return P(co, pv, p, kind); };
    const std::string tail =
        ", TL = " + F(D(DMCP::Lead)) + ", TD = " + F(D(DMCP::DeadTime)) + ", Integ. = " + OnOff(D(DMCP::Integrator));
    switch (code(D(DMCP::FormCode))) {
    case 0:
        return std::string(label) + F(D(DMCP::Gain)) + ", T1 = " + F(D(DMCP::Tau1)) + ", T2 = " + F(D(DMCP::Tau2)) +
               ", T3 =  " + F(D(DMCP::Tau3)) + tail;
    case 2:
        return std::string(label) + F(D(DMCP::Gain)) + ", TN = " + F(D(DMCP::NaturalPeriod)) +
               ", Damping = " + F(D(DMCP::Damping)) + ", T =  " + F(D(DMCP::UnderdampedTau)) + tail;
    default:
        return {};
    }
}

// The 2x2 DMC: one controller for both loops, always read from loop 1's settings.
void describeMultiLoopDMC(SimulationFileHost& host, int kind) {
    using namespace cell;
    ControllerArray A{"DescribeMultiLoopDMC"};
    host.saveControllerState(1, A);
    const double T = run().ProcessState.element(PS::SampleTime);

    RunState& rs = run();
    rs.ControllerDescription[0] = "Dynamic Matrix Control";
    rs.ControllerDescription[1] = "N = " + G(A(kRowN, kColDmc1)) + ", P = " + G(A(kRowP, kColDmc1)) +
                                  ", M = " + G(A(kRowM, kColDmc1)) + ", Lam1 = " + F(A(kRowLambda, kColDmc1)) +
                                  ", Lam2 = " + F(A(kRowLambda, kColDmc2)) + ", Gam1 = " + F(A(kRowGamma, kColDmc1)) +
                                  ", Gam2 = " + F(A(kRowGamma, kColDmc2)) +
                                  ", Const. = " + OnOff(A(kRowConstraints, kColDmc1)) + ", Sam. Time = " + F(T);

    const std::string co1pv1 = dmcModelLine("Proc. 1: K = ", 1, 1, kind);
    const std::string co1pv2 = dmcModelLine("Int. CO1 to PV2: K = ", 1, 2, kind);
    const std::string co2pv1 = dmcModelLine("Int. CO2 to PV1: K = ", 2, 1, kind);
    const std::string co2pv2 = dmcModelLine("Proc. 2: K = ", 2, 2, kind);

    rs.Controller1Description = {rs.ControllerDescription[0], rs.ControllerDescription[1], co1pv1, co1pv2};
    // Loop 2 carries the other two channels under the same caption; its fourth line is empty, never a
    // leftover of an earlier window.
    rs.Controller2Description = {"Dynamic Matrix Control", co2pv1, co2pv2, ""};
}

} // namespace

void DescribeController(int loopSelector, SimulationFileHost& host) {
    using namespace cell;
    const int loop = loopSelector == 0 ? 1 : 2;
    ControllerArray A{"DescribeController"};
    host.saveControllerState(loop, A);
    const int kind = runningKind();
    const double T = run().ProcessState.element(PS::SampleTime);
    const int type = code(A(kRowType, kColTuning));

    if (type == 5 && PK::coupled2x2(kind)) {
        describeMultiLoopDMC(host, kind);
        return;
    }

    // The mode text M and the tuning text T of the PID family.
    const bool adaptive = code(A(kRowSchedule, kColTuning)) == 0;
    std::string M = adaptive ? "Adap. PID" : "PID";
    std::string tuning;
    if (code(A(kRowAction, kColTuning)) == 0) {
        M += " ( P= RA, ";
        tuning = "Tuning: Gain = " + F(A(kRowGain, kColTuning));
    } else {
        M += " ( P= DA, ";
        tuning = "Tuning: Gain = -" + F(A(kRowGain, kColTuning));
    }
    const int integral = code(A(kRowIntegral, kColTuning));
    if (integral == 0) {
        M += "I= off, ";
    } else {
        tuning += ", Reset Time = " + F(shownTime(A(kRowReset, kColTuning), kind));
        M += integral == 1 ? "I= ARW, " : "I= windup, ";
    }
    const int derivative = code(A(kRowDerivMode, kColTuning));
    if (derivative == 0) {
        M += "D= off, ";
    } else {
        tuning += ", Deriv Time = " + F(shownTime(A(kRowDeriv, kColTuning), kind));
        switch (derivative) {
        case 1:
            M += "D= Ideal (meas), ";
            break;
        case 2:
            M += "D= Interacting (meas), ";
            break;
        case 3:
            M += "D= Ideal (error), ";
            break;
        case 4:
            M += "D= Interacting (error), ";
            break;
        default:
            break;
        }
    }
    if (code(A(kRowFilter, kColTuning)) == 0) {
        M += "F= on)";
        tuning += ", Filter Con = " + F(A(kRowAlpha, kColTuning));
    } else {
        M += "F = off)";
    }
    tuning += ", Sample Time = " + F(T);

    Lines& D = run().ControllerDescription;
    switch (type) {
    case 0:
        D = {"Manual Mode", "", "", ""};
        break;
    case 1:
        D = {M, adaptive ? std::string() : tuning, "", ""};
        break;
    case 2:
        D = {PK::coupled2x2(kind) ? "PID with Decoupler" : "PID with Feed Forward", tuning,
             modelLine(A, kColProcessModel, "Process Model:  Gain(Kp) = ", kind),
             modelLine(A, kColDisturbanceModel, "Disturb Model:  Gain(Kd) = ", kind)};
        break;
    case 3:
        D = {"PID with Smith Predictor", tuning, modelLine(A, kColProcessModel, "Process Model:  Gain(Kp) = ", kind),
             ""};
        break;
    case 4:
        D = {"Discrete Sampled Data", "", "", ""};
        break;
    case 5:
        D = {"Dynamic Matrix Control",
             "N = " + G(A(kRowN, kColDmc1)) + ", P = " + G(A(kRowP, kColDmc1)) + ", M = " + G(A(kRowM, kColDmc1)) +
                 ", Lambda = " + F(A(kRowLambda, kColDmc1)) + ", Const. = " + OnOff(A(kRowConstraints, kColDmc1)) +
                 ", Sam. Time = " + F(T),
             dmcModelLine("K = ", 1, 1, kind), ""};
        break;
    default:
        // No such controller type: the lines stay as they are.
        break;
    }
    (loopSelector == 0 ? run().Controller1Description : run().Controller2Description) = D;
}

namespace {

// Where a model's cells lie: the 2x2 model repeats the single-loop model's channel rows rowShift rows lower; both
// keep the form in row 1 and the PV basis of level L of channel (column) c in row c + 1, column L.
template <typename ModelRecord> struct ModelView {
    const ModelRecord& rec;
    int column;
    int rowShift;
    double form() const { return rec(SM::FormRow, column); }
    double basis(int level) const { return rec(SM::basisRow(column), level); }
    double level(int L, int param) const { return rec(SM::levelRow(L, param) + rowShift, column); }
    double integrator() const { return rec(SM::IntegratorRow + rowShift, column); }
};
constexpr int kGain = SM::Gain, kT1 = SM::Tau1, kT2 = SM::Tau2, kT3 = SM::Tau3, kDead = SM::DeadTime, kLead = SM::Lead,
              kNatural = SM::NaturalPeriod, kDamping = SM::Damping, kUnderT = SM::UnderdampedTau;
static_assert(SM::basisRow(MM::CO1toPV1) == MM::basisRow(MM::CO1toPV1) && SM::FormRow == MM::FormRow);

const char* const kLevelTitle[3] = {"Level 1:  PV = ", "Level 2:  PV = ", "Level 3:  PV = "};

template <typename ModelRecord> void describeModel(const ModelView<ModelRecord>& m, int index, bool processModel) {
    RunState& rs = run();
    std::string& formName = rs.ModelFormDescription[static_cast<std::size_t>(index - 1)];
    auto& lines = rs.ModelParameterDescription[static_cast<std::size_t>(index - 1)];
    const int form = code(m.form());
    auto overdamped = [&](int L) {
        return "K = " + F(m.level(L, kGain)) + ", T1 = " + F(m.level(L, kT1)) + ", T2 = " + F(m.level(L, kT2)) +
               ", T3 = " + F(m.level(L, kT3)) + ", TL = " + F(m.level(L, kLead)) + ", TD = " + F(m.level(L, kDead));
    };
    auto underdamped = [&](int L) {
        return "K = " + F(m.level(L, kGain)) + ", Tpn = " + F(m.level(L, kNatural)) +
               ", Damp Fac = " + F(m.level(L, kDamping)) + ", T = " + F(m.level(L, kUnderT)) +
               ", TL = " + F(m.level(L, kLead)) + ", TD = " + F(m.level(L, kDead));
    };
    switch (form) {
    case 0:
        formName = "Overdamped Linear";
        lines = {overdamped(1), "", ""};
        break;
    case 1:
        formName = "Overdamped Nonlinear Schedule Model";
        for (int L = 1; L <= 3; ++L)
            lines[static_cast<std::size_t>(L - 1)] = kLevelTitle[L - 1] + F(m.basis(L)) + ", " + overdamped(L);
        break;
    case 2:
        formName = "Underdamped Linear";
        lines = {underdamped(1), "", ""};
        break;
    case 3:
        formName = "Underdamped Nonlinear Schedule Model";
        for (int L = 1; L <= 3; ++L)
            lines[static_cast<std::size_t>(L - 1)] = kLevelTitle[L - 1] + F(m.basis(L)) + ", " + underdamped(L);
        break;
    default:
        return; // no such form: the texts stay as they are
    }
    // Process models say whether they integrate; disturbance models never do.
    if (processModel) {
        const std::string suffix = code(m.integrator()) == 1 ? ", Integ. On" : ", Integ. Off";
        const int described = (form == 1 || form == 3) ? 3 : 1;
        for (int L = 0; L < described; ++L)
            lines[static_cast<std::size_t>(L)] += suffix;
    }
}

} // namespace

void DescribeProcessModel(double processKind) {
    const int kind = code(processKind);
    if (kind == PK::CustomSiso) {
        const SisoModelRecord& rec = controllers().StoredSisoModel;
        for (int m = 1; m <= SM::Channels; ++m)
            describeModel(ModelView<SisoModelRecord>{rec, m, 0}, m, m == SM::ProcessChannel);
    } else if (kind == PK::CustomMimo) {
        const MimoModelRecord& rec = controllers().StoredMimoModel;
        for (int m = 1; m <= MM::Channels; ++m)
            describeModel(ModelView<MimoModelRecord>{rec, m, MM::SisoRowOffset}, m, m <= MM::CO2toPV2);
    }
}

} // namespace corvane::VexloFunctions
