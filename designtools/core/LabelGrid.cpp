/*
 * Holds the labelling grid's numbers and column headers and applies each command to them, keeping
 * undo states as full copies. Cells live in one fixed block for the largest grid, and setSize
 * moves the visible bounds while emptying whatever drops out. A data command changes cells, clears
 * dataSaved and calls RecordUndoSnapshot, which puts the new state at the front of the history and
 * refreshes the Undo and Redo groups. The label methods change headers without recording.
 * StepUndoHistory walks that history and copies a state back.
 */
#include "LabelGrid.h"

#include "CommonProc.h"
#include "GeneralFunctions.h"
#include "NumberText.h"
#include "TimeTexts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane::labelgrid {

namespace {
// A number cannot serve as the empty mark since any finite value may be data; setCell turns
// non-finite input into this mark.
constexpr double kEmpty = std::numeric_limits<double>::quiet_NaN();

// NaN compares unequal even to itself, so a comparison with kEmpty would never succeed.
bool isEmpty(double v) { return std::isnan(v); }

Cell toCell(double v) { return isEmpty(v) ? Cell{} : Cell{v}; }
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Command groups.

void CommandGroups::set(const CommandArgs& a) {
    // The order must match the Group enumeration, because the loop uses the position as the
    // group's index.
    const std::optional<bool> args[kGroups] = {a.EditData, a.SaveDone, a.Select, a.Insert, a.Copy,
                                               a.Delete,   a.Paste,    a.Series, a.Undo,   a.Redo};
    for (int g = 0; g < kGroups; ++g) {
        // A group's own argument wins over All. With All = false and EditData = true, EditData
        // goes on and the remaining groups go off, unless they have arguments of their own.
        const std::optional<bool> v = args[g] ? args[g] : a.All;
        if (v)
            on_[static_cast<std::size_t>(g)] = *v;
    }
}

// This text is for display and may carry fewer digits than the number; exactText is the one used
// for copying.
std::string shownText(const Cell& c) { return c ? GeneralFunctions::FormatByMagnitude(*c) : std::string(); }

std::string exactText(const Cell& c) { return c ? GeneralFunctions::FormatDataFileValue(*c) : std::string(); }

// An empty answer is final and gives 0 even when min is larger; the insert commands do nothing for
// 0. The other failures return a value to preset the next prompt with.
BoundedAnswer boundedAnswer(std::string_view answer, int min, int max, int preset) {
    if (answer.empty())
        return {0, {}};
    const std::optional<double> v = numtext::parse(answer);
    if (!v)
        return {preset, "The value you entered is non-numeric."};
    // Limits are tested before rounding, so with max 10 the answer 10.4 is refused, though it
    // would round to 10.
    if (*v > max)
        return {max, "The value exceeds the maximum value of " + StringProcessor::signedNumber(max) + "."};
    if (*v < min)
        return {min, "The value is less than the minimum value of " + StringProcessor::signedNumber(min) + "."};
    // For example, 2.5 gives 2 and 3.5 gives 4. The range tests above keep the conversion to int
    // from overflowing.
    return {static_cast<int>(std::nearbyint(*v)), {}}; // halves to even in the default rounding mode
}

// ---------------------------------------------------------------------------------------------------------------
// Cells and size.

class LabelGrid::Writer final : public StringProcessor::CellWriter {
  public:
    // The grid owns its writer and cannot be copied, so the reference stays valid for the writer's
    // whole life.
    explicit Writer(LabelGrid& g) : g_(g) {}
    // Pasting past the edge does not enlarge the grid; a caller that wants room must resize first.
    void writeCell(int row, int col, double value) override {
        if (row >= 0 && row < g_.rows() && col >= 0 && col < g_.cols())
            g_.setCell(row, col, value);
    }
    // Moves the current cell without touching the selection's other corner. The inner max keeps
    // the clamp range valid when the grid has no rows or columns.
    void setCurrentCell(int row, int col) override {
        g_.cursor.row = std::clamp(row, 0, std::max(0, g_.rows() - 1));
        g_.cursor.col = std::clamp(col, 0, std::max(0, g_.cols() - 1));
    }

