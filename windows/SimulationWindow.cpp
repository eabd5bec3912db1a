#include "SimulationWindow.h"

#include "BitmapTransparency.h"
#include "Controller.h"
#include "ControllerDesignModel.h"
#include "Convert.h"
#include "FileTexts.h"
#include "Fonts.h"
#include "Gauge.h"
#include "Help.h"
#include "MenuShortcuts.h"
#include "NumberPattern.h"
#include "Pictures.h"
#include "ProgramState.h"
#include "SchematicBoard.h"
#include "SchematicKit.h"
#include "StripChart.h"
#include "Ticker.h"
#include "WindowFiles.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QResizeEvent>
#include <QToolButton>
#include <cmath>

// The frame of the template: construction, the frame's controls and its layout, the tick and the display refresh.
// The other concerns have their own files: SimulationWindowTables.cpp (the single-loop tables),
// SimulationWindowLoad.cpp (load, activation, unload, restarts), SimulationWindowEntry.cpp (entry boxes),
// SimulationWindowController.cpp (controller round trip and display), SimulationWindowCommands.cpp (commands).

namespace corvane {

namespace {
// The schematic board's design size.
constexpr double kBoardW = 4176;
constexpr double kBoardH = 5470;
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Construction: every control of the template. Nothing here calls a handler or a virtual function.

SimulationWindow::SimulationWindow(const Constants& k, QWidget* parent) : QMainWindow(parent), k_(k) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFont(fonts::defaultFont());
    files_ = std::make_unique<WindowFiles>([this] { return dialogHost(); }, *this);
    platform::helpOnF1(*this, [this] { ShowHelp(); });
    if (k_.loops.empty())
        k_.loops.push_back(Loop{});

    run_ = new WindowRun(this, k_.timer1Interval);
    run_->setObjectName(QStringLiteral("WindowRun"));
    Timer1 = &run_->timer1();
    RefreshTimer = &run_->refreshTimer();
    DisplayTimer = &run_->displayTimer();
    connect(run_, &WindowRun::tick, this, [this] { Timer1_Timer(); });
    connect(run_, &WindowRun::refresh, this, [this] { RefreshTimer_Timer(); });
    connect(run_, &WindowRun::display, this, [this] { refreshDisplay(); });
    connect(run_, &WindowRun::runningChanged, this, [this](bool on) { showRunButtons(on); });

    buildFrame();
    toolRows_ = k_.toolbar ? k_.toolbar(*this) : singleLoopToolbar(*this);
    buildToolbar(Toolbar1, toolRows_, Toolbar1Buttons);
    Toolbar1Buttons.resize(std::max<std::size_t>(Toolbar1Buttons.size(), ToolIndex::Count), nullptr);
    menus_ = buildMenus(this, menuBar(), k_.menus ? k_.menus(*this) : singleLoopMenus(*this));
    recent_ = recentFileMenuOf(menus_, [this](int i) { mnuSelectRecentFile_Click(i); });
    buildEntryBoxes();
    // Ctrl+C is "Change &Controller/Tuning" even while an entry box has focus, as it has when the window opens.
    entry::giveMenuShortcutsPrecedence(*this);

