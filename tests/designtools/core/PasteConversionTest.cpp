// Paste of a text block into a grid selection, through a fake grid and scripted answers.
#include "PasteConversion.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace corvane::StringProcessor {
namespace {

// A grid that records the cells written and the current cell.
struct FakeGrid final : CellWriter {
    std::map<std::pair<int, int>, double> cells;
    std::pair<int, int> current{-1, -1};
    void writeCell(int row, int col, double value) override { cells[{row, col}] = value; }
    void setCurrentCell(int row, int col) override { current = {row, col}; }
};

// Boxes recorded in order; questions answered from a script.
struct ScriptedQuestions final : PasteQuestions {
    std::vector<bool> answers;
    std::vector<Notice> shown;
    std::vector<Notice> asked;
    void show(const Notice& n) override { shown.push_back(n); }
    bool ask(const Notice& q) override {
        asked.push_back(q);
        EXPECT_FALSE(answers.empty()) << "unexpected question: " << q.title;
        if (answers.empty())
            return false;
        const bool a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
};

const char* const kTwoByTwo = "1\t2\r\n3\t4\r\n";

// The paste was refused with one box, "Paste Aborted", of the given text.
void expectAborted(const ScriptedQuestions& ui, const std::string& text) {
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].title, "Paste Aborted");
    EXPECT_EQ(ui.shown[0].text, text);
}

// The pasted block's form is decided from all its lines: a spreadsheet's TAB block with grouped thousands pastes
// alike on either desktop; a block whose lines contradict each other is refused naming the line, the grid left
// alone.
TEST(PasteIntoGrid, DecidesTheBlocksNumberFormOnce) {
    const NumberLocale english{'.', ','}, german{',', '.'};
    for (const NumberLocale& locale : {english, german}) {
        FakeGrid grid;
        ScriptedQuestions ui;
        EXPECT_FALSE(PasteIntoGrid(grid, "1,5\t30,5\r\n1.000\t31\r\n", 0, 0, 1, 1, false, ui, locale));
        EXPECT_TRUE(grid.cells.empty());
        expectAborted(ui, "The text on the clipboard writes its numbers in forms that contradict each "
                          "other.\n\nLine 2 (1.000\t31) does not read with the decimal mark and the "
                          "column separator of the other lines.\n\nNothing was pasted.");
        FakeGrid ok;
        ScriptedQuestions quiet;
        EXPECT_TRUE(PasteIntoGrid(ok, "1.040,00\t30,5\r\n1.000,5\t31\r\n", 0, 0, 1, 1, false, quiet, locale));
        EXPECT_EQ(ok.cells, (std::map<std::pair<int, int>, double>{
                                {{0, 0}, 1040}, {{0, 1}, 30.5}, {{1, 0}, 1000.5}, {{1, 1}, 31}}));
        EXPECT_TRUE(quiet.shown.empty());
    }
}

// Quoted cells paste as one value each, their quotes removed, the same on either desktop.
TEST(PasteIntoGrid, QuotedCellsPasteAsOneValueEach) {
    for (const NumberLocale& locale : {NumberLocale{'.', ','}, NumberLocale{',', '.'}}) {
        FakeGrid grid;
        ScriptedQuestions ui;
        EXPECT_TRUE(
            PasteIntoGrid(grid, "\"0,0\",50,\"29,913\"\r\n\"0,5\",60,\"29,955\"\r\n", 0, 0, 1, 2, false, ui, locale));
        EXPECT_EQ(grid.cells,
                  (std::map<std::pair<int, int>, double>{
                      {{0, 0}, 0}, {{0, 1}, 50}, {{0, 2}, 29.913}, {{1, 0}, 0.5}, {{1, 1}, 60}, {{1, 2}, 29.955}}));
        EXPECT_TRUE(ui.shown.empty());
    }
}

