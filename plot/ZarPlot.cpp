/*
 * Runs one reusable window that plots a simulation run's history (PlotRequester 0 or 1), the
 * design tools' plot (2) or the graphic editor (3) on the same graph. The constructor builds the
 * controls and menus once; Form_Load puts them back into a known state on the first use and on the
 * first use after a close, and the set-up routines then fill the graph and tick menu items. Menu
 * items, tool-bar keys and picture buttons share command methods, which change the graph's data or
 * the menu marks and then redraw. Closing passes through done(), which empties the graph and
 * clears loaded_ so that the next use loads afresh.
 */
#include "ZarPlot.h"

#include "ClickFocus.h"
#include "Controller.h"
#include "CorvRecord.h"
#include "CustomizePlot.h"
#include "Fonts.h"
#include "GraphCommands.h"
#include "GraphRescale.h"
#include "Help.h"
#include "NumberPattern.h"
#include "Pictures.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "QtText.h"
#include "Resources.h"
#include "RunHistory.h"
#include "ScientificGraph.h"
#include "Seams.h"
#include "SpinButton.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <vector>

namespace corvane::plot {

namespace {

// Pictures of the buttons and tool-bar keys.
constexpr int kPicPrint = 1101;
constexpr int kPicUndoZoom = 1104;
constexpr int kPicRescale = 1120;
constexpr int kPicHistory = 1121;
constexpr int kPicPlotOptions = 3100;
constexpr int kPicHelp = 3628;
constexpr int kPicCopy = 9130;
// Help context of the design tools' plot.
constexpr int kDesignToolsHelp = 290;

// An entry with an empty key is a gap between groups. A key's text does double duty:
// Toolbar_ButtonClick compares against it, and it ends the button's object name, by which
// toolbarButton finds it. Changing a key here means changing it in both places.
const ToolStripKey kToolbar[9] = {
    {"Undo Zoom", "UndoZoom", "Undo Zoom", kPicUndoZoom, true},
    {"Copy", "Copy", "", kPicCopy, true},
    {"", "", "", 0, false},
    {"Rescale Vert", "RescaleVert", "Rescale Vertical Axis", kPicRescale, true},
    {"History", "History", "Change History", kPicHistory, true},
    {"Plot Options", "PlotOptions", "Plot Options", kPicPlotOptions, true},
    {"", "", "", 0, false},
    {"Print", "Print", "Print", kPicPrint, true},
    {"Help", "Help", "Show Tunara\u00ae Help", kPicHelp, true},
};

// Indexed like mnuSimulationSubsets. Form_Load writes these captions back because
// SetPesgoForSimulations renames item 4 for processes with two disturbances.
const QString kVariableCaptions[6] = {
    QStringLiteral("Primary Process Variable "),  QStringLiteral("Primary Controller Output"),
    QStringLiteral("Secondary Process Variable"), QStringLiteral("Secondary Controller Output"),
    QStringLiteral("Measured  Disturbance"),      QStringLiteral("Measured Disturbance 2"),
};

// Height of the tool strip as designed, and the tool bar's own height.
constexpr int kToolStripTw = 1020;
// At 15 twips to a pixel this is 35 pixels, against 68 for the whole strip. The difference leaves
// the lower part of the strip free for the controls placed below the tool bar, such as the Refit
// button at 645 twips.
constexpr int kToolbarTw = 525;

// Converts pixels to twips at a fixed 15 per pixel, the ratio at 96 pixels per inch: 23 pixels
// give 345 twips.
double twOf(int px) { return px * 15.0; }

// The window sits in a QPointer, which turns null by itself when the window is destroyed by
// whatever route, so zarPlot() then builds a new one instead of handing out a dangling pointer.
QPointer<ZarPlot>& instanceSlot() {
    static QPointer<ZarPlot> p;
    return p;
}

} // namespace

// Creates the window on first use but does not load it. Form_Load waits for ensureLoaded, so a
// caller can set PlotRequester in between.
ZarPlot& zarPlot() {
    auto& p = instanceSlot();
    if (!p) {
        p = new ZarPlot();
        // A window the user works in, as the module windows are: a click off its inputs takes the keys.
        platform::clicksTakeTheKeys(*p);
    }
    return *p;
}

// Returns null when there is no window. Use it to ask about the window without creating one as
// zarPlot() would.
ZarPlot* existingZarPlot() { return instanceSlot().data(); }

// Gives the window up without deleting it on the spot: deleteLater leaves the deletion to the
// event loop, so a handler of the window itself that is still running can finish.
void releaseZarPlot() {
    auto& p = instanceSlot();
    if (!p)
        return;
    ZarPlot* w = p.data();
    // The slot is emptied before the deferred deletion takes place. A zarPlot() call in the
    // meantime builds a new window rather than returning the one that is about to go.
    p.clear();
    w->hide();
    w->deleteLater();
}

// Builds the parts and sets the designed size, without loading. The resize events this causes lay
// nothing out, because resizeEvent waits for loaded_.
ZarPlot::ZarPlot() : QDialog(nullptr) {
    setObjectName(QStringLiteral("ZarPlot"));
    // F1 opens what the shown tool strip's help key opens: the process's page over a run's history, the design
    // tools' page over the design tools' plot and in the graphic editor.
    platform::helpOnF1(*this, [this] {
        // PlotRequester is read when F1 is pressed, not when the handler is installed, so the page
        // follows the use the window has at that moment.
        if (PlotRequester == 0 || PlotRequester == 1)
            Toolbar_ButtonClick(QStringLiteral("Help"));
        else
            cmdHelp_Click();
    });
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    // The controls and the menus come first because stackMenuBarOver takes central_ and menuBar_,
    // which these two calls create.
    buildControls();
    buildMenus();
    form::stackMenuBarOver(*this, menuBar_, central_);
    form::setOuterRectTw(*this, TwRect{1140, 2190, 9930, 5655});
}

ZarPlot::~ZarPlot() = default;

// Creates each control once, at its designed place in twips relative to its parent. What is shown,
// and where, is settled later by Form_Load, the set-up routines and Form_Resize.
void ZarPlot::buildControls() {
    central_ = new QWidget(this);
    central_->setObjectName(QStringLiteral("ZarPlotClient"));
    central_->setAutoFillBackground(true);
    setClientBackground(Qt::black);

    picToolBar = make<QFrame>(central_, QStringLiteral("picToolBar"), TwRect{0, 0, 9930, kToolStripTw});
    picToolBar->setAutoFillBackground(true);
    picToolBar->setPalette(QApplication::palette());
    picToolBar->setFocusPolicy(Qt::NoFocus);

    // The picture buttons lie under the tool bar as designed; the layout step reads their places.
    auto pictureButton = [this](const char* name, double left, const QString& tip) {
        auto* b = make<QToolButton>(picToolBar, QString::fromLatin1(name), TwRect{left, 135, 345, 345});
        b->setToolTip(tip);
        b->setEnabled(false);
        return b;
    };
    btnUndoZoom = pictureButton("btnUndoZoom", 0, QStringLiteral(" Undo Zoom "));
    cmdZoom = pictureButton("cmdZoom", 435, QStringLiteral(" Auto Rescale Y Axes "));
    cmdHistory = pictureButton("cmdHistory", 765, QStringLiteral(" Change History "));
    cmdPlotOptions = pictureButton("cmdPlotOptions", 1095, QStringLiteral(" Plot Options "));
    cmdPrint = pictureButton("cmdPrint", 1515, QStringLiteral(" Print "));
    for (QToolButton* b : {btnUndoZoom, cmdZoom, cmdHistory, cmdPlotOptions, cmdPrint})
        b->setEnabled(true);
    connect(btnUndoZoom, &QToolButton::clicked, this, [this] { UndoZoom(); });
    connect(cmdZoom, &QToolButton::clicked, this, [this] { AutoRescaleYAxes(); });
    // History and Plot Options go through Toolbar_ButtonClick so that the picture button does
    // exactly what the tool-bar key does, including the rewriting of the design tools' parameters
    // after the options dialog.
    connect(cmdHistory, &QToolButton::clicked, this, [this] { Toolbar_ButtonClick(QStringLiteral("History")); });
    connect(cmdPrint, &QToolButton::clicked, this, [this] { PrintOrCopyGraph(3); });
    connect(cmdPlotOptions, &QToolButton::clicked, this,
            [this] { Toolbar_ButtonClick(QStringLiteral("PlotOptions")); });

    // The tool bar is built after the picture buttons and raised over them. Refit and the help
    // button are created later and lie lower, at 645 twips against the bar's 525, so it does not
    // cover them.
    buildToolbar();

    cmdRefit =
        make<QPushButton>(picToolBar, QStringLiteral("cmdRefit"), TwRect{7080, 645, 795, 300}, QStringLiteral("Refit"));
    // A push button in a QDialog is an auto-default button unless told otherwise, and Enter typed
    // in a parameter box would then press it.
    cmdRefit->setAutoDefault(false);
    cmdRefit->setEnabled(false);
    cmdHelp = make<QToolButton>(picToolBar, QStringLiteral("cmdHelp"), TwRect{7920, 645, 315, 300});
    cmdHelp->setToolTip(QStringLiteral(" Show Tunara\u00ae Help "));
    connect(cmdHelp, &QToolButton::clicked, this, [this] { cmdHelp_Click(); });
    buildParameterPanels();

    graph_ = make<ScientificGraph>(central_, QStringLiteral("Pesgo1"), TwRect{1200, 2160, 5295, 3015});
    // The graph takes no focus, so working on it with the mouse leaves the keys with the box the
    // user was typing in.
    graph_->setFocusPolicy(Qt::NoFocus);
    connect(graph_, &ScientificGraph::rightClicked, this, [this](const QPoint& at) { Pesgo1_RightClick(at); });
    connect(graph_, &ScientificGraph::mouseMoved, this, [this](const QPointF& at) { Pesgo1_MouseMove(at); });
    connect(graph_, &ScientificGraph::mousePressed, this, [this](const QPointF& at) { Pesgo1_MouseDown(at); });
    connect(graph_, &ScientificGraph::mouseReleased, this, [this](const QPointF&) { Pesgo1_MouseUp(); });
    // Behind the graph the window is white while the graph is, for a print, a copy or the printer set-up.
    connect(graph_, &ScientificGraph::outputLookChanged, this,
            [this](bool on) { setClientBackground(on ? Qt::white : Qt::black); });

    // Takes the same place as picToolBar, so it starts hidden; shown together, the two strips
    // would lie over each other.
    picGEToolBar = make<QFrame>(central_, QStringLiteral("picGEToolBar"), TwRect{0, 0, 9930, kToolStripTw});
    picGEToolBar->setVisible(false);
    lblCoord_GE = make<QLabel>(picGEToolBar, QStringLiteral("lblCoord_GE"), TwRect{7395, 600, 1545, 330});
    lblCoord_GE->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblCoord_GE->setAlignment(Qt::AlignCenter);
    buildEditorStrip();

    pnlBottom = make<QFrame>(central_, QStringLiteral("pnlBottom"), TwRect{0, 5280, 9015, 375});
    pnlBottom->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pnlBottom->setAutoFillBackground(true);
    pnlBottom->setPalette(QApplication::palette());
    lblCoord = make<QLabel>(pnlBottom, QStringLiteral("lblCoord"), TwRect{7320, 0, 1545, 330});
    lblCoord->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblCoord->setAlignment(Qt::AlignCenter);
    lblCoord->setFont(fonts::defaultFont());
}

// Changes just the Window role of the client area's palette and keeps its other colours. This is
// the colour seen around the graph, which covers 95 % of the width.
void ZarPlot::setClientBackground(const QColor& colour) {
    QPalette pal = central_->palette();
    pal.setColor(QPalette::Window, colour);
    central_->setPalette(pal);
}

// Builds a row of buttons from a key table and reports a click by the button's key text. The
// callback is copied into each button's connection, so what it refers to, such as a captured
// window, must live as long as the strip. The strip belongs to its parent, and the buttons to the
// strip.
QWidget* makeToolStrip(QWidget* parent, const QString& name, const TwRect& place, const ToolStripKey* keys, int count,
                       const QString& buttonPrefix, const std::function<void(const QString&)>& onKey) {
    auto* strip = make<QWidget>(parent, name, place);
    strip->setAutoFillBackground(true);
    const int height = toPixelRect(TwRect{0, 0, 0, place.H}).height();
    int left = 0;
    for (int i = 0; i < count; ++i) {
        const ToolStripKey& k = keys[i];
        // A key string must not be null, since its first character is read here to tell a gap from
        // a button. A gap makes no widget and just moves the next button 8 pixels to the right.
        if (!*k.key) {
            left += 8;
            continue;
        }
        auto* b = new QToolButton(strip);
        b->setObjectName(buttonPrefix + QString::fromLatin1(k.key));
        b->setText(QString::fromLatin1(k.caption));
        // The tip is read as UTF-8 because it can hold a character outside ASCII, the registered
        // sign; read as Latin-1, that sign's two bytes would show as two characters.
        b->setToolTip(QString::fromUtf8(k.tip));
        b->setIcon(platform::pictureIcon(k.picture));
        b->setIconSize(QSize(16, 16));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setFont(fonts::defaultFont());
        b->setFocusPolicy(Qt::NoFocus);
        b->setEnabled(k.enabled);
        // The size hint is asked for after the text, icon, style and font are set, as it depends
        // on them. Hints of 55 and 32 pixels give a button at 0 of width 55, then one at 55 of
        // width 40, and the next starts at 95.
        const int w = std::max(40, b->sizeHint().width());
        b->setGeometry(left, 0, w, height);
        left += w;
        // The lambda holds its own copy of the key, so the key table need not outlive this call.
        const QString key = QString::fromLatin1(k.key);
        QObject::connect(b, &QToolButton::clicked, strip, [onKey, key] { onKey(key); });
    }
    // Puts the strip above siblings created before it; for the main tool bar these are the picture
    // buttons.
    strip->raise();
    return strip;
}

// The prefix given here, with its dot, must stay the same as the one toolbarButton puts before a
// key.
void ZarPlot::buildToolbar() {
    Toolbar = makeToolStrip(picToolBar, QStringLiteral("Toolbar"), TwRect{0, 0, 8085, kToolbarTw}, kToolbar, 9,
                            QStringLiteral("Toolbar."), [this](const QString& key) { Toolbar_ButtonClick(key); });
}

// The object name matters as much as the caption: menuItem looks an action up by it, and the
// plot-options host relies on that for the grid and viewing-style items. The menu owns the action.
QAction* ZarPlot::addItem(QMenu* m, const QString& name, const QString& caption, bool enabled) {
    QAction* a = m->addAction(caption);
    a->setObjectName(name);
    a->setEnabled(enabled);
    return a;
}

// Builds every menu item once. Afterwards the items are kept and only their marks, captions,
// visibility and enabled state change, so the QAction pointers stay valid as long as the window.
void ZarPlot::buildMenus() {
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("menuBar"));
    mnuFile = menuBar_->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuSaveAs = addItem(mnuFile, QStringLiteral("mnuSaveAs"), QStringLiteral("&Save As"), true);
    // The command acts in the graphic editor alone, which matches Form_Load: it shows the item for
    // PlotRequester 3 and hides it otherwise.
    connect(mnuSaveAs, &QAction::triggered, this, [this] {
        if (PlotRequester == 3)
            btnSave_GE_Click();
    });
    mnuSaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // The number is PrintOrCopyGraph's mode. Going by the items that pass it, 1 copies the image,
    // 2 sets up the printer and 3 prints.
    connect(addItem(mnuFile, QStringLiteral("mnuPrinterSetup"), QStringLiteral("Printer Set&up"), true),
            &QAction::triggered, this, [this] { PrintOrCopyGraph(2); });
    QAction* print = addItem(mnuFile, QStringLiteral("mnuPrint"), QStringLiteral("&Print "), true);
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(print, &QAction::triggered, this, [this] { PrintOrCopyGraph(3); });
    mnuFile->addSeparator();
    QAction* copy = addItem(mnuFile, QStringLiteral("mnuCopy"), QStringLiteral("&Copy Image"), true);
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(copy, &QAction::triggered, this, [this] { PrintOrCopyGraph(1); });
    mnuFile->addSeparator();
    mnuClose = addItem(mnuFile, QStringLiteral("mnuClose"), QStringLiteral("Cl&ose"), true);
    connect(mnuClose, &QAction::triggered, this, [this] { mnuClose_Click(); });

