// The two stored custom-process models after start, every cell, and the names of the 2 x 2 model's layout.
#include "MimoModelLayout.h"
#include "ProgramState.h"
#include "StartupDefaults.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace corvane;

namespace {

struct CellValue {
    int row;
    int col;
    double value;
};

// One parameter at the three levels: the rows of low, middle and high level and their values.
void addLevels(std::vector<CellValue>& cells, std::array<int, 3> rows, int col, std::array<double, 3> values) {
    for (int l = 0; l < 3; ++l)
        cells.push_back({rows[l], col, values[l]});
}

template <typename R> void expectRecordHolds(const R& actual, const std::vector<CellValue>& cells) {
    R expected;
    for (const CellValue& c : cells)
        expected(c.row, c.col) = c.value;
    for (int col = 1; col <= R::cols; ++col)
        for (int row = 1; row <= R::rows; ++row)
            EXPECT_EQ(actual(row, col), expected(row, col)) << actual.name() << "(" << row << "," << col << ")";
}

// The single-loop model: process in column 1, disturbance in column 2; every cell not listed is 0 (model
// forms overdamped linear, third time constant, dead time, lead, underdamped time constant, integrator).
std::vector<CellValue> expectedSisoModel() {
    std::vector<CellValue> cells;
    for (int row : {2, 3}) // PV basis of the process (row 2) and disturbance (row 3) levels
        for (int col = 1; col <= 3; ++col)
            cells.push_back({row, col, std::array<double, 3>{20, 50, 80}[col - 1]});
    for (int col = 1; col <= 3; ++col) { // PV, CO and D: minimum, maximum, start
        cells.push_back({4, col, 0});
        cells.push_back({5, col, 100});
        cells.push_back({6, col, 50});
    }
    addLevels(cells, {8, 17, 26}, 1, {1, 1.5, 2}); // gain
    addLevels(cells, {8, 17, 26}, 2, {1, 1, 1});
    addLevels(cells, {9, 18, 27}, 1, {10, 15, 20}); // first time constant
    addLevels(cells, {9, 18, 27}, 2, {1000, 1500, 2000});
    addLevels(cells, {10, 19, 28}, 1, {5, 10, 15}); // second time constant
    addLevels(cells, {10, 19, 28}, 2, {100, 200, 300});
    addLevels(cells, {14, 23, 32}, 1, {10, 15, 20}); // natural period
    addLevels(cells, {14, 23, 32}, 2, {1000, 1500, 2000});
    addLevels(cells, {15, 24, 33}, 1, {0.5, 0.6, 0.7}); // damping factor
    addLevels(cells, {15, 24, 33}, 2, {0.5, 0.6, 0.7});
    return cells;
}

// The 2 x 2 model: channels 1 CO1->PV1, 2 CO2->PV1, 3 CO1->PV2, 4 CO2->PV2, 5 D1->PV1, 6 D2->PV2.
std::vector<CellValue> expectedMimoModel() {
    std::vector<CellValue> cells;
    for (int row = 2; row <= 7; ++row) // PV basis of every channel
        for (int col = 1; col <= 3; ++col)
            cells.push_back({row, col, std::array<double, 3>{20, 50, 80}[col - 1]});
    for (int col = 1; col <= 3; ++col) { // both variables' PV, CO, D: minimum, maximum, start
        for (int row : {8, 11})
            cells.push_back({row, col, 0});
        for (int row : {9, 12})
            cells.push_back({row, col, 100});
        for (int row : {10, 13})
            cells.push_back({row, col, 50});
    }
    for (int ch : {1, 4})
        addLevels(cells, {15, 24, 33}, ch, {1, 1.5, 2});
    for (int ch : {2, 3})
        addLevels(cells, {15, 24, 33}, ch, {0.5, 1, 1.5});
    for (int ch : {1, 2, 3, 4}) {
        addLevels(cells, {16, 25, 34}, ch, {10, 15, 20});
        addLevels(cells, {17, 26, 35}, ch, {5, 10, 15});
        addLevels(cells, {21, 30, 39}, ch, {10, 15, 20});
    }
    for (int ch : {5, 6}) {
        addLevels(cells, {15, 24, 33}, ch, {1, 1.5, 2});
        addLevels(cells, {16, 25, 34}, ch, {1000, 1500, 2000});
        addLevels(cells, {17, 26, 35}, ch, {100, 200, 300});
        addLevels(cells, {21, 30, 39}, ch, {1000, 1500, 2000});
    }
    for (int ch = 1; ch <= 6; ++ch)
        addLevels(cells, {22, 31, 40}, ch, {0.5, 0.6, 0.7});
    return cells;
}

} // namespace

