/*
 * Crops a recording without deleting rows: each history entry names a first and last row of rows_
 * plus the PV and CO values its first point takes. The bracket and the pending start values belong
 * to the shown entry and count from its first row. crop() turns them into the next entry, undo()
 * and redo() step between entries, and show() resets bracket and start values at each step. Saving
 * and handing back read the bracketed rows, with the pending values in place of the first row's
 * own.
 */
#include "GraphicEdit.h"

#include "GeneralFunctions.h"

#include <algorithm>

namespace corvane::plot {

int PointIndexAtTime(const double* times, int n, double t) {
    if (n <= 0)
        return -1;
    if (t <= times[0])
        return 0;
    if (t >= times[n - 1])
        return n - 1;
    // Needs ascending times. The nearer neighbour wins and a tie goes to the earlier point:
    // between times 0 and 10, t = 5 gives the first and t = 6 the second.
    for (int i = 1; i < n; ++i)
        if (times[i - 1] < t && t <= times[i])
            return (t - times[i - 1] > times[i] - t) ? i : i - 1;
    return n - 1;
}

// Both limits are allowed values; beyond them the result lies one step inside. With 0 to 100 and
// step 1, 120 becomes 99, -5 becomes 1 and 100 stays. Over axis 1 the height is ignored and the
// low end is taken.
double clampYss(double y, int axisUnder, double min0, double max0, double pvStep) {
    if (axisUnder == 1)
        return min0 + pvStep;
    if (y > max0)
        return max0 - pvStep;
    if (y >= min0)
        return y;
    return min0 + pvStep;
}

// Here the limits themselves are not allowed: with 0 to 100 and step 1, 0 becomes 1 and 100
// becomes 99. Over axis 0 the high end is taken.
double clampUss(double y, int axisUnder, double min1, double max1, double coStep) {
    if (axisUnder == 0)
        return max1 - coStep;
    if (y <= min1)
        return min1 + coStep;
    if (y < max1)
        return y;
    return max1 - coStep;
}

void GraphicEdit::setUp(std::vector<EditRow> rows, const std::string& title) {
    rows_ = std::move(rows);
    // Drops every crop of the previous recording before entry 0 is filled with the whole row
    // range.
    history_ = {};
    Entry& e = history_[0];
    e.first = 0;
    e.last = static_cast<int>(rows_.size()) - 1;
    e.title = title;
    e.yss = rows_.empty() ? 0.0 : rows_.front().pv;
    e.uss = rows_.empty() ? 0.0 : rows_.front().co;
    top_ = 0;
    cropped_ = false;
    saved_ = false;
    // Comes after entry 0 is complete, since show() copies its start values and derives the
    // bracket from its rows.
    show(0);
}

int GraphicEdit::points() const { return rows_.empty() ? 0 : shown().last - shown().first + 1; }

double GraphicEdit::time(int i) const { return rows_[static_cast<std::size_t>(shown().first + i)].time; }

// Point 0 answers with the entry's start value, so an edited start survives a crop while the row
// keeps its recorded value.
double GraphicEdit::pv(int i) const {
    return i == 0 ? shown().yss : rows_[static_cast<std::size_t>(shown().first + i)].pv;
}

double GraphicEdit::co(int i) const {
    return i == 0 ? shown().uss : rows_[static_cast<std::size_t>(shown().first + i)].co;
}

void GraphicEdit::setStart(int i) {
    // The start stays at least one point before the end. Moving it also replaces the pending start
    // values with those of the new point, so earlier edits to them are lost.
    bracket_[0] = std::clamp(i, 0, std::max(0, bracket_[1] - 1));
    yss_ = pv(bracket_[0]);
    uss_ = co(bracket_[0]);
}

// With ten points and start 3 the end is held between 4 and 9. The inner min keeps the lower bound
// from passing the upper one when only one point is shown.
void GraphicEdit::setEnd(int i) { bracket_[1] = std::clamp(i, std::min(bracket_[0] + 1, points() - 1), points() - 1); }

bool GraphicEdit::canCrop() const {
    if (pos_ >= kMaxCrops || points() < 2)
        return false;
    if (start() > 0 || end() < points() - 1)
        return true;
    // Reached only when the bracket spans everything, so a changed start value alone can justify a
    // crop. Comparing as float ignores differences too small for single precision.
    return static_cast<float>(pv(0)) != static_cast<float>(yss_) ||
           static_cast<float>(co(0)) != static_cast<float>(uss_);
}

bool GraphicEdit::crop(const std::string& title) {
    if (!canCrop())
        return false;
    const Entry from = shown();
    const int n = pos_ + 1;
    Entry& e = history_[static_cast<std::size_t>(n)];
    // Bracket positions become row numbers: with rows 100 to 199 shown, a bracket of 10 to 50
    // stores 110 to 150.
    e.first = from.first + start();
    e.last = from.first + end();
    e.title = title;
    e.yss = yss_;
    e.uss = uss_;
    // Lowering the top to the new entry cuts off any entries that were undone before this crop.
    top_ = n;
    show(n);
    cropped_ = true;
    return true;
}

bool GraphicEdit::undo() {
    if (!canUndo())
        return false;
    show(pos_ - 1);
    return true;
}

bool GraphicEdit::redo() {
    if (!canRedo())
        return false;
    show(pos_ + 1);
    return true;
}

void GraphicEdit::show(int k) {
    // Must be set first, because points() and the start values below are read from the entry it
    // selects.
    pos_ = k;
    bracket_ = {0, std::max(0, points() - 1)};
    yss_ = shown().yss;
    uss_ = shown().uss;
}

std::pair<int, int> GraphicEdit::savedRows() const { return {shown().first + start(), shown().first + end()}; }

std::string GraphicEdit::fileText() const {
    using GeneralFunctions::FormatDataFileValue;
    std::string out = "Corvane Version 3.7\r\nGraphical Editor Output\r\n\r\n"
                      "Time   Manipulated     Process\r\n"
                      "       Variable      Variable\r\n";
    const auto [a, b] = savedRows();
    for (int r = a; r <= b; ++r) {
        const EditRow& row = rows_[static_cast<std::size_t>(r)];
        // The first saved row carries the pending start values. The columns run time, CO, PV,
        // matching the heading.
        const double co = r == a ? uss_ : row.co;
        const double pv = r == a ? yss_ : row.pv;
        out += FormatDataFileValue(row.time) + '\t' + FormatDataFileValue(co) + '\t' + FormatDataFileValue(pv);
        // Rows are separated rather than ended, so the text has no line break after its last row.
        if (r < b)
            out += "\r\n";
    }
    return out;
}

void GraphicEdit::markSaved() {
    // Copied before pos_ changes, as shown() depends on it. The saved state becomes the new base
    // for altered(), and the older crops can no longer be reached.
    history_[0] = shown();
    pos_ = 0;
    top_ = 0;
    cropped_ = false;
    saved_ = true;
}

void GraphicEdit::checkSavedState() {
    const Entry& newest = history_[static_cast<std::size_t>(top_)];
    const bool same = start() == 0 && end() == points() - 1 &&
                      static_cast<float>(yss_) == static_cast<float>(newest.yss) &&
                      static_cast<float>(uss_) == static_cast<float>(newest.uss);
    // This check can only withdraw the saved mark, never grant it; markSaved() does that.
    if (!same)
        saved_ = false;
}

bool GraphicEdit::altered() const {
    const Entry& base = history_[0];
    // Measured against entry 0, whereas checkSavedState() takes its start values from the newest
    // entry.
    return pos_ != 0 || start() != 0 || end() != points() - 1 ||
           static_cast<float>(yss_) != static_cast<float>(base.yss) ||
           static_cast<float>(uss_) != static_cast<float>(base.uss);
}

std::vector<std::array<double, 3>> GraphicEdit::handBack() const {
    std::vector<std::array<double, 3>> out;
    // Each triple holds time, CO, PV, with the pending values at the start point as in fileText().
    for (int i = start(); i <= end(); ++i)
        out.push_back({time(i), i == start() ? uss_ : co(i), i == start() ? yss_ : pv(i)});
    return out;
}

} // namespace corvane::plot
