/*
 * Sets up and draws the tank level case study on top of SimulationWindow, which receives its
 * ranges, units and start values from windowConstants(). The constructor creates the schematic's
 * controls and enters their design rectangles, in twips, in plan_. LoadButtonPictures fits the
 * picture entries, ArrangeDrawing derives positions outwards from the tank, and plan_.apply() ends
 * both. Pipes are lines of the board, not plan entries, so ArrangeDrawing sets their ends itself.
 * A control must be added to plan_ in the constructor before the other methods look it up with
 * plan_.at().
 */
#include "procPumpTank.h"

#include "BitmapTransparency.h"
#include "Controller.h"
#include "Gauge.h"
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

// Static because its result is an argument of the base constructor, which runs before plan_ or any
// other member of this class exists.
SimulationWindow::Constants procPumpTank::windowConstants() {
    Constants k;
    k.processKind = PK::PumpedTank;
    k.sampleTime = Startup::kPumpTankSampleTime;
    k.integrationStep = 1.0;
    k.noiseSpan = 0.5;
    // The alarm limits lie inside the set point range (0.5 < 1 < 9 < 10), so a permitted set point
    // such as 9.5 is already beyond the high alarm.
    k.LowAlarm1 = 1;
    k.HiAlarm1 = 9;
    k.SetPoint1Min = 0.5;
    k.SetPoint1Max = 10;
    k.Dist1Min = 0;
    k.Dist1Max = 10;
    // The captions made in the constructor and in showControllerMode spell these units out again,
    // so a change here has to be made there too.
    k.DUnit = QStringLiteral("L/min");
    k.UUnit = QStringLiteral("%");
    k.YUnit = QStringLiteral("m");
    k.captionResource = 303;
    k.helpContext = 50;
    k.prefillUsesDisturbance = true;
    k.fillers = SingleLoopFillers{6.0, 6.2, 22.0};
    // The level and its set point start at 4 m, over the model's own start level.
    k.setsOperatingPoint = true;
    // With level and set point both at 4.0 the control error at load is zero.
    k.loadPV = 4.0;
    k.loadSP = 4.0;
    // The restart output is just below 70 (bits 40517FFFF2AAAAAA), kept bit for bit.
    k.restartPV = 4.0;
    k.restartCO = 0x1.17ffff2aaaaaap+6;
    k.restartD = 2.5;
    k.restartTakesSecondStep = false;
    k.module = ModuleId::PumpTank;
    k.loops = {singleLoop(&ControllersState::PumpTankController, &ShellState::KeepValuesPumpTank,
                          Startup::SetPumpTankDefaults)};
    k.pvFormat = "##0.00";
    k.spFormat = "##0.00";
    k.menus = caseStudyMenus;
    // These are object names, so renaming a control means renaming it here as well.
    k.tabOrder = {QStringLiteral("txtDist"), QStringLiteral("txtSetPoint"), QStringLiteral("cmdController"),
                  QStringLiteral("txtU")};
    k.plotMaximized = false;
    return k;
}

