/*
 * Builds the column-labelling window and keeps it in step with its grid model, grid_. Buttons,
 * menus, popups and header events call handlers that change grid_; showGrid, showHeaders and
 * applyCommandStates then bring cells, captions and enabled states back from it. The window is a
 * single lazily created object whose load step runs anew at each opening, so ensureLoaded must
 * come before data is loaded into it. Resizing and model changes both end in alignHeaders, which
 * keeps one header above each grid column. OK hands the three labelled columns to
 * FilePreProcessor, Cancel does not, and both finish in unload.
 */
#include "frmLabelData.h"

#include "ClickFocus.h"
#include "EntryFocus.h"

#include "CorvHeader.h"
#include "FilePreProcessorImport.h"
#include "Fonts.h"
#include "LabelGridView.h"
#include "MenuShortcuts.h"
#include "ProgramState.h"
#include "Seams.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <cmath>

namespace corvane {

namespace {

// Sizes ending in Tw are twips, 15 to a pixel at 96 dpi, so the tool bar is 37 pixels high and
// holds the 31-pixel buttons placed 3 pixels down.
constexpr double kToolbarTw = 555;
constexpr double kFrameDesignWidthTw = 6255;
constexpr double kHeaderDesignHeightTw = 375;

// The tool bar: key, caption, tool tip; an empty key is a gap.
struct ToolKey {
    const char* key;
    const char* caption;
    const char* tip;
};
const ToolKey kToolKeys[] = {
    {"Save", "Save As", "Save Grid As Data File"},
    {"", "", ""},
    {"Copy", "Copy", "Copy"},
    {"Delete", "Delete", "Delete"},
    {"Paste", "Paste", "Paste"},
    {"", "", ""},
    {"Select", "Select", "Select"},
    {"Insert", "Insert", "Insert"},
    {"Series", "Series", "Implement Series"},
    {"", "", ""},
    {"EditGraph", "Graphic Editor", "Edit Using Graphic Editor"},
    {"EditFile", "Text Editor", "Edit Current File in Text Editor"},
    {"", "", ""},
    {"Undo", "Undo", "Undo"},
    {"Redo", "Redo", "Redo"},
};

// The QPointer turns null by itself when the window is destroyed, so a stale pointer is not handed
// out and labelData() can build a new window.
QPointer<frmLabelData>& instanceSlot() {
    static QPointer<frmLabelData> p;
    return p;
}

// Halves follow the default floating-point rounding mode: 2.5 gives 2 and 3.5 gives 4.
int roundTw(double v) { return static_cast<int>(std::nearbyint(v)); } // halves to even

} // namespace

frmLabelData& labelData() {
    auto& p = instanceSlot();
    if (!p) {
        // The window has no parent, so no other widget deletes it; releaseLabelData() has to.
        p = new frmLabelData();
        // A window the user works in, as the module windows are: a click off its inputs takes the keys.
        platform::clicksTakeTheKeys(*p);
    }
    return *p;
}

frmLabelData* existingLabelData() { return instanceSlot().data(); }

void releaseLabelData() {
    auto& p = instanceSlot();
    if (!p)
        return;
    frmLabelData* w = p.data();
    // The slot is emptied before the window goes. deleteLater() only destroys it once control is
    // back in the event loop, and until then existingLabelData() must return null and labelData()
    // must not return the dying window.
    p.clear();
    w->hide();
    w->deleteLater();
}

// ---------------------------------------------------------------------------------------------------------------
// Construction.

frmLabelData::frmLabelData() : QDialog(nullptr) {
    setObjectName(QStringLiteral("frmLabelData"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The order matters: the tool buttons need Toolbar1, the grid connections need grid1_, and
    // stacking the menu bar needs both menuBar_ and central_. The outer size comes after these,
    // because a resize reaches Form_Resize, which touches nearly all the controls.
    buildControls();
    buildMenus();
    buildToolbar();
    connectGrid();
    form::stackMenuBarOver(*this, menuBar_, central_);
    form::setOuterRectTw(*this, TwRect{0, 0, 10590, 5835});
    entry::giveMenuShortcutsPrecedence(*this);
}

frmLabelData::~frmLabelData() = default;

void frmLabelData::buildControls() {
    central_ = new QWidget(this);
    central_->setObjectName(QStringLiteral("frmLabelDataClient"));
    // Resize events of this widget drive Form_Resize through eventFilter. That method uses the
    // tool bar, frame, label, buttons, grid and edit box without null checks, so central_ must not
    // receive a resize before the rest of this method has made them.
    central_->installEventFilter(this);
    Toolbar1 = make<QFrame>(central_, QStringLiteral("Toolbar1"), TwRect{0, 0, 10470, kToolbarTw});
    Toolbar1->setFrameShape(QFrame::StyledPanel);
    SSFrame1 = make<QFrame>(central_, QStringLiteral("SSFrame1"), TwRect{120, 840, kFrameDesignWidthTw, 855});
    SSFrame1->setFrameShape(QFrame::Panel);
    SSFrame1->setFrameShadow(QFrame::Raised);
    SSFrame1->setLineWidth(2);
    Label1 = make<QLabel>(SSFrame1, QStringLiteral("Label1"), TwRect{120, 240, 5910, 420});
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdDone = make<QPushButton>(central_, QStringLiteral("cmdDone"), TwRect{7650, 585, 1455, 405});
    cmdDone->setText(QStringLiteral("&OK"));
    cmdCancel = make<QPushButton>(central_, QStringLiteral("cmdCancel"), TwRect{7650, 1005, 1455, 405});
    cmdCancel->setText(QStringLiteral("&Cancel"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then click
    // one of them while the user is working in the grid.
    for (QPushButton* b : {cmdDone, cmdCancel})
        b->setAutoDefault(false);
    connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDone_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    grid1_ = make<LabelGridView>(central_, QStringLiteral("Grid1"), TwRect{120, 1920, 5895, 3255}, grid_);
    editBox_ = make<QLineEdit>(central_, QStringLiteral("EditTextBox"), TwRect{7080, 4320, 1815, 495});
    // The box opens with the key typed into the cell and its caret after it.
    platform::keepCaretOnFocus(*editBox_);
    editBox_->setAlignment(Qt::AlignCenter);
    editBox_->setFrame(false);
    editBox_->hide();
    // The filter turns this box's focus changes into EditTextBox_GotFocus and
    // EditTextBox_LostFocus.
    editBox_->installEventFilter(this);
}

QAction* frmLabelData::addItem(QMenu* m, const QString& name, const QString& caption) {
    QAction* a = m->addAction(caption);
    // menuItem() finds actions by this object name, so it must stay unique within the window.
    a->setObjectName(name);
    return a;
}

void frmLabelData::buildMenus() {
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("menuBar"));
    // Builds control-array style names: indexed("mnuEdit", 2) gives "mnuEdit(2)", the string to
    // pass to menuItem().
    auto indexed = [](const char* n, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(n)).arg(i); };

    mnuFile = menuBar_->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    // A null caption stands for a separator. Separators keep their slot, so the array position is
    // also the Index that mnuFileItem_Click receives: the first Exit item is 5, not 3.
    const char* fileItems[7] = {"Save As",
                                nullptr,
                                "Edit Using Graphic Editor",
                                "Edit Current File in Text Editor",
                                nullptr,
                                "Accept Changes - Exit to Design Tools",
                                "Cancel Changes - Exit to Design Tools"};
    for (int i = 0; i < 7; ++i) {
        QAction* a = fileItems[i] ? addItem(mnuFile, indexed("mnuFileItem", i), QString::fromLatin1(fileItems[i]))
                                  : mnuFile->addSeparator();
        mnuFileItem[static_cast<std::size_t>(i)] = a;
        if (fileItems[i])
            connect(a, &QAction::triggered, this, [this, i] { mnuFileItem_Click(i); });
    }

    mnuEditMenu = menuBar_->addMenu(QStringLiteral("&Edit"));
    mnuEditMenu->setObjectName(QStringLiteral("mnuEditMenu"));
    const char* editItems[6] = {"Copy", "Cut", "Paste", nullptr, "Undo", "Redo"};
    const QKeySequence keys[6] = {QKeySequence(Qt::CTRL | Qt::Key_C),
                                  QKeySequence(Qt::CTRL | Qt::Key_X),
                                  QKeySequence(Qt::CTRL | Qt::Key_V),
                                  {},
                                  {},
                                  {}};
    for (int i = 0; i < 6; ++i) {
        QAction* a = editItems[i] ? addItem(mnuEditMenu, indexed("mnuEdit", i), QString::fromLatin1(editItems[i]))
                                  : mnuEditMenu->addSeparator();
        a->setShortcut(keys[i]);
        mnuEdit[static_cast<std::size_t>(i)] = a;
        if (editItems[i])
            connect(a, &QAction::triggered, this, [this, i] { mnuEdit_Click(i); });
    }

    // The three popups (not on the menu bar).
    mnuRightClick = new QMenu(QStringLiteral("Floating1"), this);
    mnuRightClick->setObjectName(QStringLiteral("mnuRightClick"));
    // The position in kLabelNames is the menu index and, through Options_Click, the label number
    // given to chooseLabel, so the two must keep the same order. The names are read as C strings
    // and need a terminating null.
    for (int k = 0; k < 3; ++k) {
        Options[static_cast<std::size_t>(k)] =
            addItem(mnuRightClick, indexed("Options", k),
                    QString::fromLatin1(labelgrid::kLabelNames[static_cast<std::size_t>(k)].data()));
        connect(Options[static_cast<std::size_t>(k)], &QAction::triggered, this, [this, k] { Options_Click(k); });
    }

    mnuRightClick2 = new QMenu(QStringLiteral("Floating2"), this);
    mnuRightClick2->setObjectName(QStringLiteral("mnuRightClick2"));
    mnuSelectMenu = new QMenu(QStringLiteral("Select"), this);
    // The submenu itself carries the name mnuEditRC(3), and its Insert counterpart mnuEditRC(4).
    // Both are QMenu objects, so popup() finds them under these names and menuItem() does not.
    mnuSelectMenu->setObjectName(indexed("mnuEditRC", 3));
    const char* selectItems[4] = {"None (Cell)", "Row(s)", "Column(s)", "Grid"};
    for (int i = 0; i < 4; ++i) {
        mnuSelect[static_cast<std::size_t>(i)] =
            addItem(mnuSelectMenu, indexed("mnuSelect", i), QString::fromLatin1(selectItems[i]));
        connect(mnuSelect[static_cast<std::size_t>(i)], &QAction::triggered, this, [this, i] { mnuSelect_Click(i); });
    }
    mnuInsertMenu = new QMenu(QStringLiteral("Insert"), this);
    mnuInsertMenu->setObjectName(indexed("mnuEditRC", 4));
    const char* insertItems[2] = {"Column(s)", "Row(s)"};
    for (int i = 0; i < 2; ++i) {
        mnuInsert[static_cast<std::size_t>(i)] =
            addItem(mnuInsertMenu, indexed("mnuInsert", i), QString::fromLatin1(insertItems[i]));
        connect(mnuInsert[static_cast<std::size_t>(i)], &QAction::triggered, this, [this, i] { mnuInsert_Click(i); });
    }
    // The nulls at 3 and 4 are submenus and the one at 6 is a separator. They are left unconnected
    // below, since the submenus' own items carry the commands.
    const char* rcItems[9] = {"Copy", "Delete", "Paste", nullptr, nullptr, "Implement Series", nullptr, "Undo", "Redo"};
    for (int i = 0; i < 9; ++i) {
        QAction* a = nullptr;
        if (i == 3)
            a = mnuRightClick2->addMenu(mnuSelectMenu);
        else if (i == 4)
            a = mnuRightClick2->addMenu(mnuInsertMenu);
        else if (i == 6)
            a = mnuRightClick2->addSeparator();
        else
            a = addItem(mnuRightClick2, indexed("mnuEditRC", i), QString::fromLatin1(rcItems[i]));
        // For 3 and 4 this is the submenu's own menuAction(), the same action applyCommandStates
        // enables through mnuSelectMenu and mnuInsertMenu.
        mnuEditRC[static_cast<std::size_t>(i)] = a;
        if (rcItems[i])
            connect(a, &QAction::triggered, this, [this, i] { mnuEditRC_Click(i); });
    }

    mnuFloat3 = new QMenu(QStringLiteral("Floating3"), this);
    mnuFloat3->setObjectName(QStringLiteral("mnuFloat3"));
    const char* float3[2] = {"Edit Using Graphic Editor", "Edit Current File in Text Editor"};
    for (int i = 0; i < 2; ++i) {
        mnuEditData[static_cast<std::size_t>(i)] =
            addItem(mnuFloat3, indexed("mnuEditData", i), QString::fromLatin1(float3[i]));
        connect(mnuEditData[static_cast<std::size_t>(i)], &QAction::triggered, this,
                [this, i] { mnuEditData_Click(i); });
    }
}

void frmLabelData::buildToolbar() {
    // A running left edge in pixels. If the Save button's size hint is 40 wide, the button is 46
    // wide, x goes from 4 to 52, and the gap after it puts Copy at 60.
    int x = 4;
    for (const ToolKey& k : kToolKeys) {
        if (!*k.key) {
            x += 8;
            continue;
        }
        auto* b = new QToolButton(Toolbar1);
        const QString key = QString::fromLatin1(k.key);
        b->setObjectName(QStringLiteral("Toolbar1_") + key);
        b->setText(QString::fromLatin1(k.caption));
        b->setToolTip(QString::fromLatin1(k.tip));
        b->setAutoRaise(true);
        // The button itself takes no keyboard focus, neither by a click nor by Tab.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFont(fonts::defaultFont());
        b->adjustSize();
        b->setGeometry(x, 3, b->sizeHint().width() + 6, 31);
        x += b->width() + 2;
        connect(b, &QToolButton::clicked, this, [this, key] { Toolbar1_ButtonClick(key); });
        toolButtons_.emplace_back(key, b);
    }
}

// Returns null for an unknown key; applyCommandStates relies on that to skip keys that have no
// button.
QToolButton* frmLabelData::toolbarButton(const QString& key) const {
    for (const auto& [k, b] : toolButtons_)
        if (k == key)
            return b;
    return nullptr;
}

QAction* frmLabelData::menuItem(const QString& objectName) const { return findChild<QAction*>(objectName); }

QMenu* frmLabelData::popup(const QString& objectName) const { return findChild<QMenu*>(objectName); }

// The widget must lie inside central_, as mapTo requires an ancestor. The result is relative to
// central_ even for a child of SSFrame1, whereas placing such a child uses coordinates relative to
// its own parent.
TwRect frmLabelData::controlTw(const QWidget* w) const {
    const QRect r(w->mapTo(central_, QPoint(0, 0)), w->size());
    return toTwRect(r);
}

// ---------------------------------------------------------------------------------------------------------------
// Life cycle.

void frmLabelData::ensureLoaded() {
    // Repeated calls while the window is open are harmless: the grid is reset only on the first
    // one after unload() has cleared loaded_.
    if (loaded_)
        return;
    // A fresh opening: the grid as designed (empty) before the load step.
    grid_.reset();
    Form_Load();
}

void frmLabelData::Form_Load() {
    // Set before anything else, so that a call to ensureLoaded() during the load returns at once
    // instead of resetting the grid and loading again.
    loaded_ = true;
    setCaption();
    Label1->setText(QStringLiteral("A model fit requires that three columns of data be labeled.\n"
                                   "Click, drag and drop the headers below to label your data."));
    grid_.resetForLoad();
    alignHeaders();
    // The value left by the previous session lasts until this line, so callers must read it before
    // the window is loaded again.
    SomethingChanged = false;
    // Tab order: OK, Cancel; the grid is no tab stop.
    QWidget::setTabOrder(cmdDone, cmdCancel);
    grid1_->setFocusPolicy(Qt::ClickFocus);
    SetCommandStates({.All = false, .EditData = true, .SaveDone = true});
}

void frmLabelData::setCaption() {
    setWindowTitle(QStringLiteral("Label Data Columns of ") + QString::fromStdString(designTools().DataFileTitle));
}

void frmLabelData::place(const TwRect& outerTw, FormState state) {
    ensureLoaded();
    form::setOuterRectTw(*this, outerTw);
    form::applyState(*this, state);
}

void frmLabelData::LoadRawDataToGrid() {
    ensureLoaded();
    loadDesignData(false);
}

// Unlike LoadRawDataToGrid, this does not load the window first. If it ran on an unloaded window,
// the next ensureLoaded() would reset the grid and discard the data.
void frmLabelData::LoadEditedDataToGrid() { loadDesignData(true); }

void frmLabelData::loadDesignData(bool edited) {
    DesignToolsState& d = designTools();
    const auto& raw = d.RawData;
    // The label columns go in as time, controller output, process variable. The graphic editor's
    // callback takes them as time, PV, CO, so the two lists must not be swapped for one another.
    // The lambda reads RawData in place, by reference.
    const bool ok = grid_.load(
        d.NumDataRows, d.NumDataCols, [&raw](int r, int c) { return raw(r, c); },
        {d.TimeColumn, d.COColumn, d.PVColumn}, edited);
    if (!ok) {
        // Nothing usable: the grid and its history stay as they were.
        platform::MsgBox(QStringLiteral("No Grid of Data Available for Loading"), platform::MsgButtons::OK,
                         platform::MsgIcon::Information, QString(), this);
        return;
    }
    // Must precede showGrid(): it makes the width list match the column count, so showGrid() keeps
    // the 0.95 share instead of spreading the columns again at 0.96.
    setEqualWidths(0.95);
    showGrid();
}

int frmLabelData::gridRows() const { return grid_.rows(); }

QString frmLabelData::cellText(int row, int col) const {
    return QString::fromStdString(labelgrid::exactText(grid_.cell(row, col)));
}

// ---------------------------------------------------------------------------------------------------------------
// Showing the model.

void frmLabelData::setEqualWidths(double share) {
    const double gridW = twips::fromPixels(grid1_->width());
    // At least 1 here only to avoid dividing by zero; the list below still takes the true count
    // and is empty for an empty grid. A grid 6000 twips wide with three columns and a share of
    // 0.95 gives 1900 each.
    const int cols = std::max(1, grid_.cols());
    colWidthsTw_.assign(static_cast<std::size_t>(grid_.cols()), roundTw(gridW * share / cols));
    grid1_->setColumnWidthsTw(colWidthsTw_);
}

double frmLabelData::gridColWidthTw(int c) const { return grid1_->colWidthTw(c); }

void frmLabelData::showGrid() {
    // The list is out of date when columns have come or gone since it was built; otherwise the
    // present widths are kept.
    if (static_cast<int>(colWidthsTw_.size()) != grid_.cols())
        setEqualWidths(0.96);
    grid1_->setColumnWidthsTw(colWidthsTw_);
    grid1_->refresh();
    alignHeaders();
    applyCommandStates();
}

void frmLabelData::showHeaders() {
    // Runs over the header widgets, not the grid's columns, so alignHeaders must have matched the
    // two counts first.
    for (int i = 0; i < headerCount(); ++i) {
        const labelgrid::Header& h = grid_.header(i);
        lblHead[static_cast<std::size_t>(i)]->setCaption(QString::fromStdString(h.caption));
        lblHead[static_cast<std::size_t>(i)]->setHigh(h.high ? -1 : 0);
    }
}

void frmLabelData::alignHeaders() {
    const int cols = grid_.cols();
    // One header per grid column: missing ones are created, surplus ones go.
    while (headerCount() > cols) {
        // Surplus headers go from the end. The handlers connected below capture their index, and
        // removing one from the middle would leave later headers reporting the wrong column.
        CorvHeader* h = lblHead.back();
        lblHead.pop_back();
        h->hide();
        h->deleteLater();
    }
    while (headerCount() < cols) {
        const int i = headerCount();
        auto* h = new CorvHeader(central_);
        h->setObjectName(QStringLiteral("lblHead(%1)").arg(i));
        placeTw(h, TwRect{7200, 3600, 855, kHeaderDesignHeightTw});
        connect(h, &CorvHeader::MouseDown, this, [this, i](int Button, int, float, float) {
            if (Button == 1)
                dragSource_ = i;
        });
        // The header reports X and Y in twips; dividing by 15 gives the pixels mapToGlobal
        // expects, so 300 becomes 20.
        connect(h, &CorvHeader::MouseUp, this, [this, i, h](int Button, int, float X, float Y) {
            lblHead_MouseUp(i, Button, h->mapToGlobal(QPointF(X / 15.0, Y / 15.0)).toPoint());
        });
        connect(h, &CorvHeader::GotFocus, this, [this, i] { lblHead_GotFocus(i); });
        h->show();
        lblHead.push_back(h);
    }
    showHeaders();
    if (cols == 0)
        return;
    const TwRect g = controlTw(grid1_);
    // The grid sits directly below the headers, so its top less the headers' present height is
    // where they start. With the grid at 1920 and headers of 375 they start at 1545; if they grow
    // to 700, the grid moves to 2245, and the next call again finds 1545, give or take pixel
    // rounding. This keeps repeated calls from creeping down the window.
    const double h0 = controlTw(lblHead[0]).H;
    const double top = g.T - h0;
    // The first column's width serves all the headers, so they line up only while the columns are
    // equally wide. A column of 1900 gives 1928 and a header height of 375; one of 1200 gives
    // 1228, below 1540, and the height becomes 700.
    const double width = grid1_->colWidthTw(0) + 28;
    const double h = cols >= 2 ? (width >= 1540 ? 375 : 700) : (width >= 1540 ? 375 : 700);
    for (int i = 0; i < cols; ++i)
        placeTw(lblHead[static_cast<std::size_t>(i)], TwRect{g.L + grid1_->colPosTw(i), top, width, h});
    // The grid moves to just below the headers; its bottom stays inside the window.
    const double gridTop = top + h;
    const double inner = twips::fromPixels(central_->height());
    // The grid keeps at least 50 twips of height, even when the window is too low to show it.
    placeTw(grid1_, TwRect{g.L, gridTop, g.W, std::max(50.0, inner - gridTop)});
}

void frmLabelData::Form_Resize() {
    const double scaleW = twips::fromPixels(central_->width());
    const double scaleH = twips::fromPixels(central_->height());
    placeTw(Toolbar1, TwRect{0, 0, scaleW, kToolbarTw});
    const TwRect done = controlTw(cmdDone);
    const double a = roundTw(scaleW - done.W - 60);
    TwRect frame = controlTw(SSFrame1);
    frame.T = kToolbarTw + 13;
    frame.L = 0;
    frame.W = frame.W > a - 120 ? a - 120 : kFrameDesignWidthTw;
    placeTw(SSFrame1, frame);
    placeTw(cmdDone, TwRect{frame.L + frame.W + 600, done.T, done.W, done.H});
    const TwRect cancel = controlTw(cmdCancel);
    placeTw(cmdCancel, TwRect{frame.L + frame.W + 600, done.T + done.H, cancel.W, cancel.H});
    TwRect label = controlTw(Label1);
    label = TwRect{120, 240, std::max(0.0, frame.W - 240), 420};
    placeTw(Label1, label);
    const double headerH = lblHead.empty() ? kHeaderDesignHeightTw : controlTw(lblHead[0]).H;
    double gridTop = done.T + done.H + cancel.H + 390;
    // Keeps the headers off the instruction frame. At the design sizes gridTop starts as 585 + 405
    // + 405 + 390 = 1785, so headers of 375 would begin at 1410, but the frame ends at 568 + 855 =
    // 1423; the grid therefore moves to 1798.
    if (frame.T + frame.H > gridTop - headerH)
        gridTop = frame.T + frame.H + headerH;
    const double gridH = std::max(50.0, scaleH - gridTop);
    placeTw(grid1_, TwRect{0, gridTop, scaleW, gridH});
    const int cols = std::max(1, grid_.cols());
    colWidthsTw_.assign(static_cast<std::size_t>(grid_.cols()), roundTw(scaleW / cols * 0.96));
    // The widths must reach the grid before alignHeaders, which reads column positions and widths
    // back from it and then adjusts the grid's top and height once more.
    grid1_->setColumnWidthsTw(colWidthsTw_);
    alignHeaders();
    // The cells have just moved, so an open edit box has to follow its cell.
    if (editBox_->isVisible())
        PlaceOverCell();
}

bool frmLabelData::eventFilter(QObject* watched, QEvent* event) {
    if (watched == central_ && event->type() == QEvent::Resize)
        Form_Resize();
    if (watched == editBox_) {
        if (event->type() == QEvent::FocusIn)
            EditTextBox_GotFocus();
        else if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Switching to another window or opening a popup menu takes the focus only for a
            // while, so neither ends the cell edit; other focus losses do.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                EditTextBox_LostFocus();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------------------
// Command groups.

void frmLabelData::SetCommandStates(const labelgrid::CommandArgs& args) {
    // The states are kept in the model, so showGrid() can apply them again later without being
    // given them.
    grid_.groups.set(args);
    applyCommandStates();
}

void frmLabelData::applyCommandStates() {
    using labelgrid::Group;
    // Each command appears in several places under different indices, and all of them must switch
    // together. Disabling a menu action also stops its shortcut, so Ctrl+X does nothing while its
    // group is off.
    auto on = [this](Group g) { return grid_.groups.on(g); };
    auto key = [this](const char* k, bool v) {
        if (QToolButton* b = toolbarButton(QString::fromLatin1(k)))
            b->setEnabled(v);
    };
    mnuFileItem[2]->setEnabled(on(Group::EditData));
    mnuFileItem[3]->setEnabled(on(Group::EditData));
    for (QAction* a : mnuEditData)
        a->setEnabled(on(Group::EditData));
    key("EditGraph", on(Group::EditData));
    key("EditFile", on(Group::EditData));
    // OK and the Accept item share this group with saving. Cancel and its menu item 6 are not
    // touched here, so this method never blocks that way out.
    mnuFileItem[0]->setEnabled(on(Group::SaveDone));
    mnuFileItem[5]->setEnabled(on(Group::SaveDone));
    key("Save", on(Group::SaveDone));
    cmdDone->setEnabled(on(Group::SaveDone));
    for (QAction* a : mnuSelect)
        a->setEnabled(on(Group::Select));
    mnuSelectMenu->menuAction()->setEnabled(on(Group::Select));
    key("Select", on(Group::Select));
    for (QAction* a : mnuInsert)
        a->setEnabled(on(Group::Insert));
    mnuInsertMenu->menuAction()->setEnabled(on(Group::Insert));
    key("Insert", on(Group::Insert));
    mnuEdit[0]->setEnabled(on(Group::Copy));
    mnuEditRC[0]->setEnabled(on(Group::Copy));
    key("Copy", on(Group::Copy));
    // The Edit menu calls this item Cut, yet it follows the Delete group, like Delete in the popup
    // and on the tool bar.
    mnuEdit[1]->setEnabled(on(Group::Delete));
    mnuEditRC[1]->setEnabled(on(Group::Delete));
    key("Delete", on(Group::Delete));
    mnuEdit[2]->setEnabled(on(Group::Paste));
    mnuEditRC[2]->setEnabled(on(Group::Paste));
    key("Paste", on(Group::Paste));
    mnuEditRC[5]->setEnabled(on(Group::Series));
    key("Series", on(Group::Series));
    mnuEdit[4]->setEnabled(on(Group::Undo));
    mnuEditRC[7]->setEnabled(on(Group::Undo));
    key("Undo", on(Group::Undo));
    mnuEdit[5]->setEnabled(on(Group::Redo));
    mnuEditRC[8]->setEnabled(on(Group::Redo));
    key("Redo", on(Group::Redo));
}

// ---------------------------------------------------------------------------------------------------------------
// Labels.

void frmLabelData::lblHead_DragDrop(int source, int target) {
    // Only the target is checked; the source must already be a valid header index.
    if (target < 0 || target >= headerCount())
        return;
    grid_.swapHeaders(source, target);
    showHeaders();
    // Both ends of the column selection move to the target, leaving one column selected; the rows
    // are not changed.
    grid_.cursor.col = grid_.cursor.colSel = target;
    grid1_->showCursor();
}

void frmLabelData::lblHead_GotFocus(int Index) {
    // After columns are removed, a surplus header can still exist until alignHeaders drops it, and
    // it must not put the cursor outside the grid.
    if (Index >= grid_.cols())
        return;
    grid_.cursor.col = grid_.cursor.colSel = Index;
    grid1_->showCursor();
}

void frmLabelData::lblHead_MouseUp(int Index, int Button, const QPoint& globalPos) {
    if (Button == 1) {
        // The end of a header drag: a release over another header drops the label there.
        const int source = dragSource_;
        // Cleared before any return, so a later release without a press on a header starts no
        // drop.
        dragSource_ = -1;
        if (source < 0)
            return;
        for (int j = 0; j < headerCount(); ++j) {
            CorvHeader* h = lblHead[static_cast<std::size_t>(j)];
            // Qt sends the release to the header that was pressed, not the one under the pointer,
            // so the target is found by screen position. A plain click ends over its own header
            // and counts as a drop there, which moves the grid cursor to that column.
            if (h->isVisible() && QRect(h->mapToGlobal(QPoint(0, 0)), h->size()).contains(globalPos)) {
                lblHead_DragDrop(source, j);
                return;
            }
        }
        return;
    }
    if (Button == 2) {
        // Must be set before the popup opens, because Options_Click reads it to know which column
        // gets the chosen label.
        clickedHeader_ = Index;
        platform::PopupMenu(*mnuRightClick, globalPos);
    }
}

void frmLabelData::Options_Click(int Index) {
    grid_.chooseLabel(clickedHeader_, Index);
    showHeaders();
}

void frmLabelData::LabelColumnByKey(char letter, int column) {
    grid_.LabelColumnByKey(letter, column);
    showHeaders();
}

// ---------------------------------------------------------------------------------------------------------------
// Done and Cancel.

bool frmLabelData::labelsMissingWarning() const {
    const std::array<int, 3> cols = grid_.labelColumns();
    // -1 marks a label that no column carries; one such entry is enough for the warning.
    if (std::find(cols.begin(), cols.end(), -1) == cols.end())
        return false;
    platform::MsgBox(QStringLiteral("Time, Controller Output and Process Variable Columns have not been labled\n\n"
                                    "Please label THREE colums to indicate columns corrosponding to\n"
                                    "Time, Controller Output and Process Variable data"),
                     platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QStringLiteral("Corvane"),
                     const_cast<frmLabelData*>(this));
    return true;
}

bool frmLabelData::saveQuestion() {
    // Any result other than Yes counts as No.
    return platform::MsgBox(QStringLiteral("Data has been changed since last save.  Would you like to save this data?"),
                            platform::MsgButtons::YesNo, platform::MsgIcon::None, QStringLiteral("Corvane"),
                            this) == platform::MsgResult::Yes;
}

void frmLabelData::cmdDone_Click() {
    // A label missing: the warning, and the window stays open so no edit is lost.
    if (labelsMissingWarning())
        return;
    // Taken before any save, because the import that follows a save sets its own columns and these
    // are then needed again. If the user answers No to saving, no labels are stored and the window
    // simply closes.
    const std::array<int, 3> cols = grid_.labelColumns();
    if (grid_.dataSaved) {
        FilePreProcessor::StoreColumnLabels(cols, SomethingChanged);
    } else if (saveQuestion()) {
        FilePreProcessor::StoreColumnLabels(cols, SomethingChanged);
        // The save imports the saved file again, which picks its own default columns: the user's labels, which
        // the saved file's columns keep in place, are put back for the design tools.
        if (SaveGridAsDataFile())
            FilePreProcessor::StoreColumnLabels(cols, SomethingChanged);
    }
    unload();
}

void frmLabelData::cmdCancel_Click() { unload(); }

void frmLabelData::unload() {
    // While this is set, closeEvent passes a close event to QDialog instead of running Done a
    // second time.
    unloading_ = true;
    editBox_->hide();
    // The result is Accepted for Cancel as well, so it cannot tell the two apart; callers go by
    // SomethingChanged.
    QDialog::done(QDialog::Accepted);
    // Makes the next ensureLoaded() start from a fresh grid. The window object and its members
    // live on.
    loaded_ = false;
    unloading_ = false;
}

// QDialog's own close handling also calls this for a visible dialog, so leaving it empty means the
// base class cannot close the window; closeEvent goes through cmdDone_Click instead.
void frmLabelData::reject() {
    // Escape on the window: nothing (Cancel is a button of its own).
}

void frmLabelData::closeEvent(QCloseEvent* e) {
    if (unloading_ || !isVisible()) {
        QDialog::closeEvent(e);
        return;
    }
    // The close box runs Done; Done leaves the window open when a label is missing.
    const QCursor busy(Qt::WaitCursor);
    QApplication::setOverrideCursor(busy);
    // The event is refused first, since Done hides the window itself through unload() when it
    // succeeds. Each override cursor is stacked by Qt, so the set and restore calls must stay
    // paired.
    e->ignore();
    cmdDone_Click();
    QApplication::restoreOverrideCursor();
}

} // namespace corvane
