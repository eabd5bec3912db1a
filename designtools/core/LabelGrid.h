#pragma once
// The data labelling grid without widgets: cells (each a number or empty), one header per column with its
// caption and raised look, the current cell and selection, the editing commands, the series fill, the undo
// history of whole snapshots and the command groups of the window. The window shows what this holds and asks
// the user the questions; everything it changes in the data happens here.
#include "PasteConversion.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::labelgrid {

inline constexpr int kMaxRows = 5000;
inline constexpr int kMaxCols = 35;
// Snapshots kept: the grid as it is now and ten earlier states.
inline constexpr int kHistorySlots = 11;

// The three labels and the letters that put them on a column.
inline constexpr std::array<std::string_view, 3> kLabelNames{"Time", "Manipulated Variable", "Process Variable"};
inline constexpr std::array<char, 3> kLabelKeys{'T', 'M', 'P'};

using Cell = std::optional<double>;

struct Header {
    std::string caption;
    bool high = false;
    bool operator==(const Header&) const = default;
};

// The grid's current cell (row, col) and the other corner of the selection; highlight shows the selection.
struct Cursor {
    int row = 0;
    int col = 0;
    int rowSel = 0;
    int colSel = 0;
    bool highlight = false;
    int r1() const { return row < rowSel ? row : rowSel; }
    int r2() const { return row < rowSel ? rowSel : row; }
    int c1() const { return col < colSel ? col : colSel; }
    int c2() const { return col < colSel ? colSel : col; }
};

// The window's command groups, switched only through CommandGroups::set.
enum class Group { EditData, SaveDone, Select, Insert, Copy, Delete, Paste, Series, Undo, Redo };
inline constexpr int kGroups = 10;

// Each given argument switches its group; with All given, every omitted argument takes All's value; an
// omitted argument otherwise leaves its group as it is.
struct CommandArgs {
    std::optional<bool> All{}, EditData{}, SaveDone{}, Select{}, Insert{}, Copy{}, Delete{}, Paste{}, Series{}, Undo{},
        Redo{};
};

class CommandGroups {
  public:
    void set(const CommandArgs& a);
    bool on(Group g) const { return on_[static_cast<std::size_t>(g)]; }

  private:
    std::array<bool, kGroups> on_{};
};

// The shown text of a cell: the number by magnitude, or empty.
std::string shownText(const Cell& c);
// The exact text of a cell's number (the data-file rule), or empty.
std::string exactText(const Cell& c);

// What deleting a selection asks before it acts.
enum class DeleteKind { Cells, Rows, Columns, Grid };

// The start and increment proposed for a series from the cells of its range.
struct SeriesProposal {
    double start = 0.0;
    double increment = 0.0;
    bool uneven = false;
    bool invalid = false;
};

// The outcome of leaving the in-cell edit box.
struct CommitOutcome {
    enum class Kind { Unchanged, Stored, EmptyStaysEmpty, Emptied, Refused } kind = Kind::Unchanged;
    std::string message; // the box to show, empty for none
    bool recorded = false;
};

// A bounded integer answer: the value, and the message to ask again with (empty when the value is final).
struct BoundedAnswer {
    int value = 0;
    std::string message;
};
// Reads the answer of the bounded number prompt (Min <= Max already); Default is the preset.
BoundedAnswer boundedAnswer(std::string_view answer, int min, int max, int preset);

class LabelGrid {
  public:
    LabelGrid();
    LabelGrid(const LabelGrid&) = delete;
    LabelGrid& operator=(const LabelGrid&) = delete;
    // Back to an empty grid without headers, history or selection.
    void reset();

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    Cell cell(int r, int c) const;
    // A value that is not finite is stored as an empty cell.
    void setCell(int r, int c, const Cell& v);
    // Lowering a size drops the cells beyond it, raising it adds empty cells; one header per column.
    void setSize(int rows, int cols);
    const Header& header(int c) const { return headers_.at(static_cast<std::size_t>(c)); }
    void setHeader(int c, const Header& h) { headers_.at(static_cast<std::size_t>(c)) = h; }
    std::vector<std::string> captions() const;