procPumpTank::procPumpTank(QWidget* parent) : SimulationWindow(windowConstants(), parent) {
    setObjectName(QStringLiteral("procPumpTank"));
    SchematicBoard* b = board();
    placeTw(b, TwRect{0, 0, 4176, 5448});
    placeTw(imgYLabel1, TwRect{0, 648, 576, 2160});
    placeTw(imgYLabel2, TwRect{0, 3036, 576, 1560});

    // Pipes, the level legs and the signal wire (ArrangeDrawing gives them their ends; the feed drop keeps its
    // design ends at 990 and 1734).
    for (const char* name : {"Line1", "Line3", "Line4", "Line5", "Line10", "Line11", "Line12", "Line13", "Line14",
                             "Line15", "Line20", "Line21"})
        b->addLine(QString::fromLatin1(name), 0, 0, 0, 0);
    b->addLine(QStringLiteral("Line2"), 1600, 990, 1600, 1734);
    b->addDottedLine(QStringLiteral("lineWire1"), 0, 0, 0, 0);

    // The tank: a level gauge out of the tab order.
    BottomTank = make<platform::Gauge>(b, QStringLiteral("BottomTank"), TwRect{1185, 1770, 1250, 1700});
    // ArrangeDrawing reads this entry and never moves it: the tank is the fixed point most of the
    // drawing is measured from.
    plan_.add(BottomTank, TwRect{1185, 1770, 1250, 1700});
    BottomTank->setFocusPolicy(Qt::NoFocus);
    addGauge(BottomTank);

    // One rectangle goes to both the widget and the plan. ArrangeDrawing replaces the left and top
    // of these pictures, so width and height are the parts of it that last.
    auto picture = [this, b](const char* name, const TwRect& r) {
        auto* p = make<PicturePanel>(b, QString::fromLatin1(name), r);
        plan_.add(p, r);
        return p;
    };
    imgArrow3 = picture("imgArrow3", TwRect{1540, 1545, 225, 225});
    imgArrow4 = picture("imgArrow4", TwRect{1950, 1545, 225, 225});
    imgValve1 = picture("imgValve1", TwRect{1965, 1260, 300, 286});
    imgPump = picture("imgPump", TwRect{1823, 4019, 585, 375});
    imgValve2 = picture("imgValve2", TwRect{2698, 3868, 286, 346});
    imgArrow1 = picture("imgArrow1", TwRect{3900, 4000, 225, 225});
    PicArrow = picture("PicArrow", TwRect{3127, 2650, 1050, 180});
    imgConstraint = picture("imgConstraint", TwRect{2500, 0, 1710, 195});
    imgFeedForward = picture("imgFeedForward", TwRect{2500, 1005, 315, 240});
    imgFeedForward2 = picture("imgFeedForward2", TwRect{2600, 1700, 330, 555});
    // These three start hidden; showControllerMode passes them on to showModeParts with the mode.
    imgConstraint->hide();
    imgFeedForward->hide();
    imgFeedForward2->hide();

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
    Label6 = cap("Label6", TwRect{135, 240, 960, 360}, QStringLiteral("Brine Feed Flow  (L/min)"));
    lblAux = value("lblAux", TwRect{255, 600, 720, 285});
    Label1 = cap("Label1", TwRect{2900, 240, 1035, 360}, QStringLiteral("Disturbance Flow  (L/min)"));
    lblSetPoint = cap("lblSetPoint", TwRect{3100, 2200, 1095, 195}, QStringLiteral("Set Point  (m)"));
    LabelU = cap("LabelU", TwRect{2900, 3200, 936, 360}, QStringLiteral("Controller Output  (%)"));
    lblCO0 = cap("lblCO(0)", TwRect{2900, 4200, 900, 360}, QStringLiteral("Discharge Flow  (L/min)"));
    lblUManip = value("lblUManip", TwRect{2900, 4570, 720, 285});
    SensorLabel = cap("SensorLabel", TwRect{0, 2310, 1095, 360}, QStringLiteral("Closed Loop Level"));
    lblY = value("lblY", TwRect{190, 2670, 720, 285});

    // These four controls come from the base class, so they only need a plan entry.
    plan_.add(txtDist, TwRect{3000, 600, 720, 288});
    plan_.add(txtSetPoint, TwRect{3300, 2400, 720, 288});
    plan_.add(txtU, TwRect{3000, 3500, 720, 288});
    plan_.add(cmdController, TwRect{2555, 2454, kit::kControllerDisc, kit::kControllerDisc});
}

// Searches the children recursively by object name and returns null when none matches.
QWidget* procPumpTank::part(const QString& objectName) const { return findChild<QWidget*>(objectName); }

