#include "MultiTankLayout.h"

#include <algorithm>
#include <array>

namespace corvane::multitank {

using layout::centredOverH;

namespace {

// Picture panels at the sizes their pictures draw at (15 twips per pixel, by the panel rule).
constexpr double kValveW = 286, kValveH = 346;         // control valves, 19 x 23
constexpr double kHandValveW = 300, kHandValveH = 286; // hand valves, 20 x 19
constexpr double kLongArrowW = 840, kLongArrowH = 181; // set-point arrows, 56 x 12
constexpr double kArrow = 225;                         // 15 x 15 arrows
constexpr double kBreakW = 61, kBreakH = 151;          // the breaks' own picture, 4 x 10

struct Named {
    const char* name;
    Box box;
};

// The gauges at their design places (the arrangement sets the upper tanks' tops and the lower-left one's), every
// other element at its design size; places that the arrangement sets are left at 0.
const Named kBoxes[] = {
    {"TopTank(0)", {1550, 0, 765, 975}},
    {"TopTank(1)", {4130, 0, 735, 975}},
    {"BottomTank(0)", {1550, 0, 765, 975}},
    {"BottomTank(1)", {4130, 2765, 735, 975}},
    {"imgControlValve1", {0, 0, kValveW, kValveH}},
    {"imgControlValve2", {0, 0, kValveW, kValveH}},
    {"img4(0)", {0, 0, kHandValveW, kHandValveH}},
    {"img4(1)", {0, 0, kHandValveW, kHandValveH}},
    {"imgArrow1", {0, 0, kLongArrowW, kLongArrowH}},
    {"imgArrow2(0)", {0, 0, kLongArrowW, kLongArrowH}},
    {"PicArrowDMC(0)", {0, 0, kLongArrowW, kLongArrowH}},
    {"PicArrowDMC(1)", {0, 0, kLongArrowW, kLongArrowH}},
    {"imgArrow2(1)", {0, 0, kArrow, kArrow}},
    {"imgArrow2(2)", {0, 0, kArrow, kArrow}},
    {"imgArrow(0)", {2950, 0, kArrow, kArrow}}, // keeps its design left edge
    {"imgArrow(1)", {0, 0, kArrow, kArrow}},
    {"imgArrow3(0)", {0, 0, kArrow, kArrow}},
    {"imgArrow3(1)", {0, 0, kArrow, kArrow}},
    {"imgArrow3(2)", {0, 0, kArrow, kArrow}},
    {"imgArrow3(3)", {0, 0, kArrow, kArrow}},
    {"imgArrow3(4)", {0, 0, kArrow, kArrow}},
    {"imgArrow3(5)", {0, 0, kArrow, kArrow}},
    {"imgNorthArrow", {0, 0, kArrow, kArrow}},
    {"imgWestArrow", {0, 0, kArrow, kArrow}},
    {"imgBreak(0)", {0, 0, kBreakW, kBreakH}},
    {"imgBreak(1)", {0, 0, kBreakW, kBreakH}},
    {"cmdController1", {0, 0, 572.4, 572.4}},
    {"cmdController2", {0, 0, 572.4, 572.4}},
    {"cmdDMC", {0, 0, 765, 765}},
    {"LabelU1", {0, 0, 855, 195}},
    {"LabelU2", {0, 0, 765, 195}},
    {"lblUManip1", {0, 0, 720, 285}},
    {"lblUManip2", {0, 0, 720, 285}},
    {"lblContOut1", {0, 0, 690, 195}},
    {"lblContOut2", {0, 0, 690, 195}},
    {"txtU1", {0, 0, 684, 288}},
    {"txtU2", {0, 0, 720, 288}},
    {"lblSetPoint1", {0, 0, 795, 195}},
    {"lblSetpoint2", {0, 0, 1005, 195}},
    {"txtSetPoint1", {0, 0, 720, 288}},
    {"txtSetPoint2", {0, 0, 720, 288}},
    {"SensorLabel", {0, 0, 705, 195}},
    {"LabelY2", {0, 0, 720, 195}},
    {"lblY1", {0, 0, 720, 285}},
    {"lblY2", {0, 0, 720, 285}},
    {"LabelDist(0)", {0, 0, 825, 195}},
    {"LabelDist(1)", {0, 0, 825, 195}},
    {"LabelDist(2)", {0, 0, 825, 195}},
    {"LabelDist(3)", {0, 0, 825, 195}},
    {"txtDist1", {0, 0, 720, 288}},
    {"txtDist2", {0, 0, 720, 288}},
    {"Label6(0)", {0, 0, 750, 195}},
    {"Label6(1)", {0, 0, 750, 195}},
    {"lblAux", {0, 0, 720, 285}},
    {"lblAux2", {0, 0, 720, 285}},
    {"lblSetPointDMC(0)", {0, 0, 735, 195}},
    {"lblSetPointDMC(1)", {0, 0, 735, 195}},
    {"txtSetpointDMC1", {0, 0, 720, 288}},
    {"txtSetpointDMC2", {0, 0, 720, 288}},
};

const char* const kLines[] = {
    "Line1(0)",   "Line1(1)",        "Line1(2)",        "Line1(3)",   "Line2",      "Line3(0)",   "Line3(1)",
    "Line4(0)",   "Line4(1)",        "Line5",           "Line6",      "Line7(0)",   "Line7(1)",   "Line8",
    "Line9",      "Line10(0)",       "Line10(1)",       "Line13",     "Line14(0)",  "Line14(1)",  "Line15(0)",
    "Line15(1)",  "Line16(0)",       "Line16(1)",       "Line17(0)",  "Line17(1)",  "Line18(0)",  "Line18(1)",
    "Line20(0)",  "Line20(1)",       "Line21(0)",       "Line21(1)",  "lineWire1a", "lineWire2b", "lineDMC(0)",
    "lineDMC(1)", "lineDMC(2)",      "lineDMC(3)",      "lineDMC(4)", "lineDMC(5)", "lineDMC(6)", "lineDMC(7)",
    "lineDMC(8)", "lineDMClevel(0)", "lineDMClevel(1)",
};

// E centred under (or over) A.
void centreUnder(Box& e, const Box& a) { e.L = centredOverH(e, a); }
void vertical(Seg& l, double x) { l.X1 = l.X2 = x; }
void horizontal(Seg& l, double y) { l.Y1 = l.Y2 = y; }

// The measurement wires of one loop: from the tank's left edge to the controller button's right edge at one and
// two thirds of its height, turning 90 to the right of the button.
void measurementWires(Schematic& s, const Box& button, const Box& tank, char k) {
    auto line = [&s, k](const char* stem) -> Seg& { return s.line(std::string(stem) + '(' + k + ')'); };
    Seg& l7 = line("Line7");
    horizontal(l7, button.T + button.H * 1 / 3);
    l7.X2 = button.right();
    l7.X1 = l7.X2 + 90;
    Seg& l14 = line("Line14");
    l14.X1 = l7.X1;
    l14.X2 = l7.X2;
    horizontal(l14, button.T + button.H * 2 / 3);
    Seg& l17 = line("Line17");
    l17.Y2 = l7.Y1;
    l17.Y1 = l17.Y2 - 250;
    vertical(l17, l7.X1);
    Seg& l18 = line("Line18");
    l18.X2 = l17.X1;
    l18.X1 = tank.L;
    horizontal(l18, l17.Y1);
    Seg& l15 = line("Line15");
    vertical(l15, l14.X1);
    l15.Y1 = l14.Y1;
    l15.Y2 = l15.Y1 + 250;
    Seg& l16 = line("Line16");
    l16.X1 = l18.X1;
    l16.X2 = l15.X2;
    horizontal(l16, l15.Y2);
}

// A lower tank's draw-off through its hand valve with its disturbance box, its level value and caption, and its
// outlet with the flow value; the two tanks differ in the offsets below.
struct LowerTank {
    int k = 0;
    const char* levelLabel = "";
    double pipeX = 0;                 // the draw-off's x
    double drop = 200;                // the draw-off's length above the hand valve's lower part
    double valveLift = 40;            // the hand valve's top above the draw-off's end
    double labelLift = 275;           // the disturbance caption's rise from below the arrow
    double levelFraction = 0.5;       // the level value's top, in tank heights
    bool levelLabelBesideTank = true; // the level caption right of the tank (else one caption width in from its left)
    double outletLength = 1000;
    double runLength = -1; // the outlet's run to the right; negative: up to the outlet arrow's left edge
    double shift = 0;      // the outlet arrow from the run's end, the flow captions to the left
};

void lowerTankFigure(Schematic& s, const Box& tank, const LowerTank& t) {
    const int k = t.k;
    auto indexed = [](const char* stem, int i) { return std::string(stem) + '(' + std::to_string(i) + ')'; };
    Seg& drawOff = s.line(indexed("Line3", k));
    drawOff.Y1 = tank.bottom();
    drawOff.Y2 = drawOff.Y1 + t.drop;
    vertical(drawOff, t.pipeX);
    Box& hand = s.at(indexed("img4", k));
    hand.T = drawOff.Y2 - t.valveLift;
    hand.L = drawOff.X1 - hand.W * 156 / 240;
    Box& down = s.at(indexed("imgArrow2", k + 1));
    down.L = hand.L + hand.W * 72 / 240;
    down.T = hand.bottom();
    Seg& below = s.line(indexed("Line4", k));
    vertical(below, hand.L + 0.65 * hand.W);
    below.Y1 = hand.bottom();
    below.Y2 = down.T + 100;
    // Both tanks' captions stand 0.35 of the right caption's width (both are as wide) and 450 left of the tank.
    Box& distLabel = s.at(indexed("LabelDist", k));
    distLabel.T = down.bottom() + 50 - t.labelLift;
    distLabel.L = tank.L - 0.35 * s.at("LabelDist(1)").W - 450;
    Box& dist = s.at("txtDist" + std::to_string(k + 1));
    centreUnder(dist, distLabel);
    dist.T = distLabel.bottom();
    Box& note = s.at(indexed("LabelDist", k + 2));
    centreUnder(note, dist);
    note.T = dist.bottom() + 20;
    Box& level = s.at("lblY" + std::to_string(k + 1));
    level.T = tank.T + t.levelFraction * tank.H;
    Box& levelCaption = s.at(t.levelLabel);
    levelCaption.L = t.levelLabelBesideTank ? tank.right() + 50 : tank.L + levelCaption.W + 50;
    levelCaption.T = level.T - levelCaption.H;
    centreUnder(level, levelCaption);
    Seg& out = s.line(indexed("Line20", k));
    vertical(out, tank.L + 0.75 * tank.W);
    out.Y1 = tank.T + 0.9 * tank.H;
    out.Y2 = out.Y1 + t.outletLength;
    Box& arrow = s.at(indexed("imgArrow", k));
    Seg& run = s.line(indexed("Line21", k));
    run.X1 = out.X2;
    run.X2 = run.X1 + (t.runLength < 0 ? arrow.L - run.X1 : t.runLength);
    horizontal(run, out.Y2);
    arrow.T = run.Y2 - arrow.H * 84 / 180;
    if (t.runLength >= 0)
        arrow.L = run.X2 - t.shift;
    Box& aux = s.at(k == 0 ? "lblAux" : "lblAux2");
    aux.T = arrow.T - aux.H + 40;
    Box& flow = s.at(indexed("Label6", k));
    flow.T = aux.T - flow.H;
    flow.L = tank.L + 0.95 * tank.W - 30 - t.shift;
    aux.L = flow.L + flow.W / 2 - aux.W / 2 + 10 - t.shift;
}

} // namespace

Schematic designSchematic() {
    Schematic s;
    s.board = Box{0, 0, 5715, 5595};
    for (const Named& n : kBoxes)
        s.boxes[n.name] = n.box;
    for (const char* l : kLines)
        s.lines[l] = Seg{};
    return s;
}

const std::vector<std::string>& boxNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const Named& n : kBoxes)
            v.emplace_back(n.name);
        return v;
    }();
    return names;
}

