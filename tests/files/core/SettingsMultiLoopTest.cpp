// The 2x2 form of the settings file: written from a full 2x2 set-up, read back into every cell the writer reads,
// and refused whole where a file is damaged, belongs to the single loop or brings a value its dialog refuses.
#include "ControllerArrayCells.h"
#include "DamagedNumbers.h"
#include "MimoModelLayout.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "SettingsExport.h"
#include "SettingsImport.h"
#include "SettingsStates.h"

#include <functional>
#include <gtest/gtest.h>

namespace corvane {
namespace {

using namespace FileImportProcess;
using namespace test;

// Sample times of the export: PID and sampled-data of loop 1, of loop 2, DMC.
constexpr double kPID1 = 1, kSD1 = 2, kPID2 = 1.5, kSD2 = 2.5, kDMC = 3;

std::string exported() { return VexloDataArchive::multiLoopSettingsText(kPID1, kSD1, kPID2, kSD2, kDMC); }

std::string without(std::string text, const std::string& line) { return replaced(std::move(text), line + "\r\n", ""); }

class SettingsMultiLoop : public ::testing::Test {
  protected:
    void SetUp() override {
        richMimoState();
        // The records the window holds differ from the file in every cell the file gives.
        base.ImportedModel.fill(0.001);
        for (auto& a : base.ImportedControllers)
            a.fill(0.002);
        base.ImportedSettings.Noise2 = 0.003;
    }
    ImportResult read(const std::string& text) const { return ImportMultiLoopSettings(text, PK::CustomMimo, base); }
    ImportRecords base;
};

TEST_F(SettingsMultiLoop, FrameAndBlockOrder) {
    const std::string t = exported();
    EXPECT_EQ(t.rfind("\r\nCustom Process:  \r\r\nMulti-Loop Custom Process - Models\r\n\r\n", 0), 0u);
    const std::vector<std::string> titles{
        "Process 1 Model Form", "Interact CO1 to PV2 Model Form",   "Interact CO2 to PV1 Model Form",
        "Process 2 Model Form", "Disturbance 1 Model Form",         "Disturbance 2 Model Form",
        "Zeros and Spans",      "Controller Tuning Parameters",     "Controller 1",
        "Controller 2",         "Dynamic Matrix Control Parameters"};
    size_t at = 0;
    for (const std::string& title : titles) {
        const size_t found = t.find(title + std::string(57 - title.size(), '-'), at);
        ASSERT_NE(found, std::string::npos) << title;
        at = found;
    }
    // The second block is the CO1-to-PV2 channel (column 3): underdamped linear.
    EXPECT_NE(t.find("Interact CO1 to PV2 Model Form---------------------------\r\r\nUnderdamped Linear\r\n"),
              std::string::npos);
    // The two discrete-controller titles, 59 and 58 characters.
    EXPECT_NE(t.find("\r\nDiscrete Sample Data Controller" + std::string(28, '-') + "\r\n"), std::string::npos);
    EXPECT_NE(t.find("\r\nDiscrete Sample Data Controller" + std::string(27, '-') + "\r\n"), std::string::npos);
    for (const char* line :
         {"\r\nCO2 Minimum = 5.00\r\n", "\r\nPV2 Startup = 40.0\r\n",
          "\r\nMeasurement Noise (PV1) = 0.25\r\n\r\n"
          "Measurement Noise (PV2) = 0.75\r\n\r\n\r\n",
          "\r\nMove Supression Coeficient (CO1) = 0.50\r\n", "\r\nControl Variable Weight (PV2) = 2.00\r\n",
          "\r\nContraints: On\r\nProcess 1\r\n", "\r\nRank for Y = 6\r\n\r\nStep Response Model\r\n\r\nProcess 1\r\n",
          "\r\nInt. CO2 to PV1\r\nUnderdamped Linear\r\n\r\nInteg. Off\r\n"})
        EXPECT_NE(t.find(line), std::string::npos) << line;
    ASSERT_GE(t.size(), 21u);
    EXPECT_EQ(t.substr(t.size() - 21), "\r\n\r\nVersion = 3.70 \r\n");
}

// Codes that leave lines out, and the whole-number texts.
TEST_F(SettingsMultiLoop, LinesLeftOutByTheirCodes) {
    struct Case {
        const char* name;
        std::function<void()> change;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"form code 4", [] { controllers().StoredMimoModel(MM::FormRow, MM::CO1toPV2) = 4; },
         "Interact CO1 to PV2 Model Form---------------------------\r\r\nUnderdamped Linear\r\n\r\n\r\n"
         "Interact CO2 to PV1 Model Form"},
        {"constraints switch 2", [] { controllers().MimoController1(6, 6) = 2; },
         "Control Variable Weight (PV2) = 2.00\r\nProcess 1\r\n"},
        {"model horizon 0", [] { controllers().MimoController1(1, 6) = 0; }, "\r\nModel Horizon = 0\r\n"},
        {"rank 0", [] { controllers().MimoController1(13, 6) = 0; }, "\r\nRank for Delta U = 0\r\n"},
        {"step response type 1", [] { controllers().DMCParam(1, 2, DMCP::FormCode, PK::CustomMimo) = 1; },
         "\r\n\r\nInt. CO2 to PV1\r\n\r\nInt. CO1 to PV2\r\n"},
        {"derivative mode 5", [] { controllers().MimoController2(8, 1) = 5; },
         "Reset Time (time units) = 25.0\r\nDerivative Time (time units) = 1.00\r\n"},
    };
    for (const Case& c : cases) {
        richMimoState();
        c.change();
        EXPECT_NE(exported().find(c.expected), std::string::npos) << c.name;
    }
}

// Sample times not above 0 become the controller sample time in force, in the caller's variables, also when
// nothing is written.
TEST_F(SettingsMultiLoop, SampleTimesReplaced) {
    double t[5] = {0, -1, 0.25, 0, 0};
    EXPECT_FALSE(VexloDataArchive::ExportMultiLoopSettings("NoneSelected", t[0], t[1], t[2], t[3], t[4]));
    EXPECT_EQ(t[0], 0.5);
    EXPECT_EQ(t[1], 0.5);
    EXPECT_EQ(t[2], 0.25);
    EXPECT_EQ(t[3], 0.5);
    EXPECT_EQ(t[4], 0.5);
}

// Exported, read, taken over and exported again: the same bytes, so every cell written was read into the cell
// the writer reads it from. The sample times come back as the reader returns them, and the DMC design is in
// both loops' arrays.
TEST_F(SettingsMultiLoop, ExportReadBackGivesTheSameFile) {
    const std::string first = exported();
    const ImportResult r = read(first);
    ASSERT_EQ(r.outcome, ImportOutcome::Accepted) << r.reason;
    const auto& s = r.records.ImportedSettings;
    EXPECT_EQ(s.PIDSampleTime, kPID1);
    EXPECT_EQ(s.SampledDataSampleTime, kSD1);
    EXPECT_EQ(s.SampleTime, kPID2);
    EXPECT_EQ(s.DMCSampleTime, kDMC);
    EXPECT_EQ(s.SetPoint2, 40);
    EXPECT_EQ(s.Noise2, 0.75);
    EXPECT_EQ(s.HiAlarm2, 89.5);
    const auto& IC = r.records.ImportedControllers;
    // The DMC cells the file carries: horizons and constraint switch, and per variable the move suppression,
    // weight, limits and priorities.
    std::vector<std::pair<int, int>> dmcCells{{1, 6}, {2, 6}, {3, 6}, {6, 6}};
    for (int col = 6; col <= 7; ++col)
        for (int row : {4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15})
            dmcCells.push_back({row, col});
    for (const auto& a : IC) {
        EXPECT_EQ(a(9, 4), kDMC);
        for (const auto& [row, col] : dmcCells)
            EXPECT_EQ(a(row, col), controllers().MimoController1(row, col)) << row << "," << col;
    }
    // Schedule bases of both schedule channels, by column.
    for (int L = 1; L <= 3; ++L) {
        EXPECT_EQ(r.records.ImportedModel(MM::basisRow(MM::CO1toPV1), L), controllers().StoredMimoModel(2, L));
        EXPECT_EQ(r.records.ImportedModel(MM::basisRow(MM::CO2toPV2), L), controllers().StoredMimoModel(5, L));
    }
    EXPECT_EQ(r.records.ImportedDMCParam(2, 1, DMCP::Integrator), 1);
    EXPECT_EQ(r.records.ImportedDMCParam(1, 2, DMCP::NaturalPeriod), 7);
    controllers().StoredMimoModel.fill(0);
    controllers().MimoController1.fill(0);
    controllers().MimoController2.fill(0);
    controllers().DMCParam = DMCParamTable{};
    applyMimoImport(r.records);
    EXPECT_EQ(VexloDataArchive::multiLoopSettingsText(s.PIDSampleTime, s.SampledDataSampleTime, s.SampleTime, kSD2,
                                                      s.DMCSampleTime),
              first);
}

// Before version 3.7 loop 1's PID sample time serves its sampled-data controller and the DMC design takes loop
// 2's PID sample time.
TEST_F(SettingsMultiLoop, Version35SampleTimes) {
    const ImportResult r = read(replaced(exported(), "Version = 3.70 ", "Version = 3.50 "));
    ASSERT_EQ(r.outcome, ImportOutcome::Accepted) << r.reason;
    const auto& s = r.records.ImportedSettings;
    EXPECT_EQ(s.SampledDataSampleTime, kPID1);
    EXPECT_EQ(s.DMCSampleTime, kPID2);
    EXPECT_EQ(r.records.ImportedControllers[1](9, 4), kPID2);
    EXPECT_EQ(r.records.ImportedControllers[0](1, 6), 60);
}

// A value after "=" is read whole, however long.
TEST_F(SettingsMultiLoop, LongValueReadWhole) {
    const ImportResult r =
        read(replaced(exported(), "Controller Gain = 1.50\r\n", "Controller Gain =     12345678.91\r\n"));
    ASSERT_EQ(r.outcome, ImportOutcome::Accepted) << r.reason;
    EXPECT_EQ(r.records.ImportedControllers[0](3, 1), 12345678.91);
}

// A letter inside any one number of the 2x2 file: the conversion failure naming the line, nothing changed.
TEST_F(SettingsMultiLoop, ALetterInsideAnyNumberIsRefused) {
    const auto damaged = test::eachNumberDamaged(exported());
    ASSERT_GT(damaged.size(), 250u);
    for (const test::DamagedNumber& d : damaged) {
        const ImportResult r = read(d.file);
        EXPECT_EQ(r.outcome, ImportOutcome::NotANumber) << d.line;
        EXPECT_EQ(importMessage(r, PK::CustomMimo), test::typeMismatchMessage(d.line, d.part));
        EXPECT_TRUE(r.records == base) << d.line;
    }
}

// Files refused whole: the records come back as they were passed in.
TEST_F(SettingsMultiLoop, RefusedWhole) {
    const std::string good = exported();
    struct Case {
        const char* name;
        std::string text;
        ImportOutcome outcome;
        const char* named; // a text the reason holds
    };
    std::vector<Case> cases{
        {"no version line", without(good, "Version = 3.70 "), ImportOutcome::Failed, ""},
        {"no E(n-3)", without(good, "E(n-3) = 0.50"), ImportOutcome::Failed, "is missing"},
        {"empty file", "", ImportOutcome::Failed, ""},
        {"controller sample time 0",
         replaced(good,
                  "Controller 2---------------------------------------------\r\n\r\nSample Time (time units) = 1.50",
                  "Controller 2---------------------------------------------\r\n\r\nSample Time (time units) = 0.0"),
         ImportOutcome::Invalid, "Controller 2 Sample Time"},
        {"noise span 20", replaced(good, "Measurement Noise (PV2) = 0.75", "Measurement Noise (PV2) = 20."),
         ImportOutcome::Invalid, "Measurement Noise (PV2)"},
        {"model horizon 2000", replaced(good, "Model Horizon = 60", "Model Horizon = 2000"), ImportOutcome::Invalid,
         "Model Horizon"},
    };
    // A level-1 dead time of 5000 written by the writer itself.
    controllers().StoredMimoModel(MM::levelRow(MM::Low, MM::DeadTime), MM::CO2toPV1) = 5000;
    cases.push_back({"dead time 5000", exported(), ImportOutcome::Invalid, "Dead Time"});
    for (const Case& c : cases) {
        const ImportResult r = read(c.text);
        EXPECT_EQ(r.outcome, c.outcome) << c.name << ": " << r.reason;
        EXPECT_TRUE(r.records == base) << c.name;
        EXPECT_NE(r.reason.find(c.named), std::string::npos) << c.name << ": " << r.reason;
        EXPECT_NE(importMessage(r, PK::CustomMimo).find("not a valid data file"), std::string::npos) << c.name;
    }
}

// A single-loop file, also with its process line indented, belongs to the other custom process; a 2x2 file is
// refused by the single-loop window.
TEST_F(SettingsMultiLoop, OtherProcessRefused) {
    controllers().StoredSisoModel(1, 1) = 0;
    run().ProcessName = "Single Loop Custom Process";
    const std::string single = VexloDataArchive::singleLoopSettingsText(1, 1, 1);
    run().ProcessName = "Multi-Loop Custom Process - Models";
    for (const std::string& text :
         {single, replaced(single, "\r\nSingle Loop Custom Process", "\r\n   Single Loop Custom Process")}) {
        const ImportResult r = read(text);
        EXPECT_EQ(r.outcome, ImportOutcome::Refused);
        EXPECT_TRUE(r.records == base);
        EXPECT_EQ(importMessage(r, PK::CustomMimo),
                  "Warning: A problem has been detected\n\nThe file is valid only for the single \n"
                  "loop custom process.\n\nPlease choose another data file.");
    }
    EXPECT_EQ(ImportSingleLoopSettings(exported(), PK::CustomSiso, base).outcome, ImportOutcome::Refused);
}

} // namespace
} // namespace corvane
