// The common reset that every simulation window runs when it loads, the flags and globals after start, and
// the reset that puts every test back to the program's start.
#include "ModuleResets.h"
#include "ProgramState.h"
#include "StartupDefaults.h"

#include <gtest/gtest.h>

#include <map>

using namespace corvane;

namespace {

// Distinct values in every cell, to see exactly which cells a step wrote.
void markProcessState() {
    for (int n = 0; n < 70; ++n)
        run().ProcessState.element(n) = 100.0 + n;
}
double signalMark(int row, int col) { return row * 100.0 + col + 0.5; }
void markSignalSettings() {
    for (int row = 1; row <= 8; ++row)
        for (int col = 1; col <= 12; ++col)
            run().SignalSettings(row, col) = signalMark(row, col);
}

// Parameters that the common reset writes for signals 1 to 5 (columns 1-5 and 8-10).
const std::map<int, double> kCommonSignalValues = {
    {1, 0.0}, {2, 0.0}, {3, 2.0}, {4, 200.0}, {5, 0.1}, {8, 10.0}, {9, 20.0}, {10, 5.0},
};

} // namespace

TEST(CommonDefaults, ClearsElementsZeroToFortyNineAndSetsTheTwoTimes) {
    markProcessState();
    Startup::SetCommonDefaults();
    const ProcessStateRecord& ps = run().ProcessState;
    for (int n = 0; n < 70; ++n) {
        double expected = 0.0;
        if (n == 3 || n == 4)
            expected = 1.0; // sample time and integration step
        else if (n >= 50)
            expected = 100.0 + n; // the last two columns are never cleared
        EXPECT_EQ(ps.element(n), expected) << "element " << n;
    }
}

TEST(CommonDefaults, WritesOnlyTheListedParametersOfSignalsOneToFive) {
    markSignalSettings();
    Startup::SetCommonDefaults();
    const SignalTable& ss = run().SignalSettings;
    for (int row = 1; row <= 8; ++row)
        for (int col = 1; col <= 12; ++col) {
            const auto it = kCommonSignalValues.find(col);
            // Rows 1-5 take the listed parameters; columns 6, 7, 11, 12, signal 6 (D2) and rows 7, 8 keep theirs.
            const double expected = (row <= 5 && it != kCommonSignalValues.end()) ? it->second : signalMark(row, col);
            EXPECT_EQ(ss(row, col), expected) << "SignalSettings(" << row << "," << col << ")";
        }
}

TEST(CommonDefaults, ResetsLiveDataSettingsAndLeavesStoredSettingsAlone) {
    ShellState& sh = shell();
    sh.FileToEdit = "notes.txt";
    sh.LiveDataPath = "/tmp/run.dat";
    sh.StorageRate = 3;
    sh.KeepValuesGDT = false;
    sh.ExecutionSpeed = 2.0;
    controllers().GDTController(3, 1) = 8.5; // a tuning the user made
    const ControllersState before = controllers();

    Startup::SetCommonDefaults();

    EXPECT_EQ(sh.FileToEdit, "NoneSelected");
    EXPECT_EQ(sh.LiveDataPath, "NoneSelected");
    EXPECT_EQ(sh.StorageRate, 9);
    // A window's load runs the reset; its stored tuning, the flags and the speed survive it.
    EXPECT_FALSE(sh.KeepValuesGDT);
    EXPECT_EQ(sh.ExecutionSpeed, 2.0);
    EXPECT_TRUE(controllers().GDTController == before.GDTController);
    EXPECT_TRUE(controllers().DMCParam == before.DMCParam);
}

