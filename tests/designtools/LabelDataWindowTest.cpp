// The labelling window driven as a user does: opened as the design tools open it, keys and mouse on the grid,
// headers and tool bar, the boxes and dialogs answered through the seams' responders.
#include "CorvHeader.h"
#include "DataImportBoxes.h"
#include "DialogDriving.h"
#include "FilePreProcessorImport.h"
#include "GeneralFunctions.h"
#include "LabelGridView.h"
#include "ProgramState.h"
#include "TestSupport.h"
#include "TextFile.h"
#include "ZarPlot.h"
#include "frmEditor.h"
#include "frmLabelData.h"
#include "frmSeries.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace corvane {
namespace {

using namespace platform;
using namespace platform::testing;
using Rows = std::vector<std::vector<double>>;

const QString kMenuSelect = QStringLiteral("mnuEditRC(3)");
const QString kMenuInsert = QStringLiteral("mnuEditRC(4)");

// r rows of c columns: cell (i, j) holds 100 i + j + 0.5.
Rows numbered(int r, int c) {
    Rows out(static_cast<std::size_t>(r), std::vector<double>(static_cast<std::size_t>(c)));
    for (int i = 0; i < r; ++i)
        for (int j = 0; j < c; ++j)
            out[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = 100.0 * i + j + 0.5;
    return out;
}

std::string writeFile(const char* name, const std::string& bytes) {
    const std::string path = (test::tempDir() + "/" + name).toStdString();
    EXPECT_EQ(textfile::writeAtomic(path, bytes), 0);
    return path;
}

std::string readFile(const std::string& path) { return textfile::readAll(path).bytes; }

// The data file of the rows (TAB between values), imported as the design tools do before labelling.
std::string importRows(const Rows& rows, const char* name = "data.dat") {
    std::string bytes = "Test data\r\n";
    for (const auto& row : rows) {
        for (double v : row)
            bytes += GeneralFunctions::FormatDataFileValue(v) + "\t";
        bytes += "\r\n";
    }
    const std::string path = writeFile(name, bytes);
    EXPECT_TRUE(FilePreProcessor::ImportDataFile(path));
    designTools().DataFilePath = path;
    designTools().DataFileTitle = name;
    return path;
}

// The rows straight into the design tools' data, labelled on columns 1 to 3.
void loadRaw(const Rows& rows) {
    DesignToolsState& d = designTools();
    d.NumDataRows = static_cast<short>(rows.size());
    d.NumDataCols = static_cast<short>(rows.empty() ? 0 : rows[0].size());
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            d.RawData(static_cast<int>(r + 1), static_cast<int>(c + 1)) = rows[r][c];
    d.TimeColumn = 1;
    d.COColumn = 2;
    d.PVColumn = 3;
    d.DataFileTitle = "data.dat";
}

// Grid cells under the mouse, the shown texts and the tool bar.
QWidget* viewport(frmLabelData& w) { return w.Grid1()->viewport(); }
QPoint cellCentre(frmLabelData& w, int r, int c) {
    return w.Grid1()->visualRect(w.Grid1()->model()->index(r, c)).center();
}
void clickCell(frmLabelData& w, int r, int c) {
    QTest::mouseClick(viewport(w), Qt::LeftButton, {}, cellCentre(w, r, c));
}
QString shown(frmLabelData& w, int r, int c) { return w.Grid1()->model()->index(r, c).data().toString(); }
void tool(frmLabelData& w, const char* key) {
    QToolButton* b = w.toolbarButton(QString::fromLatin1(key));
    ASSERT_NE(b, nullptr) << key;
    ASSERT_TRUE(b->isEnabled()) << key;
    QTest::mouseClick(b, Qt::LeftButton);
}
bool groupOn(frmLabelData& w, labelgrid::Group g) { return w.grid().groups.on(g); }

class LabelWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        releaseLabelData();
        flush();
    }
    void TearDown() override {
        releaseLabelData();
        flush();
    }
    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Opens the window as the design tools do and lets act work on it while it is shown; act leaves it
    // open or closed, and a window still open afterwards is cancelled.
    static void session(const std::function<void(frmLabelData&)>& act) {
        frmLabelData& w = labelData();
        w.LoadRawDataToGrid();
        w.place(TwRect{600, 600, 10590, 5835});
        pushResponder(QStringLiteral("frmLabelData"), [&w, act](QWidget&) {
            w.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
            act(w);
            if (w.isVisible())
                w.cmdCancel_Click();
        });
        ShowModal(w);
    }
};

using labelgrid::Group;

