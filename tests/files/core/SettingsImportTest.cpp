// The settings-file line parsers as tables of lines, and the single-loop import against exported files: an
// export read back and exported again gives the same bytes; a refused, failed or invalid file changes nothing.
#include "SettingsImport.h"
#include "DamagedNumbers.h"
#include "ProgramState.h"
#include "SettingsExport.h"
#include "SettingsStates.h"
#include "TestSupport.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace corvane;
using namespace corvane::FileImportProcess;
using namespace corvane::test;

namespace {

// ---------------------------------------------------------------- the parsers

TEST(SettingsParsers, FindFirstNonBlank) {
    struct Row {
        const char* text;
        int position;
    };
    for (const Row& r :
         {Row{"", 1}, Row{"x", 1}, Row{"  x", 2}, Row{"  CO Min", 3}, Row{".\tKey", 3}, Row{"...", 2}, Row{" ", 1}})
        EXPECT_EQ(FindFirstNonBlank(r.text), r.position) << '"' << r.text << '"';
}

TEST(SettingsParsers, IsNumericLine) {
    struct Row {
        const char* line;
        bool numeric;
    };
    for (const Row& r : {Row{"5", true}, Row{"-5", false}, Row{" 5", false}, Row{"-5 ", true}, Row{".5 2", true},
                         Row{"K  T1", false}, Row{"", false}, Row{"  -0.25  3", true}, Row{"(K)", false}})
        EXPECT_EQ(IsNumericLine(r.line), r.numeric) << '"' << r.line << '"';
}

TEST(SettingsParsers, ModelFormLines) {
    struct Row {
        const char* line;
        std::optional<int> form;
    };
    const Row rows[] = {
        {"Overdamped Linear", 0},
        {"OVERDAMPED LINEAR", 0},
        {"overdamped linear", 0},
        {"Overdamped Nonlinear Schedule Model", 1},
        {"OVERDAMPED NONLINEAR SCHEDULE MODEL", 1},
        {"overdamped nonlinear schedule model", 1},
        {"Underdamped Linear", 2},
        {"UNDERDAMPED LINEAR", 2},
        {"underdamped linear", 2},
        {"Underdamped Nonlinear Schedule Model", 3},
        {"UNDERDAMPED NONLINEAR SCHEDULE MODEL", 3},
        {"underdamped nonlinear schedule model", 3},
        {"oVERDAMPED LINEAR", std::nullopt}, // mixed case is no form line
        {"Overdamped LINEAR", 0},            // each word in one of its spellings
        {"Overdamped Quadratic", std::nullopt},
        {"Overdamped", std::nullopt},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ParseModelForm(r.line, 1), r.form) << r.line;
    // An indented form line: the second word is the one after the key.
    EXPECT_EQ(ParseModelForm("  Underdamped Linear", FindFirstNonBlank("  Underdamped Linear")), 2);
}

TEST(SettingsParsers, IntegratorLines) {
    struct Row {
        const char* line;
        std::optional<int> flag;
    };
    for (const Row& r :
         {Row{"Integ. Off", 0}, Row{"Integ. On", 1}, Row{"INTEG. ON", 1}, Row{"integ. off", 0}, Row{"Integ. Onward", 1},
          Row{"Integ. Maybe", std::nullopt}, Row{"Integ.", std::nullopt}, Row{"Overdamped Linear", std::nullopt}})
        EXPECT_EQ(ParseIntegratorFlag(r.line, 1), r.flag) << r.line;
}

TEST(SettingsParsers, NumberAfterEquals) {
    struct Row {
        const char* line;
        ReadFault fault;
        double value;
    };
    for (const Row& r :
         {Row{"Version = 3.70", ReadFault::None, 3.7}, Row{"Bias = 12345678.91", ReadFault::None, 12345678.91},
          Row{"Gain = 1234567890", ReadFault::None, 1234567890}, Row{"X = -0.50", ReadFault::None, -0.5},
          Row{"X =  .25\t", ReadFault::None, 0.25}, Row{"Bias 12", ReadFault::NoEquals, 0},
          Row{"X = ", ReadFault::NotANumber, 0}, Row{"X = abc", ReadFault::NotANumber, 0},
          Row{"", ReadFault::NotANumber, 0},
          // The whole text after "=" is the number: a letter inside it or a unit after it is no number.
          Row{"X =  .25 units", ReadFault::NotANumber, 0},
          Row{"Reset Time (time units) = 1O.0", ReadFault::NotANumber, 0},
          Row{"U Max = 6S.0", ReadFault::NotANumber, 0}, Row{"X = 12abc", ReadFault::NotANumber, 0},
          Row{"X = 1 2", ReadFault::NotANumber, 0},
          // Beyond the double range no number; below it 0.
          Row{"X = 1e309", ReadFault::NotANumber, 0}, Row{"Controller Gain = 1e-400", ReadFault::None, 0},
          Row{"X = 1e308", ReadFault::None, 1e308}}) {
        const auto n = GetNumberAfterEquals(r.line);
        EXPECT_EQ(n.fault, r.fault) << r.line;
        EXPECT_EQ(n.value, r.value) << r.line;
    }
}

TEST(SettingsParsers, TextAfterColon) {
    EXPECT_EQ(GetTextAfterColon("Integral Control:  Anti-Reset Windup"), "  Anti-Res");
    EXPECT_EQ(FindFirstNonBlank(*GetTextAfterColon("Integral Control:  Anti-Reset Windup")), 3);
    EXPECT_EQ(GetTextAfterColon("Contraints: On"), " On");
    EXPECT_EQ(GetTextAfterColon(""), "");
    EXPECT_EQ(GetTextAfterColon("Filter On"), std::nullopt);
}

TEST(SettingsParsers, ModelParameterTables) {
    auto read = [](double form, std::vector<std::string> lines, MimoModelRecord& M) {
        M.fill(-7);
        M(1, 1) = form;
        return ReadModelParameters(lines, 0, 1, 7, M);
    };
    MimoModelRecord M;
    // Overdamped linear: K, T1, T2, T3, TL, TD into rows 8-11, 13 (lead) and 12 (dead time); surplus ignored.
    ASSERT_EQ(read(0, {"2 10 5 0 1 3 99"}, M), ReadFault::None);
    const double linear[] = {2, 10, 5, 0, 3, 1};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(M(8 + k, 1), linear[k]) << k;
    EXPECT_EQ(M(14, 1), -7); // rows the form does not use keep their values
    EXPECT_EQ(M(2, 1), -7);
    // Underdamped linear: K, Tnp, Damp Fac, T, TL, TD into rows 8, 14, 15, 16, 13, 12; across lines and commas.
    ASSERT_EQ(read(2, {"  1.5,  30", "0.5 , 4", "-2  6"}, M), ReadFault::None);
    EXPECT_EQ(M(8, 1), 1.5);
    EXPECT_EQ(M(14, 1), 30);
    EXPECT_EQ(M(15, 1), 0.5);
    EXPECT_EQ(M(16, 1), 4);
    EXPECT_EQ(M(13, 1), -2);
    EXPECT_EQ(M(12, 1), 6);
    EXPECT_EQ(M(9, 1), -7);
    // Schedule: the PV basis of each level into row 2, columns 1-3; the level's parameters 9 rows apart.
    ASSERT_EQ(read(1, {"10 1 2 3 4 5 6", "20 11 12 13 14 15 16", "30 21 22 23 24 25 26"}, M), ReadFault::None);
    for (int L = 1; L <= 3; ++L) {
        EXPECT_EQ(M(2, L), 10 * L);
        EXPECT_EQ(M(8 + 9 * (L - 1), 1), 10 * (L - 1) + 1);  // K
        EXPECT_EQ(M(12 + 9 * (L - 1), 1), 10 * (L - 1) + 6); // TD
        EXPECT_EQ(M(13 + 9 * (L - 1), 1), 10 * (L - 1) + 5); // TL
    }
    ASSERT_EQ(read(3, {"10 1 2 3 4 5 6 20 11 12 13 14 15 16 30 21 22 23 24 25 26"}, M), ReadFault::None);
    EXPECT_EQ(M(14 + 18, 1), 22); // Tnp of the high level
    // Faults: a cut table, a field that is no number; another form reads nothing.
    EXPECT_EQ(read(0, {"2 10 5"}, M), ReadFault::TableCut);
    EXPECT_EQ(read(0, {"2 10 x 0 1 3"}, M), ReadFault::BadTableField);
    EXPECT_EQ(read(5, {}, M), ReadFault::None);
}

// ---------------------------------------------------------------- the import

std::vector<std::string> splitKeepingEnds(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end + 2 - start));
        start = end + 2;
    }
    return lines;
}

