// The settings files of both custom processes against the rules of the dialogs that edit their DMC values: what
// the writer writes reads back as the same value at every end of the ranges, and a file that breaks a rule of
// the design or constraints dialog (a maximum not above its minimum, equal priorities, a horizon or priority
// that is not a whole number) is refused with the dialog's wording, naming its line, and nothing of it is taken.
#include "SettingsExport.h"
#include "SettingsImport.h"
#include "SettingsStates.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace corvane {
namespace {

using namespace FileImportProcess;
using namespace test;

// One custom process: its set-up, the array whose DMC cells its file carries, its writer and reader.
struct Form {
    const char* name;
    int kind;
    void (*setUp)();
    ControllerArray& (*dmc)();
    int processes;       // DMC processes (loops) in the file
    double rankMaximum;  // the priority box's maximum
    double coSpan[2][2]; // CO minimum and maximum of each process in the set-up
    double pvSpan[2][2]; // PV minimum and maximum
    std::string (*text)();
    void (*apply)(const ImportRecords&);
};

const Form kSingleLoop{"single loop",
                       PK::CustomSiso,
                       &richSingleLoopState,
                       []() -> ControllerArray& { return controllers().DAPController; },
                       1,
                       3,
                       {{0, 100}, {0, 0}},
                       {{0, 100}, {0, 0}},
                       [] { return VexloDataArchive::singleLoopSettingsText(1, 2, 3); },
                       &applySingleLoopImport};
const Form kMultiLoop{"2x2",
                      PK::CustomMimo,
                      &richMimoState,
                      []() -> ControllerArray& { return controllers().MimoController1; },
                      2,
                      6,
                      {{0, 100}, {5, 95}},
                      {{0, 100}, {10, 90}},
                      [] { return VexloDataArchive::multiLoopSettingsText(1, 2, 1.5, 2.5, 3); },
                      &applyMimoImport};
const Form* const kForms[] = {&kSingleLoop, &kMultiLoop};

ImportResult importText(const Form& f, const std::string& text, const ImportRecords& base) {
    return f.kind == PK::CustomSiso ? ImportSingleLoopSettings(text, f.kind, base)
                                    : ImportMultiLoopSettings(text, f.kind, base);
}

// The records a window holds before the import: different from the file in every cell.
ImportRecords differentRecords() {
    ImportRecords base;
    base.ImportedModel.fill(0.001);
    for (auto& a : base.ImportedControllers)
        a.fill(0.002);
    base.ImportedSettings.Noise1 = 0.003;
    return base;
}

// The text with the first `from` after `after` replaced.
std::string replacedAfter(std::string text, const std::string& after, const std::string& from, const std::string& to) {
    const size_t start = text.find(after);
    const size_t at = start == std::string::npos ? start : text.find(from, start);
    EXPECT_NE(at, std::string::npos) << after << " / " << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The DMC cells of process m (column 5 + m) as the file carries them.
const int kDMCRows[] = {CA::MoveSuppressionRow, CA::OutputWeightRow,   CA::LargestMoveRow, CA::SmallestMoveRow,
                        CA::LargestOutputRow,   CA::SmallestOutputRow, CA::LargestCVRow,   CA::SmallestCVRow,
                        CA::FirstRankRow,       CA::FirstRankRow + 1,  CA::LastRankRow};

// Every value the writer writes of the horizons, the limit pairs and the priorities comes back as that value, and
// the file read back and written again is the same file: horizons 0, 1 and 100, every limit at both ends of its
// range with its partner at the other end, the priorities at both ends of theirs.
TEST(SettingsDialogRules, HorizonsLimitsAndPrioritiesReadBackAsWritten) {
    struct Case {
        const char* what;
        double horizon; // N, P and M; below 0: the set-up's
        bool limitsAtEnds;
        bool ranksReversed; // ends: (0, max, 1) or (max, 1, 0)
    };
    const Case cases[] = {
        {"horizons 0", 0, false, false},
        {"horizons 1", 1, false, false},
        {"horizons 100", 100, false, false},
        {"limits and priorities at their ends", -1, true, false},
        {"the ends the other way round", -1, true, true},
    };
    for (const Form* f : kForms) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(f->name) + ": " + c.what);
            f->setUp();
            ControllerArray& A = f->dmc();
            if (c.horizon >= 0)
                for (ControllerCell h : {CA::ModelHorizon, CA::PredictionHorizon, CA::ControlHorizon})
                    cell(A, h) = c.horizon;
            if (c.limitsAtEnds) {
                for (int m = 1; m <= f->processes; ++m) {
                    const int col = 5 + m;
                    const double coMin = f->coSpan[m - 1][0], coMax = f->coSpan[m - 1][1];
                    const double pvMin = f->pvSpan[m - 1][0], pvMax = f->pvSpan[m - 1][1];
                    A(CA::LargestMoveRow, col) = coMax - coMin;
                    A(CA::SmallestMoveRow, col) = coMin - coMax;
                    A(CA::LargestOutputRow, col) = coMax;
                    A(CA::SmallestOutputRow, col) = coMin;
                    A(CA::LargestCVRow, col) = pvMax;
                    A(CA::SmallestCVRow, col) = pvMin;
                    const double ends[2][3] = {{0, f->rankMaximum, 1}, {f->rankMaximum, 1, 0}};
                    for (int k = 0; k < 3; ++k)
                        A(CA::FirstRankRow + k, col) = ends[c.ranksReversed][k];
                }
            }
            const ControllerArray written = A;
            const std::string first = f->text();
            const ImportResult r = importText(*f, first, differentRecords());
            ASSERT_EQ(r.outcome, ImportOutcome::Accepted) << r.reason;
            const ControllerArray& read = r.records.ImportedControllers[0];
            for (ControllerCell h : {CA::ModelHorizon, CA::PredictionHorizon, CA::ControlHorizon})
                EXPECT_EQ(cell(read, h), cell(written, h)) << h.row;
            for (int m = 1; m <= f->processes; ++m)
                for (int row : kDMCRows)
                    EXPECT_EQ(read(row, 5 + m), written(row, 5 + m)) << row << ", " << 5 + m;
            f->apply(r.records);
            EXPECT_EQ(f->text(), first);
        }
    }
}