// The paste reads quoted cells as the import does, on either desktop: blanks padding a number inside its quotes, a
// quoted decimal comma beside unquoted decimal points in a comma block, a quoted line break inside a cell (the cell
// then holds a note, replaced and counted); a quote that nothing closes refuses the paste, naming its line.
TEST(PasteIntoGrid, ReadsQuotedCellsAsTheImportDoes) {
    for (const NumberLocale& locale : {NumberLocale{'.', ','}, NumberLocale{',', '.'}}) {
        FakeGrid padded;
        ScriptedQuestions quiet;
        EXPECT_TRUE(PasteIntoGrid(padded, "\"   0.500\",\"  50,5\",29.5\r\n\" 1.5 \",\"60,5 \",30.5\r\n", 0, 0, 1, 2,
                                  false, quiet, locale));
        EXPECT_EQ(padded.cells,
                  (std::map<std::pair<int, int>, double>{
                      {{0, 0}, 0.5}, {{0, 1}, 50.5}, {{0, 2}, 29.5}, {{1, 0}, 1.5}, {{1, 1}, 60.5}, {{1, 2}, 30.5}}));
        EXPECT_TRUE(quiet.shown.empty());

        FakeGrid noted;
        ScriptedQuestions yes;
        yes.answers = {true};
        EXPECT_TRUE(PasteIntoGrid(noted, "1\t\"a\r\nb\"\r\n2\t3\r\n", 0, 0, 1, 1, false, yes, locale));
        EXPECT_EQ(noted.cells,
                  (std::map<std::pair<int, int>, double>{{{0, 0}, 1}, {{0, 1}, 0}, {{1, 0}, 2}, {{1, 1}, 3}}));

        FakeGrid untouched;
        ScriptedQuestions ui;
        EXPECT_FALSE(PasteIntoGrid(untouched, "1\t2\r\n3\t\"4\r\n5\t6\r\n", 0, 0, 9, 9, false, ui, locale));
        EXPECT_TRUE(untouched.cells.empty());
        expectAborted(ui, "A numerical matrix could not be formed from the text on the clipboard.\n\nLine 2 "
                          "(3\t\"4) opens a value in double quotes that no quote closes.");
    }
}

// Clipboard text from a CSV writer: a comma after the closing quote of a quoted cell separates it from the next.
// Expected on both desktops: each block pasted as its two columns.
TEST(PasteIntoGrid, ACommaAfterAQuotedCellSeparatesItOnEveryDesktop) {
    struct Case {
        const char* text;
        std::map<std::pair<int, int>, double> cells;
    };
    const Case cases[] = {
        {"\"0\",50\r\n\"1\",55\r\n", {{{0, 0}, 0}, {{0, 1}, 50}, {{1, 0}, 1}, {{1, 1}, 55}}},
        {"\"08:59:00\",50\r\n\"08:59:01\",55\r\n", {{{0, 0}, 0}, {{0, 1}, 50}, {{1, 0}, 1}, {{1, 1}, 55}}},
    };
    for (const Case& c : cases)
        for (const NumberLocale& locale : {NumberLocale{'.', ','}, NumberLocale{',', '.'}}) {
            SCOPED_TRACE(std::string(c.text) + " with the decimal mark " + locale.decimal);
            FakeGrid grid;
            ScriptedQuestions ui;
            EXPECT_TRUE(PasteIntoGrid(grid, c.text, 0, 0, 1, 1, false, ui, locale));
            EXPECT_EQ(grid.cells, c.cells);
            EXPECT_TRUE(ui.asked.empty());
        }
}

TEST(PasteIntoGrid, FillsAnEqualSelectionFromItsTopLeftCell) {
    // Selected downwards (5,1)-(6,2) and upwards (6,2)-(5,1): the matrix starts at the area's upper row.
    for (auto [row, col, rowSel, colSel] : {std::tuple{5, 1, 6, 2}, std::tuple{6, 2, 5, 1}}) {
        FakeGrid grid;
        ScriptedQuestions ui;
        EXPECT_TRUE(PasteIntoGrid(grid, kTwoByTwo, row, col, rowSel, colSel, false, ui));
        const std::map<std::pair<int, int>, double> expected{{{5, 1}, 1}, {{5, 2}, 2}, {{6, 1}, 3}, {{6, 2}, 4}};
        EXPECT_EQ(grid.cells, expected);
        EXPECT_EQ(grid.current, (std::pair{6, 2}));
        EXPECT_TRUE(ui.shown.empty());
        EXPECT_TRUE(ui.asked.empty());
    }
}

TEST(PasteIntoGrid, RefusesAMatrixLargerThanTheSelection) {
    struct Case {
        int rowSel, colSel;
        const char* text;
    };
    for (const Case& c : {Case{5, 1, "Too many rows ( 2) to paste into  1 grid rows."},
                          Case{6, 1, "Too many columns ( 2) to paste into  1 grid column(s)."}}) {
        FakeGrid grid;
        ScriptedQuestions ui;
        EXPECT_FALSE(PasteIntoGrid(grid, kTwoByTwo, 5, 1, c.rowSel, c.colSel, false, ui));
        EXPECT_TRUE(grid.cells.empty());
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].title, "Paste Aborted");
        EXPECT_EQ(ui.shown[0].icon, NoticeIcon::Exclamation);
        EXPECT_EQ(ui.shown[0].text, c.text);
    }
}

