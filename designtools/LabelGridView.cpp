/*
 * Paints a LabelGrid as a table and turns input into calls of the window's handlers. The grid's
 * cursor is the one record of the current cell and selection: the model colours cells from it,
 * mouse presses and arrow keys write it, and showCursor copies it back into Qt's current index.
 * After a change of size or contents, refresh must run, since it drops the cached time decimals
 * and fits the column widths again; showCursor is enough when only the cursor moved.
 */
#include "LabelGridView.h"

#include "Fonts.h"
#include "TimeTexts.h"
#include "Twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <cmath>

namespace corvane {

namespace {
// The bits add up, so left and right held together give 3.
int buttonState(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

// The key code a key press carries: letters upper case, the keypad's digits 96 to 105.
int keyCodeOf(const QKeyEvent& e) {
    const int k = e.key();
    // The keypad's 5 gives 96 + 5 = 101, while the 5 above the letters keeps its own code, 53.
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return (e.modifiers() & Qt::KeypadModifier) ? 96 + (k - Qt::Key_0) : k;
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return k;
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    default:
        break;
    }
    // With 0, keyPressEvent skips the window's handler and leaves the key to Qt.
    return 0;
}
} // namespace

int LabelGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : g_.rows(); }
int LabelGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : g_.cols(); }

QVariant LabelGridModel::data(const QModelIndex& index, int role) const {
    const int r = index.row(), c = index.column();
    // The current cell is left out of the highlight, so it stays white inside a dark blue
    // selection.
    const labelgrid::Cursor& k = g_.cursor;
    const bool selected =
        k.highlight && r >= k.r1() && r <= k.r2() && c >= k.c1() && c <= k.c2() && !(r == k.row && c == k.col);
    switch (role) {
    case Qt::DisplayRole:
        return cellText(r, c);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        return selected ? QColor(0, 0, 128) : QColor(Qt::white);
    case Qt::ForegroundRole:
        return selected ? QVariant(QColor(Qt::white)) : QVariant();
    default:
        return {};
    }
}

QString LabelGridModel::cellText(int r, int c) const {
    const labelgrid::Cell v = g_.cell(r, c);
    // The label column is counted from 1 and the view's columns from 0; a stored 0 becomes -1,
    // which matches no column.
    const int timeColumn = g_.labelColumns()[0] - 1;
    if (!v || c != timeColumn)
        return QString::fromStdString(labelgrid::shownText(v));
    // The decimals depend on the whole column, so they are kept between cells rather than worked
    // out at each paint.
    if (decimalsColumn_ != timeColumn) {
        decimals_ = g_.timeDecimals(timeColumn);
        decimalsColumn_ = timeColumn;
    }
    return QString::fromStdString(timetexts::text(*v, decimals_));
}

void LabelGridModel::reload() {
    // The cache goes before the reset, because the view asks for the texts again once the model is
    // reset.
    decimalsColumn_ = -1;
    beginResetModel();
    endResetModel();
}

void LabelGridModel::repaintAll() {
    // Only the colour roles are announced, as a cursor move changes no text. An empty grid has no
    // corner cells to name.
    if (g_.rows() > 0 && g_.cols() > 0)
        emit dataChanged(index(0, 0), index(g_.rows() - 1, g_.cols() - 1), {Qt::BackgroundRole, Qt::ForegroundRole});
}

