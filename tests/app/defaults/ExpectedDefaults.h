/*
 * Supplies the expected side of the controller default tests as plain constant data. Each group of
 * stored arrays has three parallel pieces, a list of member pointers, a list of names and a table
 * of rows, tied together by one column index. The tests build an expected array from a table
 * column, reach the live one through the member pointer of the same index, and use the name only
 * to label a mismatch. isDerived selects which cells are compared with a tolerance instead of
 * exactly. The DMCParam list works alone, each entry carrying its own indices.
 */
#pragma once
// The compiled-in defaults as the program's documentation tables give them, typed here cell by cell and laid
// out as those tables are (one row per cell, one column per stored array), so that they are checked against
// a copy independent of the program's own tables. The derived sampled-data coefficients are given rounded to
// six decimals; they carry the record's action (a direct-acting record's E(n) coefficient is negative) and are
// derived at the sample time the record's window runs its loops at (10 s in the furnace, 0.1 in the multi-tank
// and both custom processes, 1 elsewhere), so that the sampled-data law of every record is the velocity form of its
// PI law at its loop's own sample time.
#include "ProgramState.h"

#include <array>
#include <vector>

namespace corvane::test::defaults {

using ArrayMember = ControllerArray ControllersState::*;

// One table line: a cell position and that cell's value in N arrays at once. expectArraysMatch
// takes the pointer list, the name list and the table with the same N, so adding an array to a
// group without widening the other two does not compile. A line with too few values does compile,
// and the missing ones become 0, so count the columns when editing.
template <std::size_t N> struct ControllerRow {
    // First index of the cell, counted from 1. The comparison walks rows 1 to 20, including those
    // without a table line; such a cell is expected to hold whatever a freshly constructed
    // ControllerArray holds.
    int row;
    // Second index of the cell, counted from 1 and compared up to 10. Since row and col address
    // the cell directly, the order of lines in a table is free, but a repeated pair would silently
    // replace the earlier line's values.
    int col;
    // Position a belongs to the array at position a of the group's pointer list. In the
    // single-loop line {4, 1}, v[1] = 120 is therefore the expected HeatExController(4,1).
    std::array<double, N> v;
};

// (1,2), (2,2) and (2,3): the sampled-data coefficients the initialisers derive from Kc and Ti.
inline bool isDerived(int row, int col) {
    // These cells follow from Kc in (3,1) and Ti in (4,1): (1,2) is Kc (1 + T / Ti), (2,2) is -Kc
    // and (2,3) is 1, with the first two changing sign when (1,1) is 1. For GDTController, 4 * (1
    // + 1 / 240) = 4.0166667 is typed as 4.016667, about 3.3e-7 off, which exact comparison would
    // reject but the test's 5e-7 tolerance accepts. A cell left out here must match to the last
    // bit.
    return (row == 1 && col == 2) || (row == 2 && col == 2) || (row == 2 && col == 3);
}

// ---- Single-loop case studies and the cascade ----

inline const std::array<ArrayMember, 6> kSingleLoopArrays = {
    &ControllersState::GDTController,
    &ControllersState::HeatExController,
    &ControllersState::PumpTankController,
    &ControllersState::CSTRController,
    &ControllersState::CascadePrimaryController,
    &ControllersState::CascadeSecondaryController,
};
// Must keep the order of kSingleLoopArrays. The compiler checks only the count, so swapping two
// names leaves the comparison itself unchanged but makes a failure, reported for instance as
// HeatExController(4,1), point to the wrong array.
inline const char* const kSingleLoopNames[6] = {
    "GDTController",  "HeatExController",         "PumpTankController",
    "CSTRController", "CascadePrimaryController", "CascadeSecondaryController"};

// clang-format off
inline const std::vector<ControllerRow<6>> kSingleLoopTable = {
    //         GDT       HeatEx    PumpTank   CSTR      CasPrim   CasSec
    {1, 1,   {0,        1,        1,         1,        0,        1}},
    {3, 1,   {4,        2,        20,        4,        2,        5}},
    {4, 1,   {240,      120,      1200,      240,      180,      300}},
    {6, 1,   {0,        0,        0,         0,        0,        0}},
    {7, 1,   {1,        1,        1,         1,        1,        1}},
    {9, 1,   {1,        1,        1,         1,        1,        1}},
    {11, 1,  {1,        1,        1,         1,        1,        1}},
    {14, 1,  {1,        1,        1,         1,        1,        1}},
    {15, 1,  {3,        130,      3,         90,       90,       70}},
    {16, 1,  {3,        3,        20,        5,        1,        6}},
    {17, 1,  {120,      60,       1200,      240,      120,      300}},
    {15, 2,  {4,        145,      4,         92,       92,       78.6}},
    {16, 2,  {4,        2,        22,        4,        2,        5}},
    {17, 2,  {180,      120,      1200,      180,      180,      240}},
    {15, 3,  {5,        160,      5,         94,       94,       85}},
    {16, 3,  {5,        1,        24,        3,        3,        4}},
    {17, 3,  {240,      180,      1200,      120,      240,      180}},
    {1, 2,   {4.016667, -2.016667, -20.016667, -4.016667, 2.011111, -5.016667}},
    {2, 2,   {-4,       2,        20,        4,        -2,       5}},
    {10, 2,  {1,        1,        1,         1,        1,        1}},
    {2, 3,   {1,        1,        1,         1,        1,        1}},
    {1, 4,   {2,        -1,       -1,        -1,       2,        -0.4}},
    {2, 4,   {120,      60,       60,        60,       60,       126}},
    {5, 4,   {0,        60,       0,         60,       60,       12}},
    {9, 4,   {24,       24,       4,         24,       18,       0}},
    {1, 5,   {-2,       -1,       1,         1,        1,        0.9}},
    {2, 5,   {120,      60,       60,        60,       120,      156}},
    {5, 5,   {0,        60,       0,         60,       60,       30}},
    {1, 6,   {22,       16,       79,        29,       13,       0}},
    {2, 6,   {22,       16,       79,        29,       13,       0}},
    {3, 6,   {6,        5,        18,        7,        4,        0}},
    {4, 6,   {0.0025,   0.0352,   0.811,     0.0337,   0.0277,   0}},
    {7, 6,   {10,       10,       10,        10,       10,       0}},
    {8, 6,   {-10,      -10,      -10,       -10,      -10,      0}},
    {9, 6,   {100,      100,      100,       100,      100,      0}},
    {10, 6,  {0,        0,        0,         0,        0,        0}},
    {11, 6,  {9,        200,      9,         110,      110,      0}},
    {12, 6,  {1,        130,      1,         80,       80,       0}},
    {13, 6,  {3,        3,        3,         3,        3,        0}},
    {14, 6,  {2,        2,        2,         2,        2,        0}},
    {15, 6,  {1,        1,        1,         1,        1,        0}},
};

// ---- Two-loop case studies ----

inline const std::array<ArrayMember, 6> kTwoLoopArrays = {
    &ControllersState::FurnaceController1,      &ControllersState::FurnaceController2,
    &ControllersState::DistillationController1, &ControllersState::DistillationController2,
    &ControllersState::FourTanksController1,    &ControllersState::FourTanksController2,
};
// Same order as kTwoLoopArrays, with the two loops of a process side by side. Index 3 is
// DistillationController2, so a mismatch in the fourth value of line {2, 2} is reported as
// DistillationController2(2,2).
inline const char* const kTwoLoopNames[6] = {"FurnaceController1",      "FurnaceController2",
                                             "DistillationController1", "DistillationController2",
                                             "FourTanksController1",    "FourTanksController2"};

// The zeros are expectations too: one test fills the stored arrays with 7.25, runs the start
// defaults again and compares every cell, so a cell that is merely skipped would keep 7.25 and
// fail. The Furn2 column has a gain of 25 and a Ti of 30 but 0 in (1,2), (2,2) and (2,3), because
// no coefficients are derived for that loop. Dist2 shows the reversed signs of a record with 1 in
// (1,1): -10 * (1 + 1 / 120) = -10.083333 in (1,2) and +10 in (2,2).
inline const std::vector<ControllerRow<6>> kTwoLoopTable = {
    //         Furn1     Furn2  Dist1     Dist2      FourT1     FourT2
    {1, 1,   {0,        0,     0,        1,         0,         0}},
    {2, 1,   {0,        15,    0,        0,         0,         0}},
    {3, 1,   {0.1,      25,    5,        10,        10,        1}},
    {4, 1,   {1200,     30,    60,       120,       15,        4}},
    {6, 1,   {0,        6,     0,        0,         0,         0}},
    {7, 1,   {1,        1,     1,        1,         1,         1}},
    {9, 1,   {1,        1,     1,        1,         1,         1}},
    {11, 1,  {1,        1,     1,        1,         1,         1}},
    {14, 1,  {1,        1,     1,        1,         1,         1}},
    {15, 1,  {190,      0,     90,       2,         4,         4}},
    {16, 1,  {0.1,      0,     4,        10,        1,         1}},
    {17, 1,  {1200,     0,     240,      120,       10,        4}},
    {15, 2,  {210,      0,     94.5,     2.6,       5,         5}},
    {16, 2,  {0.5,      0,     5,        10,        2,         1.5}},
    {17, 2,  {1200,     0,     180,      120,       20,        5}},
    {15, 3,  {230,      0,     99,       3.1,       6,         6}},
    {16, 3,  {1,        0,     6,        10,        3,         2}},
    {17, 3,  {1200,     0,     120,      120,       30,        6}},
    {1, 2,   {0.100833, 0,     5.083333, -10.083333, 10.066667, 1.025}},
    {2, 2,   {-0.1,     0,     -5,       10,        -10,       -1}},
    {10, 2,  {1,        1,     1,        1,         1,         1}},
    {2, 3,   {1,        0,     1,        1,         1,         1}},
    {1, 4,   {1,        0,     2,        -2,        1,         1}},
    {2, 4,   {1200,     0,     120,      120,       10,        4}},
    {5, 4,   {0,        0,     120,      120,       1,         2}},
    {9, 4,   {120,      0,     4.5,      4.5,       2,         2}},
    {1, 5,   {-1,       0,     -1,       2,         0.5,       0.5}},
    {2, 5,   {1200,     0,     120,      120,       10,        4}},
    {5, 5,   {0,        0,     120,      120,       1,         3}},
    {1, 6,   {25,       0,     15,       15,        36,        36}},
    {2, 6,   {25,       0,     15,       15,        36,        36}},
    {3, 6,   {6,        0,     4,        4,         12,        12}},
    {4, 6,   {143,      0,     0.05,     0.05,      0.05,      0.05}},
    {4, 7,   {0,        0,     0.1,      0.1,       1,         1}},
    {5, 6,   {0,        0,     1,        1,         1,         1}},
    {5, 7,   {0,        0,     1,        1,         1,         1}},
    {7, 6,   {10,       0,     10,       10,        10,        10}},
    {8, 6,   {-10,      0,     -10,      -10,       -10,       -10}},
    {7, 7,   {0,        0,     10,       10,        10,        10}},
    {8, 7,   {0,        0,     -10,      -10,       -10,       -10}},
    {9, 6,   {100,      0,     100,      100,       100,       100}},
    {10, 6,  {0,        0,     0,        0,         0,         0}},
    {9, 7,   {0,        0,     100,      100,       100,       100}},
    {10, 7,  {0,        0,     0,        0,         0,         0}},
    {11, 6,  {700,      0,     99,       99,        10,        10}},
    {12, 6,  {100,      0,     70,       70,        0.1,       0.1}},
    {11, 7,  {0,        0,     30,       30,        10,        10}},
    {12, 7,  {0,        0,     0.1,      0.1,       0.1,       0.1}},
    {13, 6,  {3,        0,     3,        3,         3,         3}},
    {14, 6,  {2,        0,     2,        2,         2,         2}},
    {15, 6,  {1,        0,     1,        1,         1,         1}},
    {13, 7,  {0,        0,     3,        3,         3,         3}},
    {14, 7,  {0,        0,     2,        2,         2,         2}},
    {15, 7,  {0,        0,     1,        1,         1,         1}},
};

// ---- Custom processes ----

inline const std::array<ArrayMember, 3> kCustomArrays = {
    &ControllersState::DAPController, &ControllersState::MimoController1, &ControllersState::MimoController2};
// Three names for three arrays, in the order of kCustomArrays; the comparison template takes its N
// from here as well, which is why this group can be narrower than the other two.
inline const char* const kCustomNames[3] = {"DAPController", "MimoController1", "MimoController2"};

// With T = 0.1, DAP gets 1.5 * (1 + 0.1 / 10) = 1.515 and both Mimo columns get 1 + 0.1 / 12.3 =
// 1.008130 in (1,2). The Mimo columns are equal line by line but stay separate, since each stored
// array is checked on its own. DAP is 0 in every column 7 line, where the Mimo records hold a
// second set of values.
inline const std::vector<ControllerRow<3>> kCustomTable = {
    //         DAP     Mimo1     Mimo2
    {1, 1,   {0,      0,        0}},
    {3, 1,   {1.5,    1,        1}},
    {4, 1,   {10,     12.3,     12.3}},
    {6, 1,   {0,      0,        0}},
    {7, 1,   {1,      1,        1}},
    {9, 1,   {1,      1,        1}},
    {11, 1,  {1,      1,        1}},
    {14, 1,  {1,      1,        1}},
    {15, 1,  {20,     20,       20}},
    {16, 1,  {1,      1,        1}},
    {17, 1,  {15,     12.3,     12.3}},
    {15, 2,  {50,     50,       50}},
    {16, 2,  {1.5,    1.5,      1.5}},
    {17, 2,  {20,     20,       20}},
    {15, 3,  {80,     80,       80}},
    {16, 3,  {2,      2,        2}},
    {17, 3,  {25,     30,       30}},
    {1, 2,   {1.515,  1.008130, 1.008130}},
    {2, 2,   {-1.5,   -1,       -1}},
    {10, 2,  {1,      1,        1}},
    {2, 3,   {1,      1,        1}},
    {1, 4,   {1,      1,        1}},
    {2, 4,   {10,     10,       10}},
    {3, 4,   {5,      5,        5}},
    {9, 4,   {1,      5,        5}},
    {1, 5,   {1,      0.5,      0.5}},
    {2, 5,   {1000,   10,       10}},
    {3, 5,   {100,    5,        5}},
    {1, 6,   {65,     20,       20}},
    {2, 6,   {65,     20,       20}},
    {3, 6,   {15,     3,        3}},
    {4, 6,   {1.18,   1.75,     1.75}},
    {4, 7,   {0,      2.25,     2.25}},
    {5, 6,   {0,      1,        1}},
    {5, 7,   {0,      1,        1}},
    {7, 6,   {10,     10,       10}},
    {8, 6,   {-10,    -10,      -10}},
    {7, 7,   {0,      10,       10}},
    {8, 7,   {0,      -10,      -10}},
    {9, 6,   {100,    100,      100}},
    {10, 6,  {0,      0,        0}},
    {9, 7,   {0,      100,      100}},
    {10, 7,  {0,      0,        0}},
    {11, 6,  {100,    100,      100}},
    {12, 6,  {0,      0,        0}},
    {11, 7,  {0,      100,      100}},
    {12, 7,  {0,      0,        0}},
    {13, 6,  {3,      3,        3}},
    {14, 6,  {2,      2,        2}},
    {15, 6,  {1,      1,        1}},
    {13, 7,  {0,      3,        3}},
    {14, 7,  {0,      2,        2}},
    {15, 7,  {0,      1,        1}},
};

// ---- DMCParam entries: (kind, CO index, PV index, parameter) = value ----

struct DMCEntry {
    // Comes first here but is the last index of the table: {10, 1, 1, 3, 3.92} means DMCParam(1,
    // 1, 3, 10) = 3.92. The initialiser test also filters on it, expecting an initialiser to write
    // exactly the entries of its kind; 0 is used there for one that writes none, so no entry may
    // have kind 0.
    int kind;
    // First index of DMCParam, 1 or 2. Single-loop kinds use only 1.
    int co;
    // Second index of DMCParam, 1 or 2. Exchanging it with co matters: {6, 2, 1, 3, -0.8} is
    // DMCParam(2, 1, 3, 6), while DMCParam(1, 2, 3, 6) is 0.41.
    int pv;
    // Third index, within 1 to 15. Listing a parameter states that the initialiser writes it, even
    // when the value is 0: kind 6 lists parameter 5 as 0, so 7.25 stored there beforehand must
    // become 0, whereas kind 1 does not list it and the 7.25 must survive.
    int param;
    // Compared exactly, without the tolerance used for derived cells, so type the full decimal and
    // not a rounded one.
    double value;
};

// Parameter numbers: 3 gain, 4 first and 5 second time constant, 7 dead time, 9 natural period, 10 damping,
// 12 integrator flag.
inline const std::vector<DMCEntry> kDMCEntries = {
    // gravity drained tanks
    {1, 1, 1, 3, 0.13}, {1, 1, 1, 4, 1.64}, {1, 1, 1, 7, 0.73}, {1, 1, 1, 9, 1.64}, {1, 1, 1, 10, 0.5},
    // heat exchanger
    {3, 1, 1, 3, -0.6226}, {3, 1, 1, 4, 1.05}, {3, 1, 1, 7, 0.851}, {3, 1, 1, 9, 1.05}, {3, 1, 1, 10, 0.5},
    // pumped tank
    {2, 1, 1, 3, -0.024}, {2, 1, 1, 4, 1.02}, {2, 1, 1, 7, 0.14}, {2, 1, 1, 9, 55.35}, {2, 1, 1, 10, 0.5},
    {2, 1, 1, 12, 1},
    // jacketed reactor
    {4, 1, 1, 3, -0.37}, {4, 1, 1, 4, 2.2}, {4, 1, 1, 7, 0.72}, {4, 1, 1, 9, 2.2}, {4, 1, 1, 10, 0.5},
    // cascade reactor
    {5, 1, 1, 3, 0.66}, {5, 1, 1, 4, 0.68}, {5, 1, 1, 7, 0.57}, {5, 1, 1, 9, 0.68}, {5, 1, 1, 10, 0.5},
    // furnace
    {10, 1, 1, 3, 3.92}, {10, 1, 1, 4, 9.28}, {10, 1, 1, 5, 0}, {10, 1, 1, 7, 3.53}, {10, 1, 1, 9, 1200},
    {10, 1, 1, 10, 0},
    // distillation, pairs (CO1,PV1), (CO2,PV1), (CO1,PV2), (CO2,PV2)
    {6, 1, 1, 3, 0.94}, {6, 1, 1, 4, 65}, {6, 1, 1, 5, 0}, {6, 1, 1, 7, 20}, {6, 1, 1, 9, 65}, {6, 1, 1, 10, 0.5},
    {6, 2, 1, 3, -0.8}, {6, 2, 1, 4, 65}, {6, 2, 1, 5, 0}, {6, 2, 1, 7, 20}, {6, 2, 1, 9, 65}, {6, 2, 1, 10, 0.5},
    {6, 1, 2, 3, 0.41}, {6, 1, 2, 4, 65}, {6, 1, 2, 5, 0}, {6, 1, 2, 7, 20}, {6, 1, 2, 9, 65}, {6, 1, 2, 10, 0.5},
    {6, 2, 2, 3, -0.4}, {6, 2, 2, 4, 65}, {6, 2, 2, 5, 0}, {6, 2, 2, 7, 6}, {6, 2, 2, 9, 65}, {6, 2, 2, 10, 0.5},
    // multi-tank process
    {9, 1, 1, 3, 0.07}, {9, 1, 1, 4, 15}, {9, 1, 1, 5, 0}, {9, 1, 1, 7, 7}, {9, 1, 1, 9, 15}, {9, 1, 1, 10, 0.5},
    {9, 2, 1, 3, 0.05}, {9, 2, 1, 4, 15}, {9, 2, 1, 5, 0}, {9, 2, 1, 7, 7}, {9, 2, 1, 9, 15}, {9, 2, 1, 10, 0.5},
    {9, 1, 2, 3, 0.05}, {9, 1, 2, 4, 15}, {9, 1, 2, 5, 0}, {9, 1, 2, 7, 7}, {9, 1, 2, 9, 15}, {9, 1, 2, 10, 0.5},
    {9, 2, 2, 3, 0.07}, {9, 2, 2, 4, 15}, {9, 2, 2, 5, 0}, {9, 2, 2, 7, 7}, {9, 2, 2, 9, 15}, {9, 2, 2, 10, 0.5},
    // single-loop custom process
    {7, 1, 1, 3, 1.01}, {7, 1, 1, 4, 12}, {7, 1, 1, 7, 2.8}, {7, 1, 1, 9, 12}, {7, 1, 1, 10, 0.5},
    // 2 x 2 custom process
    {8, 1, 1, 3, 1},   {8, 1, 1, 4, 10}, {8, 1, 1, 5, 5}, {8, 1, 1, 7, 0}, {8, 1, 1, 9, 12}, {8, 1, 1, 10, 0.5},
    {8, 2, 1, 3, 0.5}, {8, 2, 1, 4, 10}, {8, 2, 1, 5, 5}, {8, 2, 1, 7, 0}, {8, 2, 1, 9, 12}, {8, 2, 1, 10, 0.5},
    {8, 1, 2, 3, 0.5}, {8, 1, 2, 4, 10}, {8, 1, 2, 5, 5}, {8, 1, 2, 7, 0}, {8, 1, 2, 9, 12}, {8, 1, 2, 10, 0.5},
    {8, 2, 2, 3, 1},   {8, 2, 2, 4, 10}, {8, 2, 2, 5, 5}, {8, 2, 2, 7, 0}, {8, 2, 2, 9, 12}, {8, 2, 2, 10, 0.5},
};
// clang-format on

} // namespace corvane::test::defaults
