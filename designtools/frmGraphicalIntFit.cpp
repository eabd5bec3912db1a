/*
 * Runs a window in which the user fits an integrating model by dragging nodes on a plot, or views
 * a stored fit. open() sets the mode and owner of the one window, runs Form_Load and shows it
 * modally. Three things are shared: the graph's data, model_ with the parameters and their texts,
 * and nodes_ with the node positions. A drag goes from the mouse to nodes_, then to the slopes in
 * model_; on release CalcFOIntModel copies the model column into the graph and redraws. Accepting
 * stores the parameters and the model column; closing in another way skips that step.
 */
#include "frmGraphicalIntFit.h"

#include "BitmapTransparency.h"
#include "CommonProc.h"
#include "CustomizePlot.h"
#include "DialogControls.h"
#include "Fonts.h"
#include "FormGeometry.h"
#include "GeneralFunctions.h"
#include "GraphCommands.h"
#include "GraphRescale.h"
#include "Help.h"
#include "KeyPress.h"
#include "Launcher.h"
#include "MenuShortcuts.h"
#include "NumericEntry.h"
#include "Pictures.h"
#include "ProgramState.h"
#include "QtText.h"
#include "ScientificGraph.h"
#include "Seams.h"
#include "ShownValue.h"
#include "SpinButton.h"
#include "ZarPlot.h"
#include "frmZarkin.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

namespace corvane {

namespace {

using plot::GraphData;
using plot::GraphMark;

// Pictures: K*, Uss and the dead time; the tool bar's keys reuse the plot window's and the editor's.
constexpr int kPicKStar = 1062;
constexpr int kPicUss = 1063;
constexpr int kPicDeadTime = 1036;

// The second text of a row is the key that Toolbar_ButtonClick compares and toolbarButton() looks
// up, so a change here needs the same change there. The number of rows is passed on by hand to
// makeToolStrip.
const plot::ToolStripKey kToolbar[12] = {
    {"Undo Zoom", "UndoZoom", "Undo Zoom", 1104, true},
    {"", "", "", 0, false},
    {"Copy", "Copy", "", 9130, true},
    {"", "", "", 0, false},
    {"Undo", "Undo", "", 9901, true},
    {"Redo", "Redo", "Redo", 9902, false}, // the window offers no redo
    {"", "", "", 0, false},
    {"Rescale Vert", "RescaleVert", "Rescale Vertical Axis", 1120, true},
    {"Plot Options", "PlotOptions", "Plot Options", 3100, true},
    {"", "", "", 0, false},
    {"Print", "Print", "", 1101, true},
    {"Help", "Help", "Show Tunara\u00ae Help", 3628, true},
};

// 525 twips are 35 pixels; the parameter strip below the tool bar takes two thirds of that, 350
// twips.
constexpr double kToolbarTw = 525;
// The smallest outer size the layout follows.
constexpr double kMinWidthTw = 7000;
constexpr double kMinHeightTw = 3600;

const plot::Rgb kWhite{255, 255, 255};
const plot::Rgb kYellow{255, 255, 0};

// The annotation kinds and axes of the 22 marks; their positions come from the node layout.
struct MarkKind {
    // 0 is the upper plot with the process variable, 1 the lower one with the manipulated
    // variable.
    int axis;
    int kind;
};
// Entry i belongs to nodes_.at[i], which placeMarks pairs by index, so the order must match the
// node layout. Marks 12 and 14 lie on the upper axis and their partners 13 and 15 on the lower
// one, so these two lines run across both plots.
constexpr MarkKind kMarkKinds[GraphicalInt::kNodeMarks] = {
    {0, plot::kMarkNode},        {0, plot::kMarkNode},   {0, plot::kMarkLineSolid},   {0, plot::kMarkLineTo},
    {0, plot::kMarkNode},        {0, plot::kMarkNode},   {0, plot::kMarkLineSolid},   {0, plot::kMarkLineTo},
    {0, plot::kMarkNone},        {0, plot::kMarkNone},   {0, plot::kMarkNone},        {0, plot::kMarkNone},
    {0, plot::kMarkLineDragged}, {1, plot::kMarkLineTo}, {0, plot::kMarkLineDragged}, {1, plot::kMarkLineTo},
    {1, plot::kMarkHandle},      {1, plot::kMarkHandle}, {1, plot::kMarkLineSolid},   {1, plot::kMarkLineTo},
    {1, plot::kMarkLineSolid},   {1, plot::kMarkLineTo},
};

// 15 twips to a pixel: 40 pixels are 600 twips.
double twOf(int px) { return px * 15.0; }

// Read afresh at each use, so a change of the model code between two showings is picked up.
short modelOrder() { return designTools().ModelOrder; }

// The window as the host of its plot-options dialog.
class GraphicalIntOptionsHost final : public plot::PlotOptionsHost {
  public:
    // Holds a plain reference and so must not outlive the window; OpenPlotOptionsDialog keeps it
    // on the stack for the length of one call.
    explicit GraphicalIntOptionsHost(frmGraphicalIntFit& w) : w_(w) {}
    QWidget& optionsOwner() override { return w_; }
    plot::ScientificGraph& optionsGraph() override { return w_.Pesgo1(); }
    // Menu items are found by the object names given in buildMenus. Renaming one there would make
    // this return null.
    QAction* gridItem(int Index) override { return w_.menuItem(QStringLiteral("mnuGrid(%1)").arg(Index)); }
    QAction* viewStyleItem(int Index) override { return w_.menuItem(QStringLiteral("mnuViewStyle(%1)").arg(Index)); }
    QAction* lineTypeItem(int Index) override { return Index >= 0 && Index < 3 ? w_.lineTypeItem(Index) : nullptr; }
    void mnuLineArray_Click(int Index) override { w_.mnuLineArray_Click(Index); }
    void DisplayModelParameters() override { w_.DisplayModelParameters(); }

