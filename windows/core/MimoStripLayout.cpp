#include "MimoStripLayout.h"

#include <algorithm>

namespace corvane::mimostriplayout {

namespace {
// The chart starts this far below the toolbar and takes this share of the window's outer width.
constexpr double kChartGap = 216;
constexpr double kChartShare = 0.45;
// The axis captions' centres, as fractions of the chart's height (the first from the chart's top).
constexpr std::array<double, 4> kCaptionCentres{1.0 / 8, 3.4 / 8, 5.2 / 8, 7.0 / 8};
} // namespace

std::optional<Places> place(const Input& in) {
    if (in.innerW == 0 || in.innerH == 0)
        return std::nullopt;
    Places p;
    Rect& c = p.chart;
    c.L = in.captionL + in.captionW;
    c.T = in.toolbarH + kChartGap;
    c.W = in.outerW * kChartShare;
    const double room = in.innerH - in.statusBarH - c.T;
    c.H = room - kLeastRoom >= 0 ? room : kLeastChartHeight;
    p.timeBar = Rect{c.L, in.innerH - in.statusBarH - in.timeBarH, c.W, in.timeBarH};

    // Each caption centred on its line; one that would start above the foot of the caption over it moves down.
    for (std::size_t i = 0; i < p.captionTops.size(); ++i) {
        double top = c.H * kCaptionCentres[i] - in.captionH / 2;
        if (i == 0)
            top += c.T;
        else if (p.captionTops[i - 1] + in.captionH > top)
            top = p.captionTops[i - 1] + in.captionH;
        p.captionTops[i] = top;
    }

    // The board takes half the inner width, centred a little right of the window's three-quarter line but never
    // beyond the window's right edge, and stands under the toolbar or centred on the window's height, whichever is
    // lower.
    Rect& b = p.board;
    b.W = in.innerW * 0.5;
    b.L = std::min(in.innerW * 0.75 - b.W * 0.45, in.innerW - b.W);
    b.H = in.boardH;
    const double centred = in.outerH / 2 - in.boardH / 1.8;
    b.T = in.toolbarH >= centred ? in.toolbarH : centred;

    p.lblFileW = in.innerW * 0.3;
    p.lblControllerW = in.innerW * 0.7;
    p.lblClockL = p.timeBar.W * 0.5 - in.clockW * 0.5 + 260;
    p.lblControllerL = 15;
    p.lblFileL = p.lblControllerL + p.lblControllerW + 15;
    return p;
}

} // namespace corvane::mimostriplayout
