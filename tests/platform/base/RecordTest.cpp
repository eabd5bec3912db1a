/*
 * Checks fixed-size matrices and vectors that keep their elements column by column in one block.
 * The tests write through one access path, such as (i, j), and read through another, such as the
 * 0-based element number, data() or an Eigen view, to show that they reach the same storage.
 */
#include "Record.h"
#include "EigenView.h"

#include <gtest/gtest.h>

using corvane::Record;
using corvane::RecordF;
using corvane::Vec;

TEST(Record, ElementNumberMatchesColumnByColumnLayout) {
    Record<8, 12> r("SignalSettings");
    // element N = (i - 1) + Rows (j - 1)
    struct Case {
        // With 8 rows, (3, 4) is element 2 + 8 x 3 = 26.
        int i, j, n;
    } cases[] = {{1, 1, 0}, {8, 1, 7}, {1, 2, 8}, {3, 4, 26}, {8, 12, 95}};
    for (const auto& c : cases) {
        r(c.i, c.j) = c.n + 0.5;
        EXPECT_EQ(r.element(c.n), c.n + 0.5) << c.i << "," << c.j;
        EXPECT_EQ(r.data()[c.n], c.n + 0.5);
    }
}

TEST(Record, StartsZeroAndCopiesValuesButKeepsItsName) {
    Record<2, 3> a("A"), b("B");
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(a.element(n), 0.0);
    a(2, 3) = 7;
    b = a;
    EXPECT_EQ(b(2, 3), 7);
    EXPECT_STREQ(b.name(), "B");
    // Equality looks at the values only, as the names still differ.
    EXPECT_TRUE(a == b);
}

TEST(Record, LargeRecordLivesOnTheHeapAndCopiesDeep) {
    Record<5000, 5> d("DesignData");
    d(5000, 5) = 3.0;
    Record<5000, 5> e = d;
    // Storage shared with d would turn its 3.0 into 4.0 as well.
    e(5000, 5) = 4.0;
    EXPECT_EQ(d(5000, 5), 3.0);
    EXPECT_EQ(e.element(24999), 4.0);
}

TEST(Record, SinglesAreFourBytes) {
    RecordF<3, 2> f;
    static_assert(sizeof(*f.data()) == 4);
    f(3, 2) = 1.5f;
    EXPECT_EQ(f.element(5), 1.5f);
}

TEST(Vec, IndexedByDeclaredBounds) {
    Vec<1, 15> p("FitParams");
    p(1) = 1;
    p(15) = 15;
    EXPECT_EQ(p.data()[0], 1);
    EXPECT_EQ(p.data()[14], 15);
    Vec<0, 5000> ring;
    ring(5000) = 2;
    // Both bounds are inclusive, so 0 to 5000 makes 5001 elements.
    EXPECT_EQ(ring.size, 5001);
}

#ifdef CORVANE_CHECKED
TEST(RecordDeathTest, OutOfBoundsAbortsNamingTheRecord) {
    Record<4, 2> r("ProcessState");
    EXPECT_DEATH(r(5, 1) = 1, "ProcessState\\(5, 1\\)");
    EXPECT_DEATH(r(1, 0) = 1, "ProcessState");
    // A 4 x 2 record has elements 0 to 7, so 8 is the first one outside.
    EXPECT_DEATH(r.element(8) = 1, "ProcessState\\(8\\)");
    Vec<1, 15> p("FitParams");
    EXPECT_DEATH(p(0) = 1, "FitParams\\(0\\)");
}
#endif

TEST(EigenView, MapsTheUsedBlockWithTheRecordStride) {
    Record<4, 3> r;
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 4; ++i)
            r(i, j) = 10 * i + j;
    auto m = corvane::eigenView(r, 2, 3); // rows 1-2 of every column
    ASSERT_EQ(m.rows(), 2);
    ASSERT_EQ(m.cols(), 3);
    EXPECT_EQ(m(0, 0), 11);
    // The view counts from 0, so this is r(2, 3); a stride of 2 instead of 4 would read r(2, 2),
    // which is 22.
    EXPECT_EQ(m(1, 2), 23);
    m(1, 1) = -1; // writes through to the record
    EXPECT_EQ(r(2, 2), -1);
    const Record<4, 3>& cr = r;
    EXPECT_EQ(
        corvane::eigenView(cr, 4, 3).sum(), r.element(0) + [&] {
            double s = 0;
            for (int n = 1; n < 12; ++n)
                s += r.element(n);
            return s;
        }());
}
