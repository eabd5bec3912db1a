/*
 * Fills the state reached through controllers(), run() and shell() with known values, and moves
 * parts of it to and from import records. A rich set-up function runs first and overwrites that
 * state in place; an apply function later puts imported records over it, touching just the cells
 * it names. The single-loop half can also copy its models and controllers out into records.
 * Nothing here restores the earlier state, so what one call leaves behind is seen by the next
 * reader.
 */
#pragma once
// Full set-ups of the two custom processes with a value in every cell their settings files carry, each within
// its limits, and what taking an import over does to the state the writers read.
#include "ControllerArrayCells.h"
#include "DamagedNumbers.h"
#include "MimoModelLayout.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "SettingsImport.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane::test {

// A complete single-loop set-up with a value in every cell the file carries, each within its limits.
inline void richSingleLoopState() {
    SisoModelRecord& M = controllers().StoredSisoModel;
    // Clearing first keeps values of an earlier set-up out; cells not assigned below, such as (11,
    // 1), stay 0.
    M.fill(0);
    M(1, 1) = 1; // overdamped schedule
    M(1, 2) = 2; // underdamped linear
    for (int L = 1; L <= 3; ++L) {
        // Each level has a block of nine rows in column 1: L = 1, 2, 3 starts at row 8, 17, 26,
        // and the last row written is 31.
        const int b = 8 + 9 * (L - 1);
        M(2, L) = 20 + 30 * (L - 1);
        M(b, 1) = 2 + 0.5 * L;
        M(b + 1, 1) = 10 * L;
        M(b + 2, 1) = 2.5;
        M(b + 4, 1) = 1.5;
        M(b + 5, 1) = -0.5;
    }
    // The second model is linear, so it has one set of parameters in fixed rows instead of a block
    // per level.
    M(8, 2) = 0.75;
    M(12, 2) = 2;
    M(13, 2) = 1.25;
    M(14, 2) = 30;
    M(15, 2) = 0.5;
    M(16, 2) = 5;
    M(35, 2) = 1;
    // Each inner triple goes down rows 4 to 6 of one column: D puts -10, 10 and 2.5 in (4, 3), (5,
    // 3) and (6, 3).
    const double spans[3][3] = {{0, 100, 45}, {0, 100, 50}, {-10, 10, 2.5}}; // PV, CO, D
    for (int c = 1; c <= 3; ++c)
        for (int r = 0; r < 3; ++r)
            M(4 + r, c) = spans[c - 1][r];
    // These texts must agree with the form codes in M(1, 1) and M(1, 2); change them together.
    run().ModelFormDescription[0] = "Overdamped Nonlinear Schedule Model";
    run().ModelFormDescription[1] = "Underdamped Linear";
    run().ProcessName = "Single Loop Custom Process";
    run().ProcessState.element(PS::SampleTime) = 0.5;
    run().ProcessState.element(PS::SetPoint1) = 55;
    run().ProcessState.element(PS::NoiseSpan1) = 0.25;
    run().HiAlarm1 = 99;
    run().LowAlarm1 = 1;
    shell().AdvancedSettings = true;

    ControllerArray& C = controllers().DAPController;
    C.fill(0);
    C(1, 1) = 1;
    C(2, 1) = 50;
    C(3, 1) = 1.5;
    C(4, 1) = 12.5;
    C(5, 1) = 2.5;
    C(7, 1) = 1;
    C(8, 1) = 3;
    C(11, 1) = 1;
    C(12, 1) = 0.1;
    C(14, 1) = 1;
    for (int L = 1; L <= 3; ++L) {
        // Gives 20, 50 and 80, the same level values as row 2 of the model.
        C(15, L) = 20 + 30 * (L - 1);
        C(16, L) = L;
        C(17, L) = 10 * L;
        C(18, L) = L - 1;
        C(19, L) = 0.1 * L;
    }
    const double ff[6] = {2, 10, 1.5, 0, 5, -1};
    for (int r = 1; r <= 6; ++r) {
        C(r, 4) = ff[r - 1];
        // Column 5 gets half of column 4, so an exchange of the two columns shows in every nonzero
        // row: 10 against 5, for example.
        C(r, 5) = ff[r - 1] / 2;
    }
    C(4, 4) = C(4, 5) = 0; // carried rows are not in the file
    C(1, 6) = 60;
    C(2, 6) = 30;
    C(3, 6) = 2;
    C(4, 6) = 0.5;
    C(5, 6) = 1;
    C(6, 6) = 1;
    C(7, 6) = 10;
    C(8, 6) = -10;
    C(9, 6) = 95;
    C(10, 6) = 5;
    C(11, 6) = 90;
    C(12, 6) = 10;
    C(13, 6) = 1;
    C(14, 6) = 2;
    C(15, 6) = 3;
    for (int k = 1; k <= 9; ++k) {
        // Runs from 1.25 at k = 1 through 0 at k = 6 to -0.75 at k = 9. Column 3 starts at row 2,
        // so (1, 3) keeps its 0.
        C(k, 2) = 1.5 - 0.25 * k;
        if (k > 1)
            C(k, 3) = 0.125 * k;
    }
    C(9, 4) = 3;
    DMCParamTable& D = controllers().DMCParam;
    // Replaces the whole table, not just the entries with last index 7, so parameters set by
    // richMimoState are lost here, and the other way round.
    D = DMCParamTable{};
    D(1, 1, 1, 7) = 0;
    D(1, 1, 3, 7) = 2.5;
    D(1, 1, 4, 7) = 10;
    D(1, 1, 5, 7) = 2;
    D(1, 1, 6, 7) = 0;
    D(1, 1, 7, 7) = 1.5;
    D(1, 1, 8, 7) = 0.5;
    D(1, 1, 12, 7) = 0;
}

