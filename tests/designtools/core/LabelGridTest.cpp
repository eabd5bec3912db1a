// The labelling grid without widgets: loading, label moves, the editing commands, the in-cell commit, the
// series fill and the undo history.
#include "LabelGrid.h"
#include "TimeTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace corvane::labelgrid {
namespace {

using Rows = std::vector<std::vector<double>>;

// Loads the rows (row by row) with the labels on the given 1-based columns.
void loadRows(LabelGrid& g, const Rows& rows, std::array<int, 3> labels = {1, 2, 3}) {
    // Both resets run before each load because a test may load the same grid twice, as the
    // epoch-time test does, and the second load must not inherit the labels and history of the
    // first.
    g.reset();
    g.resetForLoad();
    // The column count comes from the first row, so the rows must be equally long: the reader
    // below indexes them without a bounds check.
    const int cols = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    // The grid asks for cells by 1-based row and column, hence the "- 1" on each index. A failed
    // ASSERT here leaves only this helper: the calling test goes on with a grid that is not
    // loaded.
    ASSERT_TRUE(g.load(
        static_cast<int>(rows.size()), cols,
        [&rows](int r, int c) { return rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)]; },
        labels, false));
}

// A grid of r rows and c columns whose cell (i, j) holds 100 i + j.
Rows numbered(int r, int c) {
    // Each value names the place it was loaded at (202 is row 2, column 2), so after a delete or
    // an insert a test can tell which old cell now stands where.
    Rows out(static_cast<std::size_t>(r), std::vector<double>(static_cast<std::size_t>(c)));
    for (int i = 0; i < r; ++i)
        for (int j = 0; j < c; ++j)
            out[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = 100.0 * i + j;
    return out;
}

std::vector<std::string> captions(const LabelGrid& g) { return g.captions(); }

// Rows and columns are 0-based here, unlike the 1-based label columns. The second corner may lie
// above or left of the first: the copy tests select from (1, 3) back to (0, 1).
void select(LabelGrid& g, int row, int col, int rowSel, int colSel) {
    g.cursor = Cursor{row, col, rowSel, colSel, true};
}

TEST(LabelGrid, LoadKeepsAtMost5000RowsAnd35ColumnsWithOneSnapshotAndOnlyTheOpeningCommands) {
    LabelGrid g;
    g.resetForLoad();
    // The reader gets 1-based indices, so the last cell kept must hold 5000 x 1000 + 35. Any other
    // value would show that the grid cut the wrong rows or columns, not just that its size is
    // right.
    ASSERT_TRUE(g.load(
        6000, 36, [](int r, int c) { return r * 1000.0 + c; }, {1, 2, 36}, false));
    EXPECT_EQ(g.rows(), 5000);
    EXPECT_EQ(g.cols(), 35);
    EXPECT_EQ(g.cell(4999, 34), 5000 * 1000.0 + 35);
    // Zero steps back with position zero means that the loaded state is the only one in the
    // history: there is nothing to undo yet.
    EXPECT_EQ(g.UndoOldest(), 0);
    EXPECT_EQ(g.UndoPosition(), 0);
    // The third label's column lies beyond the grid: only two headers are labelled.
    EXPECT_EQ(g.labelColumns(), (std::array<int, 3>{1, 2, -1}));
    // The loop goes through all groups, so it also proves that every group other than these two is
    // off after a load.
    for (int i = 0; i < kGroups; ++i) {
        const Group grp = static_cast<Group>(i);
        EXPECT_EQ(g.groups.on(grp), grp == Group::EditData || grp == Group::SaveDone) << i;
    }
    EXPECT_TRUE(g.dataSaved);
}

TEST(LabelGrid, LoadOfNothingLeavesTheGridAsItWas) {
    LabelGrid g;
    loadRows(g, numbered(3, 3));
    // Zero rows and zero columns are each refused. The checks after them read the size and the
    // last cell of the earlier load, so a load that cleared the grid before it refused would fail
    // here.
    EXPECT_FALSE(g.load(
        0, 3, [](int, int) { return 1.0; }, {1, 2, 3}, true));
    EXPECT_FALSE(g.load(
        4, 0, [](int, int) { return 1.0; }, {1, 2, 3}, true));
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(g.cell(2, 2), 202.0);
}

TEST(LabelGrid, LabelMovesExchangeCaptionAndLook) {
    // Each action runs on a fresh grid of five columns headed Time, Manipulated Variable, Process
    // Variable and two empty headers. The expected headers are the whole row after the action, so
    // a label left behind or doubled shows up too.
    struct Case {
        const char* what;
        std::function<void(LabelGrid&)> act;
        std::vector<std::string> headers;
    };
    const std::vector<Case> cases{
        {"drag Time onto an unlabelled header",
         [](LabelGrid& g) { g.swapHeaders(0, 4); },
         {"", "Manipulated Variable", "Process Variable", "", "Time"}},
        {"popup Process Variable on the Time header",
         [](LabelGrid& g) { g.chooseLabel(0, 2); },
         {"Process Variable", "Manipulated Variable", "Time", "", ""}},
        {"popup brings back a label that sits on no column",
         [](LabelGrid& g) {
             // Process Variable is first moved to header 3 and then overwritten with an empty
             // header, so no column carries it. The popup must then create the label on header 4,
             // as there is nothing to exchange it with.
             g.swapHeaders(2, 3);
             g.setHeader(3, Header{});
             g.chooseLabel(4, 2);
         },
         {"Time", "Manipulated Variable", "", "", "Process Variable"}},
        {"key P in column 4",
         [](LabelGrid& g) { g.LabelColumnByKey('P', 4); },
         {"Time", "Manipulated Variable", "", "", "Process Variable"}},
        {"key P with no carrier",
         [](LabelGrid& g) {
             // The same lack of a carrier as in the popup case, with the opposite result: the key
             // only moves a label that sits on some column, so header 4 stays empty.
             g.setHeader(2, Header{});
             g.LabelColumnByKey('P', 4);
         },
         {"Time", "Manipulated Variable", "", "", ""}},
        {"a lower-case letter is no key",
         [](LabelGrid& g) { g.LabelColumnByKey('p', 4); },
         {"Time", "Manipulated Variable", "Process Variable", "", ""}},
    };
    for (const Case& c : cases) {
        LabelGrid g;
        loadRows(g, numbered(4, 5));
        c.act(g);
        EXPECT_EQ(captions(g), c.headers) << c.what;
        // The highlight must travel with the caption: a move that exchanged only the texts would
        // leave an unlabelled header highlighted or a labelled one plain.
        for (int i = 0; i < g.cols(); ++i)
            EXPECT_EQ(g.header(i).high, !g.header(i).caption.empty()) << c.what << " header " << i;
    }
}

TEST(LabelGrid, TwoTimeHeadersHandBackTheRightmost) {
    LabelGrid g;
    loadRows(g, numbered(4, 5));
    // Header 3 is the fourth column, so Time now stands on columns 1 and 4. The lookup counts from
    // 1 and must answer 4, while the other two labels keep 2 and 3.
    g.setHeader(3, Header{"Time", true});
    EXPECT_EQ(g.labelColumns(), (std::array<int, 3>{4, 2, 3}));
    // The graphic editor's choice by first letters: the later header too.
    EXPECT_EQ(g.graphicColumns(), (std::array<int, 3>{4, 2, 3}));
}

TEST(LabelGrid, DeletingASingleCellEmptiesOnlyItWithOneStep) {
    LabelGrid g;
    loadRows(g, numbered(4, 3));
    select(g, 1, 1, 1, 1);
    // The kind decides which call does the work: single cells go through clearSelection, while
    // whole columns, rows or the grid go through deleteWhole with the kind as its argument.
    ASSERT_EQ(g.deleteKind(), DeleteKind::Cells);
    g.clearSelection();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(g.cell(r, c).has_value(), !(r == 1 && c == 1)) << r << "," << c;
    EXPECT_EQ(g.UndoOldest(), 1);
    EXPECT_FALSE(g.dataSaved);
}

TEST(LabelGrid, DeleteKindFollowsTheSelection) {
    LabelGrid g;
    loadRows(g, numbered(4, 3));
    // The grid has rows 0 to 3 and columns 0 to 2. A selection of every row and every column
    // counts as the grid, although it would also pass as columns or as rows. The second and third
    // cases are drawn backwards, from the bottom up and from right to left, so the corners must be
    // put in order first. The last one misses row 3 and column 2, so it is only cells.
    const struct {
        Cursor c;
        DeleteKind kind;
    } cases[] = {{{0, 0, 3, 2}, DeleteKind::Grid},
                 {{3, 1, 0, 1}, DeleteKind::Columns},
                 {{1, 2, 2, 0}, DeleteKind::Rows},
                 {{0, 0, 2, 1}, DeleteKind::Cells}};
    for (const auto& c : cases) {
        g.cursor = c.c;
        EXPECT_EQ(g.deleteKind(), c.kind);
    }
}

TEST(LabelGrid, DeletingTheMiddleOfThreeLabelledColumnsKeepsThreeColumns) {
    LabelGrid g;
    loadRows(g, numbered(3, 3));
    select(g, 0, 1, 2, 1);
    // Removing one of three columns would leave two, too few for the three labels. The grid
    // therefore grows back to three, and the label of the deleted column lands on the new empty
    // one at the end.
    g.deleteWhole(DeleteKind::Columns);
    ASSERT_EQ(g.cols(), 3);
    EXPECT_EQ(captions(g), (std::vector<std::string>{"Time", "Process Variable", "Manipulated Variable"}));
    EXPECT_TRUE(g.header(2).high);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(g.cell(r, 1), 100.0 * r + 2); // the old column 2
        EXPECT_FALSE(g.cell(r, 2).has_value());
    }
    EXPECT_FALSE(g.dataSaved);
}