  private:
    frmGraphicalIntFit& w_;
};

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Construction.

frmGraphicalIntFit::frmGraphicalIntFit() : QDialog(nullptr) {
    // Runs once for the life of the window, which is reused for later showings. Whatever depends
    // on the fit or on the mode therefore belongs in Form_Load. The controls and menus must exist
    // before the menu bar is stacked over the client area and the shortcuts are given precedence.
    setObjectName(QStringLiteral("frmGraphicalIntFit"));
    setWindowTitle(QStringLiteral("Graphical Integrator Model Fit"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    buildControls();
    buildMenus();
    form::stackMenuBarOver(*this, menuBar_, central_);
    form::setOuterRectTw(*this, TwRect{600, 600, 10500, 7200});
    entry::giveMenuShortcutsPrecedence(*this);
}

frmGraphicalIntFit::~frmGraphicalIntFit() = default;

// The controls of the strip are all created at 0, 0. Their widths count from here on, while
// Form_Resize works out their places.
void frmGraphicalIntFit::buildControls() {
    central_ = new QWidget(this);
    central_->setObjectName(QStringLiteral("GraphicalIntFitClient"));
    Toolbar = plot::makeToolStrip(central_, QStringLiteral("Toolbar"), TwRect{0, 0, 10500, kToolbarTw}, kToolbar, 12,
                                  QStringLiteral("Toolbar."), [this](const QString& key) { Toolbar_ButtonClick(key); });

    pnlTop = make<QFrame>(central_, QStringLiteral("pnlTop"), TwRect{0, kToolbarTw, 10500, kToolbarTw * 2 / 3});
    pnlTop->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto picture = [this](const char* name) {
        auto* p = make<PicturePanel>(pnlTop, QString::fromLatin1(name), TwRect{0, 0, 315, 255});
        p->setFrameStyle(QFrame::NoFrame);
        return p;
    };
    // The boxes for K* and Uss are labels, since those values come from the nodes and cannot be
    // typed. They read "--" until showModelTexts fills them.
    auto label = [this](const char* name) {
        auto* l = make<QLabel>(pnlTop, QString::fromLatin1(name), TwRect{0, 0, 1200, 285}, QStringLiteral("--"));
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(fonts::defaultFont());
        return l;
    };
    picKpStar = picture("picKpStar");
    txtKpStar = label("txtKpStar");
    picUss = picture("picUss");
    txtUss = label("txtUss");
    picDT = picture("picDT");
    txtDT = make<QLineEdit>(pnlTop, QStringLiteral("txtDT"), TwRect{0, 0, 900, 285}, QStringLiteral("0"));
    dialogs::selectOnClick(txtDT);
    txtDT->setAlignment(Qt::AlignCenter);
    txtDT->setFont(fonts::defaultFont());
    txtDT->setAcceptDrops(false);
    // QLineEdit has no signal for every loss of focus, so the window watches the event itself and
    // calls txtDT_LostFocus.
    txtDT->installEventFilter(this);
    // textChanged also comes for texts set by the program, which keeps model_.deadTimeText in step
    // with the box whoever changed it.
    connect(txtDT, &QLineEdit::textChanged, this, [this] { txtDT_Change(); });
    entry::onKeyPress(txtDT, [this](int& k) { txtDT_KeyPress(k); });
    spnDT = make<plot::SpinButton>(pnlTop, QStringLiteral("spnDT"), TwRect{0, 0, 240, 285});
    connect(spnDT, &plot::SpinButton::spinUp, this, [this] { spnDT_UpClick(); });
    connect(spnDT, &plot::SpinButton::spinDown, this, [this] { spnDT_DownClick(); });
    spnDT->setBox(txtDT);
    // A dead time half typed in the box is entered, with Enter's checks and messages, before the arrow steps from it.
    spnDT->setTakeTyped([this] {
        // 13 is the code of the Enter key, so this takes the same way through txtDT_KeyPress as a
        // typed Enter.
        entry::sendKeyPress(txtDT, 13);
        txtDT->setModified(false);
    });
    auto button = [this](const char* name, const QString& caption, double width) {
        auto* b = make<QPushButton>(pnlTop, QString::fromLatin1(name), TwRect{0, 0, width, 300}, caption);
        // Push buttons in a QDialog are auto-default, and Enter in the dead-time box would click
        // one of them. Enter is needed there to enter the value.
        b->setAutoDefault(false);
        b->setFont(fonts::defaultFont());
        return b;
    };
    cmdRefit = button("cmdRefit", QStringLiteral("Refit"), 800);
    cmdAccept = button("cmdAccept", QStringLiteral("&Accept Model"), 1300);
    cmdNodes = button("cmdNodes", QStringLiteral("&Hide Nodes"), 1300);
    connect(cmdRefit, &QPushButton::clicked, this, [this] { cmdRefit_Click(); });
    connect(cmdAccept, &QPushButton::clicked, this, [this] { cmdAccept_Click(); });
    connect(cmdNodes, &QPushButton::clicked, this, [this] { cmdNodes_Click(); });

    graph_ = make<plot::ScientificGraph>(central_, QStringLiteral("Pesgo1"), TwRect{0, 900, 10500, 5000});
    // A click or drag on the plot leaves the keyboard focus where it was, for instance in the
    // dead-time box.
    graph_->setFocusPolicy(Qt::NoFocus);
    connect(graph_, &plot::ScientificGraph::rightClicked, this, [this](const QPoint& at) { Pesgo1_RightClick(at); });
    connect(graph_, &plot::ScientificGraph::mousePressed, this, [this](const QPointF& at) { Pesgo1_MouseDown(at); });
    connect(graph_, &plot::ScientificGraph::mouseMoved, this, [this](const QPointF& at) { Pesgo1_MouseMove(at); });
    // The position of the release is dropped: the node stays where the last mouse move put it.
    connect(graph_, &plot::ScientificGraph::mouseReleased, this, [this](const QPointF&) { Pesgo1_MouseUp(); });
}

// Gives each item an object name and an index. The names serve menuItem() and the plot-options
// dialog, the indexes are the command numbers of the click handlers, so both have to survive a
// rearrangement.
void frmGraphicalIntFit::buildMenus() {
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("menuBar"));
    auto item = [](QMenu* m, const QString& name, const QString& caption) {
        QAction* a = m->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    mnuFile = menuBar_->addMenu(QStringLiteral("File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    // An empty caption makes a separator. It still takes up an index, so positions 2 and 4 have no
    // command and the later numbers match mnuFileItem_Click.
    const QString fileCaptions[8] = {QStringLiteral("Printer Setup"),
                                     QStringLiteral("Print"),
                                     QString(),
                                     QStringLiteral("Copy Image"),
                                     QString(),
                                     QStringLiteral("Exit and &Accept Model"),
                                     QStringLiteral("E&xit and Reject Model"),
                                     QStringLiteral("E&xit")};
    for (int i = 0; i < 8; ++i) {
        if (fileCaptions[i].isEmpty()) {
            mnuFileItem[static_cast<std::size_t>(i)] = mnuFile->addSeparator();
            continue;
        }
        QAction* a = item(mnuFile, QStringLiteral("mnuFileItem(%1)").arg(i), fileCaptions[i]);
        connect(a, &QAction::triggered, this, [this, i] { mnuFileItem_Click(i); });
        mnuFileItem[static_cast<std::size_t>(i)] = a;
    }
    mnuFileItem[1]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuFileItem[3]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));

    mnuCustomizeTitle = menuBar_->addMenu(QStringLiteral("Customize"));
    mnuCustomizeTitle->setObjectName(QStringLiteral("mnuCustomizeTitle"));
    // Keeps the submenu's own action in mnuCustomize, so that hiding entry 1 in Form_Load takes
    // away the whole hot-spot submenu.
    auto sub = [this](const QString& name, const QString& caption, int index) {
        QMenu* m = mnuCustomizeTitle->addMenu(caption);
        m->setObjectName(name);
        m->menuAction()->setObjectName(QStringLiteral("mnuCustomize(%1)").arg(index));
        mnuCustomize[static_cast<std::size_t>(index)] = m->menuAction();
        return m;
    };
    mnuCustomize[0] = item(mnuCustomizeTitle, QStringLiteral("mnuCustomize(0)"), QStringLiteral("Plot Options"));
    connect(mnuCustomize[0], &QAction::triggered, this, [this] { mnuCustomize_Click(0); });
    mnuHotSpots = sub(QStringLiteral("mnuHotSpots"), QStringLiteral("Model Fit Hot Spots"), 1);
    mnuDataItem[0] = item(mnuHotSpots, QStringLiteral("mnuDataItem(0)"), QStringLiteral("Snap To Data"));
    mnuDataItem[0]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(mnuDataItem[0], &QAction::triggered, this, [this] { mnuDataItem_Click(0); });
    QMenu* lineType = sub(QStringLiteral("mnuLineType"), QStringLiteral("Line Type"), 2);
    const QString lineCaptions[3] = {QStringLiteral("&Thin"), QStringLiteral("&Medium"), QStringLiteral("T&hick")};
    for (int i = 0; i < 3; ++i) {
        QAction* a = item(lineType, QStringLiteral("mnuLineArray(%1)").arg(i), lineCaptions[i]);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i] { mnuLineArray_Click(i); });
        mnuLineArray[static_cast<std::size_t>(i)] = a;
    }
    QMenu* grid = sub(QStringLiteral("mnuGridMenu"), QStringLiteral("Grid"), 3);
    QMenu* style = sub(QStringLiteral("mnuViewingStyle"), QStringLiteral("Viewing Style"), 4);
    const QString gridCaptions[2] = {QStringLiteral("O&n"), QStringLiteral("O&ff")};
    const QString styleCaptions[2] = {QStringLiteral("&Color"), QStringLiteral("&Monochrome")};
    for (int i = 0; i < 2; ++i) {
        mnuGrid[static_cast<std::size_t>(i)] = item(grid, QStringLiteral("mnuGrid(%1)").arg(i), gridCaptions[i]);
        mnuViewStyle[static_cast<std::size_t>(i)] =
            item(style, QStringLiteral("mnuViewStyle(%1)").arg(i), styleCaptions[i]);
        mnuGrid[static_cast<std::size_t>(i)]->setCheckable(true);
        mnuViewStyle[static_cast<std::size_t>(i)]->setCheckable(true);
        connect(mnuGrid[static_cast<std::size_t>(i)], &QAction::triggered, this, [this, i] { mnuGrid_Click(i); });
        connect(mnuViewStyle[static_cast<std::size_t>(i)], &QAction::triggered, this,
                [this, i] { mnuViewStyle_Click(i); });
    }
    // Index 5 is the separator. The items after it have indexes 6 to 8, hence the offset of 6 into
    // the captions.
    mnuCustomize[5] = mnuCustomizeTitle->addSeparator();
    const QString tail[3] = {QStringLiteral("Zoom"), QStringLiteral("Undo Zoom"), QStringLiteral("AutoRescale")};
    for (int i = 6; i <= 8; ++i) {
        QAction* a = item(mnuCustomizeTitle, QStringLiteral("mnuCustomize(%1)").arg(i), tail[i - 6]);
        connect(a, &QAction::triggered, this, [this, i] { mnuCustomize_Click(i); });
        mnuCustomize[static_cast<std::size_t>(i)] = a;
    }
    mnuCustomize[7]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnuCustomize[8]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));