// The window's copy of its state in the import records.
inline ImportRecords singleLoopRecordsFromState() {
    // ImportedSettings is not filled here. Handing this result straight to applySingleLoopImport
    // would put default settings over the set point, noise span and alarms.
    ImportRecords r;
    for (int row = 1; row <= 45; ++row)
        for (int c = 1; c <= 4; ++c)
            r.ImportedModel(row, c) = controllers().StoredSisoModel(row, c);
    r.ImportedControllers[0] = controllers().DAPController;
    // The record has no process index, so the table's last index 7 is dropped here and put back by
    // applySingleLoopImport.
    for (int p = 1; p <= 15; ++p)
        r.ImportedDMCParam(1, 1, p) = controllers().DMCParam(1, 1, p, 7);
    return r;
}

// What taking an import over does to the state the writer reads.
inline void applySingleLoopImport(const ImportRecords& r) {
    // Cell by cell, because the single-loop record takes only rows 1 to 45 and columns 1 to 4 of
    // the imported model.
    for (int row = 1; row <= 45; ++row)
        for (int c = 1; c <= 4; ++c)
            controllers().StoredSisoModel(row, c) = r.ImportedModel(row, c);
    controllers().DAPController = r.ImportedControllers[0];
    for (int p = 1; p <= 15; ++p)
        controllers().DMCParam(1, 1, p, 7) = r.ImportedDMCParam(1, 1, p);
    // Sample time, process name and model form descriptions are not taken over; they keep whatever
    // the state held before.
    const auto& s = r.ImportedSettings;
    run().ProcessState.element(PS::SetPoint1) = s.SetPoint1;
    run().ProcessState.element(PS::NoiseSpan1) = s.Noise1;
    run().HiAlarm1 = s.HiAlarm1;
    run().LowAlarm1 = s.LowAlarm1;
    shell().AdvancedSettings = s.AdvancedSettings;
}