const std::vector<std::string>& lineNames() {
    static const std::vector<std::string> names(std::begin(kLines), std::end(kLines));
    return names;
}

bool isDotted(const std::string& line) {
    return line == "lineWire1a" || line == "lineWire2b" || line.rfind("lineDMC(", 0) == 0;
}

bool isMeasurementWire(const std::string& line) {
    for (const char* stem : {"Line7(", "Line14(", "Line15(", "Line16(", "Line17(", "Line18(", "lineDMClevel("})
        if (line.rfind(stem, 0) == 0)
            return true;
    return false;
}

void placeCO2(Schematic& s) {
    Box& co2 = s.at("lblContOut2");
    Box& u2 = s.at("txtU2");
    co2.T = s.at("lblContOut1").T;
    u2.L = s.at("lblUManip2").L + 120;
    co2.L = u2.L + u2.W * 0.5 - co2.W * 0.5;
}

void arrange(Schematic& s) {
    Box& top0 = s.at("TopTank(0)");
    Box& top1 = s.at("TopTank(1)");
    Box& bot0 = s.at("BottomTank(0)");
    const Box& bot1 = s.at("BottomTank(1)");
    Box& button1 = s.at("cmdController1");
    Box& button2 = s.at("cmdController2");
    Box& valve1 = s.at("imgControlValve1");
    Box& valve2 = s.at("imgControlValve2");

    // 1-3: the tanks; the lower-left one hangs three quarters of a tank lower than the lower-right one.
    top0.T = 1045;
    top1.T = top0.T;
    bot0.T = bot1.T + 0.75 * bot1.H;

    // 4-9: inflow F1 into the upper-left tank.
    Box& labelU1 = s.at("LabelU1");
    labelU1.T = 150;
    labelU1.L = 100;
    Box& manip1 = s.at("lblUManip1");
    manip1.T = labelU1.bottom();
    centreUnder(manip1, labelU1);
    Seg& feed1 = s.line("Line1(0)");
    horizontal(feed1, manip1.bottom() + 70);
    feed1.X1 = manip1.L;
    feed1.X2 = top0.L + top0.W / 2;
    Seg& drop1 = s.line("Line1(1)");
    vertical(drop1, feed1.X2);
    drop1.Y1 = feed1.Y2;
    drop1.Y2 = drop1.Y1 + 250;
    valve1.T = feed1.Y1 - valve1.H * 72 / 276;
    Box& into0 = s.at("imgArrow3(0)");
    into0.L = top0.L + 0.51 * top0.W - into0.W / 2;
    into0.T = top0.T - into0.H - 12;

    // 10-11: drain of the upper-left tank into the lower-left one.
    Seg& drain00 = s.line("Line2");
    vertical(drain00, top0.L + 0.25 * top0.W);
    drain00.Y1 = top0.T + 0.9 * top0.H;
    drain00.Y2 = drain00.Y1 + 2000;
    Box& into2 = s.at("imgArrow3(2)");
    into2.L = top0.L + 0.26 * top0.W - into2.W / 2;
    into2.T = bot0.T - into2.H;

    // 12-26: controller 1, its set point, the CO1 box and the measurement wires.
    Box& spLabel1 = s.at("lblSetPoint1");
    Box& sp1 = s.at("txtSetPoint1");
    spLabel1.L = 25;
    centreUnder(sp1, spLabel1);
    button1.L = spLabel1.right();
    button1.T = bot0.T + bot0.H / 2 - button1.H / 2;
    valve1.L = button1.L + 60 + button1.W / 2 - valve1.W / 2 - 50;
    Box& co1 = s.at("lblContOut1");
    co1.L = labelU1.L + 150;
    co1.T = top0.T - 150;
    Box& u1 = s.at("txtU1");
    u1.L = co1.L;
    u1.T = co1.bottom();
    Box& spArrow1 = s.at("imgArrow1");
    spArrow1.L = button1.L - spArrow1.W;
    spArrow1.T = button1.T + button1.H / 2 - spArrow1.H / 2;
    sp1.T = spArrow1.T - sp1.H;
    spLabel1.T = sp1.T - spLabel1.H;
    measurementWires(s, button1, bot0, '0');

    // 27-42: the lower-left tank's draw-off D1, its level and its outlet (to the outlet arrow's design left edge).
    LowerTank leftTank;
    leftTank.k = 0;
    leftTank.levelLabel = "SensorLabel";
    leftTank.pipeX = drain00.X1;
    lowerTankFigure(s, bot0, leftTank);
    const Seg& out0 = s.line("Line20(0)");
    const Seg& run0 = s.line("Line21(0)");

    // 43-45: drain of the upper-left tank into the lower-right one.
    Box& into4 = s.at("imgArrow3(4)");
    into4.L = top1.L + 0.46 * top1.W - into4.W / 2 - 10;
    into4.T = bot1.T - into4.H;
    Seg& across01 = s.line("Line6");
    across01.X1 = out0.X1;
    across01.X2 = into4.L + into4.W / 2;
    horizontal(across01, into4.T - 0.1 * into4.H);
    Seg& drain01 = s.line("Line5");
    vertical(drain01, across01.X1);
    drain01.Y1 = drain00.Y1;
    drain01.Y2 = across01.Y1;

    // 46-50: inflow F2 into the upper-right tank.
    Box& labelU2 = s.at("LabelU2");
    labelU2.T = labelU1.T;
    labelU2.L = top1.L - (top0.L - labelU1.L);
    Box& manip2 = s.at("lblUManip2");
    manip2.T = manip1.T;
    centreUnder(manip2, labelU2);
    Seg& feed2 = s.line("Line1(3)");
    horizontal(feed2, feed1.Y1);
    feed2.X1 = manip2.L;
    feed2.X2 = top1.L + 0.51 * top1.W;
    Seg& drop2 = s.line("Line1(2)");
    vertical(drop2, feed2.X2);
    drop2.Y1 = feed2.Y2;
    drop2.Y2 = drop2.Y1 + 310;
    Box& into1 = s.at("imgArrow3(1)");
    into1.L = top1.L + 0.52 * top1.W - into1.W / 2 - 10;
    into1.T = top1.T - into1.H;

    // 51-52: controller 2 and its valve.
    button2.L = bot1.L - (bot0.L - button1.L);
    button2.T = bot1.T + bot1.H / 2 - button2.H / 2;
    valve2.T = valve1.T;
    valve2.L = button2.L + 60 + button2.W / 2 - valve2.W / 2 - 50;

    // 53-57: drain of the upper-right tank into the lower-left one, broken around Line5.
    Seg& drain10 = s.line("Line9");
    vertical(drain10, top1.L + 0.25 * top1.W);
    drain10.Y1 = top1.T + 0.9 * top1.H;
    drain10.Y2 = drain10.Y1 + 400;
    Box& break0 = s.at("imgBreak(0)");
    Box& break1 = s.at("imgBreak(1)");
    break0.H = 150;
    break0.W = 40;
    break1.H = break0.H;
    break1.W = break0.W;
    break0.T = drain10.Y2 - break0.H / 2;
    break1.T = drain10.Y2 - break1.H / 2;
    break0.L = drain01.X1 - 40 - break0.W;
    break1.L = drain01.X1 + 50;
    Seg& across10a = s.line("Line10(0)");
    Seg& across10b = s.line("Line10(1)");
    across10a.X1 = drain10.X1;
    across10a.X2 = break1.right();
    across10b.X1 = break0.L;
    across10b.X2 = bot0.L + 0.51 * bot0.W;
    horizontal(across10a, drain10.Y2);
    horizontal(across10b, across10a.Y2);
    Box& into3 = s.at("imgArrow3(3)");
    into3.L = top0.L + 5 + 0.51 * top0.W - into3.W / 2;
    into3.T = bot0.T - into3.H;
    Seg& down10 = s.line("Line13");
    vertical(down10, across10b.X2);
    down10.Y1 = across10b.Y1;
    down10.Y2 = into3.T + 50;

    // 58-60: drain of the upper-right tank into the lower-right one.
    Seg& drain11 = s.line("Line8");
    vertical(drain11, top1.L + 0.75 * top1.W);
    drain11.Y1 = top1.T + 0.9 * top1.H;
    Box& into5 = s.at("imgArrow3(5)");
    into5.L = top1.L + 0.76 * top1.W - into5.W / 2;
    into5.T = bot1.T - into5.H;
    drain11.Y2 = into5.T;

    // 61-76: the lower-right tank's figure, its outlet pipes as long as the left one's.
    LowerTank rightTank;
    rightTank.k = 1;
    rightTank.levelLabel = "LabelY2";
    rightTank.pipeX = bot1.L + 0.25 * bot1.W;
    rightTank.drop = 250;
    rightTank.valveLift = 50;
    rightTank.labelLift = 250;
    rightTank.levelFraction = 0.4;
    rightTank.levelLabelBesideTank = false;
    rightTank.outletLength = out0.Y2 - out0.Y1;
    rightTank.runLength = run0.X2 - run0.X1;
    rightTank.shift = 26;
    lowerTankFigure(s, bot1, rightTank);

    // 77-85: controller 2's measurement wires and set point, both output wires, the CO2 box.
    measurementWires(s, button2, bot1, '1');
    Box& spArrow2 = s.at("imgArrow2(0)");
    spArrow2.L = button2.L - spArrow2.W;
    spArrow2.T = button2.T + button2.H / 2 - spArrow2.H / 2;
    Box& spLabel2 = s.at("lblSetpoint2");
    spLabel2.L = labelU2.L - 185;
    Box& sp2 = s.at("txtSetPoint2");
    centreUnder(sp2, spLabel2);
    sp2.T = spArrow2.T - sp2.H;
    spLabel2.T = sp2.T - spLabel2.H;
    Seg& wire1 = s.line("lineWire1a");
    vertical(wire1, valve1.L + valve1.W / 2);
    wire1.Y1 = valve1.bottom();
    wire1.Y2 = button1.T;
    Seg& wire2 = s.line("lineWire2b");
    vertical(wire2, button2.L + button2.W / 2);
    wire2.Y1 = valve2.T + valve2.H / 2 - 10;
    wire2.Y2 = button2.T + 0.25 * button2.H;
    s.at("txtU2").T = u1.T;
    placeCO2(s);

    // 86-102: the DMC display in the left column, its outputs up to both valves, its measurements from the
    // junctions at the controller buttons' right edges.
    for (char k : {'0', '1'}) {
        Seg& level = s.line(std::string("lineDMClevel(") + k + ')');
        const Seg& l7 = s.line(std::string("Line7(") + k + ')');
        const Seg& l14 = s.line(std::string("Line14(") + k + ')');
        vertical(level, l7.X2);
        level.Y1 = l7.Y1;
        level.Y2 = l14.Y1;
    }
    const Seg& level0 = s.line("lineDMClevel(0)");
    const Seg& level1 = s.line("lineDMClevel(1)");
    Box& dmc = s.at("cmdDMC");
    const Box& west = s.at("imgWestArrow");
    dmc.L = button1.L;
    dmc.T = (level1.Y1 + level1.Y2) * 0.5 - west.H - dmc.H;
    Box& pa0 = s.at("PicArrowDMC(0)");
    Box& pa1 = s.at("PicArrowDMC(1)");
    pa0.L = dmc.L - pa0.W;
    pa0.T = dmc.T + 0.2 * dmc.H;
    pa1.L = pa0.L;
    pa1.T = dmc.T + 0.8 * dmc.H - pa1.H;
    Box& ls0 = s.at("lblSetPointDMC(0)");
    Box& s1 = s.at("txtSetpointDMC1");
    ls0.L = pa0.L + 50;
    centreUnder(s1, ls0);
    s1.T = pa0.T - s1.H;
    ls0.T = s1.T - ls0.H;
    Box& ls1 = s.at("lblSetPointDMC(1)");
    Box& s2 = s.at("txtSetpointDMC2");
    ls1.L = pa1.L + 50;
    centreUnder(s2, ls1);
    s2.T = pa1.bottom();
    ls1.T = s2.bottom();
    Seg& d0 = s.line("lineDMC(0)");
    vertical(d0, valve1.L + valve1.W / 2);
    d0.Y1 = valve1.bottom();
    d0.Y2 = dmc.T;
    Seg& d8 = s.line("lineDMC(8)");
    vertical(d8, d0.X2 + (dmc.right() - d0.X2) * 0.5);
    d8.Y2 = dmc.T;
    d8.Y1 = top0.bottom() + (dmc.T - top0.T - top0.H) * 0.5;
    Seg& dl1 = s.line("lineDMC(1)");
    dl1.X1 = d8.X1;
    dl1.X2 = valve2.L + valve2.W / 2;
    horizontal(dl1, d8.Y1);
    Seg& dl2 = s.line("lineDMC(2)");
    vertical(dl2, dl1.X2);
    dl2.Y1 = dl1.Y1;
    dl2.Y2 = valve1.bottom();
    Seg& dl3 = s.line("lineDMC(3)");
    vertical(dl3, d0.X1);
    dl3.Y1 = dmc.bottom();
    dl3.Y2 = (level0.Y2 + level0.Y1) / 2;
    Seg& dl4 = s.line("lineDMC(4)");
    dl4.X2 = dl3.X2;
    dl4.X1 = level0.X1;
    horizontal(dl4, dl3.Y2);
    Seg& dl5 = s.line("lineDMC(5)");
    vertical(dl5, d8.X1);
    dl5.Y1 = dmc.bottom();
    dl5.Y2 = (level1.Y2 + level1.Y1) / 2;
    Seg& dl6 = s.line("lineDMC(6)");
    vertical(dl6, dl5.X2);
    horizontal(dl6, dl5.Y2);
    Seg& dl7 = s.line("lineDMC(7)");
    dl7.X1 = dl6.X2;
    dl7.X2 = level1.X1;
    horizontal(dl7, dl6.Y2);
    Box& north = s.at("imgNorthArrow");
    north.L = dl3.X1 - north.W / 2;
    north.T = dmc.bottom();
    Box& westArrow = s.at("imgWestArrow");
    westArrow.L = dl5.X1 - westArrow.W / 2;
    westArrow.T = dmc.bottom();
}

} // namespace corvane::multitank