TEST(PasteIntoGrid, AsksBeforePastingASmallMatrixIntoALargerArea) {
    for (bool yes : {true, false}) {
        FakeGrid grid;
        ScriptedQuestions ui;
        ui.answers = {yes};
        EXPECT_EQ(PasteIntoGrid(grid, kTwoByTwo, 1, 1, 3, 3, false, ui), yes);
        ASSERT_EQ(ui.asked.size(), 1u);
        EXPECT_EQ(ui.asked[0].title, "Small Paste Matrix");
        EXPECT_EQ(ui.asked[0].text, "The  3-by- 3 paste area is larger than the  2-by- 2 matrix to be pasted.\n"
                                    "Do you wish to continue pasting this matrix beginning with the top-left "
                                    "coordinates of the paste matrix and paste area? (Click Yes or No)");
        if (yes) {
            EXPECT_EQ(grid.cells.size(), 4u); // the top-left 2 x 2 only
            EXPECT_EQ(grid.cells.at({2, 2}), 4.0);
            EXPECT_EQ(grid.current, (std::pair{2, 2}));
        } else {
            EXPECT_TRUE(grid.cells.empty());
        }
    }
}

TEST(PasteIntoGrid, ConversionErrorsAskAndThenNoteTheReplacedValues) {
    const char* text = "1 a 2\r\nb c 3\r\n";
    {
        FakeGrid grid;
        ScriptedQuestions ui;
        ui.answers = {true};
        EXPECT_TRUE(PasteIntoGrid(grid, text, 0, 0, 1, 2, false, ui));
        ASSERT_EQ(ui.asked.size(), 1u);
        EXPECT_EQ(ui.asked[0].title, "Paste Error(s)");
        EXPECT_EQ(ui.asked[0].text, "Converting the text on the clipboard into a numerical matrix\n"
                                    "has caused some paste errors.  Despite these errors, a\n"
                                    "numerical matrix has been created.  Do you wish to\n"
                                    "proceed with the paste despite these paste errors?");
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].title, "Check Grid After Paste");
        EXPECT_EQ(ui.shown[0].text, "The paste will proceed.  Check the paste area for any\n"
                                    "effects of the paste errors.\n\n"
                                    " 3 non-numeric values were replaced by the value zero (0).");
        const std::map<std::pair<int, int>, double> expected{{{0, 0}, 1}, {{0, 1}, 0}, {{0, 2}, 2},
                                                             {{1, 0}, 0}, {{1, 1}, 0}, {{1, 2}, 3}};
        EXPECT_EQ(grid.cells, expected);
    }
    {
        FakeGrid grid;
        ScriptedQuestions ui;
        ui.answers = {false};
        EXPECT_FALSE(PasteIntoGrid(grid, text, 0, 0, 1, 2, false, ui));
        EXPECT_TRUE(grid.cells.empty());
        EXPECT_TRUE(ui.shown.empty());
    }
}

TEST(PasteIntoGrid, NothingToPasteOrNoMatrix) {
    FakeGrid grid;
    ScriptedQuestions ui;
    EXPECT_FALSE(PasteIntoGrid(grid, "", 0, 0, 0, 0, false, ui));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].title, "Nothing to Paste");
    EXPECT_EQ(ui.shown[0].text, "There is no text to paste.");

    ui.shown.clear();
    EXPECT_FALSE(PasteIntoGrid(grid, " ;\t\r\n", 0, 0, 0, 0, false, ui));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].title, "Paste Aborted");
    EXPECT_EQ(ui.shown[0].text, "A numerical matrix could not be formed from the text on the clipboard.");
    EXPECT_TRUE(grid.cells.empty());
}

TEST(PasteIntoGrid, ShowMessagesHandsEachProblemOverAndSkipsTheQuestion) {
    FakeGrid grid;
    ScriptedQuestions ui;
    EXPECT_TRUE(PasteIntoGrid(grid, "1 x", 0, 0, 0, 1, true, ui));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].title, "Error");
    EXPECT_EQ(ui.shown[0].text, "Row # 0, Col # 1: x is non-numeric.  Value set to 0.");
    EXPECT_TRUE(ui.asked.empty());
}

TEST(RoomToPaste, RecordsTheRefusalInTheErrorText) {
    ScriptedQuestions ui;
    std::string errors;
    EXPECT_FALSE(RoomToPaste(3, 1, 2, 1, false, errors, ui));
    EXPECT_TRUE(ui.shown.empty()); // shown only with show-messages
    EXPECT_EQ(errors, "Too many rows ( 3) to paste into  2 grid rows.");
    ui.answers = {false};
    EXPECT_FALSE(RoomToPaste(1, 1, 2, 1, false, errors, ui));
    EXPECT_EQ(errors, "Too many rows ( 3) to paste into  2 grid rows.\r\n"
                      "User decided not to continue pasting of a small matrix.");
}

} // namespace
} // namespace corvane::StringProcessor
