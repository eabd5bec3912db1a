/*
 * Runs the window of a jacketed stirred reactor in two forms, a single loop or a cascade, chosen
 * once at construction from the shell's CascadeMode. The tables built at the top (entry boxes,
 * commits, menus, loops) go through windowConstants to the SimulationWindow base, which drives the
 * window from them. The process values live in shared elements reached through el() and run(),
 * which the load steps fill and the display methods read. The drawing's parts are registered in
 * parts_; later methods read their places into a schematic, let the reactor functions change it,
 * and apply it back to the board.
 */
#include "procCSTR.h"

#include "BitmapTransparency.h"
#include "Controller.h"
#include "HistoryHandOver.h"
#include "Launcher.h"
#include "NumericEntry.h"
#include "Pictures.h"
#include "PlottingFunctions.h"
#include "Process.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "QtText.h"
#include "ReactorDisplay.h"
#include "ReactorProfile.h"
#include "SchematicBoard.h"
#include "Seams.h"
#include "SignalGenerator.h"
#include "StartupDefaults.h"
#include "StripChart.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

namespace corvane {

using kit::el;

namespace {

// Two spellings on purpose: label texts built here use the one without a space, the unit fields
// (DUnit, YUnit, designUUnit) the one with it.
const QString kDegC = QStringLiteral("\u00B0C");
const QString kDegSpaceC = QStringLiteral("\u00B0 C");

// The cascade's secondary output wire: a dotted line down the left edge from the valve's stem, then along the
// bottom edge into the secondary controller's side.
class ShapeFrame : public QWidget {
  public:
    // The widget covers the whole rectangle though it draws only two edges, so mouse events have
    // to pass through to whatever lies beneath it.
    explicit ShapeFrame(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (!p.isActive())
            return;
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        // Shrunk by one pixel at the right and bottom: in a widget of 100 by 50 the line runs from
        // (0,0) down to (0,48) and across to (98,48).
        const QRect r = rect().adjusted(0, 0, -1, -1);
        p.drawPolyline(QPolygon({r.topLeft(), r.bottomLeft(), r.bottomRight()}));
    }
};

// The four boxes: the disturbance, the loop-1 set point, the secondary set point and the valve signal (the single
// loop's output, the secondary's output in the cascade).
std::vector<EntryRow> reactorBoxes(bool cascade) {
    // The limits are handed over as functions, not numbers, so a box follows limits that change
    // after these rows are built.
    EntryRow dist = entryRow(
        "txtDist", PS::Disturbance1, [] { return run().Dist1Min; }, [] { return run().Dist1Max; }, SS::D1,
        "Disturbance", runUnit(&RunState::DUnit));
    dist.cancel = EntryRow::Cancel::OnEnterOrCommit;

    EntryRow sp = entryRow(
        "txtSetPoint", PS::SetPoint1, [] { return run().SetPoint1Min; }, [] { return run().SetPoint1Max; }, SS::SP1,
        "Set Point", runUnit(&RunState::YUnit));
    sp.use = EntryRow::Use::AutomaticOnly;
    sp.cancel = EntryRow::Cancel::OnEnter;

    EntryRow sp2 = entryRow("txtSetPoint2", PS::SecondarySetPoint, elementLimit(PS::SetPointLimit2Min),
                            elementLimit(PS::SetPointLimit2Max), SS::SP2, "Set Point", runUnit(&RunState::YUnit));
    // The dialog takes its range from the run state, the row itself from the SetPointLimit2
    // elements. The two are filled in different load steps, initialiseProcess and loadRunSettings,
    // so changing one leaves the other as it was.
    sp2.dialogMin = [] { return run().SetPoint2Min; };
    sp2.dialogMax = [] { return run().SetPoint2Max; };
    // Typed into only while the primary is manual; its dialog then refuses while the secondary is manual too.
    sp2.use = EntryRow::Use::ManualOnly;
    // The row's loop counts from 0, so this is the primary, while loopIsManual counts from 1:
    // loopIsManual(2) below asks about the secondary.
    sp2.loop = 0;
    if (cascade)
        sp2.dialogRefuses = [] { return loopIsManual(2); };
    sp2.keysLockedWhenAutomatic = true;
    sp2.cancel = EntryRow::Cancel::Never;

    EntryRow u =
        entryRow("txtU", PS::ControllerOutput1, elementLimit(PS::ControllerOutput1Min),
                 elementLimit(PS::ControllerOutput1Max), SS::CO1, "Controller Output", runUnit(&RunState::UUnit));
    // The cascade's box shows the valve and stores the secondary output, which the valve takes at the next sample.
    if (cascade)
        u.storeElement = PS::ControllerOutput2;
    // The valve can be typed in only while the controller that drives it is manual: the secondary
    // (loop 1) in the cascade, the only controller (loop 0) otherwise.
    u.use = EntryRow::Use::ManualOnly;
    u.loop = cascade ? 1 : 0;
    u.keysLockedWhenAutomatic = true;
    u.cancel = EntryRow::Cancel::OnEnterOrCommit;
    return {dist, sp, sp2, u};
}

// Picks the boxes to commit by controller mode. In the cascade with both loops manual, the valve
// is committed; with the secondary automatic and the primary manual, the secondary set point; with
// both automatic, the primary set point. The disturbance row carries no condition in either form.
std::vector<CommitRow> reactorCommits(bool cascade) {
    // The inner lambda keeps its own copy of the loop number and asks for the mode when it is
    // called, so the rows follow later mode changes.
    const auto manual = [](int loop) { return [loop] { return loopIsManual(loop); }; };
    std::vector<CommitRow> rows;
    if (cascade) {
        rows.push_back({QStringLiteral("txtU"), manual(2), PS::ControllerOutput2, PS::ControllerOutput1Min,
                        PS::ControllerOutput1Max, QStringLiteral("Controller Output")});
        rows.push_back({QStringLiteral("txtSetPoint2"), [] { return !loopIsManual(2) && loopIsManual(1); },
                        PS::SecondarySetPoint, PS::SetPointLimit2Min, PS::SetPointLimit2Max,
                        QStringLiteral(" Secondardary Set Point")});
    } else {
        rows.push_back({QStringLiteral("txtU"), manual(1), PS::ControllerOutput1, PS::ControllerOutput1Min,
                        PS::ControllerOutput1Max, QStringLiteral("Controller Output")});
    }
    // Shared by both forms, since loop 1 is the single loop's controller or the cascade's primary.
    rows.push_back({QStringLiteral("txtSetPoint"), [] { return !loopIsManual(1); }, PS::SetPoint1,
                    PS::SetPointLimit1Min, PS::SetPointLimit1Max, QStringLiteral("Primary Set Point")});
    rows.push_back({QStringLiteral("txtDist"),
                    {},
                    PS::Disturbance1,
                    PS::Disturbance1Min,
                    PS::Disturbance1Max,
                    QStringLiteral("Disturbance")});
    return rows;
}

// The cascade primary's output is the secondary set point: it is changed through the secondary set point's dialog,
// which needs the secondary running.
void primaryOutputRule(SimulationWindow& w, bool cascade) {
    // With a single loop the output is the valve signal itself, so its own dialog opens. Only the
    // cascade needs the detour, because there txtU shows what the secondary sends to the valve.
    if (!cascade) {
        w.entryDblClick(QStringLiteral("txtU"));
    } else if (loopIsManual(2)) {
        platform::MsgBox(QStringLiteral("Controller Output of the primary controller cannot\n"
                                        "be changed when the secondary controller is in manual mode"),
                         platform::MsgButtons::OK, platform::MsgIcon::Information, QString(), &w);
    } else {
        w.entryDblClick(QStringLiteral("txtSetPoint2"));
    }
}

// The Tasks items and their popup twins; the single loop shows the primary's items under plain captions and hides
// the secondary's.
std::vector<MenuRow> reactorMenus(SimulationWindow& w, bool cascade) {
    // The action keeps only the pointer to the box name and runs long after this function has
    // returned, so pass string literals.
    auto dbl = [&w](const char* box) { return [&w, box] { w.entryDblClick(QString::fromLatin1(box)); }; };
    auto noise = [](int element) { return [element] { GeneralFunctions::AskMeasurementNoise(el(element)); }; };
    // The ten characters skipped are "Primary:" and its two spaces: "Primary:  Change &Set Point"
    // becomes "Change &Set Point". A caption passed here must therefore start with exactly that
    // prefix; trimming also drops the blank at the end of the noise caption.
    auto caption = [cascade](const char* c) {
        return cascade ? QString::fromUtf8(c) : QString::fromUtf8(c + 10).trimmed();
    };
    // Mnemonics unique in each menu (the strip-chart history submenu takes H); Ctrl+C opens the (primary)
    // controller dialog, as in the other single-loop windows.
    std::vector<TaskRow> table = {
        {1, 4, caption("Primary:  Change Measurement &Noise "), {}, noise(PS::NoiseSpan1)},
        {2, 5, caption("Primary:  Change Controller &Output"), {}, [&w, cascade] { primaryOutputRule(w, cascade); }},
        {3, 6, caption("Primary:  Change &Set Point"), {}, dbl("txtSetPoint")},
        {4,
         7,
         caption("Primary:  Change &Controller/Tuning"),
         {},
         [&w] { w.cmdController_Click(); },
         true,
         QKeySequence(Qt::CTRL | Qt::Key_C)},
        {5, 8, {}, {}, {}},
        {6, 9, QStringLiteral("Secondary:  Change &Measurement Noise"), {}, noise(PS::SetPoint2)},
        {7, 10, QStringLiteral("Secondary:  Change Controller O&utput"), {}, dbl("txtU")},
        {8, 11, QStringLiteral("Secondary:  Change Set &Point"), {}, dbl("txtSetPoint2")},
        {9, 12, QStringLiteral("Secondary:  Change Controller/&Tuning"), {}, [&w] { w.cmdController2_Click(); }},
        {10, 13, {}, {}, {}},
        {11, 14, QStringLiteral("Change Process &Disturbance"), {}, dbl("txtDist")},
    };
    // The single loop hides rows 6 to 10, which are the four secondary items and the blank row
    // after them. Blank row 5 stays, so the disturbance item is still set apart from the
    // controller items.
    for (TaskRow& t : table)
        t.visible = cascade || t.task < 6 || t.task > 10;
    return SimulationWindow::caseStudyTaskMenus(w, table);
}

Loop reactorLoop1(bool cascade) {
    // Stored controller, keep-values flag and defaults initialiser must all belong to the same
    // form; a mix would load one form's settings into the other's controller.
    Loop l = SimulationWindow::singleLoop(cascade ? &ControllersState::CascadePrimaryController
                                                  : &ControllersState::CSTRController,
                                          cascade ? &ShellState::KeepValuesCascade : &ShellState::KeepValuesCSTR,
                                          cascade ? Startup::SetCascadeCSTRDefaults : Startup::SetCSTRDefaults);
    l.loadBiasElement = PS::ControllerOutput1;
    // The cascade primary opens its dialog with the secondary measurement as its bias while manual; its output is
    // the secondary set point, a temperature.
    l.biasElement = cascade ? PS::ProcessVariable2 : PS::ControllerOutput1;
    l.outputElement = cascade ? PS::SecondarySetPoint : PS::ControllerOutput1;
    // Goes with outputElement: a temperature when the output is the secondary set point, a
    // percentage when it drives the valve.
    l.designUUnit = cascade ? kDegSpaceC : QStringLiteral("%");
    l.multipleControllers = cascade;
    l.copiesActionToElement1 = true;
    return l;
}

// Built from a bare Loop and not from singleLoop, so each element has to be named here. The
// keep-values flag and the defaults initialiser are the ones the cascade primary uses, so the two
// loops share them.
Loop reactorLoop2() {
    Loop l;
    // Stores the accessor function, not a controller object; the controller is looked up when the
    // loop is used.
    l.controller = &Controller2;
    l.stored = &ControllersState::CascadeSecondaryController;
    l.keepValues = &ShellState::KeepValuesCascade;
    l.implementPending = &ShellState::ImplementPending2;
    l.defaultsInitialiser = Startup::SetCascadeCSTRDefaults;
    l.setPointElement = PS::SecondarySetPoint;
    l.pvElement = PS::ProcessVariable2;
    l.disturbanceElement = PS::Disturbance2;
    l.outputElement = PS::ControllerOutput2;
    l.outputMinElement = PS::ControllerOutput2Min;
    l.outputMaxElement = PS::ControllerOutput2Max;
    l.biasElement = PS::ControllerOutput2;
    // Differs from biasElement, but initialiseProcess copies ControllerOutput1 into
    // ControllerOutput2, so both give the same valve position at that point.
    l.loadBiasElement = PS::ControllerOutput1;
    l.multipleControllers = true;
    l.button = QStringLiteral("cmdController2");
    l.describeIndex = 1;
    l.editsSecondaryLoop = true;
    l.continueAutomatic = QStringLiteral("txtSetPoint2");
    return l;
}

} // namespace

// Called while the base is still being constructed, so it can work only from its argument and the
// global state, never from members of the window. The lambdas stored in the result take cascade by
// value because they outlive this call.
SimulationWindow::Constants procCSTR::windowConstants(bool cascade) {
    Constants k;
    k.processKind = cascade ? PK::CascadeReactor : PK::Reactor;
    k.sampleTime = Startup::kReactorSampleTime;
    k.integrationStep = 1.0;
    k.noiseSpan = 0.1;
    k.LowAlarm1 = 35.0;
    k.HiAlarm1 = 100.0;
    // These ranges appear again as elements in loadRunSettings (20 to 120 for the set points, 20
    // to 60 for the disturbances); change both places together. The alarms at 35 and 100 lie
    // inside the set point range, so a set point can be entered beyond either of them.
    k.SetPoint1Min = 20.0;
    k.SetPoint1Max = 120.0;
    k.Dist1Min = 20.0;
    k.Dist1Max = 60.0;
    k.DUnit = kDegSpaceC;
    k.UUnit = QStringLiteral("%");
    k.YUnit = kDegSpaceC;
    k.processName =
        cascade ? QStringLiteral("Cascade Jacketed Reactor") : QStringLiteral("Single Loop Jacketed Reactor");
    k.iconResource = 3004;
    k.helpContext = cascade ? 70 : 60;
    k.module = ModuleId::CSTR;
    // The nominal state, written out again in restartProcess and, for 92.0 and 42.0, in
    // stripChartStarts. If the numbers drift apart, the chart and the process start from different
    // values.
    k.restartPV = 92.0;
    k.restartCO = 42.0;
    k.restartD = 50.0;
    // The order counts: the primary is loop 0 and the secondary loop 1, the numbers used by the
    // entry rows and by controllerButton(1).
    k.loops = {reactorLoop1(cascade)};
    if (cascade)
        k.loops.push_back(reactorLoop2());
    // Lists the controllers of both forms, whichever of the two the window was opened in.
    k.manualAtUnload = {&ControllersState::CSTRController, &ControllersState::CascadePrimaryController,
                        &ControllersState::CascadeSecondaryController};
    k.clearedAtUnload = &ShellState::CascadeMode;
    k.automaticEndsOutputSignal = !cascade;
    k.continueRows = reactorCommits(cascade);
    // Runs when called, so it sees the process state of that moment. The cascade passes the
    // nominal jacket temperature 75.6, the single loop its present controller output; the single
    // loop then sets channels 2, 3 and 5 to 50.0 after the fill, so that these values stand.
    k.prefillChannels = [cascade] {
        TrendChannels c{};
        if (cascade) {
            reactorChannels(run().ProcessState, 75.6, c);
        } else {
            reactorChannels(run().ProcessState, el(PS::ControllerOutput1), c);
            c[2] = c[3] = c[5] = 50.0;
        }
        return c;
    };
    k.pvFormat = "##0.0";
    k.spFormat = "##0.0";
    k.chartLayout = cascade ? PlottingFunctions::StripLayout::Cascade : PlottingFunctions::StripLayout::SingleLoop;
    k.chartWidthShare = 0.45;
    k.chartYieldsToBoard = true;
    k.chartGap = 12;
    k.captionPanels = 3;
    k.captionsShareLeft = true;
    // Three caption panels exist in both forms, but the single loop gives rows for two only;
    // LoadButtonPictures hides the third.
    if (cascade)
        k.captionRows = {{1.0 / 6, true, 0.0}, {3.4 / 6, false, 0.0}, {5.2 / 6, false, 0.0}};
    else
        k.captionRows = {{0.25, true, 0.0}, {0.75, false, 0.0}};
    k.plotMaximized = false;
    k.tabOrder = {QStringLiteral("txtDist"),        QStringLiteral("txtU"),        QStringLiteral("txtSetPoint2"),
                  QStringLiteral("cmdController2"), QStringLiteral("txtSetPoint"), QStringLiteral("cmdController")};
    k.menus = [cascade](SimulationWindow& w) { return reactorMenus(w, cascade); };
    k.entryBoxes = [cascade] { return reactorBoxes(cascade); };
    // The tick's profile is the window's own (the cascade's reads and writes PrimaryOutput): see the constructor.
    return k;
}

procCSTR::procCSTR(QWidget* parent)
    : SimulationWindow(windowConstants(shell().CascadeMode), parent), cascade_(shell().CascadeMode) {
    setObjectName(QStringLiteral("procCSTR"));
    // Stays null in a window without a chart, and the profile is then built with no chart data to
    // feed.
    plot::StripChartData* chart = hasChart() ? &stripChart().data() : nullptr;
    auto row = [this] { files().appendLiveDataRow(); };
    // Set here and not in windowConstants because the cascade's profile works on the member
    // PrimaryOutput, which does not exist yet when the constants are built.
    simulation().profile() =
        cascade_ ? cascadeProfile(PrimaryOutput, chart, row) : reactorSingleLoopProfile(chart, row);
    SchematicBoard* b = board();
    const reactor::Schematic d = reactor::designSchematic();
    placeTw(b->parentWidget(), TwRect{5210, 585, d.deskW, d.deskH});
    placeTw(b, TwRect{d.board.L, d.board.T, d.board.W, d.board.H});
    placeTw(imgYLabel1, TwRect{72, 1000, 720, 2880});
    placeTw(imgYLabel2, TwRect{72, 3000, 720, 1680});
    placeTw(imgYLabel3, TwRect{72, 4500, 720, 1680});

    // The names matter beyond drawing: showControllerMode and ArrangeDrawing look up lineWire1 on
    // the board by this name.
    for (const auto& [name, seg] : d.lines) {
        const QString n = QString::fromStdString(name);
        if (name == "lineWire1")
            b->addDottedLine(n, seg.X1, seg.Y1, seg.X2, seg.Y2);
        else
            b->addLine(n, seg.X1, seg.Y1, seg.X2, seg.Y2, name == "Line5" || name == "Line7");
    }
    // Each name asked for must be present in the design schematic, as at() does not supply a
    // default place. A new part therefore needs its box there first.
    auto box = [&d](const char* name) {
        const reactor::Box& r = d.boxes.at(name);
        return TwRect{r.L, r.T, r.W, r.H};
    };
    imgCSTR = picture("imgCSTR", box("imgCSTR"));
    imgValve1 = picture("imgValve1", box("imgValve1"));
    imgArrow1 = picture("imgArrow1", box("imgArrow1"));
    imgArrow2 = picture("imgArrow2", box("imgArrow2"));
    picArrow = picture("picArrow", box("picArrow"));
    picArrow1 = picture("picArrow1", box("picArrow1"));
    picArrow2 = picture("picArrow2", box("picArrow2"));
    picArrow3 = picture("picArrow3", box("picArrow3"));
    imgConstraint = picture("imgConstraint", box("imgConstraint"));
    imgFeedForward2 = picture("imgFeedForward2", box("imgFeedForward2"));
    imgDistFeedForward = picture("imgDistFeedForward", box("imgDistFeedForward"));
    imgStirrer = picture("imgStirrer", box("imgStirrer"));
    imgStirrer->setFrameStyle(QFrame::NoFrame);
    // showControllerMode sets picArrow3 only in the cascade, so this line is what keeps it hidden
    // in the single loop. The other two are shown or hidden there on each call.
    picArrow3->hide();
    imgConstraint->hide();
    imgFeedForward2->hide();

    Wire2 = make<ShapeFrame>(b, QStringLiteral("Wire2"), box("Wire2"));
    parts_.add("Wire2", Wire2, box("Wire2"));
    lblJacketInBox = make<QWidget>(b, QStringLiteral("lblJacketInBox"), box("lblJacketInBox"));
    parts_.add("lblJacketInBox", lblJacketInBox, box("lblJacketInBox"));
    // A child of lblJacketInBox and not of the board, so its position counts from that box's
    // corner. The text is replaced in showControllerMode.
    lblJacketIn =
        kit::smallCaption(lblJacketInBox, "lblJacketIn", box("lblJacketIn"), QStringLiteral("Cooling Jacket Temp (C)"));
    parts_.add("lblJacketIn", lblJacketIn, box("lblJacketIn"));

    Label6 = caption("Label6", box("Label6"), QStringLiteral("Reactant Feed"));
    lblAux = kit::valueLabel(b, "lblAux", box("lblAux"));
    Label5 = caption("Label5", box("Label5"), QStringLiteral("Secondary Temp"), true);
    lblUManip1 = kit::valueLabel(b, "lblUManip1", box("lblUManip1"));
    LabelU = caption("LabelU", box("LabelU"), QStringLiteral("Flow  (L/min)"), true);
    Label2 = caption("Label2", box("Label2"), QStringLiteral("Jacket Outlet"));
    lblY = kit::valueLabel(b, "lblY", box("lblY"));
    SensorLabel = caption("SensorLabel", box("SensorLabel"), QStringLiteral("      Primary Temp"), true);
    lblAux2 = kit::valueLabel(b, "lblAux2", box("lblAux2"));
    Label7 = caption("Label7", box("Label7"), QStringLiteral("Conversion (%)"), true);
    lblSetPoint = caption("lblSetPoint", box("lblSetPoint"), QStringLiteral("Set Point ( C)"));
    lblSetPoint2 = caption("lblSetPoint2", box("lblSetPoint2"), QStringLiteral("Set Point  ( C)"));
    lblCO1 = caption("lblCO1", box("lblCO1"), QStringLiteral("Controller Output (%)"));
    labelCOPri = caption("labelCOPri", box("labelCOPri"), QStringLiteral("Controller Output (") + kDegC + ")");
    // Unlike the captions, which caption() registers itself, these labels come straight from the
    // kit and have to be added to parts_ here. Their object names serve as keys into the design,
    // so the two must match.
    for (QLabel* v : {lblAux, lblUManip1, lblY, lblAux2}) {
        const std::string name = v->objectName().toStdString();
        parts_.add(name, v, box(name.c_str()));
    }

    // The boxes and the buttons, made by the base.
    txtSetPoint2 = entryBox(QStringLiteral("txtSetPoint2"));
    // Only registered here: without an entry in parts_, a box would not follow when the schematic
    // is applied.
    for (const char* name : {"txtDist", "txtSetPoint", "txtSetPoint2", "txtU"}) {
        parts_.add(name, entryBox(QString::fromLatin1(name)), box(name));
    }
    parts_.add("cmdController", cmdController, box("cmdController"));
    // A second controller button is not there in each form, hence the null test here and in
    // LoadButtonPictures.
    if (QAbstractButton* c2 = controllerButton(1))
        parts_.add("cmdController2", c2, box("cmdController2"));
}

// Makes the panel on the board and registers it under the same name, so that the arranging code
// can find and move it. Use this rather than creating a panel directly.
PicturePanel* procCSTR::picture(const char* name, const TwRect& r) {
    auto* p = make<PicturePanel>(board(), QString::fromLatin1(name), r);
    parts_.add(name, p, r);
    return p;
}

QLabel* procCSTR::caption(const char* name, const TwRect& r, const QString& text, bool rightAligned) {
    QLabel* l = kit::smallCaption(board(), name, r, text);
    if (rightAligned)
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    parts_.add(name, l, r);
    return l;
}

// The search covers nested children as well, so lblJacketIn is found inside its box; an unknown
// name gives null.
QWidget* procCSTR::part(const QString& objectName) const { return findChild<QWidget*>(objectName); }

// ---------------------------------------------------------------------------------------------------------------
// Load steps.

void procCSTR::loadRunSettings() {
    // The base goes first, so that the values set below stand over whatever it has set.
    SimulationWindow::loadRunSettings();
    run().EditingSecondaryLoop = 0;
    // The jacket temperature's noise span, and the limits of both loops' boxes.
    el(PS::SetPoint2) = 0.1;
    // Typed entries and commits are checked against these elements. Both loops get the same
    // limits.
    el(PS::SetPointLimit1Min) = el(PS::SetPointLimit2Min) = 20.0;
    el(PS::SetPointLimit1Max) = el(PS::SetPointLimit2Max) = 120.0;
    el(PS::Disturbance1Min) = el(PS::Disturbance2Min) = 20.0;
    el(PS::Disturbance1Max) = el(PS::Disturbance2Max) = 60.0;
}

void procCSTR::initialiseProcess() {
    SimulationWindow::initialiseProcess();
    el(PS::NoiseSpan2) = 0.1;
    // Order matters in this chain: the secondary output takes the primary element's value, and the
    // second manipulated flow then takes it from there.
    el(PS::ControllerOutput2) = el(PS::ControllerOutput1);
    el(PS::ManipulatedFlow2) = el(PS::ControllerOutput2);
    // The secondary's measurement and set point, set further down, both start at 75.6, so that
    // loop begins with no error.
    el(PS::ProcessVariable2) = 75.6;
    el(PS::Disturbance2) = el(PS::Disturbance1);
    el(PS::SecondarySetPoint) = 75.6;
    // The manual primary's output follows the secondary set point, from the load on: a primary switched to a law
    // before the first sample then starts from the output the window shows.
    PrimaryOutput = el(PS::SecondarySetPoint);
    run().SetPoint2Min = el(PS::ControllerOutput1Min);
    run().SetPoint2Max = el(PS::ControllerOutput1Max);
}

void procCSTR::setSignalDefaults() {
    // Hands over the elements as they stand at the time of the call, so their starting values have
    // to be in place before this runs.
    SignalGenerator::SetSignalDefaults(el(PS::ControllerOutput1), el(PS::Disturbance1), el(PS::SetPoint1), 0.0,
                                       el(PS::SecondarySetPoint), 0.0);
}

std::array<double, 4> procCSTR::stripChartStarts(bool restart) const {
    // The cascade's axes 0, 2 and 1 start at the reactor's, the valve's and the jacket's nominal values.
    if (cascade_)
        return {92.0, 42.0, 75.6, 0.0};
    // In the single loop the controller output comes first, then the reactor temperature: the
    // nominal 92.0 at load, but the element's present value on a restart. The cascade above
    // returns the same numbers in both cases.
    return {el(PS::ControllerOutput1), restart ? el(PS::ProcessVariable1) : 92.0, 0.0, 0.0};
}

void procCSTR::restartProcess() {
    // The process is stepped both before and after the nominal values are written. The writes
    // replace what the first step left in these elements, and the second step then works from the
    // restart state.
    Process::StepProcess(run().ProcessState);
    el(PS::ProcessVariable1) = el(PS::SetPoint1) = 92.0;
    el(PS::ControllerOutput1) = 42.0;
    el(PS::Disturbance1) = 50.0;
    el(PS::SecondarySetPoint) = 75.6;
    // The secondary's output and measurement are reset only when that loop exists, while its set
    // point is reset in both forms.
    if (cascade_) {
        el(PS::ControllerOutput2) = 42.0;
        el(PS::ProcessVariable2) = 75.6;
    }
    Process::StepProcess(run().ProcessState);
}

// ---------------------------------------------------------------------------------------------------------------
// Display.

void procCSTR::UpdateGUI() {
    // A forced valve is reported as the secondary output.
    if (cascade_ && run().SignalSettings(SS::CO1, SS::Mode) != 0)
        el(PS::ControllerOutput2) = el(PS::ControllerOutput1);
    // Comes after the copy above, so that what is shown and the stored secondary output agree
    // while the valve is forced.
    showSingleLoopValues(lblY, lblAux, lblUManip1);
    setTextIfChanged(lblAux2, kit::fmt(el(PS::AuxValue2), "##0.0"));
    // With 75.6 the text is three blanks and four characters, seven in all, before padTo8 gets it.
    setTextIfChanged(txtSetPoint2, padTo8(QStringLiteral("   ") + kit::fmt(el(PS::SecondarySetPoint), "##0.0")));
}

void procCSTR::AnimateDrawing() {
    // The picture depends on simulated time, so the stirrer stands still while that time does. A
    // result of 0 means keep the present picture.
    if (const int n = reactor::stirrerPicture(el(PS::SimTime)))
        imgStirrer->setPicture(n, true);
}

QString procCSTR::controllerCaption() const {
    const RunState& r = run();
    return qs(reactor::controllerCaption(cascade_, r.Controller1Description[0], r.Controller2Description[0]));
}

void procCSTR::showConstraintPicture(short pictureId) { drawConstraintPicture(*imgConstraint, pictureId); }

// reactor::presentation decides what each mode shows from the form, both controller types and the
// constraint flag; this method only carries that out on the widgets. A change to what a mode
// displays belongs there.
void procCSTR::showControllerMode(short t) {
    // The second controller is asked for its type only in the cascade; the single loop passes 0.
    const short t2 = cascade_ ? Controller2().GetControllerType() : 0;
    const reactor::Presentation p = reactor::presentation(cascade_, t, t2, controllers().DMCConstraintsOn != 0);
    SchematicBoard* b = board();
    lblJacketIn->setText(QStringLiteral("Cooling\nJacket Inlet\nTemp (") + kDegC + QLatin1Char(')'));
    if (cascade_) {
        b->setLineVisible(QStringLiteral("lineWire1"), false);
        labelCOPri->setText(QStringLiteral("Controller\nOutput (") + kDegC + QLatin1Char(')'));
    } else {
        b->setLineVisible(QStringLiteral("lineWire1"), p.lineWire1);
    }
    picArrow->setVisible(p.picArrow);
    // In the single loop the presentation can ask for this arrow to be left alone, and it then
    // keeps the visibility of the previous mode. The cascade sets it each time.
    if (cascade_ || !p.picArrow1Unchanged)
        picArrow1->setVisible(p.picArrow1);
    if (cascade_) {
        picArrow2->setVisible(p.picArrow2);
        picArrow3->setVisible(p.picArrow3);
        Wire2->setVisible(p.Wire2);
        labelCOPri->setVisible(p.labelCOPri);
    }
    txtSetPoint->setVisible(p.txtSetPoint.visible);
    lblSetPoint->setVisible(p.lblSetPoint);
    // An empty caption means no change, so the label keeps its present text instead of going
    // blank.
    if (!p.lblSetPointCaption.empty())
        lblSetPoint->setText(qs(p.lblSetPointCaption));
    txtSetPoint2->setVisible(p.txtSetPoint2.visible);
    lblSetPoint2->setVisible(p.lblSetPoint2);
    if (!p.lblSetPoint2Caption.empty())
        lblSetPoint2->setText(qs(p.lblSetPoint2Caption));
    SensorLabel->setText(qs(p.SensorLabel));
    LabelU->setText(qs(p.LabelU));
    Label5->setText(qs(p.Label5));
    // Each secondary command sits in two menus under different indexes, 7 and 10 for the output, 8
    // and 11 for the set point, which are the first two numbers of its row in reactorMenus.
    // Renumbering a row there means changing it here too.
    for (auto [group, index, on] : {std::tuple{"mnuParameters", 7, p.secondaryOutputItems},
                                    std::tuple{"mnuFloating1", 10, p.secondaryOutputItems},
                                    std::tuple{"mnuParameters", 8, p.secondarySetPointItems},
                                    std::tuple{"mnuFloating1", 11, p.secondarySetPointItems}})
        if (QAction* a = menuItem(QStringLiteral("%1(%2)").arg(QLatin1String(group)).arg(index)))
            a->setEnabled(on);
    using BitmapTransparency::DrawTransparentBitmap;
    // The picture is drawn before the panel is fitted, since the fit depends on the picture it
    // holds.
    DrawTransparentBitmap(p.distFeedForwardPicture, *imgDistFeedForward);
    parts_.plan().fitPicture(imgDistFeedForward);
    imgDistFeedForward->show();
    imgFeedForward2->setVisible(p.feedForward2Picture != 0);
    // Picture number 0 stands for no picture: the panel has just been hidden, and there is nothing
    // to draw or fit.
    if (p.feedForward2Picture != 0) {
        DrawTransparentBitmap(p.feedForward2Picture, *imgFeedForward2);
        parts_.plan().fitPicture(imgFeedForward2);
    }
    imgConstraint->setVisible(p.constraint);
    // Done last, after the pictures are fitted, because it starts from the places the parts have
    // now and moves them for the manual or automatic state of each loop.
    if (cascade_) {
        reactor::Schematic s = schematic();
        reactor::placeCascadeModes(s, t == CA::Manual, t2 == CA::Manual);
        parts_.apply(s, *board());
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Pictures and the schematic.

void procCSTR::LoadButtonPictures() {
    using BitmapTransparency::DrawTransparentBitmap;
    cmdController->setIcon(platform::pictureIcon(1403));
    cmdController->setIconSize(QSize(26, 26));
    kit::TwPlan& plan = parts_.plan();
    // A reference into the plan, so setting the size here changes the planned place; the widget
    // itself follows at plan.apply() below.
    TwRect& c = plan.at(cmdController);
    c.W = c.H = kit::kControllerDisc;
    if (QAbstractButton* c2 = controllerButton(1)) {
        c2->setIcon(platform::pictureIcon(1403));
        c2->setIconSize(QSize(28, 28));
        TwRect& r = plan.at(c2);
        // The second disc is 6 percent larger than the first, so it follows any change to
        // kControllerDisc.
        r.W = r.H = 1.06 * c.W;
    }
    const std::pair<PicturePanel*, int> pictures[] = {{imgConstraint, 1514}, {imgCSTR, 2014},   {imgValve1, 1201},
                                                      {imgArrow1, 1505},     {picArrow2, 1507}, {picArrow3, 1515},
                                                      {picArrow1, 3535},     {picArrow, 1507},  {imgArrow2, 1505}};
    // Panels take their size from their pictures, so a new picture number can change the space a
    // part occupies.
    for (const auto& [panel, number] : pictures) {
        DrawTransparentBitmap(number, *panel);
        plan.fitPicture(panel);
    }
    // The first two axis captions exist in a version for each form; the third belongs to the
    // cascade alone and is hidden otherwise.
    DrawTransparentBitmap(cascade_ ? 3594 : 1015, *imgYLabel1);
    DrawTransparentBitmap(cascade_ ? 3596 : 1017, *imgYLabel2);
    DrawTransparentBitmap(3597, *imgYLabel3);
    imgYLabel3->setVisible(cascade_);
    plan.apply();
}

// Returns a separate copy of the present layout. Changes to it reach the board only when the
// caller passes it to parts_.apply.
reactor::Schematic procCSTR::schematic() const { return parts_.read(*board(), reactor::designSchematic()); }

void procCSTR::ArrangeDrawing() {
    // The load puts the reactor at its place first; everything else is arranged around it.
    parts_.plan().move(imgCSTR, 640, 480);
    // Read after the move above, so that the arrangement starts from the reactor's new place.
    reactor::Schematic s = schematic();
    reactor::arrange(s, cascade_);
    SchematicBoard* b = board();
    parts_.apply(s, *b);
    // A reference to the board's own line, styled after apply so that it reflects the line's state
    // once the schematic is in place.
    BoardLine& wire1 = b->line(QStringLiteral("lineWire1"));
    wire1.widthPx = 1;
    // Black while the line is dotted, as the constructor made it, and yellow once it is solid.
    wire1.color = wire1.dotted ? QColor(0, 0, 0) : QColor(255, 255, 0);
    // The second axis caption stands under the first.
    const TwRect c1 = kit::tw(imgYLabel1);
    // Only the left edge is taken from the first caption; the second keeps its own height on the
    // window.
    kit::move(imgYLabel2, c1.L, kit::tw(imgYLabel2).T);
}

// ---------------------------------------------------------------------------------------------------------------
// The plot window.

void procCSTR::handOverToPlotWindow() {
    // The base's hand-over serves the single loop. The cascade has five traces to name, a PV and a
    // CO for each loop and the disturbance, and its own history matching.
    if (!cascade_) {
        SimulationWindow::handOverToPlotWindow();
        return;
    }
    handOverTwoLoopPlot(PlottingFunctions::MatchHistoryWindowCascade,
                        {QStringLiteral("Primary PV"), QStringLiteral("Primary CO"), QStringLiteral("Secondary PV"),
                         QStringLiteral("Secondary CO"), QStringLiteral("Disturbance")});
}

void registerCSTR(Launcher& l) {
    // The maker runs each time the window is opened and the constructor reads CascadeMode then, so
    // the flag has to be set before the launcher opens it. Form_Load is called only after
    // construction, because virtual calls made from the base constructor would not reach
    // procCSTR's load steps.
    l.registerWindow(ModuleId::CSTR, [] {
        auto* w = new procCSTR;
        w->Form_Load();
        return w;
    });
}

} // namespace corvane