void procPumpTank::LoadButtonPictures() {
    cmdController->setIcon(platform::pictureIcon(1404));
    cmdController->setIconSize(QSize(26, 26));
    // The button is not among the pictures fitted below, so its plan entry is given the disc size
    // directly.
    TwRect& c = plan_.at(cmdController);
    c.W = kit::kControllerDisc;
    c.H = kit::kControllerDisc;
    using BitmapTransparency::DrawTransparentBitmap;
    DrawTransparentBitmap(2007, *imgPump);
    DrawTransparentBitmap(1205, *imgValve2);
    DrawTransparentBitmap(1204, *imgValve1);
    DrawTransparentBitmap(1501, *imgArrow4);
    DrawTransparentBitmap(1501, *imgArrow3);
    DrawTransparentBitmap(1505, *imgArrow1);
    DrawTransparentBitmap(1507, *PicArrow);
    // The two axis label pictures were placed directly by the constructor and have no plan entry,
    // which is why the fitting loop leaves them out.
    DrawTransparentBitmap(1012, *imgYLabel1);
    DrawTransparentBitmap(1014, *imgYLabel2);
    DrawTransparentBitmap(1514, *imgConstraint);
    for (PicturePanel* p : {imgPump, imgValve2, imgValve1, imgArrow4, imgArrow3, imgArrow1, PicArrow, imgConstraint})
        plan_.fitPicture(p);
    plan_.apply();
}

