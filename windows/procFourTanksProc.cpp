/*
 * Sets up the window that simulates four coupled tanks with two control loops. windowConstants
 * collects settings, limits, tables and callbacks in one record, which the base class receives
 * before any of this window's widgets exist. The constructor then puts gauges, pictures, captions
 * and boxes on the board at their design places and enters them by name in parts_, whose plan the
 * later steps share. LoadButtonPictures fits that plan to the pictures, ArrangeDrawing lays the
 * schematic out from it, and showControllerMode corrects two places in it for the chosen
 * controllers. While the simulation runs, UpdateGUI and AnimateDrawing only read process-state
 * elements and show them.
 */
#include "procFourTanksProc.h"

#include "BitmapTransparency.h"
#include "Gauge.h"
#include "HistoryHandOver.h"
#include "Launcher.h"
#include "MIMOProcess.h"
#include "MultiTankLayout.h"
#include "Pictures.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "SchematicBoard.h"
#include "SchematicKit.h"
#include "StartupDefaults.h"
#include "StripChart.h"
#include "TwoLoopProfile.h"
#include "TwoLoopTables.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QToolButton>
#include <string>
#include <vector>

namespace corvane {

namespace {

// One record names everything that differs for this process. The loop table and the entry boxes
// are both built from it in windowConstants, so a title or a box name changed here reaches both of
// them.
TwoLoopNames multiTankNames() {
    TwoLoopNames n;
    n.stored1 = &ControllersState::FourTanksController1;
    n.stored2 = &ControllersState::FourTanksController2;
    n.keepValues = &ShellState::KeepValuesFourTanks;
    n.defaults = Startup::SetFourTanksDefaults;
    n.dist1Box = QStringLiteral("txtDist1");
    n.dist2Box = QStringLiteral("txtDist2");
    n.dist1Title = n.dist1CommitName = QStringLiteral("Disturbance 1");
    n.setPoint1Title = QStringLiteral("Set Point 1");
    n.setPoint2Title = QStringLiteral("Set Point 2");
    n.output1Title = QStringLiteral("Controller Output 1");
    n.output2Title = QStringLiteral("Controller Output 2");
    n.ownModelCaption = {QStringLiteral("Level 1 response to CO1"), QStringLiteral("Level 2 response to CO2")};
    n.otherModelCaption = {QStringLiteral("Level 1 response to CO2"), QStringLiteral("Level 2 response to CO1")};
    // Loop 2's dialog seeds nothing: after Done the dialog writes the cell, after Cancel the load reads 0 as 1.
    n.designValueSeed = {100.0, 0.0};
    return n;
}

// The Tasks items and their popup twins (the popup's item k + 3); one disturbance per tank. The mnemonics differ
// from each other and from the popup's Pause and Continue and the Tasks menu's History.
std::vector<MenuRow> multiTankMenus(SimulationWindow& w) {
    // Shorthands for the table below. The loop index counts from 0, so tuning(0) belongs to Tank 1
    // and tuning(1) to Tank 2.
    auto dbl = [&w](const char* box) { return entryDialogTask(w, box); };
    auto tuning = [&w](int loop) { return controllerTask(w, loop); };
    const auto noise = askNoiseTask;
    // Row 6 (popup item 9) has neither text nor task; it stands between the two tanks' groups. It
    // still uses up a number, which is why Tank 2 starts at 7 and 10.
    const std::vector<TaskRow> tasks = {
        {1, 4, QStringLiteral("Tank 1:  Change Measurement &Noise"), {}, noise(PS::NoiseSpan1)},
        {2, 5, QStringLiteral("Tank 1:  Change Controller &Output"), {}, dbl("txtU1")},
        {3, 6, QStringLiteral("Tank 1:  Change &Set Point"), {}, dbl("txtSetPoint1")},
        {4, 7, QStringLiteral("Tank 1:  Change Controller/&Tuning"), {}, tuning(0)},
        {5, 8, QStringLiteral("Tank 1:  Change &Disturbance"), QStringLiteral("Tank 1:  Change &Disturbance "),
         dbl("txtDist1")},
        {6, 9, {}, {}, {}},
        {7, 10, QStringLiteral("Tank 2:  Change &Measurement Noise"),
         QStringLiteral("Tank 2:  Change &Measurement Noise "), noise(PS::NoiseSpan2)},
        {8, 11, QStringLiteral("Tank 2:  Change Controller O&utput"), {}, dbl("txtU2")},
        {9, 12, QStringLiteral("Tank 2:  Change S&et Point"), {}, dbl("txtSetPoint2")},
        {10, 13, QStringLiteral("Tank 2:  Change Cont&roller/Tuning"), {}, tuning(1)},
        {11, 14, QStringLiteral("Tank 2:  Change D&isturbance"), QStringLiteral("Tank 2:  Change D&isturbance "),
         dbl("txtDist2")},
    };
    return twoLoopMenus(w, tasks);
}

// Given both to k.modelStep and to the profile, so that the two advance the same model.
void stepTanks(ProcessStateRecord& ps) { MIMOProcess::StepProcess(ps); }

} // namespace

// Static because its result is an argument of the base constructor: no window exists yet while it
// runs. Whatever needs the window is therefore stored as a function that receives it later, as
// with menus and profile.
SimulationWindow::Constants procFourTanksProc::windowConstants() {
    Constants k;
    k.processKind = PK::MultiTank;
    k.sampleTime = Startup::kMultiTankSampleTime;
    k.integrationStep = 0.1;
    k.noiseSpan = 0.02;
    // The alarm limits lie inside the set-point range of 0.1 to 10. A set point of 9.8 is within
    // its range, yet a level that reaches it is above the high alarm limit of 9.5.
    k.LowAlarm1 = 0.5;
    k.HiAlarm1 = 9.5;
    k.SetPoint1Min = 0.1;
    k.SetPoint1Max = 10;
    k.Dist1Min = 0;
    k.Dist1Max = 4;
    k.DUnit = QStringLiteral("L/min");
    k.UUnit = QStringLiteral("%");
    k.YUnit = QStringLiteral("m");
    k.processName = QStringLiteral("Multi-Tank Process");
    k.helpContext = 90;
    k.module = ModuleId::FourTanks;
    k.modelStep = stepTanks;
    // Loop 2 repeats loop 1's alarm, set-point and disturbance limits; only its noise span
    // differs, 0.01 against 0.02. Nothing ties the two sets together, so a limit meant for both
    // tanks has to be changed in both places.
    SecondLoopSettings s;
    s.noiseSpan2 = 0.01;
    // The model's first call replaces these start values and CO ranges with its own.
    s.SP1 = s.SP2 = 2.25;
    s.CO1Min = s.CO2Min = 1;
    s.CO1Max = s.CO2Max = 8;
    s.LowAlarm2 = 0.5;
    s.HiAlarm2 = 9.5;
    s.SetPoint2Min = 0.1;
    s.SetPoint2Max = 10;
    s.hasDisturbance2 = true;
    s.Dist2Min = 0;
    s.Dist2Max = 4;
    k.secondLoop = s;
    const TwoLoopNames names = multiTankNames();
    k.loops = twoLoopLoops(names);
    // Captures names by value: the local record is gone by the time the window asks for its entry
    // boxes.
    k.entryBoxes = [names] { return twoLoopEntryBoxes(names); };
    k.oneDMCForBothLoops = true;
    k.menus = multiTankMenus;
    // One strip-chart point every StripDecimation steps: the history spans scale with the step.
    k.historyMinutes = twoLoopHistoryMinutes(k.integrationStep);
    k.prefillChannels = [] { return twoLoopPrefill(true); };
    k.chartLayout = PlottingFunctions::StripLayout::MultiLoop;
    k.chartWidthShare = 0.45;
    k.chartYieldsToBoard = true;
    k.chartTop = 585 + 216;
    k.captionPanels = 4;
    k.captionRows = twoLoopCaptionRows(50.0);
    k.clockForm = ClockForm::Minutes;
    k.automaticEndsOutputSignal = false;
    // Each loop restarts with its level equal to its set point, 3.45 in loop 1 and 3.25 in loop 2,
    // so neither controller starts with an error to correct. A changed level needs the same change
    // in its set point to keep this.
    k.restartValues = {{PS::ProcessVariable1, 3.45},  {PS::SetPoint1, 3.45},       {PS::ControllerOutput1, 61.5},
                       {PS::Disturbance1, 1.0},       {PS::Disturbance2, 1.0},     {PS::SetPoint2, 3.25},
                       {PS::ControllerOutput2, 61.5}, {PS::ProcessVariable2, 3.25}};
    k.restartBoxes = {
        {QStringLiteral("txtU1"), PS::ControllerOutput1}, {QStringLiteral("txtU2"), PS::ControllerOutput2},
        {QStringLiteral("lblY1"), PS::ProcessVariable1},  {QStringLiteral("lblY2"), PS::ProcessVariable2},
        {QStringLiteral("txtDist1"), PS::Disturbance1},   {QStringLiteral("txtDist2"), PS::Disturbance2}};
    k.restartTime = 0.1;
    k.restartControllerDt = 1.0;
    // Each set point has two rows on the same element, one for the box beside its own controller
    // and one for the DMC box, so whichever box is visible shows the current value. lblAux2 reads
    // SecondarySetPoint, which in this process holds a flow: its caption on the board is F
    // (L/min).
    k.valueRows = {
        {QStringLiteral("lblY1"), PS::ProcessVariable1, "##0.00", false, 0},
        {QStringLiteral("lblY2"), PS::ProcessVariable2, "##0.00", false, 1},
        {QStringLiteral("lblAux"), PS::AuxValue5, "##0.0"},
        {QStringLiteral("lblAux2"), PS::SecondarySetPoint, "##0.0"},
        {QStringLiteral("lblUManip1"), PS::ManipulatedFlow1, "##0.0"},
        {QStringLiteral("lblUManip2"), PS::ManipulatedFlow2, "##0.0"},
        {QStringLiteral("txtU1"), PS::ControllerOutput1, "##0.0", true},
        {QStringLiteral("txtU2"), PS::ControllerOutput2, "##0.0", true},
        {QStringLiteral("txtDist1"), PS::Disturbance1, "  ##0.0", true},
        {QStringLiteral("txtDist2"), PS::Disturbance2, "  ##0.0", true},
        {QStringLiteral("txtSetPoint1"), PS::SetPoint1, "  ##0.00", true},
        {QStringLiteral("txtSetpointDMC1"), PS::SetPoint1, "  ##0.00", true},
        {QStringLiteral("txtSetPoint2"), PS::SetPoint2, "  ##0.00", true},
        {QStringLiteral("txtSetpointDMC2"), PS::SetPoint2, "  ##0.00", true},
    };
    // Hidden boxes and the output box of an automatic loop drop out of the chain by themselves.
    k.tabOrder = {QStringLiteral("txtU1"),           QStringLiteral("txtU2"),          QStringLiteral("txtSetPoint1"),
                  QStringLiteral("cmdController1"),  QStringLiteral("txtSetPoint2"),   QStringLiteral("cmdController2"),
                  QStringLiteral("txtDist1"),        QStringLiteral("txtDist2"),       QStringLiteral("cmdDMC"),
                  QStringLiteral("txtSetpointDMC2"), QStringLiteral("txtSetpointDMC1")};
    // Called with the finished window. Without a strip chart the profile gets a null data pointer
    // instead of the chart's data. The row callback keeps a reference to the window, so the
    // profile must not outlive it.
    k.profile = [](SimulationWindow& w) {
        return twoLoopProfile(multiTankRules(), stepTanks, w.hasChart() ? &w.stripChart().data() : nullptr,
                              [&w] { w.files().appendLiveDataRow(); });
    };
    return k;
}

// The base constructor has already made the board, the axis captions, the controller buttons and
// the entry boxes from the constants. The body only places those and adds what is special to this
// schematic.
procFourTanksProc::procFourTanksProc(QWidget* parent) : SimulationWindow(windowConstants(), parent) {
    setObjectName(QStringLiteral("procFourTanksProc"));
    SchematicBoard* b = board();
    placeTw(b, TwRect{0, 0, 5715, 5595});
    placeTw(imgYLabel1, TwRect{0, 1000, 165, 690});
    const multitank::Schematic d = multitank::designSchematic();
    // Turns a box of the layout code into a TwRect. A widget's name is also its key in the design
    // layout, so the two spellings must agree, index in brackets included.
    auto design = [&d](const char* name) {
        const multitank::Box& r = d.at(name);
        return TwRect{r.L, r.T, r.W, r.H};
    };
    // Pipes and measurement wires solid (the measurement wires thinner), the output and DMC wires dotted; all
    // beneath the gauges, which cover the pipe ends inside the tanks.
    for (const std::string& name : multitank::lineNames()) {
        // The end points start as zeros because a line gets its real course from the arranged
        // schematic, which ArrangeDrawing applies to the board.
        const QString n = QString::fromStdString(name);
        if (multitank::isDotted(name))
            b->addDottedLine(n, 0, 0, 0, 0);
        else
            b->addLine(n, 0, 0, 0, 0, false, multitank::isMeasurementWire(name) ? 1 : 2);
    }
    // AnimateDrawing pairs levels with gauges by position, so this order (upper tanks, then lower
    // tanks) must match the order of its element list.
    const char* const tanks[] = {"TopTank(0)", "TopTank(1)", "BottomTank(0)", "BottomTank(1)"};
    for (std::size_t i = 0; i < tanks_.size(); ++i) {
        tanks_[i] = make<platform::Gauge>(b, QString::fromLatin1(tanks[i]), design(tanks[i]));
        // With no focus policy neither Tab nor a click moves the focus to a gauge, so an entry box
        // being edited keeps it.
        tanks_[i]->setFocusPolicy(Qt::NoFocus);
        addGauge(tanks_[i]);
        parts_.add(tanks[i], tanks_[i], design(tanks[i]));
    }
    // LoadButtonPictures lists the same 22 names with their picture numbers. A panel added here
    // needs a row there, or it stays without a picture; a row there without a panel here finds no
    // widget to draw on.
    for (const char* name :
         {"imgControlValve1", "imgControlValve2", "imgArrow1",   "imgArrow2(0)", "PicArrowDMC(0)", "PicArrowDMC(1)",
          "imgNorthArrow",    "imgWestArrow",     "img4(0)",     "imgArrow2(1)", "imgArrow(0)",    "imgArrow3(0)",
          "img4(1)",          "imgArrow2(2)",     "imgArrow(1)", "imgArrow3(1)", "imgArrow3(2)",   "imgArrow3(3)",
          "imgArrow3(4)",     "imgArrow3(5)",     "imgBreak(0)", "imgBreak(1)"})
        parts_.add(name, make<PicturePanel>(b, QString::fromLatin1(name), design(name)), design(name));
    cmdDMC = make<QToolButton>(b, QStringLiteral("cmdDMC"), design("cmdDMC"));
    cmdDMC->setText(QStringLiteral("DMC"));
    using K = BoardItem::Kind;
    // The places are left empty and filled in by name below. Existing marks controls the base
    // class has already made, which are only placed here; captions and values are created.
    const std::vector<BoardItem> items{
        {K::Caption, "LabelU1", {}, "F1 (L/min)"},
        {K::Value, "lblUManip1", {}},
        {K::Caption, "LabelU2", {}, "F2 (L/min)"},
        {K::Value, "lblUManip2", {}},
        {K::Caption, "lblContOut1", {}, "CO1 (%)"},
        {K::Existing, "txtU1", {}},
        {K::Caption, "lblContOut2", {}, "CO2  (%)"},
        {K::Existing, "txtU2", {}},
        {K::Existing, "cmdController1", {}},
        {K::Existing, "cmdController2", {}},
        {K::Caption, "lblSetPoint1", {}, "Set Point 1"},
        {K::Existing, "txtSetPoint1", {}},
        {K::Caption, "lblSetpoint2", {}, "Set Point 2"},
        {K::Existing, "txtSetPoint2", {}},
        {K::Caption, "SensorLabel", {}, "Level 1 (m)"},
        {K::Value, "lblY1", {}},
        {K::Caption, "LabelY2", {}, "Level 2 (m)"},
        {K::Value, "lblY2", {}},
        {K::Caption, "Label6(0)", {}, "F (L/min)"},
        {K::Value, "lblAux", {}},
        {K::Caption, "Label6(1)", {}, "F (L/min)"},
        {K::Value, "lblAux2", {}},
        {K::Caption, "LabelDist(0)", {}, "D1 (L/min)"},
        {K::Existing, "txtDist1", {}},
        {K::Caption, "LabelDist(2)", {}, "(Disturbance)"},
        {K::Caption, "LabelDist(1)", {}, "D2 (L/min)"},
        {K::Existing, "txtDist2", {}},
        {K::Caption, "LabelDist(3)", {}, "(Disturbance)"},
        {K::Caption, "lblSetPointDMC(0)", {}, "Set Point 1"},
        {K::Existing, "txtSetpointDMC1", {}},
        {K::Existing, "txtSetpointDMC2", {}},
        {K::Caption, "lblSetPointDMC(1)", {}, "Set Point 2"},
    };
    std::vector<BoardItem> placed = items;
    for (BoardItem& i : placed)
        i.at = design(i.name);
    placeBoardItems(b, placed);
    // Has to follow placeBoardItems, because the lookup by objectName finds captions and values
    // only once they have been created. A name that matches no child of the board would enter a
    // null widget in parts_.
    for (const BoardItem& i : placed)
        parts_.add(i.name, b->findChild<QWidget*>(QString::fromLatin1(i.name)), i.at);
    // The DMC button is not among the board items, so it is entered by hand; otherwise the
    // arrangement could not move it.
    parts_.add("cmdDMC", cmdDMC, design("cmdDMC"));
    connect(cmdDMC, &QToolButton::clicked, this, [this] { cmdDMC_Click(); });
}

// The cast is not checked, so the name must be one of those the constructor made as a
// PicturePanel. A box or caption name would yield a pointer of the wrong type.
PicturePanel* procFourTanksProc::panel(const char* name) const {
    return static_cast<PicturePanel*>(parts_.widget(name));
}

// Draws each picture first and then fits the panel's planned place to it. ArrangeDrawing starts
// from these places, so pictures have to be loaded before the schematic is arranged.
void procFourTanksProc::LoadButtonPictures() {
    using BitmapTransparency::DrawTransparentBitmap;
    setControllerPictures(*this, 1404, &parts_.plan());
    DrawTransparentBitmap(3850, *imgYLabel1);
    DrawTransparentBitmap(3851, *imgYLabel2);
    DrawTransparentBitmap(3852, *imgYLabel3);
    DrawTransparentBitmap(3853, *imgYLabel4);
    const std::pair<const char*, int> pictures[] = {
        {"imgControlValve1", 1201}, {"imgControlValve2", 1201}, {"imgArrow1", 3942},     {"imgArrow2(0)", 3942},
        {"PicArrowDMC(0)", 3942},   {"PicArrowDMC(1)", 3942},   {"imgNorthArrow", 1506}, {"imgWestArrow", 1506},
        {"img4(0)", 1202},          {"imgArrow2(1)", 1501},     {"imgArrow(0)", 1505},   {"imgArrow3(0)", 1501},
        {"img4(1)", 1202},          {"imgArrow2(2)", 1501},     {"imgArrow(1)", 1505},   {"imgArrow3(1)", 1501},
        {"imgArrow3(2)", 1501},     {"imgArrow3(3)", 1501},     {"imgArrow3(4)", 1501},  {"imgArrow3(5)", 1501},
        {"imgBreak(0)", 3973},      {"imgBreak(1)", 3973}};
    for (const auto& [name, number] : pictures) {
        PicturePanel* p = panel(name);
        DrawTransparentBitmap(number, *p);
        parts_.plan().fitPicture(p);
    }
}

// Works on a copy in three steps: read takes the present state of the parts into a schematic,
// arrange computes the new places in it, and apply carries them to the widgets and lines. No
// widget moves before the last step.
void procFourTanksProc::ArrangeDrawing() {
    multitank::Schematic s = parts_.read(*board(), multitank::designSchematic());
    multitank::arrange(s);
    parts_.apply(s, *board());
}

namespace {
// Names the elements that belong to each loop's own controller, to the controller buttons and to
// the common DMC. The last two groups are the Controller Output menu items: rows 2/5 and 8/11 of
// multiTankMenus. Renumbering that table means changing these names too.
const TwoLoopGroups kTankGroups{
    {"imgArrow1", "txtSetPoint1", "lblSetPoint1", "lineWire1a"},
    {"imgArrow2(0)", "txtSetPoint2", "lblSetpoint2", "lineWire2b"},
    {"cmdController1", "cmdController2"},
    {"cmdDMC",         "txtSetpointDMC1", "txtSetpointDMC2", "lblSetPointDMC(0)", "lblSetPointDMC(1)",
     "PicArrowDMC(0)", "PicArrowDMC(1)",  "lineDMClevel(0)", "lineDMClevel(1)",   "lineDMC(0)",
     "lineDMC(1)",     "lineDMC(2)",      "lineDMC(3)",      "lineDMC(4)",        "lineDMC(5)",
     "lineDMC(6)",     "lineDMC(7)",      "lineDMC(8)",      "imgNorthArrow",     "imgWestArrow"},
    {"mnuParameters(2)", "mnuFloating1(5)"},
    {"mnuParameters(8)", "mnuFloating1(11)"},
};
} // namespace

// The presentation is stored because controllerCaption reads its text from it; the caption is
// therefore only as current as the last call of this method.
void procFourTanksProc::showControllerMode(short t) {
    (void)t; // both loops' types are read
    presentation_ = showTwoLoopPresentation(*this, *board(), kTankGroups);
    // CO2's box 120 right of F2's value, its caption centred over it at CO1's caption height.
    multitank::Schematic s;
    kit::TwPlan& plan = parts_.plan();
    // placeCO2 works on a schematic, so the boxes it needs are copied there from the plan. CO1's
    // caption and F2's value serve only as reference points and are not written back.
    const char* const co2[] = {"lblContOut1", "lblContOut2", "lblUManip2", "txtU2"};
    for (const char* name : co2) {
        const TwRect& r = plan.at(parts_.widget(name));
        s.boxes[name] = multitank::Box{r.L, r.T, r.W, r.H};
    }
    multitank::placeCO2(s);
    for (const char* name : {"lblContOut2", "txtU2"}) {
        QWidget* w = parts_.widget(name);
        const multitank::Box& r = s.at(name);
        // The new place goes into the plan as well as to the widget. If only the widget moved,
        // planned() would still report the old place.
        plan.at(w) = TwRect{r.L, r.T, r.W, r.H};
        placeTw(w, plan.at(w));
    }
}

void procFourTanksProc::handOverToPlotWindow() {
    handOverTwoLoopPlot(PlottingFunctions::MatchHistoryWindowMultiLoop,
                        {QStringLiteral("Level 1"), QStringLiteral("CO 1"), QStringLiteral("Level 2"),
                         QStringLiteral("CO 2"), QStringLiteral("Disturb 1"), QStringLiteral("Disturb 2")});
}

QString procFourTanksProc::controllerCaption() const { return QString::fromStdString(presentation_.controllerCaption); }

// The rows come from valueRows in windowConstants, so a new display on the board needs only an
// entry there and no code here.
void procFourTanksProc::UpdateGUI() { showValueRows(); }

// The upper tanks' levels are in AuxValue6 and AuxValue7, the lower tanks' levels are the two
// controlled variables. The index i joins this list to tanks_, so both must keep the same order
// and length.
void procFourTanksProc::AnimateDrawing() {
    const int levels[] = {PS::AuxValue6, PS::AuxValue7, PS::ProcessVariable1, PS::ProcessVariable2};
    for (std::size_t i = 0; i < tanks_.size(); ++i)
        tanks_[i]->setValue(kit::gaugeValue(kit::el(levels[i])));
}

// Form_Load is a separate call after construction because virtual calls made from the base
// constructor would not reach this class's overrides. The launcher receives the window already
// loaded.
void registerFourTanks(Launcher& l) {
    l.registerWindow(ModuleId::FourTanks, [] {
        auto* w = new procFourTanksProc;
        w->Form_Load();
        return w;
    });
}

} // namespace corvane