    mnuCustomize = menuBar_->addMenu(QStringLiteral("&Customize"));
    mnuCustomize->setObjectName(QStringLiteral("mnuCustomize"));
    connect(addItem(mnuCustomize, QStringLiteral("mnuPlotOptions"), QStringLiteral("Plot &Options"), true),
            &QAction::triggered, this, [this] { ShowPlotOptions(); });
    mnuSelectModel = mnuCustomize->addMenu(QStringLiteral("&Select Model to Display"));
    mnuSelectModel->setObjectName(QStringLiteral("mnuSelectModel"));
    // Hiding a submenu's entry in its parent menu is done through the submenu's own action, which
    // is why that action is kept.
    mnuSelectModelAction = mnuSelectModel->menuAction();
    // Numbered from 1, so that the index is also the number of the fit's curve in the graph and
    // the choice stored in the fit results. Slot 0 is not filled here; code that goes over the
    // items names 1 and 2 instead of looping over the whole array.
    mnuModel[1] = addItem(mnuSelectModel, QStringLiteral("mnuModel(1)"), QStringLiteral("Model Fit &1"), true);
    mnuModel[2] = addItem(mnuSelectModel, QStringLiteral("mnuModel(2)"), QStringLiteral("Model Fit &2"), true);
    for (int i = 1; i <= 2; ++i)
        connect(mnuModel[static_cast<std::size_t>(i)], &QAction::triggered, this, [this, i] { mnuModel_Click(i); });
    mnuVariables = mnuCustomize->addMenu(QStringLiteral("&Select Variables to Display"));
    mnuVariables->setObjectName(QStringLiteral("mnuVariables"));
    for (int i = 0; i < 6; ++i) {
        QAction* a =
            addItem(mnuVariables, QStringLiteral("mnuSimulationSubsets(%1)").arg(i), kVariableCaptions[i], true);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i] {
            // The handler flips the mark itself: undo the menu's own flip first.
            mnuSimulationSubsets[static_cast<std::size_t>(i)]->setChecked(
                !mnuSimulationSubsets[static_cast<std::size_t>(i)]->isChecked());
            // At this point the mark is as it was before the click, just as when a set-up routine
            // calls the handler directly. Without the flip back, a click would end where it began.
            // Setting a mark from code does not emit triggered, so the handler is not entered
            // twice.
            mnuSimulationSubsets_Click(i);
        });
        mnuSimulationSubsets[static_cast<std::size_t>(i)] = a;
    }
    mnuLineType = mnuCustomize->addMenu(QStringLiteral("&LineType"));
    mnuLineType->setObjectName(QStringLiteral("mnuLineType"));
    const QString lineCaptions[3] = {QStringLiteral("&Thin"), QStringLiteral("&Medium"), QStringLiteral("T&hick")};
    for (int i = 0; i < 3; ++i) {
        QAction* a = addItem(mnuLineType, QStringLiteral("mnuLineArray(%1)").arg(i), lineCaptions[i], true);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i] { mnuLineArray_Click(i); });
        mnuLineArray[static_cast<std::size_t>(i)] = a;
    }
    mnuGridMenu = mnuCustomize->addMenu(QStringLiteral("&Grid"));
    mnuGridMenu->setObjectName(QStringLiteral("mnuGridMenu"));
    mnuGrid[0] = addItem(mnuGridMenu, QStringLiteral("mnuGrid(0)"), QStringLiteral("O&n"), true);
    mnuGrid[1] = addItem(mnuGridMenu, QStringLiteral("mnuGrid(1)"), QStringLiteral("O&ff"), true);
    mnuViewingStyle = mnuCustomize->addMenu(QStringLiteral("&Viewing Style"));
    mnuViewingStyle->setObjectName(QStringLiteral("mnuViewingStyle"));
    mnuViewStyle[0] = addItem(mnuViewingStyle, QStringLiteral("mnuViewStyle(0)"), QStringLiteral("&Color"), true);
    mnuViewStyle[1] = addItem(mnuViewingStyle, QStringLiteral("mnuViewStyle(1)"), QStringLiteral("&Monochrome"), true);
    for (int i = 0; i < 2; ++i) {
        connect(mnuGrid[static_cast<std::size_t>(i)], &QAction::triggered, this, [this, i] { mnuGrid_Click(i); });
        connect(mnuViewStyle[static_cast<std::size_t>(i)], &QAction::triggered, this,
                [this, i] { mnuViewStyle_Click(i); });
    }
    // Qt flips just the mark of the item that was clicked. Moving the mark off the other item of a
    // group is left to the command handlers.
    for (QAction* a : {mnuGrid[0], mnuGrid[1], mnuViewStyle[0], mnuViewStyle[1], mnuModel[1], mnuModel[2]})
        a->setCheckable(true);
    mnuCustomize->addSeparator();
    mnuHistoryMenu = mnuCustomize->addMenu(QStringLiteral("Change Plot &History"));
    mnuHistoryMenu->setObjectName(QStringLiteral("mnuHistoryMenu"));
    for (int i = 0; i < 4; ++i) {
        // Created without a caption: the time spans depend on the process and its integration
        // step, so Form_Load fills them in.
        mnuHistory[static_cast<std::size_t>(i)] =
            addItem(mnuHistoryMenu, QStringLiteral("mnuHistory(%1)").arg(i), QString(), true);
        mnuHistory[static_cast<std::size_t>(i)]->setCheckable(true);
        connect(mnuHistory[static_cast<std::size_t>(i)], &QAction::triggered, this, [this, i] { mnuHistory_Click(i); });
    }
    connect(addItem(mnuCustomize, QStringLiteral("mnuZoom"), QStringLiteral("&Zoom"), true), &QAction::triggered, this,
            [this] { mnuZoom_Click(); });
    mnuUndoZoom = addItem(mnuCustomize, QStringLiteral("mnuUndoZoom"), QStringLiteral("&Undo Zoom"), true);
    mnuUndoZoom->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    // The editor has its own way back from a zoom, so the shared shortcut picks the routine when
    // it is pressed.
    connect(mnuUndoZoom, &QAction::triggered, this, [this] {
        if (PlotRequester == 3)
            EditorUndoZoom();
        else
            UndoZoom();
    });
    mnuAdvancedSeparator = mnuCustomize->addSeparator();
    mnuAdvancedSeparator->setVisible(false);
    mnuAdvanced = addItem(mnuCustomize, QStringLiteral("mnuAdvanced"), QStringLiteral("&Advanced"), false);
    mnuAdvanced->setVisible(false);
    mnuAutoRescale = addItem(mnuCustomize, QStringLiteral("mnuAutoRescale"), QStringLiteral("&Auto Rescale"), true);
    mnuAutoRescale->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(mnuAutoRescale, &QAction::triggered, this, [this] { AutoRescaleYAxes(); });

    mnuEdit = menuBar_->addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuEditMenuAction = mnuEdit->menuAction();
    connect(addItem(mnuEdit, QStringLiteral("mnuAlterData"), QStringLiteral("Alter data/column assignments"), true),
            &QAction::triggered, this, [this] { mnuAlterData_Click(); });

    mnuHelp = menuBar_->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    const QString helpCaptions[3] = {QStringLiteral("Show Tunara\u00ae &Help"), QStringLiteral("&Acknowledgement"),
                                     QStringLiteral("&More Information")};
    for (int i = 0; i < 3; ++i)
        connect(addItem(mnuHelp, QStringLiteral("mnuHelpItem(%1)").arg(i), helpCaptions[i], true), &QAction::triggered,
                this, [this, i] { mnuHelpItem_Click(i); });
}

