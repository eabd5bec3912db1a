/*
 * Shows a process with two interacting control loops as a block diagram, with six model blocks,
 * their equations, sliders, entry boxes and a DMC block. The constructor creates the widgets and
 * lines by name at sizes from mimodiagram, and ArrangeDrawing gives them their places.
 * loadRunSettings hands the stored model to the library and derives limits, slider scales and the
 * integration step from it. Values live in the state record reached through el(), and are shared
 * with the strip-chart view, which draws this window's chart data. Mode changes go through
 * modeSettings and showPairModes, so that both views are set from one result.
 */
#include "procMimo.h"

#include "BitmapTransparency.h"
#include "CommonProc.h"
#include "ContDesignDMC.h"
#include "Controller.h"
#include "CorvMimo.h"
#include "CorvRecord.h"
#include "Fonts.h"
#include "FormGeometry.h"
#include "GeneralFunctions.h"
#include "HistoryHandOver.h"
#include "Launcher.h"
#include "MimoDiagram.h"
#include "MimoModelLayout.h"
#include "MimoProfile.h"
#include "NumberText.h"
#include "NumericEntry.h"
#include "Pictures.h"
#include "PlottingFunctions.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "QtText.h"
#include "Resources.h"
#include "RunHistory.h"
#include "SchematicBoard.h"
#include "ScientificGraph.h"
#include "Seams.h"
#include "SignalGenerator.h"
#include "Slider.h"
#include "StartupDefaults.h"
#include "ZarPlot.h"
#include "frmMimoStrip.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace corvane {

using kit::el;

