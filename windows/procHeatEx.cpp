/*
 * Draws a two-stream mixing and cooling process and binds it to a one-loop simulation run by
 * SimulationWindow. The constructor passes windowConstants() to the base, then creates pipes,
 * pictures, captions and boxes and records a rectangle for the parts it lays out in plan_.
 * LoadButtonPictures replaces the planned picture sizes with the loaded ones, and ArrangeDrawing
 * derives pipe ends and part places from them, so the pictures must be loaded first. Both end with
 * plan_.apply(), which carries the plan to the widgets. showControllerMode and UpdateGUI then
 * change what is shown without moving anything.
 */
#include "procHeatEx.h"

#include "BitmapTransparency.h"
#include "Controller.h"
#include "Launcher.h"
#include "Pictures.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "Resources.h"
#include "SchematicBoard.h"
#include "StartupDefaults.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace corvane {

namespace {
// The degree sign is written as an escape, so the caption does not depend on the encoding of the
// source file.
const QString kDegC = QStringLiteral("\u00B0C");
}

// Static because the constructor needs the result for its base class, before this object's own
// members exist.
SimulationWindow::Constants procHeatEx::windowConstants() {
    Constants k;
    k.processKind = PK::HeatExchanger;
    k.sampleTime = Startup::kHeatExSampleTime;
    k.integrationStep = 1.0;
    k.noiseSpan = 0.25;
    // Both alarms lie inside the set point range of 110 to 240, so a permitted set point such as
    // 220 can hold the process above the high alarm.
    k.LowAlarm1 = 130;
    k.HiAlarm1 = 200;
    k.SetPoint1Min = 110;
    k.SetPoint1Max = 240;
    k.Dist1Min = 0;
    k.Dist1Max = 50;
    k.DUnit = QStringLiteral("L/min");
    k.UUnit = QStringLiteral("%");
    k.YUnit = QStringLiteral("\u00B0 C");
    k.captionResource = 302;
    k.helpContext = 40;
    k.prefillUsesDisturbance = true;
    k.fillers = SingleLoopFillers{60.0, 62.0, 22.0};
    // The exchanger opens at the model's start temperature with the set point equal to it.
    k.setsOperatingPoint = false;
    // The restart values fit the limits above: 140.0 lies between the alarms at 130 and 200, and
    // the disturbance of 10.0 lies within 0 to 50.
    k.restartPV = 140.0;
    k.restartCO = 38.9;
    k.restartD = 10.0;
    k.restartTakesSecondStep = true;
    k.module = ModuleId::HeatEx;
    k.loops = {
        singleLoop(&ControllersState::HeatExController, &ShellState::KeepValuesHeatEx, Startup::SetHeatExDefaults)};
    k.pvFormat = "##0.0";
    k.spFormat = "##0.0";
    k.menus = caseStudyMenus;
    k.tabOrder = {QStringLiteral("txtDist"), QStringLiteral("txtU"), QStringLiteral("cmdController"),
                  QStringLiteral("txtSetPoint")};
    k.captionsShareLeft = true;
    k.plotMaximized = false;
    return k;
}