    Cursor cursor;
    bool dataSaved = true;
    CommandGroups groups;
    // Row and column of the cell last clicked or opened for editing: the insertion point.
    int editRow = 0;
    int editCol = 0;

    // ---- Loading ----
    // The import's matrix (value(r, c) from 1) into the grid: at most 5000 rows and 35 columns, the labels on
    // the three chosen columns, a fresh history. False (nothing changed) when there are no rows or columns.
    // edited: the reload after an editor, which empties every header but the first before labelling.
    bool load(int rows, int cols, const std::function<double(int r, int c)>& value,
              const std::array<int, 3>& labelColumns, bool edited);
    // The window's load: every header but the first emptied, the data saved, the command groups of an opened
    // window (only saving, the editor hand-offs and OK).
    void resetForLoad();

    // ---- Labels ----
    void swapHeaders(int s, int t);
    // The label popup's item k (0 to 2) on header clicked.
    void chooseLabel(int clicked, int k);
    // A letter typed on the grid; nothing when it is no label key or no header carries that label.
    void LabelColumnByKey(char letter, int column);
    // The 1-based column of each label (the rightmost when two carry it), -1 when none does.
    std::array<int, 3> labelColumns() const;
    // The graphic editor's columns by the first letter of the captions (1-based, 0 when not found).
    std::array<int, 3> graphicColumns() const;
    // The decimals with which column c (0-based) shows its times: the fewest that tell neighbouring filled rows
    // with different times apart where the texts by magnitude do not (stamps of about 1.7e9 s); none when those
    // texts do.
    std::optional<int> timeDecimals(int c) const;

    // ---- Editing commands ----
    void selectMode(int index);
    // N empty rows at editRow (1 <= N <= room); the cursor and history as the command does.
    void insertRows(int n);
    void insertColumns(int n);
    DeleteKind deleteKind() const;
    // The answer Yes to the delete question: removes the grid, whole columns or whole rows.
    void deleteWhole(DeleteKind kind);
    // The answer No (or a plain cell range): empties the selected cells.
    void clearSelection();
    // The selection as text: TAB between cells, CR LF after every row.
    std::string copyText() const;
    // Writes pasted values into the grid (cells outside it are dropped).
    StringProcessor::CellWriter& pasteWriter();

    // ---- In-cell edit ----
    // Leaves the edit box with text over cell (r, c). The text is read as every entry box reads a typed number;
    // commaIsDecimal: the user's decimal mark is ",", so "2,5" is 2.5.
    CommitOutcome commitEdit(int r, int c, std::string_view text, bool commaIsDecimal = false);

    // ---- Series ----
    SeriesProposal proposeSeries(int col, int first, int last) const;
    // True when every value start + k x increment of the rows first..last is finite.
    static bool seriesFinite(int first, int last, double start, double increment);
    // Cell k of the range (k = 0 at first) := start + k x increment. A series with a value that is not finite is
    // refused: false, nothing filled.
    bool fillSeries(int col, int first, int last, double start, double increment);

    // ---- History ----
    void ClearUndoHistory();
    void RecordUndoSnapshot();
    enum class Step { Done, PastOldest, PastNewest };
    Step StepUndoHistory(int step);
    int UndoPosition() const { return undoPosition_; }
    int UndoOldest() const { return static_cast<int>(history_.size()) - 1; }
    // The Undo and Redo groups by position.
    void setUndoRedoByPosition();
    CommandArgs standardArgs() const;

  private:
    struct Snapshot {
        int rows = 0;
        int cols = 0;
        std::vector<double> cells;
        std::vector<std::string> captions;
    };
    std::size_t at(int r, int c) const { return static_cast<std::size_t>(c) * kMaxRows + static_cast<std::size_t>(r); }
    void clampCursor();

    class Writer;
    int rows_ = 0;
    int cols_ = 0;
    // Column by column, kMaxRows per column; a NaN marks an empty cell and never leaves this class.
    std::vector<double> cells_;
    std::vector<Header> headers_;
    std::deque<Snapshot> history_;
    int undoPosition_ = -1;
    std::unique_ptr<StringProcessor::CellWriter> writer_;
};

} // namespace corvane::labelgrid