// These look-ups search the whole window by object name and return null for a name that does not
// exist. Renaming a control or an item therefore breaks its callers at run time, not at compile
// time.
QAction* ZarPlot::menuItem(const QString& objectName) const { return findChild<QAction*>(objectName); }
QMenu* ZarPlot::menu(const QString& objectName) const { return findChild<QMenu*>(objectName); }
QWidget* ZarPlot::control(const QString& objectName) const { return findChild<QWidget*>(objectName); }

// Takes the bare key, such as "History", and returns null for a key the tool bar lacks. Form_Load
// uses the result for "History" without a check, so that key must stay in kToolbar.
QToolButton* ZarPlot::toolbarButton(const QString& key) const {
    return findChild<QToolButton*>(QStringLiteral("Toolbar.") + key);
}

// Read from the run's state at each call and not cached, so commands follow the process that is
// loaded now.
int ZarPlot::processKind() const { return static_cast<int>(run().ProcessState.element(PS::ProcessKind)); }

// ---------------------------------------------------------------------------------------------------------------
// Life cycle.

void ZarPlot::ensureLoaded() {
    // Cheap to call at the head of any public operation. After a close loaded_ is false again, so
    // the same window object gets a full Form_Load on its next use.
    if (!loaded_)
        Form_Load();
}