    mnuHelpTitle = menuBar_->addMenu(QStringLiteral("Help"));
    mnuHelpTitle->setObjectName(QStringLiteral("mnuHelpTitle"));
    const QString helpCaptions[3] = {QStringLiteral("Show Tunara\u00ae Help"), QStringLiteral("Acknowledgement"),
                                     QStringLiteral("More Info")};
    for (int i = 0; i < 3; ++i)
        connect(item(mnuHelpTitle, QStringLiteral("mnuHelp(%1)").arg(i), helpCaptions[i]), &QAction::triggered, this,
                [this, i] { mnuHelp_Click(i); });
}

// These lookups search the child objects by name and give null when there is none.
QAction* frmGraphicalIntFit::menuItem(const QString& objectName) const { return findChild<QAction*>(objectName); }
QMenu* frmGraphicalIntFit::menu(const QString& objectName) const { return findChild<QMenu*>(objectName); }
QWidget* frmGraphicalIntFit::control(const QString& objectName) const { return findChild<QWidget*>(objectName); }
QToolButton* frmGraphicalIntFit::toolbarButton(const QString& key) const {
    // The prefix must be the one passed to makeToolStrip in buildControls.
    return findChild<QToolButton*>(QStringLiteral("Toolbar.") + key);
}

// ---------------------------------------------------------------------------------------------------------------
// Opening and closing.

frmGraphicalIntFit* frmGraphicalIntFit::existing() {
    // qobject_cast passes a null through, so the result is null when there is no such window;
    // callers have to test it.
    return qobject_cast<frmGraphicalIntFit*>(launcher().existing(ModuleId::GraphicalIntFit));
}

