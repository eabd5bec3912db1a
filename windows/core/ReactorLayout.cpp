/*
 * Places the pictures, pipes, wires, boxes and captions of the schematic by offsets and
 * proportions taken from the reactor picture and the board's width. designSchematic fills the maps
 * with starting sizes and places, arrange moves the elements in a chain where later steps read
 * what earlier ones wrote, and placeCascadeModes then shifts the few that depend on the loops'
 * modes. They share no state but the Schematic passed in, so placeCascadeModes needs a cascade
 * arrangement first. stirrerPicture stands apart and turns simulated time into a picture number.
 */
#include "ReactorLayout.h"

#include "Convert.h"

namespace corvane::reactor {

using layout::centredOnV;
using layout::centredOverH;

// The names entered here must cover those that arrange and placeCascadeModes look up, because
// std::map::at throws std::out_of_range for an unknown one. Many places are overwritten later, but
// some are read as input, such as txtDist.L, which anchors the left column, and imgStirrer.T,
// which sets the end of the shaft.
Schematic designSchematic() {
    Schematic s;
    s.board = Box{0, 0, 4875, 5600};
    s.deskW = 4680;
    s.deskH = 6000;
    auto& b = s.boxes;
    // Pictures (their panels' sizes at 15 twips per pixel).
    b["imgCSTR"] = Box{640, 480, 2129, 2474};
    b["imgValve1"] = Box{2700, 1100, 286, 346};
    b["imgArrow1"] = Box{4600, 1150, 225, 225};
    b["imgArrow2"] = Box{4600, 4650, 225, 225};
    b["picArrow"] = Box{3300, 4200, 1050, 181};
    b["picArrow1"] = Box{1900, 4200, 1095, 181};
    b["picArrow2"] = Box{4200, 2200, 1050, 181};
    b["picArrow3"] = Box{3700, 2700, 181, 1425};
    b["imgConstraint"] = Box{2400, 0, 1709, 195};
    b["imgFeedForward2"] = Box{2300, 4200, 480, 480};
    b["imgDistFeedForward"] = Box{0, 2200, 481, 361};
    // Buttons, the stirrer, boxes and labels at their design sizes.
    b["cmdController"] = Box{2600, 4100, 572.4, 572.4};
    b["cmdController2"] = Box{3500, 2000, 606.744, 606.744};
    b["imgStirrer"] = Box{1540, 2385, 495, 195};
    b["txtDist"] = Box{15, 1800, 720, 288};
    b["txtSetPoint"] = Box{3300, 3900, 720, 288};
    b["txtSetPoint2"] = Box{4200, 1900, 720, 288};
    b["txtU"] = Box{3000, 1700, 720, 288};
    b["lblJacketInBox"] = Box{0, 1300, 750, 495};
    // arrange reads only the width and height of this box; the one it moves is lblJacketInBox.
    b["lblJacketIn"] = Box{0, 0, 750, 495};
    b["Label6"] = Box{0, 50, 980, 195};
    b["lblAux"] = Box{4100, 900, 720, 288};
    b["Label5"] = Box{2500, 950, 1515, 195};
    b["lblUManip1"] = Box{4100, 600, 720, 288};
    b["LabelU"] = Box{3000, 650, 1044, 200};
    b["Label2"] = Box{4100, 240, 708, 360};
    b["lblY"] = Box{4100, 4900, 720, 285};
    b["SensorLabel"] = Box{2000, 4950, 2040, 195};
    b["lblAux2"] = Box{4100, 5200, 720, 312};
    b["Label7"] = Box{2800, 5250, 1236, 200};
    b["lblSetPoint"] = Box{3300, 3700, 855, 195};
    b["lblSetPoint2"] = Box{4200, 1700, 930, 195};
    b["lblCO1"] = Box{3000, 1350, 960, 360};
    b["labelCOPri"] = Box{4200, 2800, 864, 360};
    b["Wire2"] = Box{2900, 1270, 950, 1100};
    for (const char* l :
         {"Line1", "Line2", "Line3", "Line4", "Line5", "Line6", "Line7", "Line21", "lineWire1", "LineStirrerRod"})
        s.lines[l] = Seg{};
    return s;
}

// Works on references into the maps, so each step sees the places already written above it, and
// reordering steps can change the result. The common steps place the controller, its arrow and its
// set point for the single loop; the cascade branch then overwrites them.
void arrange(Schematic& s, bool cascade, bool fifteenTwipsPerPixel) {
    // 1: the board within the desk (wider than the desk: 1.1 times the desk's width).
    if (s.board.W > s.deskW)
        s.board.W = 1.1 * s.deskW;
    if (s.board.H > s.deskH)
        s.board.H = s.deskH;
    // Read after the board is sized, since the right-hand column is measured from it. With the
    // design sizes 4875 exceeds 4680, so the width becomes 1.1 * 4680 = 5148.
    const double BW = s.board.W;

    Box& R = s.at("imgCSTR");
    Box& V = s.at("imgValve1");
    Box& C1 = s.at("cmdController");
    Box& C2 = s.at("cmdController2");
    Box& txtDist = s.at("txtDist");
    Box& jacketBox = s.at("lblJacketInBox");
    const Box& jacketIn = s.at("lblJacketIn");
    Box& distFF = s.at("imgDistFeedForward");
    Box& arrow1 = s.at("imgArrow1");
    Box& arrow2 = s.at("imgArrow2");
    Box& aux = s.at("lblAux");
    Box& manip = s.at("lblUManip1");
    Box& picArrow = s.at("picArrow");
    Box& picArrow1 = s.at("picArrow1");
    Box& sp = s.at("txtSetPoint");
    Box& spCap = s.at("lblSetPoint");
    Box& y = s.at("lblY");
    Box& aux2 = s.at("lblAux2");
    Box& stirrer = s.at("imgStirrer");
    Box& lblCO1 = s.at("lblCO1");
    Box& txtU = s.at("txtU");
    Box& ff2 = s.at("imgFeedForward2");
    Seg& line1 = s.line("Line1");
    Seg& line2 = s.line("Line2");
    Seg& line3 = s.line("Line3");
    Seg& line4 = s.line("Line4");
    Seg& line6 = s.line("Line6");
    Seg& line7 = s.line("Line7");
    Seg& line21 = s.line("Line21");
    Seg& wire1 = s.line("lineWire1");
    Seg& rod = s.line("LineStirrerRod");

    // A1-A7: the feed along the top into the reactor, the jacket inlet from the left with its box and captions.
    line2.X2 = R.L + R.W * 595 / 1704 + 13;
    line2.Y2 = R.T + 100;
    line2.X1 = line2.X2;
    line2.Y1 = R.T - R.H * 200 / 2160;
    line1.X2 = line2.X1;
    line1.Y2 = line2.Y1;
    line1.Y1 = line1.Y2;
    line1.X1 = 0;
    line4.X1 = line1.X1;
    line4.X2 = R.L + 10;
    line4.Y2 = R.T + R.H * 1468 / 2184 + 13;
    line4.Y1 = line4.Y2;
    // The left column stacks upwards from the jacket inlet line. With the design sizes the line
    // lies at 2155.9, the disturbance box at 2155.9 - 288 - 76 = 1791.9 and the inlet box at
    // 1791.9 - 495 - 26 = 1270.9.
    txtDist.T = line4.Y1 - txtDist.H - 50 - 26;
    jacketBox.T = txtDist.T - jacketIn.H - 26;
    jacketBox.L = txtDist.L + txtDist.W / 2 - jacketIn.W / 2;
    distFF.T = line4.Y1 + 13;
    distFF.L = jacketBox.L;
    Box& label6 = s.at("Label6");
    label6.T = line1.Y1 - label6.H;
    label6.L = distFF.L;

    // A8-A15: the valve on the jacket outlet, the outlet to the right edge, the values above its arrow.
    V.L = R.L + R.W;
    V.T = R.T + R.H * 620 / 2184;
    line21.X1 = V.L + V.W;
    line21.Y1 = V.T + V.H * 72 / 276;
    line21.Y2 = line21.Y1;
    // Leaves room for the arrow picture: 5148 - 225 - 72 - 130 = 4721, where imgArrow1 starts.
    // Line6 and imgArrow2 take over this X, so both outlets end at the same place.
    line21.X2 = BW - arrow1.W - 72 - 130;
    arrow1.T = line21.Y1 - arrow1.H * 84 / 180;
    arrow1.L = line21.X2;
    aux.T = arrow1.T - aux.H;
    aux.L = BW - aux.W - 260;
    Box& label5 = s.at("Label5");
    label5.L = aux.L - label5.W - 40;
    label5.T = centredOnV(label5, aux);
    manip.T = aux.T - manip.H - 12;
    manip.L = aux.L;
    Box& labelU = s.at("LabelU");
    labelU.L = manip.L - labelU.W - 40;
    labelU.T = centredOnV(labelU, manip);
    Box& label2 = s.at("Label2");
    label2.T = manip.T - label2.H;
    label2.L = manip.L;

    // A16-A20: the controller under the reactor, its wire up to the valve, its set-point arrow and box.
    C1.T = R.T + R.H * 3000 / 2160 + 200;
    // The wire leaves the button at 132/300 of its width, left of its middle, and the 39 makes up
    // for that. At design sizes the wire comes to X = 2916.7, close to the valve's middle at 2912.
    C1.L = V.L + V.W / 2 - C1.W / 2 + 39;
    wire1.X1 = C1.L + C1.W * 132 / 300;
    wire1.X2 = wire1.X1;
    wire1.Y1 = V.T + V.H;
    wire1.Y2 = C1.T;
    picArrow.L = C1.L + C1.W;
    picArrow.T = centredOnV(picArrow, C1);
    sp.L = picArrow.L + (picArrow.W - sp.W) / 2;
    sp.T = picArrow.T - sp.H;
    spCap.L = centredOverH(spCap, sp);
    spCap.T = sp.T - spCap.H;

    // A21-A28: the product outlet down and to the right, the measurement wire, the values at the right edge.
    line3.X1 = R.L + R.W * 912 / 1704;
    line3.X2 = line3.X1;
    line3.Y1 = R.T + R.H - 50;
    // The pipe must reach below the controller, because Line7 joins the controller's bottom edge
    // to it. At design sizes the controller ends at 4688.5 and the pipe at 4778.1, or at 4978.1
    // with the extra 200.
    line3.Y2 = line3.Y1 + R.W * 1500 / 1704 + (fifteenTwipsPerPixel ? 0.0 : 200.0);
    line6.X1 = line3.X2;
    line6.Y1 = line3.Y2;
    line6.X2 = line21.X2;
    line6.Y2 = line6.Y1;
    arrow2.T = line6.Y1 - arrow2.H * 84 / 180;
    arrow2.L = arrow1.L;
    line7.X1 = wire1.X1;
    line7.X2 = wire1.X1;
    line7.Y1 = C1.T + C1.H;
    line7.Y2 = line6.Y1;
    y.L = aux.L;
    y.T = arrow2.T + arrow2.H;
    aux2.L = aux.L;
    aux2.T = y.T + y.H + 12;
    Box& sensor = s.at("SensorLabel");
    sensor.T = centredOnV(sensor, y);
    sensor.L = y.L - sensor.W - 40;
    Box& label7 = s.at("Label7");
    label7.T = centredOnV(label7, aux2);
    label7.L = aux2.L - label7.W - 40;

    // A29-A31: the stirrer on its shaft (the shaft ends where the stirrer stood before it moves).
    stirrer.L = R.L + R.W * 940 / 1725 - stirrer.W / 2 + (fifteenTwipsPerPixel ? -13.0 : 26.0);
    rod.X1 = stirrer.L + stirrer.W * 0.49;
    rod.X2 = rod.X1;
    rod.Y1 = R.T + 200;
    // Must precede the move of the stirrer below. From the design the shaft ends at 2385 while the
    // stirrer goes to 1893.7; arranging the same Schematic again would end the shaft at 1893.7.
    rod.Y2 = stirrer.T;
    stirrer.T = R.T + R.H * 1248 / 2184;

    if (cascade) {
        // C1-C20: the secondary controller on the jacket outlet, the primary under it setting its set point.
        Seg& line5 = s.line("Line5");
        line5.X1 = V.L + V.W + 800;
        line5.X2 = line5.X1;
        line5.Y1 = line21.Y1;
        line5.Y2 = line5.Y1 + 800;
        C2.L = line5.X1 - C2.W / 2;
        C2.T = line5.Y2;
        Box& picArrow2 = s.at("picArrow2");
        picArrow2.L = C2.L + C2.W;
        picArrow2.T = centredOnV(picArrow2, C2);
        Box& sp2 = s.at("txtSetPoint2");
        sp2.L = picArrow2.L + (picArrow2.W - sp2.W) / 2;
        sp2.T = picArrow2.T - sp2.H;
        Box& sp2Cap = s.at("lblSetPoint2");
        sp2Cap.L = centredOverH(sp2Cap, sp2);
        sp2Cap.T = sp2.T - sp2Cap.H;
        // This wire is hidden in the cascade but still gets its place, because Line7 takes its X
        // from it further down.
        wire1.X1 = C2.L + C2.W * 132 / 300;
        wire1.X2 = wire1.X1;
        wire1.Y1 = C1.T;
        wire1.Y2 = wire1.Y1 - 450;
        s.visible["lineWire1"] = false;
        Box& picArrow3 = s.at("picArrow3");
        picArrow3.T = C2.T + C2.H;
        picArrow3.L = centredOverH(picArrow3, C2);
        // The primary moves under the secondary here, so its arrows, set point and feed-forward
        // block have to be placed after this line. Its top stays where the common steps put it.
        C1.L = C2.L;
        line7.X1 = wire1.X1;
        line7.X2 = wire1.X1;
        picArrow1.L = C1.L - picArrow1.W;
        picArrow1.T = centredOnV(picArrow1, C1);
        picArrow.L = C1.L - picArrow.W;
        picArrow.T = centredOnV(picArrow, C1);
        s.visible["picArrow1"] = false;
        sp.L = picArrow.L + 40;
        sp.T = picArrow.T - sp.H;
        spCap.L = centredOverH(spCap, sp);
        spCap.T = sp.T - spCap.H;
        for (const char* n : {"Line5", "cmdController2", "txtSetPoint2", "lblSetPoint2", "picArrow2", "Wire2"})
            s.visible[n] = true;
        Box& wire2 = s.at("Wire2");
        // The output wire: down from the valve's stem, then across into the secondary controller's left side.
        wire2.L = V.L + V.W / 2;
        wire2.T = line21.Y1;
        wire2.W = C2.L - wire2.L;
        // The 800 equals the length of Line5, so the wire's bottom edge meets the middle of the
        // secondary controller: 1272.6 + 303.4 + 800 = 2376.
        wire2.H = C2.H / 2 + 800;
        lblCO1.T = V.T + V.H + 50;
        lblCO1.L = V.L - 20;
        txtU.L = centredOverH(txtU, lblCO1);
        txtU.T = lblCO1.T + lblCO1.H;
        s.visible["labelCOPri"] = false;
        // The block goes to the right of the primary because the arrows now occupy its left side;
        // in the single loop the sides are swapped.
        ff2.T = centredOnV(ff2, C1);
        ff2.L = C1.L + C1.W;
        s.dotted["lineWire1"] = false;
    } else {
        // S1-S6: one controller moving the valve; the cascade's parts hidden.
        for (const char* n :
             {"labelCOPri", "Wire2", "Line5", "cmdController2", "txtSetPoint2", "lblSetPoint2", "picArrow2"})
            s.visible[n] = false;
        s.dotted["lineWire1"] = true;
        s.visible["picArrow1"] = false;
        s.visible["picArrow"] = true;
        lblCO1.T = line21.Y1 + 175;
        lblCO1.L = V.L + V.W + 20;
        txtU.T = lblCO1.T + lblCO1.H;
        txtU.L = centredOverH(txtU, lblCO1);
        ff2.T = centredOnV(ff2, C1);
        ff2.L = C1.L - ff2.W - 40;
    }

    // Z1: the constraint caption at the top edge, right-aligned with the secondary temperature.
    Box& constraint = s.at("imgConstraint");
    constraint.L = aux.right() - constraint.W;
    constraint.T = 0;
}

// With both loops manual neither branch below applies, and the secondary set-point box and caption
// stay where they were. The valve's output caption and box are placed in all cases, replacing the
// position arrange gave them.
void placeCascadeModes(Schematic& s, bool primaryManual, bool secondaryManual) {
    Box& sp2 = s.at("txtSetPoint2");
    Box& sp2Cap = s.at("lblSetPoint2");
    if (primaryManual && !secondaryManual) {
        const Box& picArrow2 = s.at("picArrow2");
        sp2.L = picArrow2.L + (picArrow2.W - sp2.W) * 0.5;
        sp2.T = picArrow2.T - sp2.H;
        // The caption is centred on a point at 45% of the box's width, slightly left of the true
        // centre that arrange uses.
        sp2Cap.L = sp2.L + 0.45 * sp2.W - 0.5 * sp2Cap.W;
        sp2Cap.T = sp2.T - sp2Cap.H;
    } else if (!primaryManual) {
        const Box& C2 = s.at("cmdController2");
        const Box& picArrow3 = s.at("picArrow3");
        Box& coPri = s.at("labelCOPri");
        // A quarter of the controller's height below its bottom edge. The output caption,
        // set-point box and set-point caption then stack downwards beside picArrow3, so each needs
        // the one before it.
        coPri.T = C2.T + 1.25 * C2.H;
        coPri.L = picArrow3.right() + 50;
        sp2.T = coPri.bottom();
        sp2.L = coPri.L + 0.5 * coPri.W - 0.5 * sp2.W;
        sp2Cap.H = 195;
        sp2Cap.T = sp2.bottom() + 20;
        sp2Cap.L = coPri.L + 0.5 * coPri.W - 0.5 * sp2Cap.W;
    }
    const Box& V = s.at("imgValve1");
    Box& lblCO1 = s.at("lblCO1");
    Box& txtU = s.at("txtU");
    // With an automatic secondary the output wire runs down through the space under the valve, so
    // the caption drops below the wire's end: 2376 + 30 = 2406 instead of 1528.3 + 50 = 1578.3 at
    // design sizes.
    lblCO1.T = secondaryManual ? V.bottom() + 50 : s.at("Wire2").bottom() + 30;
    lblCO1.L = V.L - 70;
    txtU.L = lblCO1.L + 0.5 * lblCO1.W - 0.5 * txtU.W;
    txtU.T = lblCO1.bottom();
}

// One cycle takes 16 steps of 10 time units. Time 30 gives step 3 and picture 1303 on the way up;
// time 130 gives step 13 and 1316 - 13 = 1303 on the way back.
int stirrerPicture(double t) {
    const std::optional<long long> k = RoundHalfEven<long long>(t / 10.0);
    if (!k)
        return 0;
    const long long p = *k % 16;
    if (p >= 1 && p <= 7)
        return static_cast<int>(1300 + p);
    if (p >= 9 && p <= 15)
        return static_cast<int>(1316 - p);
    // Steps 0 and 8 are the turning points, where the frame already shown stays for one more step.
    // A negative remainder, from a negative time, also ends here.
    return 0;
}

} // namespace corvane::reactor