// Resets the graph, the controls and the menu marks, undoing what the previous use changed. It
// branches on PlotRequester as it stands at the call: 2 and 3 get two axes, 3 also gets the
// editor's two curves, and the captions and pictures are set for the others but not for 3.
void ZarPlot::Form_Load() {
    // Set before the work, so that an ensureLoaded reached from within the load returns at once
    // instead of starting a second one.
    loaded_ = true;
    setWindowTitle(QStringLiteral("Print Data"));
    // The controls as designed: an empty graph on one axis, the menus with their captions and no marks.
    GraphData& g = graph_->data();
    // Assigned in place: the graph keeps the same data object and g stays valid, while the titles,
    // axes, scales and points of the previous use are dropped.
    g = GraphData();
    graph_->setZoomEnabled(true);
    // SetPesgoForSimulations shrinks the strip to the tool bar's height. The full height is
    // restored here because Form_Resize derives the graph's top from it.
    picToolBar->setGeometry(toPixelRect(TwRect{0, 0, 9930, kToolStripTw}));
    for (QToolButton* b : {btnUndoZoom, cmdZoom, cmdHistory, cmdPlotOptions, cmdPrint})
        b->setVisible(false);
    cmdRefit->setVisible(true);
    // The run history hides this button, Refit and the panels, so a window used again for the
    // design tools must have them shown again.
    cmdHelp->setVisible(true);
    // The parameter panels and buttons in their designed places; the history button and key as designed.
    const std::pair<QWidget*, TwRect> designed[] = {{pnlKpTC1, kPanelPlaces[0]},
                                                    {pnlTC2, kPanelPlaces[1]},
                                                    {pnlDT, kPanelPlaces[2]},
                                                    {pnlTL, kPanelPlaces[3]},
                                                    {pnlKpTauP, kPanelPlaces[4]},
                                                    {cmdRefit, TwRect{7080, 645, 795, 300}},
                                                    {cmdHelp, TwRect{7920, 645, 315, 300}}};
    for (const auto& [w, r] : designed) {
        placeTw(w, r);
        w->setVisible(true);
    }
    toolbarButton(QStringLiteral("History"))->setVisible(true);
    mnuVariables->menuAction()->setVisible(true);
    pnlBottom->setVisible(true);
    mnuSelectModelAction->setVisible(true);
    mnuHistoryMenu->menuAction()->setVisible(true);
    mnuEditMenuAction->setVisible(false);
    for (int i = 0; i < 6; ++i) {
        mnuSimulationSubsets[static_cast<std::size_t>(i)]->setVisible(true);
        mnuSimulationSubsets[static_cast<std::size_t>(i)]->setText(kVariableCaptions[i]);
    }
    // Clearing the marks is more than cosmetic. mnuSimulationSubsets_Click flips a mark, so the
    // set-up routines get the intended curves only when they start from cleared marks.
    for (QAction* a : mnuSimulationSubsets)
        a->setChecked(false);
    for (QAction* a : mnuHistory)
        a->setChecked(false);
    for (QAction* a : {mnuModel[1], mnuModel[2], mnuGrid[1], mnuViewStyle[1], mnuLineArray[1], mnuLineArray[2]})
        a->setChecked(false);

    // 9: "&Save As" hidden; the keyboard order of the controls.
    mnuSaveAs->setVisible(false);
    SetTabOrder();
    // 10, 11: the editor's two curves; the editor and the design tools on two axes of equal share.
    if (PlotRequester == 3) {
        // Two curves without points yet. It must come after the data were reset above, which would
        // discard the size.
        g.setSize(2, 0);
        mnuSaveAs->setVisible(true);
        edit_ = GraphicEdit();
    }
    if (PlotRequester == 2 || PlotRequester == 3) {
        // One curve on each axis, each axis taking half of the height.
        const int perAxis[2] = {1, 1};
        const double shares[2] = {0.5, 0.5};
        g.setAxes(perAxis, shares, 2);
        g.yAxis(0).label = "Process Variable";
        g.yAxis(1).label = "Manipulated Variable";
    }
    if (PlotRequester != 3) {
        // 13-17.
        setWindowIcon(platform::pictureIcon(platform::kProgramIcon));
        // 12: the natural-period and damping symbols in the places of the T1 and T2 symbols, hidden.
        ImageTauN->setGeometry(imagetau1->geometry());
        // The two hidden symbols share the places of the T1 and T2 symbols, so switching between
        // the model forms is a matter of visibility and moves nothing.
        ImageTauN->setVisible(false);
        imagesquiggle->setGeometry(imgtau2->geometry());
        imagesquiggle->setVisible(false);
        lblCoord->setText(QStringLiteral("X-Y Pointer"));
        lblCoord_GE->setText(QStringLiteral("X-Y Pointer"));
        const std::pair<QToolButton*, int> pictures[] = {
            {cmdZoom, kPicRescale},    {btnUndoZoom, kPicUndoZoom},       {cmdPrint, kPicPrint},
            {cmdHistory, kPicHistory}, {cmdPlotOptions, kPicPlotOptions}, {cmdHelp, kPicHelp}};
        for (const auto& [b, pic] : pictures) {
            b->setIcon(platform::pictureIcon(pic));
            b->setIconSize(QSize(16, 16));
        }
        // Ticks the first entry of each group: thin lines, grid on, colour. These follow the
        // clearing above, so one item per group ends up marked.
        mnuLineArray[0]->setChecked(true);
        mnuGrid[0]->setChecked(true);
        mnuViewStyle[0]->setChecked(true);
        const auto captions = historyCaptions(processKind(), run().ProcessState.element(PS::IntegrationStep));
        for (std::size_t i = 0; i < 4; ++i)
            mnuHistory[i]->setText(qs(captions[i]));
        if (PlotRequester == 2) {
            // A refit chosen in an earlier use is forgotten, and the button stays disabled until
            // other code enables it.
            RefitChoice = 0;
            cmdRefit->setEnabled(false);
        }
    }
    g.apply();
    // Comes last because the layout depends on the strip's height and on which buttons were hidden
    // above; it also redraws the graph with the new data.
    Form_Resize();
}

