/*
 * Builds and runs the window of a two-loop distillation column, with one feed disturbance and
 * either two single controllers or one DMC controller over both loops. windowConstants collects
 * ranges, menus, start values and display rows, and the constructor passes them to
 * SimulationWindow before it creates the widgets. The constructor gives most widgets a size but no
 * place and records them in plan_. LoadButtonPictures corrects sizes in plan_, then ArrangeDrawing
 * has the places computed from it and applies them. Widgets are tied to the arrangement, the
 * controller-mode groups and the value rows by object name, so a renamed widget must be renamed in
 * each table.
 */
#include "procDistillation.h"

#include "BitmapTransparency.h"
#include "ColumnArrangement.h"
#include "Fonts.h"
#include "HistoryHandOver.h"
#include "Launcher.h"
#include "OwnModelSteps.h"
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
#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <array>
#include <map>

namespace corvane {

namespace {

// The chained assignments give several fields one text: the disturbance box's title and commit
// name are equal, and both loops share their set point and output titles. Split the chain to
// change just one of them.
TwoLoopNames columnNames() {
    TwoLoopNames n;
    n.stored1 = &ControllersState::DistillationController1;
    n.stored2 = &ControllersState::DistillationController2;
    n.keepValues = &ShellState::KeepValuesDistillation;
    n.defaults = Startup::SetDistillationDefaults;
    n.dist1Box = QStringLiteral("txtDist");
    n.dist1Title = n.dist1CommitName = QStringLiteral("Disturbance");
    n.setPoint1Title = n.setPoint2Title = QStringLiteral("Set Point");
    n.output1Title = n.output2Title = QStringLiteral("Controller Output");
    n.ownModelCaption = {QStringLiteral("Top Comp. response to Top CO changes"),
                         QStringLiteral("Bottom Comp. response to Bottom CO changes")};
    n.otherModelCaption = {QStringLiteral("Top Comp. response to Bottom CO changes"),
                           QStringLiteral("Bottom Comp. response to Top CO changes")};
    n.designValueSeed = {100.0, 200.0};
    return n;
}

// The Tasks items and their popup twins (the popup's item k + 3); the feed is the one disturbance. The mnemonics
// differ from each other and from the popup's Pause and Continue and the Tasks menu's History.
std::vector<MenuRow> columnMenus(SimulationWindow& w) {
    // These helpers shorten the table below. They are called while the table is being built, so
    // their reference to w is used only during this call; the rows keep what entryDialogTask and
    // controllerTask return.
    auto dbl = [&w](const char* box) { return entryDialogTask(w, box); };
    auto tuning = [&w](int loop) { return controllerTask(w, loop); };
    const auto noise = askNoiseTask;
    // Each row starts with its Tasks index and its popup index, for example 2 and 5. Rows 5 and 10
    // carry no text and no action but keep the numbering of the rows after them. kColumnGroups
    // refers to rows 2 and 7 by these numbers, as mnuParameters(2) with mnuFloating1(5) and
    // mnuParameters(7) with mnuFloating1(10), so renumber both places together.
    const std::vector<TaskRow> tasks = {
        {1, 4, QStringLiteral("Top:  Change Measurement &Noise"), {}, noise(PS::NoiseSpan1)},
        {2, 5, QStringLiteral("Top:  Change Controller &Output"), {}, dbl("txtU1")},
        {3, 6, QStringLiteral("Top:  Change &Set Point"), {}, dbl("txtSetPoint1")},
        {4, 7, QStringLiteral("Top:  Change Controller/&Tuning"), {}, tuning(0)},
        {5, 8, {}, {}, {}},
        {6, 9, QStringLiteral("Bottom:  Change &Measurement Noise"),
         QStringLiteral("Bottom:  Change &Measurement Noise "), noise(PS::NoiseSpan2)},
        {7, 10, QStringLiteral("Bottom:  Change Controller O&utput"), {}, dbl("txtU2")},
        {8, 11, QStringLiteral("Bottom:  Change S&et Point"), {}, dbl("txtSetPoint2")},
        {9, 12, QStringLiteral("Bottom:  Change Cont&roller/Tuning"), {}, tuning(1)},
        {10, 13, {}, {}, {}},
        {11, 14, QStringLiteral("Change Process &Disturbance"), QStringLiteral("Change Process &Disturbance "),
         dbl("txtDist")},
    };
    return twoLoopMenus(w, tasks);
}

// The column's start-up steady state, rounded: CO1, PV1, CO2, PV2.
constexpr double kCO1 = 50.0, kPV1 = 94.46, kCO2 = 47.94, kPV2 = 2.57;

} // namespace

// Runs before any part of the window exists, because the constructor passes its result to the base
// class. Whatever needs the live window is therefore stored as a function that receives it later,
// as with menus and profile.
SimulationWindow::Constants procDistillation::windowConstants() {
    Constants k;
    k.processKind = PK::Column;
    k.sampleTime = Startup::kColumnSampleTime;
    k.integrationStep = 1.0;
    k.noiseSpan = 0.02;
    k.LowAlarm1 = 75;
    k.HiAlarm1 = 99;
    k.SetPoint1Min = 70;
    k.SetPoint1Max = 99;
    // 498 exactly: the value every path (Enter, the forcing dialog, Continue through element 22) accepts alike.
    k.Dist1Min = 498;
    k.Dist1Max = 1246;
    k.DUnit = QStringLiteral("kgmol/min");
    k.UUnit = QStringLiteral(" %");
    k.YUnit = QStringLiteral(" %");
    k.processName = QStringLiteral("Distillation Column");
    k.helpContext = 100;
    k.module = ModuleId::Distillation;
    k.modelStep = OwnModelSteps::StepColumn;
    SecondLoopSettings s;
    s.noiseSpan2 = 0.01;
    // Both set points start at the steady-state compositions, so neither loop begins with an error
    // to correct.
    s.SP1 = kPV1;
    s.SP2 = kPV2;
    // The library's reflux (7 .. 14) and steam (350000 .. 540000) spans in percent: exactly 0 .. 100.
    s.CO1Min = (7.0 / 7.0) * 100 - (7.0 / 7.0) * 100;
    // A percentage here is the flow over its span times 100, less the same figure for the lowest
    // flow. For reflux the span is 14 - 7 = 7, so the top is 200 - 100 = 100, and a flow of 10.5
    // would be 150 - 100 = 50.
    s.CO1Max = (14.0 / 7.0) * 100 - (7.0 / 7.0) * 100;
    s.CO2Min = (350000.0 / 190000.0) * 100 - (350000.0 / 190000.0) * 100;
    // The steam span is 540000 - 350000 = 190000, so the top is about 284.21 - 184.21 = 100.
    // Minimum, maximum and divisor belong together: changing one flow limit without the divisor
    // moves the scale off 0 to 100.
    s.CO2Max = (540000.0 / 190000.0) * 100 - (350000.0 / 190000.0) * 100;
    s.LowAlarm2 = 0.1;
    s.HiAlarm2 = 25;
    s.SetPoint2Min = 0.1;
    s.SetPoint2Max = 30;
    k.secondLoop = s;
    const TwoLoopNames names = columnNames();
    k.loops = twoLoopLoops(names);
    // names is captured by value because the local variable is gone by the time the window calls
    // this function.
    k.entryBoxes = [names] { return twoLoopEntryBoxes(names); };
    k.oneDMCForBothLoops = true;
    k.menus = columnMenus;
    k.historyMinutes = twoLoopHistoryMinutes(1.0);
    k.prefillChannels = [] { return twoLoopPrefill(false); };
    k.chartLayout = PlottingFunctions::StripLayout::MultiLoop;
    // The order is output before composition, loop by loop, and matches the order in which the
    // steady-state constants are declared.
    k.chartStarts = std::array<double, 4>{kCO1, kPV1, kCO2, kPV2};
    k.chartWidthShare = 0.48;
    k.chartYieldsToBoard = true;
    k.chartTop = 585 + 216;
    k.captionPanels = 4;
    k.captionRows = twoLoopCaptionRows(0.0);
    k.clockForm = ClockForm::Minutes;
    k.automaticEndsOutputSignal = false;
    // A restart returns to the same steady state as the chart's start values. Set points equal
    // their process variables again, and the feed of 596 lies inside the permitted 498 to 1246.
    // Change the constants rather than single entries here, so that chart, set points and restart
    // stay in step.
    k.restartValues = {{PS::ProcessVariable1, kPV1}, {PS::SetPoint1, kPV1}, {PS::ControllerOutput1, kCO1},
                       {PS::Disturbance1, 596.0},    {PS::SetPoint2, kPV2}, {PS::ControllerOutput2, kCO2},
                       {PS::ProcessVariable2, kPV2}};
    // Each box is paired with the state element it shows; all five elements are among those given
    // a value in restartValues.
    k.restartBoxes = {{QStringLiteral("txtU1"), PS::ControllerOutput1},
                      {QStringLiteral("txtU2"), PS::ControllerOutput2},
                      {QStringLiteral("lblY1"), PS::ProcessVariable1},
                      {QStringLiteral("lblY2"), PS::ProcessVariable2},
                      {QStringLiteral("txtDist"), PS::Disturbance1}};
    k.restartTime = 0.1;
    k.restartControllerDt = 1.0;
    // Each set point has two rows, one for the single controller's box and one for the DMC box.
    // Both read the same element, so the two boxes agree whichever presentation is in use.
    k.valueRows = {
        {QStringLiteral("lblY1"), PS::ProcessVariable1, "##0.0", false, 0},
        {QStringLiteral("lblY2"), PS::ProcessVariable2, "##0.0", false, 1},
        {QStringLiteral("lblUManip1In"), PS::ManipulatedFlow1, "##0"},
        {QStringLiteral("lblUManip2In"), PS::ManipulatedFlow2, "##0"},
        {QStringLiteral("txtU1"), PS::ControllerOutput1, "##0.0", true},
        {QStringLiteral("txtU2"), PS::ControllerOutput2, "##0.0", true},
        {QStringLiteral("txtDist"), PS::Disturbance1, "  ##0", true},
        {QStringLiteral("txtSetPoint1"), PS::SetPoint1, "  ##0.0", true},
        {QStringLiteral("txtSetpointDMC1"), PS::SetPoint1, "  ##0.0", true},
        {QStringLiteral("txtSetPoint2"), PS::SetPoint2, "  ##0.0", true},
        {QStringLiteral("txtSetpointDMC2"), PS::SetPoint2, "  ##0.0", true},
    };
    // Hidden boxes and the output box of an automatic loop drop out of the chain by themselves.
    k.tabOrder = {QStringLiteral("txtDist"),        QStringLiteral("txtU1"),  QStringLiteral("cmdController1"),
                  QStringLiteral("txtSetPoint1"),   QStringLiteral("txtU2"),  QStringLiteral("cmdController2"),
                  QStringLiteral("txtSetPoint2"),   QStringLiteral("cmdDMC"), QStringLiteral("txtSetpointDMC1"),
                  QStringLiteral("txtSetpointDMC2")};
    // The chart is looked up when the profile is requested, and a null pointer is passed if the
    // window has none. The inner function keeps a reference to the window, so the profile must not
    // be used after the window is gone.
    k.profile = [](SimulationWindow& w) {
        return twoLoopProfile(columnRules(), OwnModelSteps::StepColumn, w.hasChart() ? &w.stripChart().data() : nullptr,
                              [&w] { w.files().appendLiveDataRow(); });
    };
    return k;
}

// Most rectangles below have a zero position on purpose: only their size matters until
// ArrangeDrawing places them. The base class has already made the controller buttons and the entry
// boxes listed as Existing, so this code adopts them instead of creating them.
procDistillation::procDistillation(QWidget* parent) : SimulationWindow(windowConstants(), parent) {
    setObjectName(QStringLiteral("procDistillation"));
    SchematicBoard* b = board();
    // The desk at its design size (the board is narrowed to it when the arrangement finds it narrower).
    const TwRect desk = kit::tw(b->parentWidget());
    // The desk keeps its position and takes only the design size; the board inside it starts at
    // the desk's corner.
    placeTw(b->parentWidget(), TwRect{desk.L, desk.T, 5790, 5115});
    placeTw(b, TwRect{0, 0, 5670, 5496});
    placeTw(imgYLabel1, TwRect{0, 1000, 420, 765});
    // Pipes solid, the controllers' output wires dotted (ArrangeDrawing gives them their ends).
    for (const char* name : {"LineTop1", "LineTop2", "LineBot4", "LineBot1", "LineBot2", "LineBot3", "LineDist",
                             "LineDMC(0)", "LineDMC(1)", "LineDMC(2)"})
        b->addLine(QString::fromLatin1(name), 0, 0, 0, 0);
    for (const char* name : {"lineWire1a", "LineWire1b", "LineWire2", "LineWireDMC(0)", "LineWireDMC(1)",
                             "LineWireDMC(2)", "LineWireDMC(3)"})
        b->addDottedLine(QString::fromLatin1(name), 0, 0, 0, 0);
    // A picture placed straight on the board is entered in plan_ and moved by the arrangement. One
    // with a parent of its own is left out, since it stays at the corner of its holder and moves
    // with it.
    auto picture = [this, b](const char* name, const TwRect& r, QWidget* parent = nullptr) {
        auto* panel = make<PicturePanel>(parent ? parent : b, QString::fromLatin1(name), r);
        if (!parent)
            plan_.add(panel, r);
        return panel;
    };
    imgDistill = picture("imgDistill", TwRect{840, 0, 2519, 5098});
    // The valves sit in holders of the design size.
    // The controller buttons sit in holders that the arrangement moves (and the controller display hides).
    for (int i = 0; i < 2; ++i) {
        const TwRect r{0, 0, kit::kControllerDisc, kit::kControllerDisc};
        // The loop yields cmdController1Box and cmdController2Box, the names under which
        // kColumnGroups lists the holders.
        auto* holder = make<QFrame>(b, QStringLiteral("cmdController%1Box").arg(i + 1), r);
        plan_.add(holder, r);
        controllerButton(i)->setParent(holder);
        // Qt hides a widget when setParent is called on it, so the button has to be shown again.
        controllerButton(i)->show();
    }
    auto* valveBox = make<QFrame>(b, QStringLiteral("imgValveBox"), TwRect{0, 0, 285, 345});
    plan_.add(valveBox, TwRect{0, 0, 285, 345});
    imgValve = picture("imgValve", TwRect{0, 0, 285, 345}, valveBox);
    auto* valveDMCBox = make<QFrame>(b, QStringLiteral("imgValveDMCBox"), TwRect{0, 0, 285, 345});
    plan_.add(valveDMCBox, TwRect{0, 0, 285, 345});
    imgValveDMC = picture("imgValveDMC", TwRect{0, 0, 285, 345}, valveDMCBox);
    // The order matters, because LoadButtonPictures picks panels by index: 0 is imgArrowTop, 1
    // imgArrowBot, 2 and 3 the DMC arrows, 4 and 5 north and south, 6 and 7 the breaks, and 8
    // onward the flow arrows. Insert a name in the middle and the pictures shift to the wrong
    // panels.
    for (const char* name : {"imgArrowTop", "imgArrowBot", "PicArrowDMC(0)", "PicArrowDMC(1)", "imgNorthArrow",
                             "imgSouthArrow", "imgBreak", "imgBreak2", "imgArrow1", "imgArrow2", "imgArrow3"})
        panels_.push_back(picture(name, TwRect{0, 0, 225, 225}));
    cmdDMC = make<QToolButton>(b, QStringLiteral("cmdDMC"), TwRect{0, 0, 765, 765});
    cmdDMC->setText(QStringLiteral("DMC"));
    plan_.add(cmdDMC, TwRect{0, 0, 765, 765});
    using K = BoardItem::Kind;
    // Existing entries are found by name and must already be there; the others are created here.
    // Passing plan_ enters the items in the plan, where ArrangeDrawing later looks them up.
    placeBoardItems(b,
                    {
                        {K::Caption, "LabelU1In", {0, 0, 735, 360}, "Reflux  (kg/min)"},
                        {K::Value, "lblUManip1In", {0, 0, 720, 288}},
                        {K::Caption, "lblContOut1In", {0, 0, 885, 360}, "Controller Output  (%)"},
                        {K::Existing, "txtU1", {0, 0, 684, 288}},
                        {K::Existing, "cmdController1", {0, 0, kit::kControllerDisc, kit::kControllerDisc}},
                        {K::Caption, "lblSetPoint1", {0, 0, 1035, 195}, "Setpoint  (%)"},
                        {K::Existing, "txtSetPoint1", {0, 0, 720, 288}},
                        {K::Caption, "SensorLabel", {0, 0, 1305, 360}, "Top        Composition (%)"},
                        {K::Value, "lblY1", {0, 0, 720, 285}},
                        {K::Caption, "LabelU2In", {0, 0, 768, 360}, "Steam  (kg/min) "},
                        {K::Value, "lblUManip2In", {0, 0, 720, 288}},
                        {K::Caption, "lblContOut2", {0, 0, 930, 360}, "Controller Output  (%)"},
                        {K::Existing, "txtU2", {0, 0, 720, 288}},
                        {K::Existing, "cmdController2", {0, 0, kit::kControllerDisc, kit::kControllerDisc}},
                        {K::Caption, "lblSetpoint2", {0, 0, 885, 195}, "Setpoint  (%)"},
                        {K::Existing, "txtSetPoint2", {0, 0, 720, 288}},
                        {K::Value, "lblY2", {0, 0, 720, 285}},
                        {K::Caption, "LabelY2", {0, 0, 1200, 360}, "Bottom  Composition (%)"},
                        {K::Caption, "lblDist", {0, 0, 840, 360}, "Feed Flow (kg/min)"},
                        {K::Existing, "txtDist", {0, 0, 720, 288}},
                        {K::Caption, "Label1", {0, 0, 975, 195}, "(Disturbance)"},
                        {K::Caption, "lblSetPointDMC(0)", {0, 0, 735, 195}, "Set Point 1"},
                        {K::Existing, "txtSetpointDMC1", {0, 0, 720, 288}},
                        {K::Caption, "lblSetPointDMC(1)", {0, 0, 735, 195}, "Set Point 2"},
                        {K::Existing, "txtSetpointDMC2", {0, 0, 720, 288}},
                    },
                    &plan_);
    // Label1 is a point smaller than the other captions (6 points where they have 6.75).
    if (auto* l1 = b->findChild<QLabel*>(QStringLiteral("Label1")))
        l1->setFont(fonts::smallFonts(6));
    connect(cmdDMC, &QToolButton::clicked, this, [this] { cmdDMC_Click(); });
}

void procDistillation::LoadButtonPictures() {
    using BitmapTransparency::DrawTransparentBitmap;
    // This comes first because it puts the buttons' sizes into plan_, and the loop below copies
    // them to the holders.
    setControllerPictures(*this, 1401, &plan_);
    // The holders take their buttons' sizes.
    for (int i = 0; i < 2; ++i) {
        const TwRect& button = plan_.at(controllerButton(i));
        // A reference into the plan, so the two assignments change the planned rectangle itself.
        // The position is left for ArrangeDrawing to set.
        TwRect& holder = plan_.at(controllerButton(i)->parentWidget());
        holder.W = button.W;
        holder.H = button.H;
    }
    DrawTransparentBitmap(1201, *imgValve);
    DrawTransparentBitmap(1205, *imgValveDMC);
    // In the order of the panels: imgArrowBot, PicArrowDMC(0..1), imgNorthArrow, imgSouthArrow, imgBreak(2),
    // imgArrowTop; the captions; the flow arrows; the column.
    const std::pair<int, int> panelPictures[] = {{1, 1507}, {2, 1507}, {3, 1507}, {4, 1506},
                                                 {5, 1501}, {6, 3972}, {7, 3972}, {0, 1507}};
    // The first number of each pair is an index into panels_, not a picture; panel 0 is done last.
    for (const auto& [panel, picture] : panelPictures)
        DrawTransparentBitmap(picture, *panels_[static_cast<std::size_t>(panel)]);
    DrawTransparentBitmap(3598, *imgYLabel1);
    DrawTransparentBitmap(3599, *imgYLabel2);
    DrawTransparentBitmap(3600, *imgYLabel3);
    DrawTransparentBitmap(3601, *imgYLabel4);
    // Index 8 is imgArrow1, so this covers the three flow arrows that the table above leaves out.
    for (std::size_t i = 8; i < panels_.size(); ++i)
        DrawTransparentBitmap(1505, *panels_[i]);
    DrawTransparentBitmap(2013, *imgDistill);
    // Fitting follows the drawing, as each panel must hold its picture by then. The valve pictures
    // are not fitted: they have no entry in plan_, only their holders do.
    for (PicturePanel* p : panels_)
        plan_.fitPicture(p);
    plan_.fitPicture(imgDistill);
}

namespace {
// The arrangement's names of the boxes whose widgets carry another name (an inner label, a holder's button).
QString widgetName(const std::string& box) {
    static const std::map<std::string, const char*> alias{
        {"LabelU1", "LabelU1In"}, {"lblUManip1", "lblUManip1In"}, {"lblContOut1", "lblContOut1In"},
        {"LabelU2", "LabelU2In"}, {"lblUManip2", "lblUManip2In"}, {"LabelY2Box", "LabelY2"},
        {"Label1Box", "Label1"}};
    // A box without an alias uses its own name: LabelU1 becomes LabelU1In, while txtU1 stays
    // txtU1.
    const auto it = alias.find(box);
    return QString::fromLatin1(it == alias.end() ? box.c_str() : it->second);
}
} // namespace

// Copies the planned rectangles into plain boxes, lets arrangeColumn compute the layout, and
// writes the result back. Each name from columnBoxNames must lead, through widgetName, to a widget
// on the board that is also in plan_.
void procDistillation::ArrangeDrawing() {
    SchematicBoard* b = board();
    SchematicPlaces in;
    // The name list ends with a null pointer, which stops the loop.
    for (const char* const* n = columnBoxNames(); *n; ++n) {
        auto* w = b->findChild<QWidget*>(widgetName(*n));
        const TwRect& r = plan_.at(w);
        in.boxes[*n] = SchematicBox{r.L, r.T, r.W, r.H};
    }
    in.boardW = kit::tw(b).W;
    const SchematicPlaces out = arrangeColumn(in, kit::tw(b->parentWidget()).W);
    const TwRect board = kit::tw(b);
    // Only the width comes from the arrangement; the height is kept here and set in afterResize.
    placeTw(b, TwRect{board.L, board.T, out.boardW, board.H});
    for (const auto& [name, box] : out.boxes)
        plan_.at(b->findChild<QWidget*>(widgetName(name))) = TwRect{box.L, box.T, box.W, box.H};
    for (const auto& [name, line] : out.lines) {
        // A reference is needed, since the new ends must reach the board's own line and not a
        // copy.
        BoardLine& l = b->line(QString::fromStdString(name));
        l.X1 = line.X1;
        l.Y1 = line.Y1;
        l.X2 = line.X2;
        l.Y2 = line.Y2;
    }
    // Up to here only the plan has changed; this call carries the new rectangles over to the
    // widgets.
    plan_.apply();
}

void procDistillation::afterResize() {
    // The board is as high as 1.2 times the column picture.
    const TwRect b = kit::tw(board());
    // Uses the planned height of the column picture and leaves the board's width alone. A height
    // of 5098, for example, gives a board 6117.6 high.
    placeTw(board(), TwRect{b.L, b.T, b.W, plan_.at(imgDistill).H * 1.2});
}

namespace {
// The names must be spelled exactly as they were given to the widgets and lines, including uneven
// capitals such as lblSetPoint1 beside lblSetpoint2 and lineWire1a beside LineWire1b. A new item
// that belongs to only one kind of control has to be added to its group here.
const TwoLoopGroups kColumnGroups{
    {"imgArrowTop", "txtSetPoint1", "lblSetPoint1", "lineWire1a", "LineWire1b"},
    {"imgArrowBot", "txtSetPoint2", "lblSetpoint2", "LineWire2"},
    {"imgValveBox", "cmdController1Box", "cmdController2Box", "cmdController1", "cmdController2", "LineTop2",
     "LineBot3"},
    {"cmdDMC", "LineDMC(0)", "LineDMC(1)", "LineDMC(2)", "LineWireDMC(0)", "LineWireDMC(1)", "LineWireDMC(2)",
     "LineWireDMC(3)", "imgValveDMCBox", "txtSetpointDMC1", "txtSetpointDMC2", "lblSetPointDMC(0)", "lblSetPointDMC(1)",
     "PicArrowDMC(0)", "PicArrowDMC(1)", "imgBreak", "imgBreak2", "imgNorthArrow", "imgSouthArrow"},
    {"mnuParameters(2)", "mnuFloating1(5)"},
    {"mnuParameters(7)", "mnuFloating1(10)"},
};
} // namespace

void procDistillation::showControllerMode(short t) {
    (void)t; // both loops' types are read
    // The result is kept because controllerCaption reads its text from it later; the caption
    // therefore reflects the last call of this method.
    presentation_ = showTwoLoopPresentation(*this, *board(), kColumnGroups);
    // The column picture is drawn again only when its number differs from the one on show, so
    // repeated calls in the same mode cost no redraw.
    if (imgDistill->pictureNumber() != presentation_.columnPicture)
        BitmapTransparency::DrawTransparentBitmap(presentation_.columnPicture, *imgDistill);
}

void procDistillation::handOverToPlotWindow() {
    // Axis 5 keeps the plot's own title.
    handOverTwoLoopPlot(PlottingFunctions::MatchHistoryWindowByKind,
                        {QStringLiteral("Top Comp."), QStringLiteral("Top CO"), QStringLiteral("Bottom Comp."),
                         QStringLiteral("Bottom CO"), QStringLiteral("Feed Rate")});
}

QString procDistillation::controllerCaption() const { return QString::fromStdString(presentation_.controllerCaption); }

// The display is driven by the valueRows table in windowConstants, so a further value needs a row
// there and a widget of that name.
void procDistillation::UpdateGUI() { showValueRows(); }

void registerDistillation(Launcher& l) {
    l.registerWindow(ModuleId::Distillation, [] {
        // Form_Load runs after the constructor has finished, when calls from the base class can
        // reach this class's overrides. The window is created without a parent and handed to the
        // caller as a plain pointer.
        auto* w = new procDistillation;
        w->Form_Load();
        return w;
    });
}

} // namespace corvane