TEST_F(LabelWindow, OpensWithTheDataTheLabelsAndOnlyTheOpeningCommands) {
    loadRaw(numbered(12, 4));
    session([](frmLabelData& w) {
        EXPECT_EQ(w.windowTitle(), "Label Data Columns of data.dat");
        EXPECT_EQ(w.findChild<QLabel*>("Label1")->text(),
                  "A model fit requires that three columns of data be labeled.\n"
                  "Click, drag and drop the headers below to label your data.");
        ASSERT_EQ(w.headerCount(), 4);
        const char* captions[4] = {"Time", "Manipulated Variable", "Process Variable", ""};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(w.header(i)->Caption(), captions[i]);
            EXPECT_EQ(w.header(i)->High(), i < 3 ? -1 : 0);
        }
        EXPECT_EQ(shown(w, 0, 0), "0.50");
        EXPECT_EQ(shown(w, 11, 3), "1104"); // 1103.5 shown without decimals
        EXPECT_TRUE(w.findChild<QPushButton*>("cmdDone")->isEnabled());
        for (const char* k : {"Save", "EditGraph", "EditFile"})
            EXPECT_TRUE(w.toolbarButton(k)->isEnabled()) << k;
        for (const char* k : {"Copy", "Delete", "Paste", "Select", "Insert", "Series", "Undo", "Redo"})
            EXPECT_FALSE(w.toolbarButton(k)->isEnabled()) << k;
        test::screenshot(w);
        // The headers stand over their columns and the grid starts just below them.
        const TwRect g = w.controlTw(w.Grid1());
        for (int i = 0; i < 4; ++i) {
            const TwRect h = w.controlTw(w.header(i));
            EXPECT_NEAR(h.L, g.L + i * w.gridColWidthTw(0), 15 * (i + 1));
            EXPECT_NEAR(h.T + h.H, g.T, 15);
        }
        // The layout by the window's rules at its design size (inner width 10470 twips): the frame keeps its
        // design width, the buttons 600 twips right of it, the grid below the frame and the headers.
        const TwRect frame = w.controlTw(w.findChild<QFrame*>("SSFrame1"));
        EXPECT_NEAR(frame.L, 0, 15);
        EXPECT_NEAR(frame.T, 555 + 13, 15);
        EXPECT_NEAR(frame.W, 6255, 15);
        EXPECT_NEAR(w.controlTw(w.findChild<QPushButton*>("cmdDone")).L, 6855, 15);
        EXPECT_NEAR(w.controlTw(w.findChild<QPushButton*>("cmdCancel")).T, 585 + 405, 15);
        EXPECT_NEAR(w.controlTw(w.header(0)).T, 568 + 855, 15);
        EXPECT_NEAR(g.T, 568 + 855 + 375, 15);
        EXPECT_NEAR(w.gridColWidthTw(0), std::nearbyint(10470 / 4 * 0.96), 1);
        w.cmdDone_Click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_FALSE(labelData().SomethingChanged);
}

TEST_F(LabelWindow, NarrowColumnsGiveTallHeaders) {
    // Ten columns of 10470 twips: 1005 wide each, headers below 1540 wide, so 700 high.
    loadRaw(numbered(12, 10));
    session([](frmLabelData& w) {
        EXPECT_NEAR(w.controlTw(w.header(0)).H, 700, 15);
        w.lblHead_DragDrop(0, 5); // unlabelled headers shown pressed, a label raised
        test::screenshot(w);
    });
}

TEST_F(LabelWindow, LabelsMoveByDragPopupAndKey) {
    loadRaw(numbered(12, 5));
    session([](frmLabelData& w) {
        // Drag "Time" onto the unlabelled header 4.
        CorvHeader* from = w.header(0);
        CorvHeader* to = w.header(4);
        QTest::mousePress(from, Qt::LeftButton, {}, QPoint(5, 5));
        const QPoint over = from->mapFromGlobal(to->mapToGlobal(QPoint(5, 5)));
        QTest::mouseRelease(from, Qt::LeftButton, {}, over);
        EXPECT_EQ(w.header(4)->Caption(), "Time");
        EXPECT_EQ(w.header(4)->High(), -1);
        EXPECT_EQ(w.header(0)->Caption(), "");
        EXPECT_EQ(w.header(0)->High(), 0);
        EXPECT_EQ(w.grid().cursor.col, 4);
        // A release anywhere else does nothing.
        QTest::mousePress(w.header(1), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(w.header(1), Qt::LeftButton, {}, QPoint(5, 200));
        EXPECT_EQ(w.header(1)->Caption(), "Manipulated Variable");
        // The popup's "Process Variable" on the "Time" header.
        pushResponder(QStringLiteral("mnuRightClick"), chooseMenuItem(QStringLiteral("Process Variable")));
        QTest::mouseClick(w.header(4), Qt::RightButton, {}, QPoint(5, 5));
        EXPECT_EQ(w.ClickedHeader(), 4);
        EXPECT_EQ(w.header(4)->Caption(), "Process Variable");
        EXPECT_EQ(w.header(2)->Caption(), "Time");
        // Key "T" in a cell of column 3.
        clickCell(w, 2, 3);
        QTest::keyClick(w.Grid1(), Qt::Key_T);
        EXPECT_EQ(w.header(3)->Caption(), "Time");
        EXPECT_EQ(w.header(2)->Caption(), "");
        EXPECT_FALSE(w.EditTextBox()->isVisible());
    });
}

TEST_F(LabelWindow, DoneHandsBackTheRightmostOfTwoAndWarnsOfAMissingLabel) {
    loadRaw(numbered(12, 5));
    designTools().PVColumn = 5;
    session([](frmLabelData& w) {
        // Only two labels: the warning, and the window stays open.
        w.grid().setHeader(4, labelgrid::Header{});
        w.alignHeaders();
        QString text, title;
        pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text, &title));
        w.cmdDone_Click();
        EXPECT_EQ(text, "Time, Controller Output and Process Variable Columns have not been labled\n\n"
                        "Please label THREE colums to indicate columns corrosponding to\n"
                        "Time, Controller Output and Process Variable data");
        EXPECT_EQ(title, "Corvane");
        EXPECT_TRUE(w.isVisible());
        w.grid().setHeader(2, labelgrid::Header{"Process Variable", true});
        w.grid().setHeader(3, labelgrid::Header{"Time", true});
        w.alignHeaders();
        w.cmdDone_Click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(designTools().TimeColumn, 4);
    EXPECT_EQ(designTools().PVColumn, 3);
    EXPECT_TRUE(labelData().SomethingChanged);
}

TEST_F(LabelWindow, CloseBoxActsAsDone) {
    loadRaw(numbered(12, 4));
    session([](frmLabelData& w) {
        w.LabelColumnByKey('P', 3);
        w.close();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(designTools().PVColumn, 4);
    EXPECT_TRUE(labelData().SomethingChanged);
}

TEST_F(LabelWindow, DoneAfterAnEditAsksToSave) {
    // No: the window closes and the columns stay.
    loadRaw(numbered(12, 4));
    session([](frmLabelData& w) {
        w.grid().commitEdit(0, 0, "7");
        w.LabelColumnByKey('P', 3);
        QString text;
        pushResponder(kMsgBox, answerMsgBox(MsgResult::No, &text));
        w.cmdDone_Click();
        EXPECT_EQ(text, "Data has been changed since last save.  Would you like to save this data?");
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(designTools().PVColumn, 3);
    EXPECT_FALSE(labelData().SomethingChanged);

    // Yes: the labels are stored, then the grid is saved and imported again.
    const std::string in = importRows(numbered(12, 4));
    const std::string out = (test::tempDir() + "/saved.dat").toStdString();
    session([&out](frmLabelData& w) {
        w.grid().commitEdit(0, 0, "7");
        w.LabelColumnByKey('P', 3);
        pushResponder(kMsgBox, answerMsgBox(MsgResult::Yes));
        pushResponder(kSaveFile, chooseFile(QString::fromStdString(out)));
        w.cmdDone_Click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(designTools().DataFilePath, out);
    EXPECT_EQ(designTools().RawData(1, 1), 7.0);
    EXPECT_TRUE(labelData().SomethingChanged);
    const std::string bytes = readFile(out);
    EXPECT_NE(bytes.find("Time\tManipulated Variable\tNot Labeled\tProcess Variable\t\r\n"), std::string::npos);
}

// OK after an edit, answered "Yes, save": the columns the user labelled are the ones the design tools take, also
// after the save imported the saved file again (whose own default would be time 1, CO 2, PV 3), and the saved
// file's label line names them.
TEST_F(LabelWindow, SavingOnDoneKeepsTheUsersLabels) {
    importRows(numbered(12, 4));
    const std::string out = (test::tempDir() + "/relabelled.dat").toStdString();
    session([&out](frmLabelData& w) {
        w.LabelColumnByKey('T', 2); // "Time" to column 3, "Process Variable" from there to column 1
        w.grid().commitEdit(4, 1, "77");
        pushResponder(kMsgBox, answerMsgBox(MsgResult::Yes));
        pushResponder(kSaveFile, chooseFile(QString::fromStdString(out)));
        w.cmdDone_Click();
        EXPECT_FALSE(w.isVisible());
    });
    const DesignToolsState& d = designTools();
    EXPECT_EQ(d.DataFilePath, out);
    EXPECT_EQ(d.TimeColumn, 3);
    EXPECT_EQ(d.COColumn, 2);
    EXPECT_EQ(d.PVColumn, 1);
    EXPECT_TRUE(labelData().SomethingChanged);
    const std::string bytes = readFile(out);
    EXPECT_NE(bytes.find("\r\nProcess Variable\tManipulated Variable\tTime\tNot Labeled\t\r\n"), std::string::npos);
    // The design data set: time from column 3, CO from the edited column 2, PV from column 1.
    ASSERT_TRUE(FilePreProcessor::CopyLabelledColumns());
    EXPECT_EQ(designTools().DesignData(5, 1), 402.5);
    EXPECT_EQ(designTools().DesignData(5, 2), 77.0);
    EXPECT_EQ(designTools().DesignData(5, 3), 400.5);
}

// ---- Command groups by the grid's events ----------------------------------------------------------------------

struct GroupCase {
    const char* name;
    std::function<void(frmLabelData&)> act;
    // EditData, SaveDone, Select, Insert, Copy, Delete, Paste, Series, Undo, Redo: 1 on, 0 off
    const char* expected;
};

class LabelWindowGroups : public LabelWindow, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(LabelWindowGroups, EventsSwitchTheirCommandGroups) {
    loadRaw(numbered(12, 4));
    session([](frmLabelData& w) {
        // One earlier edit: Undo on by position.
        w.grid().commitEdit(0, 0, "9");
        GetParam().act(w);
        std::string got;
        for (int g = 0; g < labelgrid::kGroups; ++g)
            got += groupOn(w, static_cast<Group>(g)) ? '1' : '0';
        EXPECT_EQ(got, GetParam().expected);
        if (w.EditTextBox()->isVisible())
            QTest::keyClick(w.EditTextBox(), Qt::Key_Escape);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Events, LabelWindowGroups,
    ::testing::Values(GroupCase{"GridGetsFocus", [](frmLabelData& w) { w.Grid1()->setFocus(); }, "1111111010"},
                      GroupCase{"GridLosesFocus",
                                [](frmLabelData& w) {
                                    w.Grid1()->setFocus();
                                    w.findChild<QPushButton*>("cmdCancel")->setFocus();
                                },
                                "1100000000"},
                      GroupCase{"LeftPress", [](frmLabelData& w) { clickCell(w, 3, 1); }, "1111111010"},
                      GroupCase{"DragDownOneColumn",
                                [](frmLabelData& w) {
                                    QTest::mousePress(viewport(w), Qt::LeftButton, {}, cellCentre(w, 3, 1));
                                    QTest::mouseMove(viewport(w), cellCentre(w, 7, 1));
                                    QTest::mouseRelease(viewport(w), Qt::LeftButton, {}, cellCentre(w, 7, 1));
                                    EXPECT_EQ(w.grid().cursor.rowSel, 7);
                                    EXPECT_TRUE(w.grid().cursor.highlight);
                                },
                                "1111111110"},
                      GroupCase{"DragOverTwoColumns",
                                [](frmLabelData& w) {
                                    QTest::mousePress(viewport(w), Qt::LeftButton, {}, cellCentre(w, 3, 1));
                                    QTest::mouseMove(viewport(w), cellCentre(w, 7, 2));
                                    QTest::mouseRelease(viewport(w), Qt::LeftButton, {}, cellCentre(w, 7, 2));
                                },
                                "1111111010"},
                      GroupCase{"EditBoxGetsFocus",
                                [](frmLabelData& w) {
                                    clickCell(w, 2, 2);
                                    QTest::keyClick(w.Grid1(), Qt::Key_4);
                                },
                                "0000111000"},
                      GroupCase{"EditBoxCommitted",
                                [](frmLabelData& w) {
                                    clickCell(w, 2, 2);
                                    QTest::keyClick(w.Grid1(), Qt::Key_4);
                                    QTest::keyClick(w.EditTextBox(), Qt::Key_Return);
                                },
                                "1111111010"}),
    [](const ::testing::TestParamInfo<GroupCase>& i) { return i.param.name; });

// ---- In-cell editing --------------------------------------------------------------------------------------------

TEST_F(LabelWindow, TypingIntoCells) {
    Rows rows = numbered(12, 4);
    rows[1][1] = 12.5;
    rows[2][1] = 1.23456;
    rows[3][1] = 5;
    loadRaw(rows);
    session([](frmLabelData& w) {
        // "7" over 12.5 opens the box with 7, the caret after it; Enter writes 7.00 with one step.
        clickCell(w, 1, 1);
        QTest::keyClick(w.Grid1(), Qt::Key_7);
        ASSERT_TRUE(w.EditTextBox()->isVisible());
        EXPECT_EQ(w.EditTextBox()->text(), "7");
        EXPECT_EQ(w.EditTextBox()->cursorPosition(), 1);
        test::screenshot(w, QStringLiteral("editbox"));
        EXPECT_EQ(w.EditTextBox()->toolTip(), "");
        EXPECT_EQ(w.toolbarButton("Undo")->toolTip(), "Right-Click on the input box and click 'Undo'.");
        QTest::keyClick(w.EditTextBox(), Qt::Key_Return);
        EXPECT_FALSE(w.EditTextBox()->isVisible());
        EXPECT_EQ(shown(w, 1, 1), "7.00");
        EXPECT_EQ(w.grid().UndoOldest(), 1);
        EXPECT_FALSE(w.DataSaved());
        EXPECT_EQ(w.toolbarButton("Undo")->toolTip(), "Undo");

        // Keypad digits open the box as the digit keys do; refused keys beep twice.
        clickCell(w, 4, 1);
        QTest::keyClick(w.Grid1(), Qt::Key_3, Qt::KeypadModifier);
        EXPECT_EQ(w.EditTextBox()->text(), "3");
        for (Qt::Key k : {Qt::Key_A, Qt::Key_Plus, Qt::Key_E}) {
            const int beeps = beepCount();
            QTest::keyClick(w.EditTextBox(), k);
            EXPECT_EQ(beepCount() - beeps, 2);
        }
        QTest::keyClicks(w.EditTextBox(), "-.5");
        EXPECT_EQ(w.EditTextBox()->text(), "3-.5");
        QTest::keyClick(w.EditTextBox(), Qt::Key_Backspace);
        QTest::keyClick(w.EditTextBox(), Qt::Key_Backspace);
        QTest::keyClick(w.EditTextBox(), Qt::Key_Backspace);
        QTest::keyClick(w.EditTextBox(), Qt::Key_Return);
        EXPECT_EQ(w.grid().cell(4, 1), 3.0);

        // Escape over 1.23456: the number stays, no step.
        const int steps = w.grid().UndoOldest();
        clickCell(w, 2, 1);
        QTest::keyClick(w.Grid1(), Qt::Key_9);
        QTest::keyClick(w.EditTextBox(), Qt::Key_Escape);
        EXPECT_FALSE(w.EditTextBox()->isVisible());
        EXPECT_EQ(w.grid().cell(2, 1), 1.23456);
        EXPECT_EQ(w.grid().UndoOldest(), steps);

        // "5" over 5.00: no step.
        clickCell(w, 3, 1);
        QTest::keyClick(w.Grid1(), Qt::Key_5);
        QTest::keyClick(w.EditTextBox(), Qt::Key_Return);
        EXPECT_EQ(w.grid().UndoOldest(), steps);

        // Double-click opens the box with the cell's text; a click elsewhere commits into the edited cell.
        clickCell(w, 5, 2);
        QTest::mouseDClick(viewport(w), Qt::LeftButton, {}, cellCentre(w, 5, 2));
        ASSERT_TRUE(w.EditTextBox()->isVisible());
        EXPECT_EQ(w.EditTextBox()->text(), shown(w, 5, 2));
        QTest::keyClick(w.EditTextBox(), Qt::Key_End);
        QTest::keyClick(w.EditTextBox(), Qt::Key_1);
        clickCell(w, 8, 3);
        EXPECT_FALSE(w.EditTextBox()->isVisible());
        EXPECT_EQ(w.grid().cell(5, 2), 502.51);
        EXPECT_EQ(w.grid().cursor.row, 8);
        EXPECT_EQ(w.grid().cursor.col, 3);

        // While the box is open, Done and Save As are off and Save is refused.
        QTest::keyClick(w.Grid1(), Qt::Key_Space);
        EXPECT_FALSE(w.findChild<QPushButton*>("cmdDone")->isEnabled());
        EXPECT_FALSE(w.menuItem("mnuFileItem(0)")->isEnabled());
        QString text, title;
        pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text, &title));
        EXPECT_FALSE(w.SaveGridAsDataFile());
        EXPECT_EQ(title, "Cannot Save Grid");
        EXPECT_EQ(text, "The grid contents cannot be saved while a cell is being edited.");
        QTest::keyClick(w.EditTextBox(), Qt::Key_Escape);
    });
}

TEST_F(LabelWindow, CommitMessages) {
    Rows rows = numbered(12, 4);
    loadRaw(rows);
    session([](frmLabelData& w) {
        w.grid().setCell(1, 1, {});
        w.Grid1()->refresh();
        // An empty cell left empty.
        clickCell(w, 1, 1);
        QTest::keyClick(w.Grid1(), Qt::Key_Return);
        QString text;
        pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text));
        QTest::keyClick(w.EditTextBox(), Qt::Key_Return);
        EXPECT_EQ(text, "Invalid Data:  Please replace empty cells with numeric data.");
        EXPECT_FALSE(w.grid().cell(1, 1).has_value());
        // A filled cell cleared: emptied with the one-blank message.
        clickCell(w, 2, 1);
        QTest::keyClick(w.Grid1(), Qt::Key_Delete);
        QTest::keyClick(w.EditTextBox(), Qt::Key_End);
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(w.EditTextBox(), Qt::Key_Backspace);
        pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text));
        QTest::keyClick(w.EditTextBox(), Qt::Key_Return);
        EXPECT_EQ(text, "Invalid Data: Please replace empty cells with numeric data.");
        EXPECT_FALSE(w.grid().cell(2, 1).has_value());
        // A non-numeric text over a number: refused, the box stays open with the cell's text.
        clickCell(w, 3, 1);
        QTest::keyClick(w.Grid1(), Qt::Key_Return);
        QTest::keyClick(w.EditTextBox(), Qt::Key_End);
        QTest::keyClicks(w.EditTextBox(), "--");
        pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text));
        QTest::keyClick(w.EditTextBox(), Qt::Key_Return);
        EXPECT_EQ(text, "Invalid Data: Please enter numeric data only.");
        EXPECT_TRUE(w.EditTextBox()->isVisible());
        EXPECT_EQ(w.EditTextBox()->text(), "301.5");
        EXPECT_EQ(w.grid().cell(3, 1), 301.5);
        QTest::keyClick(w.EditTextBox(), Qt::Key_Escape);
    });
}

TEST_F(LabelWindow, CutCopyAndPasteInTheOpenEditBoxActOnItsText) {
    loadRaw(numbered(12, 4));
    session([](frmLabelData& w) {
        clickCell(w, 1, 1);
        QTest::keyClick(w.Grid1(), Qt::Key_Return); // the box holds "101.5"
        QLineEdit* b = w.EditTextBox();
        b->setSelection(0, 3);
        w.mnuEdit_Click(1); // Cut: the selected text moves to the clipboard
        EXPECT_EQ(QApplication::clipboard()->text(), "101");
        EXPECT_EQ(b->text(), ".5");
        QApplication::clipboard()->setText("x1");
        QString text;
        pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text));
        w.mnuEdit_Click(2);
        EXPECT_EQ(text, "Invalid Entry: Cannot Paste Non-numeric Values");
        QApplication::clipboard()->setText("7");
        b->setCursorPosition(0);
        w.mnuEdit_Click(2);
        EXPECT_EQ(b->text(), "7.5");
        EXPECT_EQ(w.grid().UndoOldest(), 0); // nothing recorded while the box is open
        QTest::keyClick(b, Qt::Key_Return);
        EXPECT_EQ(w.grid().cell(1, 1), 7.5);
    });
}