namespace {
// A tab stop of the plot window: a picture button is reached by Tab alone (a click on it acts without taking the
// focus from the box the user types in); an entry box also takes the focus from a click.
Qt::FocusPolicy stopPolicy(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) ? Qt::StrongFocus : Qt::TabFocus;
}
} // namespace

// Gives the controls their focus policies and chains them for the Tab key. The editor and the
// other uses have separate chains, and the editor's branch returns before the second one is set.
void ZarPlot::SetTabOrder() {
    // The tool strips and the graph are never tab stops; neither are the editor's time boxes.
    picToolBar->setFocusPolicy(Qt::NoFocus);
    picGEToolBar->setFocusPolicy(Qt::NoFocus);
    graph_->setFocusPolicy(Qt::NoFocus);
    // ClickFocus lets the user click into the two time boxes while Tab passes them by.
    txtGraphEdit[0]->setFocusPolicy(Qt::ClickFocus);
    txtGraphEdit[1]->setFocusPolicy(Qt::ClickFocus);
    if (PlotRequester == 3) {
        std::vector<QWidget*> editorOrder(editorButtons_.begin(), editorButtons_.end());
        editorOrder.push_back(txtGraphEdit[2]);
        editorOrder.push_back(txtGraphEdit[3]);
        for (QWidget* w : editorOrder)
            w->setFocusPolicy(stopPolicy(w));
        // Each call puts its second widget right after its first, so the pairs have to run from
        // front to back: A-B, then B-C, then C-D. In another order a later call could pull a
        // widget out of the chain already built.
        for (std::size_t i = 1; i < editorOrder.size(); ++i)
            QWidget::setTabOrder(editorOrder[i - 1], editorOrder[i]);
        return;
    }
    // The K / T1 box, which the integrating forms show in place of the first panel, follows the dead time.
    QWidget* order[] = {btnUndoZoom,
                        cmdZoom,
                        cmdHistory,
                        cmdPlotOptions,
                        cmdPrint,
                        paramBox(ParamBox::Kp),
                        paramBox(ParamBox::TC1),
                        paramBox(ParamBox::TC2),
                        paramBox(ParamBox::TL),
                        paramBox(ParamBox::DT),
                        paramBox(ParamBox::KpTauP),
                        cmdRefit,
                        cmdHelp};
    for (QWidget* w : order)
        w->setFocusPolicy(stopPolicy(w));
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// Sizes set before the load are not lost: Form_Load ends by laying out for the size the window has
// then.
void ZarPlot::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    if (loaded_)
        Form_Resize();
}