namespace {
// The drawing board's design size.
constexpr double kBoardW = 10935;
constexpr double kBoardH = 6080;

// Ordered by loop, then output, process variable, set point, as the captions above the bars read.
// The constructor picks a name with 3 * n + j, so loop index 1 and bar 2 give entry 5, SliderSP2.
const char* const kSliderNames[] = {"SliderU1", "SliderY1", "SliderSP1", "SliderU2", "SliderY2", "SliderSP2"};

// The panels' inputs and headings, by index.
const char* const kPanelInput[] = {"CO", "CO", "CO", "CO", "D", "D"};
// Runs parallel to kPanelInput: the last two panels are driven by a disturbance, the first four by
// a controller output.
const char* const kPanelHeading[] = {"Process Model 1:", "Process Model 2:",     "Process Model 3:",
                                     "Process Model 4:", "Disturbance Model 1:", "Disturbance Model 2:"};

// Looks the member up in the current run at each call, so a range changed by limitsFromModel is
// seen by the entry boxes without rebuilding their rows.
double& rs(double RunState::*m) { return run().*m; }

EntryRow entryRow(const char* name, int element, double RunState::*lo, double RunState::*hi, int commitMin,
                  int commitMax, int signalRow, const char* title, EntryRow::Use use, int loop,
                  EntryRow::Cancel cancel) {
    // The bounds are handed over as functions, not numbers, because they change with the model
    // after the table has been built.
    EntryRow e = corvane::entryRow(
        QString::fromLatin1(name), element, [lo] { return rs(lo); }, [hi] { return rs(hi); }, signalRow,
        QString::fromLatin1(title), [] { return QString(); });
    // The range warning names the quantity without its loop.
    e.rangeName = use == EntryRow::Use::ManualOnly      ? QStringLiteral("Controller Output")
                  : use == EntryRow::Use::AutomaticOnly ? QStringLiteral("Set Point")
                                                        : QStringLiteral("Disturbance");
    // These are the state record elements with the limits for committing a value, kept apart from
    // the run's bounds passed as lo and hi.
    e.commitMinElement = commitMin;
    e.commitMaxElement = commitMax;
    e.use = use;
    e.loop = loop;
    e.cancel = cancel;
    return e;
}

// Output limits live in the state record; the run globals hold the other bounds. The output boxes read their
// bounds through these two members.
double RunState::*const kNoMember = nullptr;

std::vector<EntryRow> mimoEntryBoxes() {
    using U = EntryRow::Use;
    const auto onEnter = EntryRow::Cancel::OnEnter;
    const auto onAny = EntryRow::Cancel::OnEnterOrCommit;
    auto output = [](const char* name, int element, int lo, int hi, int signalRow, const char* title, int loop) {
        EntryRow e = entryRow(name, element, kNoMember, kNoMember, lo, hi, signalRow, title, EntryRow::Use::ManualOnly,
                              loop, EntryRow::Cancel::OnEnterOrCommit);
        // The row was built with null member pointers, so the bound functions made from them must
        // not be called. These two replace them and read the output limits from the state record.
        e.keyMin = [lo] { return el(lo); };
        e.keyMax = [hi] { return el(hi); };
        return e;
    };
    // Each set point has two boxes that write the same element, one for single-loop control and
    // one for the DMC block. Note the lower-case p in txtSetpointDMC1: the names are matched as
    // text by mimoLoop, the tab order and the design sizes.
    return {
        output("txtU1", PS::ControllerOutput1, PS::ControllerOutput1Min, PS::ControllerOutput1Max, SS::CO1,
               "Controller Output 1", 0),
        entryRow("txtSetPoint1", PS::SetPoint1, &RunState::SetPoint1Min, &RunState::SetPoint1Max, PS::SetPointLimit1Min,
                 PS::SetPointLimit1Max, SS::SP1, "Set Point 1", U::AutomaticOnly, 0, onEnter),
        entryRow("txtSetpointDMC1", PS::SetPoint1, &RunState::SetPoint1Min, &RunState::SetPoint1Max,
                 PS::SetPointLimit1Min, PS::SetPointLimit1Max, SS::SP1, "Set Point 1", U::AutomaticOnly, 0, onEnter),
        entryRow("txtDist1", PS::Disturbance1, &RunState::Dist1Min, &RunState::Dist1Max, PS::Disturbance1Min,
                 PS::Disturbance1Max, SS::D1, "Disturbance 1", U::Both, 0, onAny),
        output("txtU2", PS::ControllerOutput2, PS::ControllerOutput2Min, PS::ControllerOutput2Max, SS::CO2,
               "Controller Output 2", 1),
        entryRow("txtSetPoint2", PS::SetPoint2, &RunState::SetPoint2Min, &RunState::SetPoint2Max, PS::SetPointLimit2Min,
                 PS::SetPointLimit2Max, SS::SP2, "Set Point 2", U::AutomaticOnly, 1, onEnter),
        entryRow("txtSetpointDMC2", PS::SetPoint2, &RunState::SetPoint2Min, &RunState::SetPoint2Max,
                 PS::SetPointLimit2Min, PS::SetPointLimit2Max, SS::SP2, "Set Point 2", U::AutomaticOnly, 1, onEnter),
        entryRow("txtDist2", PS::Disturbance2, &RunState::Dist2Min, &RunState::Dist2Max, PS::Disturbance2Min,
                 PS::Disturbance2Max, SS::D2, "Disturbance 2", U::Both, 1, onAny),
    };
}

// Describes one loop of the pair. n counts from 0 and must be 0 or 1, while widget names and
// captions count from 1.
Loop mimoLoop(int n) {
    Loop l;
    l.controller = n == 0 ? &Controller1 : &Controller2;
    l.stored = n == 0 ? &ControllersState::MimoController1 : &ControllersState::MimoController2;
    l.keepValues = &ShellState::KeepControllerMimo;
    l.implementPending = n == 0 ? &ShellState::ImplementPending1 : &ShellState::ImplementPending2;
    // Without the keep flag the defaults refill both stored arrays, once before each loop.
    l.defaultsInitialiser = Startup::SetMimoControllerDefaults;
    l.timeUnit = QStringLiteral("time units");
    l.timeScale = 1.0;
    l.multipleControllers = true;
    l.button = n == 0 ? QStringLiteral("cmdController1") : QStringLiteral("cmdController2");
    l.describeIndex = n;
    // Every dialog copies its loop's action cell into element 1.
    l.copiesActionToElement1 = true;
    l.processModelCaption =
        n == 0 ? QStringLiteral("PV1 response to CO1 changes") : QStringLiteral("PV2 response to CO2 changes");
    l.otherModelCaption =
        n == 0 ? QStringLiteral("PV1 response to CO2 changes") : QStringLiteral("PV2 response to CO1 changes");
    // Each loop's disturbance input is the other loop's output.
    l.disturbanceElement = n == 0 ? PS::ControllerOutput2 : PS::ControllerOutput1;
    // Only the second loop names its elements and limits here; the first relies on the defaults of
    // Loop for them.
    if (n == 1) {
        l.setPointElement = PS::SetPoint2;
        l.outputElement = l.biasElement = PS::ControllerOutput2;
        l.pvElement = PS::ProcessVariable2;
        l.outputMinElement = PS::ControllerOutput2Min;
        l.outputMaxElement = PS::ControllerOutput2Max;
        l.setPointMin = &RunState::SetPoint2Min;
        l.setPointMax = &RunState::SetPoint2Max;
        l.lowAlarm = &RunState::LowAlarm2;
        l.highAlarm = &RunState::HiAlarm2;
    }
    // With n = 0 this is "1", so the boxes below become txtU1, txtSetPoint1, txtSetpointDMC1 and
    // txtDist1. They have to match the names in mimoEntryBoxes.
    const QString k = QString::number(n + 1);
    l.continueManual = QStringLiteral("txtU") + k;
    l.continueAutomatic = QStringLiteral("txtSetPoint") + k;
    l.continueDMC = QStringLiteral("txtSetpointDMC") + k;
    l.continueAlways = {QStringLiteral("txtDist") + k};
    // An accepted settings import's array comes first; a tuning implemented since wins over it.
    l.importedPending = n == 0 ? &ControllersState::ImportedCtrl1Pending : &ControllersState::ImportedCtrl2Pending;
    l.importIndex = n;
    l.importBeforeImplemented = true;
    l.noiseElement = n == 0 ? PS::NoiseSpan1 : PS::NoiseSpan2;
    return l;
}

} // namespace

