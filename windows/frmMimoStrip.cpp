// The strip-chart view of the 2x2 pair: construction, load, layout, the refresh and the controller display of both
// views, the hand-over and closing. Its tables and commands are in frmMimoStripCommands.cpp.
#include "frmMimoStrip.h"

#include "BitmapTransparency.h"
#include "EntryFocus.h"
#include "FileTexts.h"
#include "Fonts.h"
#include "FormGeometry.h"
#include "Help.h"
#include "KeyPress.h"
#include "Launcher.h"
#include "MenuShortcuts.h"
#include "MimoStripDiagram.h"
#include "MimoStripLayout.h"
#include "Pictures.h"
#include "PlottingFunctions.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "QtText.h"
#include "RecentFileMenu.h"
#include "Resources.h"
#include "RunHistory.h"
#include "SchematicBoard.h"
#include "SimulationFiles.h"
#include "StripChart.h"
#include "Ticker.h"
#include "procMimo.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolButton>

namespace corvane {

using kit::el;

namespace {
// The drawing board's design size: half the pair's design width inside, tall enough for the settings buttons
// under the lower feedback rail.
constexpr double kBoardW = 5775;
constexpr double kBoardH = 6000;
// The axis captions' pictures: PV1, CO1, PV2, CO2 from the top.
constexpr int kCaptionPictures[] = {3591, 3590, 3593, 3592};
const char* const kBoxes[] = {"txtSetPoint1", "txtSetPoint2", "txtSetpointDMC1", "txtSetpointDMC2",
                              "txtU1",        "txtU2",        "txtDist1",        "txtDist2"};
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Construction: every control. Nothing here runs a handler.

frmMimoStrip::frmMimoStrip(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMimoStrip"));
    platform::helpOnF1(*this, [this] { ShowHelp(); });
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFont(fonts::defaultFont());
    buildFrame();
    toolRows_ = toolbarRows(*this);
    buildToolbar(Toolbar1, toolRows_, Toolbar1Buttons);
    Toolbar1Buttons.resize(std::max<std::size_t>(Toolbar1Buttons.size(), StripTool::Count), nullptr);
    menus_ = buildMenus(this, menuBar(), menuRows(*this));
    recent_ = recentFileMenuOf(menus_, [this](int i) { mnuSelectRecentFile_Click(i); });
    buildDiagram();
    entry::giveMenuShortcutsPrecedence(*this);
    values_ = mimoviews::valueControlsOf(*this);
}

frmMimoStrip::~frmMimoStrip() = default;

void frmMimoStrip::buildFrame() {
    central_ = new QWidget(this);
    central_->setObjectName(QStringLiteral("central"));
    setCentralWidget(central_);
    rightClicks_ = new RightClickRouter(this, [this] { Form_MouseUp(2); });
    rightClicks_->watch(central_);

    Toolbar1 = make<QWidget>(central_, QStringLiteral("Toolbar1"), TwRect{0, 0, 9000, frame::kToolbarH});
    Toolbar1->setAutoFillBackground(true);
    for (int i = 0; i < 4; ++i)
        imgYLabel[static_cast<std::size_t>(i)] = make<PicturePanel>(central_, QStringLiteral("imgYLabel%1").arg(i + 1),
                                                                    TwRect{0, 1000.0 + 600 * i, 510, 555});

    StripChart = make<plot::StripChart>(central_, QStringLiteral("StripChart"), TwRect{510, 801, 5000, 4000});
    StripChart->setFocusPolicy(Qt::NoFocus);
    // The chart draws through a child widget, which takes the mouse: the right button is watched there too.
    rightClicks_->watchTree(StripChart);
    picTimeBar = make<QFrame>(central_, QStringLiteral("picTimeBar"), TwRect{510, 5000, 5000, frame::kTimeBarH});
    picTimeBar->setAutoFillBackground(true);
    lblClock = make<QLabel>(picTimeBar, QStringLiteral("lblClock"), TwRect{1500, 30, 2200, 240});
    lblClock->setAlignment(Qt::AlignCenter);

    picDrawingBoard = make<SchematicBoard>(central_, QStringLiteral("picDrawingBoard"),
                                           TwRect{5600, frame::kToolbarH, kBoardW, kBoardH});
    rightClicks_->watch(picDrawingBoard);

    const StatusBar status = makeStatusBar(central_);
    picStatusBar = status.bar;
    lblController = status.lblController;
    lblFile = status.lblFile;

    for (QWidget* w : {static_cast<QWidget*>(picTimeBar), static_cast<QWidget*>(picDrawingBoard),
                       static_cast<QWidget*>(picStatusBar), static_cast<QWidget*>(Toolbar1)})
        w->setFocusPolicy(Qt::NoFocus);
    for (PicturePanel* p : imgYLabel)
        p->setFocusPolicy(Qt::NoFocus);
}

void frmMimoStrip::buildDiagram() {
    SchematicBoard* b = picDrawingBoard;
    const auto sizes = mimostripdiagram::loadedSizes();
    auto sized = [&sizes](const QString& name) {
        const auto& s = sizes.at(name.toStdString());
        return TwRect{0, 0, s.W, s.H};
    };
    // The lines (ArrangeDrawing gives them their ends and styles).
    for (const auto& [name, w] : mimostripdiagram::arrange(sizes, kBoardW).wires) {
        if (w.dotted)
            b->addDottedLine(qs(name), 0, 0, 0, 0);
        else
            b->addLine(qs(name), 0, 0, 0, 0);
    }
    for (const char* n : kBoxes) {
        const QString name = QString::fromLatin1(n);
        auto* e = make<QLineEdit>(b, name, sized(name));
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setText(name.startsWith(QLatin1String("txtDist")) ? QStringLiteral("50") : QStringLiteral("50.0"));
        e->installEventFilter(this);
        entry::onKeyPress(e, [this, name](int& k) { entryKeyPress(name, k); });
        plan_.add(e, sized(name));
        boxes_[name] = e;
    }
    auto picture = [this, b, &sized](const QString& name) {
        auto* p = make<PicturePanel>(b, name, sized(name));
        plan_.add(p, sized(name));
    };
    for (int i = 0; i < 2; ++i)
        for (const char* base : {"PicArrow", "PicArrowDMC", "Image1", "Image2", "Arrow", "imgArrowDMC", "imgBreak"})
            picture(QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(i));
    for (int i = 0; i < 12; ++i)
        picture(QStringLiteral("imgArrow(%1)").arg(i));
    for (int i = 0; i < 4; ++i)
        picture(QStringLiteral("imgArrow3(%1)").arg(i));

    auto button = [this, b, &sized](const QString& name) {
        auto* t = make<QToolButton>(b, name, sized(name));
        plan_.add(t, sized(name));
        return t;
    };
    for (int i = 0; i < 6; ++i) {
        QToolButton* p = button(QStringLiteral("Process(%1)").arg(i));
        connect(p, &QToolButton::clicked, this, [this, i] { Process_Click(i); });
        Process[static_cast<std::size_t>(i)] = p;
    }
    cmdController1 = button(QStringLiteral("cmdController1"));
    cmdController2 = button(QStringLiteral("cmdController2"));
    connect(cmdController1, &QToolButton::clicked, this, [this] { cmdController1_Click(); });
    connect(cmdController2, &QToolButton::clicked, this, [this] { cmdController2_Click(); });
    cmdDMC = button(QStringLiteral("cmdDMC"));
    cmdDMC->setText(QStringLiteral("DMC"));
    cmdDMC->setFont(fonts::sansSerif(9.75, true));
    connect(cmdDMC, &QToolButton::clicked, this, [this] { cmdDMC_Click(); });
    Import = button(QStringLiteral("Import"));
    Import->setText(QStringLiteral("Import"));
    connect(Import, &QToolButton::clicked, this, [this] { Import_Click(); });
    Export = button(QStringLiteral("Export"));
    Export->setText(QStringLiteral("Export"));
    connect(Export, &QToolButton::clicked, this, [this] { Export_Click(); });

    // The short captions in Small Fonts, the value labels and the entry boxes.
    auto cap = [this, b, &sized](const char* name, const char* text) {
        const QString n = QString::fromLatin1(name);
        QLabel* l = kit::smallCaption(b, name, sized(n), QString::fromLatin1(text));
        l->setWordWrap(false);
        plan_.add(l, sized(n));
    };
    cap("lblSetPoint(0)", "Set Point 1");
    cap("lblSetPoint(1)", "Set Point 2");
    cap("lblSetPointDMC(0)", "Set Point 1");
    cap("lblSetPointDMC(1)", "Set Point 2");
    cap("LabelU(0)", "CO1");
    cap("LabelU(1)", "CO2");
    cap("SensorLabel(0)", "PV1");
    cap("SensorLabel(1)", "PV2");
    cap("LabelDist(0)", "D1");
    cap("LabelDist(1)", "D2");
    for (const char* name : {"lblY1", "lblY2"})
        plan_.add(kit::valueLabel(b, name, sized(QString::fromLatin1(name))), sized(QString::fromLatin1(name)));
}

// ---------------------------------------------------------------------------------------------------------------
// Access.

QToolButton* frmMimoStrip::toolbarButton(int Index) const {
    if (Index < 1 || Index >= static_cast<int>(Toolbar1Buttons.size()))
        return nullptr;
    return Toolbar1Buttons[static_cast<std::size_t>(Index)];
}

QAction* frmMimoStrip::menuItem(const QString& objectName) const { return findChild<QAction*>(objectName); }

QLineEdit* frmMimoStrip::entryBox(const QString& objectName) const {
    const auto it = boxes_.find(objectName);
    return it == boxes_.end() ? nullptr : it->second;
}

FileStatusBlock frmMimoStrip::fileStatusBlock() const {
    return FileStatusBlock{lblFile, toolbarButton(StripTool::Save), menus_.action("mnuFile", 1)};
}

// ---------------------------------------------------------------------------------------------------------------
// Load: 13 steps. The model view's load makes this view; it is not shown here and starts no run.

void frmMimoStrip::attach(procMimo& m) {
    mimo_ = &m;
    m.attachStrip(*this);
    WindowRun& r = m.windowRun();
    StripChart->setExternalData(&r.chartData());
    connect(&r, &WindowRun::runButtonsShown, this, [this](bool on) { showRunButtons(on); });
    connect(&r, &WindowRun::display, this, [this] { StripChart->refreshDisplay(); });
    // The chart draws the model view's data only while that view exists.
    connect(&m, &QObject::destroyed, this, [this] { StripChart->setExternalData(nullptr); });
}

void frmMimoStrip::Form_Load() {
    unloaded_ = false;
    procMimo* m = procMimo::current();
    if (m && mimo_ != m)
        attach(*m);
    // 1-3: pictures, icon, the blocks' width before the arrangement.
    LoadButtonPictures();
    setWindowIcon(platform::pictureIcon(3004));
    for (QToolButton* p : Process)
        plan_.at(p).W = 1040;
    // 4-5: caption and the controller description.
    RunState& r = run();
    r.ProcessName = "Multi-Loop Custom Process - Strip Chart";
    setWindowTitle(qs(r.ProcessName));
    r.ControllerDescription[0] = platform::resString(201).toStdString();
    // 6: the pair's chart in the two-loop layout, 100 points shown, "Medium Time History" ticked.
    plot::StripChartData& d = StripChart->data();
    mimoviews::setUpPairChart(d);
    showHistoryMark();
    // 7-8: the diagram and the tab order.
    picTimeBar->setFrameStyle(QFrame::NoFrame);
    ArrangeDrawing();
    SetTabOrder();
    // 9: no units for this process.
    r.DUnit.clear();
    r.UUnit.clear();
    r.YUnit.clear();
    // 10: both views' values and modes.
    UpdateGUI();
    UpdateControllerDisplay();
    // 11: tool tips.
    applyToolbarLoadState(toolRows_, Toolbar1Buttons);
    Import->setToolTip(QStringLiteral(" Import Model Parameters from File "));
    Export->setToolTip(QStringLiteral(" Export Model Parameters to File "));
    if (QAction* tools = menus_.action("mnuNavigate", 2))
        tools->setEnabled(launcher().isRegistered(ModuleId::DesignTools));
    // 12-13: the popup's run items stay hidden; the history captions.
    for (int i = 1; i <= 3; ++i)
        if (QAction* a = menus_.action("mnuFloating1", i))
            a->setVisible(false);
    const char* const history[] = {"Small Time History", "Medium Time History", "Long Time History",
                                   "Ex. Long Time History"};
    for (int i = 0; i < 4; ++i)
        menus_.action("mnuHistory", i)->setText(QString::fromLatin1(history[i]));
    // The model view's load, which makes this view, starts the run; its buttons showed so at its first step.
    showRunButtons(true);
}

namespace {
// The diagram's short captions (CO1, PV1, D1 ...) keep their centres and get the room their text needs in the
// captions' font.
void roomForShortCaptions(QWidget& board) {
    for (const char* name :
         {"LabelU(0)", "LabelU(1)", "SensorLabel(0)", "SensorLabel(1)", "LabelDist(0)", "LabelDist(1)"}) {
        auto* l = board.findChild<QLabel*>(QString::fromLatin1(name));
        if (!l)
            continue;
        const QRect g = l->geometry();
        QRect r(QPoint(0, 0), g.size().expandedTo(l->sizeHint()));
        r.moveCenter(g.center());
        l->setGeometry(r);
    }
}
} // namespace

void frmMimoStrip::LoadButtonPictures() {
    mimoviews::drawDiagramPictures(*this, plan_);
    // The blocks' height grows by the factor once per load, from the designed height.
    for (QToolButton* p : Process)
        plan_.at(p).H = 465 * mimostripdiagram::kBlockHeightFactor;
    for (std::size_t i = 0; i < imgYLabel.size(); ++i)
        BitmapTransparency::DrawTransparentBitmap(kCaptionPictures[i], *imgYLabel[i]);
    plan_.apply();
    roomForShortCaptions(*picDrawingBoard);
}

void frmMimoStrip::ArrangeDrawing() {
    // The sizes as loaded, the places from the diagram's rules, the board's width as it is now.
    std::map<std::string, mimostripdiagram::Box> sizes;
    for (const auto& [name, s] : mimostripdiagram::loadedSizes()) {
        const TwRect* r = plan_.find(qs(name));
        sizes[name] = r ? mimostripdiagram::Box{0, 0, r->W, r->H} : s;
    }
    mimoviews::applyDiagram(mimostripdiagram::arrange(sizes, toTwRect(picDrawingBoard->geometry()).W), *picDrawingBoard,
                            plan_);
}

void frmMimoStrip::SetTabOrder() {
    // Along the signal paths: disturbance 1, loop 1, the interactions, loop 2, disturbance 2, the settings buttons.
    const char* const order[] = {"txtDist1",   "Process(4)", "txtSetPoint1", "cmdController1", "txtU1", "Process(0)",
                                 "Process(2)", "Process(1)", "txtSetPoint2", "cmdController2", "txtU2", "Process(3)",
                                 "txtDist2",   "Process(5)", "Import",       "Export"};
    QWidget* previous = nullptr;
    for (const char* n : order) {
        auto* w = picDrawingBoard->findChild<QWidget*>(QString::fromLatin1(n));
        if (!w)
            continue;
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
    for (QWidget* w : {static_cast<QWidget*>(picDrawingBoard), static_cast<QWidget*>(picStatusBar),
                       static_cast<QWidget*>(StripChart), static_cast<QWidget*>(picTimeBar)})
        w->setFocusPolicy(Qt::NoFocus);
}

// ---------------------------------------------------------------------------------------------------------------
// Layout.

void frmMimoStrip::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    Form_Resize();
}

void frmMimoStrip::Form_Resize() {
    if (isMinimized())
        return;
    mimostriplayout::Input in;
    in.innerW = twips::fromPixels(central_->width());
    in.innerH = twips::fromPixels(central_->height());
    const TwRect outer = form::presentOuterRectTw(*this);
    in.outerW = outer.W;
    in.outerH = outer.H;
    in.toolbarH = frame::kToolbarH;
    in.statusBarH = frame::kStatusBarH;
    in.timeBarH = frame::kTimeBarH;
    const TwRect c1 = toTwRect(imgYLabel[0]->geometry());
    in.captionL = c1.L;
    in.captionW = c1.W;
    in.captionH = c1.H;
    in.boardH = toTwRect(picDrawingBoard->geometry()).H;
    in.clockW = toTwRect(lblClock->geometry()).W;
    const auto p = mimostriplayout::place(in);
    if (!p)
        return;
    auto rect = [](const mimostriplayout::Rect& r) { return TwRect{r.L, r.T, r.W, r.H}; };
    placeTw(Toolbar1, TwRect{0, 0, in.innerW, frame::kToolbarH});
    placeTw(picStatusBar, TwRect{0, in.innerH - frame::kStatusBarH, in.innerW, frame::kStatusBarH});
    placeTw(StripChart, rect(p->chart));
    placeTw(picTimeBar, rect(p->timeBar));
    // The clock bar lies over the chart's foot: the chart keeps that strip free below its time labels.
    StripChart->setBottomReserve(picTimeBar->height());
    for (std::size_t i = 0; i < imgYLabel.size(); ++i)
        placeTw(imgYLabel[i], TwRect{c1.L, p->captionTops[i], c1.W, c1.H});
    picDrawingBoard->show();
    placeTw(picDrawingBoard, rect(p->board));
    placeTw(lblController, TwRect{p->lblControllerL, frame::kStatusLabelT, p->lblControllerW, frame::kStatusLabelH});
    placeTw(lblFile, TwRect{p->lblFileL, frame::kStatusLabelT, p->lblFileW, frame::kStatusLabelH});
    const TwRect clock = toTwRect(lblClock->geometry());
    placeTw(lblClock, TwRect{p->lblClockL, clock.T, clock.W, clock.H});
    // The diagram keeps its places; only the board moves.
    plan_.apply();
    roomForShortCaptions(*picDrawingBoard);
}

// ---------------------------------------------------------------------------------------------------------------
// The pair's run state, refresh and controller display.

void frmMimoStrip::showRunButtons(bool running) {
    if (QToolButton* p = toolbarButton(StripTool::Pause))
        p->setEnabled(running);
    if (QToolButton* c = toolbarButton(StripTool::Continue))
        c->setEnabled(!running);
}

void frmMimoStrip::cmdPause() {
    if (mimo_)
        mimo_->cmdPause();
}

void frmMimoStrip::cmdStart() {
    if (mimo_)
        mimo_->cmdStart();
}

void frmMimoStrip::withRunHeld(const std::function<void()>& body) {
    if (mimo_)
        mimo_->withTimerHeld(body);
}

void frmMimoStrip::UpdateGUI() {
    // Both views, this one first; the finest clock shows two decimals here.
    mimoviews::showValues({&values_, mimo_ ? &mimo_->valueControls() : nullptr}, "###0.0#");
}

void frmMimoStrip::UpdateControllerDisplay() {
    if (mimo_)
        mimo_->showStripControllerDisplay();
}

void frmMimoStrip::ToggleDisplay() {
    procMimo* m = mimo_.data();
    if (!m)
        return;
    if (form::stateOf(*m) != FormState::Maximized) {
        const TwRect me = form::outerRectTw(*this);
        TwRect r = form::outerRectTw(*m);
        r.L = me.L;
        r.T = me.T;
        form::setOuterRectTw(*m, r);
        if (form::stateOf(*this) != FormState::Maximized)
            form::setOuterRectTw(*this, TwRect{me.L - 400, me.T - 400, me.W, me.H});
    }
    // The run state goes over as it is.
    if (m->windowRun().running())
        m->cmdStart();
    else
        m->cmdPause();
    m->show();
    // The view comes to the user as when it opened: what is typed first replaces its box's value.
    platform::noteWindowBroughtBack(*m);
    m->raise();
    m->activateWindow();
}

void frmMimoStrip::showHistoryMark() {
    const int item = plot::historyItemForPoints(StripChart->data().pointsToGraph());
    for (int i = 0; i < 4; ++i)
        menus_.action("mnuHistory", i)->setChecked(i == item);
}

// ---------------------------------------------------------------------------------------------------------------
// Activation: the recent-file entries of the File menu.

void frmMimoStrip::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    Form_Activate();
}

bool frmMimoStrip::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return QMainWindow::event(e);
}

