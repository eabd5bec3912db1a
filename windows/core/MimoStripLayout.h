#pragma once
// The layout rule of the 2x2 process's strip-chart view: from the window's inner and outer size to the places of
// its chart, the clock bar over the chart's foot, the four axis captions at the chart's left, the drawing board
// and the status-bar labels. Qt-free, in twips.
#include <array>
#include <optional>

namespace corvane::mimostriplayout {

struct Rect {
    double L = 0, T = 0, W = 0, H = 0;
};

// The sizes the rule reads.
struct Input {
    double innerW = 0, innerH = 0; // SW, SH
    double outerW = 0, outerH = 0; // W, H
    double toolbarH = 585, statusBarH = 360, timeBarH = 276;
    double captionL = 0;                   // the first axis caption's left edge
    double captionW = 510, captionH = 555; // the four captions have one size
    double boardH = 6000;
    double clockW = 2200;
};

struct Places {
    Rect chart, timeBar, board;
    std::array<double, 4> captionTops{}; // all four at the first caption's left
    double lblControllerL = 0, lblControllerW = 0, lblFileL = 0, lblFileW = 0;
    double lblClockL = 0; // within the time bar
};

// Below this much room under the chart's top the chart takes its least height.
inline constexpr double kLeastRoom = 1100;
inline constexpr double kLeastChartHeight = 360;

// The places; nothing while the window is minimised (an inner width or height of 0).
std::optional<Places> place(const Input& in);

} // namespace corvane::mimostriplayout
