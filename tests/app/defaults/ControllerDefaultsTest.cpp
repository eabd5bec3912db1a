// The stored controller arrays and the DMCParam entries after start, compared cell by cell with the typed
// tables, and what each initialiser writes and leaves alone.
#include "ExpectedDefaults.h"
#include "ProgramState.h"
#include "StartupDefaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace corvane;
using namespace corvane::test::defaults;

namespace {

// The derived coefficients are printed rounded to six decimals: half a unit of the sixth decimal.
constexpr double kSixDecimals = 5e-7;
// A value no default ever holds, to see which cells an initialiser wrote.
constexpr double kSentinel = 7.25;

template <std::size_t N>
void expectArraysMatch(const std::array<ArrayMember, N>& arrays, const char* const (&names)[N],
                       const std::vector<ControllerRow<N>>& table) {
    for (std::size_t a = 0; a < N; ++a) {
        ControllerArray expected;
        for (const auto& row : table)
            expected(row.row, row.col) = row.v[a];
        const ControllerArray& actual = controllers().*arrays[a];
        for (int col = 1; col <= 10; ++col)
            for (int row = 1; row <= 20; ++row) {
                SCOPED_TRACE(std::string(names[a]) + "(" + std::to_string(row) + "," + std::to_string(col) + ")");
                if (isDerived(row, col))
                    EXPECT_NEAR(actual(row, col), expected(row, col), kSixDecimals);
                else
                    EXPECT_EQ(actual(row, col), expected(row, col));
            }
    }
}

void expectEveryArrayMatches() {
    expectArraysMatch(kSingleLoopArrays, kSingleLoopNames, kSingleLoopTable);
    expectArraysMatch(kTwoLoopArrays, kTwoLoopNames, kTwoLoopTable);
    expectArraysMatch(kCustomArrays, kCustomNames, kCustomTable);
}

std::vector<ArrayMember> allArrays() {
    std::vector<ArrayMember> all(kSingleLoopArrays.begin(), kSingleLoopArrays.end());
    all.insert(all.end(), kTwoLoopArrays.begin(), kTwoLoopArrays.end());
    all.insert(all.end(), kCustomArrays.begin(), kCustomArrays.end());
    return all;
}

void fillEverythingStored(double v) {
    ControllersState& c = controllers();
    for (ArrayMember m : allArrays())
        (c.*m).fill(v);
    c.StoredSisoModel.fill(v);
    c.StoredMimoModel.fill(v);
    for (int k = 1; k <= 15; ++k)
        for (int p = 1; p <= 15; ++p)
            for (int j = 1; j <= 2; ++j)
                for (int i = 1; i <= 2; ++i)
                    c.DMCParam(i, j, p, k) = v;
}

} // namespace

TEST(ControllerDefaults, EveryStoredArrayHoldsItsTableAfterStart) { expectEveryArrayMatches(); }

TEST(ControllerDefaults, NamedDerivedCoefficients) {
    // Kc (1 + T / Ti) at the sample time the record's window runs at: T = 10 s in the furnace, 0.1 in the multi-tank
    // and both custom processes, 1 elsewhere (hand-computed).
    const ControllersState& c = controllers();
    EXPECT_NEAR(c.DAPController(1, 2), 1.515, 1e-12);
    EXPECT_NEAR(c.CascadePrimaryController(1, 2), 2.0 * (1.0 + 1.0 / 180.0), 1e-12);
    EXPECT_NEAR(c.FurnaceController1(1, 2), 0.1 * (1.0 + 10.0 / 1200.0), 1e-12);
    EXPECT_NEAR(c.FourTanksController1(1, 2), 10.0 * (1.0 + 0.1 / 15.0), 1e-12);
    EXPECT_NEAR(c.FourTanksController2(1, 2), 1.025, 1e-12);
    EXPECT_NEAR(c.MimoController1(1, 2), 1.0 + 0.1 / 12.3, 1e-12);
    EXPECT_NEAR(c.MimoController2(1, 2), 1.0 + 0.1 / 12.3, 1e-12);
    // A direct-acting record's gain is negative in the law: -Kc (1 + T / Ti) and +Kc.
    EXPECT_NEAR(c.HeatExController(1, 2), -2.0 * (1.0 + 1.0 / 120.0), 1e-12);
    EXPECT_EQ(c.HeatExController(2, 2), 2.0);
    EXPECT_NEAR(c.DistillationController2(1, 2), -10.0 * (1.0 + 1.0 / 120.0), 1e-12);
    // The furnace's second loop gets no coefficients at all.
    EXPECT_EQ(c.FurnaceController2(1, 2), 0.0);
    EXPECT_EQ(c.FurnaceController2(2, 2), 0.0);
    EXPECT_EQ(c.FurnaceController2(2, 3), 0.0);
}