// Lays the window out in twips from the size of the client area under the menu bar. It is safe to
// repeat, as each pass computes the places from current sizes and does not add to earlier shifts.
void ZarPlot::Form_Resize() {
    const double innerW = twOf(central_->width());
    const double innerH = twOf(central_->height());
    // 1, 2: the graph is not painted while it moves; the picture buttons close up when the history button is
    // hidden.
    graph_->setUpdatesEnabled(false);
    const TwRect history = toTwRect(cmdHistory->geometry());
    const TwRect options = toTwRect(cmdPlotOptions->geometry());
    // isVisibleTo asks whether the button would show once the window does, so the result is also
    // right before the window appears, when isVisible would be false. With the designed places, a
    // shown history button puts Plot Options at 765 + 345 = 1110 twips, a hidden one at 765.
    const double optionsLeft = cmdHistory->isVisibleTo(this) ? history.L + history.W : history.L;
    placeTw(cmdPlotOptions, TwRect{optionsLeft, options.T, options.W, options.H});
    const TwRect print = toTwRect(cmdPrint->geometry());
    placeTw(cmdPrint, TwRect{optionsLeft + options.W + 39, print.T, print.W, print.H});
    // 3, 4: the graph under the tool strip, 95 % of the client area, never a negative height.
    const double stripH = twOf(picToolBar->height());
    const double top = stripH + 216;
    // Subtracting the strip and the gap from 95 % of the client height puts the graph's bottom
    // edge at that 95 %. With a height of 5400 and a strip of 1020, the top is 1236 and the height
    // 3894, which end at 5130. In a very low window the result would be negative, hence the floor
    // of 0.
    const double height = std::max(0.0, 0.95 * innerH - stripH - 216);
    placeTw(graph_, TwRect{0, top, 0.95 * innerW, height});
    // 5: the tool strip and the tool bar across the window; the tool bar as wide as the strip that holds it, not
    // the window's outer width, which would run it under the strip's edge.
    placeTw(picToolBar, TwRect{0, 0, innerW, stripH});
    placeTw(Toolbar, TwRect{0, 0, innerW, twOf(Toolbar->height())});
    // 7: the graph paints again.
    graph_->setUpdatesEnabled(true);
    graph_->redraw();
    // The editor's strip across the window, its readout 50 twips from the right edge.
    placeTw(picGEToolBar, TwRect{0, 0, innerW, kToolStripTw});
    placeTw(GE_Toolbar, TwRect{0, 0, innerW, twOf(GE_Toolbar->height())});
    const TwRect readout = toTwRect(lblCoord_GE->geometry());
    placeTw(lblCoord_GE, TwRect{innerW - readout.W - 50, readout.T, readout.W, readout.H});
    // 8: the status line on the bottom edge.
    const double coordW = twOf(lblCoord->width()), coordH = twOf(lblCoord->height());
    // The line is as high as its readout plus 14 twips, and is then measured up from the client
    // area's bottom edge. The readout keeps its own size and stays 30 twips from the right.
    const double bottomH = coordH + 14;
    placeTw(pnlBottom, TwRect{0, innerH - bottomH, innerW, bottomH});
    placeTw(lblCoord, TwRect{innerW - coordW - 30, 0, coordW, coordH});
}

// Must bear being run more than once for a single close: done() calls it, Form_Unload calls it
// again with byUser false, and the Close menu item calls it once before both. Emptying an empty
// graph changes nothing; editorClosing likewise has to cope with repeated calls.
void ZarPlot::Form_QueryUnload(bool byUser) {
    if (PlotRequester == 3)
        editorClosing(byUser);
    // The window keeps no file open. The graph is emptied: no points, no shown-subset list.
    GraphData& g = graph_->data();
    g.clearData();
    g.shownSubsets.clear();
    g.apply();
}

// Clearing loaded_ is what makes the next ensureLoaded run Form_Load. The controls themselves
// remain.
void ZarPlot::Form_Unload() {
    Form_QueryUnload(false);
    loaded_ = false;
}

// The point where the dialog's ways of closing meet, as reject() and a handled close event both
// arrive here. The closing step runs before the window goes, the unload after it.
void ZarPlot::done(int r) {
    // While an unload is running, a nested done() goes straight to QDialog, so the closing steps
    // are not started a second time from inside themselves.
    if (!unloading_) {
        unloading_ = true;
        const bool byUser = closingByUser_;
        // The flag is taken and cleared at once, so it counts for this close alone and a later
        // done() from code is not mistaken for the user's.
        closingByUser_ = false;
        Form_QueryUnload(byUser);
        QDialog::done(r);
        Form_Unload();
        unloading_ = false;
        return;
    }
    QDialog::done(r);
}

void ZarPlot::closeEvent(QCloseEvent* e) {
    // The close box and the system menu: a close by the user.
    closingByUser_ = true;
    // For a visible dialog QDialog's handler calls reject(), which leads to done(), where the flag
    // is read. A close() from code passes here too, so mnuAlterData_Click counts as a close by the
    // user.
    QDialog::closeEvent(e);
    // Cleared here as well because a close event does not have to reach done(), for example when
    // the dialog is already hidden.
    closingByUser_ = false;
}

// Loads first, so that the resize that follows is laid out by Form_Resize.
void ZarPlot::place(const TwRect& outerTw, FormState state) {
    ensureLoaded();
    form::setOuterRectTw(*this, outerTw);
    form::applyState(*this, state);
}

// ---------------------------------------------------------------------------------------------------------------
// Set-ups of the run history.

