/*
 * Computes where the parts of a distillation column schematic stand, from the place and size of
 * the column picture and the sizes of the other boxes. The work runs as a chain: pipes start at
 * fixed fractions of the picture, controllers and valves hang on the pipes, and labels and entry
 * boxes hang on those. A step therefore reads coordinates that earlier steps wrote, and moving one
 * up can make it read stale values. The two name lists give callers the boxes and lines that take
 * part.
 */
#include "ColumnArrangement.h"

namespace corvane {

namespace {
// Ends with a null pointer, which is how a caller finds the end; new names go before it. The line
// list works the same way.
const char* const kBoxes[] = {"imgDistill",
                              "cmdController1Box",
                              "cmdController2Box",
                              "imgArrowTop",
                              "lblY1",
                              "SensorLabel",
                              "imgArrow1",
                              "lblUManip1",
                              "LabelU1",
                              "lblContOut1",
                              "txtU1",
                              "lblSetPoint1",
                              "txtSetPoint1",
                              "imgValveBox",
                              "imgArrow2",
                              "imgArrowBot",
                              "txtSetPoint2",
                              "lblSetpoint2",
                              "lblY2",
                              "LabelY2Box",
                              "lblUManip2",
                              "LabelU2",
                              "lblContOut2",
                              "txtU2",
                              "txtDist",
                              "lblDist",
                              "Label1Box",
                              "imgArrow3",
                              "imgValveDMCBox",
                              "cmdDMC",
                              "PicArrowDMC(0)",
                              "PicArrowDMC(1)",
                              "lblSetPointDMC(0)",
                              "txtSetpointDMC1",
                              "lblSetPointDMC(1)",
                              "txtSetpointDMC2",
                              "imgBreak",
                              "imgBreak2",
                              "imgNorthArrow",
                              "imgSouthArrow",
                              nullptr};
const char* const kLines[] = {"lineWire1a",     "LineWire1b",     "LineTop1",       "LineTop2",       "LineBot4",
                              "LineBot1",       "LineBot2",       "LineWire2",      "LineBot3",       "LineDist",
                              "LineWireDMC(0)", "LineWireDMC(1)", "LineWireDMC(2)", "LineWireDMC(3)", "LineDMC(0)",
                              "LineDMC(1)",     "LineDMC(2)",     nullptr};
} // namespace

const char* const* columnBoxNames() { return kBoxes; }
const char* const* columnLineNames() { return kLines; }

// Works on its own copy and returns it. The picture's place and the box sizes are input; the other
// boxes' places are overwritten, so arranging a result again gives the same places.
SchematicPlaces arrangeColumn(SchematicPlaces p, double deskW) {
    auto& b = p.boxes;
    auto& l = p.lines;
    // The board's twips are 15 to a pixel: one pixel and a hundred pixels of the column picture.
    constexpr double k = 15, kY = 15;
    // 0: the board is never wider than its desk (its contents are not scaled).
    if (p.boardW > deskW)
        p.boardW = deskW;
    const SchematicBox C = b["imgDistill"];
    // Centres horizontally only, so the anchor's L must be final first; T is set separately.
    auto centreOn = [](SchematicBox& e, const SchematicBox& a) { e.L = a.cx() - e.W / 2; };
    SchematicBox& box1 = b["cmdController1Box"];
    SchematicBox& box2 = b["cmdController2Box"];
    const SchematicBox button1 = box1, button2 = box2; // the holders have their buttons' sizes

    // Top loop: output wire, controller 1, distillate pipe, set point, reflux and CO1 labels.
    SchematicLine& w1a = l["lineWire1a"];
    // Positions on the picture are fractions of its size, so they follow when it is resized: a
    // picture 1080 wide puts the wire 654 right of its left edge (1080 * 1308 / 2160).
    w1a.X1 = w1a.X2 = C.L + C.W * 1308 / 2160;
    w1a.Y1 = C.T + C.H * 1128 / 4080;
    w1a.Y2 = w1a.Y1 + 100;
    SchematicLine& w1b = l["LineWire1b"];
    w1b.X1 = w1a.X2;
    w1b.Y1 = w1a.Y2;
    w1b.X2 = w1b.X1 + 1000;
    w1b.Y2 = w1b.Y1;
    box1.L = w1b.X2;
    // Half the height above the wire, so the wire meets the controller at the middle of its left
    // side.
    box1.T = w1b.Y2 - button1.H / 2;
    SchematicLine& top1 = l["LineTop1"];
    top1.X1 = C.R();
    top1.Y1 = top1.Y2 = C.T + C.H * 924 / 4080;
    top1.X2 = top1.X1 + 1000;
    SchematicLine& top2 = l["LineTop2"];
    top2.X1 = top2.X2 = box1.L + button1.W / 2;
    top2.Y1 = top1.Y1;
    top2.Y2 = box1.T;
    SchematicBox& arrowTop = b["imgArrowTop"];
    arrowTop.L = box1.L + button1.W;
    arrowTop.T = box1.T + button1.H / 2 - arrowTop.H / 2;
    SchematicBox& y1 = b["lblY1"];
    // The label's right edge ends 30 past the pipe. This uses the pipe's first length, before the
    // DMC part extends it.
    y1.L = top1.X2 - y1.W + 30;
    y1.T = top1.Y1 - 60 - y1.H;
    SchematicBox& sensor = b["SensorLabel"];
    sensor.T = y1.T - sensor.H;
    sensor.L = y1.cx() - sensor.W / 2 + 39;
    SchematicBox& arrow1 = b["imgArrow1"];
    arrow1.L = top1.X2;
    // Puts the pipe at 84/180 of the arrow's height: an arrow 180 high starts 84 above the pipe.
    arrow1.T = top1.Y1 - arrow1.H * 84 / 180;
    SchematicBox& m1 = b["lblUManip1"];
    m1.L = C.L + C.W * 912 / 2160;
    m1.T = C.T + C.H * 520 / 4080;
    SchematicBox& u1Label = b["LabelU1"];
    centreOn(u1Label, m1);
    u1Label.T = m1.T - u1Label.H;
    SchematicBox& co1 = b["lblContOut1"];
    co1.L = m1.L;
    co1.T = w1b.Y1 + 50;
    SchematicBox& u1 = b["txtU1"];
    u1.T = co1.B();
    centreOn(u1, co1);
    SchematicBox& sp1Label = b["lblSetPoint1"];
    sp1Label.T = arrowTop.B() + 20;
    sp1Label.L = arrowTop.L;
    SchematicBox& sp1 = b["txtSetPoint1"];
    centreOn(sp1, sp1Label);
    sp1.T = sp1Label.B();

    // Bottom loop: steam valve, steam and bottoms pipes, controller 2, set point, steam and CO2 labels.
    SchematicLine& bot4 = l["LineBot4"];
    // Both ends coincide, so this line has no length; its height is what places the valve and the
    // steam pipe.
    bot4.X1 = bot4.X2 = C.R();
    bot4.Y1 = bot4.Y2 = C.T + C.H * 2976 / 4080;
    SchematicBox& valve = b["imgValveBox"];
    // The valve starts inside the picture, overlapping its right edge by 5% of the picture's
    // width.
    valve.L = C.L + C.W * 0.95;
    valve.T = bot4.Y2 - valve.H * 72 / 276;
    SchematicLine& bot1 = l["LineBot1"];
    bot1.X1 = valve.R();
    bot1.Y1 = bot1.Y2 = bot4.Y1;
    // Stops one arrow width short of the top pipe's first end; taken after the later extension it
    // would come out 200 longer.
    bot1.X2 = top1.X2 - arrow1.W;
    SchematicLine& bot2 = l["LineBot2"];
    bot2.X1 = C.R();
    bot2.Y1 = bot2.Y2 = C.T + C.H * 3984 / 4080;
    // The 200 added here matches the later extension of the top pipe, so both pipes and their
    // arrows finish at the same x.
    bot2.X2 = top1.X2 + 200;
    SchematicBox& arrow2 = b["imgArrow2"];
    arrow2.L = bot2.X2;
    arrow2.T = bot2.Y2 - arrow2.H * 84 / 180;
    SchematicLine& wire2 = l["LineWire2"];
    wire2.X1 = wire2.X2 = valve.cx();
    wire2.Y1 = valve.B();
    wire2.Y2 = wire2.Y1 + 300;
    // Controller 2 hangs centred under the valve, 300 below it, and the pipe from its underside
    // then runs down to the bottoms pipe.
    box2.L = wire2.X1 - button2.W / 2;
    box2.T = wire2.Y2;
    SchematicLine& bot3 = l["LineBot3"];
    bot3.X1 = bot3.X2 = wire2.X1;
    bot3.Y1 = box2.T + button2.H;
    bot3.Y2 = bot2.Y2;
    SchematicBox& arrowBot = b["imgArrowBot"];
    arrowBot.T = box2.T + button2.H / 2 - arrowBot.H / 2;
    arrowBot.L = box2.L + button2.W;
    SchematicBox& sp2 = b["txtSetPoint2"];
    SchematicBox& sp2Label = b["lblSetpoint2"];
    // The label starts 80 left of the box whatever their widths. With a label 900 wide and a box
    // 500 wide, the box stands 300 and the label 220 right of the arrow's left edge.
    sp2.L = arrowBot.L + (sp2Label.W - sp2.W) / 2 + 100;
    sp2.T = arrowBot.T - sp2.H;
    sp2Label.T = sp2.T - sp2Label.H;
    sp2Label.L = arrowBot.L + (sp2Label.W - sp2.W) / 2 + 20;
    SchematicBox& y2 = b["lblY2"];
    y2.L = y1.L;
    y2.T = bot2.Y2 + 60;
    SchematicBox& y2Label = b["LabelY2Box"];
    y2Label.L = y2.L - y2Label.W;
    y2Label.T = y2.T;
    SchematicBox& m2 = b["lblUManip2"];
    m2.L = m1.L;
    m2.T = bot1.Y2 - 60 - m2.H;
    SchematicBox& u2Label = b["LabelU2"];
    centreOn(u2Label, m2);
    u2Label.T = m2.T - u2Label.H;
    SchematicBox& co2 = b["lblContOut2"];
    co2.L = valve.cx() + 50;
    // Depends on the steam label placed just above; the DMC line further down in turn ends
    // relative to this one.
    co2.T = u2Label.T - 50;
    SchematicBox& u2 = b["txtU2"];
    u2.T = co2.B();
    centreOn(u2, co2);

    // Feed.
    SchematicLine& feed = l["LineDist"];
    // Runs from the board's left edge to the column at half its height.
    feed.X1 = 0;
    feed.Y1 = feed.Y2 = C.T + C.H / 2;
    feed.X2 = C.L;
    SchematicBox& dist = b["txtDist"];
    dist.L = 50;
    dist.T = feed.Y1 - dist.H - 60;
    SchematicBox& distLabel = b["lblDist"];
    centreOn(distLabel, dist);
    distLabel.T = dist.T - distLabel.H;
    SchematicBox& label1 = b["Label1Box"];
    label1.T = feed.Y1 + 83;
    label1.L = dist.cx() - label1.W / 2;
    SchematicBox& arrow3 = b["imgArrow3"];
    // The arrow's right edge reaches 91 into the picture.
    arrow3.L = C.L + 91 - arrow3.W;
    arrow3.T = feed.Y2 - arrow3.H * 84 / 180;

    // The DMC display in the place of controller 1.
    SchematicBox& valveDMC = b["imgValveDMCBox"];
    valveDMC.L = valve.L;
    valveDMC.T = valve.T - valveDMC.H * 0.45;
    SchematicBox& dmc = b["cmdDMC"];
    dmc.L = box1.L + box1.W * 0.28;
    // Overlaps the bottom 100 of controller 1's place, from which the DMC button takes its
    // position.
    dmc.T = box1.B() - 100;
    SchematicLine& wd0 = l["LineWireDMC(0)"];
    wd0.Y1 = wd0.Y2 = dmc.T + dmc.H * 0.25;
    wd0.X1 = dmc.L;
    // One pixel to the right of the picture, so that the vertical wire does not lie on its edge.
    wd0.X2 = C.R() + k;
    SchematicLine& wd1 = l["LineWireDMC(1)"];
    wd1.Y1 = wd0.Y1;
    // A fixed 1500 below the picture's top, unlike the points that scale with its height.
    wd1.Y2 = C.T + 100 * kY;
    wd1.X1 = wd1.X2 = wd0.X2;
    SchematicLine& wd2 = l["LineWireDMC(2)"];
    wd2.Y1 = wd2.Y2 = dmc.T + dmc.H * 0.75;
    wd2.X1 = dmc.L;
    wd2.X2 = valveDMC.L + valveDMC.W * 0.5;
    SchematicLine& wd3 = l["LineWireDMC(3)"];
    wd3.Y1 = wd2.Y1;
    wd3.Y2 = valveDMC.T;
    wd3.X1 = wd3.X2 = wd2.X2;
    // Must come after the labels and bottom pipes that use the shorter length. The arrow has to be
    // moved along, since it was placed at the old end.
    top1.X2 += 200;
    arrow1.L = top1.X2;
    SchematicLine& d0 = l["LineDMC(0)"];
    // The three vertical lines share the button's centre x: up to the top pipe, down to 50 above
    // the CO2 label, and on from 100 below the steam pipe to the bottoms pipe.
    d0.Y1 = dmc.T;
    d0.Y2 = top1.Y2;
    d0.X1 = d0.X2 = dmc.L + dmc.W * 0.5;
    SchematicLine& d1 = l["LineDMC(1)"];
    d1.Y1 = dmc.B();
    d1.Y2 = co2.T - 50;
    d1.X1 = d1.X2 = d0.X1;
    SchematicLine& d2 = l["LineDMC(2)"];
    d2.Y1 = bot1.Y1 + 100;
    d2.Y2 = bot2.Y1;
    d2.X1 = d2.X2 = d0.X1;
    SchematicBox& pa0 = b["PicArrowDMC(0)"];
    pa0.L = dmc.R();
    // The two arrows sit symmetrically: on a button 1000 high the first starts 200 below its top
    // and the second ends 200 above its bottom.
    pa0.T = dmc.T + dmc.H * 0.2;
    SchematicBox& pa1 = b["PicArrowDMC(1)"];
    pa1.L = dmc.R();
    pa1.T = dmc.T + dmc.H * 0.8 - pa1.H;
    SchematicBox& ls0 = b["lblSetPointDMC(0)"];
    ls0.L = pa0.L + 50;
    SchematicBox& s1 = b["txtSetpointDMC1"];
    centreOn(s1, ls0);
    // Stacks upwards from the arrow, box first and then label; the second set point mirrors this
    // downwards.
    s1.T = pa0.T - s1.H;
    ls0.T = s1.T - ls0.H;
    SchematicBox& ls1 = b["lblSetPointDMC(1)"];
    ls1.L = pa1.L + 50;
    SchematicBox& s2 = b["txtSetpointDMC2"];
    centreOn(s2, ls1);
    s2.T = pa1.B();
    ls1.T = s2.B();
    SchematicBox& brk = b["imgBreak"];
    // The break pictures close the gap in the vertical line: this one ends where the upper piece
    // stops, the next begins where the lower piece starts.
    brk.T = d1.Y2 - brk.H;
    brk.L = d1.X1 - brk.W * 0.5;
    SchematicBox& brk2 = b["imgBreak2"];
    brk2.T = d2.Y1;
    brk2.L = d1.X1 - brk2.W * 0.5;
    SchematicBox& north = b["imgNorthArrow"];
    north.T = d1.Y1;
    north.L = d1.X1 - north.W * 0.45;
    SchematicBox& south = b["imgSouthArrow"];
    south.T = d0.Y1 - south.H;
    south.L = d0.X1 - south.W * 0.45;
    return p;
}

} // namespace corvane