TEST(Startup, FlagsAndGlobalsAfterStart) {
    const ShellState& sh = shell();
    const bool keepFlags[] = {sh.KeepValuesGDT,          sh.KeepValuesHeatEx,    sh.KeepValuesPumpTank,
                              sh.KeepValuesCSTR,         sh.KeepValuesCascade,   sh.KeepValuesFurnace,
                              sh.KeepValuesDistillation, sh.KeepValuesFourTanks, sh.KeepControllerDAP,
                              sh.KeepModelDAP,           sh.KeepControllerMimo,  sh.KeepModelMimo};
    for (std::size_t i = 0; i < std::size(keepFlags); ++i)
        EXPECT_TRUE(keepFlags[i]) << "keep flag " << i;
    EXPECT_FALSE(sh.ImplementPending1);
    EXPECT_FALSE(sh.ImplementPending2);
    EXPECT_TRUE(sh.AdvancedSettings);
    EXPECT_EQ(designTools().DataTimeUnit, 1.0);
    EXPECT_EQ(sh.ExecutionSpeed, 4.0);
    EXPECT_EQ(sh.FileToEdit, "NoneSelected");
    EXPECT_EQ(sh.LiveDataPath, "NoneSelected");
    EXPECT_EQ(sh.StorageRate, 9);
    // Every other global starts at zero, false or empty; the main window's own load sets its slider state.
    EXPECT_EQ(sh.InputErrorFlag, 0);
    EXPECT_FALSE(sh.CascadeMode);
    EXPECT_FALSE(sh.DesignToolsActive);
    EXPECT_EQ(sh.SolutionMethodIndex, 0);
    EXPECT_EQ(sh.SolutionMethodFraction, 0.0);
    EXPECT_EQ(controllers().DMCNumU, 0);
    EXPECT_EQ(controllers().DMCConstraintsOn, 0);
    EXPECT_FALSE(controllers().MIMOTuningCancelled);
}

TEST(Startup, ProcessStateAndSignalsAfterStart) {
    const ProcessStateRecord& ps = run().ProcessState;
    for (int n = 0; n < 70; ++n)
        EXPECT_EQ(ps.element(n), (n == 3 || n == 4) ? 1.0 : 0.0) << "element " << n;
    const SignalTable& ss = run().SignalSettings;
    for (int row = 1; row <= 8; ++row)
        for (int col = 1; col <= 12; ++col) {
            const auto it = kCommonSignalValues.find(col);
            const double expected = (row <= 5 && it != kCommonSignalValues.end()) ? it->second : 0.0;
            EXPECT_EQ(ss(row, col), expected) << "SignalSettings(" << row << "," << col << ")";
        }
}

namespace {
int moduleResets = 0;
void countModuleReset() { ++moduleResets; }
} // namespace

TEST(Startup, ResetProgramStateRunsEveryRegisteredModuleResetOnce) {
    registerModuleReset(&countModuleReset);
    registerModuleReset(&countModuleReset); // a second registration adds nothing
    moduleResets = 0;
    ResetProgramState();
    EXPECT_EQ(moduleResets, 1);
}

TEST(Startup, ResetProgramStateReturnsToTheStart) {
    ShellState& sh = shell();
    sh.ImplementPending1 = true;
    sh.KeepModelMimo = false;
    sh.AdvancedSettings = false;
    sh.CascadeMode = true;
    sh.ExecutionSpeed = 5.0;
    designTools().DataTimeUnit = 2.0;
    run().ProcessState.element(PS::AuxValue9) = 12.0; // beyond what the common reset clears
    run().SignalSettings(SS::D2, SS::Mode) = 3.0;
    controllers().GDTController(3, 1) = 99.0;
    controllers().DMCParam(1, 1, 5, 1) = 4.0; // an entry no initialiser writes

    ResetProgramState();

    EXPECT_FALSE(sh.ImplementPending1);
    EXPECT_TRUE(sh.KeepModelMimo);
    EXPECT_TRUE(sh.AdvancedSettings);
    EXPECT_FALSE(sh.CascadeMode);
    EXPECT_EQ(sh.ExecutionSpeed, 4.0);
    EXPECT_EQ(designTools().DataTimeUnit, 1.0);
    EXPECT_EQ(run().ProcessState.element(PS::AuxValue9), 0.0);
    EXPECT_EQ(run().SignalSettings(SS::D2, SS::Mode), 0.0);
    EXPECT_EQ(controllers().GDTController(3, 1), 4.0);
    EXPECT_EQ(controllers().DMCParam(1, 1, 5, 1), 0.0);
}