TEST(LabelGrid, DeletingColumnOneOfFiveMovesItsLabelToTheFirstFreeHeader) {
    LabelGrid g;
    loadRows(g, numbered(3, 5));
    select(g, 0, 1, 2, 1);
    // Four columns remain, so none is added. Process Variable moves left with its data to header
    // 1, and the freed Manipulated Variable goes to header 2, the first one without a caption; the
    // old column 4 is now column 3.
    g.deleteWhole(DeleteKind::Columns);
    ASSERT_EQ(g.cols(), 4);
    EXPECT_EQ(captions(g), (std::vector<std::string>{"Time", "Process Variable", "Manipulated Variable", ""}));
    EXPECT_EQ(g.cell(0, 3), 4.0);
}

TEST(LabelGrid, DeletingWholeRowsAndTheGrid) {
    LabelGrid g;
    loadRows(g, numbered(5, 3));
    // Rows 1 and 2 of 0 to 4 go, so the old rows 3 and 4 move up to 1 and 2, which the values 300
    // and 402 show.
    select(g, 1, 0, 2, 2);
    g.deleteWhole(DeleteKind::Rows);
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(g.cell(1, 0), 300.0);
    EXPECT_EQ(g.cell(2, 2), 402.0);
    select(g, 0, 0, 2, 2);
    // The labels are put out of order on purpose: deleting the grid must bring back the default
    // order, and without the swap that could not be told from leaving the headers alone.
    g.swapHeaders(0, 1);
    g.deleteWhole(DeleteKind::Grid);
    // Deleting everything leaves an empty grid of two rows and three columns, not one of size
    // zero.
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.cols(), 3);
    EXPECT_FALSE(g.cell(0, 0).has_value());
    EXPECT_EQ(captions(g), (std::vector<std::string>{"Time", "Manipulated Variable", "Process Variable"}));
    // One step for the rows and one for the grid: the header swap between them adds none.
    EXPECT_EQ(g.UndoOldest(), 2);
}