procHeatEx::procHeatEx(QWidget* parent) : SimulationWindow(windowConstants(), parent) {
    setObjectName(QStringLiteral("procHeatEx"));
    SchematicBoard* b = board();
    placeTw(b, TwRect{0, 0, 4275, 5445});
    // The two axis captions stand one above the other: the first ends at 672 + 2304 = 2976, 72
    // twips above the second. They are not put in plan_, so neither fitPicture nor ArrangeDrawing
    // touches them.
    placeTw(imgYLabel1, TwRect{156, 672, 576, 2304});
    placeTw(imgYLabel2, TwRect{156, 3048, 576, 1344});

    // Pipes and wires (ArrangeDrawing gives them their ends).
    for (const char* name : {"Line1", "Line2", "Line3", "Line4", "Line5", "Line6", "Line7", "Line8", "Line9", "Line10"})
        b->addLine(QString::fromLatin1(name), 0, 0, 0, 0);
    // The wires are made under these names because showControllerMode hands them to showModeParts
    // by name.
    b->addDottedLine(QStringLiteral("lineWire1"), 0, 0, 0, 0);
    b->addDottedLine(QStringLiteral("lineWire2"), 0, 0, 0, 0);

    // Pictures at their design places; their sizes come from the pictures at load.
    auto picture = [this, b](const char* name, const TwRect& r) {
        // ArrangeDrawing looks its parts up with plan_.at, so a new picture has to be added to the
        // plan here before it can be placed there.
        auto* p = make<PicturePanel>(b, QString::fromLatin1(name), r);
        plan_.add(p, r);
        return p;
    };
    imgArrow1 = picture("imgArrow1", TwRect{2448, 312, 225, 225});
    imgArrow2 = picture("imgArrow2", TwRect{2449, 828, 225, 225});
    imgValve1 = picture("imgValve1", TwRect{1752, 700, 285, 300});
    imgHx = picture("imgHx", TwRect{2040, 1740, 1290, 2250});
    imgArrow4 = picture("imgArrow4", TwRect{3600, 2300, 225, 225});
    imgArrow5 = picture("imgArrow5", TwRect{3600, 4400, 225, 225});
    imgValve2 = picture("imgValve2", TwRect{800, 3300, 285, 345});
    picArrow = picture("picArrow", TwRect{1700, 4700, 180, 900});
    imgConstraint = picture("imgConstraint", TwRect{2500, 0, 1710, 195});
    imgFeedForward = picture("imgFeedForward", TwRect{1440, 950, 264, 288});
    imgFeedForward2 = picture("imgFeedForward2", TwRect{1600, 3420, 330, 550});
    // These three depend on the controller's state. They stay hidden until the mode or constraint
    // display decides about them.
    imgConstraint->hide();
    imgFeedForward->hide();
    imgFeedForward2->hide();

    // Captions and value labels at their design sizes.
    auto cap = [this, b](const char* name, const TwRect& r, const QString& text) {
        QLabel* l = kit::smallCaption(b, name, r, text);
        plan_.add(l, r);
        return l;
    };
    auto value = [this, b](const char* name, const TwRect& r) {
        QLabel* l = kit::valueLabel(b, name, r);
        plan_.add(l, r);
        return l;
    };
    // Several of these texts are only starting values: showControllerMode rewrites Label1, LabelU,
    // Label6 and SensorLabel, and lblSetPoint outside manual mode. A lasting change of wording has
    // to be made there too.
    Label2 = cap("Label2", TwRect{336, 450, 680, 195}, QStringLiteral("Hot Liquid"));
    Label1 = cap("Label1", TwRect{336, 970, 840, 360}, QStringLiteral("Warm Liquid Flow  (L/min)"));
    Label3 = cap("Label3", TwRect{186, 1660, 1116, 195}, QStringLiteral("(Disturbance)"));
    Label6 = cap("Label6", TwRect{2700, 970, 1275, 360}, QStringLiteral("Mixed Stream Temperature  (oC)"));
    lblAux = value("lblAux", TwRect{2975, 1330, 720, 288});
    LabelU = cap("LabelU", TwRect{1000, 2700, 1110, 360}, QStringLiteral("Cooling Flow  (L/min)"));
    lblUManip = value("lblUManip", TwRect{1195, 3060, 720, 288});
    lblContOut = cap("lblContOut", TwRect{0, 3700, 825, 360}, QStringLiteral("Controller Output  (%)"));
    SensorLabel = cap("SensorLabel", TwRect{2673, 4590, 1455, 360}, QStringLiteral("Controlled Temperature"));
    lblY = value("lblY", TwRect{3040, 4950, 720, 285});
    lblSetPoint = cap("lblSetPoint", TwRect{600, 4900, 1095, 195}, QStringLiteral("Set Point  (oC)"));

    // Entry boxes and the controller button, made by the base.
    plan_.add(txtDist, TwRect{371, 1330, 720, 288});
    plan_.add(txtU, TwRect{0, 4060, 720, 288});
    plan_.add(txtSetPoint, TwRect{790, 5095, 720, 288});
    plan_.add(cmdController, TwRect{1470, 4136, kit::kControllerDisc, kit::kControllerDisc});
}

QWidget* procHeatEx::part(const QString& objectName) const { return findChild<QWidget*>(objectName); }