void frmGraphicalIntFit::open(bool viewPlot, QWidget* owner, std::function<void()> afterAccept) {
    auto* w = qobject_cast<frmGraphicalIntFit*>(launcher().instance(ModuleId::GraphicalIntFit));
    if (!w)
        return;
    // Mode, callback and owner are set before Form_Load, which reads the mode and places the
    // window relative to its parent. The callback replaces the one from the previous showing.
    w->ViewPlot = viewPlot;
    w->afterAccept_ = std::move(afterAccept);
    form::setOwner(*w, owner);
    w->Form_Load();
    // A failed node location has shown its message: the window closes as soon as it would be activated.
    if (w->AbortOnActivate)
        return;
    platform::ShowModal(*w);
}

// With the window on screen the curve and texts are brought up to date too; otherwise just the
// data are calculated.
void frmGraphicalIntFit::CalcFOIntModelFor(double KStar, double Uss, double DeadTime) {
    frmGraphicalIntFit* w = existing();
    if (w && w->isVisible())
        w->CalcFOIntModel(KStar, Uss, DeadTime);
    else
        GraphicalInt::CalcFOIntModelData(KStar, Uss, DeadTime);
}

void frmGraphicalIntFit::Form_Activate() {
    // RestartFit calls this right after Form_Load, so an open window closes when its nodes cannot
    // be located again.
    if (AbortOnActivate && isVisible())
        closeWithoutWriting();
}

// reject() goes past cmdAccept_Click, so afterAccept_ is not run and the stored fit stays as it
// was.
void frmGraphicalIntFit::closeWithoutWriting() { reject(); }

// Brings the reused window back to its starting state, at each opening and again for the Undo key.
// The graph is set up before the data are loaded into it, and the settings of the mode follow
// those for code 13 so that they can hide further controls.
void frmGraphicalIntFit::Form_Load() {
    // Moving the window and changing controls below can cause resize events; while this is set
    // Form_Resize ignores them.
    loading_ = true;
    const DesignToolsState& d = designTools();
    // 1, 2: flags and menu marks.
    AbortOnActivate = false;
    Dragging = false;
    // Index 0 is the first entry of each group: thin lines, grid on, colour.
    plot::lineTypeCommand(*graph_, mnuLineArray, 0);
    plot::gridCommand(*graph_, mnuGrid, 0);
    plot::viewStyleCommand(*graph_, mnuViewStyle, 0);
    SnapToData = false;
    mnuDataItem[0]->setCheckable(true);
    mnuDataItem[0]->setChecked(false);
    // 3: over the design-tools window: exactly on it when it is maximized, else 400 twips right and down.
    if (QWidget* owner = parentWidget()) {
        if (form::stateOf(*owner) == FormState::Maximized) {
            form::setOuterRectTw(*this, form::presentOuterRectTw(*owner));
        } else {
            const TwRect r = form::outerRectTw(*owner);
            form::setOuterRectTw(*this, TwRect{r.L + 400, r.T + 400, r.W, r.H});
        }
    }
    // 4, 5, 6: the graph.
    setUpGraph();
    LoadGraphData();
    // 7: code 13 has no dead time.
    const bool code13 = d.ModelOrder == 13;
    for (QWidget* w : {static_cast<QWidget*>(txtDT), static_cast<QWidget*>(picDT), static_cast<QWidget*>(spnDT),
                       static_cast<QWidget*>(cmdRefit)})
        w->setVisible(!code13);
    // The number and the text are both set to zero, because later calculations read the dead time
    // from the text.
    if (code13) {
        model_.DeadTime = 0.0;
        setDeadTimeText("0");
    }
    // 8: the mode.
    mnuFileItem[5]->setVisible(!ViewPlot);
    mnuFileItem[6]->setVisible(!ViewPlot);
    mnuFileItem[7]->setVisible(ViewPlot);
    txtDT->setReadOnly(ViewPlot);
    // Starts from the application's palette each time, so a box greyed for viewing turns normal
    // again in the next fit.
    QPalette pal = QApplication::palette();
    if (ViewPlot)
        pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    txtDT->setPalette(pal);
    for (QWidget* w : {static_cast<QWidget*>(cmdAccept), static_cast<QWidget*>(cmdNodes)})
        w->setVisible(!ViewPlot);
    // Comes after the test for code 13, which may have just shown these two.
    if (ViewPlot)
        for (QWidget* w : {static_cast<QWidget*>(spnDT), static_cast<QWidget*>(cmdRefit)})
            w->setVisible(false);
    toolbarButton(QStringLiteral("Undo"))->setVisible(!ViewPlot);
    mnuCustomize[1]->setVisible(!ViewPlot);
    // The caption is the state that cmdNodes_Click goes by, so it must agree with the marks being
    // shown after a load.
    cmdNodes->setText(QStringLiteral("&Hide Nodes"));
    if (ViewPlot) {
        const int m = d.ModelOrder;
        // Viewing has no nodes; all values come from the stored row of this model code.
        graph_->data().marks.clear();
        graph_->data().marksShown = false;
        // The stored numbers themselves; the labels show them formatted.
        const double f6 = d.FitResults(m, 6);
        const double kStar = f6 != 0.0 ? d.FitResults(m, 5) / f6 : 0.0;
        model_.kStarText = GeneralFunctions::FormatByMagnitudePrecise(kStar);
        model_.ussText = GeneralFunctions::FormatByMagnitude(d.FitResults(m, 14));
        setDeadTimeText(GeneralFunctions::FormatByMagnitude(d.FitResults(m, 9)));
        model_.KStar = kStar;
        model_.SteadyOutput = d.FitResults(m, 14);
        // Passes the stored numbers and not the formatted texts, so that rounding for display does
        // not reach the curve.
        CalcFOIntModel(kStar, d.FitResults(m, 14), d.FitResults(m, 9));
    } else {
        SetPlotForIntGraph();
    }
    // 9, 10, 11.
    graph_->redraw();
    BitmapTransparency::DrawTransparentBitmap(kPicKStar, *picKpStar);
    BitmapTransparency::DrawTransparentBitmap(kPicUss, *picUss);
    BitmapTransparency::DrawTransparentBitmap(kPicDeadTime, *picDT);
    toolbarButton(QStringLiteral("Redo"))->setEnabled(false);
    // Cleared before the layout, which would otherwise return at once and leave the strip's
    // controls unplaced.
    loading_ = false;
    Form_Resize();
}

