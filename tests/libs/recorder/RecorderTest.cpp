// The trend recorder, called through a private copy of the built library (a fresh, empty ring per test).
#include "CorvRecord.h"
#include "PrivateLibrary.h"

#include <array>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

constexpr int Rows = 3750;
constexpr int Curves = 8;

using RecentFn = decltype(RECENT);
using XYFn = decltype(XYDATA);
using XYDapFn = decltype(XYDAP);

// Channel c of record number n (counted from 1): exact in single precision.
double channelValue(int n, int c) { return n * 100.0 + c; }

class Recorder : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(lib.loaded()) << lib.error().toStdString();
        recent = lib.symbol<RecentFn>("RECENT");
        xydata = lib.symbol<XYFn>("XYDATA");
        xyfurn = lib.symbol<XYFn>("XYFURN");
        xydist = lib.symbol<XYFn>("XYDIST");
        xydap = lib.symbol<XYDapFn>("XYDAP");
        ASSERT_TRUE(recent && xydata && xyfurn && xydist && xydap);
    }

    // Stores record n with time 10 n and channel values channelValue(n, c).
    void store(int n) {
        double t = 10.0 * n;
        std::array<double, 12> v{};
        for (int c = 1; c <= 12; ++c)
            v[static_cast<std::size_t>(c - 1)] = channelValue(n, c);
        recent(&t, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11]);
    }
    void storeRecords(int from, int to) {
        for (int n = from; n <= to; ++n)
            store(n);
    }

    float x(int row, int curve) const { return X[static_cast<std::size_t>((row - 1) + Rows * (curve - 1))]; }
    float y(int row, int curve) const { return Y[static_cast<std::size_t>((row - 1) + Rows * (curve - 1))]; }

    void dap(double T0, double TNow, double Dt) { xydap(&T0, &TNow, &Dt, X.data(), Y.data()); }
    void data(XYFn* fn, double TNow, double Dt) { fn(&TNow, &Dt, X.data(), Y.data()); }

    // The row holds record n in the curves' channel order.
    void expectRecord(int row, int n, const std::array<int, Curves>& channels) const {
        for (int c = 1; c <= Curves; ++c)
            EXPECT_EQ(y(row, c), static_cast<float>(channelValue(n, channels[static_cast<std::size_t>(c - 1)])))
                << "row " << row << " curve " << c;
    }

    corvane::test::PrivateLibrary lib{QStringLiteral(CORVRECORD_PATH)};
    RecentFn* recent = nullptr;
    XYFn* xydata = nullptr;
    XYFn* xyfurn = nullptr;
    XYFn* xydist = nullptr;
    XYDapFn* xydap = nullptr;
    std::vector<float> X = std::vector<float>(30000, -1.0f);
    std::vector<float> Y = std::vector<float>(30000, -1.0f);
};

constexpr std::array<int, Curves> DataOrder{1, 2, 5, 3, 4, 6, 7, 8};
constexpr std::array<int, Curves> FurnaceOrder{1, 2, 3, 4, 10, 11, 12, 7};

} // namespace

TEST_F(Recorder, RecordAfterTheLastSlotGoesToSlotOne) {
    // Records 15001 to 15004 land in slots 1 to 4; slot 15000 keeps record 15000.
    storeRecords(1, 15004);
    dap(0, 0, 1);
    expectRecord(Rows, 15004, DataOrder);     // slot 4
    expectRecord(Rows - 1, 15000, DataOrder); // slot 15000
    expectRecord(1, 8, DataOrder);            // slot 8, the oldest multiple of 4 after slot 4
    EXPECT_EQ(x(Rows, 1), 150040.0f);
    EXPECT_EQ(x(Rows - 1, 1), 150000.0f);
}

TEST_F(Recorder, CounterAtOneStartsTheWalkAtTheTopSlot) {
    // Record 15001 is newest in slot 1; the walk goes 1, 15000, 14999, ... and slot 15000 is second newest.
    storeRecords(1, 15001);
    dap(0, 0, 1);
    expectRecord(Rows, 15000, DataOrder);
    expectRecord(1, 4, DataOrder);
}

TEST_F(Recorder, SlotsThatAreMultiplesOfFourNotEveryFourthRecord) {
    // Counter at 4, 5, 6 or 7: row 3750 holds slot 4 and carries x = TNow.
    storeRecords(1, 3);
    for (int counter = 4; counter <= 7; ++counter) {
        store(counter);
        data(xydata, 600, 2);
        expectRecord(Rows, 4, DataOrder);
        EXPECT_EQ(x(Rows, 1), 10.0f) << "counter " << counter; // 600 s shown as 10 min
    }
}