// A 2x2 set-up with a value in every cell the file carries, each within its limits: the CO1-to-PV1 channel an
// overdamped schedule, CO2 to PV1 overdamped linear, CO1 to PV2 underdamped linear, CO2 to PV2 an underdamped
// schedule, D1 integrating overdamped, D2 underdamped.
inline void richMimoState() {
    MimoModelRecord& M = controllers().StoredMimoModel;
    M.fill(0);
    // Entry 0 is a filler so that the channel number indexes directly. The array ends at channel
    // 6, so a larger MM::Channels would read past it.
    const int forms[7] = {0, 1, 0, 2, 3, 0, 2};
    for (int c = 1; c <= MM::Channels; ++c) {
        M(MM::FormRow, c) = forms[c];
        M(MM::IntegratorRow, c) = c == MM::D1toPV1 ? 1 : 0;
        for (int L = MM::Low; L <= MM::High; ++L) {
            // Returns a reference into M for the current channel and level, so assigning to P(...)
            // writes the record itself.
            auto P = [&](int p) -> double& { return M(MM::levelRow(L, p), c); };
            // Overdamped and underdamped parameters are both filled in every channel, whatever its
            // form. Channel 2 at L = 3 gets gain 2.75 and Tau1 13.
            P(MM::Gain) = 1 + 0.5 * c + 0.25 * L;
            P(MM::Tau1) = 5.0 * c + L;
            P(MM::Tau2) = 1.5;
            P(MM::Tau3) = 0.5 * L;
            P(MM::DeadTime) = 0.5 * L;
            P(MM::Lead) = -0.25 * c;
            P(MM::NaturalPeriod) = 4.0 + c;
            P(MM::Damping) = 0.25 + 0.125 * L;
            P(MM::UnderdampedTau) = 2.0 * L;
            // Here the level is the column and the channel picks the row, the reverse of the cells
            // written through P. Channel 2 at L = 3 gets 72.
            M(MM::basisRow(c), L) = 20.0 + 25 * (L - 1) + c;
        }
    }
    // Zeros and spans: PV, CO, D of loop 1, then of loop 2.
    const double spans[2][3][3] = {{{0, 100, 45}, {0, 100, 50}, {-10, 10, 2.5}},
                                   {{10, 90, 40}, {5, 95, 30}, {0, 50, 25}}};
    for (int n = 0; n < 2; ++n)
        for (int col = 1; col <= 3; ++col)
            for (int k = 0; k < 3; ++k)
                M((n == 0 ? MM::Var1MinRow : MM::Var2MinRow) + k, col) = spans[n][col - 1][k];
    // Indexed by form code, so the order must follow the codes 0 to 3 used in forms.
    const char* names[4] = {"Overdamped Linear", "Overdamped Nonlinear Schedule Model", "Underdamped Linear",
                            "Underdamped Nonlinear Schedule Model"};
    for (int c = 1; c <= MM::Channels; ++c)
        run().ModelFormDescription[static_cast<size_t>(c - 1)] = names[forms[c]];
    run().ProcessName = "Multi-Loop Custom Process - Models";
    // The local reference shares its name with the scope PS. Lookup before :: skips variables, so
    // PS::SampleTime still finds the element number.
    auto& PS = run().ProcessState;
    PS.element(PS::SampleTime) = 0.5;
    PS.element(PS::SetPoint1) = 55;
    PS.element(PS::SetPoint2) = 40;
    PS.element(PS::NoiseSpan1) = 0.25;
    PS.element(PS::NoiseSpan2) = 0.75;
    run().HiAlarm1 = 99;
    run().LowAlarm1 = 1;
    run().HiAlarm2 = 89.5;
    run().LowAlarm2 = 10.5;
    shell().AdvancedSettings = true;

    for (int n = 1; n <= 2; ++n) {
        // Binds to the controller itself, not to a copy, so the fill and the writes below reach
        // the shared state.
        ControllerArray& C = n == 1 ? controllers().MimoController1 : controllers().MimoController2;
        C.fill(0);
        // n - 1 gives 0 then 1, while 2 - n in row 11 gives 1 then 0, so the two loops differ in
        // these cells.
        C(1, 1) = n - 1;
        C(2, 1) = 40 + n;
        C(3, 1) = 1.5 * n;
        C(4, 1) = 12.5 * n;
        C(5, 1) = 0.5 * n;
        C(7, 1) = n;
        C(8, 1) = n + 1;
        C(11, 1) = 2 - n;
        C(12, 1) = 0.1 * n;
        C(14, 1) = n - 1;
        for (int L = 1; L <= 3; ++L) {
            C(15, L) = 20 + 30 * (L - 1) + n;
            C(16, L) = L + n;
            C(17, L) = 10 * L;
            C(18, L) = L - 1;
            C(19, L) = 0.1 * L;
        }
        const double ff[6] = {2, 10, 1.5, 0, 5, -1};
        for (int r = 1; r <= 6; ++r) {
            // Only column 4 scales with the loop: row 2 holds 10 then 20, while column 5 holds 5
            // in both loops.
            C(r, 4) = ff[r - 1] * n;
            C(r, 5) = ff[r - 1] / 2;
        }
        C(4, 4) = C(4, 5) = 0; // carried rows are not in the file
        for (int k = 1; k <= 9; ++k) {
            C(k, 2) = 1.5 - 0.25 * k + 0.125 * (n - 1);
            if (k > 1)
                C(k, 3) = 0.125 * k;
        }
    }
    // The 2x2 DMC design in loop 1's array.
    ControllerArray& A = controllers().MimoController1;
    // Must come after the loop above, whose fill(0) would erase it. Loop 2's own array keeps 0 in
    // columns 6 and 7.
    A(1, 6) = 60;
    A(2, 6) = 30;
    A(3, 6) = 2;
    A(4, 6) = 0.5;
    A(4, 7) = 1.5;
    A(5, 6) = 1;
    A(5, 7) = 2;
    A(6, 6) = 1;
    for (int m = 1; m <= 2; ++m) {
        // Columns 6 and 7 belong to m = 1 and 2; row 8, for instance, holds -10 and -20.
        const int c = 5 + m;
        A(7, c) = 10;
        A(8, c) = -10 * m;
        A(9, c) = 95 - m;
        A(10, c) = 5 + m;
        A(11, c) = m == 1 ? 90 : 80;
        A(12, c) = m == 1 ? 10 : 20;
        A(13, c) = m;
        A(14, c) = 2 + m;
        A(15, c) = 4 + m;
    }
    DMCParamTable& D = controllers().DMCParam;
    D = DMCParamTable{};
    for (int a = 1; a <= 2; ++a)
        for (int b = 1; b <= 2; ++b) {
            const int k = PK::CustomMimo;
            // The second index decides the form: b = 2 is underdamped with code 2, b = 1
            // overdamped with code 0. Parameters of the form not chosen keep the table's default.
            const bool under = b == 2;
            D(a, b, DMCP::FormCode, k) = under ? 2 : 0;
            D(a, b, DMCP::Gain, k) = 1.5 * a + b;
            D(a, b, DMCP::DeadTime, k) = 0.5 * b;
            D(a, b, DMCP::Lead, k) = 0.25 * a;
            D(a, b, DMCP::Integrator, k) = a == 2 && b == 1 ? 1 : 0;
            if (under) {
                D(a, b, DMCP::NaturalPeriod, k) = 6 + a;
                D(a, b, DMCP::Damping, k) = 0.5;
                D(a, b, DMCP::UnderdampedTau, k) = 2;
            } else {
                D(a, b, DMCP::Tau1, k) = 10 * a;
                D(a, b, DMCP::Tau2, k) = 2;
                D(a, b, DMCP::Tau3, k) = 0.5;
            }
        }
}