// Undoes what the user changed during an earlier showing, such as zoom, titles, colours and
// scales. New axis objects take the place of the old ones, so no setting of theirs is carried
// over.
void frmGraphicalIntFit::setUpGraph() {
    GraphData& g = graph_->data();
    g.undoZoom();
    g.mainTitle = "Corvane: Unsteady State Integrating Model Fit";
    g.subTitle.clear();
    g.subtitleLines = {};
    g.subtitleLines[0] = plot::modelSubtitleLine();
    g.bottomLines = {};
    g.xAxis() = plot::GraphAxis{};
    g.xAxis().label = "Time";
    // Subsets are dealt to the axes in order: 0 and 1, the process variable and the model, go to
    // the upper axis and 2, the controller output, to the lower. Each axis gets half of the
    // height.
    const int perAxis[2] = {2, 1};
    const double share[2] = {0.5, 0.5};
    g.setAxes(perAxis, share, 2);
    g.yAxis(0) = plot::GraphAxis{};
    g.yAxis(1) = plot::GraphAxis{};
    g.yAxis(0).label = "Process Variable";
    g.yAxis(1).label = "Manipulated Variable";
    g.setSubsetColor(0, kWhite);
    g.setSubsetColor(1, kYellow);
    g.setSubsetColor(2, kWhite);
    for (int s = 0; s < 3; ++s)
        g.setSubsetLineType(s, plot::kLineThin);
    g.shownSubsets.clear();
    g.vLines.clear();
    g.marks.clear();
    g.marksShown = true;
    g.gridOn = true;
    g.monochrome = false;
}

// All three subsets share the times of column 1. Column 3 becomes the process variable and column
// 2 the controller output. The model curve is filled here just for viewing; in a fit
// CalcFOIntModel fills it later.
void frmGraphicalIntFit::LoadGraphData() {
    const DesignToolsState& d = designTools();
    // Keeps the count within the table: 500 stated rows in a table of 300 give 300, and a negative
    // count gives 0.
    const int n = std::clamp<int>(d.NumDataRows, 0, d.DesignData.rows);
    GraphData& g = graph_->data();
    g.setSize(3, n);
    // The table counts its rows from 1, the graph its points from 0.
    for (int i = 1; i <= n; ++i) {
        const double t = d.DesignData(i, 1);
        g.setX(0, i - 1, t);
        g.setX(1, i - 1, t);
        g.setX(2, i - 1, t);
        g.setY(0, i - 1, static_cast<float>(d.DesignData(i, 3)));
        g.setY(2, i - 1, static_cast<float>(d.DesignData(i, 2)));
        if (ViewPlot)
            g.setY(1, i - 1, static_cast<float>(d.DesignData(i, 4)));
    }
    g.xAxis().manualScale = true;
    // Without rows there is no first time to read, so the axis starts at 0.
    g.xAxis().manualMin = n > 0 ? d.DesignData(1, 1) : 0.0;
    g.xAxis().manualMax = d.DataTMax;
    if (!ViewPlot)
        model_.MeanSampleInterval();
    g.yAxis(0).manualScale = true;
    g.yAxis(0).manualMax = d.DataPVMax * 1.01;
    g.yAxis(0).manualMin = d.DataPVMin * 0.99;
    // The lower axis scales itself, which is why dragRangeY has to ask the graph for its drawn
    // limits.
    g.yAxis(1).manualScale = false;
    g.setSubsetLabel(0, "Process Variable ");
    g.setSubsetLabel(1, "Model Fit");
    g.setSubsetLabel(2, "Controller Output");
    g.apply();
}

// ---------------------------------------------------------------------------------------------------------------
// Layout.

void frmGraphicalIntFit::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Form_Resize();
}

void frmGraphicalIntFit::Form_Resize() {
    // During a load, when minimized or when the window is too small, the last layout is kept.
    if (loading_ || isMinimized())
        return;
    const TwRect outer = form::presentOuterRectTw(*this);
    if (outer.W < kMinWidthTw || outer.H < kMinHeightTw)
        return;
    const double innerW = twOf(central_->width());
    const double innerH = twOf(central_->height());
    // 1: the tool bar and the parameter strip across the top.
    const double toolbarH = kToolbarTw;
    const double topH = toolbarH * 2 / 3;
    placeTw(Toolbar, TwRect{0, 0, innerW, toolbarH});
    placeTw(pnlTop, TwRect{0, toolbarH, innerW, topH});
    // 2: the graph below.
    const double below = toolbarH + topH;
    // The height is held at zero or more, since the strip and tool bar may need more room than the
    // client area has.
    placeTw(graph_, TwRect{0, below + 13, innerW, std::max(0.0, innerH - below)});
    // 3, 4: left to right in the strip, each centred vertically.
    const double boxH = twOf(txtKpStar->height());
    double left = 130;
    // Places one control and moves the left edge past it. A picture 315 wide placed at 130 moves
    // the edge to 445, and the next control with a gap of 75 starts at 520. Hidden controls keep
    // their room too, so the others stand at the same place in every mode.
    auto put = [&](QWidget* w, double gap, double height) {
        const double width = twOf(w->width());
        placeTw(w, TwRect{left + gap, topH / 2 - height / 2, width, height});
        left += gap + width;
    };
    put(picKpStar, 0, twOf(picKpStar->height()));
    put(txtKpStar, 75, boxH);
    put(picUss, 240, twOf(picUss->height()));
    put(txtUss, 75, boxH);
    put(picDT, 240, twOf(picDT->height()));
    put(txtDT, 75, boxH);
    put(spnDT, 15, boxH);
    put(cmdRefit, 240, twOf(cmdRefit->height()));
    put(cmdAccept, 240, twOf(cmdAccept->height()));
    put(cmdNodes, 120, twOf(cmdNodes->height()));
}

// ---------------------------------------------------------------------------------------------------------------
// Model on the graph.

void frmGraphicalIntFit::showModelTexts() {
    txtKpStar->setText(qs(model_.kStarText));
    txtUss->setText(qs(model_.ussText));
    mnuFileItem[5]->setEnabled(model_.acceptEnabled);
}

void frmGraphicalIntFit::setDeadTimeText(const std::string& text) {
    // The model's text is set first and holds even when the box already shows it and no signal
    // comes. A negative text does not last: txtDT_Change replaces it by 0 in the box and in
    // model_.
    model_.deadTimeText = text;
    if (txtDT->text() != qs(text))
        txtDT->setText(qs(text)); // runs txtDT_Change at once
}