// The edit box reads what is typed or pasted into it as every entry box reads a typed number: "2,5" is 2.5 on a
// desktop whose decimal mark is ",", and no number on one whose decimal mark is "."; "." is the decimal point on both.
TEST_F(LabelWindow, TypedAndPastedNumbersFollowTheEntryBoxesRule) {
    loadRaw(numbered(12, 4));
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    session([](frmLabelData& w) {
        clickCell(w, 1, 1);
        QTest::keyClicks(w.Grid1(), "2");
        QTest::keyClicks(w.EditTextBox(), ",5");
        EXPECT_EQ(w.EditTextBox()->text(), "2,5");
        QTest::keyClick(w.EditTextBox(), Qt::Key_Return);
        EXPECT_FALSE(w.EditTextBox()->isVisible());
        EXPECT_EQ(w.grid().cell(1, 1), 2.5);
        // A pasted "0,25" is a number too.
        clickCell(w, 2, 1);
        QTest::keyClick(w.Grid1(), Qt::Key_Delete);
        w.EditTextBox()->clear();
        QApplication::clipboard()->setText("0,25");
        w.mnuEdit_Click(2);
        EXPECT_EQ(w.EditTextBox()->text(), "0,25");
        QTest::keyClick(w.EditTextBox(), Qt::Key_Return);
        EXPECT_EQ(w.grid().cell(2, 1), 0.25);
        clickCell(w, 3, 1);
        QTest::keyClicks(w.Grid1(), "7");
        QTest::keyClicks(w.EditTextBox(), ".5");
        QTest::keyClick(w.EditTextBox(), Qt::Key_Return);
        EXPECT_EQ(w.grid().cell(3, 1), 7.5);
    });
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    session([](frmLabelData& w) {
        clickCell(w, 4, 1);
        QTest::keyClicks(w.Grid1(), "2");
        QTest::keyClicks(w.EditTextBox(), ",5");
        QString text;
        pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text));
        QTest::keyClick(w.EditTextBox(), Qt::Key_Return);
        EXPECT_EQ(text, "Invalid Data: Please enter numeric data only.");
        EXPECT_EQ(w.grid().cell(4, 1), 401.5);
        QTest::keyClick(w.EditTextBox(), Qt::Key_Escape);
    });
    QLocale::setDefault(saved);
}