// A file written before a horizon of 0 was written "0" has nothing after the "=": the horizon reads as 0. Any
// other value line with nothing after its "=" stays a number that cannot be read.
TEST(SettingsDialogRules, AnEmptyHorizonReadsAsZero) {
    for (const Form* f : kForms) {
        SCOPED_TRACE(f->name);
        f->setUp();
        for (ControllerCell h : {CA::ModelHorizon, CA::PredictionHorizon, CA::ControlHorizon})
            cell(f->dmc(), h) = 0;
        std::string text = f->text();
        for (const char* line : {"Model Horizon = 0\r\n", "Prediction Horizon = 0\r\n", "Control Horizon = 0\r\n"})
            text = replacedAfter(text, "", line, std::string(line).substr(0, std::string(line).find('=') + 2) + "\r\n");
        const ImportResult r = importText(*f, text, differentRecords());
        ASSERT_EQ(r.outcome, ImportOutcome::Accepted) << r.reason;
        for (ControllerCell h : {CA::ModelHorizon, CA::PredictionHorizon, CA::ControlHorizon})
            EXPECT_EQ(cell(r.records.ImportedControllers[0], h), 0.0) << h.row;
        std::string bias = f->text();
        const size_t at = bias.find("\r\nBias = ") + 9;
        bias.erase(at, bias.find("\r\n", at) - at);
        EXPECT_EQ(importText(*f, bias, differentRecords()).outcome, ImportOutcome::NotANumber);
    }
}