  private:
    LabelGrid& g_;
};

// Space for 5000 x 35 = 175,000 cells is taken once, so a resize never moves cells and at(r, c)
// stays the same for every grid size.
LabelGrid::LabelGrid()
    : cells_(static_cast<std::size_t>(kMaxRows) * kMaxCols, kEmpty), writer_(std::make_unique<Writer>(*this)) {}

// A position outside the grid reads as empty, so callers cannot tell it from an empty cell inside.
Cell LabelGrid::cell(int r, int c) const {
    if (r < 0 || r >= rows_ || c < 0 || c >= cols_)
        return {};
    return toCell(cells_[at(r, c)]);
}

void LabelGrid::setCell(int r, int c, const Cell& v) {
    if (r < 0 || r >= rows_ || c < 0 || c >= cols_)
        return;
    cells_[at(r, c)] = v && std::isfinite(*v) ? *v : kEmpty;
}

// The clearing loop compares new bounds with the old rows_ and cols_, so it must run before they
// are updated. Going from 4 x 3 to 2 x 2 empties rows 2 and 3 of the first two columns and all
// four rows of the third.
void LabelGrid::setSize(int rows, int cols) {
    rows = std::clamp(rows, 0, kMaxRows);
    cols = std::clamp(cols, 0, kMaxCols);
    // Cells that leave the grid are emptied, so a later enlargement brings empty cells.
    for (int c = 0; c < kMaxCols; ++c)
        for (int r = (c < cols ? rows : 0); r < (c < cols_ ? rows_ : 0); ++r)
            cells_[at(r, c)] = kEmpty;
    rows_ = rows;
    cols_ = cols;
    // Headers beyond the new width are lost with their labels, and added columns start blank.
    headers_.resize(static_cast<std::size_t>(cols));
    clampCursor();
}

// On a grid without rows or columns the corners become 0, so a cursor at (0, 0) does not prove
// that a cell exists there.
void LabelGrid::clampCursor() {
    const int lastRow = std::max(0, rows_ - 1), lastCol = std::max(0, cols_ - 1);
    cursor.row = std::clamp(cursor.row, 0, lastRow);
    cursor.rowSel = std::clamp(cursor.rowSel, 0, lastRow);
    cursor.col = std::clamp(cursor.col, 0, lastCol);
    cursor.colSel = std::clamp(cursor.colSel, 0, lastCol);
}

std::vector<std::string> LabelGrid::captions() const {
    std::vector<std::string> out;
    out.reserve(headers_.size());
    for (const Header& h : headers_)
        out.push_back(h.caption);
    return out;
}

// ---------------------------------------------------------------------------------------------------------------
// Loading.

void LabelGrid::reset() {
    // Shrinking to nothing empties cells and headers in one call. The undo position -1 stands for
    // a history without any state, not even the current one.
    setSize(0, 0);
    history_.clear();
    undoPosition_ = -1;
    cursor = Cursor{};
    editRow = editCol = 0;
    dataSaved = true;
    groups = CommandGroups{};
}

// The loop starts at 1 to keep the first header. Cells and history are untouched here; load()
// replaces them.
void LabelGrid::resetForLoad() {
    for (std::size_t i = 1; i < headers_.size(); ++i)
        headers_[i] = Header{};
    dataSaved = true;
    groups.set({.All = false, .EditData = true, .SaveDone = true});
}

bool LabelGrid::load(int rows, int cols, const std::function<double(int r, int c)>& value,
                     const std::array<int, 3>& labelColumns, bool edited) {
    // Sizes are checked before anything is altered, so a false return leaves the old grid intact.
    rows = std::min(rows, kMaxRows);
    cols = std::min(cols, kMaxCols);
    if (rows <= 0 || cols <= 0)
        return false;
    // Copied before the fill below, which blanks this header too.
    const Header first = headers_.empty() ? Header{} : headers_.front();
    setSize(rows, cols);
    if (edited) {
        std::fill(headers_.begin(), headers_.end(), Header{});
        headers_.front() = first;
    }
    // Label columns count from 1, so 0 or a negative number means that the label has no column.
    // Labels go on after the clearing and may replace the kept first header. If two labels name
    // the same column, the later one stays.
    for (int j = 0; j < 3; ++j) {
        const int c = labelColumns[static_cast<std::size_t>(j)] - 1;
        if (c >= 0 && c < cols_)
            headers_[static_cast<std::size_t>(c)] = Header{std::string(kLabelNames[static_cast<std::size_t>(j)]), true};
    }
    // The source counts from 1 and the grid from 0. setCell turns values that are not finite into
    // empty cells.
    for (int c = 0; c < cols_; ++c)
        for (int r = 0; r < rows_; ++r)
            setCell(r, c, value(r + 1, c + 1));
    cursor = Cursor{};
    editRow = editCol = 0;
    // The loaded grid becomes the sole history entry, the base that the first edit can be undone
    // to. Without it, that edit would have no earlier state.
    ClearUndoHistory();
    RecordUndoSnapshot();
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Labels.

void LabelGrid::swapHeaders(int s, int t) {
    // Swaps captions and raised looks but not the cells below them, and records no undo state.
    if (s < 0 || t < 0 || s >= cols_ || t >= cols_)
        return;
    std::swap(headers_[static_cast<std::size_t>(s)], headers_[static_cast<std::size_t>(t)]);
}

void LabelGrid::chooseLabel(int clicked, int k) {
    if (clicked < 0 || clicked >= cols_ || k < 0 || k > 2)
        return;
    const std::string label(kLabelNames[static_cast<std::size_t>(k)]);
    // Kept as a copy for the column that gives up the label, which makes this an exchange. If Time
    // is on column 0 and is chosen on column 2, labelled Process Variable, column 0 becomes
    // Process Variable. When no column has the label, the old header is simply overwritten.
    const Header old = headers_[static_cast<std::size_t>(clicked)];
    for (Header& h : headers_)
        if (h.caption == label) {
            h = old;
            break;
        }
    headers_[static_cast<std::size_t>(clicked)] = Header{label, true};
}

// Moves a label that is already on some column by exchanging the two headers; unlike chooseLabel,
// it never introduces one. Letters are compared exactly, so a lower-case t is no label key.
void LabelGrid::LabelColumnByKey(char letter, int column) {
    if (column < 0 || column >= cols_)
        return;
    for (std::size_t i = 0; i < kLabelKeys.size(); ++i) {
        if (kLabelKeys[i] != letter)
            continue;
        const std::string label(kLabelNames[i]);
        for (int j = 0; j < cols_; ++j)
            if (headers_[static_cast<std::size_t>(j)].caption == label) {
                headers_[static_cast<std::size_t>(j)] = headers_[static_cast<std::size_t>(column)];
                headers_[static_cast<std::size_t>(column)] = Header{label, true};
            }
        return;
    }
}

// Requires the full caption, while graphicColumns is content with the first letter and reports 0
// instead of -1 for a missing label.
std::array<int, 3> LabelGrid::labelColumns() const {
    std::array<int, 3> out{-1, -1, -1};
    for (int i = 0; i < cols_; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            if (headers_[static_cast<std::size_t>(i)].caption == kLabelNames[j])
                out[j] = i + 1;
    return out;
}

// Empty cells are left out, so two times that are neighbours in this list may have empty rows
// between them in the grid.
std::optional<int> LabelGrid::timeDecimals(int c) const {
    std::vector<double> times;
    for (int r = 0; r < rows_; ++r)
        if (const Cell v = cell(r, c))
            times.push_back(*v);
    return timetexts::distinctDecimals(times);
}

std::array<int, 3> LabelGrid::graphicColumns() const {
    std::array<int, 3> out{0, 0, 0};
    for (int i = 0; i < cols_; ++i) {
        const std::string& c = headers_[static_cast<std::size_t>(i)].caption;
        // The three labels begin with different letters, so the first match settles the column. A
        // blank caption has an empty first part and matches none. If several columns share a
        // letter, the rightmost is reported.
        for (std::size_t j = 0; j < 3; ++j)
            if (c.substr(0, 1) == kLabelNames[j].substr(0, 1)) {
                out[j] = i + 1;
                break;
            }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------------------------
// Editing commands.

void LabelGrid::selectMode(int index) {
    // The old corners are copied first because the cases overwrite the cursor they are computed
    // from.
    const Cursor read = cursor;
    switch (index) {
    case 0:
        cursor.highlight = false;
        cursor.colSel = read.col;
        cursor.rowSel = read.row;
        break;
    case 1:
        // Row mode keeps both row corners and stretches the columns over the full width, so a
        // selection of several rows stays one. Case 2 does the same for columns.
        cursor = Cursor{read.row, 0, read.rowSel, cols_ - 1, true};
        break;
    case 2:
        cursor = Cursor{0, read.col, rows_ - 1, read.colSel, true};
        break;
    case 3:
        cursor = Cursor{0, 0, rows_ - 1, cols_ - 1, true};
        break;
    default:
        return;
    }
    // On an empty grid the cases above produce corners of -1, which this brings back to 0.
    clampCursor();
    CommandArgs a = standardArgs();
    // A series runs down a single column, so the command is offered when the column selection is
    // one wide.
    if (index == 2)
        a.Series = cursor.col == cursor.colSel;
    groups.set(a);
}

CommandArgs LabelGrid::standardArgs() const {
    // The groups not named here keep their state because All is not given. With three states in
    // the history and position 1, both Undo and Redo are on; at position 0 Redo is off.
    return CommandArgs{.Copy = true,
                       .Delete = true,
                       .Paste = true,
                       .Series = false,
                       .Undo = UndoPosition() < UndoOldest(),
                       .Redo = UndoPosition() > 0};
}

void LabelGrid::insertRows(int n) {
    // A request beyond the remaining room is cut down to it, so a full grid makes this a no-op
    // without an undo state.
    n = std::clamp(n, 0, kMaxRows - rows_);
    if (n < 1)
        return;
    const Cursor read = cursor;
    const int at = std::clamp(editRow, 0, rows_);
    // Enlarging comes first: the new empty rows appear at the bottom, and the loop then shifts the
    // existing rows down into them.
    setSize(rows_ + n, cols_);
    // Works from the bottom up so that no row is overwritten before it has moved. Inserting 2 rows
    // at row 1 of a 4-row grid moves row 3 to 5, 2 to 4 and 1 to 3, leaving rows 1 and 2 empty.
    for (int c = 0; c < cols_; ++c)
        for (int i = rows_ - 1; i >= at + n; --i) {
            cells_[this->at(i, c)] = cells_[this->at(i - n, c)];
            cells_[this->at(i - n, c)] = kEmpty;
        }
    // A selection dragged upwards has its corners exchanged first, so the new selection extends n
    // rows down from its upper end.
    if (read.rowSel < read.row) {
        cursor.row = read.rowSel;
        cursor.col = read.colSel;
        cursor.colSel = read.col;
    }
    cursor.rowSel = cursor.row + n - 1;
    clampCursor();
    dataSaved = false;
    RecordUndoSnapshot();
}

void LabelGrid::insertColumns(int n) {
    n = std::clamp(n, 0, kMaxCols - cols_);
    if (n < 1)
        return;
    const Cursor read = cursor;
    const int at = std::clamp(editCol, 0, cols_);
    setSize(rows_, cols_ + n);
    if (read.colSel < read.col) {
        cursor.row = read.rowSel;
        cursor.col = read.colSel;
        cursor.rowSel = read.row;
    }
    cursor.colSel = cursor.col + n - 1;
    // Runs from the right for the same reason as the row insert from the bottom. Headers travel
    // with their cells, and the inserted columns get blank ones.
    for (int k = cols_ - 1; k >= at + n; --k) {
        for (int r = 0; r < rows_; ++r) {
            cells_[this->at(r, k)] = cells_[this->at(r, k - n)];
            cells_[this->at(r, k - n)] = kEmpty;
        }
        headers_[static_cast<std::size_t>(k)] = headers_[static_cast<std::size_t>(k - n)];
        headers_[static_cast<std::size_t>(k - n)] = Header{};
    }
    clampCursor();
    dataSaved = false;
    RecordUndoSnapshot();
}

DeleteKind LabelGrid::deleteKind() const {
    // A selection as tall as the grid means whole columns, and one as wide means whole rows. In a
    // one-row grid even a single cell therefore counts as a column. An empty grid gives Cells,
    // since the clamped cursor still spans 1, not 0.
    const bool allColumns = cursor.c2() - cursor.c1() + 1 == cols_;
    const bool allRows = cursor.r2() - cursor.r1() + 1 == rows_;
    if (allRows && allColumns)
        return DeleteKind::Grid;
    if (allRows)
        return DeleteKind::Columns;
    if (allColumns)
        return DeleteKind::Rows;
    return DeleteKind::Cells;
}

void LabelGrid::deleteWhole(DeleteKind kind) {
    // The bounds are copied because setSize clamps the cursor and would change them midway.
    const int r1 = cursor.r1(), r2 = cursor.r2(), c1 = cursor.c1(), c2 = cursor.c2();
    if (kind == DeleteKind::Cells) {
        // clearSelection records its own undo state, so going on to the end would record a second
        // one.
        clearSelection();
        return;
    }
    if (kind == DeleteKind::Grid) {
        // Passing through size 0 empties all cells and headers; the grid that remains has two
        // empty rows and the three labelled columns.
        setSize(0, 0);
        setSize(2, 3);
        for (int j = 0; j < 3; ++j)
            headers_[static_cast<std::size_t>(j)] = Header{std::string(kLabelNames[static_cast<std::size_t>(j)]), true};
    } else if (kind == DeleteKind::Columns) {
        const int n = c2 - c1 + 1;
        // Labels of the deleted columns move to the first unlabelled header; those that find none are parked.
        std::vector<std::string> parked(1);
        auto hd = [this](int i) -> Header& { return headers_[static_cast<std::size_t>(i)]; };
        for (int j = c1; j <= c2; ++j) {
            for (int k = 0; k < cols_ && !hd(j).caption.empty(); ++k) {
                if (hd(k).caption.empty()) {
                    hd(k) = hd(j);
                } else if (k == cols_ - 1) {
                    // The list starts with one blank slot, which the first parked label fills;
                    // later ones are appended.
                    auto slot = std::find(parked.begin(), parked.end(), std::string());
                    if (slot == parked.end())
                        parked.push_back(hd(j).caption);
                    else
                        *slot = hd(j).caption;
                } else {
                    continue;
                }
                // Reached after a move or a parking, not while still searching. Blanking this
                // header ends the inner loop through its condition.
                hd(j) = Header{};
            }
        }
        // Columns right of the gap move left in ascending order, so each is read before it is
        // overwritten. Deleting columns 1 and 2 of five copies 3 to 1 and 4 to 2, and setSize then
        // drops the last two.
        for (int k = c1; k <= cols_ - 1 - n; ++k) {
            hd(k) = hd(k + n);
            hd(k + n) = Header{};
            for (int r = 0; r < rows_; ++r)
                cells_[at(r, k)] = cells_[at(r, k + n)];
        }
        setSize(rows_, cols_ - n);
        // At least three columns remain, enough for the three labels.
        if (cols_ < 3) {
            setSize(rows_, 3);
            // The parked labels go onto the last columns in their order; any beyond the grid are dropped.
            const int m = static_cast<int>(parked.size());
            for (int s = 1; s <= m; ++s) {
                // Two parked labels go to columns 1 and 2, three to columns 0 to 2. With more than
                // three the first positions are negative and are skipped.
                const int c = 3 - m + s - 1;
                if (c >= 0 && c < cols_)
                    hd(c) = Header{parked[static_cast<std::size_t>(s - 1)], true};
            }
        }
    } else {
        // Rows below the gap move up; the leftover copies at the bottom are emptied by setSize.
        const int n = r2 - r1 + 1;
        for (int j = r1; j <= rows_ - 1 - n; ++j)
            for (int k = 0; k < cols_; ++k)
                cells_[at(j, k)] = cells_[at(j + n, k)];
        setSize(rows_ - n, cols_);
    }
    clampCursor();
    // Must come before the snapshot: it sets Undo and Redo from the old history position, and
    // recording then corrects them for the new one.
    selectMode(0);
    RecordUndoSnapshot();
    dataSaved = false;
}

void LabelGrid::clearSelection() {
    for (int c = cursor.c1(); c <= cursor.c2(); ++c)
        for (int r = cursor.r1(); r <= cursor.r2(); ++r)
            setCell(r, c, {});
    // A state is recorded even if the selected cells were already empty. The selection itself
    // stays.
    RecordUndoSnapshot();
    dataSaved = false;
}

std::string LabelGrid::copyText() const {
    std::string out;
    for (int r = cursor.r1(); r <= cursor.r2(); ++r)
        for (int c = cursor.c1(); c <= cursor.c2(); ++c) {
            // Exact texts keep the digits that the display drops. An empty cell adds no text but
            // keeps its TAB, so the columns stay aligned when pasted.
            out += exactText(cell(r, c));
            out += c < cursor.c2() ? "\t" : "\r\n";
        }
    return out;
}

// Writing through this records no undo state and leaves dataSaved alone; the caller does both once
// the paste is complete.
StringProcessor::CellWriter& LabelGrid::pasteWriter() { return *writer_; }

// ---------------------------------------------------------------------------------------------------------------
// In-cell edit.

CommitOutcome LabelGrid::commitEdit(int r, int c, std::string_view text, bool commaIsDecimal) {
    CommitOutcome out;
    const Cell old = cell(r, c);
    // The displayed text can be rounded, so storing it back unedited would cost the cell its
    // hidden digits.
    if (old && text == shownText(old))
        return out; // the box still shows the cell's number: nothing was edited
    Cell now = old;
    if (const std::optional<double> v = numtext::typedNumber(text, commaIsDecimal)) {
        now = *v;
        out.kind = CommitOutcome::Kind::Stored;
    } else if (!old) {
        // The cell had no number and gets none, so the comparison further down finds no change and
        // nothing is recorded.
        out.kind = CommitOutcome::Kind::EmptyStaysEmpty;
        out.message = "Invalid Data:  Please replace empty cells with numeric data.";
    } else if (text.empty()) {
        now.reset();
        out.kind = CommitOutcome::Kind::Emptied;
        out.message = "Invalid Data: Please replace empty cells with numeric data.";
    } else {
        // Returns before setCell, so the cell keeps its old number.
        out.kind = CommitOutcome::Kind::Refused;
        out.message = "Invalid Data: Please enter numeric data only.";
        return out;
    }
    setCell(r, c, now);
    // Compares with what was really stored, since setCell may turn the value into an empty cell.
    // Typing the same number in another notation gives Stored with recorded false.
    if (cell(r, c) != old) {
        RecordUndoSnapshot();
        dataSaved = false;
        out.recorded = true;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------------------------
// Series.

SeriesProposal LabelGrid::proposeSeries(int col, int first, int last) const {
    SeriesProposal p;
    if (first > last)
        std::swap(first, last);
    // Without a first number there is no start, so the proposal stays at 0 and 0 and is marked
    // invalid.
    const Cell head = cell(first, col);
    if (!head) {
        p.invalid = true;
        return p;
    }
    p.start = *head;
    double previous = p.start, sum = 0.0;
    int n = 0;
    bool gap = false;
    for (int r = first + 1; r <= last; ++r) {
        const Cell v = cell(r, col);
        if (!v) {
            p.invalid = true;
            gap = true;
            // The gap flag keeps the next filled cell from forming a difference across the hole;
            // that cell just becomes the new predecessor. From 1, 3, empty, 9, 11 the differences
            // are 2 and 2, giving increment 2 with invalid set.
            previous = 0.0;
            continue;
        }
        if (!gap) {
            const double d = *v - previous;
            // Each difference is compared with the mean of those before it, hence the wait for n >
            // 0. For 1, 3, 7 the second difference 4 differs from 2, so uneven is set.
            if (!p.uneven && n > 0)
                p.uneven = d != sum / n;
            sum += d;
            ++n;
        }
        previous = *v;
        gap = false;
    }
    // The proposal is the mean difference, 3 for the cells 1, 3, 7; a range with no usable pair
    // proposes 0.
    p.increment = n >= 1 ? sum / n : 0.0;
    return p;
}

bool LabelGrid::seriesFinite(int first, int last, double start, double increment) {
    if (first > last)
        std::swap(first, last);
    // Tests the same expression that fillSeries stores. Finite inputs can still overflow: start
    // and increment of 1e308 fail at the second row.
    for (int r = first; r <= last; ++r)
        if (!std::isfinite(start + (r - first) * increment))
            return false;
    return true;
}

bool LabelGrid::fillSeries(int col, int first, int last, double start, double increment) {
    // Checked before the first write, because setCell would quietly turn an overflowing value into
    // an empty cell and leave a partly filled range.
    if (!seriesFinite(first, last, start, increment))
        return false;
    if (first > last)
        std::swap(first, last);
    // Each value is computed from the start, not from its predecessor, so rounding errors do not
    // build up over long ranges. Reversed bounds are exchanged, so the start goes to the upper
    // row.
    for (int r = first; r <= last; ++r)
        setCell(r, col, start + (r - first) * increment);
    RecordUndoSnapshot();
    dataSaved = false;
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// History.

void LabelGrid::setUndoRedoByPosition() {
    groups.set({.Undo = UndoPosition() < UndoOldest(), .Redo = UndoPosition() > 0});
}

void LabelGrid::ClearUndoHistory() {
    // Leaves no state at all, so a caller that goes on editing should record one, as load() does.
    history_.clear();
    undoPosition_ = -1;
    groups.set({.Undo = false, .Redo = false});
}

void LabelGrid::RecordUndoSnapshot() {
    // Steps that were undone cannot be redone once the data change again.
    if (undoPosition_ > 0)
        history_.erase(history_.begin(), history_.begin() + undoPosition_);
    // After an undo to position 2, the two newer states have just been erased and the state on
    // show is at the front; the new one is pushed before it.
    undoPosition_ = 0;
    Snapshot s;
    s.rows = rows_;
    s.cols = cols_;
    // Snapshots are packed without the unused rows: with 3 rows, column 2 starts at 6 here but at
    // 10,000 in cells_.
    s.cells.resize(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_));
    for (int c = 0; c < cols_; ++c)
        std::copy_n(cells_.begin() + static_cast<std::ptrdiff_t>(at(0, c)), rows_,
                    s.cells.begin() + static_cast<std::ptrdiff_t>(c) * rows_);
    s.captions = captions();
    history_.push_front(std::move(s));
    // A twelfth state pushes out the oldest, which leaves ten steps back from the current one.
    if (static_cast<int>(history_.size()) > kHistorySlots)
        history_.pop_back();
    setUndoRedoByPosition();
}

// A positive step goes towards older states and a negative one towards newer. A step past either
// end changes no data, only switches off the matching command group.
LabelGrid::Step LabelGrid::StepUndoHistory(int step) {
    const int t = undoPosition_ + step;
    if (t > UndoOldest()) {
        groups.set({.Undo = false});
        return Step::PastOldest;
    }
    if (t < 0) {
        groups.set({.Redo = false});
        return Step::PastNewest;
    }
    undoPosition_ = t;
    const Snapshot& s = history_[static_cast<std::size_t>(t)];
    // Size 0 first, so nothing of the present grid survives in cells or headers. It also sends the
    // cursor and selection to the first cell.
    setSize(0, 0);
    setSize(s.rows, s.cols);
    for (int c = 0; c < cols_; ++c) {
        std::copy_n(s.cells.begin() + static_cast<std::ptrdiff_t>(c) * rows_, rows_,
                    cells_.begin() + static_cast<std::ptrdiff_t>(at(0, c)));
        const std::string& caption = s.captions[static_cast<std::size_t>(c)];
        // Snapshots keep captions but not the raised look, so a header comes back raised exactly
        // when it has a caption.
        headers_[static_cast<std::size_t>(c)] = Header{caption, !caption.empty()};
    }
    // Set even when the step returns to the state that was last saved.
    dataSaved = false;
    setUndoRedoByPosition();
    return Step::Done;
}

} // namespace corvane::labelgrid
