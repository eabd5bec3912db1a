#pragma once
// The shapes in which the default tables are written, and the few operations that put a table into its
// record. Internal to the defaults.
#include "ControllerArrayCells.h"
#include "ControllerRecords.h"

#include <optional>
#include <span>

namespace corvane::Startup::detail {

// One cell (row, column) of a record and its value; a controller array's cell is given by its name.
struct Cell {
    int row;
    int col;
    double value;
    constexpr Cell(int r, int c, double v) : row(r), col(c), value(v) {}
    constexpr Cell(ControllerCell at, double v) : row(at.row), col(at.col), value(v) {}
};

// One cell of the two controller arrays of a two-loop window: loop 1's value, then loop 2's.
struct CellPair {
    int row;
    int col;
    double loop1;
    double loop2;
    constexpr CellPair(ControllerCell at, double v1, double v2) : row(at.row), col(at.col), loop1(v1), loop2(v2) {}
};

// The cells of one level of the three-level PID schedule (row CA::ScheduleBasisRow ... CA::ScheduleFilterRow).
constexpr ControllerCell lowLevel(int row) { return CA::schedule(row, CA::LowLevel); }
constexpr ControllerCell middleLevel(int row) { return CA::schedule(row, CA::MiddleLevel); }
constexpr ControllerCell highLevel(int row) { return CA::schedule(row, CA::HighLevel); }

// Whether a controller array gets the sampled-data coefficients derived from its PI setting, and at which
// sample time: that of its window (StartupDefaults.h).
struct SampledData {
    bool derive;
    double sampleTime;
};
constexpr SampledData derivedAt(double sampleTime) { return {true, sampleTime}; }
inline constexpr SampledData kNoSampledData{false, 0.0};

// Clears all 200 cells, writes the listed cells and then, when asked, derives the velocity form of the same
// PI controller: (1,2) = Kc (1 + T / Ti), (2,2) = -Kc, (2,3) = 1, Ti being cell (4,1) and Kc the gain magnitude
// (3,1) signed by the action (1,1) as the PI law signs it: + reverse acting, - direct acting.
void setController(ControllerArray& a, std::span<const Cell> cells, SampledData sd);
// The same for the two arrays of a two-loop window.
void setControllerPair(ControllerArray& loop1, SampledData sd1, ControllerArray& loop2, SampledData sd2,
                       std::span<const CellPair> cells);

// A value of the DMC table that the initialiser leaves as it is.
inline constexpr std::optional<double> kNotWritten{};

// The step-response parameters written for one channel (CO index, PV index) of a process kind. Parameters
// not in this list (form code, third time constant, lead, underdamped time constant ...) are never written.
struct DMCDefault {
    int co;
    int pv;
    double gain;                      // parameter 3
    double tau1;                      // parameter 4
    std::optional<double> tau2;       // parameter 5
    double deadTime;                  // parameter 7
    double naturalPeriod;             // parameter 9
    double damping;                   // parameter 10
    std::optional<double> integrator; // parameter 12
};

// Writes the listed channels' entries of DMCParam for process kind `kind`; every other entry keeps its value.
void setDMCParam(int kind, std::span<const DMCDefault> channels);

// Clears every cell of a model record and writes the listed cells.
template <typename R> void setRecord(R& r, std::span<const Cell> cells) {
    r.fill(0.0);
    for (const Cell& c : cells)
        r(c.row, c.col) = c.value;
}

} // namespace corvane::Startup::detail
