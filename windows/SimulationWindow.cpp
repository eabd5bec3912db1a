#include "SimulationWindow.h"

#include "AboutDialog.h"
#include "AdaptivePIDSchedule.h"
#include "BitmapTransparency.h"
#include "CommonProc.h"
#include "Controller.h"
#include "ControllerDesign.h"
#include "Convert.h"
#include "CorvRecord.h"
#include "Fonts.h"
#include "Gauge.h"
#include "GeneralFunctions.h"
#include "Guarded.h"
#include "Help.h"
#include "HistoryHandOver.h"
#include "InputDialog.h"
#include "KeyPress.h"
#include "NumberPattern.h"
#include "NumericEntry.h"
#include "Pictures.h"
#include "PlottingFunctions.h"
#include "Process.h"
#include "ProgramState.h"
#include "QDMCControlLaw.h"
#include "QtText.h"
#include "Resources.h"
#include "SchematicBoard.h"
#include "Seams.h"
#include "SignalGenerator.h"
#include "SpeedControl.h"
#include "StartupDefaults.h"
#include "StripChart.h"
#include "Ticker.h"
#include "WindowFiles.h"
#include "ZarPlot.h"
#include "frmSpeed.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QToolButton>
#include <cmath>
#include <new>

namespace corvane {

namespace {

// Heights of the docked parts (twips): toolbar, status bar, the clock bar under the chart.
constexpr double kToolbarH = 420;
constexpr double kStatusBarH = 330;
constexpr double kTimeBarH = 300;
constexpr double kButtonSize = 390; // a toolbar button, square
// The schematic board's design size.
constexpr double kBoardW = 4176;
constexpr double kBoardH = 5470;

// Toolbar pictures (the toolbar's image list, by image index).
namespace toolpic {
constexpr int kRescale = 4101, kClock = 4102, kEditFile = 4103, kHelp = 4104, kHistory = 4105, kNavigate = 4106,
              kPause = 4107, kContinue = 4108, kPlot = 4109, kSave = 4110, kSaving = 4111;
}

const QColor kButtonFace(192, 192, 192);
const QColor kRed(128, 0, 0); // colour 4 of the 16-colour palette
const QColor kBrightWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

constexpr int kEnter = 13;

double& el(int n) { return run().ProcessState.element(n); }

void setColours(QWidget* w, const QColor& back, const QColor& text) {
    QPalette pal = w->palette();
    if (pal.color(QPalette::Window) == back && pal.color(QPalette::Base) == back &&
        pal.color(QPalette::WindowText) == text && pal.color(QPalette::Text) == text && w->autoFillBackground())
        return;
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::Base, back);
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::Text, text);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// The 16 time cells of the controller array that the dialog shows in minutes.
constexpr ControllerCell kTimeCells[] = {
    {4, 1},  {5, 1},                   // Ti, Td
    {17, 1}, {17, 2}, {17, 3},         // schedule Ti
    {18, 1}, {18, 2}, {18, 3},         // schedule Td
    {2, 4},  {3, 4},  {5, 4},  {6, 4}, // process model times
    {2, 5},  {3, 5},  {5, 5},  {6, 5}, // disturbance model times
};

void scaleTimeCells(ControllerArray& a, double factor) {
    for (const auto& c : kTimeCells)
        cell(a, c) = cell(a, c) * factor;
}

// The File menu's error trap: runs the item and returns true when it ran to its end. An error is shown with its
// description alone, except the file dialog's cancellation (32755) and an error the text editor has already
// reported (EditorLoadFailed).
bool fileMenuTrap(QWidget* owner, const std::function<void()>& body) {
    constexpr int kDialogCancelled = 32755;
    int number = 5;
    std::string description;
    try {
        body();
        return true;
    } catch (const platform::AppError& e) {
        number = e.number();
        description = e.what();
    } catch (const std::bad_alloc&) {
        number = 7;
        description = "Out of memory";
    } catch (const std::exception& e) {
        description = e.what();
    } catch (...) {
        description = "Unexpected error";
    }
    if (number != kDialogCancelled && !shell().EditorLoadFailed)
        platform::MsgBox(QString::fromStdString(description), platform::MsgButtons::OK, platform::MsgIcon::None,
                         QString(), owner);
    return false;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Construction: every control of the template. Nothing here calls a handler or a virtual function.

SimulationWindow::SimulationWindow(const Constants& k, QWidget* parent)
    : QMainWindow(parent), k_(k), run_(SimulationProfile{}) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFont(fonts::defaultFont());
    files_ = std::make_unique<WindowFiles>(this, *this);

    Timer1 = new platform::Ticker(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1);
    Timer1->setPacer([] {
        const double speed = shell().ExecutionSpeed;
        if (speed == 5.0)
            return 0;
        return static_cast<int>(SpeedControl::PaceSimulation(speed).count());
    });
    connect(Timer1, &platform::Ticker::timeout, this, [this] { Timer1_Timer(); });
    RefreshTimer = new platform::Ticker(this);
    RefreshTimer->setObjectName(QStringLiteral("RefreshTimer"));
    RefreshTimer->setInterval(1);
    connect(RefreshTimer, &platform::Ticker::timeout, this, [this] { RefreshTimer_Timer(); });
    DisplayTimer = new platform::Ticker(this);
    DisplayTimer->setObjectName(QStringLiteral("DisplayTimer"));
    DisplayTimer->setInterval(20);
    connect(DisplayTimer, &platform::Ticker::timeout, this, [this] { refreshDisplay(); });

    buildFrame();
    buildToolbar();
    buildMenus();
    buildEntryBoxes();

    // The tick of the single-loop template on this window's chart and files.
    run_.profile() = singleLoopProfile(k_.fillers, &StripChart->data(), [this] { files_->appendLiveDataRow(); });
}

SimulationWindow::~SimulationWindow() { removeDMCDisplays(); }

void SimulationWindow::buildFrame() {
    central_ = new QWidget(this);
    central_->setObjectName(QStringLiteral("central"));
    setCentralWidget(central_);
    central_->installEventFilter(this);

    Toolbar1 = make<QWidget>(central_, QStringLiteral("Toolbar1"), TwRect{0, 0, 9000, kToolbarH});
    Toolbar1->setAutoFillBackground(true);

    imgYLabel1 = make<PicturePanel>(central_, QStringLiteral("imgYLabel1"), TwRect{0, 1000, 210, 1500});
    imgYLabel2 = make<PicturePanel>(central_, QStringLiteral("imgYLabel2"), TwRect{0, 3000, 210, 1500});

    StripChart =
        make<plot::StripChart>(central_, QStringLiteral("StripChart"), TwRect{210, kToolbarH + 216, 5000, 4000});
    StripChart->installEventFilter(this);
    // The chart draws through a child widget, which takes the mouse: the right button is watched there too.
    for (QWidget* child : StripChart->findChildren<QWidget*>())
        child->installEventFilter(this);
    picTimeBar = make<QFrame>(central_, QStringLiteral("picTimeBar"), TwRect{210, 5000, 5000, kTimeBarH});
    picTimeBar->setAutoFillBackground(true);
    lblClock = make<QLabel>(picTimeBar, QStringLiteral("lblClock"), TwRect{1500, 30, 2200, 240});
    lblClock->setAlignment(Qt::AlignCenter);

    picDrawingDesk = make<QFrame>(central_, QStringLiteral("picDrawingDesk"), TwRect{5210, kToolbarH, 4500, 5500});
    picDrawingDesk->installEventFilter(this);
    picDrawingBoard =
        make<SchematicBoard>(picDrawingDesk, QStringLiteral("picDrawingBoard"), TwRect{0, 0, kBoardW, kBoardH});
    picDrawingBoard->installEventFilter(this);

    picStatusBar = make<QFrame>(central_, QStringLiteral("picStatusBar"), TwRect{0, 6000, 9000, kStatusBarH});
    picStatusBar->setFrameStyle(QFrame::NoFrame);
    lblController = make<QLabel>(picStatusBar, QStringLiteral("lblController"), TwRect{15, 30, 6000, 270});
    lblController->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblFile = make<QLabel>(picStatusBar, QStringLiteral("lblFile"), TwRect{6030, 30, 2700, 270});
    lblFile->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    for (QWidget* w :
         {static_cast<QWidget*>(StripChart), static_cast<QWidget*>(picTimeBar), static_cast<QWidget*>(picDrawingBoard),
          static_cast<QWidget*>(picDrawingDesk), static_cast<QWidget*>(picStatusBar), static_cast<QWidget*>(Toolbar1)})
        w->setFocusPolicy(Qt::NoFocus);
}

void SimulationWindow::buildToolbar() {
    struct Button {
        int index;
        const char* key;
        int picture;
    };
    const Button buttons[] = {
        {1, "CFunction", toolpic::kClock}, {3, "RescaleVert", toolpic::kRescale}, {4, "History", toolpic::kHistory},
        {5, "Plot", toolpic::kPlot},       {7, "Save", toolpic::kSave},           {8, "EditFile", toolpic::kEditFile},
        {10, "Pause", toolpic::kPause},    {11, "Continue", toolpic::kContinue},  {13, "Navigate", toolpic::kNavigate},
        {14, "Help", toolpic::kHelp},
    };
    // Buttons from the left, a narrow gap at each separator (2, 6, 9, 12).
    double x = 30;
    int next = 1;
    for (const Button& b : buttons) {
        while (next < b.index) {
            x += 120; // separator
            ++next;
        }
        auto* t = make<QToolButton>(Toolbar1, QStringLiteral("Toolbar1(%1)").arg(b.index),
                                    TwRect{x, 15, kButtonSize, kButtonSize});
        t->setProperty("key", QString::fromLatin1(b.key));
        t->setIcon(platform::pictureIcon(b.picture));
        t->setIconSize(QSize(17, 17));
        t->setAutoRaise(true);
        t->setFocusPolicy(Qt::NoFocus);
        const int index = b.index;
        connect(t, &QToolButton::clicked, this, [this, index] { Toolbar1_ButtonClick(index); });
        Toolbar1Buttons[static_cast<std::size_t>(b.index)] = t;
        x += kButtonSize;
        ++next;
    }
}

QAction* SimulationWindow::item(QMenu* menu, const char* group, int index, const QString& caption) {
    QAction* a = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
    a->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(group)).arg(index));
    a->setProperty("group", QString::fromLatin1(group));
    a->setProperty("index", index);
    if (!a->isSeparator())
        connect(a, &QAction::triggered, this, [this, a] { dispatch(a); });
    return a;
}

void SimulationWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    // File, with the Navigate submenu, the recent files and Exit.
    mnuFileTitle = bar->addMenu(QStringLiteral("&File"));
    mnuFileTitle->setObjectName(QStringLiteral("mnuFileTitle"));
    mnuFile[1] = item(mnuFileTitle, "mnuFile", 1, QStringLiteral("&Save Live Data To File"));
    mnuFile[2] = item(mnuFileTitle, "mnuFile", 2, QStringLiteral("&Edit File"));
    mnuFile[3] = item(mnuFileTitle, "mnuFile", 3, QStringLiteral("-"));
    mnuFile[4] = item(mnuFileTitle, "mnuFile", 4, QStringLiteral("&View and Print Plot"));
    mnuFile[4]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuFile[5] = item(mnuFileTitle, "mnuFile", 5, QStringLiteral("-"));
    mnuNavigateMenu = new QMenu(QStringLiteral("&Navigate"), mnuFileTitle);
    mnuNavigateMenu->setObjectName(QStringLiteral("mnuFile(6)"));
    mnuFile[6] = mnuFileTitle->addMenu(mnuNavigateMenu);
    mnuFile[6]->setObjectName(QStringLiteral("mnuFile(6)"));
    {
        auto* cases = new QMenu(QStringLiteral("&Case Studies"), mnuNavigateMenu);
        for (const char* c : {"&Gravity Drained Tank", "&Heat Exchanger", "&Pumped Tank", "&Jacketed Reactor"})
            cases->addAction(QString::fromUtf8(c));
        mnuNavigate[0] = mnuNavigateMenu->addMenu(cases);
        mnuNavigate[0]->setObjectName(QStringLiteral("mnuNavigate(0)"));
        mnuNavigate[0]->setVisible(false);
        mnuNavigate[0]->setEnabled(false);
        mnuNavigate[1] = item(mnuNavigateMenu, "mnuNavigate", 1, QStringLiteral("-"));
        mnuNavigate[1]->setVisible(false);
        mnuNavigate[2] = item(mnuNavigateMenu, "mnuNavigate", 2, QStringLiteral("&Design Tools"));
        mnuNavigate[3] = item(mnuNavigateMenu, "mnuNavigate", 3, QStringLiteral("-"));
        mnuNavigate[4] = item(mnuNavigateMenu, "mnuNavigate", 4, QStringLiteral("Customize Process"));
        mnuNavigate[4]->setVisible(false);
        mnuNavigate[5] = item(mnuNavigateMenu, "mnuNavigate", 5, QStringLiteral("-"));
        mnuNavigate[5]->setVisible(false);
        mnuNavigate[6] = item(mnuNavigateMenu, "mnuNavigate", 6, QStringLiteral("&Return to Main Screen"));
        mnuNavigate[6]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    }
    mnuFileTitle->addSeparator();
    mnuSelectRecentFile.push_back(item(mnuFileTitle, "mnuSelectRecentFile", 0, QString()));
    mnuSelectRecentFile[0]->setVisible(false);
    spacer = mnuFileTitle->addSeparator();
    spacer->setObjectName(QStringLiteral("spacer"));
    mnuExit = mnuFileTitle->addAction(QStringLiteral("E&xit Corvane"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    connect(mnuExit, &QAction::triggered, this, [this] { mnuExit_Click(); });

    // Run.
    mnuSimulationTitle = bar->addMenu(QStringLiteral("&Run"));
    mnuSimulationTitle->setObjectName(QStringLiteral("mnuSimulationTitle"));
    mnuSimulation[1] = item(mnuSimulationTitle, "mnuSimulation", 1, QStringLiteral("&Pause"));
    mnuSimulation[1]->setShortcut(QKeySequence(Qt::Key_F4));
    mnuSimulation[2] = item(mnuSimulationTitle, "mnuSimulation", 2, QStringLiteral("&Continue"));
    mnuSimulation[2]->setShortcut(QKeySequence(Qt::Key_F5));
    mnuSimulation[3] = item(mnuSimulationTitle, "mnuSimulation", 3, QStringLiteral("-"));
    mnuSimulation[4] =
        item(mnuSimulationTitle, "mnuSimulation", 4, QStringLiteral("Restart Process Keeping Your &Values"));
    mnuSimulation[5] =
        item(mnuSimulationTitle, "mnuSimulation", 5, QStringLiteral("&Restart Process Using Program Defaults"));

    // Tasks, with the strip-chart history.
    mnuParametersTitle = bar->addMenu(QStringLiteral("&Tasks"));
    mnuParametersTitle->setObjectName(QStringLiteral("mnuParametersTitle"));
    mnuParameters[1] = item(mnuParametersTitle, "mnuParameters", 1, QStringLiteral("Change Measurement &Noise"));
    mnuParameters[2] = item(mnuParametersTitle, "mnuParameters", 2, QStringLiteral("Change Controller &Output"));
    mnuParameters[3] = item(mnuParametersTitle, "mnuParameters", 3, QStringLiteral("Change Process &Disturbance"));
    mnuParameters[4] = item(mnuParametersTitle, "mnuParameters", 4, QStringLiteral("Change &Set Point"));
    mnuParameters[5] = item(mnuParametersTitle, "mnuParameters", 5, QStringLiteral("-"));
    mnuParameters[6] = item(mnuParametersTitle, "mnuParameters", 6, QStringLiteral("Change &Controller/Tuning"));
    mnuParameters[6]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    mnuParametersTitle->addSeparator();
    mnuHistoryMenu = new QMenu(QStringLiteral("Change Strip Chart &History"), mnuParametersTitle);
    mnuHistoryMenu->setObjectName(QStringLiteral("mnuHistoryTitle"));
    mnuParametersTitle->addMenu(mnuHistoryMenu);
    for (int i = 0; i < 4; ++i) {
        mnuHistory[static_cast<std::size_t>(i)] = item(mnuHistoryMenu, "mnuHistory", i, QStringLiteral("History"));
        mnuHistory[static_cast<std::size_t>(i)]->setCheckable(true);
    }
    mnuHistory[1]->setChecked(true);

    // Help.
    mnuHelpTitle = bar->addMenu(QStringLiteral("&Help"));
    mnuHelpTitle->setObjectName(QStringLiteral("mnuHelpTitle"));
    mnuHelp[0] =
        item(mnuHelpTitle, "mnuHelp", 0, QStringLiteral("Show Tunara") + QChar(0x00AE) + QStringLiteral(" &Help"));
    mnuHelp[1] = item(mnuHelpTitle, "mnuHelp", 1, QStringLiteral("-"));
    mnuHelp[2] = item(mnuHelpTitle, "mnuHelp", 2, QStringLiteral("&Acknowledgements"));
    mnuHelp[3] = item(mnuHelpTitle, "mnuHelp", 3, QStringLiteral("&More Information"));

    // Popups that are not in the menu bar: the clock functions and the floating menu.
    mnuClockFunctionsTitle = new QMenu(QStringLiteral("Clock &Functions"), this);
    mnuClockFunctionsTitle->setObjectName(QStringLiteral("mnuClockFunctionsTitle"));
    mnuClockFunctions[0] =
        item(mnuClockFunctionsTitle, "mnuClockFunctions", 0, QStringLiteral("Reset Simulation Cl&ock to Zero"));
    mnuClockFunctions[1] =
        item(mnuClockFunctionsTitle, "mnuClockFunctions", 1, QStringLiteral("Change &Execution Speed"));

    mnuFloatingMenu = new QMenu(QStringLiteral("Floating1"), this);
    mnuFloatingMenu->setObjectName(QStringLiteral("mnuFloatingMenu"));
    mnuFloating1[1] = item(mnuFloatingMenu, "mnuFloating1", 1, QStringLiteral("&Pause"));
    mnuFloating1[2] = item(mnuFloatingMenu, "mnuFloating1", 2, QStringLiteral("&Continue"));
    mnuFloating1[3] = item(mnuFloatingMenu, "mnuFloating1", 3, QStringLiteral("-"));
    mnuFloating1[4] = item(mnuFloatingMenu, "mnuFloating1", 4, QStringLiteral("Change Measurement &Noise"));
    mnuFloating1[5] = item(mnuFloatingMenu, "mnuFloating1", 5, QStringLiteral("Change Controller &Output"));
    mnuFloating1[6] = item(mnuFloatingMenu, "mnuFloating1", 6, QStringLiteral("Change Process &Disturbance "));
    mnuFloating1[7] = item(mnuFloatingMenu, "mnuFloating1", 7, QStringLiteral("Change &Set Point"));
    mnuFloating1[8] = item(mnuFloatingMenu, "mnuFloating1", 8, QStringLiteral("-"));
    mnuFloating1[9] = item(mnuFloatingMenu, "mnuFloating1", 9, QStringLiteral("Change &Controller/Tuning"));
}

void SimulationWindow::buildEntryBoxes() {
    auto makeBox = [this](const char* name) {
        auto* e = make<QLineEdit>(picDrawingBoard, QString::fromLatin1(name), TwRect{0, 0, 720, 285});
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->installEventFilter(this);
        return e;
    };
    txtU = makeBox("txtU");
    txtSetPoint = makeBox("txtSetPoint");
    txtDist = makeBox("txtDist");
    cmdController = make<QToolButton>(picDrawingBoard, QStringLiteral("cmdController"), TwRect{0, 0, 572.4, 572.4});
    connect(cmdController, &QToolButton::clicked, this, [this] { cmdController_Click(); });

    boxU_.box = txtU;
    boxU_.element = PS::ControllerOutput1;
    boxU_.keyMin = [] { return el(PS::ControllerOutput1Min); };
    boxU_.keyMax = [] { return el(PS::ControllerOutput1Max); };
    boxU_.commitMinElement = PS::ControllerOutput1Min;
    boxU_.commitMaxElement = PS::ControllerOutput1Max;
    boxU_.signalRow = SS::CO1;
    boxU_.title = QStringLiteral("Controller Output");
    boxU_.unit = [] { return qs(run().UUnit); };
    boxU_.use = EntryBox::Use::ManualOnly;

    boxDist_.box = txtDist;
    boxDist_.element = PS::Disturbance1;
    boxDist_.keyMin = [] { return run().Dist1Min; };
    boxDist_.keyMax = [] { return run().Dist1Max; };
    boxDist_.commitMinElement = PS::Disturbance1Min;
    boxDist_.commitMaxElement = PS::Disturbance1Max;
    boxDist_.signalRow = SS::D1;
    boxDist_.title = QStringLiteral("Disturbance");
    boxDist_.unit = [] { return qs(run().DUnit); };
    boxDist_.use = EntryBox::Use::Both;

    boxSP_.box = txtSetPoint;
    boxSP_.element = PS::SetPoint1;
    boxSP_.keyMin = [] { return run().SetPoint1Min; };
    boxSP_.keyMax = [] { return run().SetPoint1Max; };
    boxSP_.commitMinElement = PS::SetPointLimit1Min;
    boxSP_.commitMaxElement = PS::SetPointLimit1Max;
    boxSP_.signalRow = SS::SP1;
    boxSP_.title = QStringLiteral("Set Point");
    boxSP_.unit = [] { return qs(run().YUnit); };
    boxSP_.use = EntryBox::Use::AutomaticOnly;
    boxSP_.cancelsOnEnterOnly = true;

    entry::onKeyPress(txtU, [this](int& k) { txtU_KeyPress(k); });
    entry::onKeyPress(txtDist, [this](int& k) { txtDist_KeyPress(k); });
    entry::onKeyPress(txtSetPoint, [this](int& k) { txtSetPoint_KeyPress(k); });
}

QToolButton* SimulationWindow::toolbarButton(int Index) const {
    if (Index < 1 || Index > 14)
        return nullptr;
    return Toolbar1Buttons[static_cast<std::size_t>(Index)];
}

QAction* SimulationWindow::menuItem(const QString& objectName) const { return findChild<QAction*>(objectName); }

QAbstractButton* SimulationWindow::controllerButton() const { return cmdController; }

SimulationFiles& SimulationWindow::files() { return *files_; }

void SimulationWindow::setFiles(std::unique_ptr<SimulationFiles> files) {
    files_ = files ? std::move(files) : std::make_unique<WindowFiles>(this, *this);
}

// ---------------------------------------------------------------------------------------------------------------
// Load, resize, activation and closing.

void SimulationWindow::Form_Load() {
    ShellState& sh = shell();
    RunState& r = run();
    unloaded_ = false;
    // Before the first controller load, so that its DMC status reaches this window.
    installDMCDisplays();

    // 1-4: run buttons, icon, pictures, caption.
    Toolbar1Buttons[10]->setEnabled(true);
    Toolbar1Buttons[11]->setEnabled(false);
    setWindowIcon(platform::pictureIcon(k_.iconResource));
    LoadButtonPictures();
    r.ProcessName = platform::resString(k_.captionResource).toStdString();
    setWindowTitle(qs(r.ProcessName));

    // 5: the next strip-chart point is due at once; a batch left from before is dropped.
    run_.restart();

    // 6-7: common defaults, then this window's run settings. A recording that runs ends here: the defaults put the
    // live-data path back to none.
    if (sh.LiveDataPath != "NoneSelected" && !sh.LiveDataPath.empty())
        files_->stopRecording();
    Startup::SetCommonDefaults();
    el(PS::ProcessKind) = k_.processKind;
    el(PS::ControllerAction1) = k_.element1;
    el(PS::SimTime) = 0.0;
    r.ClockOffset = 0.0;
    el(PS::NoiseSpan1) = k_.noiseSpan;
    el(PS::IntegrationStep) = k_.integrationStep;
    el(PS::SampleTime) = k_.sampleTime;
    r.Dist1Min = k_.Dist1Min;
    r.Dist1Max = k_.Dist1Max;
    r.LowAlarm1 = k_.LowAlarm1;
    r.HiAlarm1 = k_.HiAlarm1;
    r.SetPoint1Min = k_.SetPoint1Min;
    r.SetPoint1Max = k_.SetPoint1Max;

    // 8-9: the model initialises (time 0), then the window's operating point.
    Process::StepProcess(r.ProcessState);
    if (k_.setsOperatingPoint) {
        el(PS::ProcessVariable1) = k_.loadPV;
        el(PS::SetPoint1) = k_.loadSP;
    }

    // 10-12: the controller starts in manual mode with the present output as its bias, from the stored array or,
    // without the keep flag, from the program defaults.
    ControllerArray W("MyController1Array");
    if (k_.keepValues()) {
        W = k_.storedController();
        cell(W, CA::ControllerType) = CA::Manual;
        cell(W, CA::Bias) = el(PS::ControllerOutput1);
    } else {
        k_.defaultsInitialiser();
        W = k_.storedController();
    }
    Controller1().LoadControllerState(W);
    files_->describeController(0);

    // 13: the forcing signals from the present inputs.
    SignalGenerator::SetSignalDefaults(el(PS::ControllerOutput1), el(PS::Disturbance1), el(PS::SetPoint1), 0, 0, 0);

    // 14: the strip chart, twice around the history choice.
    PlottingFunctions::SetUpStripChartSingleLoop(*StripChart, el(PS::ControllerOutput1), el(PS::ProcessVariable1));
    StripChart->data().setPointsToGraph(k_.historyPoints[static_cast<std::size_t>(k_.initialHistory)]);
    PlottingFunctions::SetUpStripChartSingleLoop(*StripChart, el(PS::ControllerOutput1), el(PS::ProcessVariable1));
    for (int i = 0; i < 4; ++i)
        mnuHistory[static_cast<std::size_t>(i)]->setChecked(i == k_.initialHistory);

    // 15: the recorder ring filled with the initial steady state; the record number is the time.
    for (int i = 1; i <= k_.prefillRecords; ++i) {
        double t = i;
        double sp = el(PS::SetPoint1), pv = el(PS::ProcessVariable1), co = el(PS::ControllerOutput1);
        double zero3 = 0, zero4 = 0, zero6 = 0;
        double v7 = k_.prefillUsesDisturbance ? el(PS::Disturbance1) : k_.prefillV7;
        double z8 = 0, z9 = 0, z10 = 0, z11 = 0, z12 = 0;
        RECENT(&t, &sp, &pv, &zero3, &zero4, &co, &zero6, &v7, &z8, &z9, &z10, &z11, &z12);
    }

    // 16-19: time bar, schematic, tool tips, controller display, tab order.
    picTimeBar->setFrameStyle(QFrame::NoFrame);
    ArrangeDrawing();
    const std::pair<int, const char*> tips[] = {
        {1, " Clock Functions "},
        {3, " Rescale Vertical Axis "},
        {4, " Change Strip Chart History "},
        {5, " View and Print Plot "},
        {7, " Save Live Data to File "},
        {8, " Edit File "},
        {10, " Pause "},
        {11, " Continue "},
        {13, " Navigate "},
    };
    for (const auto& [i, tip] : tips)
        Toolbar1Buttons[static_cast<std::size_t>(i)]->setToolTip(QString::fromUtf8(tip));
    Toolbar1Buttons[14]->setToolTip(QStringLiteral(" Show Tunara") + QChar(0x00AE) + QStringLiteral(" Help "));
    mnuNavigate[2]->setEnabled(launcher().isRegistered(ModuleId::DesignTools));
    UpdateControllerDisplay();
    setTabOrder(txtU, txtSetPoint);
    setTabOrder(txtSetPoint, txtDist);
    setTabOrder(txtDist, cmdController);

    // 20-22: units, unload flag, the run starts.
    r.DUnit = k_.DUnit.toStdString();
    r.UUnit = k_.UUnit.toStdString();
    r.YUnit = k_.YUnit.toStdString();
    UnloadRequested = false;
    Timer1->setEnabled(true);

    // 23-26: floating menu, history captions, the deferred repaint.
    for (int i = 1; i <= 3; ++i)
        mnuFloating1[static_cast<std::size_t>(i)]->setVisible(false);
    for (int i = 0; i < 4; ++i)
        mnuHistory[static_cast<std::size_t>(i)]->setText(
            QStringLiteral("Last ") + qs(formatPattern(k_.historyMinutes[static_cast<std::size_t>(i)], "####")) +
            QStringLiteral(" mins"));
    RefreshTimer->setEnabled(true);
    DisplayTimer->setEnabled(true);
}

void SimulationWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    Form_Resize();
}