SimulationWindow::Constants procMimo::windowConstants() {
    Constants k;
    k.processKind = PK::CustomMimo;
    k.element1 = 1.0;
    k.integrationStep = 1.0;
    k.sampleTime = 1.0;
    k.noiseSpan = 0.0;
    // The limits from here to the disturbance range are starting values: loadRunSettings calls
    // limitsFromModel, which overwrites them with the model's own ranges.
    k.LowAlarm1 = 1;
    k.HiAlarm1 = 99;
    k.SetPoint1Min = 0;
    k.SetPoint1Max = 100;
    k.Dist1Min = 0;
    k.Dist1Max = 100;
    k.processName = QStringLiteral("Multi-Loop Custom Process - Models");
    k.iconResource = 3004;
    k.helpContext = 140;
    k.module = ModuleId::Mimo;
    // The order matters: index 0 is the loop of cmdController1, and index 1 that of
    // cmdController2.
    k.loops = {mimoLoop(0), mimoLoop(1)};
    k.oneDMCForBothLoops = true;
    k.keepModel = &ShellState::KeepModelMimo;
    k.clockForm = ClockForm::Plain;
    k.clockReset = ClockReset::ByClockOffset;
    k.forcingTimeUnit = QStringLiteral("time units");
    k.closesWith = {ModuleId::MimoStrip};
    k.plotMaximized = false;
    k.continueCommits = false;
    k.navigateMenu = QStringLiteral("mnuFile(8)");
    k.toolbar = toolbarRows;
    k.menus = menuRows;
    // No chart of its own: the strip-chart view draws the pair's data; no axis captions.
    k.hasChart = false;
    k.captionPanels = 0;
    k.chartLayout = PlottingFunctions::StripLayout::MultiLoop;
    k.prefillRecords = kPrefillRecords;
    // The prefilled records lie before the start of the run: record 0 at time 0, record 1 one
    // spacing earlier, record 2 two spacings earlier.
    k.prefillTime = [](int i) { return -kPrefillSpacing * i; };
    // Fixes which value goes to which trend channel, set points and process variables before
    // outputs and disturbances. It takes no record index, so the values come from the present
    // state alone. Channels not assigned here stay at zero.
    k.prefillChannels = [] {
        TrendChannels c{};
        c[0] = el(PS::SetPoint1);
        c[1] = el(PS::ProcessVariable1);
        c[2] = el(PS::SetPoint2);
        c[3] = el(PS::ProcessVariable2);
        c[4] = el(PS::ControllerOutput1);
        c[5] = el(PS::ControllerOutput2);
        c[6] = el(PS::Disturbance1);
        c[7] = el(PS::Disturbance2);
        return c;
    };
    k.entryBoxes = mimoEntryBoxes;
    // The DMC block and its set points follow the sixteen, in the order the strip-chart view has them.
    k.tabOrder = {QStringLiteral("txtDist1"),       QStringLiteral("Process(4)"), QStringLiteral("txtSetPoint1"),
                  QStringLiteral("cmdController1"), QStringLiteral("txtU1"),      QStringLiteral("Process(0)"),
                  QStringLiteral("Process(2)"),     QStringLiteral("Process(1)"), QStringLiteral("txtSetPoint2"),
                  QStringLiteral("cmdController2"), QStringLiteral("txtU2"),      QStringLiteral("Process(3)"),
                  QStringLiteral("txtDist2"),       QStringLiteral("Process(5)"), QStringLiteral("Import"),
                  QStringLiteral("Export"),         QStringLiteral("cmdDMC"),     QStringLiteral("txtSetpointDMC1"),
                  QStringLiteral("txtSetpointDMC2")};
    // The profile keeps a pointer to the window's chart data and a reference to the window, so it
    // must not be used after the window is gone.
    k.profile = [](SimulationWindow& w) {
        return mimoProfile(&w.windowRun().chartData(), [&w] { w.files().appendLiveDataRow(); });
    };
    return k;
}