// The central update: model_ does the calculation, the model column is copied from column 4 into
// subset 1, then the texts and the plot are renewed. Callers that changed the dead time must have
// set its text before.
void frmGraphicalIntFit::CalcFOIntModel(double KpStarIn, double UssIn, double DeadTimeIn) {
    model_.CalcFOIntModel(modelOrder(), KpStarIn, UssIn, DeadTimeIn);
    const DesignToolsState& d = designTools();
    GraphData& g = graph_->data();
    // Limited by the graph's points as well as by the table, so neither is read or written past
    // its end.
    const int n = std::min(g.points(), std::clamp<int>(d.NumDataRows, 0, d.DesignData.rows));
    for (int j = 0; j < n; ++j) {
        g.setX(1, j, d.DesignData(j + 1, 1));
        g.setY(1, j, static_cast<float>(d.DesignData(j + 1, 4)));
    }
    DisplayModelParameters();
}

// Formats the current parameters again without calculating the curve, which is enough after a
// change in the plot options.
void frmGraphicalIntFit::DisplayModelParameters() {
    model_.DisplayModelParameters(modelOrder());
    GraphData& g = graph_->data();
    for (std::size_t i = 0; i < model_.parameterLines.size(); ++i)
        g.bottomLines[i] = model_.parameterLines[i];
    showModelTexts();
    graph_->redraw();
}

void frmGraphicalIntFit::SearchDeadTime() {
    model_.SearchDeadTime(modelOrder());
    // Goes through the box so that the shown and the stored text agree.
    setDeadTimeText(model_.deadTimeText);
}

GraphicalInt::PlotPoints frmGraphicalIntFit::plotPoints() const {
    const GraphData& g = graph_->data();
    // An empty set is returned until the graph holds its three subsets. Subset 1 is left out,
    // because nodes rest on the measured data and not on the model curve.
    if (g.subsets() < 3)
        return {};
    return {g.xOf(0), g.yOf(0), g.yOf(2), g.points()};
}

// Widens the time axis by a hundredth of the span on each side and derives the width of the
// handles from what is visible.
void frmGraphicalIntFit::ScaleTimeAxis() {
    GraphData& g = graph_->data();
    if (g.subsets() < 1 || g.points() < 1)
        return;
    const double t0 = g.x(0, 0), t1 = g.x(0, g.points() - 1);
    // Times from 0 to 200 give a margin of 2 and an axis from -2 to 202. The width is then 204 and
    // HandleWidth 20.4; under zoom the width of the zoomed part is used.
    const double dt = (t1 - t0) / 100;
    g.xAxis().manualScale = true;
    g.xAxis().manualMin = t0 - dt;
    g.xAxis().manualMax = t1 + dt;
    const double width = g.zoomMode ? g.zoomMaxX - g.zoomMinX : g.xAxis().manualMax - g.xAxis().manualMin;
    nodes_.HandleWidth = 0.1 * width;
}

// Scales the axis first, so that HandleWidth is set by the time the nodes are placed. LocateNodes
// fills in the rows of the data at which the nodes start.
void frmGraphicalIntFit::SetPlotForIntGraph() {
    ScaleTimeAxis();
    GraphicalInt::NodeRows rows;
    const GraphicalInt::LocateResult r = model_.LocateNodes(modelOrder(), rows);
    if (r != GraphicalInt::LocateResult::Ok) {
        platform::MsgBox(QString::fromLatin1(r == GraphicalInt::LocateResult::OnePeriod
                                                 ? GraphicalInt::kOnePeriodMessage
                                                 : GraphicalInt::kNoDistinctCOMessage),
                         platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QString(), this);
        // The flag just asks for the close; open() and Form_Activate act on it once the load has
        // finished.
        AbortOnActivate = true;
    } else {
        setDeadTimeText(model_.deadTimeText);
        // The final model of the placement on the graph.
        CalcFOIntModel(model_.KStar, model_.SteadyOutput, model_.DeadTime);
    }
    graph_->data().marksShown = true;
    nodes_.place(plotPoints(), rows);
    placeMarks();
}