void SimulationWindow::Form_Resize() {
    if (isMinimized() || central_->width() == 0 || central_->height() == 0)
        return;
    const double innerW = twips::fromPixels(central_->width());
    const double innerH = twips::fromPixels(central_->height());
    const TwRect outer = form::outerRectTw(*this);

    // Docked parts: the toolbar across the top, the status bar across the bottom.
    placeTw(Toolbar1, TwRect{0, 0, innerW, kToolbarH});
    placeTw(picStatusBar, TwRect{0, innerH - kStatusBarH, innerW, kStatusBarH});

    // The chart: right of the upper axis caption, down to the status bar (360 when there is no room).
    const TwRect yl1 = toTwRect(imgYLabel1->geometry());
    const TwRect yl2 = toTwRect(imgYLabel2->geometry());
    TwRect chart{yl1.W, kToolbarH + 216, outer.W / 2, 0};
    const double h = innerH - kStatusBarH - chart.T;
    chart.H = h >= 0 ? h : 360;
    placeTw(StripChart, chart);
    placeTw(picTimeBar, TwRect{chart.L, innerH - kStatusBarH - kTimeBarH, chart.W, kTimeBarH});
    // The time bar lies over the chart's foot: the chart keeps that strip free below its time labels.
    StripChart->setBottomReserve(picTimeBar->height());

    // Axis captions at the quarter lines; the lower one never overlaps the upper one.
    TwRect c1{yl1.L, chart.T + chart.H / 4 - yl1.H / 2, yl1.W, yl1.H};
    TwRect c2{yl2.L, chart.H * 3 / 4 - yl2.H / 2, yl2.W, yl2.H};
    if (c1.T + c1.H > c2.T)
        c2.T = c1.T + c1.H;
    placeTw(imgYLabel1, c1);
    placeTw(imgYLabel2, c2);

    // The schematic fills the rest of the width (hidden when there is none); the board is centred in it.
    const double w = innerW - (chart.L + chart.W);
    const double deskH = innerH - kToolbarH - kStatusBarH;
    if (w >= 0) {
        placeTw(picDrawingDesk, TwRect{innerW - w, kToolbarH, w, deskH > 0 ? deskH : 0});
        picDrawingDesk->setVisible(true);
    } else {
        const TwRect d = toTwRect(picDrawingDesk->geometry());
        placeTw(picDrawingDesk, TwRect{innerW - d.W, kToolbarH, d.W, deskH > 0 ? deskH : 0});
        picDrawingDesk->setVisible(false);
    }
    const TwRect desk = toTwRect(picDrawingDesk->geometry());
    const TwRect b = toTwRect(picDrawingBoard->geometry());
    placeTw(picDrawingBoard,
            TwRect{std::max(0.0, desk.W / 2 - b.W / 2), std::max(0.0, desk.H / 2 - b.H / 2), b.W, b.H});

    // Status bar and clock.
    placeTw(lblController, TwRect{15, 30, innerW * 0.7, kStatusBarH - 60});
    placeTw(lblFile, TwRect{15 + innerW * 0.7 + 15, 30, innerW * 0.3, kStatusBarH - 60});
    const TwRect clock = toTwRect(lblClock->geometry());
    placeTw(lblClock, TwRect{chart.W * 0.5 - clock.W * 0.5 + 260, clock.T, clock.W, clock.H});

    // The storage-rate dialog is made by the file services each time it is needed and centred over this window
    // then, so there is nothing to move here.
    RefreshTimer->setEnabled(true);
}

