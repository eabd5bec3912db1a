/*
 * Starts the plot window on the stretch of time a strip chart shows. Each public procedure passes
 * its chart data and a family to one shared routine, which combines the family's rule with the
 * run's process kind, integration step and strip decimation. Only the single-loop procedure goes
 * on to show the window and release it.
 */
#include "HistoryHandOver.h"

#include "ProgramState.h"
#include "RunHistory.h"
#include "ScientificGraph.h"
#include "Seams.h"
#include "StripChart.h"
#include "ZarPlot.h"

#include <QAction>

namespace corvane::PlottingFunctions {

namespace {

using plot::HandOverFamily;
using plot::HandOverRule;

// The one hand-over, driven by the family's rule: span, spacing rule and the moment of the Y fit, which always
// reads the data inside the new X window.
void matchHistoryWindow(const plot::StripChartData& d, HandOverFamily family) {
    plot::ZarPlot& z = plot::zarPlot();
    z.ensureLoaded();
    const int kind = static_cast<int>(run().ProcessState.element(PS::ProcessKind));
    const double dt = run().ProcessState.element(PS::IntegrationStep);
    const HandOverRule rule = plot::handOverRule(family, kind);
    const plot::HistoryWindow w =
        plot::historyWindow(rule, d.label(plot::kStripPoints - 1), d.pointsToGraph(), run().StripDecimation, dt);
    plot::applyHistoryWindow(z.Pesgo1().data(), w);
    // Carries the new X window into the drawn axes before any fit; it returns early if the data's
    // version has not changed.
    z.Pesgo1().refreshDisplay();
    if (rule.fit == HandOverRule::YFit::AfterWindow)
        z.AutoRescaleYAxes();
}

} // namespace

void MatchHistoryWindowSingleLoop(plot::StripChart& chart) {
    matchHistoryWindow(chart.data(), HandOverFamily::SingleLoop);
    plot::ZarPlot& z = plot::zarPlot();
    // A negative item means no history item goes with this point count, and the checked one is
    // left alone.
    const int item = plot::historyItemForPoints(chart.data().pointsToGraph());
    if (item >= 0)
        z.historyItem(item)->setChecked(true);
    z.SetPesgoForSimulations();
    // Must follow the history set-up, so that the Y ranges fit the data it brings in.
    z.AutoRescaleYAxes();
    platform::ShowModal(z);
    // Reached only once the modal window has closed; z must not be used after it.
    plot::releaseZarPlot();
}

void MatchHistoryWindowMultiLoop(plot::StripChart& chart) {
    matchHistoryWindow(chart.data(), HandOverFamily::MultiLoop);
}
void MatchHistoryWindowMultiLoop(const plot::StripChartData& data) {
    matchHistoryWindow(data, HandOverFamily::MultiLoop);
}
void MatchHistoryWindowFurnace(plot::StripChart& chart) { matchHistoryWindow(chart.data(), HandOverFamily::Furnace); }
void MatchHistoryWindowByKind(plot::StripChart& chart) { matchHistoryWindow(chart.data(), HandOverFamily::ByKind); }
void MatchHistoryWindowCascade(plot::StripChart& chart) { matchHistoryWindow(chart.data(), HandOverFamily::Cascade); }

} // namespace corvane::PlottingFunctions
