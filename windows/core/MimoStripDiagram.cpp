#include "MimoStripDiagram.h"

namespace corvane::mimostripdiagram {

namespace {
std::string idx(const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }
// The last point of the lower feedback leg stops just short of the rail.
constexpr double kLowerLegEnd = 5595;
} // namespace

std::map<std::string, Box> loadedSizes() {
    std::map<std::string, Box> s;
    auto size = [&s](const std::string& n, double w, double h) { s[n] = Box{0, 0, w, h}; };
    for (int i = 0; i < 6; ++i)
        size(idx("Process", i), 1040, 465 * kBlockHeightFactor);
    for (int i = 0; i < 2; ++i) {
        size(idx("lblSetPoint", i), 735, 195);
        size(idx("lblSetPointDMC", i), 735, 195);
        size(idx("PicArrow", i), 900, 181);
        size(idx("PicArrowDMC", i), 900, 181);
        size(idx("Image1", i), 270, 286);
        size(idx("Image2", i), 286, 270);
        size(idx("LabelU", i), 360, 150);
        size(idx("Arrow", i), 225, 225);
        size(idx("imgArrowDMC", i), 225, 225);
        size(idx("imgBreak", i), 61, 151);
    }
    size("SensorLabel(0)", 420, 150);
    size("SensorLabel(1)", 300, 150);
    size("LabelDist(0)", 225, 195);
    size("LabelDist(1)", 345, 150);
    for (const char* b : {"txtSetPoint1", "txtSetPoint2", "txtU1", "txtU2", "txtDist1", "txtDist2", "txtSetpointDMC1",
                          "txtSetpointDMC2"})
        size(b, 720, 288);
    size("cmdController1", 572.4, 572.4);
    size("cmdController2", 572.4, 572.4);
    size("lblY1", 720, 285);
    size("lblY2", 720, 285);
    for (int i = 0; i < 12; ++i)
        size(idx("imgArrow", i), 225, 225);
    for (int i = 0; i < 4; ++i)
        size(idx("imgArrow3", i), 225, 225);
    size("cmdDMC", 765, 765);
    size("Import", 900, 345);
    size("Export", 900, 345);
    return s;
}

Diagram arrange(const std::map<std::string, Box>& sizes, double boardWidth) {
    Diagram d;
    d.boxes = loadedSizes();
    for (const auto& [name, b] : sizes) {
        d.boxes[name].W = b.W;
        d.boxes[name].H = b.H;
    }
    auto B = [&d](const std::string& n) -> Box& { return d.boxes[n]; };
    auto L = [&d](const std::string& n) -> Wire& { return d.wires[n]; };
    auto horizontal = [](Wire& w, double y) { w.Y1 = w.Y2 = y; };
    auto vertical = [](Wire& w, double x) { w.X1 = w.X2 = x; };

    // Line styles: the measurement paths dotted, the error wires and the DMC outputs solid; the rest as designed.
    for (const char* n : {"lnDMC(0)", "lnDMC(1)", "lnDMC(2)",  "lnDMC(3)",  "lineWire1(0)", "lineWire1(1)", "Line1(0)",
                          "Line1(1)", "Line1(2)", "Line1(3)",  "Line1(4)",  "Line1(5)",     "Line2",        "Line3(0)",
                          "Line3(1)", "Line4(0)", "Line4(1)",  "Line5",     "Line6",        "Line9",        "Line10",
                          "Line11",   "Line12",   "Line13(0)", "Line13(1)", "Line14"})
        L(n).dotted = false;
    for (const char* n : {"lnDMC(4)", "lnDMC(5)", "lineWireDMC(0)", "lineWireDMC(1)", "Line7(0)", "Line7(1)",
                          "Line8(0)", "Line8(1)", "lineWire2(0)", "lineWire2(1)"})
        L(n).dotted = true;
    for (int i = 0; i < 6; ++i)
        B(idx("Process", i)).W = kBlockWidth;

    // ---- Loop 1 ----
    Box& lsp0 = B("lblSetPoint(0)");
    Box& sp1 = B("txtSetPoint1");
    Box& pa0 = B("PicArrow(0)");
    lsp0.L = 0;
    lsp0.T = 1400;
    sp1.L = lsp0.midX() - sp1.W / 2;
    sp1.T = lsp0.bottom();
    pa0.L = sp1.L;
    pa0.T = sp1.bottom() + 50;
    Box& i10 = B("Image1(0)");
    i10.T = pa0.midY() - i10.H / 2;
    i10.L = pa0.right();
    Box& a2 = B("imgArrow(2)");
    a2.L = i10.midX() - a2.W / 2;
    a2.T = i10.T - a2.H;
    Wire& lw10 = L("lineWire1(0)");
    lw10.X1 = i10.midX();
    lw10.X2 = lw10.X1 + i10.W;
    horizontal(lw10, i10.T + 0.51 * i10.H);
    Box& a4 = B("imgArrow(4)");
    a4.L = i10.right();
    a4.T = i10.midY() - 0.45 * a4.H;
    Box& c1 = B("cmdController1");
    c1.L = a4.right();
    c1.T = a4.midY() - c1.H / 2;
    Wire& l13 = L("Line1(3)");
    horizontal(l13, lw10.Y1);
    l13.X1 = c1.L + 0.75 * c1.W;
    l13.X2 = l13.X1 + 1200;
    Box& u1 = B("txtU1");
    u1.T = sp1.T - 150;
    u1.L = c1.right() - 50;
    Box& lu0 = B("LabelU(0)");
    lu0.L = u1.midX() - lu0.W / 2;
    lu0.T = u1.T - lu0.H;
    Box& a3 = B("imgArrow(3)");
    a3.T = a4.T;
    a3.L = l13.X2 - 775;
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
    l14.X2 = l14.X1 + 1100;
    Box& a1 = B("imgArrow(1)");
    a1.L = l14.X2 - 10;
    a1.T = ar1.T;
    Box& y1 = B("lblY1");
    y1.T = u1.T + 175;
    y1.L = a1.midX() - y1.W;
    Box& sl0 = B("SensorLabel(0)");
    sl0.T = lu0.T + 150;
    sl0.L = y1.midX() - sl0.W / 2;
    Wire& lw20 = L("lineWire2(0)");
    vertical(lw20, a2.L + 0.49 * a2.W);
    lw20.Y1 = kTopRail;
    lw20.Y2 = a2.T + 10;
    Wire& l70 = L("Line7(0)");
    vertical(l70, y1.L - 100);
    l70.Y1 = lw20.Y1;
    l70.Y2 = l14.Y1;
    Wire& l80 = L("Line8(0)");
    l80.X1 = lw20.X1;
    l80.X2 = l70.X2;
    horizontal(l80, kTopRail);
    Box& a30 = B("imgArrow3(0)");
    a30.T = i20.T - a30.H;
    a30.L = i20.midX() - a30.W / 2;
    Wire& l40 = L("Line4(0)");
    vertical(l40, a30.midX());
    l40.Y1 = a30.T + 10;
    l40.Y2 = lu0.T - 359;
    Wire& l30 = L("Line3(0)");
    horizontal(l30, l40.Y2);
    l30.X2 = l40.X1;
    l30.X1 = l30.X2 - 400;
    Box& p4 = B("Process(4)");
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
    d1.L = u1.L - 300;
    d1.T = l10.Y1 - d1.H - 125;
    Box& ld0 = B("LabelDist(0)");
    ld0.T = d1.T - ld0.H;
    ld0.L = d1.midX() - ld0.W / 2;

    // ---- Loop 2 ----
    Box& lsp1 = B("lblSetPoint(1)");
    Box& sp2 = B("txtSetPoint2");
    Box& pa1 = B("PicArrow(1)");
    lsp1.L = lsp0.L;
    sp2.L = sp1.L;
    sp2.T = sp1.T + 2142;
    lsp1.T = sp2.bottom();
    pa1.L = pa0.L;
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
    a9.L = i11.right();
    a9.T = i11.midY() - a9.H / 2;
    Box& c2 = B("cmdController2");
    c2.L = a9.right();
    c2.T = a9.midY() - c2.H / 2;
    Wire& l12 = L("Line1(2)");
    horizontal(l12, lw11.Y1);
    l12.X1 = c2.L + 0.75 * c2.W;
    l12.X2 = l12.X1 + 1600;
    Box& u2 = B("txtU2");
    u2.T = sp2.T + 200;
    u2.L = c2.right() - 50;
    Box& lu1 = B("LabelU(1)");
    lu1.L = u2.midX() - lu1.W / 2;
    lu1.T = u2.bottom();
    Box& a7 = B("imgArrow(7)");
    a7.T = a9.T;
    a7.L = a3.L;
    Box& p3 = B("Process(3)");
    p3.L = p0.L;
    p3.T = a7.midY() - p3.H / 2;
    Box& ar0 = B("Arrow(0)");
    ar0.T = a7.T;
    Wire& line2 = L("Line2");
    horizontal(line2, l12.Y1);
    line2.X1 = p3.midX();
    Box& i21 = B("Image2(1)");
    i21.L = i20.right();
    i21.T = i11.T;
    line2.X2 = i21.L + 50;
    ar0.L = i21.L - ar0.W;
    Wire& l15 = L("Line1(5)");
    horizontal(l15, l12.Y1);
    l15.X1 = i21.L + 0.75 * i21.W;
    l15.X2 = l15.X1 - i21.W + 1150;
    Box& a5 = B("imgArrow(5)");
    a5.L = l15.X2 - 10;
    a5.T = ar0.T;
    Box& y2 = B("lblY2");
    y2.T = u2.T - 200;
    y2.L = a5.midX() - y2.W + 100;
    Box& sl1 = B("SensorLabel(1)");
    sl1.T = lu1.T - 175;
    sl1.L = y2.midX() - sl1.W / 2;
    Wire& lw21 = L("lineWire2(1)");
    vertical(lw21, a8.midX());
    lw21.Y1 = a8.T - 10;
    lw21.Y2 = kLowerLegEnd;
    Wire& l71 = L("Line7(1)");
    vertical(l71, y2.L - 100);
    l71.Y1 = l15.Y1;
    l71.Y2 = lw21.Y2;
    Wire& l81 = L("Line8(1)");
    l81.X1 = lw21.X1;
    l81.X2 = l71.X2;
    horizontal(l81, kBottomRail);
    Box& a31 = B("imgArrow3(1)");
    a31.T = i21.bottom();
    a31.L = i21.midX() - a31.W / 2;
    Wire& l41 = L("Line4(1)");
    vertical(l41, a31.L + 0.47 * a31.W);
    l41.Y1 = a31.T + 10;
    l41.Y2 = lu1.bottom() + 395;
    Wire& l31 = L("Line3(1)");
    horizontal(l31, l41.Y2);
    l31.X2 = l41.X1;
    l31.X1 = l31.X2 - 600;
    Box& p5 = B("Process(5)");
    p5.T = l31.Y1 - p5.H / 2;
    p5.L = p0.L;
    Box& a6 = B("imgArrow(6)");
    a6.L = p5.L - a6.W;
    a6.T = p5.midY() - 0.45 * a6.H;
    Wire& l11 = L("Line1(1)");
    horizontal(l11, a6.T + 0.45 * a6.H);
    l11.X1 = u2.L;
    l11.X2 = a6.L + 20;
    Box& d2 = B("txtDist2");
    d2.L = u2.L - 300;
    d2.T = l11.Y1 + d2.H - 150;
    Box& ld1 = B("LabelDist(1)");
    ld1.T = d2.bottom();
    ld1.L = d2.midX() - ld1.W / 2;

    // ---- Cross-interaction blocks and the line jump ----
    Box& p2 = B("Process(2)");
    Box& p1 = B("Process(1)");
    p2.T = p0.bottom() + 40;
    p1.T = p2.bottom() + 40;
    p1.L = p0.L;
    p2.L = p0.L;
    Wire& line12 = L("Line12");
    horizontal(line12, p2.midY());
    Wire& line11 = L("Line11");
    line11.Y1 = l13.Y1;
    line11.Y2 = line12.Y1;
    vertical(line11, c1.right() + 250);
    line12.X1 = line11.X1;
    line12.X2 = p2.L + 50;
    Box& a10 = B("imgArrow(10)");
    a10.L = p2.L - a10.W;
    a10.T = line12.Y2 - a10.H / 2;
    Wire& line6 = L("Line6");
    horizontal(line6, p1.midY());
    Wire& line5 = L("Line5");
    line5.Y1 = l12.Y1 - 13;
    line5.Y2 = line6.Y1;
    vertical(line5, line11.X1);
    line6.X1 = line5.X1;
    line6.X2 = p1.L + 50;
    Box& a11 = B("imgArrow(11)");
    a11.L = p1.L - a11.W;
    a11.T = line6.Y2 - a11.H / 2 + 10;
    Wire& line9 = L("Line9");
    horizontal(line9, line6.Y1);
    line9.X1 = p1.right();
    line9.X2 = i20.midX();
    Wire& line10 = L("Line10");
    vertical(line10, line9.X2);
    line10.Y1 = line9.Y1 - 10;
    line10.Y2 = i20.T + 0.75 * i20.H;
    Box& a33 = B("imgArrow3(3)");
    a33.L = i20.midX() - a33.W / 2;
    a33.T = i20.bottom();
    Box& br0 = B("imgBreak(0)");
    Box& br1 = B("imgBreak(1)");
    br0.L = line10.X1 - br0.W - 50;
    br1.L = line10.X1 + 50;
    Wire& l130 = L("Line13(0)");
    horizontal(l130, line12.Y1);
    l130.X1 = p2.L + 0.75 * p2.W;
    l130.X2 = br0.L;
    Wire& l131 = L("Line13(1)");
    l131.X1 = br1.right();
    l131.X2 = i21.L + 0.48 * i21.W;
    horizontal(l131, l130.Y2);
    br0.T = l130.Y2 - br0.H / 2;
    br1.T = l130.Y2 - br1.H / 2;
    Wire& line14 = L("Line14");
    vertical(line14, l131.X2);
    line14.Y1 = l131.Y1;
    line14.Y2 = i21.T;
    Box& a32 = B("imgArrow3(2)");
    a32.L = i21.midX() - a32.W / 2;
    a32.T = i21.T - a32.H;

    // ---- Settings buttons: from the board's width at the call ----
    Box& imp = B("Import");
    Box& exp = B("Export");
    imp.L = boardWidth / 2 - imp.W - 1500;
    exp.L = imp.right() + 60;
    imp.T = l81.Y1 + 35;
    exp.T = l81.Y1 + 35;

    // ---- DMC block ----
    Box& dmc = B("cmdDMC");
    dmc.L = i10.L - 25;
    dmc.T = p2.T + 0.25 * p2.H;
    Wire& lwd0 = L("lineWireDMC(0)");
    lwd0.Y1 = lw20.Y1;
    lwd0.Y2 = dmc.T + 50;
    Box& iad0 = B("imgArrowDMC(0)");
    iad0.T = dmc.T - iad0.H;
    iad0.L = dmc.midX() - iad0.W / 2;
    vertical(lwd0, iad0.L + 0.45 * iad0.W);
    Box& pad0 = B("PicArrowDMC(0)");
    pad0.T = dmc.T + 0.2 * dmc.H;
    Box& lspd0 = B("lblSetPointDMC(0)");
    lspd0.L = 0;
    Box& spd1 = B("txtSetpointDMC1");
    spd1.L = lspd0.midX() - spd1.W / 2;
    spd1.T = pad0.T - spd1.H;
    lspd0.T = spd1.T - lspd0.H;
    pad0.L = dmc.L - pad0.W;
    Wire& lwd1 = L("lineWireDMC(1)");
    lwd1.Y1 = lw21.Y2;
    lwd1.Y2 = dmc.bottom() - 50;
    Box& iad1 = B("imgArrowDMC(1)");
    iad1.T = dmc.bottom();
    iad1.L = iad0.L;
    vertical(lwd1, lwd0.X1);
    Box& pad1 = B("PicArrowDMC(1)");
    pad1.T = dmc.T + 0.8 * dmc.H - pad1.H;
    Box& lspd1 = B("lblSetPointDMC(1)");
    lspd1.L = 0;
    Box& spd2 = B("txtSetpointDMC2");
    spd2.L = lspd1.midX() - spd2.W / 2;
    spd2.T = pad1.bottom();
    lspd1.T = spd2.bottom();
    pad1.L = pad0.L;
    Wire& ld2 = L("lnDMC(2)");
    vertical(ld2, l13.X1);
    ld2.Y1 = l13.Y1;
    ld2.Y2 = pad0.midY();
    Wire& ld0w = L("lnDMC(0)");
    ld0w.X1 = dmc.right();
    ld0w.X2 = ld2.X1;
    horizontal(ld0w, ld2.Y2);
    Wire& ld3 = L("lnDMC(3)");
    vertical(ld3, l12.X1);
    ld3.Y1 = l12.Y1 - 5;
    ld3.Y2 = pad1.midY();
    Wire& ld1w = L("lnDMC(1)");
    ld1w.X1 = dmc.right();
    ld1w.X2 = ld3.X1;
    horizontal(ld1w, ld3.Y2);
    Wire& ld4 = L("lnDMC(4)");
    ld4.X1 = lwd0.X1;
    ld4.X2 = l70.X2;
    horizontal(ld4, l80.Y1);
    Wire& ld5 = L("lnDMC(5)");
    ld5.X1 = lwd1.X1;
    ld5.X2 = l71.X2;
    horizontal(ld5, l81.Y1);
    return d;
}

} // namespace corvane::mimostripdiagram