procMimo::procMimo(QWidget* parent) : SimulationWindow(windowConstants(), parent) {
    setObjectName(QStringLiteral("procMimo"));
    makeCurrent(this);
    SchematicBoard* b = board();
    placeTw(b, TwRect{0, 0, kBoardW, kBoardH});
    // The time bar belongs to a chart; this window's clock stands under the last equation panel.
    if (auto* bar = findChild<QFrame*>(QStringLiteral("picTimeBar")))
        bar->hide();
    clockLabel()->setParent(b);
    // Qt hides a widget when its parent changes, so the clock has to be shown again explicitly.
    clockLabel()->show();

    const auto sizes = mimodiagram::designSizes();
    auto sized = [&sizes](const char* name) {
        // Only the size is taken; places stay at 0, 0 because ArrangeDrawing works them out later.
        const auto& s = sizes.at(name);
        return TwRect{0, 0, s.W, s.H};
    };
    // Lines (ArrangeDrawing gives them their ends and styles).
    const mimodiagram::Diagram design = mimodiagram::arrange(sizes);
    // The layout is run once here just to learn which wires exist and which are dotted. Its
    // coordinates are dropped, since the pictures that set the final sizes are not loaded yet.
    for (const auto& [name, w] : design.wires) {
        if (w.dotted)
            b->addDottedLine(qs(name), 0, 0, 0, 0);
        else
            b->addLine(qs(name), 0, 0, 0, 0);
    }

    // Equation panels.
    for (int i = 0; i < 6; ++i) {
        // The temporary string lives until the end of this statement, so the pointer passed to
        // sized stays valid during the call.
        const TwRect r = sized(("HelperFrame(" + std::to_string(i) + ")").c_str());
        EquationFrame& f = HelperFrame[static_cast<std::size_t>(i)];
        f = EquationFrame::build(b, i, r);
        plan_.add(f.frame, r);
    }

    // Slider panels: a caption over the three bars of each loop.
    for (int n = 0; n < 2; ++n) {
        const TwRect r = sized(n == 0 ? "SSPanel1(0)" : "SSPanel1(1)");
        auto* panel = make<QFrame>(b, QStringLiteral("SSPanel1(%1)").arg(n), r);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        plan_.add(panel, r);
        auto* caption =
            make<QLabel>(panel, QStringLiteral("SSPanel2(%1)").arg(n), TwRect{45, 45, r.W - 90, 240},
                         n == 0 ? QStringLiteral("CO 1    PV 1    SP 1") : QStringLiteral("CO 2    PV 2    SP 2"));
        caption->setAlignment(Qt::AlignCenter);
        caption->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        for (int j = 0; j < 3; ++j) {
            // The bars start at 105, 630 and 1155 and are 465 wide, which leaves gaps of 60. With
            // 330 above, the height of r.H - 420 leaves 90 twips free below.
            auto* s = make<platform::Slider>(panel, QString::fromLatin1(kSliderNames[3 * n + j]),
                                             TwRect{105.0 + j * 525, 330, 465, r.H - 420});
            // The handlers keep their own copy of the name, and sliderEvent finds its rule by it.
            // Renaming a bar therefore also means changing kSliderNames and that table.
            const QString name = s->objectName();
            connect(s, &platform::Slider::dragged, this, [this, name] { sliderEvent(name, SliderEvent::Drag); });
            connect(s, &platform::Slider::released, this, [this, name] { sliderEvent(name, SliderEvent::Release); });
            connect(s, &platform::Slider::barClicked, this, [this, name] { sliderEvent(name, SliderEvent::Click); });
        }
    }

    // No pointer to these pictures is kept in a member; other code finds them by object name,
    // index in brackets included.
    auto picture = [this, b, &sized](const QString& name) {
        const TwRect r = sized(name.toLatin1().constData());
        auto* p = make<PicturePanel>(b, name, r);
        plan_.add(p, r);
        return p;
    };
    for (int i = 0; i < 2; ++i)
        for (const char* base :
             {"PicArrow", "PicArrowDMC", "Image1", "Image2", "imgFeedForward", "Arrow", "imgArrowDMC", "imgBreak"})
            picture(QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(i));
    for (int i = 0; i < 12; ++i)
        picture(QStringLiteral("imgArrow(%1)").arg(i));
    for (int i = 0; i < 4; ++i)
        picture(QStringLiteral("imgArrow3(%1)").arg(i));

    // Model blocks: each opens the designer on its own model.
    for (int i = 0; i < 6; ++i) {
        const QString name = QStringLiteral("Process(%1)").arg(i);
        const TwRect r = sized(name.toLatin1().constData());
        auto* p = make<QToolButton>(b, name, r);
        plan_.add(p, r);
        // The index is captured by value, as the loop variable is gone by the time a block is
        // clicked.
        connect(p, &QToolButton::clicked, this, [this, i] { Process_Click(i); });
        Process[static_cast<std::size_t>(i)] = p;
    }
    auto* dmc = make<QToolButton>(b, QStringLiteral("cmdDMC"), sized("cmdDMC"));
    dmc->setText(QStringLiteral("DMC"));
    dmc->setFont(fonts::sansSerif(9.75, true));
    plan_.add(dmc, sized("cmdDMC"));
    connect(dmc, &QToolButton::clicked, this, [this] { cmdDMC_Click(); });
    // The settings-file commands.
    const std::pair<const char*, const char*> settings[] = {{"Import", " Import Model Parameters from File "},
                                                            {"Export", " Export Model Parameters to File "}};
    for (const auto& [name, tip] : settings) {
        auto* btn = make<QToolButton>(b, QString::fromLatin1(name), sized(name));
        btn->setText(QString::fromLatin1(name));
        btn->setToolTip(QString::fromLatin1(tip));
        plan_.add(btn, sized(name));
        // The first letter tells the two commands apart. The result is copied into a plain
        // variable for the click handler, so the handler does not depend on the loop's names.
        const bool import = name[0] == 'I';
        connect(btn, &QToolButton::clicked, this, [this, import] { import ? Import_Click() : Export_Click(); });
    }

    // Captions and value displays.
    auto cap = [this, b, &sized](const char* name, const QString& text) {
        QLabel* l = kit::smallCaption(b, name, sized(name), text);
        plan_.add(l, sized(name));
        return l;
    };
    cap("lblSetPoint(0)", QStringLiteral("Set Point 1"));
    cap("lblSetPoint(1)", QStringLiteral("Set Point 2"));
    cap("lblSetPointDMC(0)", QStringLiteral("Set Point 1"));
    cap("lblSetPointDMC(1)", QStringLiteral("Set Point 2"));
    cap("LabelU(0)", QStringLiteral("Controller\nOutput 1, CO1"));
    cap("LabelU(1)", QStringLiteral("Controller\nOutput 2, CO2"));
    cap("SensorLabel(0)", QStringLiteral("Process Variable 1, PV1"));
    cap("SensorLabel(1)", QStringLiteral("Process Variable 2, PV2"));
    cap("LabelDist(0)", QStringLiteral("Disturbance 1, D1"));
    cap("LabelDist(1)", QStringLiteral("Disturbance 2, D2"));
    // These two labels are kept as members because AnimateDrawing reads their texts to set the
    // process variable bars.
    lblY1 = kit::valueLabel(b, "lblY1", sized("lblY1"));
    lblY2 = kit::valueLabel(b, "lblY2", sized("lblY2"));
    plan_.add(lblY1, sized("lblY1"));
    plan_.add(lblY2, sized("lblY2"));
    // The boxes themselves come from the table in mimoEntryBoxes. A row added there also needs an
    // entry under its name in the design sizes.
    for (const EntryRow& e : entryTable()) {
        plan_.add(e.box, sized(e.objectName.toLatin1().constData()));
        e.box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int n = 0; n < 2; ++n)
        plan_.add(controllerButton(n), sized(n == 0 ? "cmdController1" : "cmdController2"));
}

QWidget* procMimo::part(const QString& objectName) const { return findChild<QWidget*>(objectName); }

platform::Slider* procMimo::slider(const QString& objectName) const { return findChild<platform::Slider*>(objectName); }

// ---------------------------------------------------------------------------------------------------------------
// Load