void procPumpTank::ArrangeDrawing() {
    SchematicBoard* b = board();
    // Returns the left edge that puts w on the centre line of a; it moves nothing. For lblAux (720
    // wide) under Label6 (left 135, width 960) that is 135 + 480 - 360 = 255. The entry of a must
    // already have its final left edge.
    auto centreUnder = [this](QWidget* w, QWidget* a) {
        const TwRect& r = plan_.at(a);
        return r.L + r.W / 2 - plan_.at(w).W / 2;
    };
    const TwRect tank = plan_.at(BottomTank);
    TwRect& lab6 = plan_.at(Label6);
    TwRect& ctl = plan_.at(cmdController);

    // 1-10: the brine feed from the left edge into the tank at a third of its width; the disturbance from the right
    // through the hand valve at two thirds.
    TwRect& aux = plan_.at(lblAux);
    aux.L = centreUnder(lblAux, Label6);
    aux.T = lab6.T + lab6.H;
    TwRect& a3 = plan_.at(imgArrow3);
    // The 50 here and the -50 for imgArrow4 shift both inlets towards the middle of the tank.
    a3.L = tank.L + tank.W / 3 - a3.W / 2 + 50;
    a3.T = tank.T - a3.H;
    BoardLine& l2 = b->line(QStringLiteral("Line2"));
    // The pipe meets the arrow at 84/180 of the picture's width, so it follows the picture's size:
    // 105 twips in for a width of 225.
    l2.X1 = l2.X2 = a3.L + a3.W * 84 / 180;
    // With the design rectangles this is 600 + 285 + 120 - 13 = 992, the common height of both
    // feed pipes.
    const double y1 = aux.T + aux.H + 120 - 13;
    BoardLine& l1 = b->line(QStringLiteral("Line1"));
    l1.X1 = 0;
    l1.X2 = l2.X1;
    l1.Y1 = l1.Y2 = y1;
    TwRect& a4 = plan_.at(imgArrow4);
    a4.L = tank.L + tank.W * 2 / 3 - a4.W / 2 - 50;
    a4.T = tank.T - a4.H;
    TwRect& v1 = plan_.at(imgValve1);
    v1.L = a4.L + a4.W * 12 / 180;
    v1.T = a4.T - v1.H;
    BoardLine& l4 = b->line(QStringLiteral("Line4"));
    l4.X1 = l4.X2 = a4.L + a4.W * 84 / 180;
    l4.Y1 = y1;
    l4.Y2 = v1.T;
    BoardLine& l5 = b->line(QStringLiteral("Line5"));
    l5.X1 = l4.X1;
    // Makes the disturbance pipe as long as the brine pipe. Its right end also sets where Label1
    // and the discharge pipe end.
    l5.X2 = l4.X1 + (l1.X2 - l1.X1);
    l5.Y1 = l5.Y2 = y1;
    TwRect& lab1 = plan_.at(Label1);
    lab1.L = l5.X2 - 180 - lab1.W;
    lab1.T = lab6.T;
    TwRect& dist = plan_.at(txtDist);
    dist.L = centreUnder(txtDist, Label1);
    dist.T = aux.T;

    // 11-20: the two level legs from the tank wall into the controller's left side; the set-point arrow.
    BoardLine& l10 = b->line(QStringLiteral("Line10"));
    l10.X1 = tank.L + tank.W;
    l10.X2 = l10.X1 + 60;
    const double yT = tank.T + tank.H * 468 / 1770;
    l10.Y1 = l10.Y2 = yT;
    BoardLine& l11 = b->line(QStringLiteral("Line11"));
    l11.X1 = l11.X2 = l10.X2;
    l11.Y1 = yT;
    l11.Y2 = yT + 300;
    ctl.L = l10.X2 + 60;
    // For the design tank the controller's top is 1770 + 684 = 2454 and its left edge 1185 + 1250
    // + 60 + 60 = 2555. This has to come before the feed-forward picture, arrow and wire that are
    // placed from it.
    ctl.T = tank.T + tank.H * 684 / 1700;
    TwRect& ff = plan_.at(imgFeedForward);
    ff.L = dist.L - 100;
    ff.T = y1 + 13;
    TwRect& ff2 = plan_.at(imgFeedForward2);
    ff2.L = centreUnder(imgFeedForward2, cmdController);
    ff2.T = ctl.T - ff2.H - 153;
    BoardLine& l12 = b->line(QStringLiteral("Line12"));
    l12.X1 = l11.X1;
    l12.X2 = ctl.L;
    const double y12 = l11.Y2;
    l12.Y1 = l12.Y2 = y12;
    TwRect& arrow = plan_.at(PicArrow);
    arrow.L = ctl.L + ctl.W;
    arrow.T = ctl.T + ctl.H / 2 - arrow.H / 2;
    BoardLine& l13 = b->line(QStringLiteral("Line13"));
    l13.X1 = l12.X1;
    l13.X2 = l12.X2;
    // Mirrors the upper leg about the controller's middle: the lower leg enters as far above the
    // bottom edge as the upper one does below the top.
    const double y13 = ctl.T + ctl.H - (y12 - ctl.T);
    l13.Y1 = l13.Y2 = y13;
    BoardLine& l14 = b->line(QStringLiteral("Line14"));
    l14.X1 = l14.X2 = l13.X1;
    l14.Y1 = y13;
    l14.Y2 = y13 + (l11.Y2 - l11.Y1);
    BoardLine& l15 = b->line(QStringLiteral("Line15"));
    l15.X1 = l10.X1;
    l15.X2 = l10.X2;
    l15.Y1 = l15.Y2 = l14.Y2;

    // 21-28: the outlet from the tank's bottom into the pump; its discharge through the control valve under the
    // controller to the outlet arrow.
    BoardLine& l20 = b->line(QStringLiteral("Line20"));
    l20.X1 = l20.X2 = tank.L + tank.W / 2;
    l20.Y1 = tank.T + tank.H;
    // The outlet drop copies the length of the feed drop, 1734 - 990 = 744, so it ends at 3470 +
    // 744 = 4214.
    l20.Y2 = l20.Y1 + (l2.Y2 - l2.Y1);
    TwRect& pump = plan_.at(imgPump);
    pump.L = l20.X1 + 13;
    // Lines the pump's inlet up with the end of the outlet pipe. A pump 375 high gets its top at
    // 4214 - 195 = 4019, and its discharge height y3 is then 4019 + 90 = 4109.
    pump.T = l20.Y2 - pump.H * 156 / 300;
    const double y3 = pump.T + pump.H * 72 / 300;
    TwRect& v2 = plan_.at(imgValve2);
    // The valve is placed in two steps: its top comes from the discharge pipe and ends the signal
    // wire, then the wire's position centres the valve.
    v2.T = y3 - v2.H * 192 / 276;
    BoardLine& w1 = b->line(QStringLiteral("lineWire1"));
    w1.X1 = w1.X2 = ctl.L + ctl.W / 2;
    w1.Y1 = ctl.T + ctl.H;
    w1.Y2 = v2.T;
    v2.L = w1.X1 - v2.W / 2;
    BoardLine& l3 = b->line(QStringLiteral("Line3"));
    l3.X1 = pump.L + pump.W;
    l3.X2 = v2.L;
    l3.Y1 = l3.Y2 = y3;
    BoardLine& l21 = b->line(QStringLiteral("Line21"));
    l21.X1 = v2.L + v2.W;
    l21.X2 = l5.X2;
    l21.Y1 = l21.Y2 = y3;
    TwRect& a1 = plan_.at(imgArrow1);
    a1.L = l21.X2;
    a1.T = y3 - a1.H * 84 / 180;

    // 29-39: boxes, captions and value labels.
    TwRect& sp = plan_.at(txtSetPoint);
    sp.L = centreUnder(txtSetPoint, PicArrow);
    sp.T = arrow.T - sp.H;
    TwRect& spCap = plan_.at(lblSetPoint);
    spCap.L = centreUnder(lblSetPoint, txtSetPoint);
    spCap.T = sp.T - spCap.H;
    TwRect& u = plan_.at(txtU);
    // Box and caption depend on each other: the caption's top needs the box's top, and the box's
    // left edge needs the caption's.
    u.T = y3 - 350 - u.H;
    TwRect& labU = plan_.at(LabelU);
    labU.L = l21.X1 - 125;
    labU.T = u.T - labU.H;
    u.L = centreUnder(txtU, LabelU);
    TwRect& manip = plan_.at(lblUManip);
    manip.L = l21.X1 + 50;
    TwRect& co = plan_.at(lblCO0);
    co.L = centreUnder(lblCO0, lblUManip);
    co.T = y3 + 100;
    // The value sits below its caption, so its top has to wait for co.T, while the caption's left
    // edge needed manip.L first.
    manip.T = co.T + co.H + 10;
    TwRect& sensor = plan_.at(SensorLabel);
    sensor.L = tank.L - 120 - sensor.W;
    sensor.T = tank.T + tank.H * 540 / 1700;
    TwRect& y = plan_.at(lblY);
    y.L = centreUnder(lblY, SensorLabel);
    y.T = sensor.T + sensor.H;
    TwRect& note = plan_.at(imgConstraint);
    // Right-aligns the note with the set point caption, whatever width the picture has.
    note.L = spCap.L + spCap.W - note.W;
    note.T = 0;

    plan_.apply();
    // The line ends were changed through plain references, so the board is asked to repaint.
    b->update();
}

void procPumpTank::showControllerMode(short t) {
    showModeParts(ModeParts{{QStringLiteral("lineWire1")},
                            PicArrow,
                            lblSetPoint,
                            imgFeedForward,
                            imgFeedForward2,
                            {3582, 3583},
                            imgConstraint},
                  t);
    // Replaces the constructor's "Closed Loop Level" with the same text in every mode.
    SensorLabel->setText(QStringLiteral("Tank\nLevel  (m)"));
}

void procPumpTank::showConstraintPicture(short pictureId) { drawConstraintPicture(*imgConstraint, pictureId); }

void procPumpTank::UpdateGUI() { showSingleLoopValues(lblY, lblAux, lblUManip); }

// Takes the level from the program state, converted by kit::gaugeValue to the gauge's own scale.
void procPumpTank::AnimateDrawing() { BottomTank->setValue(kit::gaugeValue(kit::el(PS::ProcessVariable1))); }

void registerPumpTank(Launcher& l) {
    l.registerWindow(ModuleId::PumpTank, [] {
        auto* w = new procPumpTank;
        // Form_Load runs after construction because virtual calls made inside the base constructor
        // would not reach this class's overrides.
        w->Form_Load();
        return w;
    });
}

} // namespace corvane