void SimulationWindow::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    Form_Activate();
}

bool SimulationWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return QMainWindow::event(e);
}

void SimulationWindow::Form_Activate() {
    if (unloaded_ || inRecentBuild_)
        return;
    installDMCDisplays();
    inRecentBuild_ = true;
    buildRecentFileMenu();
    inRecentBuild_ = false;
}

void SimulationWindow::buildRecentFileMenu() {
    const std::vector<RecentFileEntry> list = files_->recentFiles();
    const std::optional<double> count = [&]() -> std::optional<double> {
        const std::string c = files_->recentFileCount();
        if (c.empty())
            return 0.0;
        return CommonProc::ToNumber(c);
    }();
    int n = RoundHalfEven<int>(count.value_or(0)).value_or(0);
    n = std::clamp(n, 0, 99);
    mnuSelectRecentFile[0]->setVisible(false);
    spacer->setVisible(n != 0);
    // Items beyond n are removed.
    while (static_cast<int>(mnuSelectRecentFile.size()) - 1 > n) {
        QAction* a = mnuSelectRecentFile.back();
        mnuSelectRecentFile.pop_back();
        mnuFileTitle->removeAction(a);
        a->deleteLater();
    }
    for (int i = 1; i <= n; ++i) {
        if (i >= static_cast<int>(mnuSelectRecentFile.size())) {
            QAction* a = new QAction(mnuFileTitle);
            a->setObjectName(QStringLiteral("mnuSelectRecentFile(%1)").arg(i));
            a->setProperty("group", QStringLiteral("mnuSelectRecentFile"));
            a->setProperty("index", i);
            connect(a, &QAction::triggered, this, [this, a] { dispatch(a); });
            mnuFileTitle->insertAction(spacer, a);
            mnuSelectRecentFile.push_back(a);
        }
        QAction* a = mnuSelectRecentFile[static_cast<std::size_t>(i)];
        const QString path =
            i - 1 < static_cast<int>(list.size()) ? qs(list[static_cast<std::size_t>(i - 1)].path) : QString();
        // A path's "&" would mark a shortcut letter; it shows as itself.
        a->setText(QString(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
        a->setData(path);
        a->setVisible(!path.isEmpty());
    }
}

void SimulationWindow::Form_QueryUnload() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!shell().DesignToolsActive)
        launcher().showMain(form::stateOf(*this));
    shell().DesignToolsActive = false;
    QApplication::restoreOverrideCursor();
}