std::string exported(double pid = 1, double sd = 2, double dmc = 3) {
    return VexloDataArchive::singleLoopSettingsText(pid, sd, dmc);
}

ImportResult import(const std::string& text, const ImportRecords& base, int kind = 7) {
    return ImportSingleLoopSettings(text, kind, base);
}

class SettingsImport : public ::testing::Test {
  protected:
    void SetUp() override {
        richSingleLoopState();
        base = singleLoopRecordsFromState();
        // The records the window holds differ from the file in every cell the file gives.
        base.ImportedModel.fill(0.001);
        base.ImportedModel(1, 1) = base.ImportedModel(1, 2) = 0;
        base.ImportedSettings.Noise1 = 0.001;
    }
    ImportRecords base;
};

// Exported, read, taken over and exported again: the same bytes, so every cell written was read into the cell
// the writer reads it from; the three sample times come back too.
TEST_F(SettingsImport, ExportReadBackGivesTheSameFile) {
    const std::string first = exported();
    const auto result = import(first, base);
    ASSERT_EQ(result.outcome, ImportOutcome::Accepted) << result.reason;
    const auto& s = result.records.ImportedSettings;
    EXPECT_EQ(s.PIDSampleTime, 1);
    EXPECT_EQ(s.SampleTime, 1);
    EXPECT_EQ(s.SampledDataSampleTime, 2);
    EXPECT_EQ(s.DMCSampleTime, 3);
    EXPECT_TRUE(s.AdvancedSettings);
    EXPECT_EQ(result.records.ImportedControllers[0](9, 4), 3);
    controllers().StoredSisoModel.fill(0);
    controllers().DAPController.fill(0);
    controllers().DMCParam = DMCParamTable{};
    applySingleLoopImport(result.records);
    EXPECT_EQ(exported(s.PIDSampleTime, s.SampledDataSampleTime, s.DMCSampleTime), first);
}