    // The tick of this window on its chart and files.
    if (k_.profile) {
        simulation().profile() = k_.profile(*this);
    } else {
        simulation().profile() = singleLoopProfile(k_.fillers, StripChart ? &StripChart->data() : nullptr,
                                                   [this] { files_->appendLiveDataRow(); });
    }
}

SimulationWindow::~SimulationWindow() { removeDMCDisplays(); }

void SimulationWindow::buildFrame() {
    central_ = new QWidget(this);
    central_->setObjectName(QStringLiteral("central"));
    setCentralWidget(central_);
    rightClicks_ = new RightClickRouter(this, [this] { Form_MouseUp(2); });
    rightClicks_->watch(central_);

    Toolbar1 = make<QWidget>(central_, QStringLiteral("Toolbar1"), TwRect{0, 0, 9000, frame::kToolbarH});
    Toolbar1->setAutoFillBackground(true);

    if (k_.captionPanels >= 1)
        imgYLabel1 = make<PicturePanel>(central_, QStringLiteral("imgYLabel1"), TwRect{0, 1000, 210, 1500});
    if (k_.captionPanels >= 2)
        imgYLabel2 = make<PicturePanel>(central_, QStringLiteral("imgYLabel2"), TwRect{0, 3000, 210, 1500});
    if (k_.captionPanels >= 3)
        imgYLabel3 = make<PicturePanel>(central_, QStringLiteral("imgYLabel3"), TwRect{0, 3500, 210, 1500});
    if (k_.captionPanels >= 4)
        imgYLabel4 = make<PicturePanel>(central_, QStringLiteral("imgYLabel4"), TwRect{0, 4000, 210, 1500});

    if (k_.hasChart) {
        StripChart =
            make<plot::StripChart>(central_, QStringLiteral("StripChart"), TwRect{210, k_.chartTop, 5000, 4000});
        // The chart draws through a child widget, which takes the mouse: the right button is watched there too.
        rightClicks_->watchTree(StripChart);
        StripChart->setFocusPolicy(Qt::NoFocus);
    }
    picTimeBar = make<QFrame>(central_, QStringLiteral("picTimeBar"), TwRect{210, 5000, 5000, frame::kTimeBarH});
    picTimeBar->setAutoFillBackground(true);
    lblClock = make<QLabel>(picTimeBar, QStringLiteral("lblClock"), TwRect{1500, 30, 2200, 240});
    lblClock->setAlignment(Qt::AlignCenter);

    picDrawingDesk =
        make<QFrame>(central_, QStringLiteral("picDrawingDesk"), TwRect{5210, frame::kToolbarH, 4500, 5500});
    rightClicks_->watch(picDrawingDesk);
    picDrawingBoard =
        make<SchematicBoard>(picDrawingDesk, QStringLiteral("picDrawingBoard"), TwRect{0, 0, kBoardW, kBoardH});
    rightClicks_->watch(picDrawingBoard);

    const StatusBar status = makeStatusBar(central_);
    picStatusBar = status.bar;
    lblController = status.lblController;
    lblFile = status.lblFile;

    for (QWidget* w :
         {static_cast<QWidget*>(picTimeBar), static_cast<QWidget*>(picDrawingBoard),
          static_cast<QWidget*>(picDrawingDesk), static_cast<QWidget*>(picStatusBar), static_cast<QWidget*>(Toolbar1)})
        w->setFocusPolicy(Qt::NoFocus);
}

QToolButton* SimulationWindow::toolbarButton(int Index) const {
    if (Index < 1 || Index >= static_cast<int>(Toolbar1Buttons.size()))
        return nullptr;
    return Toolbar1Buttons[static_cast<std::size_t>(Index)];
}

QAction* SimulationWindow::menuItem(const QString& objectName) const { return findChild<QAction*>(objectName); }

QAbstractButton* SimulationWindow::controllerButton(int loop) const {
    if (loop < 0 || loop >= static_cast<int>(controllerButtons_.size()))
        return nullptr;
    return controllerButtons_[static_cast<std::size_t>(loop)];
}

SimulationFiles& SimulationWindow::files() { return *files_; }

void SimulationWindow::setFiles(std::unique_ptr<SimulationFiles> files) {
    files_ = files ? std::move(files) : std::make_unique<WindowFiles>([this] { return dialogHost(); }, *this);
}

// ---------------------------------------------------------------------------------------------------------------
// Layout.

void SimulationWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    Form_Resize();
}