// Draws the bitmaps first, then takes their sizes into the plan, then applies it. Fitting a
// picture before it is drawn would record the size of an empty panel.
void procHeatEx::LoadButtonPictures() {
    cmdController->setIcon(platform::pictureIcon(1403));
    cmdController->setIconSize(QSize(26, 26));
    TwRect& c = plan_.at(cmdController);
    c.W = kit::kControllerDisc;
    c.H = kit::kControllerDisc;
    using BitmapTransparency::DrawTransparentBitmap;
    DrawTransparentBitmap(1505, *imgArrow1);
    DrawTransparentBitmap(1206, *imgValve1);
    DrawTransparentBitmap(1505, *imgArrow2);
    DrawTransparentBitmap(2006, *imgHx);
    DrawTransparentBitmap(1505, *imgArrow4);
    DrawTransparentBitmap(1201, *imgValve2);
    DrawTransparentBitmap(1508, *picArrow);
    DrawTransparentBitmap(1505, *imgArrow5);
    DrawTransparentBitmap(1017, *imgYLabel2);
    DrawTransparentBitmap(1015, *imgYLabel1);
    DrawTransparentBitmap(1514, *imgConstraint);
    // The two axis captions are left out because they have no entry in the plan.
    for (PicturePanel* p :
         {imgArrow1, imgValve1, imgArrow2, imgHx, imgArrow4, imgValve2, picArrow, imgArrow5, imgConstraint})
        plan_.fitPicture(p);
    plan_.apply();
}