// Keys whose letters recur land in their own cells; mode words give the codes of the controller record.
TEST_F(SettingsImport, RecurringKeysAndModeWords) {
    const auto r = import(exported(), base);
    ASSERT_EQ(r.outcome, ImportOutcome::Accepted) << r.reason;
    const ControllerArray& C = r.records.ImportedControllers[0];
    EXPECT_EQ(C(3, 1), 1.5); // "Controller Gain"
    EXPECT_EQ(C(3, 6), 2);   // "Control Horizon"
    EXPECT_EQ(C(5, 6), 1);   // "Control Variable Weight"
    EXPECT_EQ(C(6, 6), 1);   // "Contraints: On"
    EXPECT_EQ(C(13, 6), 1);
    EXPECT_EQ(C(14, 6), 2);
    EXPECT_EQ(C(15, 6), 3);
    EXPECT_EQ(C(8, 1), 3); // "Non-Interacting" with "Error"
    EXPECT_EQ(C(11, 1), 1);
    // The disturbance table follows a three-row schedule table.
    EXPECT_EQ(r.records.ImportedModel(8, 2), 0.75);
    EXPECT_EQ(r.records.ImportedModel(14, 2), 30);

    struct Row {
        const char* from;
        const char* to;
        int row, col;
        double code;
    };
    for (const Row& w :
         {Row{"Non-Interacting\r\nError", "Interacting\r\nMeasurement", 8, 1, 2},
          Row{"Filter:  Off", "Filter:  On", 11, 1, 0}, Row{"Adaptive Pid:  Off", "Adaptive Pid:  On", 14, 1, 0},
          Row{"Contraints: On", "Contraints: Off", 6, 6, 0},
          Row{"Integral Control:  Anti-Reset Windup", "Integral Control:  Windup", 7, 1, 2},
          Row{"Proportional Control:  Direct Acting", "Proportional Control:  Reverse Acting", 1, 1, 0}}) {
        const auto m = import(replaced(exported(), w.from, w.to), base);
        ASSERT_EQ(m.outcome, ImportOutcome::Accepted) << w.to << m.reason;
        EXPECT_EQ(m.records.ImportedControllers[0](w.row, w.col), w.code) << w.to;
    }
}