TwRect SimulationWindow::chartRect(double innerW, double innerH) const {
    (void)innerW;
    // Right of the upper axis caption, down to the status bar (360 when there is no room left). The window's width
    // as it is now: maximized, the chart takes its share of the screen, not of the restored size.
    const TwRect outer = form::presentOuterRectTw(*this);
    double left = 0.0;
    if (imgYLabel1) {
        const TwRect c = toTwRect(imgYLabel1->geometry());
        left = k_.chartGap < 0 ? c.W : c.L + c.W + k_.chartGap;
    }
    TwRect chart{left, k_.chartTop, outer.W * k_.chartWidthShare, 0};
    const double h = innerH - frame::kStatusBarH - chart.T;
    chart.H = h > 0 ? h : 360;
    return chart;
}

void SimulationWindow::Form_Resize() {
    if (isMinimized() || central_->width() == 0 || central_->height() == 0)
        return;
    const double innerW = twips::fromPixels(central_->width());
    const double innerH = twips::fromPixels(central_->height());

    // Docked parts: the toolbar across the top, the status bar across the bottom.
    placeTw(Toolbar1, TwRect{0, 0, innerW, frame::kToolbarH});
    placeTw(picStatusBar, TwRect{0, innerH - frame::kStatusBarH, innerW, frame::kStatusBarH});

    TwRect chart = chartRect(innerW, innerH);
    if (StripChart)
        placeTw(StripChart, chart);
    placeTw(picTimeBar, TwRect{chart.L, innerH - frame::kStatusBarH - frame::kTimeBarH, chart.W, frame::kTimeBarH});
    // The time bar lies over the chart's foot: the chart keeps that strip free below its time labels.
    if (StripChart)
        StripChart->setBottomReserve(picTimeBar->height());

    // Axis captions by the window's rows: each centred at its line, none starting above the foot of the one
    // before it, all at the first one's left.
    if (!k_.captionRows.empty()) {
        const std::array<PicturePanel*, 4> panels{imgYLabel1, imgYLabel2, imgYLabel3, imgYLabel4};
        const double left = imgYLabel1 ? toTwRect(imgYLabel1->geometry()).L : 0.0;
        double previousFoot = -1e300;
        for (std::size_t i = 0; i < panels.size() && i < k_.captionRows.size(); ++i) {
            if (!panels[i])
                break;
            const CaptionRow& c = k_.captionRows[i];
            const TwRect r = toTwRect(panels[i]->geometry());
            double top = (c.fromChartTop ? chart.T : 0.0) + chart.H * c.fraction - r.H / 2 + c.offset;
            if (previousFoot > top)
                top = previousFoot;
            placeTw(panels[i], TwRect{left, top, r.W, r.H});
            previousFoot = top + r.H;
        }
    } else if (imgYLabel1 && imgYLabel2) {
        // Axis captions at the quarter lines; the lower one never overlaps the upper one.
        const TwRect yl1 = toTwRect(imgYLabel1->geometry());
        const TwRect yl2 = toTwRect(imgYLabel2->geometry());
        TwRect c1{yl1.L, chart.T + chart.H / 4 - yl1.H / 2, yl1.W, yl1.H};
        TwRect c2{k_.captionsShareLeft ? yl1.L : yl2.L, chart.H * 3 / 4 - yl2.H / 2, yl2.W, yl2.H};
        if (c1.T + c1.H > c2.T)
            c2.T = c1.T + c1.H;
        placeTw(imgYLabel1, c1);
        placeTw(imgYLabel2, c2);
    }

    // The schematic fills the rest of the width (hidden when there is none); the board is centred in it, with room
    // at either side, so that a pipe or an arrow drawn at the board's edge stays clear of the window's frame. A
    // window whose chart yields to its board narrows the chart, to no less than three quarters of its share, so
    // that the board shows whole; any other window's chart gives up no more than that room, and only for a board
    // that then shows whole.
    if (StripChart) {
        growBoard();
        const double room = 2 * kBoardClearance;
        const double short_ = toTwRect(picDrawingBoard->geometry()).W + room - (innerW - (chart.L + chart.W));
        const double narrower = k_.chartYieldsToBoard ? std::max(chart.W - short_, chart.W * 0.75)
                                : short_ <= room      ? chart.W - short_
                                                      : chart.W;
        if (short_ > 0 && narrower < chart.W) {
            chart.W = narrower;
            placeTw(StripChart, chart);
            placeTw(picTimeBar, TwRect{chart.L, toTwRect(picTimeBar->geometry()).T, chart.W, frame::kTimeBarH});
        }
    }
    placeDesk(chart, innerW, innerH);
    afterResize();
    placeBoard();

    // Status bar and clock.
    placeTw(lblController, TwRect{15, frame::kStatusLabelT, innerW * 0.7, frame::kStatusLabelH});
    placeTw(lblFile, TwRect{15 + innerW * 0.7 + 15, frame::kStatusLabelT, innerW * 0.3, frame::kStatusLabelH});
    placeClock(chart);

    // The storage-rate dialog is made by the file services each time it is needed and centred over this window
    // then, so there is nothing to move here.
    RefreshTimer->setEnabled(true);
}

