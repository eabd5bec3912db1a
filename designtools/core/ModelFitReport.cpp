/*
 * Builds the whole report as one string from the design tools' state. build writes the heading,
 * then for a fitted model its parameters and tunings, and after them the data rows, fitted or not.
 * Helpers append lines to one Text buffer, which reaches the result only at the end, so a failure
 * returns a status with empty text. The state is not just read: the DMC step retunes TuningTable
 * and then converts the sample time in it, in that order.
 */
#include "ModelFitReport.h"

#include "ControllerTunings.h"
#include "GeneralFunctions.h"
#include "TimeTexts.h"
#include "TimeUnits.h"

#include <algorithm>
#include <array>
#include <vector>

namespace corvane::ModelFitReport {

namespace {

using GeneralFunctions::FormatByMagnitude;
using GeneralFunctions::FormatByMagnitudePrecise;

const std::string kCrLf = "\r\n";
// The parentheses matter: braces would pick the initializer-list constructor and make a string of
// two characters instead of 78 dashes.
const std::string kDivider(78, '-');

// The five parameters of a fit, in the stored order.
enum Param { K, T1, T2, TL, TD };

// Pairs a label with the slot of the parameter array it prints, since a slot's meaning depends on
// the model.
struct ParamLine {
    const char* label;
    Param param;
};

// The parameter lines of codes 1 to 10 (the integrating codes print the integrator gain instead).
const std::vector<ParamLine>& paramLines(int code) {
    static const std::vector<ParamLine> kFirstOrder{{"Process Gain = ", K}, {"Overall Time Constant = ", T1}};
    static const std::vector<ParamLine> kFirstOrderDead{
        {"Process Gain = ", K}, {"Overall Time Constant = ", T1}, {"Dead Time = ", TD}};
    static const std::vector<ParamLine> kSecond{
        {"Process Gain = ", K}, {"Time Constant 1= ", T1}, {"Time Constant 2= ", T2}};
    static const std::vector<ParamLine> kSecondDead{
        {"Process Gain = ", K}, {"Time Constant 1= ", T1}, {"Time Constant 2= ", T2}, {"Apparent Dead Time= ", TD}};
    static const std::vector<ParamLine> kLead{
        {"Process Gain = ", K}, {"Time Constant 1= ", T1}, {"Time Constant 2= ", T2}, {"Lead Time= ", TL}};
    static const std::vector<ParamLine> kLeadDead{{"Process Gain = ", K},
                                                  {"Time Constant 1= ", T1},
                                                  {"Time Constant 2= ", T2},
                                                  {"Lead Time= ", TL},
                                                  {"Apparent Dead Time= ", TD}};
    // Here and in the next list the time constant slots are reused: T1 holds the natural period
    // and T2 the damping factor.
    static const std::vector<ParamLine> kUnder{
        {"Process Gain = ", K}, {"Natural Period Of Oscillation = ", T1}, {"Damping Factor = ", T2}};
    static const std::vector<ParamLine> kUnderDead{{"Process Gain = ", K},
                                                   {"Natural Period Of Oscillation = ", T1},
                                                   {"Damping Factor = ", T2},
                                                   {"Apparent Dead Time= ", TD}};
    static const std::vector<ParamLine> kNone;
    // Codes 3 and 4 share the lists of 1 and 2, so their integrator adds no line. A code outside 1
    // to 10 gets the empty list, and the caller's loop then prints nothing.
    switch (code) {
    case 1:
    case 3:
        return kFirstOrder;
    case 2:
    case 4:
        return kFirstOrderDead;
    case 5:
        return kSecond;
    case 6:
        return kSecondDead;
    case 7:
        return kLead;
    case 8:
        return kLeadDead;
    case 9:
        return kUnder;
    case 10:
        return kUnderDead;
    default:
        return kNone;
    }
}

class Text {
  public:
    void line(const std::string& s = {}) {
        text_ += s;
        text_ += kCrLf;
    }
    std::string& str() { return text_; }