// Keys written all in capitals or all in small letters are read alike.
TEST_F(SettingsImport, CapitalsAndSmallLetters) {
    const std::string text = exported();
    const auto plain = import(text, base);
    for (bool capitals : {true, false}) {
        std::string t = text;
        for (char& c : t)
            c = static_cast<char>(capitals ? std::toupper(static_cast<unsigned char>(c))
                                           : std::tolower(static_cast<unsigned char>(c)));
        const auto r = import(t, base);
        ASSERT_EQ(r.outcome, ImportOutcome::Accepted) << capitals << r.reason;
        EXPECT_TRUE(r.records == plain.records) << capitals;
    }
    // A mixed-case key is passed over: its search runs to the end and the file is refused.
    EXPECT_EQ(import(replaced(text, "CO Minimum", "cO Minimum"), base).outcome, ImportOutcome::Failed);
}

// Version 3.5: the two 3.7 sample-time lines are passed over, the PID sample time serves all three.
TEST_F(SettingsImport, Version35) {
    const auto r = import(replaced(exported(), "Version = 3.70", "Version = 3.5"), base);
    ASSERT_EQ(r.outcome, ImportOutcome::Accepted) << r.reason;
    EXPECT_EQ(r.records.ImportedSettings.SampledDataSampleTime, 1);
    EXPECT_EQ(r.records.ImportedSettings.DMCSampleTime, 1);
    EXPECT_EQ(r.records.ImportedControllers[0](9, 4), base.ImportedControllers[0](9, 4));
    EXPECT_EQ(r.records.ImportedControllers[0](1, 6), 60); // the 3.0 lines are read
}

// Without a version line every gated key is passed over and keeps the window's value.
TEST_F(SettingsImport, NoVersionClosesTheGates) {
    std::string t = replaced(exported(), "\r\nVersion = 3.70\r\n", "\r\n");
    t = replaced(t, "Derivative Control:  Non-Interacting\r\nError\r\n", "");
    const auto r = import(t, base);
    ASSERT_EQ(r.outcome, ImportOutcome::Accepted) << r.reason;
    EXPECT_EQ(r.records.ImportedSettings.Noise1, base.ImportedSettings.Noise1);
    EXPECT_EQ(r.records.ImportedControllers[0](8, 1), base.ImportedControllers[0](8, 1));
    EXPECT_EQ(r.records.ImportedSettings.DMCSampleTime, 1);
    EXPECT_EQ(r.records.ImportedControllers[0](2, 1), 50); // ungated keys are read
    // The same file with its derivative-mode line: the derivative-time search stops there, a line without "=".
    EXPECT_EQ(import(replaced(exported(), "\r\nVersion = 3.70\r\n", "\r\n"), base).outcome, ImportOutcome::Failed);
}