void ZarPlot::SetPesgoForSimulations() {
    // Draws a run's history for a single loop. It counts on the variable marks being clear, as a
    // load leaves them, because the clicks at its end flip them. ConstructFor2x2 adds the second
    // loop on top of this.
    ensureLoaded();
    PlotRequester = 0;
    const int kind = processKind();
    // 2, 3: the tool strip as high as the tool bar; the design tools' controls hidden, the history button shown.
    picToolBar->setGeometry(picToolBar->x(), picToolBar->y(), picToolBar->width(), Toolbar->height());
    // Hidden, not only out of view: a hidden panel's boxes take no focus and are no tab stops, so no key
    // reaches the design tools' fit from a run's history.
    for (QFrame* f : {pnlKpTC1, pnlTC2, pnlDT, pnlTL, pnlKpTauP})
        f->setVisible(false);
    mnuSelectModelAction->setVisible(false);
    cmdHelp->setVisible(false);
    cmdRefit->setVisible(false);
    cmdHistory->setVisible(true);
    // Runs after the strip was shrunk and the buttons were shown or hidden, since the layout reads
    // both. The graph moves up into the room the parameter panels left.
    Form_Resize();
    // 4-10: titles, eight curves of 3750 points from the trend recorder, their axes and labels.
    GraphData& g = graph_->data();
    g.mainTitle = "Corvane:  Case Studies";
    g.subTitle.clear();
    g.setSize(kHistorySubsets, kHistoryPoints);
    // The recorder routines take addresses, so the run's values are copied into local variables
    // first.
    double TNow = run().ProcessState.element(PS::SimTime);
    double Dt = run().ProcessState.element(PS::IntegrationStep);
    double T0 = run().ClockOffset;
    // The recorder hands its times in single precision.
    std::vector<float> singleX(PlotXBuffer.size());
    float* X = singleX.data();
    float* Y = PlotYBuffer.data();
    // Exactly one recorder routine fills both buffers, chosen by the process kind; a kind that
    // none of the tests names falls to XYDATA. Only XYDAP is also given the clock offset.
    if (kind == PK::Column || kind == PK::MultiTank)
        XYDIST(&TNow, &Dt, X, Y);
    else if (PK::customProcess(kind))
        XYDAP(&T0, &TNow, &Dt, X, Y);
    else if (kind == PK::Furnace)
        XYFURN(&TNow, &Dt, X, Y);
    else
        XYDATA(&TNow, &Dt, X, Y);
    std::copy(singleX.begin(), singleX.end(), PlotXBuffer.begin());
    // The block is one run of values for all curves, 8 x 3750 = 30000, so both buffers must hold
    // at least that many.
    g.setXBlock(PlotXBuffer.data(), kHistorySubsets * kHistoryPoints);
    g.setYBlock(Y, kHistorySubsets * kHistoryPoints);
    setHistoryLayout(g, kind);
    // 11: the variables of a single loop; the two disturbances of the 2x2 and multi-tank processes.
    mnuSimulationSubsets[2]->setVisible(false);
    mnuSimulationSubsets[3]->setVisible(false);
    // Where there are two disturbances, the second item is shown and the first is numbered to
    // match; elsewhere the first keeps its plain name.
    const bool twoDisturbances = kind == PK::CustomMimo || kind == PK::MultiTank;
    mnuSimulationSubsets[5]->setVisible(twoDisturbances);
    mnuSimulationSubsets[4]->setText(twoDisturbances ? QStringLiteral("Measured Disturbance 1")
                                                     : QStringLiteral("Measured  Disturbance"));
    // 12-14: loop 1's set point, PV and CO shown in thin lines.
    mnuSimulationSubsets_Click(0);
    // Each of these calls flips a mark from off to on and also rebuilds the shown curves and the
    // titles.
    mnuSimulationSubsets_Click(1);
    mnuLineArray_Click(0);
    graph_->redraw();
}

// Extends the history set up by SetPesgoForSimulations to two loops and has to follow it:
// variables 2 and 3 are flipped on here, while 0 and 1 are expected to be on already.
void ZarPlot::ConstructFor2x2() {
    ensureLoaded();
    mnuSimulationSubsets_Click(2);
    mnuSimulationSubsets_Click(3);
    for (int i = 0; i <= 4; ++i)
        mnuSimulationSubsets[static_cast<std::size_t>(i)]->setVisible(true);
    // The primary CO was flipped on by SetPesgoForSimulations, so this second flip turns it off.
    if (processKind() == PK::CascadeReactor)
        mnuSimulationSubsets_Click(1); // the cascade reactor starts without the primary CO
    PlotRequester = 1;
}

// Picks the titles by what is on show: with the secondary PV ticked, the bottom titles cover both
// loops. The furnace is left out of that choice and takes the controller titles whatever is
// ticked.
void ZarPlot::writeTitles() {
    const int kind = processKind();
    const int t1 = Controller1().GetControllerType();
    const int t2 = Controller2().GetControllerType();
    if (kind != PK::Furnace && mnuSimulationSubsets[2]->isChecked())
        SetTwoLoopBottomTitles(graph_->data(), run(), kind, t1, t2);
    else
        SetControllerTitles(graph_->data(), run(), kind, PlotRequester, t1, t2);
}

// ---------------------------------------------------------------------------------------------------------------
// Commands.

void ZarPlot::AutoRescaleYAxes() {
    // Override cursors stack up, so this one must be matched by the restore at the end; a return
    // added in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const DesignToolsState& d = designTools();
    // Stays -1 when no model order from 1 to 20 is chosen. The range check also keeps an unset
    // order from being used as a row of the fit results.
    int distinctFits = -1;
    if (d.ModelOrder >= 1 && d.ModelOrder <= 20)
        distinctFits = static_cast<int>(d.FitResults(d.ModelOrder, 2));
    // The plot:: prefix is needed: inside the class the plain name finds the member function,
    // which takes no arguments.
    plot::AutoRescaleYAxes(graph_->data(), rescaleGroups(PlotRequester, processKind(), distinctFits));
    graph_->redraw();
    QApplication::restoreOverrideCursor();
}

void ZarPlot::ResetLinesTicks(int MainDivisions, int SubDivisionsPerMain) {
    plot::ResetLinesTicks(graph_->data(), MainDivisions, SubDivisionsPerMain);
    graph_->refreshDisplay();
}

void ZarPlot::UndoZoom() {
    graph_->data().undoZoom();
    graph_->redraw();
}

// The line, grid and viewing-style commands are shared functions; this window lends them its graph
// and the menu items whose marks they handle.
void ZarPlot::mnuLineArray_Click(int Index) { lineTypeCommand(*graph_, mnuLineArray, Index); }

// Flips one variable, so calling it twice brings back the earlier state. An index outside 0 to 5
// is ignored.
void ZarPlot::mnuSimulationSubsets_Click(int Index) {
    if (Index < 0 || Index > 5)
        return;
    GraphData& g = graph_->data();
    g.shownSubsets.clear();
    QAction* item = mnuSimulationSubsets[static_cast<std::size_t>(Index)];
    item->setChecked(!item->isChecked());
    std::array<bool, 6> checked{};
    for (std::size_t i = 0; i < 6; ++i)
        checked[i] = mnuSimulationSubsets[i]->isChecked();
    // The list is worked out anew from all six marks, not patched for the one that changed, so the
    // menu marks are the single source of what is shown.
    g.shownSubsets = shownHistorySubsets(checked, processKind());
    // The titles depend on whether the secondary PV is ticked, so in a run's history they are
    // written again after each flip.
    if (PlotRequester == 0 || PlotRequester == 1)
        writeTitles();
    graph_->redraw();
}

// Carries out a command by its key text. Besides the tool bar, the F1 handler and two picture
// buttons call it, so a key renamed here must be renamed there too.
void ZarPlot::Toolbar_ButtonClick(const QString& key) {
    if (key == QLatin1String("UndoZoom"))
        UndoZoom();
    else if (key == QLatin1String("RescaleVert"))
        AutoRescaleYAxes();
    else if (key == QLatin1String("Copy"))
        PrintOrCopyGraph(1);
    else if (key == QLatin1String("Print"))
        PrintOrCopyGraph(3);
    else if (key == QLatin1String("History"))
        platform::PopupMenu(*mnuHistoryMenu, QCursor::pos());
    else if (key == QLatin1String("Help"))
        platform::ShowHelp(helpContextOfKind(processKind()));
    else if (key == QLatin1String("PlotOptions")) {
        ShowPlotOptions();
        // The design tools' model line and parameters are written again, whatever the dialog did.
        if (PlotRequester == 2) {
            graph_->data().subtitleLines[0] = modelSubtitleLine();
            graph_->data().apply();
            DisplayModelParameters();
            graph_->redraw();
        }
    }
    // An unknown key does nothing.
}

