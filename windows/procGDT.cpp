/*
 * Builds and runs the window for two gravity-drained tanks in series, where a single loop holds
 * the lower tank's level in metres. The constants go to SimulationWindow, and the constructor then
 * puts the pipes, tanks, pictures and labels on the board at design coordinates.
 * LoadButtonPictures fills in the pictures, and ArrangeDrawing works out from the resulting sizes
 * where valves, wires and captions meet. From then on showControllerMode moves the output box
 * between its manual and automatic places, while UpdateGUI refreshes the numbers and
 * AnimateDrawing the tank gauges. Lines and widgets are found again by name, so the names used in
 * the different methods must agree.
 */
#include "procGDT.h"

#include "BitmapTransparency.h"
#include "Controller.h"
#include "Gauge.h"
#include "Launcher.h"
#include "NumberPattern.h"
#include "Pictures.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "Resources.h"
#include "SchematicBoard.h"
#include "SchematicKit.h"
#include "StartupDefaults.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <cmath>

namespace corvane {

using kit::caption;
using kit::centreOver;
using kit::el;
using kit::gaugeValue;
using kit::tw;
using kit::valueLabel;

// Fills a fresh Constants by value. The constructor calls this before the base class exists, so
// nothing here may depend on a widget or other member of the window.
SimulationWindow::Constants procGDT::windowConstants() {
    Constants k;
    k.processKind = PK::GravityTanks;
    k.element1 = 1.0;
    k.sampleTime = Startup::kGDTSampleTime;
    k.integrationStep = 1.0;
    k.noiseSpan = 0.5;
    // Level limits are written as a number over 10 and come out in metres: alarms at 1.0 and 9.0,
    // set point from 0.5 to 10.0. The divisions are floating point, so 5.0 / 10.0 gives 0.5 and
    // not 0.
    k.LowAlarm1 = 10.0 / 10.0;
    k.HiAlarm1 = 90.0 / 10.0;
    k.SetPoint1Min = 5.0 / 10.0;
    k.SetPoint1Max = 100.0 / 10.0;
    k.Dist1Min = 0.0;
    k.Dist1Max = 10.0;
    k.DUnit = QStringLiteral("L/min");
    k.UUnit = QStringLiteral("%");
    k.YUnit = QStringLiteral("m");
    k.captionResource = 301;
    k.iconResource = platform::kProgramIcon;
    k.helpContext = 30;
    k.prefillRecords = 15000;
    k.prefillV7 = 2.0;
    k.prefillUsesDisturbance = false;
    k.fillers = SingleLoopFillers{6.0, 6.2, 22.0};
    k.setsOperatingPoint = true;
    // Process value and set point start equal at 4.0 m, so the window opens with no control error.
    // A restart returns to the same level, with the output at 70 % and the disturbance at 2.0
    // L/min.
    k.loadPV = 4.0;
    k.loadSP = 4.0;
    k.restartPV = 4.0;
    k.restartCO = 70.0;
    k.restartD = 2.0;
    k.restartTakesSecondStep = true;
    k.lockedOutputLeavesTabOrder = false;
    // Tab order is given by object name: output, set point, disturbance, then the controller
    // button. Renaming one of these widgets means changing its string here as well.
    k.tabOrder = {QStringLiteral("txtU"), QStringLiteral("txtSetPoint"), QStringLiteral("txtDist"),
                  QStringLiteral("cmdController")};
    k.module = ModuleId::GDT;
    // One loop only. The first two arguments are pointers to members, which say which field of the
    // shared state belongs to this window without holding an object; the defaults routine is
    // passed along, not called here.
    k.loops = {singleLoop(&ControllersState::GDTController, &ShellState::KeepValuesGDT, Startup::SetGDTDefaults)};
    return k;
}

// Creates the window's own parts; the entry boxes and controller button already exist when the
// body starts, because the base constructor has run, and are merely placed. Coordinates are left,
// top, width and height for widgets, and two end points for lines. The names given to addLine are
// the keys by which ArrangeDrawing and showControllerMode reach the lines later.
procGDT::procGDT(QWidget* parent) : SimulationWindow(windowConstants(), parent) {
    setObjectName(QStringLiteral("procGDT"));
    SchematicBoard* b = board();

    // Pipes and wires, at their design places (ArrangeDrawing moves most of them).
    b->addLine(QStringLiteral("Line1"), 0, 900, 880, 900);    // inlet pipe
    b->addLine(QStringLiteral("Line2"), 880, 900, 880, 1600); // valve stem into the upper tank
    b->addLine(QStringLiteral("lineWire1"), 1400, 1285, 3236, 1285, true, 1, QColor(0, 0, 160));
    b->addLine(QStringLiteral("lineWire2"), 3236, 1285, 3236, 3850, true, 1, QColor(0, 0, 160));
    b->addLine(QStringLiteral("Line5"), 1000, 3000, 1000, 3160); // upper tank outflow
    b->addLine(QStringLiteral("Line6"), 1000, 3160, 2050, 3160);
    b->addLine(QStringLiteral("Line7"), 2790, 1900, 4176, 1900); // pumped flow
    b->addLine(QStringLiteral("Line3"), 2790, 1900, 2790, 2300);
    b->addLine(QStringLiteral("Line4"), 2790, 2660, 2790, 3200);
    b->addLine(QStringLiteral("Line10"), 2800, 3366, 2860, 3366, true, 1); // level measurement
    b->addLine(QStringLiteral("Line11"), 2860, 3366, 2860, 4041, true, 1);
    b->addLine(QStringLiteral("Line12"), 2860, 4041, 2950, 4041, true, 1);
    b->addLine(QStringLiteral("Line13"), 2860, 4231, 2950, 4231, true, 1);
    b->addLine(QStringLiteral("Line14"), 2860, 4231, 2860, 4531, true, 1);
    b->addLine(QStringLiteral("Line15"), 2800, 4531, 2860, 4531, true, 1);
    b->addLine(QStringLiteral("Line20"), 1500, 4710, 1500, 5350); // outlet pipe
    b->addLine(QStringLiteral("Line21"), 1500, 5350, 2900, 5350);

    // Tanks.
    TopTank = make<platform::Gauge>(b, QStringLiteral("TopTank"), TwRect{400, 1600, 1200, 1400});
    BottomTank = make<platform::Gauge>(b, QStringLiteral("BottomTank"), TwRect{1300, 3400, 1500, 1300});
    // Both tanks are also handed to the base class as gauges; their values are set in
    // AnimateDrawing.
    addGauge(TopTank);
    addGauge(BottomTank);

    // Pictures (their sizes come from the pictures at load).
    auto picture = [b](const char* name, const TwRect& r) {
        return make<PicturePanel>(b, QString::fromLatin1(name), r);
    };
    imgArrow3 = picture("imgArrow3", TwRect{700, 1150, 690, 450});
    imgArrow4 = picture("imgArrow4", TwRect{1960, 3160, 360, 240});
    picArrow = picture("picArrow", TwRect{3522, 4016, 600, 240});
    img4 = picture("img4", TwRect{2595, 2300, 300, 286});
    imgArrow2 = picture("imgArrow2", TwRect{2580, 3118, 360, 240});
    imgArrow = picture("imgArrow", TwRect{2900, 5182, 360, 360});
    imgConstraint = picture("imgConstraint", TwRect{1900, 0, 2250, 480});
    imgFeedForward = picture("imgFeedForward", TwRect{1800, 2660, 480, 480});
    imgFeedForward2 = picture("imgFeedForward2", TwRect{2950, 4422, 480, 480});
    // These three start hidden and are passed to showModeParts in showControllerMode, so they
    // depend on the controller mode. ArrangeDrawing positions them whether they are visible or
    // not.
    imgConstraint->hide();
    imgFeedForward->hide();
    imgFeedForward2->hide();

    // Value labels and captions.
    lblUManip = valueLabel(b, "lblUManip", TwRect{100, 585, 600, 240});
    Label4_0 = caption(b, "Label4(0)", TwRect{0, 195, 900, 390}, QStringLiteral("Inlet Flow\n(L/min)"));
    // The level value sets the column of the disturbance box and its captions, which stand clear of the
    // controller's output wire (it runs down to the controller's centre).
    lblY = valueLabel(b, "lblY", TwRect{3345, 4850, 600, 240});
    SensorLabel = caption(b, "SensorLabel", TwRect{3250, 4460, 900, 390}, QStringLiteral("Lower Tank\nLevel  (m)"));
    Label2 = caption(b, "Label2", TwRect{3250, 1960, 900, 390}, QStringLiteral("Pumped\nFlow"));
    Label1_5 = caption(b, "Label1(5)", TwRect{3250, 2655, 1000, 390}, QStringLiteral("Disturbance\n(L/min)"));
    lblAux = valueLabel(b, "lblAux", TwRect{2000, 4985, 700, 240});
    Label6 = caption(b, "Label6", TwRect{1600, 4745, 1500, 240}, QStringLiteral("Outlet Flow (L/min)"));
    LabelU = caption(b, "LabelU", TwRect{2100, 288, 900, 390}, QStringLiteral("Controller\nOutput  (%)"));
    lblSetPoint = caption(b, "lblSetPoint", TwRect{3462, 3341, 720, 390}, QStringLiteral("Set Point\n(m)"));

    // Entry boxes and the controller button, made by the base, at their design places.
    placeTw(txtU, TwRect{2160, 678, 600, 285});
    placeTw(txtDist, TwRect{3400, 2350, 600, 285});
    placeTw(txtSetPoint, TwRect{3522, 3731, 600, 285});
    placeTw(cmdController, TwRect{2950, 3850, kit::kControllerDisc, kit::kControllerDisc});

    // Entry boxes and pictures stack above the pipes; the gauges are not in the tab order.
    for (QWidget* w : {static_cast<QWidget*>(TopTank), static_cast<QWidget*>(BottomTank)})
        w->setFocusPolicy(Qt::NoFocus);
}

QWidget* procGDT::part(const QString& objectName) const { return findChild<QWidget*>(objectName); }

// Has to run before ArrangeDrawing, which reads the widths and heights the pictures have by then.
void procGDT::LoadButtonPictures() {
    cmdController->setIcon(platform::pictureIcon(1404));
    cmdController->setIconSize(QSize(36, 36));
    // Keeps the button's corner but sets its size to the controller disc again after the icon is
    // assigned. The wires in ArrangeDrawing end at fractions of this size, so another size would
    // shift their ends.
    placeTw(cmdController,
            TwRect{tw(cmdController).L, tw(cmdController).T, kit::kControllerDisc, kit::kControllerDisc});
    using BitmapTransparency::DrawTransparentBitmap;
    DrawTransparentBitmap(1210, *imgArrow3);
    DrawTransparentBitmap(1501, *imgArrow4);
    DrawTransparentBitmap(1507, *picArrow);
    DrawTransparentBitmap(1202, *img4);
    DrawTransparentBitmap(1012, *imgYLabel1);
    DrawTransparentBitmap(1014, *imgYLabel2);
    DrawTransparentBitmap(1501, *imgArrow2);
    DrawTransparentBitmap(1505, *imgArrow);
    DrawTransparentBitmap(1514, *imgConstraint);
}

// Moves parts in dependency order: the tanks, controller button and hand valve are fixed anchors,
// and each later part is placed from ones already settled. tw() results are stored as copies, so a
// widget's rectangle must be read again after it moves. b->line() gives references, so assignments
// change the board's own lines. Kept coordinates come from the constructor, and running it again
// with the same sizes gives the same layout.
void procGDT::ArrangeDrawing() {
    SchematicBoard* b = board();
    const TwRect top = tw(TopTank);
    const TwRect bottom = tw(BottomTank);
    const TwRect ctl = tw(cmdController);

    // 1-5: control valve, its stem, the inlet pipe and the controller's output wires.
    {
        const TwRect v = tw(imgArrow3);
        // Sets the valve on top of the upper tank, 52 units right of centre. At design size: left
        // 400 + 600 - 345 + 52 = 707, top 1600 - 450 = 1150.
        kit::move(imgArrow3, top.L + top.W / 2 - v.W / 2 + 52, top.T - v.H);
    }
    const TwRect valve = tw(imgArrow3);
    BoardLine& line2 = b->line(QStringLiteral("Line2"));
    // The stem sits 72/276 across the valve picture, a proportion that holds at whatever size the
    // picture loads: 707 + 690 * 72 / 276 = 887. The inlet pipe then takes its height and right
    // end from the stem, so the two stay joined.
    line2.X1 = valve.L + valve.W * 72 / 276;
    line2.X2 = line2.X1;
    BoardLine& line1 = b->line(QStringLiteral("Line1"));
    line1.Y1 = line2.Y1;
    line1.Y2 = line1.Y1;
    line1.X2 = line2.X1;
    BoardLine& wire1 = b->line(QStringLiteral("lineWire1"));
    wire1.X1 = valve.L + valve.W;
    // The output wire leaves the valve's right edge 9/30 of the way down: 1150 + 450 * 9 / 30 =
    // 1285. It turns down above the controller's centre and ends at the controller's top.
    wire1.Y1 = valve.T + valve.H * 9 / 30;
    wire1.Y2 = wire1.Y1;
    wire1.X2 = ctl.L + ctl.W * 0.5;
    BoardLine& wire2 = b->line(QStringLiteral("lineWire2"));
    wire2.X1 = wire1.X2;
    wire2.X2 = wire2.X1;
    wire2.Y1 = wire1.Y2;
    wire2.Y2 = ctl.T;

    // 6-11: the level measurement into the controller.
    BoardLine& l12 = b->line(QStringLiteral("Line12"));
    // Worked backwards from the controller: its inputs enter at one third and two thirds of its
    // height, and the wires are followed back to the lower tank's right edge. With Line12 at 4041,
    // Line11 rises 675 to 3366, where Line10 meets the tank.
    l12.Y2 = ctl.T + ctl.H * 1 / 3;
    l12.Y1 = l12.Y2;
    l12.X2 = ctl.L;
    l12.X1 = l12.X2 - 90;
    BoardLine& l13 = b->line(QStringLiteral("Line13"));
    l13.X1 = l12.X1;
    l13.X2 = l12.X2;
    l13.Y1 = ctl.T + ctl.H * 2 / 3;
    l13.Y2 = l13.Y1;
    BoardLine& l11 = b->line(QStringLiteral("Line11"));
    l11.Y2 = l12.Y1;
    l11.Y1 = l11.Y2 - 675;
    l11.X2 = l12.X1;
    l11.X1 = l11.X2;
    BoardLine& l10 = b->line(QStringLiteral("Line10"));
    l10.X2 = l11.X1;
    l10.X1 = bottom.L + bottom.W;
    l10.Y1 = l11.Y1;
    l10.Y2 = l10.Y1;
    BoardLine& l14 = b->line(QStringLiteral("Line14"));
    l14.X1 = l13.X1;
    l14.X2 = l14.X1;
    l14.Y1 = l13.Y1;
    l14.Y2 = l14.Y1 + 300;
    BoardLine& l15 = b->line(QStringLiteral("Line15"));
    l15.X1 = l10.X1;
    l15.X2 = l14.X2;
    l15.Y2 = l14.Y2;
    l15.Y1 = l15.Y2;

    // 12-14: the set-point arrow, box and caption right of the controller.
    {
        // A chain of three: the arrow is centred on the controller's right side, the box sits on
        // the arrow, and the caption sits on the box. Each rectangle is read after its move, so
        // the order matters.
        const TwRect a = tw(picArrow);
        kit::move(picArrow, ctl.L + ctl.W, ctl.T + ctl.H * 0.5 - a.H * 0.5);
    }
    const TwRect arrow = tw(picArrow);
    {
        const TwRect s = tw(txtSetPoint);
        kit::move(txtSetPoint, arrow.L + (arrow.W - s.W) * 0.5, arrow.T - s.H);
    }
    const TwRect sp = tw(txtSetPoint);
    {
        const TwRect c = tw(lblSetPoint);
        kit::move(lblSetPoint, sp.L + sp.W * 0.5 - c.W * 0.5, sp.T - c.H);
    }

    // 15-17: the outlet pipe and its arrow.
    BoardLine& l20 = b->line(QStringLiteral("Line20"));
    // Fixed heights, starting 10 units under the lower tank's design bottom of 3400 + 1300 = 4700.
    // Moving or resizing that tank means changing these too.
    l20.Y1 = 4710;
    l20.Y2 = 5350;
    BoardLine& l21 = b->line(QStringLiteral("Line21"));
    l21.X1 = l20.X2;
    l21.X2 = tw(imgArrow).L;
    l21.Y1 = l20.Y2;
    l21.Y2 = l21.Y1;
    {
        const TwRect a = tw(imgArrow);
        // Lines up the arrow's shaft, 84/180 down the picture, with the pipe: 5350 - 360 * 84 /
        // 180 = 5182.
        kit::move(imgArrow, a.L, l21.Y2 - a.H * 84 / 180);
    }

    // 18-22: the disturbance line through the hand valve, the flow transmitter and the feed-forward block.
    const TwRect hv = tw(img4);
    BoardLine& l3 = b->line(QStringLiteral("Line3"));
    // The pipe passes 156/240 across the hand valve, the same 0.65 used for Line4 below: 2595 +
    // 300 * 0.65 = 2790. That is also where Line7 starts, and Line7 is not moved here, so shifting
    // the valve would part them.
    l3.X1 = hv.L + hv.W * 156 / 240;
    l3.X2 = l3.X1;
    l3.Y2 = hv.T;
    const TwRect ff = tw(imgFeedForward);
    // Uses just the feed-forward block's height, so it may come before that block's own move. It
    // must come before Line4, whose lower end is taken from this arrow's new top plus 100.
    kit::move(imgArrow2, hv.L + hv.W * 72 / 240, hv.T + hv.H + ff.H - ff.H * 0.15);
    BoardLine& l4 = b->line(QStringLiteral("Line4"));
    l4.X1 = hv.L + hv.W * 0.65;
    l4.X2 = l4.X1;
    l4.Y1 = hv.T + hv.H;
    l4.Y2 = tw(imgArrow2).T + 100;
    kit::move(imgFeedForward, hv.L - hv.W, hv.T + hv.H);
    // The feed-forward block hangs from the controller's lower right, clear of the outlet flow's caption.
    kit::move(imgFeedForward2, ctl.L + ctl.W * 0.5, ctl.T + ctl.H);
    const TwRect f2 = tw(imgFeedForward2);

    // 23: the arrow into the lower tank.
    {
        const TwRect a = tw(imgArrow4);
        kit::move(imgArrow4, bottom.L + bottom.W * 0.5 - a.W * 0.5, bottom.T - a.H);
    }

    // 24-31: value labels and their captions.
    {
        const TwRect u = tw(lblUManip);
        kit::move(lblUManip, u.L, line1.Y1 - u.H - 75);
    }
    centreOver(Label4_0, lblUManip);
    // The level value and its caption under the feed-forward block's place, shown or not.
    {
        const TwRect y = tw(lblY);
        // Leaves room for the caption between the block and the value: block bottom, caption
        // height, then 15 units. f2 was read after the block's move, and the value must be in
        // place before centreOver puts the caption above it.
        kit::move(lblY, y.L, f2.T + f2.H + tw(SensorLabel).H + 15);
    }
    centreOver(SensorLabel, lblY);
    {
        const TwRect d = tw(txtDist);
        // The disturbance box follows the level value's column, 100 units to its right, and keeps
        // its own height. Its two captions are then centred on it, one below and one above.
        kit::move(txtDist, tw(lblY).L + 100, d.T);
    }
    const TwRect dist = tw(txtDist);
    {
        const TwRect c = tw(Label1_5);
        kit::move(Label1_5, dist.L + dist.W * 0.5 - c.W * 0.5, dist.T + dist.H + 20);
    }
    {
        const TwRect c = tw(Label2);
        kit::move(Label2, dist.L + dist.W * 0.5 - c.W * 0.5, dist.T - c.H);
    }
    {
        const TwRect a = tw(lblAux);
        kit::move(lblAux, a.L, l21.Y1 - a.H - 125);
    }
    centreOver(Label6, lblAux);

    // 32: the DMC constraint caption, its right edge at the set-point caption's.
    {
        const TwRect c = tw(imgConstraint);
        const TwRect s = tw(lblSetPoint);
        kit::move(imgConstraint, s.L + s.W - c.W, 0);
    }
    // The lines were changed directly through references, so the board is asked to repaint once
    // all of them are final.
    b->update();
}

// Hands the mode-dependent parts to the shared showModeParts, then sets the texts and the output
// box's place for this window. ArrangeDrawing does not touch LabelU or txtU, so their position
// depends on this method.
void procGDT::showControllerMode(short t) {
    const bool manual = t == CA::Manual;
    showModeParts(ModeParts{{QStringLiteral("lineWire1"), QStringLiteral("lineWire2")},
                            picArrow,
                            lblSetPoint,
                            imgFeedForward,
                            imgFeedForward2,
                            {3588, 3581},
                            imgConstraint},
                  t);
    SensorLabel->setText(QStringLiteral("Lower Tank\nLevel  (m)"));
    LabelU->setText(QStringLiteral("Controller\nOutput  (%)"));
    // In manual mode the output box sits by the valve; in automatic mode by the controller's output wire.
    const TwRect lu = tw(LabelU);
    const double luL = manual ? 2100 : 3048;
    const double luT = manual ? 288 : 522;
    placeTw(LabelU, TwRect{luL, luT, lu.W, lu.H});
    const TwRect u = tw(txtU);
    // The box goes directly under its caption and 60 units in from its left edge. With a caption
    // 390 high, manual gives 2160, 288 + 390 = 678, and automatic gives 3108, 522 + 390 = 912.
    placeTw(txtU, TwRect{manual ? 2160.0 : 3108.0, luT + lu.H, u.W, u.H});
}

void procGDT::showConstraintPicture(short pictureId) { drawConstraintPicture(*imgConstraint, pictureId); }

void procGDT::UpdateGUI() { showSingleLoopValues(lblY, lblAux, lblUManip); }

// The lower gauge shows the controlled level, the upper one the second auxiliary value; both pass
// through gaugeValue first.
void procGDT::AnimateDrawing() {
    BottomTank->setValue(gaugeValue(el(PS::ProcessVariable1)));
    TopTank->setValue(gaugeValue(el(PS::AuxValue2)));
}

// Registers a factory, so no window is built until the launcher calls it. Form_Load runs after
// construction is complete, because virtual calls made inside the base constructor would not reach
// procGDT's overrides. The window has no parent, and its pointer is handed to the caller.
void registerGDT(Launcher& l) {
    l.registerWindow(ModuleId::GDT, [] {
        auto* w = new procGDT;
        w->Form_Load();
        return w;
    });
}

} // namespace corvane