// A file of the other custom process is refused and changes nothing.
TEST_F(SettingsImport, OtherProcessRefused) {
    const std::string multi = replaced(exported(), "Single Loop Custom Process", "Multi-Loop Custom Process - Models");
    const auto r = import(multi, base);
    EXPECT_EQ(r.outcome, ImportOutcome::Refused);
    EXPECT_TRUE(r.records == base);
    EXPECT_EQ(importMessage(r), "Warning: A problem has been detected\n\nThe file is valid only for the multi- \n"
                                "loop custom process.\n\nPlease choose another data file.");
    EXPECT_EQ(import(replaced(exported(), "Single Loop", "  MULTI-LOOP"), base).outcome, ImportOutcome::Refused);
    EXPECT_EQ(import(exported(), base, 8).outcome, ImportOutcome::Refused);
}

// Any one "=" or ":" line removed, or the file cut after any line but the last: refused, nothing changed.
TEST_F(SettingsImport, DamagedFilesChangeNothing) {
    const auto lines = splitKeepingEnds(exported());
    ASSERT_GT(lines.size(), 100u);
    int removed = 0;
    for (size_t k = 0; k < lines.size(); ++k) {
        const std::string& l = lines[k];
        if (l.find('=') == std::string::npos &&
            (l.find(':') == std::string::npos || l.rfind("Custom Process:", 0) == 0))
            continue;
        std::string t;
        for (size_t j = 0; j < lines.size(); ++j)
            if (j != k)
                t += lines[j];
        const auto r = import(t, base);
        EXPECT_EQ(r.outcome, ImportOutcome::Failed) << "without " << l;
        EXPECT_TRUE(r.records == base) << l;
        ++removed;
    }
    EXPECT_GT(removed, 60);
    std::string cut;
    for (size_t k = 0; k + 1 < lines.size(); ++k) {
        cut += lines[k];
        const auto r = import(cut, base);
        EXPECT_NE(r.outcome, ImportOutcome::Accepted) << "cut after line " << k + 1 << ": " << lines[k];
        EXPECT_TRUE(r.records == base) << k;
    }
    EXPECT_EQ(import("", base).outcome, ImportOutcome::Failed);
    EXPECT_EQ(importMessage(import("", base)), "Warning: A problem has been detected\n\nThe file is not a valid data "
                                               "file for importing \nmodel parameters to custom process.\n\nPlease "
                                               "choose another data file.");
}

// A letter inside any one number of an exported file, on a "name = number" line or in a table row: the
// conversion failure naming the line, nothing changed. The file unchanged reads back (ExportReadBack...).
TEST_F(SettingsImport, ALetterInsideAnyNumberIsRefused) {
    const auto damaged = test::eachNumberDamaged(exported());
    ASSERT_GT(damaged.size(), 150u);
    for (const test::DamagedNumber& d : damaged) {
        const auto r = import(d.file, base);
        EXPECT_EQ(r.outcome, ImportOutcome::NotANumber) << d.line;
        EXPECT_EQ(importMessage(r), test::typeMismatchMessage(d.line, d.part));
        EXPECT_TRUE(r.records == base) << d.line;
    }
    // An underflow reads as 0; an exponent beyond the range is no number.
    const auto small = import(replaced(exported(), "Controller Gain = 1.50", "Controller Gain = 1.5e-400"), base);
    ASSERT_EQ(small.outcome, ImportOutcome::Accepted) << small.reason;
    EXPECT_EQ(small.records.ImportedControllers[0](3, 1), 0.0);
    const auto large = import(replaced(exported(), "Controller Gain = 1.50", "Controller Gain = 1.5e309"), base);
    EXPECT_EQ(large.outcome, ImportOutcome::NotANumber);
    EXPECT_EQ(importMessage(large), test::typeMismatchMessage("Controller Gain = 1.5e309"));
}