// ---- Editing commands -------------------------------------------------------------------------------------------

TEST_F(LabelWindow, InsertPromptReasksAndAnEmptyAnswerInsertsNothing) {
    loadRaw(numbered(12, 34));
    session([](frmLabelData& w) {
        clickCell(w, 0, 0);
        QString prompt, title, preset;
        pushResponder(kMenuInsert, chooseMenuItem(QStringLiteral("Column(s)")));
        pushResponder(kInputBox, typeIntoInputBox(QStringLiteral("5"), true, &prompt, &title, &preset));
        QString prompt2, preset2;
        pushResponder(kInputBox, typeIntoInputBox(QStringLiteral("abc"), true, &prompt2, nullptr, &preset2));
        QString prompt3, preset3;
        pushResponder(kInputBox, typeIntoInputBox(QStringLiteral(""), true, &prompt3, nullptr, &preset3));
        w.grid().commitEdit(0, 0, "3"); // an earlier unsaved edit
        tool(w, "Insert");
        EXPECT_EQ(title, "Input Column(s)");
        EXPECT_EQ(prompt, "How many columns do you wish to insert?");
        EXPECT_EQ(preset, "1");
        EXPECT_EQ(prompt2, "The value exceeds the maximum value of  1.\nHow many columns do you wish to insert?");
        EXPECT_EQ(preset2, "1");
        EXPECT_EQ(prompt3, "The value you entered is non-numeric.\nHow many columns do you wish to insert?");
        EXPECT_EQ(preset3, "1");
        EXPECT_EQ(w.grid().cols(), 34);
        EXPECT_FALSE(w.DataSaved());
        // One column inserted at the clicked column: 35, and the grid is full.
        pushResponder(kMenuInsert, chooseMenuItem(QStringLiteral("Column(s)")));
        pushResponder(kInputBox, typeIntoInputBox(QStringLiteral("1")));
        tool(w, "Insert");
        EXPECT_EQ(w.grid().cols(), 35);
        EXPECT_EQ(w.headerCount(), 35);
        EXPECT_EQ(w.header(1)->Caption(), "Time");
        QString text;
        pushResponder(kMenuInsert, chooseMenuItem(QStringLiteral("Column(s)")));
        pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text));
        tool(w, "Insert");
        EXPECT_EQ(text, "The grid has reached its maximum of  35 columns.\nNo columns may be inserted.");
    });
}