TEST(ModelDefaults, StoredSisoModelAfterStart) {
    expectRecordHolds(controllers().StoredSisoModel, expectedSisoModel());
}

TEST(ModelDefaults, StoredMimoModelAfterStart) {
    expectRecordHolds(controllers().StoredMimoModel, expectedMimoModel());
}

TEST(ModelDefaults, ModelInitialisersClearEveryCellFirst) {
    controllers().StoredSisoModel.fill(-3.0);
    controllers().StoredMimoModel.fill(-3.0);
    Startup::SetDAPModelDefaults();
    Startup::SetMimoModelDefaults();
    expectRecordHolds(controllers().StoredSisoModel, expectedSisoModel());
    expectRecordHolds(controllers().StoredMimoModel, expectedMimoModel());
}

TEST(ModelDefaults, DisturbanceGainsDifferBetweenTheTwoModels) {
    // The single-loop default's disturbance gain is 1 at every level, the 2 x 2 default's rises 1, 1.5, 2.
    const ControllersState& c = controllers();
    EXPECT_EQ(c.StoredSisoModel(26, 2), 1.0);
    EXPECT_EQ(c.StoredMimoModel(33, 5), 2.0);
    EXPECT_EQ(c.StoredMimoModel(33, 6), 2.0);
}

TEST(MimoModelLayout, NamesGiveTheDocumentedRowsAndColumns) {
    // Rows of the nine level parameters at the low / middle / high level, and the columns of the channels.
    struct Row {
        int param;
        std::array<int, 3> rows;
    };
    const Row rows[] = {
        {MM::Gain, {15, 24, 33}},          {MM::Tau1, {16, 25, 34}},     {MM::Tau2, {17, 26, 35}},
        {MM::Tau3, {18, 27, 36}},          {MM::DeadTime, {19, 28, 37}}, {MM::Lead, {20, 29, 38}},
        {MM::NaturalPeriod, {21, 30, 39}}, {MM::Damping, {22, 31, 40}},  {MM::UnderdampedTau, {23, 32, 41}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(MM::levelRow(MM::Low, r.param), r.rows[0]) << r.param;
        EXPECT_EQ(MM::levelRow(MM::Middle, r.param), r.rows[1]) << r.param;
        EXPECT_EQ(MM::levelRow(MM::High, r.param), r.rows[2]) << r.param;
        // The single-loop model's row is seven rows higher up: gain at 8, 17, 26.
        EXPECT_EQ(MM::levelRow(MM::Low, r.param) - MM::SisoRowOffset, 8 + r.param);
    }
    EXPECT_EQ(MM::IntegratorRow, 42);
    EXPECT_EQ(MM::FormRow, 1);
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(MM::basisRow(c), 1 + c);
    EXPECT_EQ((std::array{MM::Var1MinRow, MM::Var1MaxRow, MM::Var1StartRow}), (std::array{8, 9, 10}));
    EXPECT_EQ((std::array{MM::Var2MinRow, MM::Var2MaxRow, MM::Var2StartRow}), (std::array{11, 12, 13}));
    EXPECT_EQ((std::array{MM::PVColumn, MM::COColumn, MM::DColumn}), (std::array{1, 2, 3}));
    EXPECT_EQ((std::array{MM::CO1toPV1, MM::CO2toPV1, MM::CO1toPV2, MM::CO2toPV2, MM::D1toPV1, MM::D2toPV2}),
              (std::array{1, 2, 3, 4, 5, 6}));
}