void SimulationWindow::placeDesk(const TwRect& chart, double innerW, double innerH) {
    // Right of the chart, from the toolbar down to the status bar; hidden when the chart leaves no room.
    const double w = innerW - (chart.L + chart.W);
    const double deskH = innerH - frame::kToolbarH - frame::kStatusBarH;
    if (w >= 0) {
        placeTw(picDrawingDesk, TwRect{innerW - w, frame::kToolbarH, w, deskH > 0 ? deskH : 0});
        picDrawingDesk->setVisible(true);
    } else {
        const TwRect d = toTwRect(picDrawingDesk->geometry());
        placeTw(picDrawingDesk, TwRect{innerW - d.W, frame::kToolbarH, d.W, deskH > 0 ? deskH : 0});
        picDrawingDesk->setVisible(false);
    }
}

QRect SimulationWindow::boardParts() const {
    QRect parts;
    for (QObject* o : picDrawingBoard->children())
        if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow() && c->isVisibleTo(picDrawingBoard))
            parts |= c->geometry();
    for (const BoardLine& l : picDrawingBoard->lines())
        if (l.visible)
            parts |= toPixelRect(TwRect{std::min(l.X1, l.X2), std::min(l.Y1, l.Y2), std::abs(l.X2 - l.X1) + 15,
                                        std::abs(l.Y2 - l.Y1) + 15});
    return parts;
}

void SimulationWindow::growBoard() {
    // The board's own extent and that of every visible part and line on it, in pixels.
    const QRect need = QRect(QPoint(0, 0), picDrawingBoard->size()) | boardParts();
    if (need.right() >= picDrawingBoard->width() || need.bottom() >= picDrawingBoard->height())
        picDrawingBoard->resize(need.right() + 1, need.bottom() + 1);
}

void SimulationWindow::placeBoard() {
    growBoard();
    const TwRect desk = toTwRect(picDrawingDesk->geometry());
    const TwRect b = toTwRect(picDrawingBoard->geometry());
    placeTw(picDrawingBoard,
            TwRect{std::max(0.0, desk.W / 2 - b.W / 2), std::max(0.0, desk.H / 2 - b.H / 2), b.W, b.H});
}

void SimulationWindow::placeClock(const TwRect& chart) {
    const TwRect clock = toTwRect(lblClock->geometry());
    placeTw(lblClock, TwRect{chart.W * 0.5 - clock.W * 0.5 + 260, clock.T, clock.W, clock.H});
}

// ---------------------------------------------------------------------------------------------------------------
// The run.

void SimulationWindow::Timer1_Timer() {
    if (unloaded_)
        return;
    const bool recording = !noFile(shell().LiveDataPath);
    simulation().tick();
    UpdateGUI();
    showModelState();
    AnimateDrawing();
    afterTick();
    showRecordingEnded(recording);
    // The pacing pause is the Ticker's: it schedules the next tick after it. Queued events run between ticks.
    if (UnloadRequested)
        unloadMe();
}

void SimulationWindow::RefreshTimer_Timer() {
    picDrawingBoard->repaint();
    ++boardRepaints_;
    RefreshTimer->setEnabled(false);
}