TEST_F(LabelWindow, DeleteCopyAndPasteThroughTheWindow) {
    loadRaw(numbered(12, 5));
    session([](frmLabelData& w) {
        // Whole columns answered Cancel: nothing changes.
        pushResponder(kMenuSelect, chooseMenuItem(QStringLiteral("Column(s)")));
        clickCell(w, 0, 1);
        tool(w, "Select");
        EXPECT_TRUE(groupOn(w, Group::Series));
        QString text, title;
        pushResponder(kMsgBox, answerMsgBox(MsgResult::Cancel, &text, &title));
        tool(w, "Delete");
        EXPECT_EQ(title, "Delete Column(s)?");
        EXPECT_EQ(text, "You have selected to delete entire column(s).\nDo you wish to remove these column(s)?\n"
                        "Click No to delete only the cell contents.\nClick Cancel to delete nothing.");
        EXPECT_EQ(w.grid().cols(), 5);
        EXPECT_TRUE(w.DataSaved());
        // Enter takes No, the default: the columns stay, only their contents go.
        pushResponder(kMsgBox, pressEnterOnMsgBox());
        tool(w, "Delete");
        EXPECT_EQ(w.grid().cols(), 5);
        EXPECT_FALSE(w.grid().cell(0, 1).has_value());
        // Yes: the column goes and its label moves to the first free header.
        pushResponder(kMsgBox, answerMsgBox(MsgResult::Yes));
        tool(w, "Delete");
        EXPECT_EQ(w.grid().cols(), 4);
        EXPECT_EQ(w.headerCount(), 4);
        EXPECT_EQ(w.header(2)->Caption(), "Manipulated Variable");
        // Copy of 2 x 3 cells: two CR LF lines with two TABs each.
        QTest::mousePress(viewport(w), Qt::LeftButton, {}, cellCentre(w, 1, 0));
        QTest::mouseMove(viewport(w), cellCentre(w, 2, 2));
        QTest::mouseRelease(viewport(w), Qt::LeftButton, {}, cellCentre(w, 2, 2));
        tool(w, "Copy");
        EXPECT_EQ(QApplication::clipboard()->text(), "100.5\t102.5\t103.5\r\n200.5\t202.5\t203.5\r\n");
        // Paste it into the block two rows lower.
        QTest::mousePress(viewport(w), Qt::LeftButton, {}, cellCentre(w, 5, 0));
        QTest::mouseMove(viewport(w), cellCentre(w, 6, 2));
        QTest::mouseRelease(viewport(w), Qt::LeftButton, {}, cellCentre(w, 6, 2));
        tool(w, "Paste");
        EXPECT_EQ(w.grid().cell(6, 2), 203.5);
        EXPECT_FALSE(w.DataSaved());
        // The right button opens the grid's popup.
        pushResponder(QStringLiteral("mnuRightClick2"), chooseMenuItem(QStringLiteral("Copy")));
        QTest::mouseClick(viewport(w), Qt::RightButton, {}, cellCentre(w, 6, 2));
        EXPECT_EQ(QApplication::clipboard()->text(), "203.5\r\n"); // the paste ended on its last cell
        // Cut acts as Delete: a plain cell range is emptied without a question, nothing copied.
        QApplication::clipboard()->setText("unchanged");
        clickCell(w, 7, 3);
        w.Grid1()->setFocus();
        QTest::keyClick(w.Grid1(), Qt::Key_X, Qt::ControlModifier);
        EXPECT_FALSE(w.grid().cell(7, 3).has_value());
        EXPECT_EQ(QApplication::clipboard()->text(), "unchanged");
    });
}

// A block copied from a sheet, a PDF or a web page whose minus signs are the Unicode minus (U+2212: "\u22120,04")
// pastes through the window's Paste as the same block written with "-" reads: the negative values, on a German and an
// English desktop, with no question. A Unicode minus that stands before no number (a note "A\u2212B", a lone sign) is
// a non-numeric value like any other character outside Latin-1: the question counts it once, and Yes writes zero
// there and the values beside it as written.
TEST_F(LabelWindow, AUnicodeMinusPastesAsAMinusSign) {
    struct Case {
        const char* name;
        QLocale desktop;
        QString text;
        Rows cells;         // the pasted block, read back from rows 2 to 4, columns 0 to 3
        int nonNumeric = 0; // counted by the question; 0: no question comes
    };
    const QLocale german(QLocale::German, QLocale::Germany), english(QLocale::English, QLocale::UnitedStates);
    const QString commas = QStringLiteral("0\t50\t\u22120,04\t\u22122,5\r\n"
                                          "10\t55\t\u22120,5\t\u2212,25\r\n"
                                          "20\t55\t\u22121,25\t0\r\n");
    const QString points = QStringLiteral("0\t50\t\u22120.04\t\u22122.5\n"
                                          "10\t55\t\u22120.5\t\u2212.25\n"
                                          "20\t55\t\u22121.25\t0\n");
    const Rows values = {{0, 50, -0.04, -2.5}, {10, 55, -0.5, -0.25}, {20, 55, -1.25, 0}};
    const QString notes = QStringLiteral("0\t50\t\u22120.04\tA\u2212B\n"
                                         "10\t55\t\u22120.5\t\u2212\n"
                                         "20\t55\t\u22121.25\t\u2212 x\n");
    const Case cases[] = {
        {"decimal commas, German desktop", german, commas, values},
        {"decimal commas, English desktop", english, commas, values},
        {"decimal points, English desktop", english, points, values},
        {"decimal points, German desktop", german, points, values},
        {"signs in notes", english, notes, {{0, 50, -0.04, 0}, {10, 55, -0.5, 0}, {20, 55, -1.25, 0}}, 3},
    };
    const QLocale saved;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLocale::setDefault(c.desktop);
        loadRaw(numbered(12, 5));
        session([&c](frmLabelData& w) {
            QApplication::clipboard()->setText(c.text);
            QTest::mousePress(viewport(w), Qt::LeftButton, {}, cellCentre(w, 2, 0));
            QTest::mouseMove(viewport(w), cellCentre(w, 4, 3));
            QTest::mouseRelease(viewport(w), Qt::LeftButton, {}, cellCentre(w, 4, 3));
            QString question, note;
            if (c.nonNumeric > 0) {
                pushResponder(kMsgBox, answerMsgBox(MsgResult::Yes, nullptr, &question));
                pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &note));
            }
            tool(w, "Paste");
            EXPECT_EQ(pendingResponders(), 0);
            if (c.nonNumeric > 0) {
                EXPECT_EQ(question, "Paste Error(s)");
                EXPECT_TRUE(note.endsWith(
                    QStringLiteral(" %1 non-numeric values were replaced by the value zero (0).").arg(c.nonNumeric)))
                    << note.toStdString();
            }
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 4; ++j)
                    EXPECT_EQ(w.grid().cell(2 + i, j), c.cells[std::size_t(i)][std::size_t(j)]) << i << "," << j;
            EXPECT_EQ(w.grid().cell(5, 0), 500.5); // nothing below the block
            EXPECT_FALSE(w.DataSaved());
        });
    }
    QLocale::setDefault(saved);
}