void SimulationWindow::Form_Unload() {
    ShellState& sh = shell();
    // The only file this window opens is the live-data file.
    if (sh.LiveDataPath != "NoneSelected" && !sh.LiveDataPath.empty())
        files_->stopRecording();
    sh.LiveDataPath = "NoneSelected";
    cell(k_.storedController(), CA::ControllerType) = CA::Manual;
    el(PS::ProcessKind) = 0;
    sh.DesignToolsActive = false;
    Timer1->setEnabled(false);
    RefreshTimer->setEnabled(false);
    DisplayTimer->setEnabled(false);
    UnloadRequested = true;
    removeDMCDisplays();
}

namespace {
// The window whose DMC displays are installed (null when none is).
SimulationWindow* dmcDisplayOwner = nullptr;
} // namespace

void SimulationWindow::installDMCDisplays() {
    dmcDisplayOwner = this;
    // The functions check the window again: the DMC module keeps them until they are replaced.
    QPointer<SimulationWindow> self(this);
    QDMCControlLaw::setStatusReporter([self](QDMCControlLaw::DMCStatus status) {
        if (!self || self->unloaded_)
            return;
        const char* text = QDMCControlLaw::StatusMessage(status);
        if (text == nullptr || *text == '\0')
            return;
        platform::MsgBox(QString::fromUtf8(text), platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QString(),
                         self);
    });
    QDMCControlLaw::setConstraintIndicator([self](short pictureId) {
        if (self && !self->unloaded_)
            self->showConstraintPicture(pictureId);
    });
}

void SimulationWindow::removeDMCDisplays() {
    if (dmcDisplayOwner != this)
        return;
    dmcDisplayOwner = nullptr;
    QDMCControlLaw::setStatusReporter({});
    QDMCControlLaw::setConstraintIndicator({});
}

void SimulationWindow::unloadMe() {
    if (unloaded_)
        return;
    Form_QueryUnload();
    Form_Unload();
    unloaded_ = true;
    hide();
    if (launcher().existing(k_.module) == this)
        launcher().discard(k_.module);
}

void SimulationWindow::closeEvent(QCloseEvent* e) {
    if (!unloaded_) {
        Form_QueryUnload();
        Form_Unload();
        unloaded_ = true;
    }
    e->accept();
    if (launcher().existing(k_.module) == this)
        launcher().discard(k_.module);
}

// ---------------------------------------------------------------------------------------------------------------
// The run.

void SimulationWindow::Timer1_Timer() {
    if (unloaded_)
        return;
    run_.tick();
    UpdateGUI();
    AnimateDrawing();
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
    StripChart->refreshDisplay();
    for (platform::Gauge* g : gauges_)
        g->refreshDisplay();
}

// ---------------------------------------------------------------------------------------------------------------
// Display helpers.

void SimulationWindow::setTextIfChanged(QLabel* l, const QString& text) {
    if (l->text() != text)
        l->setText(text);
}

void SimulationWindow::setTextIfChanged(QLineEdit* e, const QString& text) {
    if (e->text() != text)
        e->setText(text);
}

void SimulationWindow::setAlarmColours(QLabel* l, bool alarm) {
    if (alarm)
        setColours(l, kRed, kBrightWhite);
    else
        setColours(l, kButtonFace, kBlack);
}

QString SimulationWindow::clockText(double seconds) {
    // The total is rounded to whole seconds first, then split: 59.6 s shows 1:00.
    const long long total = RoundHalfAway<long long>(seconds).value_or(0);
    const long long minutes = total / 60;
    const long long secs = total - minutes * 60;
    return QStringLiteral("Time:  ") + qs(formatPattern(static_cast<double>(minutes), "###0")) + QLatin1Char(':') +
           qs(formatPattern(static_cast<double>(secs), "00")) + QStringLiteral("  Min:Sec");
}

QString SimulationWindow::padTo8(const QString& s) {
    if (s.size() >= 8)
        return s;
    return QString(8 - s.size(), QLatin1Char(' ')) + s;
}

