// The labelling window's editing layer: the dispatch of the tool bar, the Edit menu and the grid's popup, the
// commands on the selection, the bounded number prompt, the series fill, undo and redo, the in-cell edit box
// and the grid's keyboard, mouse and focus events.
#include "frmLabelData.h"

#include "CommonProc.h"
#include "CorvHeader.h"
#include "DataImportBoxes.h"
#include "GeneralFunctions.h"
#include "Guarded.h"
#include "KeyPress.h"
#include "LabelGridView.h"
#include "NumberText.h"
#include "Seams.h"
#include "ShownValue.h"
#include "frmSeries.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>
#include <cstdlib>

namespace corvane {

namespace {
using labelgrid::CommandArgs;

QString signedNumber(int n) { return QString::fromStdString(StringProcessor::signedNumber(n)); }

void box(const QString& text, platform::MsgIcon icon, const QString& title, QWidget* parent) {
    platform::MsgBox(text, platform::MsgButtons::OK, icon, title, parent);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Dispatch.

void frmLabelData::Toolbar1_ButtonClick(const QString& key) {
    const labelgrid::Cursor& k = grid_.cursor;
    if (key == QLatin1String("Save"))
        SaveGridAsDataFile();
    else if (key == QLatin1String("Delete"))
        DeleteSelection();
    else if (key == QLatin1String("Copy"))
        CopySelection();
    else if (key == QLatin1String("Paste"))
        PasteSelection();
    else if (key == QLatin1String("Series")) {
        const bool time = k.col < grid_.cols() && grid_.header(k.col).caption == labelgrid::kLabelNames[0];
        ImplementSeries(k.col, k.row, k.rowSel, time);
    } else if (key == QLatin1String("Select"))
        platform::PopupMenu(*mnuSelectMenu, QCursor::pos());
    else if (key == QLatin1String("Insert"))
        platform::PopupMenu(*mnuInsertMenu, QCursor::pos());
    else if (key == QLatin1String("EditGraph"))
        EditDataGraphically();
    else if (key == QLatin1String("EditFile"))
        EditDataFile();
    else if (key == QLatin1String("Undo") || key == QLatin1String("Redo")) {
        if (!editBox_->isVisible())
            StepUndoHistory(key == QLatin1String("Undo") ? 1 : -1);
    }
}

void frmLabelData::Toolbar1_ButtonMenuClick(const QString& key) {
    const QString selectKeys[4] = {QStringLiteral("Sel_None"), QStringLiteral("Sel_Row"), QStringLiteral("Sel_Column"),
                                   QStringLiteral("Sel_Grid")};
    for (int i = 0; i < 4; ++i)
        if (key == selectKeys[i])
            mnuSelect_Click(i);
    if (key == QLatin1String("Ins_Column"))
        mnuInsert_Click(0);
    else if (key == QLatin1String("Ins_Row"))
        mnuInsert_Click(1);
}

void frmLabelData::mnuEdit_Click(int Index) {
    switch (Index) {
    case 0:
        CopySelection();
        break;
    case 1:
        DeleteSelection();
        break;
    case 2:
        PasteSelection();
        break;
    case 4:
        Toolbar1_ButtonClick(QStringLiteral("Undo"));
        break;
    case 5:
        Toolbar1_ButtonClick(QStringLiteral("Redo"));
        break;
    default:
        break;
    }
}

void frmLabelData::mnuEditRC_Click(int Index) {
    switch (Index) {
    case 0:
    case 1:
    case 2:
        mnuEdit_Click(Index);
        break;
    case 5:
        if (grid_.cursor.colSel != grid_.cursor.col)
            box(QStringLiteral("Series can only be formed for one row at a time."), platform::MsgIcon::Information,
                QStringLiteral("Series Aborted"), this);
        else
            Toolbar1_ButtonClick(QStringLiteral("Series"));
        break;
    case 7:
        Toolbar1_ButtonClick(QStringLiteral("Undo"));
        break;
    case 8:
        Toolbar1_ButtonClick(QStringLiteral("Redo"));
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Selection, insertion, deletion, copy and paste.

void frmLabelData::mnuSelect_Click(int Index) {
    grid_.selectMode(Index);
    grid1_->showCursor();
    applyCommandStates();
}

int frmLabelData::GetBoundedInteger(const QString& Prompt, const QString& Message, const QString& Title, int Min,
                                    int Max, int Default) {
    QString message = Message;
    for (;;) {
        if (Max < Min)
            std::swap(Min, Max);
        Default = std::clamp(Default, Min, Max);
        const QString text = message.isEmpty() ? Prompt : message + QLatin1Char('\n') + Prompt;
        const QString answer = platform::InputBox(text, Title, QString::number(Default), this);
        const labelgrid::BoundedAnswer a = labelgrid::boundedAnswer(answer.trimmed().toStdString(), Min, Max, Default);
        if (a.message.empty())
            return a.value;
        message = QString::fromStdString(a.message);
        Default = a.value;
    }
}

void frmLabelData::mnuInsert_Click(int Index) {
    const labelgrid::Cursor k = grid_.cursor;
    if (Index == 1) {
        const int room = labelgrid::kMaxRows - grid_.rows();
        int n = 0;
        if (room < 1)
            box(QStringLiteral("The grid has reached its maximum of ") + signedNumber(labelgrid::kMaxRows) +
                    QStringLiteral(" rows.\nNo rows may be inserted."),
                platform::MsgIcon::Exclamation, QStringLiteral("Maximum # of Rows"), this);
        else
            n = GetBoundedInteger(QStringLiteral("How many rows do you wish to insert?"), QString(),
                                  QStringLiteral("Insert Row(s)"), 0, room,
                                  std::min(room, std::abs(k.row - k.rowSel) + 1));
        // No rows inserted: nothing changed, so the saved state stays as it was.
        if (n >= 1)
            grid_.insertRows(n);
    } else if (Index == 0) {
        const int room = labelgrid::kMaxCols - grid_.cols();
        int n = 0;
        if (room < 1)
            box(QStringLiteral("The grid has reached its maximum of ") + signedNumber(labelgrid::kMaxCols) +
                    QStringLiteral(" columns.\nNo columns may be inserted."),
                platform::MsgIcon::Exclamation, QStringLiteral("Maximum # of Columns"), this);
        else
            n = GetBoundedInteger(QStringLiteral("How many columns do you wish to insert?"), QString(),
                                  QStringLiteral("Input Column(s)"), 0, room,
                                  std::min(room, std::abs(k.col - k.colSel) + 1));
        if (n >= 1) {
            grid_.insertColumns(n);
            setEqualWidths(0.96);
        }
    } else {
        return;
    }
    grid1_->refresh();
    Form_Resize();
    const CommandArgs s = grid_.standardArgs();
    SetCommandStates({.EditData = true,
                      .SaveDone = true,
                      .Select = true,
                      .Insert = true,
                      .Copy = true,
                      .Delete = true,
                      .Paste = true,
                      .Undo = s.Undo,
                      .Redo = s.Redo});
    grid1_->setFocus();
}

void frmLabelData::DeleteSelection() {
    if (editBox_->isVisible()) {
        const QString selected = editBox_->selectedText();
        if (!selected.isEmpty()) {
            QClipboard* cb = QApplication::clipboard();
            cb->clear();
            cb->setText(selected);
            editBox_->del();
        }
        return;
    }
    using labelgrid::DeleteKind;
    const DeleteKind kind = grid_.deleteKind();
    platform::MsgResult answer = platform::MsgResult::No;
    if (kind != DeleteKind::Cells) {
        QString first, second, title;
        if (kind == DeleteKind::Grid) {
            first = QStringLiteral("You have selected to delete the entire grid.");
            second = QStringLiteral("Do you wish to remove the entire grid?");
            title = QStringLiteral("Delete Grid?");
        } else if (kind == DeleteKind::Columns) {
            first = QStringLiteral("You have selected to delete entire column(s).");
            second = QStringLiteral("Do you wish to remove these column(s)?");
            title = QStringLiteral("Delete Column(s)?");
        } else {
            first = QStringLiteral("You have selected to delete entire row(s).");
            second = QStringLiteral("Do you wish to remove these row(s)?");
            title = QStringLiteral("Delete Row(s)?");
        }
        answer = platform::MsgBox(first + QLatin1Char('\n') + second +
                                      QStringLiteral("\nClick No to delete only the cell contents.\n"
                                                     "Click Cancel to delete nothing."),
                                  platform::MsgButtons::YesNoCancel, platform::MsgIcon::Information, title, this,
                                  platform::MsgResult::No);
    }
    if (answer == platform::MsgResult::Yes) {
        const int cols = grid_.cols();
        grid_.deleteWhole(kind);
        if (grid_.cols() != cols)
            setEqualWidths(0.96);
    } else if (answer == platform::MsgResult::No) {
        grid_.clearSelection();
    } else {
        return;
    }
    showGrid();
}

void frmLabelData::CopySelection() {
    // A copy of a large selection may run out of memory: the command ends here with its message.
    QString text;
    if (!platform::Guarded("CopySelection", [&] {
            text = editBox_->isVisible() ? editBox_->selectedText() : QString::fromStdString(grid_.copyText());
        }))
        return;
    if (text.isEmpty()) {
        box(QStringLiteral("No text has been copied to the clipboard."), platform::MsgIcon::Information,
            QStringLiteral("Nothing Copied to Clipboard"), this);
        return;
    }
    QClipboard* cb = QApplication::clipboard();
    cb->clear();
    cb->setText(text);
}

void frmLabelData::PasteSelection() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return;
    const QString text = data->text();
    if (text.isEmpty()) {
        box(QStringLiteral("There is no text on the Clipboard."), platform::MsgIcon::None, QStringLiteral("Corvane"),
            this);
        return;
    }
    if (editBox_->isVisible()) {
        // A pasted number reads as a typed one.
        if (dialogs::typedNumber(text))
            editBox_->insert(text);
        else
            box(QStringLiteral("Invalid Entry: Cannot Paste Non-numeric Values"), platform::MsgIcon::None,
                QStringLiteral("Corvane"), this);
        return;
    }
    const labelgrid::Cursor k = grid_.cursor;
    if (StringProcessor::PasteIntoGrid(grid_.pasteWriter(), text, k.row, k.col, k.rowSel, k.colSel, false, this)) {
        grid_.dataSaved = false;
        grid_.RecordUndoSnapshot();
    }
    grid1_->refresh();
    applyCommandStates();
    grid1_->setFocus();
}

// ---------------------------------------------------------------------------------------------------------------
// Series and history.

void frmLabelData::ImplementSeries(int column, int row, int rowSel, bool timeFlag) {
    const int first = std::min(row, rowSel), last = std::max(row, rowSel);
    const labelgrid::SeriesProposal p = grid_.proposeSeries(column, first, last);
    {
        frmSeries series(this);
        series.SetOrig(p.start, p.increment, p.uneven, p.invalid, frmSeries::kNoLowerBound, frmSeries::kNoUpperBound,
                       false, timeFlag ? 0.0 : frmSeries::kNoLowerBound, frmSeries::kNoUpperBound, timeFlag);
        platform::ShowModal(series);
        double start = 0.0, increment = 0.0;
        const bool proposed = series.GetValues(start, increment);
        if (proposed && !labelgrid::LabelGrid::seriesFinite(first, last, start, increment))
            box(QStringLiteral("The Incremental Value entry is non-numeric.\n"), platform::MsgIcon::Information,
                QString(), this);
        else if (proposed && platform::MsgBox(QStringLiteral("Implementing this series will change the grid data.\n\n"
                                                             "Do you wish to proceed with the series?"),
                                              platform::MsgButtons::YesNo, platform::MsgIcon::None,
                                              QStringLiteral("Confirm Changes"), this,
                                              platform::MsgResult::No) == platform::MsgResult::Yes)
            grid_.fillSeries(column, first, last, start, increment);
    }
    grid_.cursor = labelgrid::Cursor{first, column, last, column, true};
    const CommandArgs s = grid_.standardArgs();
    SetCommandStates({.EditData = true,
                      .SaveDone = true,
                      .Select = true,
                      .Insert = true,
                      .Copy = true,
                      .Delete = true,
                      .Paste = true,
                      .Series = true,
                      .Undo = s.Undo,
                      .Redo = s.Redo});
    grid1_->refresh();
}

bool frmLabelData::StepUndoHistory(int step) {
    using Step = labelgrid::LabelGrid::Step;
    if (grid_.StepUndoHistory(step) != Step::Done) {
        applyCommandStates();
        box(QStringLiteral("Cannot step beyond the maximum history stored."), platform::MsgIcon::Information,
            QStringLiteral("Change History"), this);
        return false;
    }
    setEqualWidths(0.96);
    showGrid();
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// In-cell edit box.

void frmLabelData::BeginCellEdit(const QString& text) {
    grid_.editRow = grid_.cursor.row;
    grid_.editCol = grid_.cursor.col;
    PlaceOverCell();
    if (numtext::isNumeric(text.toStdString())) {
        editBox_->setText(text);
        editBox_->setCursorPosition(1);
    } else {
        editBox_->setText(QString::fromStdString(labelgrid::shownText(grid_.cell(grid_.editRow, grid_.editCol))));
    }
    abandon_ = false;
    editBox_->show();
    editBox_->raise();
    editBox_->setFocus(Qt::OtherFocusReason);
}

void frmLabelData::PlaceOverCell() {
    const TwRect g = controlTw(grid1_);
    double left = g.L, top = g.T;
    for (int c = grid1_->LeftCol(); c < grid_.cursor.col; ++c)
        left += grid1_->colWidthTw(c);
    for (int r = grid1_->TopRow(); r < grid_.cursor.row; ++r)
        top += grid1_->rowHeightTw(r);
    placeTw(editBox_, TwRect{left, top, grid1_->colWidthTw(grid_.cursor.col), grid1_->rowHeightTw(grid_.cursor.row)});
}

void frmLabelData::EditTextBox_GotFocus() {
    mnuSelect_Click(0);
    toolbarButton(QStringLiteral("Undo"))->setToolTip(QStringLiteral("Right-Click on the input box and click 'Undo'."));
    toolbarButton(QStringLiteral("Redo"))->setToolTip(QStringLiteral("Right-click on the input box and click 'Undo'."));
    SetCommandStates({.All = false, .Copy = true, .Delete = true, .Paste = true});
}

void frmLabelData::EditTextBox_KeyPress(int& KeyAscii) {
    if (KeyAscii == 13 || KeyAscii == 27) {
        // Escape abandons the edit: the cell keeps its number.
        abandon_ = KeyAscii == 27;
        KeyAscii = 0;
        grid1_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (GeneralFunctions::IsNumericKeystroke(KeyAscii))
        return;
    KeyAscii = 0;
    platform::Beep();
    platform::Beep();
}

void frmLabelData::EditTextBox_LostFocus() {
    if (!editBox_->isVisible() || committing_)
        return;
    committing_ = true;
    const int r0 = grid_.cursor.row, c0 = grid_.cursor.col;
    const int r = grid_.editRow, c = grid_.editCol;
    labelgrid::CommitOutcome out;
    if (!abandon_)
        out = grid_.commitEdit(r, c, editBox_->text().toStdString(), dialogs::commaIsDecimal());
    abandon_ = false;
    if (!out.message.empty())
        box(QString::fromStdString(out.message), platform::MsgIcon::None, QString(), this);
    if (out.kind == labelgrid::CommitOutcome::Kind::Refused) {
        // The box stays open over its cell with the cell's text.
        grid_.cursor.row = grid_.cursor.rowSel = r;
        grid_.cursor.col = grid_.cursor.colSel = c;
        editBox_->setText(QString::fromStdString(labelgrid::shownText(grid_.cell(r, c))));
        editBox_->setFocus(Qt::OtherFocusReason);
        committing_ = false;
        return;
    }
    editBox_->setCursorPosition(0);
    editBox_->hide();
    const CommandArgs s = grid_.standardArgs();
    SetCommandStates({.EditData = true,
                      .SaveDone = true,
                      .Select = true,
                      .Insert = true,
                      .Copy = true,
                      .Delete = true,
                      .Paste = true,
                      .Series = false,
                      .Undo = s.Undo,
                      .Redo = s.Redo});
    toolbarButton(QStringLiteral("Undo"))->setToolTip(QStringLiteral("Undo"));
    toolbarButton(QStringLiteral("Redo"))->setToolTip(QStringLiteral("Redo"));
    grid_.cursor.row = grid_.cursor.rowSel = r0;
    grid_.cursor.col = grid_.cursor.colSel = c0;
    grid1_->refresh();
    grid1_->setFocus(Qt::OtherFocusReason);
    committing_ = false;
}

// ---------------------------------------------------------------------------------------------------------------
// Grid events.

void frmLabelData::Grid1_KeyDown(int& KeyCode, int) {
    CommonProc::KeypadToDigit(KeyCode);
    const bool digit = KeyCode >= '0' && KeyCode <= '9';
    if (digit || KeyCode == 13 || KeyCode == 46 || KeyCode == 8 || KeyCode == 32) {
        BeginCellEdit(digit ? QString(QChar(KeyCode)) : QString());
        KeyCode = 0;
        return;
    }
    if (KeyCode > 0 && KeyCode < 256)
        LabelColumnByKey(static_cast<char>(KeyCode), grid_.cursor.col);
}

void frmLabelData::Grid1_MouseDown(int Button, float, float) {
    if (Button != 1)
        return;
    grid_.cursor.highlight = false;
    const CommandArgs s = grid_.standardArgs();
    SetCommandStates({.EditData = true,
                      .SaveDone = true,
                      .Select = true,
                      .Insert = true,
                      .Copy = true,
                      .Delete = true,
                      .Paste = true,
                      .Series = false,
                      .Undo = s.Undo,
                      .Redo = s.Redo});
    grid1_->showCursor();
}

void frmLabelData::Grid1_MouseMove(int Button, float X, float Y) {
    if (Button != 1)
        return;
    int col = grid1_->LeftCol() - 1, row = grid1_->TopRow() - 1;
    bool colFound = false, rowFound = false;
    double sum = 0;
    for (int c = grid1_->LeftCol(); !colFound && c < grid_.cols(); ++c) {
        sum += grid1_->colWidthTw(c);
        if (X <= sum) {
            col = c;
            colFound = true;
        }
    }
    sum = 0;
    for (int r = grid1_->TopRow(); !rowFound && r < grid_.rows(); ++r) {
        sum += grid1_->rowHeightTw(r);
        if (Y <= sum) {
            row = r;
            rowFound = true;
        }
    }
    labelgrid::Cursor& k = grid_.cursor;
    if (colFound && rowFound) {
        k.rowSel = row;
        k.colSel = col;
        k.highlight = true;
        grid1_->showCursor();
    }
    const CommandArgs s = grid_.standardArgs();
    SetCommandStates({.Copy = true,
                      .Delete = true,
                      .Paste = true,
                      .Series = k.rowSel != k.row && k.colSel == k.col,
                      .Undo = s.Undo,
                      .Redo = s.Redo});
}

void frmLabelData::Grid1_MouseUp(int Button, const QPoint& globalPos) {
    if (Button == 2)
        platform::PopupMenu(*mnuRightClick2, globalPos);
}

void frmLabelData::Grid1_Click() {
    grid_.editRow = grid_.cursor.row;
    grid_.editCol = grid_.cursor.col;
}

void frmLabelData::Grid1_DblClick() { BeginCellEdit(QString()); }

void frmLabelData::Grid1_GotFocus() {
    const CommandArgs s = grid_.standardArgs();
    SetCommandStates({.EditData = true,
                      .SaveDone = true,
                      .Select = true,
                      .Insert = true,
                      .Copy = true,
                      .Delete = true,
                      .Paste = true,
                      .Undo = s.Undo,
                      .Redo = s.Redo});
    grid_.editCol = grid_.cursor.col;
    grid_.editRow = grid_.cursor.row;
}

void frmLabelData::Grid1_LostFocus() { SetCommandStates({.All = false, .EditData = true, .SaveDone = true}); }

void frmLabelData::connectGrid() {
    grid1_->KeyDown = [this](int& k, int s) { Grid1_KeyDown(k, s); };
    grid1_->MouseDown = [this](int b, float x, float y) { Grid1_MouseDown(b, x, y); };
    grid1_->MouseMove = [this](int b, float x, float y) { Grid1_MouseMove(b, x, y); };
    grid1_->MouseUp = [this](int b, const QPoint& p) { Grid1_MouseUp(b, p); };
    grid1_->Click = [this] { Grid1_Click(); };
    grid1_->DblClick = [this] { Grid1_DblClick(); };
    grid1_->GotFocus = [this] { Grid1_GotFocus(); };
    grid1_->LostFocus = [this] { Grid1_LostFocus(); };
    grid1_->PressAllowed = [this] { return !editBox_->isVisible(); };
    entry::onKeyPress(
        editBox_, [this](int& k) { EditTextBox_KeyPress(k); }, entry::EscapeKey::Box);
}

} // namespace corvane
