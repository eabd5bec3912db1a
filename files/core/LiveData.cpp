/*
 * Builds the texts of the live-data file, a header and then rows of samples, and decides when a
 * row is due. Headers print the description texts that stand in run(), so DescribeController and
 * DescribeProcessModel have to run before them. Rows take their values from run().ProcessState,
 * and their cell order has to match the column titles for the same process kind. LiveDataPath and
 * NextStoreTime in shell() carry the recording from call to call; a failed append resets the path,
 * which ends the recording.
 */
#include "LiveData.h"

#include "Convert.h"
#include "FileTexts.h"
#include "GeneralFunctions.h"
#include "ProcessKinds.h"
#include "ProgramState.h"

#include <cmath>
#include <initializer_list>
#include <span>
#include <utility>

namespace corvane {

namespace {

using filetext::Cell;
using filetext::kLineEnd;
using filetext::RowCell;

// Halves go to the even neighbour, so 2.5 reads as 2; a value that cannot be converted gives -1,
// which matches none of the forms tested below.
int code(double v) { return RoundHalfEven<int>(v).value_or(-1); }
int runningKind() { return RoundHalfEven<int>(run().ProcessState.element(PS::ProcessKind)).value_or(0); }

// Appends one line (the text and CR LF).
void line(std::string& out, std::string_view text = {}) {
    out += text;
    out += kLineEnd;
}
// A description line: two blanks and the text.
void descriptionLine(std::string& out, std::string_view text) {
    out += "  ";
    line(out, text);
}
// A title line: two blanks, the text and a line end inside the text, so that an empty line follows.
void titleLine(std::string& out, std::string_view text) {
    out += "  ";
    out += text;
    out += kLineEnd;
    line(out);
}

// Widths add up: 12 and 15 put the second title's last character in column 27. Cell adds no blank
// when a text fills its width, so the widths must leave room for the gap.
std::string cells(std::initializer_list<std::pair<int, const char*>> list) {
    std::string s;
    for (const auto& [w, t] : list)
        s += Cell(w, t);
    return s;
}

// The first lines of every header: the process name between empty lines.
std::string processLines() {
    std::string s;
    line(s);
    titleLine(s, "Process:  " + run().ProcessName);
    line(s);
    return s;
}

// Coefficient table of the discrete sampled-data controller: E(n)..E(n-8) in rows 1-9 of column 2,
// U(n-1)..U(n-8) in rows 2-9 of column 3.
void coefficientTable(std::string& out, const ControllerArray& A) {
    using filetext::SignedNumber;
    const double T = run().ProcessState.element(PS::SampleTime);
    line(out, "  Sample Time     =" + Cell(10, GeneralFunctions::FormatByMagnitudeTwoPlaces(T)));
    line(out, "  E(n)   =" + Cell(10, SignedNumber(A(1, 2))));
    // Row k + 1 holds the values k samples back, so k = 3 prints E(n-3) and U(n-3) from row 4. The
    // one-character label works because k stays a single digit.
    for (int k = 1; k <= 8; ++k) {
        const std::string n(1, static_cast<char>('0' + k));
        line(out, "  E(n-" + n + ") =" + Cell(10, SignedNumber(A(k + 1, 2))) + "     U(n-" + n +
                      ") =" + Cell(10, SignedNumber(A(k + 1, 3))));
    }
}

} // namespace

namespace VexloDataArchive {

// Kinds other than the two custom processes leave blocks empty and give an empty text.
std::string modelSectionText() {
    const int kind = runningKind();
    struct Block {
        const char* title;
        int model;
    };
    static constexpr Block kSiso[] = {{"Process:  ", 1}, {"Disturbance:  ", 2}};
    // The model number counts from 1 and picks both the description texts and the column of the
    // stored record. Blocks are printed in table order, here 1, 3, 2, 4, 5, 6.
    static constexpr Block kMimo[] = {{"Process 1:  ", 1}, {"Interact CO1 to PV2:  ", 3}, {"Interact CO2 to PV1:  ", 2},
                                      {"Process 2:  ", 4}, {"Disturbance 1:  ", 5},       {"Disturbance 2:  ", 6}};
    std::span<const Block> blocks;
    if (kind == PK::CustomSiso)
        blocks = kSiso;
    else if (kind == PK::CustomMimo)
        blocks = kMimo;
    std::string s;
    const RunState& rs = run();
    for (const Block& b : blocks) {
        const auto m = static_cast<std::size_t>(b.model - 1);
        titleLine(s, b.title + rs.ModelFormDescription[m]);
        const double formCell = kind == PK::CustomSiso ? controllers().StoredSisoModel(1, b.model)
                                                       : controllers().StoredMimoModel(1, b.model);
        const int form = code(formCell);
        // Linear forms 0 and 2 have one parameter line, the schedule forms 1 and 3 have one per
        // level. The form comes from the record and the lines from run(), so both must belong to
        // the same model state.
        const int lines = (form == 0 || form == 2) ? 1 : 3;
        for (int L = 0; L < lines; ++L)
            descriptionLine(s, rs.ModelParameterDescription[m][static_cast<std::size_t>(L)]);
        line(s);
        line(s);
    }
    return s;
}

// Prints the lines DescribeController left for the loop but takes the controller type from the
// host. Both must refer to the same controller, since the type decides which lines are printed.
std::string controllerSectionText(int loop, SimulationFileHost& host) {
    const int kind = runningKind();
    const RunState& rs = run();
    const auto& D = loop == 1 ? rs.Controller1Description : rs.Controller2Description;
    const int type = host.controllerType(loop);
    // A 2x2 DMC is described in full under loop 1; loop 2 then has no title and no fourth line.
    const bool sharedDmc = loop == 2 && type == 5 && PK::coupled2x2(kind);
    const std::string line4 = sharedDmc ? std::string() : D[3];

    std::string s;
    // With a shared DMC, loop 2's lines continue loop 1's section, so the separating empty line
    // and the title are left out.
    if (!sharedDmc) {
        if (loop == 2)
            line(s);
        titleLine(s, "Controller:  " + D[0]);
    }
    ControllerArray A{"ControllerSection"};
    // The copy is used for type 4 alone, whose coefficients are in no description line.
    host.saveControllerState(loop, A);
    if (type != 4)
        descriptionLine(s, D[1]);
    switch (type) {
    case 2:
        descriptionLine(s, D[2]);
        descriptionLine(s, line4);
        line(s);
        break;
    case 3:
        descriptionLine(s, D[2]);
        line(s);
        break;
    case 4:
        coefficientTable(s, A);
        line(s);
        break;
    case 5:
        descriptionLine(s, D[2]);
        // For a 2x2 DMC the fourth line is the CO1 to PV2 model under loop 1 and blank under loop
        // 2. A single-loop DMC has no fourth line and gets an empty one.
        if (PK::coupled2x2(kind)) {
            descriptionLine(s, line4);
        } else {
            line(s);
        }
        break;
    default:
        break;
    }
    return s;
}

} // namespace VexloDataArchive

namespace FilePreProcessor {

std::string liveDataHeaderText(SimulationFileHost& host) {
    const int kind = runningKind();
    std::string s = processLines();
    if (kind == PK::CustomSiso)
        s += VexloDataArchive::modelSectionText();
    s += VexloDataArchive::controllerSectionText(1, host);
    line(s);
    line(s, cells({{12, "Time"}, {15, "Controller"}, {10, "Process"}}));
    // The custom process counts its own time units, which have no name.
    const std::string unit = kind == PK::CustomSiso ? std::string(12, ' ') : Cell(12, "(Min)");
    line(s, unit + cells({{13, "Output"}, {13, "Variable"}, {12, "Set Point"}, {14, "Disturbance"}}));
    return s;
}

std::string twoLoopLiveDataHeaderText(SimulationFileHost& host) {
    const int kind = runningKind();
    std::string s = processLines();
    if (kind == PK::CustomMimo)
        s += VexloDataArchive::modelSectionText();
    s += VexloDataArchive::controllerSectionText(1, host);
    // The furnace's second loop (the ratio station) has no controller section.
    if (kind != PK::Furnace)
        s += VexloDataArchive::controllerSectionText(2, host);
    line(s);
    line(s);
    const std::string twoLoopLine2 = cells({{12, "(Min)"},
                                            {10, "CO"},
                                            {12, "PV"},
                                            {15, "Setpoint"},
                                            {12, "Disturb"},
                                            {9, "CO"},
                                            {12, "PV"},
                                            {16, "Setpoint"},
                                            {12, "Disturb"}});
    switch (kind) {
    case PK::CascadeReactor:
        line(s, cells({{12, "Time"},
                       {14, "Secondary"},
                       {12, "Secondary"},
                       {12, "Secondary"},
                       {11, "Primary"},
                       {12, "Primary"},
                       {12, "Primary"}}));
        line(s, cells({{12, "(Min)"},
                       {10, "CO"},
                       {12, "PV"},
                       {15, "Setpoint"},
                       {9, "CO"},
                       {12, "PV"},
                       {16, "Setpoint"},
                       {12, "Disturb"}}));
        break;
    case PK::Column:
        line(s, cells({{12, "Time"}, {29, "Top Controller"}, {37, "Bottom Controller"}, {19, "Overall"}}));
        line(s, cells({{13, "(Min)"},
                       {10, "CO"},
                       {11, "PV"},
                       {15, "Setpoint"},
                       {9, "CO"},
                       {12, "PV"},
                       {15, "Setpoint"},
                       {12, "Disturb"}}));
        break;
    case PK::CustomMimo:
        line(s, cells({{12, "Time"},
                       {11, "Top"},
                       {12, "Top"},
                       {12, "Top"},
                       {12, "Top"},
                       {14, "Bottom"},
                       {12, "Bottom"},
                       {12, "Bottom"},
                       {12, "Bottom"}}));
        line(s, twoLoopLine2);
        break;
    case PK::MultiTank: {
        std::string h = Cell(12, "Time");
        // A label is six characters long, so these gaps end the four Tank 1 labels at columns 26,
        // 36, 48 and 61; the four Tank 2 labels follow 12 columns apart.
        for (int blanks : {8, 4, 6, 7})
            h += std::string(static_cast<std::size_t>(blanks), ' ') + "Tank 1";
        for (int k = 0; k < 4; ++k)
            h += "      Tank 2";
        line(s, h);
        line(s, twoLoopLine2);
        break;
    }
    case PK::Furnace:
        line(s, Cell(12, "Time") + std::string(13, ' ') + "Primary Controller");
        line(s, cells({{12, "(Min)"},
                       {11, "CO"},
                       {11, "PV"},
                       {15, "Setpoint"},
                       {12, "Disturb"},
                       {15, "Oxygen Conc."},
                       {8, "Ratio"},
                       {14, "Air Flow"},
                       {12, "Fuel Flow"}}));
        break;
    default:
        break;
    }
    return s;
}

// Having no file chosen is not an error and gives an empty result. A failed append resets the path
// here, so callers need not do it.
std::optional<std::string> WriteHeader(SimulationFileHost& host, TextAppender& out) {
    ShellState& sh = shell();
    if (noFile(sh.LiveDataPath))
        return std::nullopt;
    const std::string text =
        PK::hasTwoControllers(runningKind()) ? twoLoopLiveDataHeaderText(host) : liveDataHeaderText(host);
    if (auto err = out.append(sh.LiveDataPath, text)) {
        sh.LiveDataPath = std::string(kNoneSelected);
        return err;
    }
    return std::nullopt;
}

} // namespace FilePreProcessor

namespace VexloDataArchive {

// The custom and multi-tank processes show the time less ClockOffset, with four places. The other
// kinds show the simulation time without the offset, divided by 60 except for the column.
std::string liveDataRowText() {
    using GeneralFunctions::FormatByMagnitudeFourPlaces;
    using GeneralFunctions::FormatByMagnitudePrecise;
    const ProcessStateRecord& ps = run().ProcessState;
    auto e = [&ps](int n) { return ps.element(n); };
    auto P2 = [](double v) { return GeneralFunctions::FormatByMagnitudeTwoPlaces(v); };
    const double time = e(PS::SimTime);
    const double sinceReset = time - run().ClockOffset;

    std::string s;
    auto cell = [&s](const std::string& text, int width = 12) { s += RowCell(width, text); };
    switch (runningKind()) {
    case PK::CascadeReactor:
        cell(P2(time / 60));
        cell(P2(e(PS::ControllerOutput1)), 11);
        cell(P2(e(PS::AuxValue1)), 13);
        // In a cascade the primary controller's output is the secondary's set point, so one value
        // fills both the secondary Setpoint column and the primary CO column.
        cell(P2(e(PS::SecondarySetPoint)), 11);
        cell(P2(e(PS::SecondarySetPoint)), 13);
        cell(P2(e(PS::ProcessVariable1)));
        cell(P2(e(PS::SetPoint1)));
        cell(P2(e(PS::Disturbance1)));
        break;
    case PK::Column:
        cell(P2(time));
        for (int n : {PS::ControllerOutput1, PS::ProcessVariable1, PS::SetPoint1, PS::ControllerOutput2,
                      PS::ProcessVariable2, PS::SetPoint2, PS::Disturbance1})
            cell(P2(e(n)));
        break;
    case PK::CustomSiso: {
        cell(FormatByMagnitudeFourPlaces(sinceReset));
        cell(P2(e(PS::ControllerOutput1)));
        // A process of small gain moves its PV in small steps: more decimals then.
        const double gain = controllers().StoredSisoModel(8, 1);
        const double pv = e(PS::ProcessVariable1);
        cell(gain > 0.1 ? P2(pv) : FormatByMagnitudePrecise(pv));
        cell(P2(e(PS::SetPoint1)));
        cell(P2(e(PS::Disturbance1)));
        break;
    }
    case PK::CustomMimo:
    case PK::MultiTank:
        cell(FormatByMagnitudeFourPlaces(sinceReset));
        for (int n : {PS::ControllerOutput1, PS::ProcessVariable1, PS::SetPoint1, PS::Disturbance1,
                      PS::ControllerOutput2, PS::ProcessVariable2, PS::SetPoint2, PS::Disturbance2})
            cell(P2(e(n)));
        break;
    case PK::Furnace:
        cell(P2(time / 60));
        // The furnace's CO column shows the secondary set point; the last four cells stand under
        // Oxygen Conc., Ratio, Air Flow and Fuel Flow.
        for (int n : {PS::SecondarySetPoint, PS::ProcessVariable1, PS::SetPoint1, PS::Disturbance1, PS::AuxValue2,
                      PS::SetPoint2, PS::ManipulatedFlow2, PS::ManipulatedFlow3})
            cell(P2(e(n)));
        break;
    default:
        cell(P2(time / 60));
        for (int n : {PS::ControllerOutput1, PS::ProcessVariable1, PS::SetPoint1, PS::Disturbance1})
            cell(P2(e(n)));
        break;
    }
    s += kLineEnd;
    return s;
}

// Stores a row if one is due and reports the outcome. NextStoreTime moves on only after a
// successful write, and with a null host no header is put before the first row.
RowResult AppendLiveDataRow(TextAppender& out, SimulationFileHost* host) {
    ShellState& sh = shell();
    if (noFile(sh.LiveDataPath))
        return {};
    const ProcessStateRecord& ps = run().ProcessState;
    const double t = ps.element(PS::SimTime) - run().ClockOffset;
    // The negated comparison also treats a NaN clock as not due.
    if (!(t > sh.NextStoreTime))
        return {RowOutcome::NotDue, sh.LiveDataPath, {}};

    // A copy, because a failure resets LiveDataPath while the result must still name the file.
    const std::string path = sh.LiveDataPath;
    if (host && out.beginsFile(path)) {
        if (auto err = FilePreProcessor::WriteHeader(*host, out))
            return {RowOutcome::Failed, path, *err};
    }
    if (auto err = out.append(path, liveDataRowText())) {
        sh.LiveDataPath = std::string(kNoneSelected);
        return {RowOutcome::Failed, path, *err};
    }

    // One row every StorageRate samples. A next time that is still not ahead of the clock would store a row
    // at every sample until it caught up; it is anchored on this sample instead, half a sample before the
    // sample StorageRate samples on, so that sample is the next one due.
    const double T = ps.element(PS::SampleTime);
    // With StorageRate 5 and a sample time of 1, the reset value -1 makes the row at time 0 due;
    // next becomes 4, so the following row comes at time 5.
    const double step = sh.StorageRate * T;
    double next = sh.NextStoreTime + step;
    // If recording starts at time 20 with NextStoreTime -1, rate 1 and T 1, next is 0 and not
    // ahead, so it becomes 20 + 1 - 0.5 = 20.5 and the sample at 21 is due. The half sample leaves
    // room for rounding in the clock.
    if (!(next > t))
        next = t + step - T / 2;
    // With NaN or positive infinity stored, the due test would fail from then on; taking t instead
    // makes the next later sample due.
    if (std::isfinite(next))
        sh.NextStoreTime = next;
    else
        sh.NextStoreTime = t;
    return {RowOutcome::Written, path, {}};
}

// A clock at 0 or later is greater than -1, so the next sample is due at once. ClockOffset is not
// touched here, so the times shown in the rows do not restart through this call.
void ClockReset() { shell().NextStoreTime = -1.0; }

// Builds the text and shows nothing. The path should come from the RowResult, because LiveDataPath
// is already NoneSelected once a row has failed.
std::string rowFailureMessage(const std::string& path, const std::string& error) {
    return "Error has Ocurred While Writing to Disk\nFile: " + path + "\nWill be closed\n\nError is :" + error;
}

} // namespace VexloDataArchive

} // namespace corvane