void procHeatEx::ArrangeDrawing() {
    SchematicBoard* b = board();
    // 0: the board is never wider than the desk it sits in.
    {
        const TwRect board = kit::tw(b);
        const double deskW = kit::tw(b->parentWidget()).W;
        // Only the width is cut; left, top and height stay. Nothing here widens the board again
        // when the desk grows.
        if (board.W > deskW)
            placeTw(b, TwRect{board.L, board.T, deskW, board.H});
    }
    // Gives the left edge that puts w on a's vertical centre line; the height is left to the
    // caller. It reads planned rectangles, so a must already have its final left edge and width.
    // Example: lblAux, 720 wide, under Label6 at 2698 and 1275 wide gets 2698 + 637.5 - 360 =
    // 2975.5.
    auto centreUnder = [this](QWidget* w, QWidget* a) {
        const TwRect& r = plan_.at(a);
        return r.L + r.W / 2 - plan_.at(w).W / 2;
    };
    const double left = 336; // the inlet pipes' left margin
    TwRect& a1 = plan_.at(imgArrow1);
    TwRect& a2 = plan_.at(imgArrow2);
    TwRect& v1 = plan_.at(imgValve1);
    TwRect& v2 = plan_.at(imgValve2);
    TwRect& hx = plan_.at(imgHx);
    TwRect& ctl = plan_.at(cmdController);

    // 1-6: the hot liquid along the top; the warm liquid 516 lower through the hand valve.
    BoardLine& l2 = b->line(QStringLiteral("Line2"));
    l2.X1 = left;
    l2.X2 = a1.L;
    // The shaft of the arrow picture lies at 84/180 of its height, and the ratio keeps pipe and
    // arrow in line at any picture size. With the design size this is 312 + 225 * 84 / 180 = 417.
    l2.Y1 = l2.Y2 = a1.T + a1.H * 84 / 180;
    a2.T = a1.T + 516;
    const double y4 = a2.T + a2.H * 84 / 180;
    BoardLine& l4 = b->line(QStringLiteral("Line4"));
    l4.X1 = v1.L + v1.W;
    l4.X2 = a2.L;
    l4.Y1 = l4.Y2 = y4;
    // Here the height of the pipe is fixed and the valve is moved to it. The pipe meets the valve
    // at 156/240 of its height: 933 - 300 * 156 / 240 = 738 at the design size.
    v1.T = y4 - v1.H * 156 / 240;
    BoardLine& l1 = b->line(QStringLiteral("Line1"));
    l1.X1 = l2.X1;
    l1.X2 = v1.L;
    l1.Y1 = l1.Y2 = y4;
    plan_.at(imgFeedForward).T = y4 + 10;

    // 7-13: the mixed stream down into the exchanger's top nozzle; the side and bottom outlets.
    const double x3 = a1.L + a1.W;
    BoardLine& l3 = b->line(QStringLiteral("Line3"));
    l3.X1 = l3.X2 = x3;
    l3.Y1 = l2.Y1;
    l3.Y2 = l3.Y1 + 1320;
    // The top nozzle is off the picture's centre, at 504/1032 of its width. With x3 = 2673 and a
    // width of 1290 the exchanger starts at 2673 - 630 = 2043, which puts the nozzle under Line3.
    hx.L = x3 - hx.W * 504 / 1032;
    hx.T = l3.Y2;
    BoardLine& l10 = b->line(QStringLiteral("Line10"));
    l10.X1 = hx.L + hx.W;
    l10.X2 = l10.X1 + 240;
    l10.Y1 = l10.Y2 = hx.T + hx.H * 564 / 1800;
    TwRect& a4 = plan_.at(imgArrow4);
    a4.L = l10.X2;
    a4.T = l10.Y1 - a4.H * 84 / 180;
    BoardLine& l5 = b->line(QStringLiteral("Line5"));
    l5.X1 = l5.X2 = x3;
    l5.Y1 = hx.T + hx.H;
    l5.Y2 = l5.Y1 + 550;
    BoardLine& l6 = b->line(QStringLiteral("Line6"));
    l6.X1 = x3;
    l6.X2 = l10.X2;
    const double y6 = l5.Y2;
    l6.Y1 = l6.Y2 = y6;
    TwRect& a5 = plan_.at(imgArrow5);
    a5.L = l6.X2;
    a5.T = y6 - a5.H * 84 / 180;

    // 14-16: the measurement at two thirds of the outlet's drop, the controller at its left end.
    BoardLine& l7 = b->line(QStringLiteral("Line7"));
    l7.X1 = x3 - 630;
    l7.X2 = x3;
    // With the outlet running from 3987 to 4537, this gives 3987 + 366.7 + 70, about 4423.7; the
    // 70 lowers the tap a little below the two-thirds point.
    const double y7 = l5.Y1 + (l5.Y2 - l5.Y1) * 2 / 3 + 70;
    l7.Y1 = l7.Y2 = y7;
    // The controller's right edge touches the start of Line7. The arrow, the second feed-forward
    // mark and the first wire take their places from this, so it has to be set before them.
    ctl.L = l7.X1 - ctl.W;
    ctl.T = y7 - ctl.H / 2;
    BoardLine& w1 = b->line(QStringLiteral("lineWire1"));
    w1.X1 = v2.L + v2.W / 2;
    w1.X2 = ctl.L;
    w1.Y1 = w1.Y2 = y7;

    // 17-22: the cooling pipe through the control valve into the left nozzle; the set-point arrow.
    const double y9 = hx.T + hx.H * 1332 / 1800;
    BoardLine& l9 = b->line(QStringLiteral("Line9"));
    l9.X1 = v2.L + v2.W;
    l9.X2 = hx.L;
    l9.Y1 = l9.Y2 = y9;
    TwRect& ff2 = plan_.at(imgFeedForward2);
    ff2.L = centreUnder(imgFeedForward2, cmdController);
    ff2.T = y9 + 13;
    // The cooling pipe's height comes from the exchanger's left nozzle, and the valve follows it.
    // The valve keeps its designed left edge, from which both wires and the pipe ends are
    // measured.
    v2.T = y9 - v2.H * 72 / 276;
    BoardLine& l8 = b->line(QStringLiteral("Line8"));
    l8.X1 = l2.X1;
    l8.X2 = v2.L;
    l8.Y1 = l8.Y2 = y9;
    TwRect& arrow = plan_.at(picArrow);
    arrow.L = centreUnder(picArrow, cmdController);
    arrow.T = ctl.T + ctl.H;
    BoardLine& w2 = b->line(QStringLiteral("lineWire2"));
    // The vertical wire starts at the same X as lineWire1 and ends at its height, so the two meet
    // in a corner below the valve.
    w2.X1 = w2.X2 = w1.X1;
    w2.Y1 = v2.T + v2.H;
    w2.Y2 = y7;

    // 23-38: captions, value labels and boxes.
    TwRect& lab2 = plan_.at(Label2);
    lab2.L = l2.X1;
    lab2.T = l2.Y1 + 36;
    TwRect& lab1 = plan_.at(Label1);
    lab1.L = lab2.L;
    lab1.T = y4 + 36;
    TwRect& dist = plan_.at(txtDist);
    dist.L = centreUnder(txtDist, Label1) - 25;
    dist.T = lab1.T + lab1.H;
    TwRect& lab3 = plan_.at(Label3);
    lab3.L = lab1.L - 150;
    lab3.T = dist.T + dist.H + 20;
    TwRect& lab6 = plan_.at(Label6);
    lab6.L = x3 + 25;
    lab6.T = lab1.T;
    TwRect& aux = plan_.at(lblAux);
    aux.L = centreUnder(lblAux, Label6);
    aux.T = lab6.T + lab6.H;
    TwRect& labU = plan_.at(LabelU);
    labU.L = v2.L + v2.W * 0.7;
    TwRect& manip = plan_.at(lblUManip);
    manip.L = centreUnder(lblUManip, LabelU);
    // This group is stacked upwards from the pipe: first the value box 50 above it, then the
    // caption on top of the box. The caption's top can be found only once the box has its place.
    manip.T = y9 - manip.H - 50;
    labU.T = manip.T - labU.H;
    TwRect& contOut = plan_.at(lblContOut);
    contOut.L = dist.L - 400;
    contOut.T = y9 + 300;
    TwRect& u = plan_.at(txtU);
    u.L = centreUnder(txtU, lblContOut);
    u.T = contOut.T + contOut.H;
    TwRect& sensor = plan_.at(SensorLabel);
    sensor.L = l6.X1;
    sensor.T = y6 + 50;
    TwRect& y = plan_.at(lblY);
    y.L = centreUnder(lblY, SensorLabel);
    y.T = sensor.T + sensor.H;
    TwRect& spCap = plan_.at(lblSetPoint);
    // The caption ends where the arrow begins, and the set point box is centred under it, so both
    // follow the controller through the arrow.
    spCap.L = arrow.L - spCap.W;
    spCap.T = arrow.T + arrow.H * 0.3;
    TwRect& sp = plan_.at(txtSetPoint);
    sp.L = centreUnder(txtSetPoint, lblSetPoint);
    sp.T = spCap.T + spCap.H;
    TwRect& note = plan_.at(imgConstraint);
    note.L = lab6.L + lab6.W - note.W;
    note.T = 0;

    // Up to here only planned rectangles and line ends have changed. apply moves the widgets, and
    // the repaint is needed for the lines, which the board draws itself.
    plan_.apply();
    b->update();
}