TEST_F(LabelWindow, UndoAndRedoThroughTheToolBar) {
    loadRaw(numbered(12, 4));
    session([](frmLabelData& w) {
        clickCell(w, 0, 0);
        pushResponder(kMenuInsert, chooseMenuItem(QStringLiteral("Column(s)")));
        pushResponder(kInputBox, typeIntoInputBox(QStringLiteral("2")));
        tool(w, "Insert");
        ASSERT_EQ(w.headerCount(), 6);
        tool(w, "Undo");
        EXPECT_EQ(w.grid().cols(), 4);
        EXPECT_EQ(w.headerCount(), 4);
        EXPECT_NEAR(w.gridColWidthTw(0), std::nearbyint(twips::fromPixels(w.Grid1()->width()) / 4 * 0.96), 0.5);
        EXPECT_EQ(w.header(0)->Caption(), "Time");
        EXPECT_FALSE(w.toolbarButton("Undo")->isEnabled());
        QString text, title;
        pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text, &title));
        EXPECT_FALSE(w.StepUndoHistory(1));
        EXPECT_EQ(text, "Cannot step beyond the maximum history stored.");
        EXPECT_EQ(title, "Change History");
        tool(w, "Redo");
        EXPECT_EQ(w.grid().cols(), 6);
    });
}

// ---- Series -----------------------------------------------------------------------------------------------------

TEST_F(LabelWindow, SeriesThroughTheDialog) {
    Rows rows = numbered(12, 4);
    for (int i = 0; i < 4; ++i)
        rows[static_cast<std::size_t>(i)][0] = 0.5 * i;
    loadRaw(rows);
    session([](frmLabelData& w) {
        // 0, 0.5, 1, 1.5: proposes 0.0 and 0.50, Done asks nothing.
        QTest::mousePress(viewport(w), Qt::LeftButton, {}, cellCentre(w, 0, 0));
        QTest::mouseMove(viewport(w), cellCentre(w, 3, 0));
        QTest::mouseRelease(viewport(w), Qt::LeftButton, {}, cellCentre(w, 3, 0));
        pushResponder(QStringLiteral("frmSeries"), [](QWidget& d) {
            EXPECT_EQ(d.findChild<QLineEdit*>("txtStart")->text(), "0.0");
            EXPECT_EQ(d.findChild<QLineEdit*>("txtIncrement")->text(), "0.50");
            test::screenshot(d, QStringLiteral("frmSeries"));
            QTest::mouseClick(d.findChild<QPushButton*>("cmdDone"), Qt::LeftButton);
        });
        tool(w, "Series");
        EXPECT_EQ(w.grid().UndoOldest(), 0);
        EXPECT_EQ(w.grid().cursor.r1(), 0);
        EXPECT_EQ(w.grid().cursor.r2(), 3);
        EXPECT_TRUE(w.grid().cursor.highlight);
        // The third cell emptied: the question, Yes writes the even series.
        w.grid().setCell(2, 0, {});
        pushResponder(QStringLiteral("frmSeries"),
                      [](QWidget& d) { QTest::mouseClick(d.findChild<QPushButton*>("cmdDone"), Qt::LeftButton); });
        QString question;
        pushResponder(kMsgBox, answerMsgBox(MsgResult::Yes, &question));
        tool(w, "Series");
        EXPECT_EQ(question,
                  "Implementing this series will change the grid data.\n\nDo you wish to proceed with the series?");
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(w.grid().cell(i, 0), 0.5 * i);
        EXPECT_EQ(shown(w, 3, 0), "1.50");
        // Right-click "Implement Series" over two columns: the message, no series.
        QTest::mousePress(viewport(w), Qt::LeftButton, {}, cellCentre(w, 5, 1));
        QTest::mouseMove(viewport(w), cellCentre(w, 6, 2));
        QTest::mouseRelease(viewport(w), Qt::LeftButton, {}, cellCentre(w, 6, 2));
        QString text, title;
        pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text, &title));
        w.mnuEditRC_Click(5);
        EXPECT_EQ(text, "Series can only be formed for one row at a time.");
        EXPECT_EQ(title, "Series Aborted");
    });
}

TEST_F(LabelWindow, SeriesOfFallingTimeDropsTheIncrementBound) {
    Rows rows = numbered(12, 4);
    rows[0][0] = 10;
    rows[1][0] = 9;
    rows[2][0] = 8;
    loadRaw(rows);
    session([](frmLabelData& w) {
        QString text;
        pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text));
        pushResponder(QStringLiteral("frmSeries"), [](QWidget& d) {
            // Negative increments are accepted from now on.
            test::enter(d, QStringLiteral("txtIncrement"), QStringLiteral("-2"));
            QTest::mouseClick(d.findChild<QPushButton*>("cmdDone"), Qt::LeftButton);
        });
        pushResponder(kMsgBox, answerMsgBox(MsgResult::Yes));
        w.ImplementSeries(0, 0, 2, true);
        EXPECT_EQ(text, "The minimum increment value specified is larger than the increment value specified.");
        EXPECT_EQ(w.grid().cell(2, 0), 6.0);
    });
}

