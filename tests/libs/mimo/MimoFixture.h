#pragma once
// A private copy of the two-by-two library with its own process state record, and a model record builder.
#include "CorvMimo.h"
#include "LibraryRecords.h"
#include "PrivateLibrary.h"

#include <array>
#include <cmath>
#include <memory>

namespace mimotest {

using SetmimoFn = decltype(SETMIMO);
using GetmimoFn = decltype(GETMIMO);
using SetsignmFn = decltype(SETSIGNM);
using MimoFn = decltype(MIMO);
using SptimemFn = decltype(SPTIMEM);

// Element numbers of the process state record.
enum : int {
    SimTime = 2,
    SampleTime = 3,
    IntegrationStep = 4,
    SetPoint1 = 5,
    SetPoint2 = 6,
    D1Output = 8,
    D2Output = 9,
    NoiseSpan1 = 10,
    CO1 = 11,
    Valve1 = 12,
    PV1 = 13,
    D1 = 14,
    RelativeGain = 19,
    CO1Min = 20,
    CO1Max = 21,
    Gain11 = 29,
    NoiseSpan2 = 30,
    CO2 = 31,
    Valve2 = 32,
    PV2 = 33,
    D2 = 34,
    Out11 = 35,
    Out12 = 36,
    Out21 = 37,
    Out22 = 38,
    Gain12 = 39,
    CO2Min = 40,
    CO2Max = 41,
    Gain22 = 48,
    Gain21 = 49,
};

// Parameter rows of level 1 (add 9 for level 2, 18 for level 3).
enum : int {
    RowGain = 15,
    RowT1 = 16,
    RowT2 = 17,
    RowT3 = 18,
    RowDeadTime = 19,
    RowLead = 20,
    RowPeriod = 21,
    RowDamping = 22,
    RowTu = 23,
    RowIntegrator = 42,
};

// The 50 x 8 model record, column by column, with every range 0 to 100 starting at 50 and every channel a
// zero-gain overdamped linear form.
struct Model {
    std::array<double, 400> cells{};
    Model() {
        for (int col = 1; col <= 3; ++col)
            for (int base : {8, 11}) {
                at(base, col) = 0;
                at(base + 1, col) = 100;
                at(base + 2, col) = 50;
            }
    }
    double& at(int row, int col) { return cells[static_cast<std::size_t>((row - 1) + 50 * (col - 1))]; }
    // Sets a parameter row of channel c at all three levels.
    void all(int row, int c, double v) {
        at(row, c) = v;
        at(row + 9, c) = v;
        at(row + 18, c) = v;
    }
    void levels(int row, int c, double v1, double v2, double v3) {
        at(row, c) = v1;
        at(row + 9, c) = v2;
        at(row + 18, c) = v3;
    }
    void basis(int c, double b1, double b2, double b3) {
        at(1 + c, 1) = b1;
        at(1 + c, 2) = b2;
        at(1 + c, 3) = b3;
    }
    // Minimum, maximum and start of PV (col 1), CO (2) or D (3) of variable 1 or 2.
    void range(int variable, int col, double lo, double hi, double start) {
        const int base = variable == 1 ? 8 : 11;
        at(base, col) = lo;
        at(base + 1, col) = hi;
        at(base + 2, col) = start;
    }
};

struct Mimo {
    Mimo() : lib(std::make_unique<corvane::test::PrivateLibrary>(QStringLiteral(CORVMIMO_PATH))) {
        setmimo = lib->symbol<SetmimoFn>("SETMIMO");
        getmimo = lib->symbol<GetmimoFn>("GETMIMO");
        setsignm = lib->symbol<SetsignmFn>("SETSIGNM");
        mimo = lib->symbol<MimoFn>("MIMO");
        sptimem = lib->symbol<SptimemFn>("SPTIMEM");
        ps[SampleTime] = 1;
        ps[IntegrationStep] = 1;
    }
    bool ready() const { return lib->loaded() && setmimo && getmimo && setsignm && mimo; }
    void setModel(Model& m) { setmimo(m.cells.data()); }
    void step() { mimo(ps.data(), &type1, &type2); }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            step();
    }
    void initialise() {
        ps[SimTime] = 0;
        step();
    }
    // Model in, then the initialisation, as the window does when it loads.
    void load(Model& m) {
        setModel(m);
        initialise();
    }
    // Sends a signal table in which only the given rows (1-6) are set; columns 1 to 10 per row.
    void sendSignals(const std::array<std::array<double, 10>, 6>& rows) {
        std::array<double, 96> table = corvane::test::SignalTable(rows);
        setsignm(table.data());
    }
    bool allFinite() const { return corvane::test::AllFinite(ps); }
    // Every element the library writes: 2-6, 8, 9, 11-21, 29, 31-41, 48 and 49.
    bool writtenFinite() const {
        for (int e = 0; e < 70; ++e) {
            const bool written = (e >= 2 && e <= 6) || e == 8 || e == 9 || (e >= 11 && e <= 21) || e == 29 ||
                                 (e >= 31 && e <= 41) || e == 48 || e == 49;
            if (written && !std::isfinite(ps[static_cast<std::size_t>(e)]))
                return false;
        }
        return true;
    }

    std::unique_ptr<corvane::test::PrivateLibrary> lib;
    SetmimoFn* setmimo = nullptr;
    GetmimoFn* getmimo = nullptr;
    SetsignmFn* setsignm = nullptr;
    MimoFn* mimo = nullptr;
    SptimemFn* sptimem = nullptr;
    std::array<double, 70> ps{};
    double type1 = 0, type2 = 0;
};

using Row = std::array<double, 10>;

} // namespace mimotest
