// Fit statistics of the shown fit (hand-computed sums) and the two largest-first sorts.
#include "ProgramState.h"
#include "StatisticalAnalyzers.h"
#include "quickSort.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace corvane {
namespace {

// PV, fit 1 and fit 2 in DesignData columns 3, 4 and 5; model row 1.
void setFits(const std::vector<double>& pv, const std::vector<double>& fit1, const std::vector<double>& fit2,
             double shownEntry) {
    DesignToolsState& d = designTools();
    for (std::size_t i = 0; i < pv.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        d.DesignData(r, 3) = pv[i];
        d.DesignData(r, 4) = fit1[i];
        d.DesignData(r, 5) = fit2[i];
    }
    d.NumDataRows = static_cast<short>(pv.size());
    d.ModelOrder = 1;
    d.FitResults(1, 3) = shownEntry;
}

TEST(ComputeFitStatistics, TakesTheShownFit) {
    // PV 1, 2, 3, 4 has mean 2.5 and total sum of squares 5. Fit 1 misses the last point by 1: SSE 1,
    // R-squared 0.8. Fit 2 is exact: SSE 0, R-squared 1.
    struct Case {
        double entry;
        double sse, r2;
    };
    for (const Case& c : {Case{0, 1, 0.8}, Case{1, 1, 0.8}, Case{2, 0, 1}}) {
        setFits({1, 2, 3, 4}, {1, 2, 3, 5}, {1, 2, 3, 4}, c.entry);
        StatisticalAnalyzers::ComputeFitStatistics();
        const DesignToolsState& d = designTools();
        EXPECT_DOUBLE_EQ(d.FitSSE, c.sse) << c.entry;
        EXPECT_DOUBLE_EQ(d.FitRSquared, c.r2) << c.entry;
        EXPECT_DOUBLE_EQ(d.FitSSTotal, 5.0);
    }
}

TEST(ComputeFitStatistics, KeepsPrecisionAndNeverGoesBelowZero) {
    // The same data shifted by 1e6: a one-pass sum of squares would lose the small variation.
    setFits({1e6 + 1, 1e6 + 2, 1e6 + 3, 1e6 + 4}, {1e6 + 1, 1e6 + 2, 1e6 + 3, 1e6 + 5}, {0, 0, 0, 0}, 1);
    StatisticalAnalyzers::ComputeFitStatistics();
    EXPECT_NEAR(designTools().FitRSquared, 0.8, 1e-9);

    // A fit worse than the mean: R-squared 0.
    setFits({1, 2, 3, 4}, {4, 3, 2, 1}, {0, 0, 0, 0}, 1);
    StatisticalAnalyzers::ComputeFitStatistics();
    EXPECT_EQ(designTools().FitSSE, 20.0);
    EXPECT_EQ(designTools().FitRSquared, 0.0);

    // Rows above NumDataRows stay out of the sums.
    setFits({1, 2, 3, 4, 100}, {1, 2, 3, 5, 0}, {0, 0, 0, 0, 0}, 1);
    designTools().NumDataRows = 4;
    StatisticalAnalyzers::ComputeFitStatistics();
    EXPECT_DOUBLE_EQ(designTools().FitRSquared, 0.8);

    // A constant PV and no rows give R-squared 0, not NaN.
    setFits({2, 2, 2}, {2, 2, 2}, {0, 0, 0}, 1);
    StatisticalAnalyzers::ComputeFitStatistics();
    EXPECT_EQ(designTools().FitRSquared, 0.0);
    designTools().NumDataRows = 0;
    StatisticalAnalyzers::ComputeFitStatistics();
    EXPECT_EQ(designTools().FitSSE, 0.0);
    EXPECT_EQ(designTools().FitRSquared, 0.0);
}

TEST(ShownFit, EntryThreeOfZeroAndOneShowsTheFirstFit) {
    DesignToolsState& d = designTools();
    for (auto [entry, fit] : {std::pair{0.0, 1}, {1.0, 1}, {2.0, 2}, {1.4, 1}, {1.5, 2}}) {
        d.FitResults(4, 3) = entry;
        EXPECT_EQ(d.ShownFit(4), fit) << entry;
    }
    EXPECT_EQ(d.ShownFit(0), 1);
    EXPECT_EQ(d.ShownFit(21), 1);
}

// A table addressed (column, row) from 0.
struct Table {
    std::array<std::array<double, 6>, 3> cols{};
    double& operator()(int c, int r) { return cols[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)]; }
};

TEST(quickSort, SortColumnsByRowMovesWholeColumnsLargestKeyFirst) {
    Table t;
    const std::array<double, 3> keys{2, 5, 3};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 6; ++r)
            t(c, r) = r == 2 ? keys[static_cast<std::size_t>(c)] : 10 * c + r;
    quickSort::SortColumnsByRow(t, 2, 2, 5);
    const std::array<int, 3> from{1, 2, 0}; // the columns of keys 5, 3, 2
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 6; ++r) {
            const int f = from[static_cast<std::size_t>(c)];
            EXPECT_EQ(t(c, r), r == 2 ? keys[static_cast<std::size_t>(f)] : 10 * f + r) << c << "," << r;
        }
}

TEST(quickSort, BubbleSortListLargestFirst) {
    Vec<1, 4> list;
    for (int i = 1; i <= 4; ++i)
        list(i) = std::array{4.0, 1.0, 9.0, 7.0}[static_cast<std::size_t>(i - 1)];
    quickSort::BubbleSortList(list, 4);
    EXPECT_EQ((std::vector{list(1), list(2), list(3), list(4)}), (std::vector{9.0, 7.0, 4.0, 1.0}));

    Vec<1, 1> one;
    one(1) = 3;
    quickSort::BubbleSortList(one, 1);
    EXPECT_EQ(one(1), 3.0);
    quickSort::BubbleSortList(one, 0);
    EXPECT_EQ(one(1), 3.0);
}

} // namespace
} // namespace corvane