// Values outside the dialogs' limits refuse the file whole and name the first offending entry.
TEST_F(SettingsImport, ValuesOutsideTheirLimits) {
    struct Case {
        const char* what;
        void (*change)();
        const char* named;
    };
    const Case cases[] = {
        {"noise 12", [] { run().ProcessState.element(PS::NoiseSpan1) = 12; }, "Measurement Noise = 12.0"},
        {"PV maximum 12000", [] { controllers().StoredSisoModel(5, 1) = 12000; }, "PV Maximum = 12000 "},
        {"Smith dead time 1500", [] { controllers().DAPController(5, 4) = 1500; },
         "Process Dead Time = 1500 lies outside"},
        {"T1 of 0, self-regulating",
         [] {
             controllers().StoredSisoModel(1, 1) = 0;
             run().ModelFormDescription[0] = "Overdamped Linear";
             controllers().StoredSisoModel(9, 1) = 0;
         },
         "First Process Time Constant = 0.0"},
        {"level-1 process gain 0", [] { controllers().StoredSisoModel(8, 1) = 0; }, "Process Gain"},
        {"set point above the PV range", [] { run().ProcessState.element(PS::SetPoint1) = 150; }, "Set Point = 150."},
        {"priority 4", [] { controllers().DAPController(14, 6) = 4; }, "Priority = 4.00"},
        {"step-response T1 0", [] { controllers().DMCParam(1, 1, 4, 7) = 0; }, "Step Response First"},
    };
    for (const Case& c : cases) {
        richSingleLoopState();
        c.change();
        const auto r = import(exported(), base);
        EXPECT_EQ(r.outcome, ImportOutcome::Invalid) << c.what;
        EXPECT_NE(r.reason.find(c.named), std::string::npos) << c.what << ": " << r.reason;
        EXPECT_TRUE(r.records == base) << c.what;
        EXPECT_NE(importMessage(r).find("model parameters to custom process.\n\nPlease choose another data file.\n\n" +
                                        r.reason),
                  std::string::npos);
    }
    // An integrating model accepts a first time constant of 0.
    richSingleLoopState();
    controllers().StoredSisoModel(35, 1) = 1;
    controllers().StoredSisoModel(9, 1) = 0;
    EXPECT_EQ(import(exported(), base).outcome, ImportOutcome::Accepted);
}

// A settings file is a few kilobytes: a larger one is refused by its size with its own reason (blank lines, or
// an endless number after a key), and nothing of it is read. Empty lines in a file of a fitting size change
// nothing.
TEST_F(SettingsImport, AFileTooLargeForASettingsFileIsRefused) {
    const std::string dir = test::tempDir().toStdString();
    const std::size_t over = kMaxSettingsFileBytes + 1;
    for (const std::string& bytes : {std::string(over, '\n'), "Version = 1" + std::string(over, '9')}) {
        const std::string path = dir + "/hostile.dat";
        ASSERT_EQ(textfile::writeAtomic(path, bytes), 0);
        const auto r = ImportSingleLoopSettingsFile(path, 7, base);
        EXPECT_EQ(r.outcome, ImportOutcome::Unreadable);
        EXPECT_EQ(importMessage(r), "Warning: A problem has been detected\n\nThe file is too large for a settings "
                                    "file.\nA settings file holds up to 1 MB.\n\nPlease choose another settings file.");
        EXPECT_TRUE(r.records == base);
    }
    richSingleLoopState();
    const std::string path = dir + "/spaced.dat";
    ASSERT_EQ(textfile::writeAtomic(path, std::string(100000, '\n') + exported() + std::string(100000, '\r')), 0);
    const auto spaced = ImportSingleLoopSettingsFile(path, 7, base);
    EXPECT_EQ(spaced.outcome, ImportOutcome::Accepted);
    EXPECT_TRUE(spaced.records == import(exported(), base).records);
}

TEST_F(SettingsImport, UnreadableFileSaysWhy) {
    const auto r = ImportSingleLoopSettingsFile("/nonexistent-folder/settings.dat", 7, base);
    EXPECT_EQ(r.outcome, ImportOutcome::Unreadable);
    EXPECT_EQ(importMessage(r), "No such file or directory");
    EXPECT_TRUE(r.records == base);
}

} // namespace