void SimulationWindow::UpdateControllerDisplay() {
    ShellState& sh = shell();
    const short t = Controller1().GetControllerType();
    const bool manual = t == CA::Manual;

    // The output box is open in manual mode only.
    txtU->setReadOnly(!manual);
    txtU->setFocusPolicy(manual ? Qt::StrongFocus : Qt::NoFocus);
    setColours(txtU, manual ? kBrightWhite : kButtonFace, kBlack);
    mnuParameters[2]->setEnabled(manual);
    mnuFloating1[5]->setEnabled(manual);
    showSetPointCurve(!manual);
    if (!manual) {
        // An automatic loop computes the output itself: the output's forcing signal ends.
        run().SignalSettings(SS::CO1, SS::Mode) = 0;
        Process::SetSignals(run().SignalSettings);
    }
    showControllerMode(t);

    // Live-data status.
    const bool recording = !(sh.LiveDataPath == "NoneSelected" || sh.LiveDataPath.empty());
    if (recording) {
        lblFile->setText(qs(sh.LiveDataFileTitle));
        setColours(lblFile, kRed, kBrightWhite);
        Toolbar1Buttons[7]->setIcon(platform::pictureIcon(toolpic::kSaving));
        mnuFile[1]->setText(QStringLiteral("&Stop Saving Live Data to File"));
    } else {
        lblFile->setText(QStringLiteral("File Storage:  OFF"));
        setColours(lblFile, kButtonFace, kBlack);
        Toolbar1Buttons[7]->setIcon(platform::pictureIcon(toolpic::kSave));
        mnuFile[1]->setText(QStringLiteral("&Save Live Data to File"));
        // A file just recorded goes on top of the recent-file list.
        if (!(sh.FileToEdit.empty() || sh.FileToEdit == "NoneSelected")) {
            files_->updateRecentFiles(sh.FileToEdit, false);
            Form_Activate();
            sh.FileToEdit = "NoneSelected";
        }
    }
    lblController->setText(qs(run().Controller1Description[0]));
}

void SimulationWindow::showSetPointCurve(bool on) {
    // The set point is left out of the chart while the loop is manual (it only repeats the PV then). The chart
    // shows a curve by its colour; a hidden curve takes the graph's background colour.
    setPointShown_ = on;
    plot::StripChartData& d = StripChart->data();
    const plot::Rgb yellow{255, 255, 0};
    const plot::Rgb want = on ? yellow : d.graphBackColor;
    if (!(d.subsetColor(0) == want)) {
        d.setSubsetColor(0, want);
        d.apply();
    }
}

void SimulationWindow::blankVisibleLabels(const char* text) {
    // Labels of the visible window: from Points - PointsToGraph to the last point (Points - 1).
    plot::StripChartData& d = StripChart->data();
    for (int i = d.firstVisiblePoint(); i <= plot::StripChartData::points() - 1; ++i)
        d.setLabel(i, text);
    d.apply();
}

// ---------------------------------------------------------------------------------------------------------------
// Template procedures.

void SimulationWindow::syncRunButtons() {
    const bool running = Timer1->isEnabled();
    Toolbar1Buttons[10]->setEnabled(running);
    Toolbar1Buttons[11]->setEnabled(!running);
}

void SimulationWindow::withTimerHeld(const std::function<void()>& body) {
    const bool was = Timer1->isEnabled();
    Timer1->setEnabled(false);
    body();
    if (unloaded_)
        return;
    Timer1->setEnabled(was);
    syncRunButtons();
}

void SimulationWindow::cmdPause() {
    Timer1->setEnabled(false);
    Toolbar1Buttons[10]->setEnabled(false);
    Toolbar1Buttons[11]->setEnabled(true);
}

void SimulationWindow::cmdStart() {
    Timer1->setEnabled(true);
    if (loopManual())
        commitPending(boxU_);
    else
        commitPending(boxSP_);
    commitPending(boxDist_);
    Toolbar1Buttons[10]->setEnabled(true);
    Toolbar1Buttons[11]->setEnabled(false);
}

void SimulationWindow::commitPending(EntryBox& e) {
    // Only a text the user typed is committed: an untouched box shows a rounded value, and entering that would
    // change the input by the rounding.
    if (!e.box->isModified())
        return;
    int key = kEnter;
    GeneralFunctions::HandleNumericEntry(*e.box, Timer1, key, el(e.element), el(e.commitMinElement),
                                         el(e.commitMaxElement), e.title);
    e.box->setModified(false);
}

void SimulationWindow::cmdReset() {
    el(PS::SimTime) = 1.0; // 0 would re-initialise the model at the next step
    blankVisibleLabels(" ");
    NextPlotTime() = 0.0;
    files_->clockReset();
    UpdateGUI();
}

void SimulationWindow::ShowHelp() { platform::ShowHelp(k_.helpContext); }

void SimulationWindow::ChangeHistory() {
    withTimerHeld([this] {
        platform::PopupMenu(*mnuHistoryMenu, QCursor::pos());
        PlottingFunctions::RescaleStripChartSingleLoop(*StripChart);
    });
}

void SimulationWindow::ViewAndPrintPlot() {
    withTimerHeld([this] {
        plot::ZarPlot& z = plot::zarPlot();
        z.HostMode = 1;
        const PlotPlacement p = plotWindowRect();
        z.place(p.outerTw, p.state);
        handOverToPlotWindow();
    });
}

SimulationWindow::PlotPlacement SimulationWindow::plotWindowRect() const {
    const TwRect own = form::outerRectTw(*this);
    if (form::stateOf(*this) == FormState::Maximized)
        return {own, FormState::Maximized};
    return {TwRect{own.L + 400, own.T + 400, own.W, own.H}, FormState::Normal};
}

void SimulationWindow::handOverToPlotWindow() { PlottingFunctions::MatchHistoryWindowSingleLoop(*StripChart); }

void SimulationWindow::EditLiveDataFile() { mnuFile_Click(2); }

bool SimulationWindow::loopManual() const { return Controller1().GetControllerType() == CA::Manual; }

// ---------------------------------------------------------------------------------------------------------------
// Entry boxes.

void SimulationWindow::entryClick(EntryBox& e) {
    if (e.use == EntryBox::Use::ManualOnly && !loopManual())
        return;
    e.box->selectAll();
    Timer1->setEnabled(false);
    Toolbar1Buttons[11]->setEnabled(true);
    Toolbar1Buttons[10]->setEnabled(false);
}

void SimulationWindow::entryDblClick(EntryBox& e) {
    if (e.use == EntryBox::Use::ManualOnly && !loopManual())
        return;
    if (e.use == EntryBox::Use::AutomaticOnly && loopManual()) {
        platform::MsgBox(QStringLiteral("Setpoint cannot be changed when the controller is in manual mode"),
                         platform::MsgButtons::OK, platform::MsgIcon::Information, QString(), this);
        return;
    }
    Timer1->setEnabled(false);
    Toolbar1Buttons[11]->setEnabled(true);
    Toolbar1Buttons[10]->setEnabled(false);
    RunState& r = run();
    InputDialog::EditSignal(this, r.SignalSettings, e.signalRow, el(e.element), e.keyMin(), e.keyMax(), e.title,
                            e.unit(), QStringLiteral("min"));
    Process::SetSignals(r.SignalSettings);
    if (unloaded_)
        return;
    // The simulation runs after the dialog, even when it was paused before.
    Timer1->setEnabled(true);
    Toolbar1Buttons[11]->setEnabled(false);
    Toolbar1Buttons[10]->setEnabled(true);
    Form_Activate();
}