TEST(LabelGrid, DeletingManyColumnsDropsParkedLabelsThatFindNoColumn) {
    // Six labelled columns (three labels twice): deleting five leaves one column, grown back to three; the
    // parked labels fill the columns that exist and the rest are dropped.
    LabelGrid g;
    loadRows(g, numbered(2, 6));
    // Columns 3 to 5 get the same three captions as columns 0 to 2, so the delete below frees five
    // labels while only two new columns appear to take them.
    for (int c = 3; c < 6; ++c)
        g.setHeader(c, Header{std::string(kLabelNames[static_cast<std::size_t>(c - 3)]), true});
    select(g, 0, 1, 1, 5);
    g.deleteWhole(DeleteKind::Columns);
    EXPECT_EQ(g.cols(), 3);
    EXPECT_EQ(g.header(0).caption, "Time");
}

TEST(LabelGrid, InsertingTwoRowsAtRowFourOfTen) {
    LabelGrid g;
    loadRows(g, numbered(10, 3));
    // The insert position is set apart from the selection, and both count from 0: the two new rows
    // become rows 4 and 5, and the old row 4 with its 400s is found at row 6.
    g.editRow = 4;
    select(g, 4, 0, 5, 0);
    g.insertRows(2);
    ASSERT_EQ(g.rows(), 12);
    for (int c = 0; c < 3; ++c) {
        EXPECT_FALSE(g.cell(4, c).has_value());
        EXPECT_FALSE(g.cell(5, c).has_value());
        EXPECT_EQ(g.cell(3, c), 300.0 + c);
        for (int old = 4; old <= 9; ++old)
            EXPECT_EQ(g.cell(old + 2, c), 100.0 * old + c);
    }
    EXPECT_EQ(g.cursor.rowSel, 5);
    EXPECT_EQ(g.UndoOldest(), 1);
    EXPECT_FALSE(g.dataSaved);
}