void procMimo::loadRunSettings() {
    // The base handles the settings held in the constants, which describe one loop. What follows
    // adds the second loop and replaces the limits with those of the model.
    SimulationWindow::loadRunSettings();
    RunState& r = run();
    ShellState& sh = shell();
    ControllersState& cs = controllers();
    // The second loop's defaults and the fixed limits of the state record.
    el(PS::NoiseSpan2) = 0.0;
    // As in the first loop, these ranges hold only until limitsFromModel runs further down.
    r.LowAlarm2 = 1;
    r.HiAlarm2 = 99;
    r.SetPoint2Min = 0;
    r.SetPoint2Max = 100;
    r.Dist2Min = 0;
    r.Dist2Max = 100;
    // These elements are the commit limits named in mimoEntryBoxes. limitsFromModel changes the
    // run's ranges but not these.
    for (int e : {PS::Disturbance1Min, PS::SetPointLimit1Min, PS::Disturbance2Min, PS::SetPointLimit2Min})
        el(e) = 0.0;
    for (int e : {PS::Disturbance1Max, PS::SetPointLimit1Max, PS::Disturbance2Max, PS::SetPointLimit2Max})
        el(e) = 100.0;
    // The step needs a value before ComputeIntegrationStep, which takes the present step as one of
    // its inputs.
    el(PS::IntegrationStep) = 1.0;
    el(PS::SampleTime) = el(PS::IntegrationStep);

    // The model the user built last, or the program's default model, goes to the library.
    if (!sh.KeepModelMimo)
        Startup::SetMimoModelDefaults();
    // Works on a copy: SETMIMO receives a writable pointer, and whatever it might change stays out
    // of the stored model.
    MimoModelRecord m = cs.StoredMimoModel;
    SETMIMO(m.data());
    files().describeProcessModel();
    limitsFromModel(m);
    // The start values are passed as output 1, process variable 1, output 2, process variable 2.
    // The value column in setUpSliders indexes this order.
    setUpSliders(m, {m(MM::Var1StartRow, MM::COColumn), m(MM::Var1StartRow, MM::PVColumn),
                     m(MM::Var2StartRow, MM::COColumn), m(MM::Var2StartRow, MM::PVColumn)});
    ComputeIntegrationStep();
    // Repeated because the line above may have changed the step, and the sample time has to equal
    // it.
    el(PS::SampleTime) = el(PS::IntegrationStep);
}

// Takes the run's limits from the model's range rows. Set points may use the whole range of the
// process variable, while the alarms sit 1 % inside each end: a range of 200 to 400 gives alarms
// at 202 and 398.
void procMimo::limitsFromModel(const MimoModelRecord& m) {
    RunState& r = run();
    auto alarms = [&m](int minRow, int maxRow, double& lo, double& hi, double& spMin, double& spMax) {
        const double a = m(minRow, MM::PVColumn), b = m(maxRow, MM::PVColumn);
        hi = b - (b - a) * 0.01;
        lo = a + (b - a) * 0.01;
        spMax = b;
        spMin = a;
    };
    alarms(MM::Var1MinRow, MM::Var1MaxRow, r.LowAlarm1, r.HiAlarm1, r.SetPoint1Min, r.SetPoint1Max);
    alarms(MM::Var2MinRow, MM::Var2MaxRow, r.LowAlarm2, r.HiAlarm2, r.SetPoint2Min, r.SetPoint2Max);
    // Disturbances use the model's range as it stands, without a margin.
    r.Dist1Min = m(MM::Var1MinRow, MM::DColumn);
    r.Dist1Max = m(MM::Var1MaxRow, MM::DColumn);
    r.Dist2Min = m(MM::Var2MinRow, MM::DColumn);
    r.Dist2Max = m(MM::Var2MaxRow, MM::DColumn);
}

void procMimo::setUpSliders(const MimoModelRecord& m, const std::array<double, 4>& values) {
    struct Setup {
        const char* name;
        int column, variable;
        const char* scaleSource;
        int value; // index into values; -1: the bar keeps its value
    };
    // A set point bar copies the scale of its process variable's bar, so that the two can be
    // compared by eye. The process variable must therefore come before the set point in this list.
    const Setup setups[] = {
        {"SliderU1", MM::COColumn, 1, "SliderU1", 0},   {"SliderY1", MM::PVColumn, 1, "SliderY1", 1},
        {"SliderSP1", MM::PVColumn, 1, "SliderY1", -1}, {"SliderU2", MM::COColumn, 2, "SliderU2", 2},
        {"SliderY2", MM::PVColumn, 2, "SliderY2", 3},   {"SliderSP2", MM::PVColumn, 2, "SliderY2", -1}};
    for (const Setup& s : setups) {
        platform::Slider* bar = slider(QString::fromLatin1(s.name));
        const int minRow = s.variable == 1 ? MM::Var1MinRow : MM::Var2MinRow;
        // Relies on the maximum row following the minimum row directly in the model record.
        bar->setRange(m(minRow, s.column), m(minRow + 1, s.column));
        const platform::Slider* source = slider(QString::fromLatin1(s.scaleSource));
        bar->setScale(source->lower(), source->upper());
        // The set point bars have index -1 and are skipped; without this test the cast would turn
        // -1 into a huge index.
        if (s.value >= 0)
            bar->setValue(values[static_cast<std::size_t>(s.value)]);
        // One division is the scale's span over the number of divisions: a scale of 0 to 100 with
        // 10 divisions steps by 10.
        bar->setDivisionStep((source->upper() - source->lower()) / source->divisionCount());
    }
}

// Uses the window's current model and the present step, and overwrites that step with the result.
// Callers that need the sample time to match must copy it afterwards, as loadRunSettings does.
void procMimo::ComputeIntegrationStep() {
    el(PS::IntegrationStep) = mimostep::ComputeIntegrationStep(CurrentMimoModel_, shell().SolutionMethodFraction,
                                                               el(PS::IntegrationStep), library_)
                                  .step;
}

// The controller types go into local variables because MIMO takes their addresses.
void procMimo::initialiseProcess() {
    // Time 0: the library initialises the model from its start values; the types are those before the
    // controllers load.
    double t1 = Controller1().GetControllerType();
    double t2 = Controller2().GetControllerType();
    MIMO(run().ProcessState.data(), &t1, &t2);
}

// The base call comes first, so that the import records are reset from the definitions it has
// loaded.
void procMimo::loadControllers() {
    SimulationWindow::loadControllers();
    // The import records start from the present definitions: a file that leaves a cell out keeps its value.
    resetImportRecords();
    controllers().Imported.ImportedModel = controllers().StoredMimoModel;
}