  private:
    std::string text_;
};

std::string fmt(double v) { return FormatByMagnitude(v); }

// The texts of the time column: with the fewest decimals that tell neighbouring rows apart where the texts by
// magnitude do not.
std::vector<std::string> timeTexts(const DesignToolsState& d, int rows) {
    // The lower bound of 0 keeps a negative row count from becoming a huge size in the cast.
    std::vector<double> times(static_cast<std::size_t>(std::max(rows, 0)));
    for (int i = 1; i <= rows; ++i)
        times[static_cast<std::size_t>(i - 1)] = d.DesignData(i, 1);
    return timetexts::distinctTexts(times);
}

// Two columns of one tuning quantity: standard and conservative.
void pair(Text& out, const Record<4, 18>& t, const char* left, const char* gap, const char* right, int q, int col) {
    // Row q is the quantity and col the controller form; the conservative value stands in the same
    // row, kConservativeOffset columns further on.
    out.line(std::string("\t\t") + left + fmt(t(q, col)) + gap + right +
             fmt(t(q, col + ControllerTunings::kConservativeOffset)));
}

void pidBlock(Text& out, const Record<4, 18>& t, const char* title, int col, bool alpha) {
    out.line(title);
    out.line("\tStandard IMC : \t\t\t\tConservative IMC : ");
    pair(out, t, "Gain = ", "\t\t\t\t", "Gain = ", 1, col);
    pair(out, t, "Reset Time =  ", "\t\t\t", "Reset Time =  ", 2, col);
    pair(out, t, "Derivative Time = ", "\t\t\t", "Derivative Time = ", 3, col);
    if (alpha)
        pair(out, t, "Alpha = ", "\t\t\t\t", "Alpha = ", 4, col);
    out.line(kDivider);
}

// The DMC lines: unit lines and the sample time converted in place into SampleTimeUnit, then the horizons.
void dmcBlock(Text& out, DesignToolsState& d) {
    static const std::array<const char*, 3> kSampleLines{
        "Sample time listed in seconds", "Sample time listed in minutes", "Sample time listed in Hours"};
    static const std::array<const char*, 3> kDataLines{"Data listed in seconds", "Data listed in minutes",
                                                       "Data listed in hours"};
    Record<4, 18>& t = d.TuningTable;
    int to = 0, from = 0;
    // Without a recognised sample unit neither unit line is printed and the time stays as it is.
    // If only the data unit is unrecognised, the sample line appears but nothing is converted.
    if (TimeUnits::unitIndex(d.SampleTimeUnit, to)) {
        out.line(kSampleLines[static_cast<std::size_t>(to)]);
        if (TimeUnits::unitIndex(d.DataTimeUnit, from)) {
            out.line(kDataLines[static_cast<std::size_t>(from)]);
            // The value is overwritten, so this must run once per tuning: with data in seconds and
            // samples in minutes, 90 becomes 1.5, and a second pass would shrink it again.
            t(1, 13) = TimeUnits::convertTime(t(1, 13), from, to);
        }
    }
    out.line("\t\tSample Time = " + fmt(t(1, 13)));
    out.line("\t\tModel Horizon = " + fmt(t(1, 14)));
    out.line("\t\tPrediction Horizon = " + fmt(t(1, 15)));
    out.line("\t\tControl Horizon = " + fmt(t(1, 16)));
    out.line("\t\tMove Suppression Coefficient = " + fmt(t(1, 17)));
    out.line(kDivider);
}

} // namespace

Result build(DesignToolsState& d, const std::string& modelName, double typedSampleTime) {
    const int m = d.ModelOrder;
    Result r;
    Text out;
    out.line("File Name: " + d.DataFileTitle);
    out.line();
    out.line("Model: " + modelName);
    out.line();

    const bool inTable = m >= 1 && m <= d.FitResults.rows;
    // inTable is tested first so that an order outside the table is not used as a row index. A
    // negative first column means no fit, and the parameter and tuning sections are then left out.
    const bool fitted = inTable && d.FitResults(m, 1) >= 0;
    if (fitted) {
        // A row holds two sets of five parameters, in columns 5 to 9 and 11 to 15. With fit 2 on
        // show the second set is read, so its dead time comes from column 15.
        const int base = d.ShownFit(m) == 2 ? 11 : 5;
        std::array<double, 5> p{};
        for (int i = 0; i < 5; ++i)
            p[static_cast<std::size_t>(i)] = d.FitResults(m, base + i);

        out.line("Model Parameters: ");
        if (ControllerTunings::integratingDMC(m)) {
            // The gain below divides by this value (2 / 4 prints as 0.5). Returning here comes
            // before the tuning, so the state is still unchanged.
            if (p[T1] == 0.0) {
                r.status = Status::DivisionByZero;
                return r;
            }
            out.line("\tIntegrator Gain, (Kp*) = " + FormatByMagnitudePrecise(p[K] / p[T1]));
            if (m == 12 || m == 14)
                out.line("\tDead Time = " + fmt(p[TD]));
        } else {
            for (const ParamLine& l : paramLines(m))
                out.line(std::string("\t") + l.label + fmt(p[static_cast<std::size_t>(l.param)]));
        }
        out.line();
        out.line("Controller Tuning: ");

        if (ControllerTunings::hasTunings(m)) {
            const Record<4, 18>& t = d.TuningTable;
            out.line(kDivider);
            out.line("P-Only:");
            out.line("\tITAE (IMC Not Defined for P-Only): ");
            out.line("\t\tGain = " + fmt(t(1, 1)));
            out.line(kDivider);
            out.line("PI:");
            out.line("\tStandard IMC : \t\t\t\tConservative IMC : ");
            pair(out, t, "Gain = ", "\t\t\t\t", "Gain = ", 1, 2);
            pair(out, t, "Reset Time =   ", "\t\t\t", "Reset Time =  ", 2, 2);
            out.line(kDivider);
            pidBlock(out, t, "PID Ideal:", 3, false);
            pidBlock(out, t, "PID Interacting:", 4, false);
            pidBlock(out, t, "PID Ideal with Filter:", 5, true);
            pidBlock(out, t, "PID Interacting with Filter:", 6, true);

            // Tuning comes right before dmcBlock, which prints and converts what it leaves in the
            // table. On either failure the lines gathered so far are dropped, as r.text is still
            // empty.
            switch (ControllerTunings::tuneDMC(d, typedSampleTime)) {
            case ControllerTunings::DMCOutcome::SampleTimeNotPositive:
                r.status = Status::SampleTimeNotPositive;
                return r;
            case ControllerTunings::DMCOutcome::RuleFailed:
                r.status = Status::DMCFailed;
                return r;
            case ControllerTunings::DMCOutcome::Tuned:
                break;
            }
            out.line("Dynamic Matrix Control:");
            dmcBlock(out, d);
        } else {
            out.line("Not Available");
            if (m != 4)
                out.line(kDivider);
        }
    }

    out.line();
    out.line();
    out.line("\t\t\tProcess Data");
    out.line();
    out.line("Time\t\tManipulated\tProcess\t\tModel");
    out.line("\t\tVariable\tVariable\tResponse");
    out.line();
    // Column 3 is the process variable and the responses follow it, so fit 2 is read from column
    // 5. Without a fit the model column repeats the process variable.
    const int modelColumn = fitted ? 3 + d.ShownFit(m) : 3;
    // A negative count prints no rows, and one larger than the table stops at its last row.
    const int rows = std::clamp<int>(d.NumDataRows, 0, d.DesignData.rows);
    const std::vector<std::string> times = timeTexts(d, rows);
    for (int i = 1; i <= rows; ++i)
        out.line(times[static_cast<std::size_t>(i - 1)] + "\t\t" + fmt(d.DesignData(i, 2)) + "\t\t" +
                 fmt(d.DesignData(i, 3)) + "\t\t" + fmt(d.DesignData(i, modelColumn)));
    out.line();
    r.text = std::move(out.str());
    return r;
}

} // namespace corvane::ModelFitReport