void frmGraphicalIntFit::placeMarks() {
    GraphData& g = graph_->data();
    // All the marks are written again on each call, with kinds from the table and positions from
    // nodes_. Nothing is redrawn here; that is left to the caller.
    g.marks.resize(GraphicalInt::kNodeMarks);
    for (int i = 0; i < GraphicalInt::kNodeMarks; ++i) {
        GraphMark& m = g.marks[static_cast<std::size_t>(i)];
        m.axis = kMarkKinds[i].axis;
        m.kind = kMarkKinds[i].kind;
        m.color = kYellow;
        m.x = nodes_.at[static_cast<std::size_t>(i)].x;
        m.y = nodes_.at[static_cast<std::size_t>(i)].y;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Acceptance and the window's commands.

void frmGraphicalIntFit::cmdAccept_Click() {
    DesignToolsState& d = designTools();
    const int m = d.ModelOrder;
    // The model code is the row of the results table, so a code outside the table is turned away
    // before anything is written.
    if (m < 1 || m > d.FitResults.rows)
        return;
    // Takes what stands in the box, even if Enter was not pressed after typing. A text that is no
    // number keeps the window open with nothing stored.
    const std::optional<double> typed = dialogs::typedNumber(txtDT->text());
    if (!typed) {
        dialogs::sayNotANumber(*txtDT, QStringLiteral("Dead Time"));
        return;
    }
    const double TD = *typed;
    const double objective = model_.AcceptedObjective(TD);
    // The same six values go into columns 4 to 9 and 10 to 15. Uss, for example, lands in columns
    // 8 and 14, and Form_Load reads it from the latter when viewing.
    for (int base : {0, 6}) {
        d.FitResults(m, 4 + base) = objective;
        d.FitResults(m, 5 + base) = model_.KStar;
        d.FitResults(m, 6 + base) = 1;
        d.FitResults(m, 7 + base) = 0;
        d.FitResults(m, 8 + base) = model_.SteadyOutput;
        d.FitResults(m, 9 + base) = TD;
    }
    d.FitResults(m, 1) = 0;
    d.FitResults(m, 2) = 1;
    d.FitResults(m, 3) = 1;
    // The model column just fitted becomes the accepted one in column 5.
    for (int i = 1; i <= std::clamp<int>(d.NumDataRows, 0, d.DesignData.rows); ++i)
        d.DesignData(i, 5) = d.DesignData(i, 4);
    // Tested because calling an empty std::function throws. It runs after the results are stored,
    // since the opener displays them from here.
    if (afterAccept_)
        afterAccept_();
    accept();
}

void frmGraphicalIntFit::cmdRefit_Click() { SearchDeadTime(); }

void frmGraphicalIntFit::cmdNodes_Click() {
    // The button's caption is the state, so this text must match the one set in buildControls and
    // Form_Load to the letter, ampersand included.
    const bool hide = cmdNodes->text() == QLatin1String("&Hide Nodes");
    graph_->data().marksShown = !hide;
    cmdNodes->setText(hide ? QStringLiteral("Un&hide Nodes") : QStringLiteral("&Hide Nodes"));
    graph_->redraw();
}

void frmGraphicalIntFit::mnuFileItem_Click(int Index) {
    // The numbers are positions in the File menu. OutputGraph takes 1 to copy, 2 for the printer
    // setup and 3 to print.
    switch (Index) {
    case 0:
        OutputGraph(2);
        break;
    case 1:
        OutputGraph(3);
        break;
    case 3:
        OutputGraph(1);
        break;
    case 5:
        cmdAccept_Click();
        break;
    case 6:
    case 7:
        closeWithoutWriting();
        break;
    default:
        break;
    }
}

void frmGraphicalIntFit::mnuCustomize_Click(int Index) {
    // Entries 1 to 4 are submenus whose items have handlers of their own.
    switch (Index) {
    case 0:
        OpenPlotOptionsDialog();
        break;
    case 6:
        plot::zoomInstructions(this);
        break;
    case 7:
        UndoZoom();
        break;
    case 8:
        AutoRescaleYAxes();
        break;
    default:
        break;
    }
}

void frmGraphicalIntFit::mnuDataItem_Click(int Index) {
    // The menu has flipped the mark already.
    if (Index == 0)
        SnapToData = mnuDataItem[0]->isChecked();
}

void frmGraphicalIntFit::mnuLineArray_Click(int Index) { plot::lineTypeCommand(*graph_, mnuLineArray, Index); }
void frmGraphicalIntFit::mnuGrid_Click(int Index) { plot::gridCommand(*graph_, mnuGrid, Index); }
void frmGraphicalIntFit::mnuViewStyle_Click(int Index) { plot::viewStyleCommand(*graph_, mnuViewStyle, Index); }
void frmGraphicalIntFit::mnuHelp_Click(int Index) { plot::helpItemCommand(Index, this); }

// ---------------------------------------------------------------------------------------------------------------
// The dead-time box.

void frmGraphicalIntFit::txtDT_Change() {
    model_.deadTimeText = dialogs::programText(txtDT->text()); // a decimal comma read as the point
    // Setting "0" runs this handler once more; 0 is not below zero, so it ends there. The curve is
    // not calculated here but when the value is entered.
    if (CommonProc::ToNumber(model_.deadTimeText) < 0)
        txtDT->setText(QStringLiteral("0")); // runs this handler again
}

void frmGraphicalIntFit::txtDT_KeyPress(int& KeyAscii) {
    double value = 0.0;
    // May change KeyAscii. A code other than 0 is an ordinary key that goes on to the box, so the
    // model is calculated only when 0 comes back. The dead time is then read from the text, which
    // txtDT_Change has kept up to date; the range handed over is 0 to the last time of the data.
    GeneralFunctions::HandleNonZeroEntry(*txtDT, KeyAscii, value, 0.0, designTools().DataTMax,
                                         QStringLiteral("Dead Time"));
    if (KeyAscii != 0)
        return;
    if (txtDT->text().isEmpty())
        txtDT->setText(QStringLiteral("0"));
    CalcFOIntModel(model_.KStar, model_.SteadyOutput, model_.deadTimeNumber());
}

void frmGraphicalIntFit::txtDT_LostFocus() {
    if (txtDT->text().isEmpty())
        txtDT->setText(QStringLiteral("0"));
}

bool frmGraphicalIntFit::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed; it goes on to the base class so that the box still handles its
    // loss of focus.
    if (watched == txtDT && event->type() == QEvent::FocusOut)
        txtDT_LostFocus();
    return QDialog::eventFilter(watched, event);
}

void frmGraphicalIntFit::spnDT_UpClick() {
    // Steps from the number in the text by one sample interval: 1.2 with an interval of 0.5
    // becomes 1.7. The text must be set before the calculation below, which reads the dead time
    // back from it.
    setDeadTimeText(GeneralFunctions::FormatByMagnitude(model_.deadTimeNumber() + model_.SampleInterval));
    cmdRefit->setEnabled(true);
    CalcFOIntModel(model_.KStar, model_.SteadyOutput, model_.deadTimeNumber());
}

void frmGraphicalIntFit::spnDT_DownClick() {
    // A step below zero stops at zero: 0.3 - 0.5 = -0.2 is put into the box, txtDT_Change replaces
    // it by 0, and the calculation below already reads that 0.
    setDeadTimeText(GeneralFunctions::FormatByMagnitude(model_.deadTimeNumber() - model_.SampleInterval));
    cmdRefit->setEnabled(true);
    CalcFOIntModel(model_.KStar, model_.SteadyOutput, model_.deadTimeNumber());
}

// ---------------------------------------------------------------------------------------------------------------
// View tools.

void frmGraphicalIntFit::Toolbar_ButtonClick(const QString& key) {
    // Undo does not take back a single step but starts the whole fit again.
    if (key == QLatin1String("UndoZoom"))
        UndoZoom();
    else if (key == QLatin1String("Copy"))
        OutputGraph(1);
    else if (key == QLatin1String("Undo"))
        RestartFit();
    else if (key == QLatin1String("RescaleVert"))
        AutoRescaleYAxes();
    else if (key == QLatin1String("PlotOptions"))
        ShowPlotOptions();
    else if (key == QLatin1String("Print"))
        OutputGraph(3);
    else if (key == QLatin1String("Help"))
        platform::ShowHelp(0); // the contents
    // "Redo" and any other key do nothing.
}

void frmGraphicalIntFit::UndoZoom() {
    graph_->data().undoZoom();
    graph_->redraw();
}

void frmGraphicalIntFit::AutoRescaleYAxes() {
    // Override cursors are stacked by Qt, so each one set needs its restore; a return added in
    // between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    plot::AutoRescaleYAxes(graph_->data(), plot::rescaleGroups(plot::kGraphicalIntFit, 0, 0), false);
    graph_->redraw();
    QApplication::restoreOverrideCursor();
}

void frmGraphicalIntFit::OutputGraph(int kind) {
    if (kind >= 1 && kind <= 3)
        graph_->PrintOrCopyGraph(kind, this);
}

void frmGraphicalIntFit::OpenPlotOptionsDialog() {
    graph_->redraw();
    // Lives on the stack, so the dialog must be finished with it when open() returns.
    GraphicalIntOptionsHost host(*this);
    plot::CustomizePlot::open(plot::PlotOptionsVariant::GraphicalInt, host);
}

void frmGraphicalIntFit::ShowPlotOptions() {
    OpenPlotOptionsDialog();
    // The options may have changed what the subtitle and parameter lines depend on, so both are
    // built again after the dialog.
    graph_->data().subtitleLines[0] = plot::modelSubtitleLine();
    DisplayModelParameters();
}

void frmGraphicalIntFit::RestartFit() {
    // Drops the moved nodes, the snap setting and the zoom, and also puts the window back to its
    // starting place. Form_Activate then closes it if the nodes could not be located.
    Form_Load();
    Form_Activate();
}

// ---------------------------------------------------------------------------------------------------------------
// Node editing.

void frmGraphicalIntFit::MoveNode(int Node, double X, double Y) {
    // Moves the node in nodes_, which is given the measured points for snapping, then copies the
    // positions into the marks. The repaint is up to the caller.
    nodes_.MoveNode(Node, X, Y, SnapToData, plotPoints());
    placeMarks();
}

std::pair<double, double> frmGraphicalIntFit::dragRangeY(int axis) const {
    const plot::GraphAxis& a = graph_->data().yAxis(axis);
    // An axis with a manual scale has valid limits in its data; a self-scaling one is asked for
    // the limits last drawn.
    if (a.manualScale)
        return {a.manualMin, a.manualMax};
    return {graph_->drawnMinY(axis), graph_->drawnMaxY(axis)};
}

void frmGraphicalIntFit::Pesgo1_MouseDown(const QPointF& pos) {
    // A negative number means that no node was hit. Then, as in viewing, no drag starts and the
    // press is left to the graph's own zoom.
    const int node = GraphicalInt::NodeLayout::nodeOfMark(graph_->markAt(pos));
    Dragging = node >= 0 && !ViewPlot;
    if (!Dragging)
        return;
    DragNode = node;
    // A drag of a node draws no zoom box.
    graph_->setZoomEnabled(false);
}

void frmGraphicalIntFit::Pesgo1_MouseMove(const QPointF& pos) {
    if (!Dragging)
        return;
    // Each node belongs to one of the two plots, and the mouse position has to be converted on
    // that plot's axis.
    const int axis = GraphicalInt::NodeLayout::axisOfNode(DragNode);
    double x = graph_->xValueAt(axis, pos.x());
    double y = graph_->yValueAt(axis, pos.y());
    // Brings a value on or beyond a limit back to 5 percent inside it. In a range of 0 to 100, 104
    // becomes 95 and -3 becomes 5, while 98 stays as it is.
    auto inside = [](double v, double lo, double hi) {
        const double w = 0.05 * (hi - lo);
        if (v <= lo)
            return lo + w;
        if (v >= hi)
            return hi - w;
        return v;
    };
    // These are the limits of the whole time axis, which hold for the drag even while the plot is
    // zoomed.
    const plot::GraphAxis& xa = graph_->data().xAxis();
    x = inside(x, xa.manualMin, xa.manualMax);
    const auto [lo, hi] = dragRangeY(axis);
    y = inside(y, lo, hi);
    MoveNode(DragNode, x, y);
    graph_->repaintNow();
    // While dragging, just the slopes and the two labels follow the node. The curve is calculated
    // when the button is released.
    model_.SlopesFromNodes(nodes_.slopeInput());
    txtKpStar->setText(qs(model_.kStarText));
    txtUss->setText(qs(model_.ussText));
}

void frmGraphicalIntFit::Pesgo1_MouseUp() {
    // Remembered before the flag is cleared, since zooming is switched on again only if this press
    // had switched it off.
    const bool dragged = Dragging;
    Dragging = false;
    if (dragged)
        graph_->setZoomEnabled(true);
    if (ViewPlot)
        return;
    // Runs for a plain click as well, which simply calculates the curve again from the present
    // values.
    CalcFOIntModel(model_.KStar, model_.SteadyOutput, model_.deadTimeNumber());
    cmdRefit->setEnabled(true);
}

void frmGraphicalIntFit::Pesgo1_RightClick(const QPoint& globalPos) {
    platform::PopupMenu(*mnuCustomizeTitle, globalPos);
}

// ---------------------------------------------------------------------------------------------------------------

void registerGraphicalIntFit(Launcher& launcher) {
    // Constructed once; each showing runs its load (open()).
    launcher.registerWindow(ModuleId::GraphicalIntFit, [] { return new frmGraphicalIntFit(); });
    // The design tools reach the window through their seam. The acceptance brings them up to date while the
    // window is still open; any other close has them show their current model again, which rebuilds the model
    // columns from the stored fit.
    graphicalFitWindow() = {[](QWidget& owner, bool viewPlot) {
                                // A QPointer turns null when its window is destroyed, and the cast
                                // gives null for any other kind of owner. Both cases are covered
                                // by the tests of tools below.
                                QPointer<frmZarkin> tools = qobject_cast<frmZarkin*>(&owner);
                                bool accepted = false;
                                // The flag can be captured by reference because cmdAccept_Click
                                // runs the callback while open() is still waiting for the window
                                // to close.
                                frmGraphicalIntFit::open(viewPlot, &owner, [tools, &accepted] {
                                    accepted = true;
                                    if (tools) {
                                        tools->DisplayFitResults();
                                        tools->UpdateFormAppearance();
                                    }
                                });
                                // Also reached when open() came back without showing the window
                                // because the nodes could not be located.
                                if (!accepted && tools) {
                                    tools->DisplayFitResults();
                                    tools->UpdateFormAppearance();
                                }
                            },
                            [](double KpStarIn, double UssIn, double DeadTimeIn) {
                                frmGraphicalIntFit::CalcFOIntModelFor(KpStarIn, UssIn, DeadTimeIn);
                            }};
}

} // namespace corvane