void frmMimoStrip::Form_Activate() {
    if (unloaded_ || inRecentBuild_ || !mimo_ || !recent_)
        return;
    inRecentBuild_ = true;
    recent_->rebuild(mimo_->files());
    inRecentBuild_ = false;
}

// ---------------------------------------------------------------------------------------------------------------
// Entry boxes: the click, keys and double click of the model view's rows, on these boxes.

void frmMimoStrip::entryClick(const QString& box) {
    if (mimo_)
        mimo_->entryClick(box, entryBox(box));
}

void frmMimoStrip::entryDblClick(const QString& box) {
    if (mimo_)
        mimo_->entryDblClick(box, entryBox(box), signalTitle(box));
}

void frmMimoStrip::entryKeyPress(const QString& box, int& KeyAscii) {
    if (mimo_)
        mimo_->entryKeyPress(box, entryBox(box), KeyAscii);
}

QString frmMimoStrip::signalTitle(const QString& box) {
    if (box == QLatin1String("txtSetpointDMC1"))
        return QStringLiteral("Set Point 1");
    if (box == QLatin1String("txtSetpointDMC2"))
        return QStringLiteral("Set Point 2");
    if (box.startsWith(QLatin1String("txtSetPoint")))
        return QStringLiteral("Set Point");
    if (box.startsWith(QLatin1String("txtU")))
        return QStringLiteral("Controller Output");
    return QStringLiteral("Disturbance");
}