// Cells of 1e308, -1e308, 1e308 propose an increment that is no number: the box shows it as no number ("---"),
// Done refuses it with the message of a non-numeric entry, and after Cancel every cell is as it was.
TEST_F(LabelWindow, SeriesWithAnIncrementBeyondTheRangeIsRefused) {
    Rows rows = numbered(12, 4);
    rows[0][1] = 1e308;
    rows[1][1] = -1e308;
    rows[2][1] = 1e308;
    loadRaw(rows);
    session([](frmLabelData& w) {
        QString text;
        bool stayedOpen = false;
        QString shown;
        pushResponder(QStringLiteral("frmSeries"), [&](QWidget& d) {
            shown = d.findChild<QLineEdit*>("txtIncrement")->text();
            pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text));
            QTest::mouseClick(d.findChild<QPushButton*>("cmdDone"), Qt::LeftButton);
            stayedOpen = d.isVisible();
            QTest::mouseClick(d.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        });
        w.ImplementSeries(1, 0, 2, false);
        EXPECT_EQ(pendingResponders(), 0);
        EXPECT_EQ(shown, QStringLiteral("---"));
        EXPECT_EQ(text, "The Incremental Value entry is non-numeric.\n"
                        "The Incremental Value will reset to its previous value (---).");
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(w.grid().cell(0, 1), 1e308);
        EXPECT_EQ(w.grid().cell(1, 1), -1e308);
        EXPECT_EQ(w.grid().cell(2, 1), 1e308);
        EXPECT_EQ(w.grid().UndoOldest(), 0);
    });
}

// ---- Files ------------------------------------------------------------------------------------------------------

// The save dialog opens in the data file's folder, offering its name.
TEST_F(LabelWindow, SaveDialogStartsAtTheDataFile) {
    const std::string in = importRows({{0.5, 12.25, 150, 2000}});
    session([&](frmLabelData& w) {
        QString folder, offered;
        pushResponder(kSaveFile, [&](QWidget& d) {
            auto* dlg = qobject_cast<QFileDialog*>(&d);
            ASSERT_NE(dlg, nullptr);
            folder = dlg->directory().absolutePath();
            offered = dlg->selectedFiles().value(0);
            dlg->reject();
        });
        tool(w, "Save");
        EXPECT_EQ(folder, QFileInfo(QString::fromStdString(in)).absolutePath());
        EXPECT_EQ(QFileInfo(offered).fileName(), QFileInfo(QString::fromStdString(in)).fileName());
    });
}

TEST_F(LabelWindow, SaveAsWritesTheGridFileAndRefusesTheInputFile) {
    const std::string in = importRows({{0.5, 12.25, 150, 2000}, {1, 2, 3, 4}, {1000.25, -1.5, 0, 7}});
    const std::string out = (test::tempDir() + "/out.dat").toStdString();
    session([&](frmLabelData& w) {
        const QString other = test::tempDir() + "/./" + QString::fromStdString(in).section('/', -1);
        QString refusal;
        pushResponder(kSaveFile, chooseFile(QString::fromStdString(in)));
        pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &refusal));
        pushResponder(kSaveFile, chooseFile(other));
        pushResponder(kMsgBox, answerMsgBox(MsgResult::OK));
        pushResponder(kSaveFile, chooseFile(QString::fromStdString(out)));
        tool(w, "Save");
        EXPECT_EQ(refusal, "The original input file may not be overwritten.\n\nPlease choose a different file name.");
        EXPECT_EQ(w.windowTitle(), "Label Data Columns of out.dat");
        EXPECT_TRUE(w.SomethingChanged);
    });
    EXPECT_EQ(readFile(out), "Corvane Version 3.5\r\nGrid Editor Output\r\n\r\n"
                             "Time\tManipulated Variable\tProcess Variable\tNot Labeled\t\r\n"
                             "0.50\t\t12.25\t\t150.0\t\t\t2000\t\t\r\n"
                             "1.00\t\t2.00\t\t3.00\t\t\t4.00\t\t\r\n"
                             "1000.25\t\t-1.50\t\t0.0\t\t\t7.00\t\t\r\n");
    EXPECT_EQ(designTools().DataFilePath, out);
    EXPECT_EQ(designTools().DataFileTitle, "out.dat");
    EXPECT_EQ(designTools().RawData(3, 1), 1000.25);
}

TEST_F(LabelWindow, AnEditedTimeColumnKeepsItsValuesThroughSaveAndImport) {
    Rows rows = numbered(12, 3);
    for (int i = 0; i < 12; ++i)
        rows[static_cast<std::size_t>(i)][0] = 1000 + 0.5 * i;
    importRows(rows);
    const std::string out = (test::tempDir() + "/edited.dat").toStdString();
    session([&](frmLabelData& w) {
        // By magnitude 1000.5 and 1001 would both read "1001": the time column shows the decimal that tells them
        // apart.
        EXPECT_EQ(shown(w, 1, 0), "1000.5");
        EXPECT_EQ(shown(w, 2, 0), "1001.0");
        EXPECT_EQ(shown(w, 1, 1).toStdString(), labelgrid::shownText(w.grid().cell(1, 1))); // others by magnitude
        w.grid().commitEdit(5, 2, "42");
        w.grid().setCell(7, 1, {});
        QString text, title;
        pushResponder(kSaveFile, chooseFile(QString::fromStdString(out)));
        pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text, &title));
        w.SaveGridAsDataFile();
        EXPECT_EQ(title, "Invalid Cell Entries");
        EXPECT_EQ(text, " 1 invalid cell entries were replaced with the value zero (0) in " +
                            QString::fromStdString(out) + ".");
    });
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(designTools().RawData(i + 1, 1), 1000 + 0.5 * i);
    // The graphic editor reads the exact numbers, and nothing for an empty cell.
    EXPECT_EQ(labelData().cellText(1, 0), "1000.5");
    EXPECT_EQ(labelData().cellText(7, 1), "");
    std::string message;
    EXPECT_TRUE(FilePreProcessor::CheckTimeOrder(message, false));
}

TEST_F(LabelWindow, TextEditorHandOffReloadsTheGrid) {
    const std::string path = importRows(numbered(12, 4));
    session([&](frmLabelData& w) {
        // The user changes the first value and saves in the editor.
        pushResponder(QStringLiteral("frmEditor"), [](QWidget& d) {
            auto& e = static_cast<frmEditor&>(d);
            QString t = e.editBox()->toPlainText();
            t.replace(QStringLiteral("0.50\t"), QStringLiteral("9.5\t"));
            e.editBox()->setPlainText(t);
            e.fileItem(1)->trigger();
            e.close();
        });
        tool(w, "EditFile");
        EXPECT_EQ(w.grid().cell(0, 0), 9.5);
        EXPECT_EQ(w.grid().rows(), 12);
        EXPECT_TRUE(w.SomethingChanged);
        EXPECT_EQ(w.header(2)->Caption(), "Process Variable");

        // Five rows come back: the message, and the grid shows them.
        pushResponder(QStringLiteral("frmEditor"), [](QWidget& d) {
            auto& e = static_cast<frmEditor&>(d);
            QStringList lines = e.editBox()->toPlainText().split('\n');
            e.editBox()->setPlainText(lines.mid(0, 6).join('\n'));
            e.fileItem(1)->trigger();
            e.close();
        });
        QString text;
        pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text));
        tool(w, "EditFile");
        EXPECT_TRUE(text.startsWith("The File : data.dat is not a valid data file.\n\n")) << text.toStdString();
        EXPECT_TRUE(text.contains("Number of rows detected    : 5.00\nNumber of columns detected : 4.00"))
            << text.toStdString();
        EXPECT_EQ(w.grid().rows(), 5);

        // An emptied file: the grid and its history stay.
        const int steps = w.grid().UndoOldest();
        pushResponder(QStringLiteral("frmEditor"), [](QWidget& d) {
            auto& e = static_cast<frmEditor&>(d);
            e.editBox()->setPlainText(QString());
            e.fileItem(1)->trigger();
            e.close();
        });
        while (pendingResponders() < 8) // the import's and the window's boxes, however many
            pushResponder(kMsgBox, answerMsgBox(MsgResult::OK));
        tool(w, "EditFile");
        clearResponders();
        EXPECT_EQ(w.grid().rows(), 5);
        EXPECT_EQ(w.grid().UndoOldest(), steps);
    });
    (void)path;
}