void SimulationWindow::entryKeyPress(EntryBox& e, int& KeyAscii) {
    const double before = el(e.element);
    const int key = KeyAscii;
    GeneralFunctions::HandleNumericEntry(*e.box, Timer1, KeyAscii, el(e.element), e.keyMin(), e.keyMax(), e.title);
    syncRunButtons();
    const double shown = CommonProc::ToNumber(e.box->text().toStdString());
    bool cancel = false;
    if (e.cancelsOnEnterOnly)
        cancel = key == kEnter && shown != before;
    else
        cancel = shown != el(e.element);
    if (cancel) {
        run().SignalSettings(e.signalRow, SS::Mode) = 0;
        Process::SetSignals(run().SignalSettings);
    }
    if (key == kEnter)
        e.box->setModified(false);
}

void SimulationWindow::txtU_Click() { entryClick(boxU_); }
void SimulationWindow::txtU_DblClick() { entryDblClick(boxU_); }
void SimulationWindow::txtU_KeyPress(int& KeyAscii) {
    // The box is locked while the loop is automatic: it passes no key.
    if (!loopManual()) {
        KeyAscii = 0;
        return;
    }
    entryKeyPress(boxU_, KeyAscii);
}
void SimulationWindow::txtDist_Click() { entryClick(boxDist_); }
void SimulationWindow::txtDist_DblClick() { entryDblClick(boxDist_); }
void SimulationWindow::txtDist_KeyPress(int& KeyAscii) { entryKeyPress(boxDist_, KeyAscii); }
void SimulationWindow::txtSetPoint_Click() { entryClick(boxSP_); }
void SimulationWindow::txtSetPoint_DblClick() { entryDblClick(boxSP_); }
void SimulationWindow::txtSetPoint_KeyPress(int& KeyAscii) { entryKeyPress(boxSP_, KeyAscii); }