TEST_F(Recorder, XValuesOfTheFourReaders) {
    storeRecords(1, 20);
    const double TNow = 1234.5, Dt = 0.75, T0 = 30;
    struct Reader {
        const char* name;
        XYFn* fn;
        double divisor;
    } readers[] = {{"XYDATA", xydata, 60}, {"XYFURN", xyfurn, 60}, {"XYDIST", xydist, 1}};
    for (const auto& r : readers) {
        data(r.fn, TNow, Dt);
        for (int row : {Rows, Rows - 1, Rows - 4, 2000, 1}) {
            const float expected = static_cast<float>((TNow - 4 * Dt * (Rows - row)) / r.divisor);
            for (int c = 1; c <= Curves; ++c)
                ASSERT_EQ(x(row, c), expected) << r.name << " row " << row << " curve " << c;
        }
    }
    // XYDAP: the stored time minus T0 (slots 20, 16, ... 4 hold records 20, 16, ... 4), -T0 where unwritten.
    dap(T0, TNow, Dt);
    for (int i = 0; i < 5; ++i)
        for (int c = 1; c <= Curves; ++c)
            EXPECT_EQ(x(Rows - i, c), static_cast<float>(10.0 * (20 - 4 * i) - T0));
    EXPECT_EQ(x(Rows - 5, 1), static_cast<float>(-T0));
    EXPECT_EQ(x(1, 8), static_cast<float>(-T0));

    // XYDIST with Dt 0: every row carries TNow.
    data(xydist, TNow, 0);
    for (int row = 1; row <= Rows; ++row)
        ASSERT_EQ(x(row, 1), static_cast<float>(TNow));
}

TEST_F(Recorder, ChannelOrdersAndUnwrittenSlots) {
    storeRecords(1, 8);
    struct Reader {
        const char* name;
        std::array<int, Curves> order;
        std::function<void()> read;
    } readers[] = {{"XYDATA", DataOrder, [&] { data(xydata, 80, 1); }},
                   {"XYFURN", FurnaceOrder, [&] { data(xyfurn, 80, 1); }},
                   {"XYDIST", DataOrder, [&] { data(xydist, 80, 1); }},
                   {"XYDAP", DataOrder, [&] { dap(0, 80, 1); }}};
    for (const auto& r : readers) {
        SCOPED_TRACE(r.name);
        std::fill(Y.begin(), Y.end(), -1.0f);
        r.read();
        expectRecord(Rows, 8, r.order);
        expectRecord(Rows - 1, 4, r.order);
        // Slot 15000 downwards was never written: every curve reads 0.
        for (int row = 1; row <= Rows - 2; ++row)
            for (int c = 1; c <= Curves; ++c)
                ASSERT_EQ(y(row, c), 0.0f) << "row " << row;
    }
}

TEST_F(Recorder, EmptyRingReadsZero) {
    data(xydata, 120, 1);
    for (int i = 0; i < 30000; ++i)
        ASSERT_EQ(Y[static_cast<std::size_t>(i)], 0.0f);
    EXPECT_EQ(x(Rows, 1), 2.0f);
    dap(5, 120, 1);
    EXPECT_EQ(x(Rows, 3), -5.0f);
}

TEST_F(Recorder, ValuesComeBackAsSingles) {
    for (int n = 1; n <= 4; ++n) {
        double t = n;
        std::array<double, 12> v{};
        for (int c = 0; c < 12; ++c)
            v[static_cast<std::size_t>(c)] = 1.0 / 3.0 + c * 0.1 + 1e-9;
        v[0] = std::numeric_limits<double>::quiet_NaN(); // no number is stored as 0
        v[1] = 1e300;                                    // beyond the Single range: its largest value
        v[2] = -1e300;
        recent(&t, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11]);
    }
    data(xyfurn, 4, 1);
    EXPECT_EQ(y(Rows, 1), 0.0f);
    EXPECT_EQ(y(Rows, 2), std::numeric_limits<float>::max());
    EXPECT_EQ(y(Rows, 3), -std::numeric_limits<float>::max());
    for (int curve = 4; curve <= 7; ++curve) {
        const int channel = FurnaceOrder[static_cast<std::size_t>(curve - 1)];
        const double stored = 1.0 / 3.0 + (channel - 1) * 0.1 + 1e-9;
        EXPECT_EQ(y(Rows, curve), static_cast<float>(stored));
        EXPECT_NE(static_cast<double>(y(Rows, curve)), stored);
    }
}
