// The plot-options dialog in its four configurations under the dialog contract, over a host whose axes hold values
// the boxes show rounded: what the user did not edit must come back exactly. Done makes every axis manual (the
// hosts keep their axes manual), so the host's axes start manual. A refused key beeps once here.
#include "DialogContract.h"
#include "FitWindowHost.h"
#include "ProgramState.h"

#include <memory>

namespace corvane::test {
namespace {

using plot::PlotOptionsVariant;

// The host's settings as the dialog opened on them.
struct Shown {
    std::vector<GraphAxis> axes; // X, then every Y axis
    std::string mainTitle;
    bool gridOn = false;
    std::vector<bool> marks; // grid, viewing style and line type items
};
// Compares the doubles with ==, without a tolerance: a 0.123456789 read back from a box's rounded
// text would come out different, and that has to count as a change.
bool sameAxis(const GraphAxis& a, const GraphAxis& b) {
    return a.manualScale == b.manualScale && a.manualMin == b.manualMin && a.manualMax == b.manualMax &&
           a.label == b.label && a.manualTicks == b.manualTicks && a.line == b.line && a.tick == b.tick &&
           a.zoomed == b.zoomed && a.zoomMin == b.zoomMin && a.zoomMax == b.zoomMax;
}

struct OptionsRun {
    std::unique_ptr<FitWindowHost> host;
    Shown before;
};
// Holds the state that the reset, open, check and clean-up functions below share, since none of
// them is handed a host.
OptionsRun& optionsRun() {
    static OptionsRun r;
    return r;
}

Shown shown(FitWindowHost& h) {
    Shown s;
    GraphData& g = h.graph->data();
    s.axes.push_back(g.xAxis());
    for (int a = 0; a < g.axisCount(); ++a)
        s.axes.push_back(g.yAxis(a));
    s.mainTitle = g.mainTitle;
    s.gridOn = g.gridOn;
    for (QAction* a : h.grid)
        s.marks.push_back(a->isChecked());
    for (QAction* a : h.view)
        s.marks.push_back(a->isChecked());
    for (QAction* a : h.lines)
        s.marks.push_back(a->isChecked());
    return s;
}

void resetOptions() {
    OptionsRun& r = optionsRun();
    r.host = std::make_unique<FitWindowHost>();
    GraphData& g = r.host->graph->data();
    g.xAxis() = GraphAxis{true, 0.123456789, 19.87654321, "Time", true, 5.0000001, 1.23456789};
    g.yAxis(0) = GraphAxis{true, -0.333333333, 10.0000004, "Process Variable", true, 2.22222222, 0.55555555};
    g.yAxis(1) = GraphAxis{true, 5.123456, 25.654321, "Manipulated Variable", true, 5.0, 1.0};
    g.mainTitle = "Graphical Fit";
    g.apply();
    r.host->window.show();
    // Taken last, after apply() and show(), so that anything those two settle belongs to the
    // starting state and does not count as a change.
    r.before = shown(*r.host);
}

// Captures only the variant and looks the host up when called. resetOptions() must have run first,
// because the host pointer is null until then.
std::function<void()> openAs(PlotOptionsVariant v) {
    return [v] { plot::CustomizePlot::open(v, *optionsRun().host); };
}

bool optionsUnchanged() {
    OptionsRun& r = optionsRun();
    const Shown now = shown(*r.host);
    EXPECT_EQ(now.axes.size(), r.before.axes.size());
    // The shorter length bounds the loop, so a changed axis count is reported above without an
    // index past the end. In the messages axis 0 is X and axis 1 is yAxis(0).
    for (std::size_t a = 0; a < std::min(now.axes.size(), r.before.axes.size()); ++a) {
        const GraphAxis &x = now.axes[a], &y = r.before.axes[a];
        EXPECT_TRUE(sameAxis(x, y)) << "axis " << a << ": min " << x.manualMin << " / " << y.manualMin << ", max "
                                    << x.manualMax << " / " << y.manualMax << ", line " << x.line << " / " << y.line
                                    << ", tick " << x.tick << " / " << y.tick << ", label " << x.label << " / "
                                    << y.label;
    }
    EXPECT_EQ(now.mainTitle, r.before.mainTitle);
    EXPECT_EQ(now.marks, r.before.marks);
    // The expectations above name what differs but yield no value, so the comparison is made again
    // for the caller, here with gridOn as well.
    bool same = now.axes.size() == r.before.axes.size() && now.mainTitle == r.before.mainTitle &&
                now.gridOn == r.before.gridOn && now.marks == r.before.marks;
    // Equal sizes are part of same, so both lists can be indexed here, and the loop stops at the
    // first axis that differs.
    for (std::size_t a = 0; same && a < now.axes.size(); ++a)
        same = sameAxis(now.axes[a], r.before.axes[a]);
    return same;
}

Opener optionsRow(const char* name, PlotOptionsVariant v) {
    return {name,
            QString::fromLatin1(name),
            QStringLiteral("txtMinX"),
            resetOptions,
            openAs(v),
            optionsUnchanged,
            QStringLiteral("btnDone(0)"),
            QStringLiteral("btnCancel"),
            {},
            true,
            1};
}

} // namespace

// The static inside the function is built at the first call, so the instantiation below can ask
// for the size whatever the order in which globals are initialised.
const std::vector<Opener>& dialogOpeners() {
    static const std::vector<Opener> rows{
        optionsRow("CustomizePlot", PlotOptionsVariant::Single),
        optionsRow("CustomizePlot2x2", PlotOptionsVariant::TwoLoop),
        optionsRow("CustomizePlotMimo", PlotOptionsVariant::Mimo),
        optionsRow("CustomizePlotForGraphicalInt", PlotOptionsVariant::GraphicalInt),
    };
    return rows;
}

void beforeEachOpening() { run().ProcessState.element(PS::ProcessKind) = 0; }
// Destroys the host and its window after an opening; the next resetOptions() builds a new one.
void afterEachOpening() { optionsRun().host.reset(); }

INSTANTIATE_TEST_SUITE_P(PlotOptions, DialogContract, ::testing::Range<std::size_t>(0, dialogOpeners().size()),
                         openerName);

} // namespace corvane::test