bool SimulationWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick) {
        auto* me = static_cast<QMouseEvent*>(event);
        EntryBox* box = nullptr;
        if (watched == txtU)
            box = &boxU_;
        else if (watched == txtDist)
            box = &boxDist_;
        else if (watched == txtSetPoint)
            box = &boxSP_;
        if (box) {
            if (me->button() == Qt::LeftButton) {
                if (type == QEvent::MouseButtonDblClick) {
                    // Let the box take its own double click first (word selection), then open the dialog.
                    box->box->event(event);
                    entryDblClick(*box);
                    return true;
                }
                // The box handles the release first (its own selection), then the Click handler selects it all.
                box->box->event(event);
                entryClick(*box);
                return true;
            }
            return false;
        }
        if (type == QEvent::MouseButtonRelease && me->button() == Qt::RightButton &&
            (watched == central_ || watched == picDrawingBoard || watched == picDrawingDesk || watched == StripChart ||
             (watched->isWidgetType() && StripChart->isAncestorOf(static_cast<QWidget*>(watched))))) {
            // Taken here, so that it does not reach the parent panels as well.
            Form_MouseUp(2);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------------------
// Controller dialog round trip.

void SimulationWindow::cmdController_Click() {
    ShellState& sh = shell();
    RunState& r = run();
    const bool was = Timer1->isEnabled();
    Timer1->setEnabled(false);
    const double T = el(PS::SampleTime);
    const double SP = el(PS::SetPoint1);

    ControllerArray W("MyController1Array");
    Controller1().SaveControllerState(W);
    if (sh.ImplementPending1) {
        W = k_.storedController();
        sh.ImplementPending1 = false;
    }
    if (cell(W, CA::ControllerType) == CA::Manual)
        cell(W, CA::Bias) = el(PS::ControllerOutput1);
    scaleTimeCells(W, 1.0 / 60.0);

    ControllerDesign::Constructor(W, T, SP, r.SetPoint1Min, r.SetPoint1Max, r.LowAlarm1, r.HiAlarm1,
                                  QStringLiteral("min"), qs(r.YUnit), qs(r.UUnit), WindowPIDSampleTime,
                                  WindowSampledDataSampleTime, cell(W, CA::DMCSampleTime), 0);
    AdaptivePIDSchedule schedule(this);
    schedule.setObjectName(QStringLiteral("AdaptivePIDSchedule"));
    schedule.Constructor(W, SP, r.SetPoint1Min, r.SetPoint1Max, QStringLiteral("min"), qs(r.YUnit), qs(r.UUnit));
    ControllerDesign::setScheduleDialog(&schedule);

    ControllerDesign& dlg = ControllerDesign::form();
    const TwRect me = form::outerRectTw(*this);
    const TwRect d = form::outerRectTw(dlg);
    form::setOuterRectTw(dlg, TwRect{me.L + me.W / 2 - d.W / 2, me.T + me.H / 2 - d.H / 2, d.W, d.H});
    platform::ShowModal(dlg);

    double dmcT = cell(W, CA::DMCSampleTime);
    ControllerDesign::GetTuning(W, el(PS::SampleTime), el(PS::SetPoint1), r.LowAlarm1, r.HiAlarm1, WindowPIDSampleTime,
                                WindowSampledDataSampleTime, dmcT);
    cell(W, CA::DMCSampleTime) = dmcT;
    ControllerDesign::setScheduleDialog(nullptr);
    schedule.GetSettings(W);
    scaleTimeCells(W, 60.0);
    Controller1().LoadControllerState(W);
    k_.storedController() = W;
    files_->describeController(0);
    UpdateControllerDisplay();
    files_->writeLiveDataHeader();
    txtSetPoint->setText(qs(formatPattern(el(PS::SetPoint1), "##0.0")));
    if (unloaded_)
        return;
    Timer1->setEnabled(was);
    syncRunButtons();
    RefreshTimer->setEnabled(true);
    Form_Activate();
}

// ---------------------------------------------------------------------------------------------------------------
// Commands.

void SimulationWindow::dispatch(QAction* a) {
    const QString group = a->property("group").toString();
    const int index = a->property("index").toInt();
    if (group == QLatin1String("mnuFile"))
        mnuFile_Click(index);
    else if (group == QLatin1String("mnuNavigate"))
        mnuNavigate_Click(index);
    else if (group == QLatin1String("mnuSimulation"))
        mnuSimulation_Click(index);
    else if (group == QLatin1String("mnuParameters"))
        mnuParameters_Click(index);
    else if (group == QLatin1String("mnuHistory"))
        mnuHistory_Click(index);
    else if (group == QLatin1String("mnuHelp"))
        mnuHelp_Click(index);
    else if (group == QLatin1String("mnuClockFunctions"))
        mnuClockFunctions_Click(index);
    else if (group == QLatin1String("mnuFloating1"))
        mnuFloating1_Click(index);
    else if (group == QLatin1String("mnuSelectRecentFile"))
        mnuSelectRecentFile_Click(index);
}

void SimulationWindow::Toolbar1_ButtonClick(int Index) {
    switch (Index) {
    case 1:
        platform::PopupMenu(*mnuClockFunctionsTitle, QCursor::pos());
        break;
    case 3:
        PlottingFunctions::RescaleStripChartSingleLoop(*StripChart);
        break;
    case 4:
        ChangeHistory();
        break;
    case 5:
        ViewAndPrintPlot();
        break;
    case 7:
        mnuFile_Click(1);
        if (unloaded_)
            return;
        if (shell().LiveDataPath != "NoneSelected" && !shell().LiveDataPath.empty()) {
            Toolbar1Buttons[7]->setToolTip(QStringLiteral(" Click to Stop Saving Live Data "));
        } else {
            lblFile->setText(QStringLiteral("File Storage:  OFF"));
            Toolbar1Buttons[7]->setToolTip(QStringLiteral(" Click to Start Saving Live Data "));
        }
        break;
    case 8:
        EditLiveDataFile();
        break;
    case 10:
        cmdPause();
        break;
    case 11:
        cmdStart();
        break;
    case 13:
        platform::PopupMenu(*mnuNavigateMenu, QCursor::pos());
        break;
    case 14:
        ShowHelp();
        break;
    default:
        break;
    }
}

void SimulationWindow::mnuSimulation_Click(int Index) {
    ControllerArray W("MyController1Array");
    Controller1().SaveControllerState(W);
    switch (Index) {
    case 1:
        cmdPause();
        break;
    case 2:
        cmdStart();
        break;
    case 4:
        restartKeepingValues(W);
        break;
    case 5:
        restartWithDefaults();
        break;
    default:
        break;
    }
}

void SimulationWindow::restartKeepingValues(ControllerArray& W) {
    RunState& r = run();
    // The controller's sample time is kept: the model's initialisation sets T to its own start value.
    const double T = el(PS::SampleTime);
    el(PS::SimTime) = 0.0;
    Process::StepProcess(r.ProcessState);
    el(PS::ProcessVariable1) = k_.restartPV;
    el(PS::SetPoint1) = k_.restartPV;
    el(PS::ControllerOutput1) = k_.restartCO;
    el(PS::Disturbance1) = k_.restartD;
    if (k_.restartTakesSecondStep)
        Process::StepProcess(r.ProcessState);
    el(PS::SampleTime) = T;
    PlottingFunctions::SetUpStripChartSingleLoop(*StripChart, el(PS::ControllerOutput1), el(PS::ProcessVariable1));
    showSetPointCurve(!loopManual());
    txtU->setText(qs(GeneralFunctions::FormatByMagnitude(el(PS::ControllerOutput1))));
    if (QLabel* pv = pvLabel())
        pv->setText(qs(GeneralFunctions::FormatByMagnitude(el(PS::ProcessVariable1))));
    txtDist->setText(qs(GeneralFunctions::FormatByMagnitude(el(PS::Disturbance1))));
    el(PS::SimTime) = 0.01;
    run_.restart();
    blankVisibleLabels("");
    // A running controller restarts bumplessly: one manual sample from the new state, then its own type again.
    if (!loopManual()) {
        const double type = cell(W, CA::ControllerType);
        cell(W, CA::ControllerType) = CA::Manual;
        Controller1().LoadControllerState(W);
        Controller1().CalcControllerOutput(el(PS::SampleTime), el(PS::IntegrationStep), el(PS::SetPoint1),
                                           el(PS::ProcessVariable1), el(PS::Disturbance1), el(PS::ControllerOutput1Min),
                                           el(PS::ControllerOutput1Max), el(PS::ControllerOutput1));
        Controller1().SaveControllerState(W);
        cell(W, CA::ControllerType) = type;
        Controller1().LoadControllerState(W);
    }
    // The clock and the set-point box keep their texts until the next tick.
}

void SimulationWindow::restartWithDefaults() {
    k_.keepValues() = false;
    Form_Load();
    NextPlotTime() = 0.0;
    StripChart->data().apply();
    k_.keepValues() = true;
}

void SimulationWindow::mnuClockFunctions_Click(int Index) {
    withTimerHeld([this, Index] {
        if (Index == 0) {
            cmdReset();
        } else if (Index == 1) {
            frmSpeed dlg(this);
            dlg.setObjectName(QStringLiteral("frmSpeed"));
            dlg.Form_Load();
            const TwRect me = form::outerRectTw(*this);
            form::setOuterRectTw(dlg, TwRect{me.L + 0.1 * me.W, me.T + 0.1 * me.H, 0.32 * me.W, 0.38 * me.H});
            platform::ShowModal(dlg);
        }
    });
}

void SimulationWindow::mnuParameters_Click(int Index) {
    withTimerHeld([this, Index] {
        switch (Index) {
        case 1:
            GeneralFunctions::AskMeasurementNoise(el(PS::NoiseSpan1));
            break;
        case 2:
            txtU_DblClick();
            break;
        case 3:
            txtDist_DblClick();
            break;
        case 4:
            txtSetPoint_DblClick();
            break;
        case 6:
            cmdController_Click();
            break;
        default:
            break;
        }
    });
}

void SimulationWindow::mnuHistory_Click(int Index) {
    if (Index < 0 || Index > 3)
        return;
    for (QAction* a : mnuHistory)
        a->setChecked(false);
    mnuHistory[static_cast<std::size_t>(Index)]->setChecked(true);
    StripChart->data().setPointsToGraph(k_.historyPoints[static_cast<std::size_t>(Index)]);
    StripChart->data().apply();
    PlottingFunctions::RescaleStripChartSingleLoop(*StripChart);
}

void SimulationWindow::mnuFile_Click(int Index) {
    ShellState& sh = shell();
    const bool was = Timer1->isEnabled();
    Timer1->setEnabled(false);
    bool completed = true;
    switch (Index) {
    case 1:
        completed = fileMenuTrap(this, [&] {
            files_->chooseLiveDataFile();
            files_->writeLiveDataHeader();
            if (sh.ResetClockOnSave) {
                cmdReset();
                sh.ResetClockOnSave = false;
            }
        });
        break;
    case 2:
        completed = fileMenuTrap(this, [&] { files_->editFile(); });
        break;
    case 4:
        ViewAndPrintPlot();
        break;
    default:
        break;
    }
    if (unloaded_)
        return;
    Timer1->setEnabled(was);
    syncRunButtons();
    if (completed)
        UpdateControllerDisplay();
    Form_Activate();
}

void SimulationWindow::mnuNavigate_Click(int Index) {
    switch (Index) {
    case 2: {
        cmdPause();
        ShellState& sh = shell();
        if (sh.DesignToolsActive) {
            platform::MsgBox(QStringLiteral("Design Tools Is Active"), platform::MsgButtons::OK,
                             platform::MsgIcon::None, QString(), this);
            return;
        }
        Launcher& l = launcher();
        if (!l.isRegistered(ModuleId::DesignTools))
            return;
        const TwRect me = form::outerRectTw(*this);
        l.place(ModuleId::DesignTools, TwRect{me.L + 0.05 * me.W, me.T + 0.05 * me.H, me.W, me.H},
                form::stateOf(*this));
        l.show(ModuleId::DesignTools);
        sh.DesignToolsActive = true;
        break;
    }
    case 4:
        unloadMe();
        launcher().customizeProcessPopup();
        break;
    case 6:
        UnloadRequested = true;
        unloadMe();
        break;
    default:
        break;
    }
}

void SimulationWindow::mnuHelp_Click(int Index) {
    switch (Index) {
    case 0:
        ShowHelp();
        break;
    case 2:
        withTimerHeld([this] { AboutDialog::ShowAckMsgBox(this); });
        break;
    case 3:
        withTimerHeld([this] { AboutDialog::ShowMoreInfoMsgBox(this); });
        break;
    default:
        break;
    }
}

void SimulationWindow::mnuFloating1_Click(int Index) {
    switch (Index) {
    case 1:
        Timer1->setEnabled(false);
        break;
    case 2:
        Timer1->setEnabled(true);
        break;
    case 4:
        mnuParameters_Click(1);
        break;
    case 5:
        txtU_DblClick();
        break;
    case 6:
        txtDist_DblClick();
        break;
    case 7:
        txtSetPoint_DblClick();
        break;
    case 9:
        cmdController_Click();
        break;
    default:
        break;
    }
}

void SimulationWindow::Form_MouseUp(int Button) {
    withTimerHeld([this, Button] {
        if (Button == 2)
            platform::PopupMenu(*mnuFloatingMenu, QCursor::pos());
    });
}

void SimulationWindow::mnuSelectRecentFile_Click(int Index) {
    if (Index < 1 || Index >= static_cast<int>(mnuSelectRecentFile.size()))
        return;
    const QString path = mnuSelectRecentFile[static_cast<std::size_t>(Index)]->data().toString();
    withTimerHeld([this, &path] { files_->editRecentFile(path.toStdString()); });
    Form_Activate();
}

void SimulationWindow::mnuExit_Click() {
    Timer1->setEnabled(false);
    unloadMe();
    launcher().endProgram();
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