// Passes the mode's wires, marks and captions to showModeParts, then sets the texts with the line
// breaks and degree signs that the design captions lack.
void procHeatEx::showControllerMode(short t) {
    showModeParts(ModeParts{{QStringLiteral("lineWire1"), QStringLiteral("lineWire2")},
                            picArrow,
                            lblSetPoint,
                            imgFeedForward,
                            imgFeedForward2,
                            {3582, 3583},
                            imgConstraint},
                  t);
    SensorLabel->setText(QStringLiteral("Exit\nTemp  (") + kDegC + QLatin1Char(')'));
    Label1->setText(QStringLiteral("Warm Liquid\nFlow  (L/min)"));
    LabelU->setText(QStringLiteral("Cooling\nFlow  (L/min)"));
    Label6->setText(QStringLiteral("Mixed Stream\nTemp  (") + kDegC + QLatin1Char(')'));
    // In manual mode the set point caption keeps the text that showModeParts left, so it must not
    // be overwritten here.
    if (t != CA::Manual)
        lblSetPoint->setText(QStringLiteral("Set Point  (") + kDegC + QLatin1Char(')'));
}

void procHeatEx::showConstraintPicture(short pictureId) { drawConstraintPicture(*imgConstraint, pictureId); }

void procHeatEx::UpdateGUI() { showSingleLoopValues(lblY, lblAux, lblUManip); }

void registerHeatEx(Launcher& l) {
    // Stores a factory, so the window is built when the launcher asks for it. Form_Load has to
    // follow the constructor: a virtual call made while the base is being constructed would not
    // reach this class's overrides.
    l.registerWindow(ModuleId::HeatEx, [] {
        auto* w = new procHeatEx;
        w->Form_Load();
        return w;
    });
}

} // namespace corvane