// A file that breaks a rule of the dialogs is refused whole: the records come back as they were passed in, and
// the reason gives the rule in the dialog's words, names the value with its process in a 2x2 file, and quotes
// the file's line.
TEST(SettingsDialogRules, FilesBreakingADialogRuleAreRefusedByTheirLine) {
    const std::string kOrder = "The maximum value for a constraint must be greater than its minimum.";
    const std::string kEqual = "The priority given to the DMC constraints cannot be equal. The values must range "
                               "from 1 to 3 with 1 being the highest priority.";
    struct Case {
        const char* what;
        const Form* form;
        std::function<void()> change;                 // on the set-up, before it is written
        std::function<std::string(std::string)> edit; // on the written text
        std::string line;                             // the line the reason quotes
        std::vector<std::string> named;               // texts the reason holds besides the line
    };
    auto cellTo = [](const Form* f, int row, int col, double v) { return [=] { f->dmc()(row, col) = v; }; };
    auto keep = [](std::string t) { return t; };
    auto edited = [](std::string after, std::string from, std::string to) {
        return [=](std::string t) { return replacedAfter(std::move(t), after, from, to); };
    };
    const Form* S = &kSingleLoop;
    const Form* M = &kMultiLoop;
    const std::vector<Case> cases{
        // Each pair of each process with its maximum below (or at) its minimum, every value within its range.
        {"move limits",
         S,
         cellTo(S, CA::LargestMoveRow, 6, -12),
         keep,
         "Delta U Max = -12.0",
         {kOrder, "Delta U Max = -12.0 is not greater than Delta U Min = -10.0"}},
        {"output limits", S, cellTo(S, CA::LargestOutputRow, 6, 4), keep, "U Max = 4.00", {kOrder, "U Min = 5.00"}},
        {"output limits equal", S, cellTo(S, CA::LargestOutputRow, 6, 5), keep, "U Max = 5.00", {kOrder}},
        {"PV limits", S, cellTo(S, CA::LargestCVRow, 6, 9), keep, "Y Max = 9.00", {kOrder, "Y Min = 10.0"}},
        {"process 1 move limits",
         M,
         cellTo(M, CA::LargestMoveRow, 6, -12),
         keep,
         "Delta U Max = -12.0",
         {kOrder, "Process 1 Delta U Max = -12.0 is not greater than Process 1 Delta U Min = -10.0"}},
        {"process 2 move limits",
         M,
         cellTo(M, CA::LargestMoveRow, 7, -25),
         keep,
         "Delta U Max = -25.0",
         {kOrder, "Process 2 Delta U Max = -25.0 is not greater than Process 2 Delta U Min = -20.0"}},
        {"process 2 output limits",
         M,
         cellTo(M, CA::LargestOutputRow, 7, 6),
         keep,
         "U Max = 6.00",
         {kOrder, "Process 2 U Max"}},
        {"process 2 PV limits",
         M,
         cellTo(M, CA::LargestCVRow, 7, 15),
         keep,
         "Y Max = 15.0",
         {kOrder, "Process 2 Y Max"}},
        // Priorities and horizons are whole numbers within their ranges; the priorities of a process differ.
        {"priority 2.5",
         S,
         nullptr,
         edited("", "Rank for Y = 3", "Rank for Y = 2.5"),
         "Rank for Y = 2.5",
         {"Priority = 2.50 lies outside its permitted range whole numbers 0 to 3."}},
        {"process 2 priority 2.5",
         M,
         nullptr,
         edited("\r\nProcess 2\r\n", "Rank for U = 4", "Rank for U = 2.5"),
         "Rank for U = 2.5",
         {"Process 2 Priority = 2.50"}},
        {"equal priorities",
         S,
         cellTo(S, CA::LastRankRow, 6, 1),
         keep,
         "Rank for Y = 1",
         {kEqual, "Priority = 1.00 is given twice."}},
        {"process 2 equal priorities",
         M,
         cellTo(M, CA::FirstRankRow + 1, 7, 2),
         keep,
         "Rank for U = 2",
         {kEqual, "Process 2 Priority = 2.00"}},
        {"control horizon 2.5",
         S,
         nullptr,
         edited("", "Control Horizon = 2", "Control Horizon = 2.5"),
         "Control Horizon = 2.5",
         {"Control Horizon = 2.50 lies outside its permitted range whole numbers 0 to 100."}},
        {"model horizon 2.5",
         M,
         nullptr,
         edited("", "Model Horizon = 60", "Model Horizon = 2.5"),
         "Model Horizon = 2.5",
         {"Model Horizon = 2.50"}},
        {"prediction horizon 2.5",
         S,
         nullptr,
         edited("", "Prediction Horizon = 30", "Prediction Horizon = 2.5"),
         "Prediction Horizon = 2.5",
         {"whole numbers 0 to 1000"}},
        // Values out of their ranges in a 2x2 file name their CO, PV or process.
        {"move suppression of CO2",
         M,
         cellTo(M, CA::MoveSuppressionRow, 7, -1),
         keep,
         "Move Supression Coeficient (CO2) = -1.00",
         {"Move Suppression Coefficient (CO2) = -1.00 lies outside"}},
        {"weight of PV2",
         M,
         cellTo(M, CA::OutputWeightRow, 7, -1),
         keep,
         "Control Variable Weight (PV2) = -1.00",
         {"(PV2) = -1.00 lies outside"}},
        {"process 2 priority 9",
         M,
         cellTo(M, CA::FirstRankRow, 7, 9),
         keep,
         "Rank for Delta U = 9",
         {"Process 2 Priority = 9.00 lies outside its permitted range whole numbers 0 to 6."}},
        {"process 1 priority 9",
         M,
         cellTo(M, CA::FirstRankRow, 6, 9),
         keep,
         "Rank for Delta U = 9",
         {"Process 1 Priority = 9.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form->name) + ": " + c.what);
        c.form->setUp();
        if (c.change)
            c.change();
        const ImportRecords base = differentRecords();
        const ImportResult r = importText(*c.form, c.edit(c.form->text()), base);
        EXPECT_EQ(r.outcome, ImportOutcome::Invalid);
        EXPECT_TRUE(r.records == base);
        EXPECT_NE(r.reason.find("The line \"" + c.line + "\" is refused."), std::string::npos) << r.reason;
        for (const std::string& n : c.named)
            EXPECT_NE(r.reason.find(n), std::string::npos) << n << "\n" << r.reason;
        EXPECT_NE(importMessage(r, c.form->kind).find("Please choose another data file.\n\n" + r.reason),
                  std::string::npos);
    }
}

// The file as exported with the loops' PID sample times T (a 2x2 file: both loops').
std::string textAt(const Form& f, double T) {
    return f.kind == PK::CustomSiso ? VexloDataArchive::singleLoopSettingsText(T, 2, 3)
                                    : VexloDataArchive::multiLoopSettingsText(T, 2, T, 2.5, 3);
}

// The controller models' dead times read back over the range every path that stores them allows (0 to 1000),
// at any sample time: the file names no controller that runs them, so the delay line at the sample time is
// Done's rule when a Smith predictor or feed forward is chosen. A process and disturbance dead time of 150 at
// the sample time 0.1 (1500 samples, longer than the delay line) comes back as the same file; a dead time above
// 1000 is refused naming its loop and line.
TEST(SettingsDialogRules, ControllerModelDeadTimesReadBackOverTheirRange) {
    struct Case {
        const Form* form;
        double T;
        double theta[2];     // process and disturbance dead time of loop 1 and loop 2
        std::string refused; // empty: read back
        std::string line;
    };
    const Case cases[] = {
        {&kSingleLoop, 0.1, {150, 150}, "", ""},
        {&kSingleLoop, 1, {500, 500}, "", ""},
        {&kSingleLoop, 0.1, {1000, 1000}, "", ""},
        {&kSingleLoop,
         0.1,
         {1200, 0},
         "Process Dead Time = 1200 lies outside its permitted range 0.0 to 1000.",
         "TDp = 1200."},
        {&kMultiLoop, 0.1, {150, 150}, "", ""},
        {&kMultiLoop, 1, {500, 1000}, "", ""},
        {&kMultiLoop,
         0.1,
         {150, 1200},
         "Controller 2 Process Dead Time = 1200 lies outside its permitted range 0.0 to 1000.",
         "TDp = 1200."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form->name) + " at " + std::to_string(c.T) + ": " + std::to_string(c.theta[0]) +
                     ", " + std::to_string(c.theta[1]));
        c.form->setUp();
        for (int loop = 0; loop < c.form->processes; ++loop) {
            ControllerArray& A = c.form == &kSingleLoop ? controllers().DAPController
                                 : loop == 0            ? controllers().MimoController1
                                                        : controllers().MimoController2;
            for (int col : {CA::ProcessModelColumn, CA::DisturbanceModelColumn})
                A(CA::ModelDeadTimeRow, col) = c.theta[loop];
        }
        const std::string first = textAt(*c.form, c.T);
        const ImportRecords base = differentRecords();
        const ImportResult r = importText(*c.form, first, base);
        if (c.refused.empty()) {
            ASSERT_EQ(r.outcome, ImportOutcome::Accepted) << r.reason;
            EXPECT_EQ(r.records.ImportedSettings.PIDSampleTime, c.T);
            for (int loop = 0; loop < c.form->processes; ++loop)
                for (int col : {CA::ProcessModelColumn, CA::DisturbanceModelColumn})
                    EXPECT_EQ(r.records.ImportedControllers[static_cast<size_t>(loop)](CA::ModelDeadTimeRow, col),
                              c.theta[loop]);
            c.form->apply(r.records);
            EXPECT_EQ(textAt(*c.form, c.T), first);
            continue;
        }
        EXPECT_EQ(r.outcome, ImportOutcome::Invalid);
        EXPECT_TRUE(r.records == base);
        EXPECT_NE(r.reason.find(c.refused), std::string::npos) << r.reason;
        EXPECT_NE(r.reason.find("The line \"" + c.line + "\" is refused."), std::string::npos) << r.reason;
    }
}

} // namespace
} // namespace corvane