void SimulationWindow::refreshDisplay() {
    if (StripChart)
        StripChart->refreshDisplay();
    for (platform::Gauge* g : gauges_)
        g->refreshDisplay();
}

std::array<double, 4> SimulationWindow::stripChartStarts(bool restart) const {
    (void)restart;
    const Loop& l1 = loop(0);
    std::array<double, 4> starts{kit::el(l1.outputElement), kit::el(l1.pvElement), 0.0, 0.0};
    if (k_.chartStarts) {
        starts = *k_.chartStarts;
    } else if (loopCount() > 1) {
        starts[2] = kit::el(loop(1).outputElement);
        starts[3] = kit::el(loop(1).pvElement);
    }
    return starts;
}

void SimulationWindow::setUpStripChart(bool restart) {
    if (!StripChart)
        return;
    PlottingFunctions::SetUpStripChart(StripChart->data(), k_.chartLayout, stripChartStarts(restart));
}

void SimulationWindow::rescaleStripChart() {
    if (StripChart)
        PlottingFunctions::RescaleStripChart(StripChart->data(), k_.chartLayout);
}

// ---------------------------------------------------------------------------------------------------------------
// Display helpers.

void SimulationWindow::setTextIfChanged(QLabel* l, const QString& text) { kit::setTextIfChanged(l, text); }
void SimulationWindow::setTextIfChanged(QLineEdit* e, const QString& text) { kit::setTextIfChanged(e, text); }
void SimulationWindow::setAlarmColours(QLabel* l, bool alarm) { kit::setAlarmColours(l, alarm); }

QString SimulationWindow::clockText(double seconds) {
    // The total is rounded to whole seconds first, then split: 59.6 s shows 1:00.
    const long long total = RoundHalfAway<long long>(seconds).value_or(0);
    const long long minutes = total / 60;
    const long long secs = total - minutes * 60;
    return QStringLiteral("Time:  ") + kit::fmt(static_cast<double>(minutes), "###0") + QLatin1Char(':') +
           kit::fmt(static_cast<double>(secs), "00") + QStringLiteral("  Min:Sec");
}

QString SimulationWindow::minutesClockText(double minutes) {
    return QStringLiteral("Time:  ") + kit::fmt(std::trunc(minutes), "###0") + QStringLiteral("  Min");
}

void SimulationWindow::showClock() {
    switch (k_.clockForm) {
    case ClockForm::Plain: {
        // The time since the last clock reset in time units, with decimals as fine as the integration step.
        const double dt = kit::el(PS::IntegrationStep);
        const char* pattern = dt >= 0.05 ? "###0" : dt >= 0.005 ? "###0.0" : "###0.0##";
        setTextIfChanged(clockLabel(), QStringLiteral("Time:  ") +
                                           kit::fmt(kit::el(PS::SimTime) - run().ClockOffset, pattern) +
                                           QStringLiteral("  time units"));
        break;
    }
    case ClockForm::Minutes:
        setTextIfChanged(clockLabel(), minutesClockText(kit::el(PS::SimTime)));
        break;
    case ClockForm::WholeMinutesOfSeconds:
        // A clock in seconds shown in whole minutes, the fraction dropped.
        setTextIfChanged(clockLabel(), minutesClockText(kit::el(PS::SimTime) / 60.0));
        break;
    case ClockForm::MinSec:
        setTextIfChanged(clockLabel(), clockText(kit::el(PS::SimTime)));
        break;
    }
}