TEST(LabelGrid, InsertingColumnsMovesLabelsWithTheirData) {
    LabelGrid g;
    loadRows(g, numbered(2, 3));
    g.editCol = 1;
    select(g, 0, 1, 0, 1);
    g.insertColumns(2);
    ASSERT_EQ(g.cols(), 5);
    EXPECT_EQ(captions(g), (std::vector<std::string>{"Time", "", "", "Manipulated Variable", "Process Variable"}));
    EXPECT_EQ(g.cell(1, 3), 101.0);
    EXPECT_FALSE(g.cell(1, 1).has_value());
    // The selection grows to cover what was inserted: from column 1, two columns end at 1 + 2 - 1
    // = 2.
    EXPECT_EQ(g.cursor.colSel, 2);
}

TEST(LabelGrid, BoundedAnswers) {
    // An answer outside the range is moved to the nearer limit and one that is no number gives the
    // preset, each with a message. An empty answer gives 0 and not the preset 3, without a
    // message. The texts are compared exactly, including the two spaces before the limit.
    const struct {
        const char* answer;
        int min, max, preset;
        int value;
        const char* message;
    } cases[] = {
        {"5", 0, 1, 1, 1, "The value exceeds the maximum value of  1."},
        {"-2", 0, 10, 3, 0, "The value is less than the minimum value of  0."},
        {"abc", 0, 10, 3, 3, "The value you entered is non-numeric."},
        {"", 0, 10, 3, 0, ""},
        {"2.5", 0, 10, 3, 2, ""}, // halves to even
        {"3.5", 0, 10, 3, 4, ""},
        {"7", 0, 10, 3, 7, ""},
    };
    for (const auto& c : cases) {
        const BoundedAnswer a = boundedAnswer(c.answer, c.min, c.max, c.preset);
        EXPECT_EQ(a.value, c.value) << c.answer;
        EXPECT_EQ(a.message, c.message) << c.answer;
    }
}

TEST(LabelGrid, CopyGivesTabSeparatedRowsEachEndedByCrLf) {
    LabelGrid g;
    loadRows(g, {{0.5, 12.25, 150, 2000}, {1000.5, -3, 0, 1}});
    // The 0 in the second row is emptied, and the copy must keep its place as nothing between two
    // tabs; otherwise the 1.00 after it would slip a column to the left when pasted.
    g.setCell(1, 2, {});
    // The corners are given from bottom right to top left, yet the text must start with the upper
    // row and its left cell. Column 0 is outside the selection and must not appear.
    select(g, 1, 3, 0, 1);
    EXPECT_EQ(g.copyText(), "12.25\t150.0\t2000\r\n-3.00\t\t1.00\r\n");
}

// A copy of values near the largest double holds them in exponent form: a few bytes a cell, not 309 digits.
TEST(LabelGrid, ACopyOfHugeValuesIsShort) {
    LabelGrid g;
    loadRows(g, {{0, 1e308, -1.7976931348623157e308, 2.5e300}, {1, 1e15, 7, 8}});
    select(g, 1, 3, 0, 1);
    // The value next to the largest double keeps its 17 digits, so the copied text still reads
    // back as the same number.
    EXPECT_EQ(g.copyText(), "1e+308\t-1.7976931348623157e+308\t2.5e+300\r\n1e+15\t7.00\t8.00\r\n");
}