bool frmMimoStrip::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box && entryBox(box->objectName()) == box) {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() != Qt::LeftButton)
                return false;
            // The box takes the event first (its own selection), then the handler runs.
            box->event(event);
            if (type == QEvent::MouseButtonDblClick)
                entryDblClick(box->objectName());
            else
                entryClick(box->objectName());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------------------
// Closing: either view's closing closes the other and returns to the main window.

void frmMimoStrip::Form_QueryUnload() {
    // Never cancels. The chart keeps no data cell of its own to clear.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::restoreOverrideCursor();
}

void frmMimoStrip::Form_Unload() {
    ShellState& sh = shell();
    procMimo* m = mimo_.data();
    if (m && !noFile(sh.LiveDataPath))
        m->files().stopRecording();
    sh.LiveDataPath = "NoneSelected";
    el(PS::ProcessKind) = PK::None;
    if (m)
        m->timer1().setEnabled(false);
    // Cleared first, so that the model view's closing brings the main window back.
    sh.DesignToolsActive = false;
    if (m && !m->isUnloaded())
        m->unloadMe();
}

void frmMimoStrip::unloadMe() {
    if (unloaded_)
        return;
    unloaded_ = true;
    Form_QueryUnload();
    Form_Unload();
    hide();
    if (launcher().existing(ModuleId::MimoStrip) == this)
        launcher().discard(ModuleId::MimoStrip);
}

void frmMimoStrip::closeEvent(QCloseEvent* e) {
    if (!unloaded_) {
        unloaded_ = true;
        Form_QueryUnload();
        Form_Unload();
    }
    e->accept();
    if (launcher().existing(ModuleId::MimoStrip) == this)
        launcher().discard(ModuleId::MimoStrip);
}

void registerMimoStrip(Launcher& l) {
    l.registerWindow(ModuleId::MimoStrip, [] {
        auto* w = new frmMimoStrip;
        w->Form_Load();
        return w;
    });
}

} // namespace corvane