void procMimo::setUpChart() {
    // The first touch of the strip-chart view creates and loads it; it draws the pair's data.
    launcher().instance(ModuleId::MimoStrip);
    plot::StripChartData& d = windowRun().chartData();
    mimoviews::setUpPairChart(d);
    // A reload (the restart with program defaults) finds the strip-chart view made: its mark follows the span.
    if (frmMimoStrip* s = strip())
        s->showHistoryMark();
}

void procMimo::arrangeDisplay() {
    // The base arranges the display first; the settings below then apply to bars and panels that
    // already have their places.
    SimulationWindow::arrangeDisplay();
    for (const char* s : {"SliderSP1", "SliderSP2"})
        slider(QString::fromLatin1(s))->setTrackShares(0.8, 0.9);
    showEquationPanels();
    // The clock starts at 0 and the first step plots a point.
    el(PS::SimTime) = 0.0;
    run().ClockOffset = el(PS::SimTime);
    blankVisibleLabels(windowRun().chartData(), "0");
    NextPlotTime() = el(PS::SimTime);
    // Comes last, so that the displays show the time and values set above.
    UpdateGUI();
}

// ---------------------------------------------------------------------------------------------------------------
// Layout

TwRect procMimo::chartRect(double, double) const { return TwRect{0, constants().chartTop, 0, 0}; }

void procMimo::placeDesk(const TwRect&, double innerW, double innerH) {
    // The desk is the board's size and holds it at its origin; it is centred across the window and stands at the
    // window's middle, but at least 216 twips below the toolbar (maximized: at the window's height / 2 less the
    // desk's height / 1.8). Where that would put a part of the diagram under the status bar, the desk moves up as
    // far as the toolbar; a desk wider than the window sticks to its left edge.
    SchematicBoard* b = board();
    // The board has to be grown before its geometry is read, as the desk takes its size from it.
    growBoard();
    const TwRect board = toTwRect(b->geometry());
    const double deskW = board.W, deskH = board.H;
    // In a window 15000 wide a board of 10935 starts at 7500 - 5467.5 = 2032.5. In one 9000 wide
    // the result would be negative and becomes 0.
    const double left = std::max(0.0, innerW / 2 - deskW / 2);
    double top;
    if (form::stateOf(*this) == FormState::Maximized) {
        top = form::presentOuterRectTw(*this).H / 2 - deskH / 1.8;
    } else {
        const double c = innerH / 2 - deskH / 2;
        const double t = frame::kToolbarH + 216;
        top = c >= t ? c : t;
    }
    // QRect's bottom() is the last row inside the rectangle, so 1 is added to get the edge below
    // it.
    const double partsBottom = twips::fromPixels(boardParts().bottom() + 1);
    const double floor = innerH - frame::kStatusBarH;
    // The order of the two limits decides who wins in a low window: the desk is first lifted off
    // the status bar, then pushed back below the toolbar, even if its lower part is then covered.
    if (top + partsBottom > floor)
        top = floor - partsBottom;
    top = std::max(top, static_cast<double>(frame::kToolbarH));
    QWidget* desk = b->parentWidget();
    placeTw(desk, TwRect{left, top, deskW, deskH});
    desk->setVisible(true);
}

void procMimo::placeClock(const TwRect&) {
    // Uses the planned place of the last equation panel, which is right only after ArrangeDrawing
    // has filled the plan. If the panel is not in the plan, the clock stays where it is.
    const TwRect* panel = plan_.find(QStringLiteral("HelperFrame(5)"));
    if (!panel)
        return;
    QLabel* clock = clockLabel();
    const TwRect c = toTwRect(clock->geometry());
    // Centred under the panel with a gap of 52 twips; the clock keeps its own size.
    placeTw(clock, TwRect{panel->L + panel->W / 2 - c.W / 2, panel->T + panel->H + 52, c.W, c.H});
}

void procMimo::LoadButtonPictures() {
    mimoviews::drawDiagramPictures(*this, plan_);
    // The model blocks get a fixed size in the plan, replacing the design size. ArrangeDrawing
    // reads it from there, so the wires end at the edges of the blocks as drawn.
    for (QToolButton* p : Process) {
        TwRect& r = plan_.at(p);
        r.W = 1001.7;
        r.H = 492.9;
    }
    // The feed-forward marks only this view carries.
    for (int j = 0; j < 2; ++j) {
        auto* p = findChild<PicturePanel*>(QStringLiteral("imgFeedForward(%1)").arg(j));
        BitmapTransparency::DrawTransparentBitmap(3007, *p);
        plan_.fitPicture(p);
    }
    plan_.apply();
}

// Collects the present size of each part and lets mimodiagram::arrange work out all places from
// them. A name the plan does not hold keeps its design size. It has to run after
// LoadButtonPictures, or the wires would be laid out for the wrong picture sizes.
void procMimo::ArrangeDrawing() {
    // The sizes as loaded, the places from the layout rule.
    std::map<std::string, mimodiagram::Box> sizes;
    for (const auto& [name, s] : mimodiagram::designSizes()) {
        const TwRect* r = plan_.find(qs(name));
        sizes[name] = r ? mimodiagram::Box{0, 0, r->W, r->H} : s;
    }
    mimoviews::applyDiagram(mimodiagram::arrange(sizes), *board(), plan_);
}

// ---------------------------------------------------------------------------------------------------------------
// Display

void procMimo::UpdateGUI() {
    // Both views, this one first; the finest clock shows three decimals here.
    const frmMimoStrip* s = strip();
    // The second entry is null while the strip-chart view does not exist.
    mimoviews::showValues({&valueControls(), s ? &s->valueControls() : nullptr}, "###0.0##");
}