LabelGridView::LabelGridView(labelgrid::LabelGrid& grid, QWidget* parent)
    : QTableView(parent), g_(grid), model_(new LabelGridModel(grid, this)) {
    setModel(model_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // A minimum of 1 keeps the style's own minimum from widening small sections: 240 twips are
    // only 16 pixels at 15 twips a pixel.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(twips::spanToPixels(0, kRowHeightTw).length);
    horizontalHeader()->setMinimumSectionSize(1);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setFrameShape(QFrame::NoFrame);
    setFont(fonts::defaultFont());
    setFocusPolicy(Qt::StrongFocus);
    setTabKeyNavigation(false);
    // Beyond the last row and column the grid shows its dark background.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, QColor(128, 128, 128));
    setPalette(pal);
}

void LabelGridView::refresh() {
    // The reset clears Qt's current index and may bring another column count, so the widths and
    // the cursor follow it.
    model_->reload();
    setColumnWidthsTw(widthsTw_);
    showCursor();
}

void LabelGridView::showCursor() {
    // While set, currentChanged ignores the move made here; otherwise it would collapse a
    // selection of several cells onto the current one.
    settingCurrent_ = true;
    if (g_.rows() > 0 && g_.cols() > 0)
        setCurrentIndex(model_->index(g_.cursor.row, g_.cursor.col));
    settingCurrent_ = false;
    model_->repaintAll();
    viewport()->update();
}

void LabelGridView::setColumnWidthsTw(const std::vector<double>& widths) {
    widthsTw_ = widths;
    // Missing widths repeat the last one given and surplus ones are cut: 900 and 600 on four
    // columns become 900, 600, 600, 600. refresh passes widthsTw_ itself, which works because the
    // fill value is copied before the resize.
    widthsTw_.resize(static_cast<std::size_t>(g_.cols()), widths.empty() ? 1000.0 : widths.back());
    // Widths by their edges, so the columns line up with headers placed by twips.
    for (int c = 0; c < g_.cols(); ++c) {
        // Rounded one by one, three columns of 1000 twips would take 67 pixels each, 201 in all
        // instead of 200.
        const auto span = twips::spanToPixels(colPosTw(c), colWidthTw(c));
        setColumnWidth(c, span.length);
    }
}

double LabelGridView::colWidthTw(int c) const {
    return c >= 0 && c < static_cast<int>(widthsTw_.size()) ? widthsTw_[static_cast<std::size_t>(c)] : 0.0;
}

// A column past the last gives the width of the whole grid.
double LabelGridView::colPosTw(int c) const {
    double x = 0;
    for (int i = 0; i < c && i < static_cast<int>(widthsTw_.size()); ++i)
        x += widthsTw_[static_cast<std::size_t>(i)];
    return x;
}

int LabelGridView::LeftCol() const {
    // columnAt gives -1 where no column lies at the left edge; callers get 0 then.
    const int c = columnAt(0);
    return c < 0 ? 0 : c;
}

int LabelGridView::TopRow() const {
    const int r = rowAt(0);
    return r < 0 ? 0 : r;
}

void LabelGridView::keyPressEvent(QKeyEvent* e) {
    int code = keyCodeOf(*e);
    if (code != 0 && KeyDown) {
        // KeyDown takes the code by reference and may set it to 0 to swallow the key. The code
        // from before the call decides what goes on to Qt: only the arrows do, so no other key
        // with a code starts Qt's own handling once a handler is set.
        const int before = code;
        KeyDown(code, 0);
        if (code == 0 || (before != 37 && before != 38 && before != 39 && before != 40))
            return;
    }
    QTableView::keyPressEvent(e);
}

// Qt's own press handling is not called, so the cursor moves only here. The cursor is set before
// MouseDown runs, and the handler finds the new cell in it; a press beyond the cells keeps the old
// one but still reaches MouseDown.
void LabelGridView::mousePressEvent(QMouseEvent* e) {
    if (PressAllowed && !PressAllowed())
        return;
    if (e->button() == Qt::LeftButton) {
        const QModelIndex i = indexAt(e->position().toPoint());
        if (i.isValid()) {
            g_.cursor.row = g_.cursor.rowSel = i.row();
            g_.cursor.col = g_.cursor.colSel = i.column();
        }
        showCursor();
    }
    // Positions go out in twips at 15 a pixel: 40 pixels are 600.
    if (MouseDown)
        MouseDown(buttonState(e->button()), float(e->position().x() * 15.0), float(e->position().y() * 15.0));
}

void LabelGridView::mouseMoveEvent(QMouseEvent* e) {
    if (MouseMove)
        MouseMove(buttonState(e->buttons()), float(e->position().x() * 15.0), float(e->position().y() * 15.0));
}

void LabelGridView::mouseReleaseEvent(QMouseEvent* e) {
    // Click runs before MouseUp, which gets a screen position in pixels, not twips.
    if (e->button() == Qt::LeftButton && Click)
        Click();
    if (MouseUp)
        MouseUp(buttonState(e->button()), e->globalPosition().toPoint());
}

void LabelGridView::mouseDoubleClickEvent(QMouseEvent* e) {
    // Qt sends this event in place of the second press, so MouseDown is not called for it.
    if (e->button() == Qt::LeftButton && DblClick)
        DblClick();
}

void LabelGridView::focusInEvent(QFocusEvent* e) {
    QTableView::focusInEvent(e);
    // Switching windows or opening a popup is not reported as a change of focus within the window.
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason && GotFocus)
        GotFocus();
}

void LabelGridView::focusOutEvent(QFocusEvent* e) {
    QTableView::focusOutEvent(e);
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason && LostFocus)
        LostFocus();
}

void LabelGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (settingCurrent_ || !current.isValid())
        return;
    // The keyboard moved the current cell: the selection collapses onto it.
    g_.cursor.row = g_.cursor.rowSel = current.row();
    g_.cursor.col = g_.cursor.colSel = current.column();
    // Every cell is repainted, since the collapsed selection may have covered cells far from the
    // old and new current cell.
    model_->repaintAll();
}

} // namespace corvane
