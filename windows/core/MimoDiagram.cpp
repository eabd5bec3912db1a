/*
 * Computes the places of the two-controller diagram from the sizes of its elements. arrange seeds
 * a Sketch with design sizes, overlays the given ones, then fills one rule record per section and
 * passes it to the arrange functions, which read one another's results through that Sketch. Loop 1
 * comes first because loop 2 hangs on its places; the interaction blocks need both loops, and the
 * DMC block needs all of these. Worked numbers below assume design sizes and a board at 0, 0.
 */
#include "MimoDiagram.h"

namespace corvane::mimodiagram {

namespace {
// The loop rules and the DMC rule receive the same two rail heights, so Line8(0) runs level with
// lnDMC(4) and Line8(1) with lnDMC(5).
constexpr double kTopRail = 195;
constexpr double kBottomRail = 5600;
constexpr double kLine2End = 9480;
} // namespace

std::string idx(const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }

// Takes width and height alone from sizes; a place given there is ignored. A name the defaults
// lack gains a new entry.
Sketch::Sketch(const std::map<std::string, Box>& defaults, const std::map<std::string, Box>& sizes) {
    d.boxes = defaults;
    for (const auto& [name, b] : sizes) {
        d.boxes[name].W = b.W;
        d.boxes[name].H = b.H;
    }
}

void horizontal(Wire& w, double y) { w.Y1 = w.Y2 = y; }
void vertical(Wire& w, double x) { w.X1 = w.X2 = x; }

void dotFeedbackPaths(Sketch& s) {
    for (const char* n : {"lnDMC(4)", "lnDMC(5)", "lineWireDMC(0)", "lineWireDMC(1)", "Line7(0)", "Line7(1)",
                          "Line8(0)", "Line8(1)", "lineWire2(0)", "lineWire2(1)"})
        s.L(n).dotted = true;
}

// Builds the row from left to right, with boxes hung on ones placed earlier, so a changed size
// shifts what stands to its right. The feedback wires and the disturbance branch come last,
// because they join places that must be final by then.
void arrangeLoop1(Sketch& s, const Loop1Rule& r) {
    auto B = [&s](const char* n) -> Box& { return s.B(n); };
    auto L = [&s](const char* n) -> Wire& { return s.L(n); };
    Box& lsp0 = B("lblSetPoint(0)");
    Box& sp1 = B("txtSetPoint1");
    lsp0.L = r.setPointLabelL;
    sp1.L = lsp0.midX() - sp1.W / 2;
    lsp0.T = r.setPointLabelT;
    sp1.T = lsp0.bottom();
    Box& pa0 = B("PicArrow(0)");
    pa0.L = sp1.L;
    pa0.T = sp1.bottom() + 50;
    Box& i10 = B("Image1(0)");
    i10.T = pa0.midY() - i10.H / 2;
    i10.L = pa0.right();
    Box& a2 = B("imgArrow(2)");
    a2.L = i10.midX() - a2.W / 2;
    a2.T = i10.T - a2.H;
    Wire& lw10 = L("lineWire1(0)");
    lw10.X1 = i10.L + r.errorWireFrom * i10.W;
    lw10.X2 = lw10.X1 + i10.W;
    horizontal(lw10, i10.T + r.errorWireAt * i10.H);
    Box& a4 = B("imgArrow(4)");
    a4.L = i10.right() + r.controllerGap;
    // With 0.45 instead of half, the arrow's middle lies 0.05 of its height, 11.25, below the
    // middle of Image1(0). The controller and Process(0) are centred on the arrow's line, not on
    // the picture's.
    a4.T = i10.midY() - 0.45 * a4.H;
    Box& c1 = B("cmdController1");
    c1.L = a4.right();
    c1.T = a4.midY() - c1.H / 2;
    Wire& l13 = L("Line1(3)");
    horizontal(l13, lw10.Y1);
    // Starts three quarters across the controller: 6437.5 + 429.3 = 6866.8. The branch to
    // Process(2) and lnDMC(2) are later placed from this X1.
    l13.X1 = c1.L + 0.75 * c1.W;
    l13.X2 = l13.X1 + r.outputWire;
    Box& u1 = B("txtU1");
    u1.T = sp1.T + r.outputBoxDrop;
    u1.L = c1.right() + r.outputBoxGap;
    Box& lu0 = B("LabelU(0)");
    lu0.L = u1.midX() - lu0.W / 2;
    lu0.T = u1.T - lu0.H;
    Box& a3 = B("imgArrow(3)");
    a3.T = a4.T;
    // The arrow overlaps the wire's end: 8166.8 - 475 = 7691.8. Its right edge, 7916.8, becomes
    // the left edge of Process(0), with which Process(1), (2), (4) and (5) align.
    a3.L = l13.X2 - r.blockArrowBack;
    Box& p0 = B("Process(0)");
    p0.L = a3.right();
    p0.T = a3.midY() - p0.H / 2;
    Box& ar1 = B("Arrow(1)");
    ar1.L = p0.right() - 8;
    ar1.T = a3.T;
    Box& i20 = B("Image2(0)");
    i20.L = ar1.right();
    i20.T = i10.T;
    Wire& l14 = L("Line1(4)");
    horizontal(l14, l13.Y1);
    l14.X1 = i20.L + 0.75 * i20.W;
    // With the picture's width added, the wire ends at 9387.55 + 285 + 1046 = 10718.55.
    l14.X2 = l14.X1 + (r.pvWireSpansSum ? i20.W : 0) + r.pvWire;
    Box& a1 = B("imgArrow(1)");
    a1.L = l14.X2 - 10;
    a1.T = ar1.T;
    Box& y1 = B("lblY1");
    y1.T = u1.T + r.pvLabelDrop;
    // Puts the label's right edge at the arrow's middle. The sensor label and the feedback leg
    // Line7(0) take their x from this label.
    y1.L = a1.midX() - y1.W;
    Box& s0 = B("SensorLabel(0)");
    s0.T = lu0.T + r.sensorLabelDrop;
    s0.L = y1.midX() - s0.W / 2;
    Wire& lw20 = L("lineWire2(0)");
    vertical(lw20, a2.L + r.feedbackAt * a2.W);
    lw20.Y1 = r.topRail;
    lw20.Y2 = a2.T + 10;
    Wire& l70 = L("Line7(0)");
    vertical(l70, y1.L - r.railLegBack);
    l70.Y1 = lw20.Y1;
    l70.Y2 = l14.Y1;
    Wire& l80 = L("Line8(0)");
    horizontal(l80, r.topRail);
    // Spans from one vertical leg to the other, so both legs need their x before the rail is set.
    l80.X1 = lw20.X1;
    l80.X2 = l70.X1;
    Box& a30 = B("imgArrow3(0)");
    a30.T = i20.T - a30.H;
    a30.L = i20.midX() - a30.W / 2;
    Wire& l40 = L("Line4(0)");
    vertical(l40, a30.midX());
    l40.Y1 = a30.T + 10;
    // A negative rise lowers the wire: with a picture 390 high and a rise of -52 it lies 390 - 52
    // = 338 above the top of LabelU(0). The picture's height counts because it hangs below the
    // disturbance wire.
    l40.Y2 = lu0.T - (r.feedForwardPicture ? B("imgFeedForward(0)").H : 0) - r.disturbanceRise;
    Wire& l30 = L("Line3(0)");
    horizontal(l30, l40.Y2);
    l30.X2 = l40.X1;
    l30.X1 = l30.X2 - 400;
    Box& p4 = B("Process(4)");
    // From here the branch is placed backwards: the block from the wire's height, the arrow from
    // the block, and the input wire, box and label from the arrow.
    p4.T = l30.Y1 - p4.H / 2;
    p4.L = p0.L;
    Box& a0 = B("imgArrow(0)");
    a0.L = p4.L - a0.W;
    a0.T = p4.midY() - a0.H / 2;
    Wire& l10 = L("Line1(0)");
    horizontal(l10, a0.midY());
    l10.X1 = u1.L;
    l10.X2 = a0.L + 20;
    Box& d1 = B("txtDist1");
    d1.L = u1.L - r.distBoxBack;
    d1.T = l10.Y1 - d1.H - r.distBoxRise;
    Box& ld0 = B("LabelDist(0)");
    ld0.T = d1.T - ld0.H;
    ld0.L = d1.midX() - ld0.W / 2;
    if (r.feedForwardPicture) {
        Box& ff0 = B("imgFeedForward(0)");
        ff0.T = l10.Y1;
        ff0.L = d1.midX() - ff0.W / 2;
    }
}

// Reads the set point box, its arrow, the second picture and the block that arrangeLoop1 placed,
// so it must run after it. The label goes under its set point box here, and the feedback arrow
// under its picture.
void arrangeLoop2(Sketch& s, const Loop2Rule& r) {
    auto B = [&s](const char* n) -> Box& { return s.B(n); };
    auto L = [&s](const char* n) -> Wire& { return s.L(n); };
    const Box& sp1 = B("txtSetPoint1");
    const Box& pa0 = B("PicArrow(0)");
    const Box& i20 = B("Image2(0)");
    const Box& p0 = B("Process(0)");
    Box& lsp1 = B("lblSetPoint(1)");
    Box& sp2 = B("txtSetPoint2");
    lsp1.L = B("lblSetPoint(0)").L;
    sp2.L = sp1.L;
    sp2.T = r.setPointT;
    lsp1.T = sp2.bottom();
    Box& pa1 = B("PicArrow(1)");
    pa1.L = pa0.L;
    // Leaves 40 between the arrow and the box below it: the label's height of 195 plus 25, less
    // the arrow's own 180.
    pa1.T = sp2.T - lsp1.H - 25;
    Box& i11 = B("Image1(1)");
    i11.T = pa1.midY() - i11.H / 2;
    i11.L = pa1.right();
    Box& a8 = B("imgArrow(8)");
    a8.L = i11.midX() - a8.W / 2;
    a8.T = i11.bottom();
    Wire& lw11 = L("lineWire1(1)");
    lw11.X1 = i11.right();
    lw11.X2 = lw11.X1 + i11.W;
    horizontal(lw11, i11.midY());
    Box& a9 = B("imgArrow(9)");
    a9.L = i11.right() + r.controllerGap;
    a9.T = i11.midY() - a9.H / 2;
    Box& c2 = B("cmdController2");
    c2.L = a9.right();
    c2.T = a9.midY() - c2.H / 2;
    Wire& l12 = L("Line1(2)");
    horizontal(l12, lw11.Y1);
    l12.X1 = c2.L + 0.75 * c2.W;
    l12.X2 = l12.X1 + r.outputWire;
    Box& u2 = B("txtU2");
    u2.T = sp2.T + r.outputBoxDrop;
    u2.L = c2.right() + r.outputBoxGap;
    Box& lu1 = B("LabelU(1)");
    lu1.L = u2.midX() - lu1.W / 2;
    lu1.T = u2.bottom();
    Box& a7 = B("imgArrow(7)");
    a7.T = a9.T;
    // Stands either under loop 1's arrow or on this loop's own wire. Process(3) makes the same
    // choice below, which keeps arrow and block together.
    a7.L = r.underLoop1Block ? B("imgArrow(3)").L : l12.X2 - r.blockArrowBack;
    Box& p3 = B("Process(3)");
    p3.L = r.underLoop1Block ? p0.L : a7.right();
    p3.T = a7.midY() - p3.H / 2;
    Box& i21 = B("Image2(1)");
    i21.T = i11.T;
    // One picture width further right than loop 1's, 9173.8 + 285 = 9458.8, so the vertical wires
    // to the two pictures stay apart.
    i21.L = i20.right();
    Wire& line2 = L("Line2");
    horizontal(line2, l12.Y1);
    line2.X1 = p3.midX();
    // The flag changes what line2End means: an offset from the picture's left edge when set, an
    // absolute x otherwise.
    line2.X2 = (r.line2AtSum ? i21.L : 0) + r.line2End;
    Box& ar0 = B("Arrow(0)");
    ar0.T = a7.T;
    ar0.L = i21.L - ar0.W;
    Wire& l15 = L("Line1(5)");
    horizontal(l15, l12.Y1);
    l15.X1 = i21.L + 0.75 * i21.W;
    // Starts one picture width further right than loop 1's wire, which is one width longer, so
    // with pvWireLessSum off both end at 10718.55.
    l15.X2 = l15.X1 - (r.pvWireLessSum ? i21.W : 0) + r.pvWire;
    Box& a5 = B("imgArrow(5)");
    a5.L = l15.X2 - 10;
    a5.T = ar0.T;
    Box& y2 = B("lblY2");
    y2.T = u2.T + r.pvLabelDrop;
    y2.L = a5.midX() - y2.W + r.pvLabelShift;
    Box& s1 = B("SensorLabel(1)");
    s1.T = lu1.T + r.sensorLabelDrop;
    s1.L = y2.midX() - s1.W / 2;
    Wire& lw21 = L("lineWire2(1)");
    vertical(lw21, a8.midX());
    lw21.Y1 = a8.T - 10;
    lw21.Y2 = r.legEnd;
    Wire& l71 = L("Line7(1)");
    vertical(l71, r.railLegUnderLoop1 ? L("Line7(0)").X1 : y2.L - r.railLegBack);
    l71.Y1 = l15.Y1;
    l71.Y2 = lw21.Y2;
    Wire& l81 = L("Line8(1)");
    // The legs end at legEnd while this wire runs at bottomRail, so the corners close when the two
    // are equal, as arrange passes them.
    horizontal(l81, r.bottomRail);
    l81.X1 = lw21.X1;
    l81.X2 = l71.X1;
    Box& a31 = B("imgArrow3(1)");
    a31.T = i21.bottom();
    a31.L = i21.midX() - a31.W / 2;
    Wire& l41 = L("Line4(1)");
    vertical(l41, a31.L + r.disturbanceAt * a31.W);
    l41.Y1 = a31.T + 10;
    l41.Y2 = lu1.bottom() + r.disturbanceDrop;
    Wire& l31 = L("Line3(1)");
    horizontal(l31, l41.Y2);
    l31.X2 = l41.X1;
    Box& p5 = B("Process(5)");
    p5.T = l31.Y1 - p5.H / 2;
    p5.L = p0.L;
    // Set after Process(5), because the wire may start at the block's right edge while the block
    // takes its height from the wire.
    l31.X1 = r.disturbanceWireToBlock ? p5.right() : l31.X2 - r.disturbanceWire;
    Box& a6 = B("imgArrow(6)");
    a6.L = p5.L - a6.W;
    a6.T = p5.midY() - 0.45 * a6.H;
    Wire& l11 = L("Line1(1)");
    horizontal(l11, a6.T + r.distWireAt * a6.H);
    l11.X1 = u2.L;
    l11.X2 = a6.L + 20;
    Box& d2 = B("txtDist2");
    d2.L = u2.L - r.distBoxBack;
    d2.T = l11.Y1 + (r.distBoxDropsOwnHeight ? d2.H : 0) + r.distBoxDrop;
    Box& ld1 = B("LabelDist(1)");
    ld1.T = d2.bottom() + r.distLabelDrop;
    ld1.L = d2.midX() - ld1.W / 2;
    if (r.feedForwardPicture) {
        Box& ff1 = B("imgFeedForward(1)");
        ff1.T = l11.Y1;
        ff1.L = d2.midX() - ff1.W / 2;
    }
}

// Stacks Process(2) and Process(1) under Process(0) with gaps of 40. Process(2) is fed from loop
// 1's output wire and leads to loop 2's picture; Process(1) goes the other way.
void arrangeInteractions(Sketch& s, const InteractionRule& r) {
    const Box& p0 = s.B("Process(0)");
    Box& p2 = s.B("Process(2)");
    Box& p1 = s.B("Process(1)");
    const Box& i20 = s.B("Image2(0)");
    const Box& i21 = s.B("Image2(1)");
    const Wire& l13 = s.L("Line1(3)");
    const Wire& l12 = s.L("Line1(2)");
    p2.T = p0.bottom() + 40;
    p1.T = p2.bottom() + 40;
    p2.L = p1.L = p0.L;
    Wire& line12 = s.L("Line12");
    horizontal(line12, p2.midY());
    Wire& line11 = s.L("Line11");
    vertical(line11, r.branch1X);
    line11.Y1 = l13.Y1;
    line11.Y2 = line12.Y1;
    line12.X1 = line11.X1;
    line12.X2 = p2.L + 50;
    Box& a10 = s.B("imgArrow(10)");
    a10.T = line12.Y1 - a10.H / 2 + r.arrow10Drop;
    a10.L = p2.L - a10.W;
    Wire& line6 = s.L("Line6");
    horizontal(line6, p1.midY());
    Wire& line5 = s.L("Line5");
    vertical(line5, r.branch2X);
    line5.Y1 = l12.Y1 - 13;
    line5.Y2 = line6.Y1;
    line6.X1 = line5.X1;
    line6.X2 = p1.L + 50;
    Box& a11 = s.B("imgArrow(11)");
    a11.T = line6.Y1 - a11.H / 2 + r.arrow11Drop;
    a11.L = p1.L - a11.W;
    Wire& line9 = s.L("Line9");
    horizontal(line9, line6.Y1);
    line9.X1 = p1.right();
    line9.X2 = i20.midX();
    Wire& line10 = s.L("Line10");
    vertical(line10, line9.X2);
    line10.Y1 = line9.Y1 - 10;
    line10.Y2 = i20.T + 0.75 * i20.H;
    Box& b0 = s.B("imgBreak(0)");
    Box& b1 = s.B("imgBreak(1)");
    // Replaces any sizes given by the caller, and has to come before the marks are placed, since
    // their left edges and tops depend on them.
    if (r.jumpMarksDesigned) {
        b0.H = 150;
        b0.W = 40;
        b1.H = b0.H;
        b1.W = b0.W;
    }
    // Line13 crosses Line10 here and is split in two, with the marks at the cut ends and a gap of
    // 100 between them. Line10 at 9316.3 gives left edges of 9226.3 and 9366.3.
    b0.L = line10.X1 - 50 - b0.W;
    b1.L = line10.X1 + 50;
    Wire& l130 = s.L("Line13(0)");
    horizontal(l130, line12.Y1);
    l130.X1 = p2.L + 0.75 * p2.W;
    l130.X2 = b0.L;
    Wire& l131 = s.L("Line13(1)");
    l131.X1 = b1.right();
    l131.X2 = i21.L + r.jumpEndFraction * i21.W;
    horizontal(l131, l130.Y1);
    b0.T = l130.Y1 - b0.H / 2;
    b1.T = l131.Y1 - b1.H / 2;
    Wire& line14 = s.L("Line14");
    vertical(line14, l131.X2 - r.line14Shift);
    line14.Y1 = l131.Y1;
    line14.Y2 = i21.T;
    Box& a32 = s.B("imgArrow3(2)");
    // Line14 stands line14Shift left of the end of Line13(1), so the arrow follows the wire or the
    // picture's middle, depending on the flag.
    a32.L = (r.arrow32OnLine14 ? line14.X1 : i21.midX()) - a32.W / 2;
    a32.T = i21.T - a32.H;
    Box& a33 = s.B("imgArrow3(3)");
    a33.L = i20.midX() - a33.W / 2;
    a33.T = i20.bottom();
}

// Hangs the block on Image1(0) and Process(2) and copies rail ends and wire starts from both
// loops, so those must be placed and final.
void arrangeDMC(Sketch& s, const DMCRule& r) {
    const Box& i10 = s.B("Image1(0)");
    const Box& p2 = s.B("Process(2)");
    const Wire& l13 = s.L("Line1(3)");
    const Wire& l12 = s.L("Line1(2)");
    Box& dmc = s.B("cmdDMC");
    dmc.L = i10.L - r.blockShift;
    dmc.T = p2.T + p2.H / 4;
    Wire& wd0 = s.L("lineWireDMC(0)");
    wd0.Y1 = s.L("lineWire2(0)").Y1;
    wd0.Y2 = dmc.T + 50;
    Box& ad0 = s.B("imgArrowDMC(0)");
    ad0.T = dmc.T - ad0.H;
    ad0.L = dmc.midX() - ad0.W / 2;
    // The x comes last because it is taken from the arrow, which in turn needs the block.
    // lineWireDMC(1) copies it, which keeps the upper and lower feedback wires in line.
    vertical(wd0, ad0.L + 0.45 * ad0.W);
    Box& pd0 = s.B("PicArrowDMC(0)");
    // With a block height of 765 this arrow starts 153 below the block's top and the lower one
    // ends at 612. The set point boxes and labels stack outward from them, up and down.
    pd0.T = dmc.T + 0.2 * dmc.H;
    Box& lspd0 = s.B("lblSetPointDMC(0)");
    Box& spd1 = s.B("txtSetpointDMC1");
    lspd0.L = r.setPointLabelL[0];
    spd1.L = lspd0.midX() - spd1.W / 2;
    spd1.T = pd0.T - spd1.H;
    lspd0.T = spd1.T - lspd0.H;
    // Moves loop 1's arrow after Image1(0) and PicArrow(1) have taken their places from it, so
    // neither follows.
    if (r.loop1ArrowFollows)
        s.B("PicArrow(0)").L = spd1.L;
    pd0.L = dmc.L - pd0.W;
    Wire& wd1 = s.L("lineWireDMC(1)");
    wd1.Y1 = s.L("lineWire2(1)").Y2;
    wd1.Y2 = dmc.bottom() - 50;
    Box& ad1 = s.B("imgArrowDMC(1)");
    ad1.T = dmc.bottom();
    ad1.L = ad0.L;
    vertical(wd1, wd0.X1);
    Box& pd1 = s.B("PicArrowDMC(1)");
    pd1.T = dmc.T + 0.8 * dmc.H - pd1.H;
    Box& lspd1 = s.B("lblSetPointDMC(1)");
    Box& spd2 = s.B("txtSetpointDMC2");
    lspd1.L = r.setPointLabelL[1];
    spd2.L = lspd1.midX() - spd2.W / 2;
    spd2.T = pd1.bottom();
    lspd1.T = spd2.bottom();
    pd1.L = pd0.L;
    Wire& n2 = s.L("lnDMC(2)");
    // Meets Line1(3) at its start, which leads the DMC output into loop 1's own output wire.
    // lnDMC(3) does the same for Line1(2), raised by loop2WireRise.
    vertical(n2, l13.X1);
    n2.Y1 = l13.Y1;
    n2.Y2 = pd0.midY();
    Wire& n0 = s.L("lnDMC(0)");
    horizontal(n0, n2.Y2);
    n0.X1 = dmc.right();
    n0.X2 = n2.X1;
    Wire& n3 = s.L("lnDMC(3)");
    vertical(n3, l12.X1);
    n3.Y1 = l12.Y1 - r.loop2WireRise;
    n3.Y2 = pd1.midY();
    Wire& n1 = s.L("lnDMC(1)");
    horizontal(n1, n3.Y2);
    n1.X1 = dmc.right();
    n1.X2 = n3.X1;
    Wire& n4 = s.L("lnDMC(4)");
    horizontal(n4, r.topRail);
    n4.X1 = wd0.X1;
    n4.X2 = s.L("Line7(0)").X1;
    Wire& n5 = s.L("lnDMC(5)");
    horizontal(n5, r.bottomRail);
    n5.X1 = wd1.X1;
    n5.X2 = s.L("Line7(1)").X1;
}

void addSharedSizes(std::map<std::string, Box>& s) {
    auto size = [&s](const std::string& n, double w, double h) { s[n] = Box{0, 0, w, h}; };
    for (const char* b : {"txtSetPoint1", "txtSetPoint2", "txtU1", "txtU2", "txtDist1", "txtDist2", "txtSetpointDMC1",
                          "txtSetpointDMC2"})
        size(b, 720, 288);
    size("cmdController1", 572.4, 572.4);
    size("cmdController2", 572.4, 572.4);
    size("lblY1", 720, 285);
    size("lblY2", 720, 285);
    for (int i = 0; i < 12; ++i)
        size(idx("imgArrow", i), 225, 225);
    // These names carry the 3 before the bracket: imgArrow3(0) and imgArrow(3) are different
    // boxes.
    for (int i = 0; i < 4; ++i)
        size(idx("imgArrow3", i), 225, 225);
    size("cmdDMC", 765, 765);
    size("Import", 900, 345);
    size("Export", 900, 345);
}

// Places are left at 0, so an element that no rule moves stays at the origin. Sizes passed to
// arrange replace the ones set here.
std::map<std::string, Box> designSizes() {
    std::map<std::string, Box> s;
    auto size = [&s](const std::string& n, double w, double h) { s[n] = Box{0, 0, w, h}; };
    for (int i = 0; i < 6; ++i) {
        size(idx("HelperFrame", i), 2955, 885);
        size(idx("Process", i), 1001.7, 492.9);
    }
    for (int i = 0; i < 2; ++i) {
        size(idx("SSPanel1", i), 1725, 2130);
        size(idx("lblSetPoint", i), 735, 195);
        size(idx("lblSetPointDMC", i), 735, 195);
        size(idx("PicArrow", i), 900, 180);
        size(idx("PicArrowDMC", i), 900, 180);
        size(idx("Image1", i), 270, 285);
        size(idx("Image2", i), 285, 270);
        size(idx("LabelU", i), 960, 360);
        size(idx("SensorLabel", i), 1020, 360);
        size(idx("LabelDist", i), 1185, 195);
        size(idx("imgFeedForward", i), 285, 390);
        size(idx("Arrow", i), 225, 225);
        size(idx("imgArrowDMC", i), 225, 225);
        size(idx("imgBreak", i), 40, 150);
    }
    addSharedSizes(s);
    return s;
}

Diagram arrange(const std::map<std::string, Box>& sizes, double boardLeft, double boardTop) {
    Sketch s(designSizes(), sizes);
    auto B = [&s](const std::string& n) -> Box& { return s.B(n); };
    auto L = [&s](const std::string& n) -> Wire& { return s.L(n); };

    // 1: the measurement feedback paths are dotted.
    dotFeedbackPaths(s);
    // 2: the model blocks' width.
    for (int i = 0; i < 6; ++i)
        B(idx("Process", i)).W = 1040;
    // 3-6: the equation panels in one column at the board's left edge.
    const int column[] = {4, 0, 2, 1, 3, 5};
    for (int i : column)
        B(idx("HelperFrame", i)).L = boardLeft + 30;
    B("HelperFrame(4)").T = boardTop + 100;
    // Runs in column order, since a panel's top needs the bottom of the one above: 100, 1015,
    // 1930, 2845, 3760, 4675. The 0, 2, 1 in the middle is the order in which arrangeInteractions
    // stacks those blocks.
    for (int k = 1; k < 6; ++k)
        B(idx("HelperFrame", column[k])).T = B(idx("HelperFrame", column[k - 1])).bottom() + 30;
    // 7-8: the slider panels right of the column.
    Box& ss0 = B("SSPanel1(0)");
    Box& ss1 = B("SSPanel1(1)");
    ss0.T = B("HelperFrame(4)").T + B("HelperFrame(4)").H / 4;
    ss0.L = B("HelperFrame(4)").right() + 100;
    ss1.T = B("HelperFrame(1)").T + B("HelperFrame(1)").H / 4;
    ss1.L = ss0.L;

    // 9-41, loop 1: its set point right of the slider panel, 55 % down it.
    Loop1Rule loop1;
    // The slider panel ends at 3085 + 1725 = 4810, so the label starts at 4960; its top is 321.25
    // + 1171.5 - 97.5 = 1395.25.
    loop1.setPointLabelL = ss0.right() + 150;
    loop1.setPointLabelT = ss0.T + 0.55 * ss0.H - B("lblSetPoint(0)").H / 2;
    loop1.controllerGap = 75;
    loop1.outputWire = 1300;
    loop1.outputBoxGap = 50;
    loop1.blockArrowBack = 475;
    loop1.pvWireSpansSum = true;
    loop1.pvWire = 1046;
    loop1.railLegBack = 200;
    loop1.feedForwardPicture = true;
    loop1.disturbanceRise = -52;
    loop1.distBoxRise = 100;
    loop1.topRail = kTopRail;
    arrangeLoop1(s, loop1);

    // 9-41, loop 2: the mirror of loop 1 about its row.
    Loop2Rule loop2;
    // Centres the box 39 % down the panel and lowers it by another 39: 3066.25 + 830.7 - 144 + 39
    // = 3791.95.
    loop2.setPointT = ss1.T + 0.39 * ss1.H - B("txtSetPoint2").H / 2 + 39;
    loop2.controllerGap = 75;
    loop2.outputWire = 1300;
    loop2.outputBoxGap = 50;
    loop2.blockArrowBack = 475;
    loop2.line2End = kLine2End;
    loop2.pvWire = 1046;
    loop2.legEnd = kBottomRail;
    loop2.railLegUnderLoop1 = true;
    loop2.disturbanceDrop = 260;
    loop2.disturbanceWireToBlock = true;
    loop2.distBoxDrop = 100;
    loop2.distLabelDrop = 20;
    loop2.feedForwardPicture = true;
    loop2.bottomRail = kBottomRail;
    arrangeLoop2(s, loop2);

    // 42-59: the interaction blocks and their wires, the branches halfway between the blocks and the controllers.
    InteractionRule interactions;
    // Both loops must be finished here. The result is (7916.8 + 6866.8) / 2 = 7391.8, and branch2X
    // comes out the same; the two vertical wires stay apart because they end at different blocks.
    interactions.branch1X = (B("Process(0)").L + L("Line1(3)").X1) / 2;
    interactions.branch2X = (B("Process(0)").L + L("Line1(2)").X1) / 2;
    interactions.arrow10Drop = 5;
    interactions.line14Shift = 13;
    interactions.arrow32OnLine14 = true;
    interactions.jumpMarksDesigned = true;
    arrangeInteractions(s, interactions);

    // 60: the settings buttons under the slider panels.
    Box& imp = B("Import");
    Box& exp = B("Export");
    imp.L = ss0.L;
    exp.L = imp.right() + 60;
    imp.T = ss1.bottom() + 191;
    exp.T = imp.T;

    // 61-76: the DMC block between the rows and its wiring, its set points over the loops' ones.
    DMCRule dmc;
    // Both slider panels share a left edge, so with equal widths the two DMC labels line up at
    // 4960, the same x as loop 1's set point label.
    dmc.setPointLabelL[0] = ss0.right() + 150;
    dmc.setPointLabelL[1] = ss1.right() + 150;
    dmc.loop1ArrowFollows = true;
    dmc.topRail = kTopRail;
    dmc.bottomRail = kBottomRail;
    arrangeDMC(s, dmc);
    return s.d;
}

} // namespace corvane::mimodiagram
