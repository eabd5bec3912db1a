/*
 * Supplies the design places of the furnace window's controls and pipes, then moves them by a
 * fixed sequence of rules. arrange works in place on the Schematic that designSchematic fills:
 * boxes and lines are held by reference, so a rule reads what earlier rules wrote and, for
 * anything not yet moved, the place it had on entry. The order of the steps is therefore part of
 * the result, and a second run starts from moved places. Worked numbers below are for a first run
 * on the design sizes.
 */
#include "FurnaceLayout.h"

#include "Convert.h"

namespace corvane::furnace {

using layout::centredOnV;
using layout::centredOverH;

Schematic designSchematic() {
    Schematic s;
    s.board = Box{0, 0, 4935, 5490};
    s.deskW = 4935;
    s.deskH = 5415;
    auto& b = s.boxes;
    // Pictures at their arranged sizes; the other controls at their design sizes.
    b["imgFurnace"] = Box{1680, 540, 1454, 1695};
    b["ctlFlameMask"] = Box{1785, 1830, 1245, 345};
    b["picFlameColor"] = Box{1785, 1830, 1245, 345};
    b["cmdController1"] = Box{3450, 2100, 572.4, 572.4};
    b["imgTCArrow"] = Box{4008, 2316, 360, 450};
    b["imgFuelValve"] = Box{1680, 3300, 286, 346};
    b["imgAirValve"] = Box{2310, 4185, 346, 286};
    b["imgFC"] = Box{960, 3735, 375, 375};
    b["imgFC2"] = Box{2820, 4800, 375, 375};
    b["imgFT"] = Box{1080, 3420, 286, 270};
    b["imgFT2"] = Box{2460, 4800, 286, 270};
    b["imgRatio"] = Box{960, 4440, 390, 390};
    b["imgMultiplier"] = Box{2880, 3360, 450, 450};
    // Both selector boxes share one place, and arrange keeps their tops equal, so a change to one
    // belongs in the other too.
    b["imgHS1"] = Box{3435, 3305, 465, 465};
    b["imgHS2"] = Box{3435, 3305, 465, 465};
    b["imgFCArrow"] = Box{1080, 4200, 181, 390};
    b["imgRatioArrow"] = Box{90, 4560, 840, 181};
    b["imgAirArrow"] = Box{2880, 4920, 540, 181};
    b["imgarrowhead"] = Box{1440, 4440, 75, 135};
    b["imgBreak"] = Box{1560, 3600, 61, 151};
    b["imgBreak2"] = Box{2070, 3480, 61, 151};
    b["imgEastArrow0"] = Box{2160, 3285, 225, 225};
    b["imgEastArrow1"] = Box{4320, 75, 225, 225};
    b["imgEastArrow2"] = Box{4320, 1635, 225, 225};
    b["imgEastArrow3"] = Box{1455, 1635, 225, 225};
    b["imgNorthArrow"] = Box{2295, 2235, 225, 225};
    b["txtDist"] = Box{120, 1400, 720, 288};
    b["txtSetPoint1"] = Box{3840, 3120, 720, 288};
    b["txtSetPoint2"] = Box{120, 4320, 705, 288};
    b["txtU1"] = Box{3840, 4815, 720, 288};
    b["labelY1"] = Box{1440, -13, 885, 165};
    b["lblUManip1"] = Box{120, 5070, 720, 285};
    b["lblUManip2"] = Box{120, 3000, 720, 285};
    b["LabelAir"] = Box{0, 4725, 900, 360};
    b["LabelFuel"] = Box{60, 2640, 900, 360};
    b["lblY1"] = Box{3540, 1400, 720, 288};
    b["lblRatioSP"] = Box{90, 3900, 780, 360};
    b["lblSetPoint1"] = Box{3960, 2700, 660, 360};
    b["lblContOut1_0"] = Box{3900, 3720, 630, 360};
    b["lblContOut1_1"] = Box{3840, 4200, 630, 520};
    b["lblAirSetPt"] = Box{3840, 5065, 750, 240};
    b["lblDisturbance"] = Box{120, 1800, 900, 240};
    auto& l = s.lines;
    l["Line1"] = Seg{3720, 1740, 3720, 2100};
    l["Line2"] = Seg{4320, 1740, 3120, 1740};
    l["Line3"] = Seg{2400, 540, 2400, 165};
    l["Line4"] = Seg{4320, 180, 2400, 180};
    l["Line5"] = Seg{1800, 1740, 120, 1740};
    l["Line6"] = Seg{2400, 2340, 2400, 5460};
    l["Line7"] = Seg{2400, 5460, 120, 5460};
    l["Line8"] = Seg{2400, 3360, 120, 3360};
    l["Line9"] = Seg{1200, 3360, 1200, 3480};
    l["Line10"] = Seg{3120, 3480, 3480, 3480};
    l["Line30"] = Seg{3240, 3600, 3600, 3600};
    l["Line11"] = Seg{2640, 4440, 3120, 4440};
    l["Line12"] = Seg{3120, 4440, 3120, 4800};
    l["Line13"] = Seg{1560, 3870, 1800, 3870};
    l["Line14"] = Seg{1800, 3960, 1800, 3600};
    l["Line15"] = Seg{3720, 3480, 3720, 2580};
    l["Line29"] = Seg{3600, 3420, 3600, 2520};
    l["Line16"] = Seg{2400, 4920, 2520, 4920};
    l["Line17"] = Seg{2640, 3480, 2760, 3480};
    l["Line21"] = Seg{1320, 3480, 1680, 3480};
    l["Line18"] = Seg{1320, 4560, 2640, 4560};
    l["Line19"] = Seg{2520, 4560, 2520, 4800};
    l["Line20"] = Seg{2640, 3120, 3120, 3120};
    l["Line26"] = Seg{3120, 3120, 3120, 3240};
    l["Line22"] = Seg{3600, 5040, 3960, 5040};
    l["Line23"] = Seg{3840, 4200, 3840, 4920};
    l["Line24"] = Seg{240, 4680, 600, 4680};
    l["Line25"] = Seg{1440, 4320, 1440, 4440};
    return s;
}

// Box sizes are inputs here: besides the board's width, the flame colour box is the one element
// whose size is computed.
void arrange(Schematic& s) {
    // 1: the board no wider than the desk (its height is not clamped).
    if (s.board.W > s.deskW)
        s.board.W = s.deskW;
    // 2: fixed places.
    s.at("labelY1").L = 1550;
    Box& manip1 = s.at("lblUManip1");
    manip1.T = 5085;
    manip1.L = 840;
    Box& manip2 = s.at("lblUManip2");
    manip2.T = 3000;
    manip2.L = 840;
    Box& labelAir = s.at("LabelAir");
    labelAir.T = 5060;
    labelAir.L = 60;
    s.at("LabelFuel").T = 2975;

    Box& F = s.at("imgFurnace");
    Box& TC = s.at("cmdController1");
    Seg& l1 = s.line("Line1");
    Seg& l2 = s.line("Line2");
    Seg& l3 = s.line("Line3");
    Seg& l4 = s.line("Line4");
    Seg& l5 = s.line("Line5");
    Seg& l6 = s.line("Line6");
    Seg& l7 = s.line("Line7");
    Seg& l8 = s.line("Line8");
    // 3-5: the furnace under its stack, the flame in its fire box.
    F.L = l3.X1 - F.W / 2;
    // Puts Line5 81/113 of the way down the picture: with a height of 1695 the top is 1740 - 1215
    // = 525.
    F.T = l5.Y1 - F.H * 81 / 113;
    Box& mask = s.at("ctlFlameMask");
    // Fractions of the furnace's size keep the fire box in register when the picture has another
    // size. The mask's top lands at 525 + 1290 = 1815.
    mask.L = F.L + F.W * 7 / 97;
    mask.T = F.T + F.H * 86 / 113;
    Box& colour = s.at("picFlameColor");
    colour.L = mask.L;
    colour.T = mask.T;
    // The colour patch takes its size from the furnace, not from the mask, whose own size stays as
    // it came in.
    colour.W = F.W * 83 / 97;
    colour.H = F.H * 23 / 113;
    // 6-9: the offset of the controller under the outlet, the pipes at the furnace, the measurement wire.
    const double d = RoundHalfEven<long long>(l7.Y1 - (manip1.H / 4 + manip1.T)).value_or(0);
    // Weighs the left edge of lblY1 three to one against 3180: (3 * 3540 + 3180) / 4 = 3450.
    TC.L = (s.at("lblY1").L * 3 + 3180) / 4;
    // Here d is 5460 - (285 / 4 + 5085) = 303.75, rounded to 304, so the controller's top is 2044.
    // The label's top must already be 5085 when d is taken from it.
    TC.T = l2.Y1 + d;
    // The pipe ends follow the furnace, so they come after its move. The arrow heads of steps
    // 31-35 read Line5 and Line6 at these ends and need them final.
    l2.X2 = F.right();
    l3.Y1 = F.T;
    l5.X1 = F.L;
    l6.Y1 = F.bottom();
    l1.X1 = l1.X2 = TC.L + TC.W / 2;
    l1.Y1 = l2.Y1;
    l1.Y2 = TC.T;
    // 10-14: the fuel flow transmitter over its controller, the break marks of the fuel flow signal.
    Box& FC = s.at("imgFC");
    Box& FT = s.at("imgFT");
    FT.T = 3420;
    FT.L = centredOverH(FT, FC);
    Seg& l9 = s.line("Line9");
    // Runs 10 left of the controller's middle: 960 + 187.5 - 10 = 1137.5.
    l9.X1 = l9.X2 = FC.L + FC.W / 2 - 10;
    l9.Y1 = l8.Y1;
    l9.Y2 = FC.T;
    Box& fuelValve = s.at("imgFuelValve");
    Box& brk = s.at("imgBreak");
    Box& brk2 = s.at("imgBreak2");
    brk.T = centredOnV(brk, FT);
    // The marks flank the fuel valve: one starts 120 before its left edge, at 1560, the other 60
    // past its right edge, at 2026.
    brk.L = fuelValve.L - 120;
    brk2.T = brk.T;
    brk2.L = fuelValve.right() + 60;
    Seg& l21 = s.line("Line21");
    l21.X1 = FT.right();
    l21.X2 = brk.L;
    l21.Y1 = l21.Y2 = brk.T + brk.H / 2;
    // 15-19: the air flow transmitter and controller, the high selector and its output down to the air loop.
    Box& FC2 = s.at("imgFC2");
    Box& FT2 = s.at("imgFT2");
    FT2.T = FC2.T + (FC2.H - FT2.H) / 2 + 10;
    // Steps 25 and later depend on this left edge, 2460 + 286 + 60 = 2806: the air arrow, and
    // Line12 and through it Line11.
    FC2.L = FT2.right() + 60;
    Box& hs1 = s.at("imgHS1");
    Box& hs2 = s.at("imgHS2");
    // The selector is taller than the transmitter, so the half difference is negative and lifts
    // it: 3420 - 97.5 - 30 = 3292.5.
    hs1.T = FT.T + (FT.H - hs1.H) / 2 - 30;
    hs2.T = hs1.T;
    Seg& l23 = s.line("Line23");
    l23.X1 = l23.X2 = hs1.L + hs1.W / 2 + 50;
    l23.Y1 = hs1.bottom();
    // Ends 13 below the level of Line22, at 5000.5 against 4987.5, so the vertical wire reaches
    // past the corner where the two meet.
    l23.Y2 = FC2.T + FC2.H / 2 + 13;
    Box& airArrow = s.at("imgAirArrow");
    Seg& l22 = s.line("Line22");
    // Reads the air arrow where it stood on entry, because steps 36-41 move it later: 2880 + 540 =
    // 3420.
    l22.X1 = airArrow.right();
    l22.X2 = l23.X1;
    l22.Y1 = l22.Y2 = FC2.T + FC2.H / 2;
    // 20-24: the controller output to the selector (plain and highlighted), the fuel controller's output wire, the
    // air flow tap.
    Seg& l15 = s.line("Line15");
    l15.X1 = l15.X2 = TC.L + TC.W / 2;
    l15.Y1 = TC.bottom();
    l15.Y2 = hs1.T;
    Seg& l29 = s.line("Line29");
    // A copy of Line15 shifted 13 to the left, so it must be taken once all four ends of Line15
    // are set.
    l29 = Seg{l15.X1 - 13, l15.Y1, l15.X2 - 13, l15.Y2};
    Seg& l14 = s.line("Line14");
    l14.X1 = l14.X2 = fuelValve.L + fuelValve.W / 2;
    l14.Y1 = fuelValve.bottom();
    l14.Y2 = FC.T + FC.H / 2;
    Seg& l13 = s.line("Line13");
    l13.X1 = FC.right();
    l13.X2 = l14.X2;
    l13.Y1 = FC.T + FC.H / 2;
    l13.Y2 = l14.Y2;
    Seg& l16 = s.line("Line16");
    l16.X1 = l6.X1;
    l16.X2 = FC2.L;
    l16.Y1 = l16.Y2 = FC2.T + FC2.H / 2;
    // 25-30: the multiplier beside the selector and its wires.
    Box& mult = s.at("imgMultiplier");
    mult.T = hs1.T + 15;
    Seg& l10 = s.line("Line10");
    l10.X1 = mult.right();
    l10.X2 = hs1.L;
    // Lies 25 below the multiplier's middle: 3307.5 + 225 + 25 = 3557.5. Line30 then copies the
    // finished ends.
    l10.Y1 = l10.Y2 = mult.T + mult.H / 2 + 25;
    s.line("Line30") = l10;
    Seg& l17 = s.line("Line17");
    l17.X1 = brk2.right();
    l17.X2 = mult.L;
    l17.Y1 = l17.Y2 = brk2.T + brk2.H / 2;
    Seg& l20 = s.line("Line20");
    l20.X1 = mult.L - 360;
    l20.X2 = mult.L + mult.W / 2 + 30;
    l20.Y1 = l20.Y2 = 3120;
    Seg& l26 = s.line("Line26");
    // Stands 5 short of the end of Line20, at 3130 against 3135, so the horizontal wire covers the
    // corner.
    l26.X1 = l26.X2 = l20.X2 - 5;
    l26.Y1 = l20.Y1;
    l26.Y2 = mult.T;
    // 31-35: the arrow heads at the pipe ends.
    Box& e0 = s.at("imgEastArrow0");
    // The heads hang on the X1 end of their lines. For Line8 that is 2400, which gives a left edge
    // of 2175, and 7/15 of the height puts the top at 3360 - 105 = 3255.
    e0.L = l8.X1 - e0.W;
    e0.T = l8.Y1 - e0.H * 7 / 15;
    Box& e1 = s.at("imgEastArrow1");
    e1.L = l4.X1;
    e1.T = l4.Y1 - e1.H / 2;
    Box& e2 = s.at("imgEastArrow2");
    e2.L = l2.X1;
    e2.T = l2.Y1 - e2.H / 2;
    Box& e3 = s.at("imgEastArrow3");
    e3.L = l5.X1 - e3.W;
    e3.T = l5.Y1 - e3.H / 2;
    Box& north = s.at("imgNorthArrow");
    north.L = l6.X1 - north.W / 2;
    north.T = l6.Y1;
    // 36-41: the arrows of the fuel and ratio stations, the air controller's arrow, the ratio set point.
    Box& fcArrow = s.at("imgFCArrow");
    fcArrow.T = FC.bottom();
    fcArrow.L = centredOverH(fcArrow, FC);
    Box& ratio = s.at("imgRatio");
    Box& ratioArrow = s.at("imgRatioArrow");
    ratioArrow.T = centredOnV(ratioArrow, ratio);
    ratioArrow.L = ratio.L - ratioArrow.W;
    airArrow.L = FC2.right();
    airArrow.T = centredOnV(airArrow, FC2);
    Box& sp2 = s.at("txtSetPoint2");
    Box& ratioSP = s.at("lblRatioSP");
    // Stacks upward from the ratio arrow, the box on the arrow and the caption on the box, so the
    // arrow's top has to be known first.
    sp2.T = ratioArrow.T - sp2.H;
    ratioSP.T = sp2.T - ratioSP.H;
    Seg& l24 = s.line("Line24");
    l24.X1 = sp2.L;
    l24.X2 = ratioArrow.L;
    l24.Y1 = l24.Y2 = ratioArrow.T + ratioArrow.H / 2;
    Seg& l25 = s.line("Line25");
    l25.X1 = l25.X2 = fcArrow.L + fcArrow.W / 2;
    l25.Y1 = fcArrow.bottom();
    l25.Y2 = ratio.T;
    // 42: the captions around the output box.
    const Box& u1 = s.at("txtU1");
    // Both captions end at the top of txtU1 whatever their height: 4815 - 360 = 4455 and 4815 -
    // 520 = 4295.
    for (const char* n : {"lblContOut1_0", "lblContOut1_1"}) {
        Box& c = s.at(n);
        c.L = centredOverH(c, u1);
        c.T = u1.T - c.H;
    }
    Box& airSP = s.at("lblAirSetPt");
    airSP.L = centredOverH(airSP, u1);
    airSP.T = u1.bottom();
    // 43-48: the air controller's wire to the air valve, the ratio signal, the valves on their pipes.
    Box& airValve = s.at("imgAirValve");
    Seg& l12 = s.line("Line12");
    l12.X1 = l12.X2 = FC2.L + FC2.W / 2;
    l12.Y1 = airValve.T + airValve.H / 2;
    l12.Y2 = FC2.T;
    Seg& l11 = s.line("Line11");
    l11.X1 = airValve.right();
    l11.X2 = l12.X1;
    l11.Y1 = l11.Y2 = airValve.T + airValve.H / 2 - 10;
    Box& head = s.at("imgarrowhead");
    head.T = centredOnV(head, ratio);
    head.L = ratio.right();
    Seg& l18 = s.line("Line18");
    l18.X1 = ratio.right();
    l18.X2 = FT2.L + FT2.W / 2;
    l18.Y1 = l18.Y2 = ratio.T + ratio.H / 2;
    Seg& l19 = s.line("Line19");
    l19.X1 = l19.X2 = l18.X2;
    l19.Y1 = l18.Y2;
    l19.Y2 = FT2.T;
    // Leaves 6/23 of the air valve left of Line6 and, on the next line, 6/23 of the fuel valve
    // above Line8: about 2309.7 and 3269.7. Line11 and Line14 have read the valves' earlier places
    // by now, so moving these two lines up would change those wires.
    airValve.L = l6.X1 - airValve.W * 6 / 23;
    fuelValve.T = l8.Y1 - fuelValve.H * 6 / 23;
    // 49-53: the set point of the temperature controller, the ratio caption again, the disturbance caption.
    Box& tcArrow = s.at("imgTCArrow");
    tcArrow.L = TC.right();
    tcArrow.T = TC.T + 175;
    Box& sp1Cap = s.at("lblSetPoint1");
    sp1Cap.T = tcArrow.bottom() + 40;
    // Centres the caption under the arrow and then shifts it 120 right: 4022.4 + 180 - 330 + 120 =
    // 3992.4. The set point box follows the caption.
    sp1Cap.L = tcArrow.L + tcArrow.W * 0.5 - sp1Cap.W * 0.5 + 120;
    Box& sp1 = s.at("txtSetPoint1");
    sp1.T = sp1Cap.bottom();
    sp1.L = centredOverH(sp1, sp1Cap);
    ratioSP.T = sp2.T - ratioSP.H;
    Box& distCap = s.at("lblDisturbance");
    const Box& dist = s.at("txtDist");
    distCap.L = centredOverH(distCap, dist);
    distCap.T = dist.bottom() + 100;
}

} // namespace corvane::furnace