void SimulationWindow::showValueRows() {
    showClock();
    if (valueControls_.size() != k_.valueRows.size()) {
        valueControls_.clear();
        for (const ValueRow& r : k_.valueRows)
            valueControls_.push_back(findChild<QWidget*>(r.objectName));
    }
    for (std::size_t i = 0; i < k_.valueRows.size(); ++i) {
        const ValueRow& r = k_.valueRows[i];
        QString text = kit::fmt(kit::el(r.element), r.pattern);
        if (r.padded)
            text = padTo8(text);
        if (auto* l = qobject_cast<QLabel*>(valueControls_[i]))
            setTextIfChanged(l, text);
        else if (auto* e = qobject_cast<QLineEdit*>(valueControls_[i]))
            setTextIfChanged(e, text);
    }
    const RunState& rs = run();
    for (std::size_t i = 0; i < k_.valueRows.size(); ++i) {
        const ValueRow& r = k_.valueRows[i];
        auto* l = qobject_cast<QLabel*>(valueControls_[i]);
        if (r.alarmLoop < 0 || r.alarmLoop >= loopCount() || !l)
            continue;
        const Loop& lp = loop(r.alarmLoop);
        const double y = kit::el(r.element);
        setAlarmColours(l, y > rs.*(lp.highAlarm) || y < rs.*(lp.lowAlarm));
    }
}

void SimulationWindow::showSingleLoopValues(QLabel* pv, QLabel* aux, QLabel* manipulated) {
    showClock();
    const double y = kit::el(PS::ProcessVariable1);
    setTextIfChanged(pv, kit::fmt(y, k_.pvFormat));
    // A window without an auxiliary value or a manipulated-flow label passes null.
    if (aux)
        setTextIfChanged(aux, kit::fmt(kit::el(PS::AuxValue1), "##0.0"));
    if (manipulated)
        setTextIfChanged(manipulated, kit::fmt(kit::el(PS::ManipulatedFlow1), "##0.0"));
    setTextIfChanged(txtU, padTo8(kit::fmt(kit::el(PS::ControllerOutput1), "##0.0")));
    setTextIfChanged(txtDist, padTo8(QStringLiteral("   ") + kit::fmt(kit::el(PS::Disturbance1), "##0.0")));
    setTextIfChanged(txtSetPoint, padTo8(QStringLiteral("   ") + kit::fmt(kit::el(PS::SetPoint1), k_.spFormat)));
    const RunState& r = run();
    setAlarmColours(pv, y > r.HiAlarm1 || y < r.LowAlarm1);
}

void SimulationWindow::showModeParts(const ModeParts& p, short t) {
    const bool manual = t == CA::Manual;
    for (const QString& wire : p.wires)
        picDrawingBoard->setLineVisible(wire, !manual);
    for (QWidget* w : {p.setPointArrow, static_cast<QWidget*>(txtSetPoint), p.setPointLabel})
        if (w)
            w->setVisible(!manual);
    p.feedForward->hide();
    p.feedForward2->hide();
    if (t == CA::PIDFeedForward) {
        BitmapTransparency::DrawTransparentBitmap(p.feedForwardPictures[0], *p.feedForward);
        BitmapTransparency::DrawTransparentBitmap(p.feedForwardPictures[1], *p.feedForward2);
        p.feedForward->show();
        p.feedForward2->show();
    }
    p.constraint->setVisible(t == CA::DMC && controllers().DMCConstraintsOn != 0);
}

void SimulationWindow::drawConstraintPicture(PicturePanel& panel, short pictureId) {
    // The move reports the picture twice a constrained sample, mostly unchanged.
    if (panel.pictureNumber() == pictureId)
        return;
    BitmapTransparency::DrawTransparentBitmap(pictureId, panel);
}

plot::StripChartData& SimulationWindow::shownChartData() { return StripChart ? StripChart->data() : run_->chartData(); }

double SimulationWindow::snapToStep(double T, double dt) { return steprule::sampleTimeOnGrid(T, dt); }

QString SimulationWindow::padTo8(const QString& s) {
    if (s.size() >= 8)
        return s;
    return QString(8 - s.size(), QLatin1Char(' ')) + s;
}

// ---------------------------------------------------------------------------------------------------------------
// File services host.

void SimulationWindow::saveControllerState(int loop, ControllerArray& settings) {
    (loop == 2 ? Controller2() : Controller1()).SaveControllerState(settings);
}

int SimulationWindow::controllerType(int loop) {
    return (loop == 2 ? Controller2() : Controller1()).GetControllerType();
}

} // namespace corvane