namespace {
// The plot window as the host of its plot-options dialog.
class ZarPlotOptionsHost final : public PlotOptionsHost {
  public:
    // Keeps a reference, not a copy, so the dialog's choices act on the live window. The window
    // must outlive the host.
    explicit ZarPlotOptionsHost(ZarPlot& z) : z_(z) {}
    QWidget& optionsOwner() override { return z_; }
    ScientificGraph& optionsGraph() override { return z_.Pesgo1(); }
    QAction* gridItem(int Index) override { return z_.menuItem(QStringLiteral("mnuGrid(%1)").arg(Index)); }
    QAction* viewStyleItem(int Index) override { return z_.menuItem(QStringLiteral("mnuViewStyle(%1)").arg(Index)); }
    // The index is checked before the window is asked, and an out-of-range one gives null. The
    // grid and style items above get the same result from the look-up by name.
    QAction* lineTypeItem(int Index) override { return Index >= 0 && Index < 3 ? z_.lineTypeItem(Index) : nullptr; }
    void mnuLineArray_Click(int Index) override { z_.mnuLineArray_Click(Index); }
    QAction* variableItem(int Index) override { return Index >= 0 && Index < 6 ? z_.variableItem(Index) : nullptr; }
    void mnuSimulationSubsets_Click(int Index) override { z_.mnuSimulationSubsets_Click(Index); }
    void DisplayModelParameters() override { z_.DisplayModelParameters(); }
    short plotRequester() const override { return z_.PlotRequester; }

  private:
    ZarPlot& z_;
};
} // namespace

void ZarPlot::ShowPlotOptions() {
    graph_->redraw();
    const int kind = processKind();
    // PlotRequester 1 marks a history with two loops. There the custom MIMO and multi-tank
    // processes get the Mimo form and the rest the TwoLoop form; any other requester gets Single.
    const PlotOptionsVariant variant = PlotRequester != 1 ? PlotOptionsVariant::Single
                                       : (kind == PK::CustomMimo || kind == PK::MultiTank)
                                           ? PlotOptionsVariant::Mimo
                                           : PlotOptionsVariant::TwoLoop;
    // The host lives on the stack for the length of this call, so the dialog must not hold on to
    // it once open returns.
    ZarPlotOptionsHost host(*this);
    CustomizePlot::open(variant, host);
}

// Shows the newest stretch of the run and fits the Y axes to it. The four items work as a group
// with one mark, which moves even when the graph is empty.
void ZarPlot::mnuHistory_Click(int Index) {
    if (Index < 0 || Index > 3)
        return;
    for (QAction* a : mnuHistory)
        a->setChecked(false);
    GraphData& g = graph_->data();
    // A graph without points has no newest time: the X window stays as it is.
    if (g.subsets() > 0 && g.points() > 0) {
        // Times are read from curve 0, whose last point is the newest. With a newest time of 600
        // and a width of 120, the X window becomes 480 to 600.
        const double last = g.x(0, g.points() - 1);
        const double width = historyItemWidth(Index, processKind(), run().StripDecimation,
                                              run().ProcessState.element(PS::IntegrationStep));
        g.xAxis().manualScale = true;
        g.xAxis().manualMin = last - width;
        g.xAxis().manualMax = last;
        // The X range must be set before this call, so that the Y axes are rescaled for the new
        // window; the call also redraws.
        AutoRescaleYAxes();
    }
    // Qt has already flipped the clicked item, so choosing the marked one again would have cleared
    // it. Setting it here leaves it marked in either case.
    mnuHistory[static_cast<std::size_t>(Index)]->setChecked(true);
}

void ZarPlot::mnuGrid_Click(int Index) { gridCommand(*graph_, mnuGrid, Index); }

void ZarPlot::mnuViewStyle_Click(int Index) { viewStyleCommand(*graph_, mnuViewStyle, Index); }

// Chooses which of the two fits is drawn with the data. With another index, or a model order
// outside the rows of the fit results, no item is marked and the shown-curve list stays empty.
void ZarPlot::mnuModel_Click(int Index) {
    mnuModel[1]->setChecked(false);
    mnuModel[2]->setChecked(false);
    GraphData& g = graph_->data();
    g.shownSubsets.clear();
    DesignToolsState& d = designTools();
    const int m = d.ModelOrder;
    if ((Index == 1 || Index == 2) && m >= 1 && m <= d.FitResults.rows) {
        // The measured PV, the chosen fit's curve and the CO.
        g.shownSubsets = {0, Index, 3};
        // Column 3 of the model's row remembers the choice, so it stays with that model order when
        // another one is looked at. It is written before the parameters are displayed.
        d.FitResults(m, 3) = Index;
        mnuModel[static_cast<std::size_t>(Index)]->setChecked(true);
    }
    DisplayModelParameters();
    graph_->redraw();
}

void ZarPlot::mnuZoom_Click() { zoomInstructions(this); }

void ZarPlot::mnuHelpItem_Click(int Index) { helpItemCommand(Index, this); }

void ZarPlot::cmdHelp_Click() { platform::ShowHelp(kDesignToolsHelp); }

void ZarPlot::mnuAlterData_Click() {
    // Set before close(), because the closing steps run inside that call and would otherwise still
    // see the old value.
    EditOption = -1;
    close();
}

void ZarPlot::PrintOrCopyGraph(int Mode) { graph_->PrintOrCopyGraph(Mode, this); }

void ZarPlot::Pesgo1_RightClick(const QPoint& globalPos) { platform::PopupMenu(*mnuCustomize, globalPos); }

void ZarPlot::Pesgo1_MouseMove(const QPointF& pos) {
    // axisAt gives a negative number outside the axes, which must not be passed on as an axis
    // index.
    int axis = graph_->axisAt(pos);
    if (axis < 0)
        axis = 0; // outside the axes the values continue those of the top axis
    const double x = graph_->xValueAt(axis, pos.x());
    const double y = graph_->yValueAt(axis, pos.y());
    const QString text =
        QStringLiteral("  ") + qs(formatPattern(x, "##0.0")) + QStringLiteral(" - ") + qs(formatPattern(y, "##0.0"));
    // Both readouts get the text, since they sit on different strips and the window's use decides
    // which one is visible.
    lblCoord->setText(text);
    lblCoord_GE->setText(text);
    // The editor follows the pointer only once it has at least two points.
    if (PlotRequester == 3 && edit_.points() >= 2)
        editorMouseMove(pos, x);
}

void ZarPlot::mnuClose_Click() {
    // The closing step as the close box runs it, then the unload (which runs it again as a close from code).
    Form_QueryUnload(true);
    // reject() ends in done() with closingByUser_ not set, so the call above is the one that tells
    // the editor the user asked for the close.
    reject();
}

} // namespace corvane::plot