TEST(ControllerDefaults, StartOverwritesEveryCellOfWhatWasStored) {
    fillEverythingStored(kSentinel);
    Startup::RunStartupDefaults();
    expectEveryArrayMatches();
}

TEST(ControllerDefaults, WrittenDMCParamEntriesAfterStart) {
    // Every entry not listed stays at its start value 0 (the model type among them: overdamped).
    const DMCParamTable& t = controllers().DMCParam;
    DMCParamTable expected;
    for (const DMCEntry& e : kDMCEntries)
        expected(e.co, e.pv, e.param, e.kind) = e.value;
    for (int k = 1; k <= 15; ++k)
        for (int p = 1; p <= 15; ++p)
            for (int j = 1; j <= 2; ++j)
                for (int i = 1; i <= 2; ++i) {
                    SCOPED_TRACE("DMCParam(" + std::to_string(i) + "," + std::to_string(j) + "," + std::to_string(p) +
                                 "," + std::to_string(k) + ")");
                    EXPECT_EQ(t(i, j, p, k), expected(i, j, p, k));
                }
}

// Each initialiser writes its own arrays and its own kind's listed DMCParam entries, nothing else: a restart
// of one window with program defaults keeps every other window's settings, and keeps a step-response model's
// second time constant, lead or type that the user changed wherever the table does not write them.
TEST(ControllerDefaults, EachInitialiserTouchesOnlyItsOwnArraysAndEntries) {
    using C = ControllersState;
    struct Case {
        const char* name;
        std::function<void()> run;
        std::vector<ArrayMember> arrays;
        bool siso;
        bool mimo;
        int kind; // DMCParam kind written, 0 none
    };
    const std::vector<Case> cases = {
        {"SetGDTDefaults", Startup::SetGDTDefaults, {&C::GDTController}, false, false, 1},
        {"SetHeatExDefaults", Startup::SetHeatExDefaults, {&C::HeatExController}, false, false, 3},
        {"SetPumpTankDefaults", Startup::SetPumpTankDefaults, {&C::PumpTankController}, false, false, 2},
        {"SetCSTRDefaults", Startup::SetCSTRDefaults, {&C::CSTRController}, false, false, 4},
        {"SetCascadeCSTRDefaults",
         Startup::SetCascadeCSTRDefaults,
         {&C::CascadePrimaryController, &C::CascadeSecondaryController},
         false,
         false,
         5},
        {"SetFurnaceDefaults",
         Startup::SetFurnaceDefaults,
         {&C::FurnaceController1, &C::FurnaceController2},
         false,
         false,
         10},
        {"SetDistillationDefaults",
         Startup::SetDistillationDefaults,
         {&C::DistillationController1, &C::DistillationController2},
         false,
         false,
         6},
        {"SetFourTanksDefaults",
         Startup::SetFourTanksDefaults,
         {&C::FourTanksController1, &C::FourTanksController2},
         false,
         false,
         9},
        {"SetDAPControllerDefaults", Startup::SetDAPControllerDefaults, {&C::DAPController}, false, false, 7},
        {"SetDAPModelDefaults", Startup::SetDAPModelDefaults, {}, true, false, 0},
        {"SetMimoModelDefaults", Startup::SetMimoModelDefaults, {}, false, true, 0},
        {"SetMimoControllerDefaults",
         Startup::SetMimoControllerDefaults,
         {&C::MimoController1, &C::MimoController2},
         false,
         false,
         8},
    };

    ControllerArray untouchedArray;
    untouchedArray.fill(kSentinel);
    SisoModelRecord untouchedSiso;
    untouchedSiso.fill(kSentinel);
    MimoModelRecord untouchedMimo;
    untouchedMimo.fill(kSentinel);

    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        fillEverythingStored(kSentinel);
        tc.run();
        const ControllersState& c = controllers();
        for (ArrayMember m : allArrays()) {
            const bool own = std::find(tc.arrays.begin(), tc.arrays.end(), m) != tc.arrays.end();
            EXPECT_EQ(c.*m == untouchedArray, !own) << (c.*m).name();
        }
        EXPECT_EQ(c.StoredSisoModel == untouchedSiso, !tc.siso);
        EXPECT_EQ(c.StoredMimoModel == untouchedMimo, !tc.mimo);

        DMCParamTable expected;
        for (int k = 1; k <= 15; ++k)
            for (int p = 1; p <= 15; ++p)
                for (int j = 1; j <= 2; ++j)
                    for (int i = 1; i <= 2; ++i)
                        expected(i, j, p, k) = kSentinel;
        for (const DMCEntry& e : kDMCEntries)
            if (e.kind == tc.kind)
                expected(e.co, e.pv, e.param, e.kind) = e.value;
        EXPECT_TRUE(c.DMCParam == expected);
    }
}