TEST_F(LabelWindow, GraphicEditorNeedsTheThreeLabels) {
    loadRaw(numbered(12, 4));
    session([](frmLabelData& w) {
        w.grid().setHeader(1, labelgrid::Header{});
        QString text;
        pushResponder(kMsgBox, answerMsgBox(MsgResult::OK, &text));
        tool(w, "EditGraph");
        EXPECT_TRUE(text.startsWith("Time, Controller Output and Process Variable Columns have not been labled"));
    });
}

TEST_F(LabelWindow, GraphicEditorHandBackReloadsThreeLabelledColumns) {
    loadRaw(numbered(12, 5));
    designTools().DataFilePath = (test::tempDir() + "/data.dat").toStdString();
    struct Call {
        int t = 0, pv = 0, co = 0;
        int calls = 0;
    } call;
    bool apply = false;
    frmLabelData::setGraphicEditor([&](frmLabelData&, int t, int pv, int co) {
        call = Call{t, pv, co, call.calls + 1};
        if (!apply)
            return false;
        // The editor hands back 20 points as time, CO and PV.
        DesignToolsState& d = designTools();
        d.NumDataRows = 20;
        d.NumDataCols = 3;
        for (int r = 1; r <= 20; ++r) {
            d.RawData(r, 1) = r;
            d.RawData(r, 2) = 2 * r;
            d.RawData(r, 3) = 3 * r;
        }
        d.TimeColumn = 1;
        d.COColumn = 2;
        d.PVColumn = 3;
        return true;
    });
    session([&](frmLabelData& w) {
        // Labels on columns 4 (time), 2 (CO) and 1 (PV): the editor gets time, PV and CO in that order.
        w.grid().swapHeaders(0, 3);
        w.grid().swapHeaders(2, 0);
        // Closed without an edit: the grid is unchanged.
        tool(w, "EditGraph");
        EXPECT_EQ(call.calls, 1);
        EXPECT_EQ(call.t, 4);
        EXPECT_EQ(call.pv, 1);
        EXPECT_EQ(call.co, 2);
        EXPECT_EQ(w.grid().cols(), 5);
        EXPECT_FALSE(w.SomethingChanged);
        // An applied edit: three labelled columns of the new points.
        apply = true;
        tool(w, "EditGraph");
        EXPECT_EQ(w.grid().rows(), 20);
        ASSERT_EQ(w.headerCount(), 3);
        const char* captions[3] = {"Time", "Manipulated Variable", "Process Variable"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(w.header(i)->Caption(), captions[i]);
            EXPECT_EQ(w.header(i)->High(), -1);
        }
        EXPECT_EQ(w.grid().cell(19, 2), 60.0);
        EXPECT_EQ(w.grid().UndoOldest(), 0);
        EXPECT_TRUE(w.DataSaved());
        EXPECT_TRUE(w.SomethingChanged);
    });
    frmLabelData::setGraphicEditor({});
}

// Without a stand-in the command opens the plot window's editor over the labelling window on the labelled
// columns; closed without an edit, it hands nothing back and the grid stays as it was.
TEST_F(LabelWindow, GraphicEditorIsThePlotWindowsEditor) {
    loadRaw(numbered(12, 4));
    designTools().DataFilePath = (test::tempDir() + "/data.dat").toStdString();
    session([](frmLabelData& w) {
        bool shown = false;
        pushResponder(QStringLiteral("ZarPlot"), [&](QWidget& z) {
            shown = true;
            EXPECT_EQ(z.parentWidget(), &w); // owned by the labelling window: it stays above it
            // "Save Bracketed Data" belongs to the editor: the labelling window never jumps over the editor.
            bool asked = false;
            pushResponder(platform::testing::kSaveFile, [&](QWidget& dlg) {
                asked = true;
                EXPECT_EQ(dlg.parentWidget(), &z);
                static_cast<QDialog&>(dlg).reject();
            });
            static_cast<plot::ZarPlot&>(z).SaveBracketedData();
            EXPECT_TRUE(asked);
            z.close();
        });
        tool(w, "EditGraph");
        EXPECT_TRUE(shown);
        EXPECT_EQ(w.grid().rows(), 12);
        EXPECT_EQ(w.grid().cols(), 4);
        EXPECT_FALSE(w.SomethingChanged);
    });
    plot::releaseZarPlot();
}

// ---- The header control -----------------------------------------------------------------------------------------

TEST(CorvHeaderControl, ShapesKeepTheirMarginsAndTheLookFollowsHigh) {
    CorvHeader h;
    h.show();
    placeTw(&h, TwRect{0, 0, 855, 375});
    const struct {
        CorvHeader::Shape s;
        TwRect r;
    } shapes[] = {{CorvHeader::MainSqr, {30, 30, 795, 315}},
                  {CorvHeader::Inner, {45, 45, 765, 285}},
                  {CorvHeader::Mask, {60, 60, 750, 270}},
                  {CorvHeader::Shade, {30, 30, 810, 330}}};
    for (const auto& c : shapes) {
        const TwRect r = h.shape(c.s);
        EXPECT_EQ(r.L, c.r.L) << c.s;
        EXPECT_EQ(r.T, c.r.T) << c.s;
        EXPECT_EQ(r.W, c.r.W) << c.s;
        EXPECT_EQ(r.H, c.r.H) << c.s;
    }
    EXPECT_EQ(h.shape(CorvHeader::Label).T, 93);
    EXPECT_EQ(h.shape(CorvHeader::Shape1).T, 30 + 330 + 15);

    const QColor light(255, 255, 255), dark(0, 0, 0);
    auto maskOnTop = [&h] { return h.drawingOrder().back() == CorvHeader::Mask; };
    h.setHigh(-1);
    EXPECT_EQ(h.mainSqrColor(), light);
    EXPECT_EQ(h.shadeColor(), dark);
    EXPECT_EQ(h.drawingOrder().front(), CorvHeader::Mask);
    for (short pressed : {short(0), short(1)}) {
        h.setHigh(pressed);
        EXPECT_EQ(h.mainSqrColor(), dark) << pressed;
        EXPECT_EQ(h.shadeColor(), light) << pressed;
        EXPECT_TRUE(maskOnTop()) << pressed;
        h.setHigh(-1);
    }
    h.setSideMargin(60);
    placeTw(&h, TwRect{0, 0, 1860, 780});
    h.setSideMargin(60);
    EXPECT_EQ(h.SideMargin(), 60);
    EXPECT_EQ(h.shape(CorvHeader::MainSqr).W, 1740);
}

} // namespace
} // namespace corvane