TEST(LabelGrid, CommitOfTheEditBox) {
    // The cases mark where a commit counts as a change. Leaving a cell whose text still reads
    // "1.23" must keep 1.23456, or merely visiting it would round the data. The same number typed
    // again is stored without an undo step. A text that is no number, such as "1,5", leaves the
    // old value in place.
    const struct {
        const char* what;
        Cell old;
        const char* text;
        CommitOutcome::Kind kind;
        Cell now;
        bool recorded;
        const char* message;
    } cases[] = {
        {"7 over 12.5", 12.5, "7", CommitOutcome::Kind::Stored, 7.0, true, ""},
        {"same number", 5.0, "5", CommitOutcome::Kind::Stored, 5.0, false, ""},
        {"shown text unchanged", 1.23456, "1.23", CommitOutcome::Kind::Unchanged, 1.23456, false, ""},
        {"exact typed number", 1.0, "1000.25", CommitOutcome::Kind::Stored, 1000.25, true, ""},
        {"emptied zero", 0.0, "", CommitOutcome::Kind::Emptied, Cell{}, true,
         "Invalid Data: Please replace empty cells with numeric data."},
        {"empty stays empty", Cell{}, "", CommitOutcome::Kind::EmptyStaysEmpty, Cell{}, false,
         "Invalid Data:  Please replace empty cells with numeric data."},
        {"text into empty", Cell{}, "-", CommitOutcome::Kind::EmptyStaysEmpty, Cell{}, false,
         "Invalid Data:  Please replace empty cells with numeric data."},
        {"number into empty", Cell{}, "4", CommitOutcome::Kind::Stored, 4.0, true, ""},
        {"non-numeric over a number", 3.0, "1,5", CommitOutcome::Kind::Refused, 3.0, false,
         "Invalid Data: Please enter numeric data only."},
    };
    for (const auto& c : cases) {
        LabelGrid g;
        loadRows(g, numbered(2, 3));
        g.setCell(1, 1, c.old);
        // The flag is set again after the cell is prepared, so only the commit itself can clear
        // it. The step count below likewise starts from 0, as setCell records nothing.
        g.dataSaved = true;
        const CommitOutcome out = g.commitEdit(1, 1, c.text);
        EXPECT_EQ(out.kind, c.kind) << c.what;
        EXPECT_EQ(g.cell(1, 1), c.now) << c.what;
        EXPECT_EQ(out.recorded, c.recorded) << c.what;
        EXPECT_EQ(g.UndoOldest(), c.recorded ? 1 : 0) << c.what;
        // A recorded step and unsaved data go together: a commit that changes nothing must not
        // make the grid look modified.
        EXPECT_EQ(g.dataSaved, !c.recorded) << c.what;
        EXPECT_EQ(out.message, c.message) << c.what;
    }
}

// The time column of a data set stamped in seconds since 1970, five samples a second: the texts by magnitude
// read "1700000000" three times, so the grid shows the times with the one decimal that tells the rows apart (as
// the fit report does); an empty cell between two rows leaves the two around it neighbours. Times the texts by
// magnitude tell apart keep them.
TEST(LabelGrid, EpochTimesKeepTheDecimalsThatTellRowsApart) {
    LabelGrid g;
    loadRows(g, {{1.7e9, 50, 20}, {1.7e9 + 0.2, 50, 20}, {1.7e9 + 0.4, 60, 20}, {1.7e9 + 0.6, 60, 21}});
    ASSERT_EQ(g.labelColumns()[0], 1);
    EXPECT_EQ(shownText(g.cell(0, 0)), shownText(g.cell(1, 0))); // the fault: two rows read alike
    EXPECT_EQ(g.timeDecimals(0), 1);
    std::vector<std::string> texts;
    for (int r = 0; r < g.rows(); ++r)
        texts.push_back(timetexts::text(*g.cell(r, 0), g.timeDecimals(0)));
    EXPECT_EQ(texts, (std::vector<std::string>{"1700000000.0", "1700000000.2", "1700000000.4", "1700000000.6"}));

    g.setCell(1, 0, std::nullopt);
    // Next to 1700000000.4 this time would also read ".4" with one decimal, so a second one is
    // needed to tell the two rows apart.
    g.setCell(3, 0, 1.7e9 + 0.41);
    EXPECT_EQ(g.timeDecimals(0), 2); // 1700000000.40 and 1700000000.41 are neighbours now
    loadRows(g, {{0, 50, 20}, {0.5, 50, 20}, {1, 60, 20}});
    // No value means that no fixed number of decimals is needed: 0, 0.5 and 1 already differ in
    // their texts by magnitude.
    EXPECT_EQ(g.timeDecimals(0), std::nullopt);
}