// What taking an import over does to the state the writer reads.
inline void applyMimoImport(const ImportRecords& r) {
    controllers().StoredMimoModel = r.ImportedModel;
    // Record 0 also carries the DMC design of both loops, since that lives in loop 1's array.
    controllers().MimoController1 = r.ImportedControllers[0];
    controllers().MimoController2 = r.ImportedControllers[1];
    // Only the four CustomMimo pairs are overwritten; entries of other processes stay as they
    // were.
    for (int a = 1; a <= 2; ++a)
        for (int b = 1; b <= 2; ++b)
            for (int p = 1; p <= 15; ++p)
                controllers().DMCParam(a, b, p, PK::CustomMimo) = r.ImportedDMCParam(a, b, p);
    const auto& s = r.ImportedSettings;
    auto& PS = run().ProcessState;
    PS.element(PS::SetPoint1) = s.SetPoint1;
    PS.element(PS::SetPoint2) = s.SetPoint2;
    PS.element(PS::NoiseSpan1) = s.Noise1;
    PS.element(PS::NoiseSpan2) = s.Noise2;
    run().HiAlarm1 = s.HiAlarm1;
    run().LowAlarm1 = s.LowAlarm1;
    run().HiAlarm2 = s.HiAlarm2;
    run().LowAlarm2 = s.LowAlarm2;
    shell().AdvancedSettings = s.AdvancedSettings;
}

} // namespace corvane::test
