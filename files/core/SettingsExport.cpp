/*
 * Builds the text of a settings export for a one-loop or a two-loop custom process and puts it
 * into the chosen file. An export function first fills in missing sample times, then has the whole
 * text composed in memory from the shared program state (controller arrays, run state, shell
 * settings), and only then hands it over for one atomic write. SettingsWriter gathers the lines;
 * the small helpers above it lay out headings and number rows, and the helpers below it write the
 * groups of lines both forms share. A one-shot mark, set before the export, decides whether the
 * file is replaced or appended to.
 */
#include "SettingsExport.h"

#include "ControllerArrayCells.h"
#include "FileTexts.h"
#include "GeneralFunctions.h"
#include "MimoModelLayout.h"
#include "NumberPattern.h"
#include "ProgramState.h"
#include "SettingsRecords.h"
#include "TextFile.h"

#include <cmath>
#include <system_error>

namespace corvane {

namespace settingsfile {

namespace {

using filetext::Cell;
using filetext::kLineEnd;
using filetext::RowCell;

// The number format of the labelled values and the table cells alike, so a change here also alters
// how wide the table cells come out.
std::string V(double v) { return GeneralFunctions::FormatByMagnitudeTwoPlaces(v); }

// One heading cell: its text right-aligned in the field, padded as if it were the padding text (the gain
// headings are padded as "(K)" and "(Kc)" while "K" and "Kc" are printed).
struct HeadingCell {
    const char* text;
    int width;
    // Null means the text itself sets the padding. With {"K", 5, "(K)"} the padding is 5 - 3 = 2
    // blanks, so the cell is "  K", three characters long, and the headings after it start two
    // columns earlier than the widths suggest.
    const char* paddedAs = nullptr;
};

std::string heading(std::initializer_list<HeadingCell> cells) {
    std::string s;
    for (const auto& c : cells) {
        const std::string_view padded = c.paddedAs ? c.paddedAs : c.text;
        // Computed as a signed number, because a heading wider than its field gives a negative
        // count. The count is then held at 0 and the text written whole; converted to size_t
        // unchecked it would ask for a huge run of blanks.
        const int blanks = c.width - static_cast<int>(padded.size());
        s.append(static_cast<size_t>(blanks > 0 ? blanks : 0), ' ');
        s += c.text;
    }
    return s;
}

// A value row: the first cell right-aligned in its field, every later one with at least one blank before it.
std::string valueRow(std::initializer_list<std::pair<int, double>> cells) {
    std::string s;
    bool first = true;
    for (const auto& [width, v] : cells) {
        s += first ? Cell(width, V(v)) : RowCell(width, V(v));
        first = false;
    }
    return s;
}

// Heading and value row of the four model forms (and of the two step-response types, which are forms 0 and 2).
std::string formHeading(int form) {
    // Forms 1 and 3 are the scheduled ones and begin with a PV column. The default branch stands
    // for form 3, as the callers pass only 0 to 3. Column order must match formRow, which writes
    // the values below these headings.
    switch (form) {
    case 0:
        return heading({{"K", 5, "(K)"}, {"T1", 12}, {"T2", 12}, {"T3", 12}, {"TL", 13}, {"TD", 12}});
    case 1:
        return heading({{"PV", 5}, {"K", 12, "(K)"}, {"T1", 12}, {"T2", 12}, {"T3", 11}, {"TL", 13}, {"TD", 12}});
    case 2:
        return heading({{"K", 5, "(K)"}, {"Tnp", 12}, {"Damp Fac", 15}, {"T", 8}, {"TL", 14}, {"TD", 12}});
    default:
        return heading({{"PV", 5}, {"K", 12, "(K)"}, {"Tnp", 12}, {"Damp Fac", 15}, {"T", 7}, {"TL", 14}, {"TD", 12}});
    }
}

// A row of one level: P is the level's nine parameters in model-record order.
std::string formRow(int form, const std::array<double, 9>& P, double basis) {
    using namespace MM;
    // The widths differ from the headings' on purpose of alignment, since the "(K)" padding
    // shortens the heading line. In form 0 the headings end at columns 3, 15, 27, 39, 52 and 64
    // and the values at 5, 16, 28, 39, 52 and 64, as long as each value fits its field. Change a
    // width here only together with formHeading. The basis is printed by forms 1 and 3 and ignored
    // by the others.
    switch (form) {
    case 0:
        return valueRow({{5, P[Gain]}, {11, P[Tau1]}, {12, P[Tau2]}, {11, P[Tau3]}, {13, P[Lead]}, {12, P[DeadTime]}});
    case 1:
        return valueRow(
            {{5, basis}, {11, P[Gain]}, {11, P[Tau1]}, {12, P[Tau2]}, {11, P[Tau3]}, {13, P[Lead]}, {12, P[DeadTime]}});
    case 2:
        return valueRow({{5, P[Gain]},
                         {11, P[NaturalPeriod]},
                         {12, P[Damping]},
                         {11, P[UnderdampedTau]},
                         {13, P[Lead]},
                         {12, P[DeadTime]}});
    default:
        return valueRow({{5, basis},
                         {11, P[Gain]},
                         {11, P[NaturalPeriod]},
                         {12, P[Damping]},
                         {11, P[UnderdampedTau]},
                         {13, P[Lead]},
                         {12, P[DeadTime]}});
    }
}

// The form code when it is exactly 0, 1, 2 or 3.
std::optional<int> exactForm(double form) {
    // The code is stored as a double and compared exactly: 2.0 gives form 2, while 1.5, -1 or a
    // NaN matches nothing and gives no form.
    for (int f = 0; f <= 3; ++f)
        if (form == f)
            return f;
    return std::nullopt;
}

} // namespace

std::string sectionTitle(std::string_view name, int width) {
    std::string s(name);
    // A name as long as the width or longer stays as it is, without dashes. "Discrete Sampled Data
    // Controller" has 32 characters, so a width of 67 adds 35 dashes.
    if (static_cast<int>(s.size()) < width)
        s.append(static_cast<size_t>(width) - s.size(), '-');
    return s;
}

void SettingsWriter::empty(int count) {
    for (int i = 0; i < count; ++i)
        out_ += kLineEnd;
}

// The text must not bring its own line end; one is added here. value() and whole() put their label
// into the buffer first and let this function finish the line.
void SettingsWriter::line(std::string_view text) {
    out_ += text;
    out_ += kLineEnd;
}

// The label is written as given, so it has to contain its own " = ".
void SettingsWriter::value(std::string_view label, double v) {
    out_ += label;
    line(V(v));
}

void SettingsWriter::whole(std::string_view label, double v, std::string_view pattern) {
    out_ += label;
    line(formatPattern(v, pattern));
}

// The three endings differ in bytes, not only in looks: A is the plain line end, B puts one more
// carriage return before it, and C adds an empty line after it. Callers that need a blank line
// after an A or B title write it themselves.
void SettingsWriter::title(std::string_view title, TitleEnd end) {
    out_ += title;
    if (end == TitleEnd::B)
        out_ += '\r';
    out_ += kLineEnd;
    if (end == TitleEnd::C)
        out_ += kLineEnd;
}

void SettingsWriter::opening(std::string_view processName) {
    empty();
    title("Custom Process:  ", TitleEnd::B);
    line(processName);
    empty();
}

void SettingsWriter::closing(std::string_view versionLine) {
    empty(2);
    line(versionLine);
}

// The title and the form's name are written for any channel, but the parameters only for a known
// form code. With an unknown code the block stops after the empty line below the name.
void SettingsWriter::modelBlock(std::string_view blockTitle, std::string_view formName, const ModelChannel& m) {
    empty();
    title(blockTitle, TitleEnd::B);
    line(formName);
    empty();
    const auto form = exactForm(m.form);
    if (!form)
        return;
    // Any value other than 0 counts as on.
    line(m.integrator != 0 ? "Integ. On" : "Integ. Off");
    empty();
    line(formHeading(*form));
    // Scheduled forms have one row for each of the three levels, each with its own basis value.
    // Forms 0 and 2 print level 0 alone; its basis is passed along but formRow does not print it.
    const bool schedule = *form == 1 || *form == 3;
    for (int level = 0; level < (schedule ? 3 : 1); ++level)
        line(formRow(*form, m.params[static_cast<size_t>(level)], m.basis[static_cast<size_t>(level)]));
    empty();
}

void SettingsWriter::stepResponse(const StepResponseModel& m) {
    using namespace DMCP;
    const double type = m.p[FormCode];
    // Only types 0 and 2 have a text form here. For any other type nothing is written, not even an
    // empty line, so the caller's "Step Response Model" title stands alone.
    if (type != 0 && type != 2)
        return;
    const char* integrator = m.p[Integrator] != 0 ? "Integ. On" : "Integ. Off";
    if (type == 0) {
        line("Overdamped Linear");
        line(integrator);
    } else {
        line("Underdamped Linear");
        // The underdamped text has an empty line between the name and the integrator line; the
        // overdamped text has none.
        empty();
        line(integrator);
    }
    empty();
    // The step-response record keeps its parameters in another order than the model record. They
    // are moved by name, with MM indices on the left and DMCP indices on the right, so that
    // formRow can serve both. Copying the array straight across would put values under the wrong
    // headings.
    std::array<double, 9> P{};
    P[MM::Gain] = m.p[Gain];
    P[MM::Tau1] = m.p[Tau1];
    P[MM::Tau2] = m.p[Tau2];
    P[MM::Tau3] = m.p[Tau3];
    P[MM::DeadTime] = m.p[DeadTime];
    P[MM::Lead] = m.p[Lead];
    P[MM::NaturalPeriod] = m.p[NaturalPeriod];
    P[MM::Damping] = m.p[Damping];
    P[MM::UnderdampedTau] = m.p[UnderdampedTau];
    const int form = type == 0 ? 0 : 2;
    line(formHeading(form));
    // The basis of 0.0 is only a filler, since forms 0 and 2 do not print it.
    line(formRow(form, P, 0.0));
}

void SettingsWriter::scheduleTable(const std::array<std::array<double, 5>, 3>& levels) {
    // The five headings name the elements of each level in order, 0 to 4. The "Kc" heading is
    // padded as four characters, so it ends at column 15 while its values end at 16; the later
    // columns line up again.
    line(heading({{"PV", 5}, {"Kc", 12, "(Kc)"}, {"TauI", 12}, {"TauD", 12}, {"Alpha", 11}}));
    for (const auto& L : levels)
        line(valueRow({{5, L[0]}, {11, L[1]}, {11, L[2]}, {12, L[3]}, {11, L[4]}}));
}

void replaceSampleTime(double& sampleTime, double controllerSampleTime) {
    // Written as a negated test so that a NaN is replaced too, along with zero and negative times.
    // With a controller sample time of 1.5, a value of 0 becomes 1.5 and a value of 0.5 stays. The
    // caller's variable itself is changed.
    if (!(sampleTime > 0))
        sampleTime = controllerSampleTime;
}

} // namespace settingsfile

namespace VexloDataArchive {

using settingsfile::SettingsWriter;
using settingsfile::TitleEnd;

namespace {

// Lines shared by the single-loop and the 2x2 controller blocks, from the bias to the alarms, and from the
// schedule title to the end of the feed-forward models.
void tuningLines(SettingsWriter& w, const ControllerArray& C) {
    w.value("Bias = ", cell(C, CA::Bias));
    w.line(cell(C, CA::Action) == 0 ? "Proportional Control:  Reverse Acting" : "Proportional Control:  Direct Acting");
    w.value("Controller Gain = ", cell(C, CA::Gain));
    const double integral = cell(C, CA::IntegralMode);
    // 0 and 1 are tested for; every other value is written as "Windup".
    w.line(integral == 0   ? "Integral Control:  Off"
           : integral == 1 ? "Integral Control:  Anti-Reset Windup"
                           : "Integral Control:  Windup");
    w.value("Reset Time (time units) = ", cell(C, CA::ResetTime));
    // Indexed by the derivative mode: the first text is the form of the derivative action, the
    // second the signal it works on. Mode 3, for example, gives "Non-Interacting" followed by
    // "Error". The order of the entries is therefore part of the meaning of the stored code.
    static constexpr std::array<std::pair<const char*, const char*>, 5> kDerivative{{
        {"Derivative Control:  Off", "Measurement"},
        {"Derivative Control:  Non-Interacting", "Measurement"},
        {"Derivative Control:  Interacting", "Measurement"},
        {"Derivative Control:  Non-Interacting", "Error"},
        {"Derivative Control:  Interacting", "Error"},
    }};
    const double mode = cell(C, CA::DerivativeMode);
    // The mode is a double, so it is matched against 0 to 4 instead of being cast to an index. A
    // value such as 2.5 or 7 writes neither line and cannot read outside the table.
    for (int m = 0; m < 5; ++m)
        if (mode == m) {
            w.line(kDerivative[static_cast<size_t>(m)].first);
            w.line(kDerivative[static_cast<size_t>(m)].second);
        }
    w.value("Derivative Time (time units) = ", cell(C, CA::DerivativeTime));
    // This switch counts downwards: 0 is on and 1 is off. Any other value leaves the line out.
    const double filter = cell(C, CA::FilterSwitch);
    if (filter == 0 || filter == 1)
        w.line(filter == 0 ? "Filter:  On" : "Filter:  Off");
    w.value("Alpha = ", cell(C, CA::FilterConstant));
}

void scheduleAndModels(SettingsWriter& w, const ControllerArray& C) {
    // 0 means on here as well, the reverse of the constraints switch in constraintSwitchLine.
    const double adaptive = cell(C, CA::ScheduleSwitch);
    if (adaptive == 0 || adaptive == 1)
        w.line(adaptive == 0 ? "Adaptive Pid:  On" : "Adaptive Pid:  Off");
    w.title(settingsfile::sectionTitle("Adaptive PID Schedule"), TitleEnd::A);
    std::array<std::array<double, 5>, 3> levels{};
    // The array holds the schedule the other way round from the printed table: a quantity is a row
    // and a level is a column, with columns counted from 1. For L = 2 and k = 1, levels[1][1]
    // takes C(ScheduleBasisRow + 1, 2), which is printed as Kc in the second row.
    for (int L = 1; L <= 3; ++L)
        for (int k = 0; k < 5; ++k)
            levels[static_cast<size_t>(L - 1)][static_cast<size_t>(k)] = C(CA::ScheduleBasisRow + k, L);
    w.scheduleTable(levels);
    w.empty();
    w.title(settingsfile::sectionTitle("Controller Models (FF, Smith, Decouple)"), TitleEnd::A);
    w.line("Process Model Parameters");
    w.value("Kp = ", cell(C, CA::ProcessGain));
    w.value("Tp1 = ", cell(C, CA::ProcessTau1));
    w.value("Tp2 = ", cell(C, CA::ProcessTau2));
    w.value("TpL = ", cell(C, CA::ProcessLead));
    w.value("TDp = ", cell(C, CA::ProcessDeadTime));
    w.empty();
    w.line("Disturbance Model Parameters");
    w.value("Kd = ", cell(C, CA::DisturbanceGain));
    w.value("Td1 = ", cell(C, CA::DisturbanceTau1));
    w.value("Td2 = ", cell(C, CA::DisturbanceTau2));
    w.value("TdL = ", cell(C, CA::DisturbanceLead));
    w.value("TDd = ", cell(C, CA::DisturbanceDeadTime));
    w.empty();
}

void sampledDataLines(SettingsWriter& w, const ControllerArray& C, double sampleTime) {
    w.value("Sample Time (time units) = ", sampleTime);
    // The present error's coefficient is in row 1, so the one for k samples back is in row k + 1,
    // up to row 9 for E(n-8).
    w.value("E(n) = ", C(1, CA::ErrorCoefficientColumn));
    for (int k = 1; k <= 8; ++k)
        w.value("E(n-" + std::to_string(k) + ") = ", C(k + 1, CA::ErrorCoefficientColumn));
    // The output coefficients use the same row rule but begin at row 2, as there is no U(n) line.
    for (int k = 1; k <= 8; ++k)
        w.value("U(n-" + std::to_string(k) + ") = ", C(k + 1, CA::OutputCoefficientColumn));
}

// The settings of a loop are in column 5 + loop, so loop 1 reads column 6 and loop 2 column 7. The
// ranks for the move, the output and the controlled variable follow each other in three rows from
// FirstRankRow.
void constraintLines(SettingsWriter& w, const ControllerArray& C, int loop) {
    w.value("Delta U Max = ", C(CA::LargestMoveRow, 5 + loop));
    w.value("Delta U Min = ", C(CA::SmallestMoveRow, 5 + loop));
    w.whole("Rank for Delta U = ", C(CA::FirstRankRow, 5 + loop), "####0");
    w.value("U Max = ", C(CA::LargestOutputRow, 5 + loop));
    w.value("U Min = ", C(CA::SmallestOutputRow, 5 + loop));
    w.whole("Rank for U = ", C(CA::FirstRankRow + 1, 5 + loop), "####0");
    w.value("Y Max = ", C(CA::LargestCVRow, 5 + loop));
    w.value("Y Min = ", C(CA::SmallestCVRow, 5 + loop));
    w.whole("Rank for Y = ", C(CA::FirstRankRow + 2, 5 + loop), "####0");
}

// A horizon of 0 is written "0", so that the line reads back (a pattern without a digit place writes nothing).
void horizonLines(SettingsWriter& w, const ControllerArray& C) {
    w.whole("Model Horizon = ", cell(C, CA::ModelHorizon), "####0");
    w.whole("Prediction Horizon = ", cell(C, CA::PredictionHorizon), "####0");
    w.whole("Control Horizon = ", cell(C, CA::ControlHorizon), "####0");
}

void constraintSwitchLine(SettingsWriter& w, const ControllerArray& C) {
    // Here 0 is off and 1 is on, unlike the filter and adaptive switches. Other values write no
    // line.
    const double constraints = cell(C, CA::ConstraintsSwitch);
    if (constraints == 0 || constraints == 1)
        w.line(constraints == 0 ? "Contraints: Off" : "Contraints: On");
}

} // namespace

// Takes the sample times as they are and prints them unchecked; ExportSingleLoopSettings replaces
// the unusable ones beforehand. Everything else is read from the program state at the moment of
// the call, and nothing is written to a file here.
std::string singleLoopSettingsText(double PIDSampleTime, double SampledDataSampleTime, double DMCSampleTime) {
    const auto& M = controllers().StoredSisoModel;
    const auto& C = controllers().DAPController;
    const auto& PS = run().ProcessState;
    SettingsWriter w;
    w.opening(run().ProcessName);
    w.modelBlock(settingsfile::sectionTitle("Process Model Form"), run().ModelFormDescription[0],
                 sisoChannel(M, SM::ProcessChannel));
    w.modelBlock(settingsfile::sectionTitle("Disturbance Model Form"), run().ModelFormDescription[1],
                 sisoChannel(M, SM::DisturbanceChannel));
    w.empty();
    w.title(settingsfile::sectionTitle("Zeros and Spans"), TitleEnd::C);
    using SM::MaxRow;
    using SM::MinRow;
    using SM::StartRow;
    struct Span {
        const char* name;
        int column;
    };
    for (const Span& s : {Span{"CO", SM::COColumn}, Span{"PV", SM::PVColumn}, Span{"D", SM::DColumn}}) {
        w.value(std::string(s.name) + " Minimum = ", M(MinRow, s.column));
        w.value(std::string(s.name) + " Maximum = ", M(MaxRow, s.column));
        w.value(std::string(s.name) + " Startup = ", M(StartRow, s.column));
    }
    w.empty(2);
    w.value("Measurement Noise = ", PS.element(PS::NoiseSpan1));
    w.empty(2);
    w.title(settingsfile::sectionTitle("Controller Tuning Parameters"), TitleEnd::C);
    w.line(shell().AdvancedSettings ? "Advanced Settings" : "Basic Settings");
    w.value("Sample Time (time units) = ", PIDSampleTime);
    w.value("Set Point = ", PS.element(PS::SetPoint1));
    tuningLines(w, C);
    w.value("High Alarm = ", run().HiAlarm1);
    w.value("Low Alarm = ", run().LowAlarm1);
    w.empty();
    scheduleAndModels(w, C);
    w.title(settingsfile::sectionTitle("Dynamic Matrix Control Parameters"), TitleEnd::A);
    w.value("Sample Time (time units) = ", DMCSampleTime);
    horizonLines(w, C);
    // Column 6 is the first loop's column, the same one constraintLines reads for loop 1.
    w.value("Move Supression Coeficient = ", C(CA::MoveSuppressionRow, 6));
    // The single-loop DMC has one controlled variable; its weight is always written as 1.
    w.value("Control Variable Weight = ", 1.0);
    constraintSwitchLine(w, C);
    constraintLines(w, C, 1);
    w.empty();
    w.line("Step Response Model");
    w.stepResponse(stepResponseModel(controllers().DMCParam, 1, 1, kSisoKind));
    w.empty();
    // The width is given explicitly because this title does not use the default length of the
    // others.
    w.title(settingsfile::sectionTitle("Discrete Sampled Data Controller", 67), TitleEnd::A);
    sampledDataLines(w, C, SampledDataSampleTime);
    w.closing("Version = 3.70");
    return w.text();
}

// The two-loop counterpart of singleLoopSettingsText, with the same expectation that the sample
// times have been filled in already. The PID and sampled-data times are given per loop, the DMC
// time once, because both loops share one DMC design.
std::string multiLoopSettingsText(double PIDSampleTime1, double SampledDataSampleTime1, double PIDSampleTime2,
                                  double SampledDataSampleTime2, double DMCSampleTime) {
    const auto& M = controllers().StoredMimoModel;
    const auto& PS = run().ProcessState;
    SettingsWriter w;
    w.opening(run().ProcessName);
    // The block's column counts from 1, as the model array does, while the descriptions count from
    // 0, hence the column - 1.
    for (const MultiLoopModelBlock& b : kMultiLoopModelBlocks)
        w.modelBlock(settingsfile::sectionTitle(b.title), run().ModelFormDescription[static_cast<size_t>(b.column - 1)],
                     mimoChannel(M, b.column));
    w.empty();
    w.title(settingsfile::sectionTitle("Zeros and Spans"), TitleEnd::C);
    struct Span {
        const char* name;
        int column;
    };
    for (int loop = 1; loop <= 2; ++loop) {
        // Only the minimum's row is looked up; the maximum and startup values are taken from the
        // two rows after it. The row constants of each loop must stay consecutive.
        const int minRow = loop == 1 ? MM::Var1MinRow : MM::Var2MinRow;
        const std::string n = std::to_string(loop);
        for (const Span& s : {Span{"CO", MM::COColumn}, Span{"PV", MM::PVColumn}, Span{"D", MM::DColumn}}) {
            w.value(s.name + n + " Minimum = ", M(minRow, s.column));
            w.value(s.name + n + " Maximum = ", M(minRow + 1, s.column));
            w.value(s.name + n + " Startup = ", M(minRow + 2, s.column));
        }
        // One empty line follows loop 1 and two follow loop 2, which sets the noise lines apart.
        w.empty(loop);
    }
    w.value("Measurement Noise (PV1) = ", PS.element(PS::NoiseSpan1));
    w.empty();
    w.value("Measurement Noise (PV2) = ", PS.element(PS::NoiseSpan2));
    w.empty(2);
    w.title(settingsfile::sectionTitle("Controller Tuning Parameters"), TitleEnd::C);
    w.line(shell().AdvancedSettings ? "Advanced Settings" : "Basic Settings");
    w.empty();
    struct LoopValues {
        // A reference, so the controller array is not copied, and its address can tell the loops
        // apart below.
        const ControllerArray& C;
        double pid, sampledData, setPoint, high, low;
        // Full width of the sampled-data title, dashes included: 59 for loop 1 and 58 for loop 2,
        // so the second title is one dash shorter.
        int discreteWidth;
    };
    const RunState& r = run();
    for (const LoopValues& l : {LoopValues{controllers().MimoController1, PIDSampleTime1, SampledDataSampleTime1,
                                           PS.element(PS::SetPoint1), r.HiAlarm1, r.LowAlarm1, 59},
                                LoopValues{controllers().MimoController2, PIDSampleTime2, SampledDataSampleTime2,
                                           PS.element(PS::SetPoint2), r.HiAlarm2, r.LowAlarm2, 58}}) {
        // The loop number comes from comparing addresses, not contents, so it is right even when
        // both controllers hold equal settings.
        const std::string n = &l.C == &controllers().MimoController1 ? "1" : "2";
        w.title(settingsfile::sectionTitle("Controller " + n), TitleEnd::C);
        w.value("Sample Time (time units) = ", l.pid);
        w.value("Set Point = ", l.setPoint);
        tuningLines(w, l.C);
        w.value("High Alarm = ", l.high);
        w.value("Low Alarm = ", l.low);
        w.empty();
        scheduleAndModels(w, l.C);
        w.title(settingsfile::sectionTitle("Discrete Sample Data Controller", l.discreteWidth), TitleEnd::A);
        sampledDataLines(w, l.C, l.sampledData);
        w.empty();
    }
    // The one 2x2 DMC design, held in loop 1's array.
    const ControllerArray& A = controllers().MimoController1;
    w.title(settingsfile::sectionTitle("Dynamic Matrix Control Parameters"), TitleEnd::A);
    w.value("Sample Time (time units) = ", DMCSampleTime);
    horizonLines(w, A);
    w.value("Move Supression Coeficient (CO1) = ", A(CA::MoveSuppressionRow, 6));
    w.value("Move Supression Coeficient (CO2) = ", A(CA::MoveSuppressionRow, 7));
    w.value("Control Variable Weight (PV1) = ", A(CA::OutputWeightRow, 6));
    w.value("Control Variable Weight (PV2) = ", A(CA::OutputWeightRow, 7));
    constraintSwitchLine(w, A);
    // m selects the constraint column, 6 or 7, within loop 1's array; loop 2's own array is not
    // read for the DMC lines.
    for (int m = 1; m <= 2; ++m) {
        w.line("Process " + std::to_string(m));
        constraintLines(w, A, m);
        w.empty();
    }
    w.line("Step Response Model");
    for (const MultiLoopStepBlock& c : kMultiLoopStepBlocks) {
        w.empty();
        w.line(c.title);
        w.stepResponse(stepResponseModel(controllers().DMCParam, c.i, c.j, PK::CustomMimo));
    }
    // This version line ends in a blank, which the one-loop text does not have.
    w.closing("Version = 3.70 ");
    return w.text();
}

namespace {
struct ExportMark {
    std::string path;
    bool created = false;
};
// Holds a single mark for the whole program, so setting a new one discards the former. An empty
// path means that no mark is set.
ExportMark& pathToReplace() {
    static ExportMark mark;
    return mark;
}
} // namespace

// To be called before the export it is meant for. The created flag tells that the file was made
// just for this export, which allows it to be removed again if the write fails.
void replaceOnNextExport(const std::string& path, bool created) { pathToReplace() = {path, created}; }

// Returns nothing on success and the message for the user on failure. The test for an empty path
// is needed because a cleared mark also has an empty path, and the two would otherwise match.
std::optional<std::string> appendSettingsText(const std::string& path, std::string_view text) {
    // The file the export chooser just picked starts empty: the export replaces it whole.
    const bool replace = !path.empty() && path == pathToReplace().path;
    // Must be read before the mark is cleared on the next line.
    const bool created = replace && pathToReplace().created;
    // The mark is used up by the next export whatever its path or outcome. If a.txt was marked and
    // the export goes to b.txt, b.txt is appended to, and a later export to a.txt appends as well.
    pathToReplace() = {};
    const std::string bytes = textfile::utf8ToLatin1(text);
    // A nonzero result is the error code, which goes into the message below.
    if (const int err = replace ? textfile::writeAtomic(path, bytes) : textfile::appendAtomic(path, bytes)) {
        // The empty file the chooser made for this export goes again.
        if (created)
            textfile::removeIfEmpty(path);
        return "The settings could not be exported to the file (" + path +
               ").\nThe export failed: " + textfile::errorDescription(err) + ".";
    }
    return std::nullopt;
}

std::optional<std::string> ExportSingleLoopSettings(const std::string& path, double& PIDSampleTime,
                                                    double& SampledDataSampleTime, double& DMCSampleTime) {
    const double T = run().ProcessState.element(PS::SampleTime);
    // The times are filled in before the path is looked at, so the caller gets usable values back
    // even when no file is chosen.
    settingsfile::replaceSampleTime(PIDSampleTime, T);
    settingsfile::replaceSampleTime(SampledDataSampleTime, T);
    settingsfile::replaceSampleTime(DMCSampleTime, T);
    // No file chosen is not a failure: nothing is written, the result is the same as on success,
    // and a mark set by replaceOnNextExport stays in force because appendSettingsText is not
    // reached.
    if (path == kNoneSelected)
        return std::nullopt;
    return appendSettingsText(path, singleLoopSettingsText(PIDSampleTime, SampledDataSampleTime, DMCSampleTime));
}

std::optional<std::string> ExportMultiLoopSettings(const std::string& path, double& PIDSampleTime1,
                                                   double& SampledDataSampleTime1, double& PIDSampleTime2,
                                                   double& SampledDataSampleTime2, double& DMCSampleTime) {
    const double T = run().ProcessState.element(PS::SampleTime);
    // Pointers are used so that the loop changes the caller's five variables and not copies. All
    // of them fall back to the same controller sample time, each only if it is not positive
    // itself.
    for (double* t :
         {&PIDSampleTime1, &SampledDataSampleTime1, &PIDSampleTime2, &SampledDataSampleTime2, &DMCSampleTime})
        settingsfile::replaceSampleTime(*t, T);
    if (path == kNoneSelected)
        return std::nullopt;
    return appendSettingsText(path, multiLoopSettingsText(PIDSampleTime1, SampledDataSampleTime1, PIDSampleTime2,
                                                          SampledDataSampleTime2, DMCSampleTime));
}

} // namespace VexloDataArchive

} // namespace corvane