TEST(LabelGrid, SeriesProposals) {
    // NaN stands for an empty cell in the columns below.
    const double E = std::nan("");
    // The increment is the average step: 0, 1, 3 proposes (3 - 0) / 2 = 1.5, where the first step
    // alone would give 1. A single cell has no step and proposes 0. An empty cell marks the
    // proposal invalid, and if it is the first one, start and increment are both 0.
    const struct {
        const char* what;
        std::vector<double> column;
        SeriesProposal p;
    } cases[] = {
        {"even times", {0, 0.5, 1, 1.5}, {0, 0.5, false, false}},
        {"third cell empty", {0, 0.5, E, 1.5}, {0, 0.5, false, true}},
        {"uneven", {0, 1, 3}, {0, 1.5, true, false}},
        {"falling", {10, 9, 8}, {10, -1, false, false}},
        {"single cell", {4}, {4, 0, false, false}},
        {"empty first cell", {E, 1, 2}, {0, 0, false, true}},
    };
    for (const auto& c : cases) {
        LabelGrid g;
        Rows rows;
        for (double v : c.column)
            rows.push_back({v, 1, 2});
        loadRows(g, rows);
        const SeriesProposal p = g.proposeSeries(0, static_cast<int>(c.column.size()) - 1, 0);
        EXPECT_EQ(p.start, c.p.start) << c.what;
        EXPECT_EQ(p.increment, c.p.increment) << c.what;
        EXPECT_EQ(p.uneven, c.p.uneven) << c.what;
        EXPECT_EQ(p.invalid, c.p.invalid) << c.what;
    }
}

// A finite start and increment whose later values leave the double range: refused whole, nothing filled, no step.
TEST(LabelGrid, SeriesWithAValueThatIsNotFiniteFillsNothing) {
    // Rows 1 to 5 take five values, so the last is start + 4 x increment. With 4e307 that is
    // 1.6e308, still below the largest double of about 1.8e308; with 5e307 it is 2e308 and
    // overflows. In the second case the first two values are finite and the third is not, so
    // checking only the start would not do.
    struct Case {
        double start, increment;
        bool finite;
    } cases[] = {{1e308, 1e308, false}, {-1e308, -5e307, false}, {0, 4e307, true}, {0, 5e307, false}};
    for (const Case& c : cases) {
        LabelGrid g;
        loadRows(g, numbered(6, 3));
        std::vector<std::optional<double>> before;
        for (int r = 0; r < 6; ++r)
            before.push_back(g.cell(r, 0));
        // The check and the fill must agree, so that a caller can ask beforehand whether a series
        // will be refused.
        EXPECT_EQ(LabelGrid::seriesFinite(5, 1, c.start, c.increment), c.finite) << c.increment;
        EXPECT_EQ(g.fillSeries(0, 5, 1, c.start, c.increment), c.finite) << c.increment;
        if (c.finite)
            continue;
        for (int r = 0; r < 6; ++r)
            EXPECT_EQ(g.cell(r, 0), before[static_cast<std::size_t>(r)]) << r;
        EXPECT_EQ(g.UndoOldest(), 0);
    }
}

TEST(LabelGrid, SeriesFillComputesEachCellFromTheStart) {
    LabelGrid g;
    loadRows(g, numbered(6, 3));
    // The rows are passed with the last one first (5, then 1), but the series still starts at row
    // 1 and runs down to row 5; row 0 keeps its loaded value.
    g.fillSeries(0, 5, 1, 1000, 0.4);
    const double expected[] = {1000, 1000.4, 1000.8, 1001.2, 1001.6};
    // From 1000 up the shown text has no decimals, so 1000.4 reads "1000" and 1000.8 reads "1001".
    // The cells hold the full values: only the display is rounded.
    const char* shown[] = {"1000", "1000", "1001", "1001", "1002"};
    for (int k = 0; k < 5; ++k) {
        EXPECT_DOUBLE_EQ(*g.cell(1 + k, 0), expected[k]); // start + k x increment
        EXPECT_EQ(shownText(g.cell(1 + k, 0)), shown[k]);
    }
    EXPECT_EQ(g.cell(0, 0), 0.0);
    EXPECT_EQ(g.UndoOldest(), 1);
}