// Moves the bars to the numbers in the boxes and labels rather than to the state record, so
// UpdateGUI has to run first for them to be current. The set point bars read txtSetPoint1 and
// txtSetPoint2 in DMC mode too, when another pair of boxes is used for entry.
void procMimo::AnimateDrawing() {
    // The bars show the values as displayed (one decimal).
    auto number = [](const QString& text) { return CommonProc::ToNumber(text.toStdString()); };
    slider(QStringLiteral("SliderU1"))->setValue(number(entryBox(QStringLiteral("txtU1"))->text()));
    slider(QStringLiteral("SliderY1"))->setValue(number(lblY1->text()));
    slider(QStringLiteral("SliderSP1"))->setValue(number(entryBox(QStringLiteral("txtSetPoint1"))->text()));
    slider(QStringLiteral("SliderU2"))->setValue(number(entryBox(QStringLiteral("txtU2"))->text()));
    slider(QStringLiteral("SliderY2"))->setValue(number(lblY2->text()));
    slider(QStringLiteral("SliderSP2"))->setValue(number(entryBox(QStringLiteral("txtSetPoint2"))->text()));
}

// Finds the rule for the named bar and writes its value to the state record if the rule lists the
// event. A name without a rule changes nothing.
void procMimo::sliderEvent(const QString& name, SliderEvent event) {
    // Each event writes its element; some through the value's shortest text read back.
    struct Rule {
        const char* slider;
        int element;
        bool onClick, onDrag, onRelease;
        bool textOnDrag, textOnRelease;
    };
    // The process variable bars react to a release but not to a drag, so an unfinished movement
    // does not disturb the value.
    static const Rule rules[] = {
        {"SliderSP1", PS::SetPoint1, true, true, true, false, true},
        {"SliderSP2", PS::SetPoint2, false, true, true, false, true},
        {"SliderU1", PS::ControllerOutput1, false, true, true, false, false},
        {"SliderU2", PS::ControllerOutput2, false, true, true, false, false},
        {"SliderY1", PS::ProcessVariable1, false, false, true, false, true},
        {"SliderY2", PS::ProcessVariable2, false, false, true, false, true},
    };
    for (const Rule& r : rules) {
        if (name != QLatin1String(r.slider))
            continue;
        const bool fires = event == SliderEvent::Click  ? r.onClick
                           : event == SliderEvent::Drag ? r.onDrag
                                                        : r.onRelease;
        if (!fires)
            return;
        // A click on the bar converts as a release does.
        const bool viaText = event == SliderEvent::Drag ? r.textOnDrag : r.textOnRelease;
        const double v = slider(name)->value();
        // Dragging SliderSP1 stores the bar's raw value; letting it go stores the number that its
        // shortest text stands for.
        el(r.element) = viaText ? CommonProc::ToNumber(numtext::shortest(v)) : v;
        return;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Controller-mode display

mimomode::Settings procMimo::modeSettings(bool modelViewCopy) const {
    // Works the settings out afresh from both controllers at each call, so no stored mode can fall
    // out of step with them.
    const RunState& r = run();
    return mimomode::settingsFor(Controller1().GetControllerType(), Controller2().GetControllerType(),
                                 r.Controller1Description[0], r.Controller2Description[0], modelViewCopy);
}

// Applies one set of settings to a view, finding the parts by name. The same code serves this
// window and the strip-chart view: names that a view lacks are passed over.
void procMimo::applyModeSettings(QWidget& view, const mimomode::Settings& s) {
    auto widget = [&view](const QString& n) { return view.findChild<QWidget*>(n); };
    auto* board = view.findChild<SchematicBoard*>();
    // A name may belong to a widget or to a line of the board. Lines are not widgets, so they are
    // tried second, through the board.
    auto show = [&](std::initializer_list<const char*> names, bool on) {
        for (const char* n : names) {
            const QString name = QString::fromLatin1(n);
            if (QWidget* w = widget(name))
                w->setVisible(on);
            else if (board && board->findLine(name))
                board->setLineVisible(name, on);
        }
    };
    auto box = [&](const char* name, bool editable) {
        auto* e = view.findChild<QLineEdit*>(QString::fromLatin1(name));
        if (!e)
            return;
        // A locked box leaves the tab order but takes a click's focus, so the keys typed next reach no box.
        e->setReadOnly(!editable);
        e->setFocusPolicy(editable ? Qt::StrongFocus : Qt::ClickFocus);
        kit::setColours(e, editable ? kit::kBrightWhite : kit::kButtonFace, kit::kBlack);
    };
    box("txtU1", s.u1Editable);
    box("txtU2", s.u2Editable);
    // Each loop's block, arrows and wires are switched as one group; its riser has a flag of its
    // own, as it can differ from the rest.
    show({"Image1(0)", "PicArrow(0)", "lineWire1(0)", "imgArrow(4)", "Line8(0)", "lineWire2(0)", "imgArrow(2)"},
         s.loop1Drawing);
    show({"Line7(0)"}, s.loop1Riser);
    show({"Image1(1)", "PicArrow(1)", "lineWire1(1)", "imgArrow(9)", "Line8(1)", "lineWire2(1)", "imgArrow(8)"},
         s.loop2Drawing);
    show({"Line7(1)"}, s.loop2Riser);
    show({"txtSetPoint1", "lblSetPoint(0)"}, s.setPoint1);
    show({"txtSetPoint2", "lblSetPoint(1)"}, s.setPoint2);
    // Both menus of a loop have an output entry with index 2, and the two are enabled or disabled
    // together.
    for (const auto& [items, on] :
         {std::pair{std::array{"mnuFloatingProc1(2)", "mnuParametersProc1(2)"}, s.loop1OutputItems},
          std::pair{std::array{"mnuFloatingProc2(2)", "mnuParametersProc2(2)"}, s.loop2OutputItems}})
        for (const char* n : items)
            if (auto* a = view.findChild<QAction*>(QString::fromLatin1(n)))
                a->setEnabled(on);
    // The flag is optional: without a value the controller buttons keep the visibility they have.
    // The DMC group below works the same way.
    if (s.controllerBlocks)
        show({"cmdController1", "cmdController2"}, *s.controllerBlocks);
    if (s.dmcDrawing)
        show({"cmdDMC", "txtSetpointDMC1", "txtSetpointDMC2", "lblSetPointDMC(0)", "lblSetPointDMC(1)",
              "PicArrowDMC(0)", "PicArrowDMC(1)", "lineWireDMC(0)", "lineWireDMC(1)", "imgArrowDMC(0)",
              "imgArrowDMC(1)", "lnDMC(0)", "lnDMC(1)", "lnDMC(2)", "lnDMC(3)", "lnDMC(4)", "lnDMC(5)"},
             *s.dmcDrawing);
    // Hidden in each mode, whatever the settings say.
    show({"imgFeedForward(0)", "imgFeedForward(1)"}, false);
    // The output wires stay solid in every state.
    if (board)
        for (const char* n : {"Line1(3)", "Line11", "Line12", "Line1(2)", "Line5", "Line6"})
            if (board->findLine(QString::fromLatin1(n)))
                board->line(QString::fromLatin1(n)).dotted = false;
    // The strip-chart view's output captions ("CO1", "CO2") keep their texts.
    if (qobject_cast<procMimo*>(&view)) {
        if (auto* l = view.findChild<QLabel*>(QStringLiteral("LabelU(0)")))
            l->setText(qs(s.labelU1));
        if (auto* l = view.findChild<QLabel*>(QStringLiteral("LabelU(1)")))
            l->setText(qs(s.labelU2));
    }
    // The sliders: a handle or a display; the set point yellow with its arrow, or grey.
    auto outputSlider = [&view](const char* n, bool handle) {
        // With the handle off, the bar is disabled as well, so it shows the output but takes no
        // mouse input.
        if (auto* sl = view.findChild<platform::Slider*>(QString::fromLatin1(n))) {
            sl->setEnabled(handle);
            sl->setHandle(handle);
        }
    };
    auto setPointSlider = [&view](const char* n, bool yellow) {
        if (auto* sl = view.findChild<platform::Slider*>(QString::fromLatin1(n))) {
            // Colour and use go together: a yellow pointer can be moved, a grey one belongs to a
            // disabled bar and has a smaller mark.
            sl->setEnabled(yellow);
            sl->setPointerColor(yellow ? QColor(255, 255, 0) : QColor(128, 128, 128));
            sl->setPointerPicture(yellow ? 1509 : 0);
            sl->setPointerSize(yellow ? 0.1 : 0.04);
        }
    };
    outputSlider("SliderU1", s.sliderU1Handle);
    outputSlider("SliderU2", s.sliderU2Handle);
    setPointSlider("SliderSP1", s.sliderSP1Yellow);
    setPointSlider("SliderSP2", s.sliderSP2Yellow);
    // Line visibility and style are plain data of the board, so a repaint is needed to show the
    // changes.
    if (board)
        board->update();
}

void procMimo::showLoopModes() { showPairModes(modeSettings()); }

void procMimo::showPairModes(const mimomode::Settings& s) {
    applyModeSettings(*this, s);
    // The strip-chart view gets the same settings object, so the two cannot show different modes.
    // The test covers the time before that view is made.
    if (frmMimoStrip* st = strip())
        applyModeSettings(*st, s);
    // An output its loop's controller drives carries no forcing signal: the table goes to the library once.
    SignalTable& t = run().SignalSettings;
    // Only the mode of the output's own row is cleared; signals on set points and disturbances go
    // on.
    if (s.cancelCO1)
        t(SS::CO1, SS::Mode) = 0;
    if (s.cancelCO2)
        t(SS::CO2, SS::Mode) = 0;
    if (s.cancelCO1 || s.cancelCO2)
        SignalGenerator::handOver(PK::CustomMimo, t);
}

// Taken from the same settings as the drawing, so caption and diagram agree on the mode.
QString procMimo::controllerCaption() const { return qs(modeSettings().caption); }

// ---------------------------------------------------------------------------------------------------------------
// Equation panels

void procMimo::showEquationPanels() {
    for (int i = 0; i < 6; ++i) {
        // The equation is filled in before the panel is shown, so no empty panel appears.
        cmdButtonHelper(i);
        HelperFrame[static_cast<std::size_t>(i)].frame->show();
    }
}

// Writes the equation of one model into its panel. Index 0 to 5 is the panel, and the model record
// keeps that model in column Index + 1: panel 4, the first disturbance model, reads column 5.
void procMimo::cmdButtonHelper(int Index) {
    // Index goes straight into arrays of six, so anything outside 0 to 5 is ignored.
    if (Index < 0 || Index > 5)
        return;
    const MimoModelRecord& m = CurrentMimoModel_;
    const int c = Index + 1;
    // The parameters are fetched through a function that reads the low-level rows, so the panel
    // shows the model at its low level.
    const equation::Params e = equation::paramsOf(
        m(MM::FormRow, c), [&](int param) { return m(MM::levelRow(MM::Low, param), c); }, m(MM::IntegratorRow, c));
    HelperFrame[static_cast<std::size_t>(Index)].show(e, QString::fromLatin1(kPanelInput[Index]),
                                                      QString::fromLatin1(kPanelHeading[Index]));
}

void registerMimo(Launcher& l) {
    // Loading this window also asks the launcher for ModuleId::MimoStrip in setUpChart, so that
    // view has to be registered before the first Mimo window is created.
    l.registerWindow(ModuleId::Mimo, [] {
        auto* w = new procMimo;
        w->Form_Load();
        return w;
    });
}

} // namespace corvane
