#include "StripChartData.h"
#include "PlottingFunctions.h"
#include "ProgramState.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <new>
#include <string>

using namespace corvane;
using plot::StripChartData;

// Counts every allocation of this test program while a test asks for it: the append must make none.
namespace {
std::atomic<bool> countAllocations{false};
std::atomic<long> allocations{0};
} // namespace

void* operator new(std::size_t n) {
    if (countAllocations.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

TEST(StripChartData, AppendDropsTheOldestAndKeepsOrder) {
    StripChartData c;
    c.setSubsets(2);
    const int perAxis[] = {2};
    const double share[] = {1.0};
    ASSERT_TRUE(c.setAxes(perAxis, share, 1));
    // Twice round the ring and a bit: point i must then hold append number n - 751 + i.
    const int n = 2 * 751 + 17;
    for (int a = 0; a < n; ++a) {
        const float v[] = {static_cast<float>(a), static_cast<float>(-a)};
        const std::string label = std::to_string(a);
        c.append(label, v);
    }
    EXPECT_EQ(c.appendCount(), static_cast<std::uint64_t>(n));
    for (int i = 0; i < 751; ++i) {
        const int a = n - 751 + i;
        ASSERT_EQ(c.y(0, i), static_cast<float>(a)) << i;
        ASSERT_EQ(c.y(1, i), static_cast<float>(-a)) << i;
        ASSERT_EQ(c.label(i), std::to_string(a)) << i;
    }
    c.resetData();
    EXPECT_EQ(c.y(0, 750), 0.0f);
    EXPECT_EQ(c.label(0), "0");
    EXPECT_EQ(c.appendCount(), 0u);
}

TEST(StripChartData, GuardsItsStores) {
    StripChartData c;
    c.setPointsToGraph(0);
    EXPECT_EQ(c.pointsToGraph(), 1);
    c.setPointsToGraph(5000);
    EXPECT_EQ(c.pointsToGraph(), 751);
    c.setSubsets(12);
    EXPECT_EQ(c.subsets(), 7);
    // Axes must hold exactly the curves there are.
    const int tooFew[] = {2, 2};
    const double share[] = {0.5, 0.5};
    EXPECT_FALSE(c.setAxes(tooFew, share, 2));
    const int five[] = {1, 1, 1, 1, 1};
    const double fiveShares[] = {0.2, 0.2, 0.2, 0.2, 0.2};
    EXPECT_FALSE(c.setAxes(five, fiveShares, 5));
    // A label is cut at the store's size; a limit that is not a number is refused.
    c.setLabel(3, std::string(100, '7'));
    EXPECT_EQ(c.label(3).size(), static_cast<size_t>(plot::kLabelCapacity));
    c.setManualRangeY(0, 1, 2);
    c.setManualRangeY(0, std::nan(""), 5);
    EXPECT_EQ(c.manualMinY(0), 1);
    EXPECT_EQ(c.manualMaxY(0), 2);
    // Values beyond a 4-byte float, infinities and NaN are stored as the missing-point mark.
    c.setY(0, 9, 1e39);
    EXPECT_TRUE(c.isMissing(0, 9));
    EXPECT_EQ(plot::toStripValue(-1e39), plot::kNullDataSingle);
    EXPECT_EQ(plot::toStripValue(3.5), 3.5f);
}

TEST(StripChartData, AppendingAPointAllocatesNothing) {
    const PlottingFunctions::LoopManualQuery automatic = [](int) { return false; };
    struct Layout {
        void (*setUp)(StripChartData&);
        void (*append)(StripChartData&, const PlottingFunctions::LoopManualQuery&);
    } layouts[] = {
        {[](StripChartData& c) { PlottingFunctions::SetUpStripChartSingleLoop(c, 0, 0); },
         PlottingFunctions::AppendStripPointSingleLoop},
        {[](StripChartData& c) { PlottingFunctions::SetUpStripChartMultiLoop(c, 0, 0, 0, 0); },
         PlottingFunctions::AppendStripPointMultiLoop},
        {[](StripChartData& c) { PlottingFunctions::SetUpStripChartFurnace(c, 0, 0, 0, 0); },
         PlottingFunctions::AppendStripPointFurnace},
        {[](StripChartData& c) { PlottingFunctions::SetUpStripChartCascade(c, 0, 0, 0); },
         PlottingFunctions::AppendStripPointCascade},
    };
    auto chart = std::make_unique<StripChartData>();
    auto& ps = run().ProcessState;
    for (const Layout& l : layouts) {
        l.setUp(*chart);
        ps.element(PS::ProcessKind) = 7;
        ps.element(PS::IntegrationStep) = 0.001;
        allocations = 0;
        countAllocations = true;
        for (int a = 0; a < 1000; ++a) {
            ps.element(PS::SimTime) = 1234.5678 + a;
            // Every tenth point leaves its range, so the widening computes new ranges too.
            for (int n = 5; n < 40; ++n)
                ps.element(n) = a % 10 == 0 ? a * 3.0 : 0.5;
            l.append(*chart, automatic);
        }
        countAllocations = false;
        EXPECT_EQ(allocations.load(), 0);
    }
}