TEST(LabelGrid, TenUndoLevelsAfterElevenEdits) {
    LabelGrid g;
    loadRows(g, numbered(3, 3));
    for (int e = 1; e <= 11; ++e)
        g.commitEdit(0, 0, std::to_string(e));
    // Eleven edits make twelve states with the loaded one, but only ten steps back are kept. The
    // loaded state drops out, so the oldest one that can be reached holds 1.
    EXPECT_EQ(g.UndoOldest(), 10);
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(g.StepUndoHistory(1), LabelGrid::Step::Done);
    EXPECT_EQ(g.cell(0, 0), 1.0); // the state after the first edit, not the loaded 0
    EXPECT_FALSE(g.groups.on(Group::Undo));
    EXPECT_TRUE(g.groups.on(Group::Redo));
    // A step beyond either end only reports it: the cell and the position stay as they are, so the
    // ten steps forward below end exactly at 11.
    EXPECT_EQ(g.StepUndoHistory(1), LabelGrid::Step::PastOldest);
    EXPECT_EQ(g.cell(0, 0), 1.0);
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(g.StepUndoHistory(-1), LabelGrid::Step::Done);
    EXPECT_EQ(g.cell(0, 0), 11.0);
    EXPECT_EQ(g.StepUndoHistory(-1), LabelGrid::Step::PastNewest);
    EXPECT_FALSE(g.groups.on(Group::Redo));
    EXPECT_EQ(g.cell(0, 0), 11.0);
}

TEST(LabelGrid, AnEditAfterTwoUndosDropsTheRedoStates) {
    LabelGrid g;
    loadRows(g, numbered(3, 3));
    for (int e = 1; e <= 3; ++e)
        g.commitEdit(0, 0, std::to_string(e));
    g.StepUndoHistory(1);
    g.StepUndoHistory(1);
    EXPECT_EQ(g.cell(0, 0), 1.0);
    g.commitEdit(1, 1, "42");
    EXPECT_FALSE(g.groups.on(Group::Redo));
    // The states holding 2 and 3 are gone. What remains is the loaded state, the one with 1 and
    // the new one with 42, which makes two steps back.
    EXPECT_EQ(g.UndoOldest(), 2);
    EXPECT_EQ(g.StepUndoHistory(-1), LabelGrid::Step::PastNewest);
    ASSERT_EQ(g.StepUndoHistory(1), LabelGrid::Step::Done);
    EXPECT_EQ(g.cell(0, 0), 1.0);
    EXPECT_EQ(g.cell(1, 1), 101.0);
}

TEST(LabelGrid, UndoRestoresSizeAndLabelsOfTheSnapshot) {
    LabelGrid g;
    loadRows(g, numbered(3, 3));
    g.editCol = 0;
    select(g, 0, 0, 0, 1);
    g.insertColumns(2);
    ASSERT_EQ(g.cols(), 5);
    // A label moved after the last change goes back with the next undo.
    g.swapHeaders(2, 4);
    ASSERT_EQ(g.StepUndoHistory(1), LabelGrid::Step::Done);
    EXPECT_EQ(g.cols(), 3);
    EXPECT_EQ(captions(g), (std::vector<std::string>{"Time", "Manipulated Variable", "Process Variable"}));
    EXPECT_EQ(g.cell(2, 2), 202.0);
    EXPECT_FALSE(g.dataSaved);
    ASSERT_EQ(g.StepUndoHistory(-1), LabelGrid::Step::Done);
    // The redo brings back the labels as they were recorded right after the insert. The swap of
    // headers 2 and 4 was never recorded, so the undo and redo lose it.
    EXPECT_EQ(captions(g), (std::vector<std::string>{"", "", "Time", "Manipulated Variable", "Process Variable"}));
    EXPECT_FALSE(g.header(0).high);
    EXPECT_TRUE(g.header(2).high);
}

TEST(LabelGrid, CommandArgumentsSwitchOnlyTheirGroupsUnlessAllIsGiven) {
    CommandGroups c;
    c.set({.All = true});
    // All given as false first switches every group off, and Copy is then switched on by itself.
    c.set({.All = false, .Copy = true});
    for (int i = 0; i < kGroups; ++i)
        EXPECT_EQ(c.on(static_cast<Group>(i)), static_cast<Group>(i) == Group::Copy) << i;
    // Here All is left out, which must differ from giving it as false: only Undo changes, and Copy
    // stays on from the call before.
    c.set({.Undo = true});
    EXPECT_TRUE(c.on(Group::Copy));
    EXPECT_TRUE(c.on(Group::Undo));
    EXPECT_FALSE(c.on(Group::Redo));
}

} // namespace
} // namespace corvane::labelgrid
