// What the 2x2 designer shows, without a window: the model texts against worked examples, the panel layouts
// against the table of each form, the keyboard chains and the equation placement with given element sizes.
#include "MimoDesignView.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace corvane::mimodesign {
namespace {

using namespace procdesign;

// Boxes by name: K gain, T1..T3, TL lead, TD dead time, P period, Z damping, TU underdamped time constant.
struct Boxes {
    // The empty initialisers let a case give only its leading values: whatever it leaves out is an
    // empty string, the text of a box nobody filled in.
    std::string K{}, T1{}, T2{}, T3{}, TL{}, TD{}, P{}, Z{}, TU{};
};
// Fills the slots of level 1 only: 0 to 5 for the overdamped entries and 18 to 20 for the
// underdamped ones. Lead goes into slot 4 and dead time into slot 5. The cases are written by
// position, so swapping two members of Boxes would silently change what they check.
DisplayInput input(int tab, double form, int integrator, const Boxes& b) {
    DisplayInput in;
    in.tab = tab;
    in.formCode = form;
    in.integratorEntry = integrator;
    in.box[0] = b.K;
    in.box[1] = b.T1;
    in.box[2] = b.T2;
    in.box[3] = b.T3;
    in.box[4] = b.TL;
    in.box[5] = b.TD;
    in.box[18] = b.P;
    in.box[19] = b.Z;
    in.box[20] = b.TU;
    return in;
}

// The coefficients are the denominator multiplied out, highest power first, without the
// integrator's own factor s. Lags 5 and 2 give 5 x 2 = 10 and 5 + 2 = 7. Period 2, damping 0.5 and
// a lag of 3 give (4s² + 2s + 1)(3s + 1): 4 x 3 = 12, 4 + 2 x 3 = 10 and 2 + 3 = 5. A coefficient
// is joined with " + " only when an earlier one shows a non-zero number, which is why "4.00"
// stands bare in the row with period zero.
TEST(MimoModelText, WorkedExamples) {
    struct Case {
        const char* what;
        int tab;
        double form;
        int integrator;
        Boxes b;
        const char *num, *den, *c0, *c1, *c2, *gain;
    };
    // clang-format off
    const std::vector<Case> cases{
        {"integrating overdamped", 0, 0, 1, {"2", "5", "2", "0", "0", "1"},
         "2.00exp(-1.00s)", "s(5.00s+1)(2.00s+1)", "0.0", "10.0", " + 7.00", "2.00"},
        {"underdamped with lag", 2, 2, 0, {"1.5", "", "", "", "0", "0", "2", "0.5", "3"},
         "1.50", "(4.00s \u00B2 + 2.00s+1)(3.00s+1)", "12.0", " + 10.0", " + 5.00", "1.50"},
        {"tab 5 underdamped", 5, 2, 0, {"1", "", "", "", "", "", "5", "0.5", "0"},
         "1.00", "(25.0s \u00B2 + 5.00s+1)", "0.0", "25.0", " + 5.00", "1.00"},
        {"tab 4 overdamped", 4, 0, 0, {"2", "5", "0", "1", "0", "3"},
         "2.00exp(-3.00s)", "(5.00s+1)(1.00s+1)", "0.0", "5.00", " + 6.00", "2.00"},
        {"period zero", 1, 2, 0, {"1", "", "", "", "", "", "0", "0.5", "4"}, "1.00", "(1)(4.00s+1)", "0.0", "0.0", "4.00", "1.00"},
        {"tiny period", 3, 2, 0, {"1", "", "", "", "", "", "0.001", "10", "0"}, "1.00", "(0.02s+1)", "0.0", "0.00", "0.02", "1.00"},
        {"negative lag", 0, 0, 0, {"1", "-2"}, "1.00", "(-2.00s+1)", "0.0", "0.0", "-2.00", "1.00"},
        {"lead then dead time", 0, 0, 0, {"2", "", "", "", "3", "1"}, "2.00(3.00s+1)exp(-1.00s)", "", "0.0", "0.0", "0.0", "2.00"},
        {"tiny lags", 0, 0, 0, {"1", "0.01", "0.01", "0.01"}, "1.00", "(0.01s+1)(0.01s+1)(0.01s+1)", "0.00", "0.0003", " + 0.03", "1.00"},
        {"integrating, no lag", 0, 0, 1, {"1"}, "1.00", "s", "0.0", "0.0", "0.0", "1.00"},
        {"integrating underdamped, nothing", 0, 2, 1, {"1"}, "1.00", "s(1)", "0.0", "0.0", "0.0", "1.00"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const ModelDisplay d = modelDisplay(input(c.tab, c.form, c.integrator, c.b));
        // Both parts are optional, and an empty one would be dereferenced below, so the test stops
        // here and names the case.
        ASSERT_TRUE(d.laplace && d.time) << c.what;
        EXPECT_EQ(d.laplace->numerator, c.num) << c.what;
        EXPECT_EQ(d.laplace->denominator, c.den) << c.what;
        EXPECT_EQ(d.time->coefficientText[0], c.c0) << c.what;
        EXPECT_EQ(d.time->coefficientText[1], c.c1) << c.what;
        EXPECT_EQ(d.time->coefficientText[2], c.c2) << c.what;
        EXPECT_EQ(d.laplace->gain, c.gain) << c.what;
    }
}

// Visible terms are decided on the number each coefficient shows before any join.
TEST(MimoModelText, TermsInputTextsAndPictures) {
    ModelDisplay d = modelDisplay(input(0, 0, 0, {"2", "5", "2", "0", "0", "1"}));
    // The coefficients are 0, 10 and 7. The zero one is hidden, and the plus sign before the
    // output term shows because at least one term is left.
    EXPECT_EQ(d.time->coefficientShown, (std::array<bool, 3>{false, true, true}));
    EXPECT_TRUE(d.time->plusShown);
    EXPECT_FALSE(d.time->leadShown);
    EXPECT_EQ(d.time->inputTerm, "u(t-1.00)");
    EXPECT_EQ(d.time->leadNumerator, "du(t-1.00)");
    // Entry 0 draws 1081 to 1084. The integrating entry further down draws 1080 to 1083, each
    // picture one number lower.
    EXPECT_EQ(d.derivativePictures, (std::array<int, 4>{1081, 1082, 1083, 1084}));
    // a3 = 1e-6 shows "0.00": hidden; the plus sign stays.
    d = modelDisplay(input(0, 0, 0, {"1", "0.01", "0.01", "0.01"}));
    // a2 is three times 0.01 x 0.01, so it reads "0.0003" and stays visible although it is small;
    // only a number that prints as zero hides its term.
    EXPECT_EQ(d.time->coefficientShown, (std::array<bool, 3>{false, true, true}));
    // All coefficients zero: no plus sign, no joins.
    d = modelDisplay(input(0, 0, 1, {"1"}));
    EXPECT_FALSE(d.time->plusShown);
    EXPECT_EQ(d.time->coefficientText[2], "0.0");
    EXPECT_EQ(d.derivativePictures, (std::array<int, 4>{1080, 1081, 1082, 1083}));
    // Disturbance: D for u, the lead term after the input.
    d = modelDisplay(input(4, 0, 0, {"1", "", "", "", "2", "0"}));
    // A dead time of 0 leaves plain D(t), and the lead of 2 is appended to the input with its own
    // join, ready for the derivative that follows it.
    EXPECT_EQ(d.time->inputTerm, "D(t) + 2.00");
    EXPECT_EQ(d.time->leadNumerator, "dD(t)");
    EXPECT_TRUE(d.time->leadShown);
    d = modelDisplay(input(1, 0, 0, {"1", "", "", "", "", "1500"}));
    // At 1500 no decimals are left, where 1.00 keeps two and 10.0 keeps one.
    EXPECT_EQ(d.time->inputTerm, "u(t-1500)");
    // A negative damping factor: a1 = -2 keeps its term, decided on its number, not on the joined caption
    // (" + -2.00" reads as 0).
    d = modelDisplay(input(0, 2, 0, {"1", "", "", "", "", "", "2", "-0.5", "0"}));
    EXPECT_EQ(d.time->coefficientText[2], " + -2.00");
    EXPECT_TRUE(d.time->coefficientShown[2]);
    // No integrator entry: the pictures stay.
    EXPECT_FALSE(modelDisplay(input(0, 0, -1, {"1"})).derivativePictures);
}

// Forms 1 and 3 are schedules of three levels and 7 is no form, so there is no single model to
// write down and both optional parts come back empty.
TEST(MimoModelText, NothingChangesOnTabSixOrASchedule) {
    for (double form : {1.0, 3.0, 7.0}) {
        const ModelDisplay d = modelDisplay(input(2, form, 0, {"2", "5"}));
        EXPECT_FALSE(d.laplace) << form;
        EXPECT_FALSE(d.time) << form;
    }
    // The form is a valid linear one here, so tab 6 alone empties the result, the derivative
    // pictures included.
    const ModelDisplay six = modelDisplay(input(6, 0, 0, {"2", "5"}));
    EXPECT_FALSE(six.laplace || six.time || six.derivativePictures);
    // Twice the same input gives the same captions (no join piles up).
    const DisplayInput in = input(0, 0, 0, {"2", "5", "2", "1", "3", "1"});
    EXPECT_EQ(modelDisplay(in).time->coefficientText, modelDisplay(in).time->coefficientText);
}

// 400 nines lie beyond the largest double, about 1.8e308, while 1e200 fits but overflows once it
// is multiplied by itself. Form 0 gets there through T2 x T3, form 2 through the square of the
// period. Infinity times zero would give nan, so both words are searched for.
TEST(MimoModelText, HugePastedNumbersShowNoInfinityAndDoNotHang) {
    const std::string run(400, '9');
    for (int form : {0, 2}) {
        const ModelDisplay d =
            modelDisplay(input(0, form, 0, {run, run, "1e200", "1e200", run, run, "1e200", run, run}));
        ASSERT_TRUE(d.laplace);
        // The input term is searched as well, because the dead time and the lead are out of range
        // too.
        for (const std::string& s : {d.laplace->numerator, d.laplace->denominator, d.time->coefficientText[0],
                                     d.time->coefficientText[1], d.time->coefficientText[2], d.time->inputTerm}) {
            EXPECT_EQ(s.find("inf"), std::string::npos) << s;
            EXPECT_EQ(s.find("nan"), std::string::npos) << s;
        }
    }
}

// ---------------------------------------------------------------- layouts

std::vector<int> shownOf(const std::array<bool, kBoxCount>& f) {
    std::vector<int> v;
    for (int i = 0; i < kBoxCount; ++i)
        if (f[i])
            v.push_back(i);
    return v;
}
std::vector<int> range(int a, int b) {
    std::vector<int> v;
    for (int i = a; i <= b; ++i)
        v.push_back(i);
    return v;
}
// Appends the parts as given without sorting. shownOf lists its indexes in ascending order, so the
// parts have to be passed in ascending order to compare equal.
std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> v;
    for (const auto& p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}

// The linear forms 0 and 2 show the equation and one level, the schedules 1 and 3 the group with
// three levels. A move pairs a box with the one whose place it takes: in form 2, boxes 18 to 20
// are shown and go where the hidden 1 to 3 would stand. Form 3 does the same for the levels that
// start at boxes 6 and 12.
TEST(MimoPanelLayout, ResultingStateByForm) {
    struct Row {
        int form;
        bool eq, group;
        // The anchor is the first box of the last level shown: 0 with one level, 12 with three.
        int anchor;
        std::vector<int> fields, pictures;
        std::vector<std::pair<int, int>> moves;
    };
    const std::vector<Row> rows{
        {0, true, false, 0, range(0, 5), range(0, 5), {}},
        {1, false, true, 12, range(0, 17), range(0, 5), {}},
        {2, true, false, 0, join({{0, 4, 5}, range(18, 20)}), join({{0}, range(4, 8)}), {{18, 1}, {19, 2}, {20, 3}}},
        {3,
         false,
         true,
         12,
         join({{0, 4, 5, 6}, range(10, 12), range(16, 26)}),
         join({{0}, range(4, 8)}),
         {{18, 1}, {19, 2}, {20, 3}, {21, 7}, {22, 8}, {23, 9}, {24, 13}, {25, 14}, {26, 15}}},
    };
    for (const Row& r : rows) {
        const auto l = panelLayout(r.form);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->equationPanel, r.eq) << r.form;
        EXPECT_EQ(l->scheduleGroup, r.group) << r.form;
        EXPECT_EQ(l->unitsAnchor, r.anchor) << r.form;
        EXPECT_EQ(shownOf(l->field), r.fields) << r.form;
        std::vector<int> pics;
        for (int k = 0; k < 9; ++k)
            if (l->picture[k])
                pics.push_back(k);
        EXPECT_EQ(pics, r.pictures) << r.form;
        // Sorted on a copy, because the order of the box moves is left open. The picture moves
        // below are compared as they come, so their order is fixed.
        auto moves = l->fieldMoves;
        std::sort(moves.begin(), moves.end());
        EXPECT_EQ(moves, r.moves) << r.form;
        if (r.form == 2 || r.form == 3)
            EXPECT_EQ(l->pictureMoves, (std::vector<std::pair<int, int>>{{6, 1}, {7, 2}, {8, 3}}));
        else
            EXPECT_TRUE(l->pictureMoves.empty());
    }
    // The codes just outside 0 to 3 yield no layout, not the nearest valid one.
    EXPECT_FALSE(panelLayout(-1));
    EXPECT_FALSE(panelLayout(4));
}

// ---------------------------------------------------------------- keyboard chains

TEST(MimoTabChain, ModelTabsAndZerosAndSpans) {
    using K = ChainItem::Kind;
    // Underdamped and overdamped boxes alternate: 18 before 1, 19 before 2, 20 before 3. In each
    // layout one box of such a pair is hidden, so a single chain can serve all four forms.
    std::vector<ChainItem> expected{{K::TypeList, 0}, {K::Basis, 0}};
    for (int k : {0, 18, 1, 19, 2, 20, 3, 4, 5})
        expected.push_back({K::Box, k});
    expected.push_back({K::Basis, 1});
    // Levels 2 and 3 put dead time before lead (11 then 10, 17 then 16), while level 1 has lead 4
    // before dead time 5. The lists are therefore written out; adding 6 to the numbers of level 1
    // would give the wrong order.
    for (int k : {6, 21, 7, 22, 8, 23, 9, 11, 10})
        expected.push_back({K::Box, k});
    expected.push_back({K::Basis, 2});
    for (int k : {12, 24, 13, 25, 14, 26, 15, 17, 16})
        expected.push_back({K::Box, k});
    std::vector<ChainItem> process = expected;
    process.push_back({K::IntegratorList, 0});
    for (int tab : {0, 1, 2, 3})
        EXPECT_EQ(tabChain(tab), process) << tab;
    for (int tab : {4, 5})
        EXPECT_EQ(tabChain(tab), expected) << tab; // ends at box 16, no integrator list
    // Each range owns three boxes in a row, so range r covers 3r to 3r + 2. The walk takes CO1,
    // PV1 and D1 before CO2, PV2 and D2.
    std::vector<ChainItem> zeros;
    for (int range : {CO1, PV1, D1, CO2, PV2, D2})
        for (int i = 0; i < 3; ++i)
            zeros.push_back({K::RangeBox, 3 * range + i});
    EXPECT_EQ(tabChain(6), zeros);
}

// ---------------------------------------------------------------- equation placement with given sizes

FractionInput fraction(double numW, double denW) {
    // The frame's middle is at 2880, 675. The side labels L and R have different widths, so
    // centring only the bar instead of the whole row would give other positions and be noticed.
    FractionInput in;
    in.F = 5760;
    in.H = 1350;
    in.L = 600;
    in.R = 400;
    in.numW = numW;
    in.denW = denW;
    in.labelH = 240;
    in.numH = 240;
    in.denH = 240;
    in.centredShare = 1.1;
    in.equalWidthsKeepPlaces = true;
    return in;
}

// For widths 2000 and 1000 the bar is 2200 long and the row 2200 + 600 + 400 = 3200. The left
// label starts at 2880 - 1600 = 1280, the bar runs from 1880 to 4080, the texts start at 1980 and
// 2480 around its middle 2980, and the right label at 4140.
TEST(MimoEquationLayout, FractionBarAndCentring) {
    for (auto [numW, denW] : {std::pair{2000.0, 1000.0}, std::pair{800.0, 1600.0}}) {
        const FractionPlacement p = placeFraction(fraction(numW, denW));
        const double wide = std::max(numW, denW);
        EXPECT_TRUE(p.horizontal);
        EXPECT_DOUBLE_EQ(p.barX2 - p.barX1, 1.1 * wide);
        EXPECT_DOUBLE_EQ(p.leftLabelLeft, 2880 - 0.5 * (1.1 * wide + 600 + 400));
        EXPECT_DOUBLE_EQ(p.barX1, p.leftLabelLeft + 600);
        EXPECT_DOUBLE_EQ(p.numLeft + numW / 2, p.barX1 + 1.1 * wide / 2);
        EXPECT_DOUBLE_EQ(p.denLeft + denW / 2, p.barX1 + 1.1 * wide / 2);
        // The gap of 60 isn't counted in the centred width, so it shifts the right label without
        // moving the rest.
        EXPECT_DOUBLE_EQ(p.rightLabelLeft, p.barX2 + 60);
        EXPECT_DOUBLE_EQ(p.barY, 675);
        EXPECT_DOUBLE_EQ(p.numTop, 675 - 240 - 40);
        EXPECT_DOUBLE_EQ(p.denTop, 715);
    }
    // Equal widths: only the tops are new.
    const FractionPlacement eq = placeFraction(fraction(900, 900));
    // A false here marks the left positions as not to be used, as equalWidthsKeepPlaces asks for
    // in the input. The tops still count: 675 - 240 - 40 = 395.
    EXPECT_FALSE(eq.horizontal);
    EXPECT_DOUBLE_EQ(eq.numTop, 395);
}

// The equation's elements: every label 200 x 300, pictures 630 x 600, brackets 75/90 x 480.
TimeArrangementInput equation(double F, bool lead, std::array<double, 3> c) {
    TimeArrangementInput in;
    in.F = F;
    in.H = 1350;
    in.c = c;
    in.secondRowLift = 0;
    // The common size comes first and the lines below replace the exceptions, so this order has to
    // stay.
    for (int k = 0; k < kTimeElementCount; ++k)
        in.e[k] = Box2{0, 0, 200, 300, true};
    for (int k : {kPic1, kPic2, kPic3, kOutput})
        in.e[k] = Box2{0, 0, 630, 600, true};
    in.e[kLeftBracket] = Box2{0, 0, 75, 480, true};
    in.e[kRightBracket] = Box2{0, 0, 90, 480, true};
    in.e[kLeadNum].visible = in.e[kLeadDen].visible = lead;
    // The step of 2 works because coefficients and pictures alternate in the numbering of the
    // elements. A coefficient of 0 takes its picture with it.
    for (int k = 0; k < 3; ++k)
        in.e[kC1 + 2 * k].visible = in.e[kPic1 + 2 * k].visible = c[k] != 0;
    in.e[kPlus].visible = c[0] != 0 || c[1] != 0 || c[2] != 0;
    return in;
}

TEST(MimoEquationLayout, RowsStartAndGaps) {
    // Only the output term: W = 630 + 200 + 200 + 75 + 90 + 40 + 200 + 20 = 1455.
    TimeArrangementInput in = equation(5760, false, {0, 0, 0});
    TimeArrangement a = arrangeEquation(in);
    EXPECT_DOUBLE_EQ(a.W, 1455);
    EXPECT_FALSE(a.twoRows);
    EXPECT_DOUBLE_EQ(a.e[kOutput].left, 2880 - 1455 / 2.0);
    EXPECT_DOUBLE_EQ(a.e[kEquals].left, a.e[kOutput].left + 630);
    EXPECT_DOUBLE_EQ(a.e[kGain].left, a.e[kEquals].left + 200);
    EXPECT_DOUBLE_EQ(a.e[kRightBracket].left, a.e[kInput].left + 200); // no lead: the bracket touches the input
    // 1.1 x W equal to the frame width: one row; a start below 120 becomes 120.
    in = equation(1.1 * 1455, false, {0, 0, 0});
    a = arrangeEquation(in);
    EXPECT_FALSE(a.twoRows);
    // The frame is 1600.5 wide, so the centred start would be 800.25 - 727.5 = 72.75, which the
    // lower limit raises.
    EXPECT_DOUBLE_EQ(a.S, 120);
    // All three coefficients: nine elements from x0, 40 apart, the equals sign touching the output picture.
    in = equation(4000, true, {1, 2, 3});
    // With widths 200 and 630 the elements start at 120, 360, 1030, 1270, 1940, 2180, 2850 and
    // 3090, and the equals sign at 3720. It ends at 3920 in a frame of 4000, so the right-hand
    // side needs a second row.
    a = arrangeEquation(in);
    ASSERT_TRUE(a.twoRows);
    const int chain[9] = {kC1, kPic1, kC2, kPic2, kC3, kPic3, kPlus, kOutput, kEquals};
    EXPECT_DOUBLE_EQ(a.e[kC1].left, 120);
    // Stops before index 8, the equals sign, which follows without the gap of 40.
    for (int i = 1; i < 8; ++i)
        EXPECT_DOUBLE_EQ(a.e[chain[i]].left, a.e[chain[i - 1]].left + in.e[chain[i - 1]].width + 40) << i;
    EXPECT_DOUBLE_EQ(a.e[kEquals].left, a.e[kOutput].left + 630);
    // Two rows: the right-hand side one label height below the middle, "dt" 20 above the lead bar, the right
    // bracket ending 200 before the frame's edge with and without the lead fraction.
    EXPECT_DOUBLE_EQ(a.e[kGain].top, 675 + 300);
    EXPECT_DOUBLE_EQ(a.e[kInput].top, 675 + 300);
    EXPECT_DOUBLE_EQ(a.e[kLeadDen].top, a.lineY - 20);
    // The bracket is 90 wide, so its left edge is at 3710 with or without the lead: it is placed
    // from the frame's edge, not after the last visible element.
    EXPECT_DOUBLE_EQ(a.e[kRightBracket].left + 90, 4000 - 200);
    in = equation(4000, false, {1, 2, 3});
    a = arrangeEquation(in);
    ASSERT_TRUE(a.twoRows);
    EXPECT_DOUBLE_EQ(a.e[kRightBracket].left + 90, 4000 - 200);
}

// The sizes the 2x2 dialog draws the parameter pictures at.
TEST(MimoPictures, ParameterPictureSizes) {
    // The picture numbers jump after the sixth entry, and in the second table 3542 follows 3544.
    // The position in the table, not the number, therefore ties a picture to its parameter.
    const std::array<RowPicture, 9> process{{{1130, 87, 15},
                                             {1131, 116, 15},
                                             {1132, 134, 15},
                                             {1133, 119, 15},
                                             {1134, 75, 15},
                                             {1135, 75, 15},
                                             {3538, 108, 15},
                                             {3539, 98, 15},
                                             {3541, 91, 15}}};
    const std::array<RowPicture, 9> disturbance{{{3511, 107, 15},
                                                 {3512, 116, 15},
                                                 {3513, 134, 15},
                                                 {3514, 120, 15},
                                                 {3515, 76, 15},
                                                 {3516, 76, 15},
                                                 {3543, 94, 15},
                                                 {3544, 98, 15},
                                                 {3542, 90, 15}}};
    for (int k = 0; k < 9; ++k) {
        for (auto [table, disturbing] : {std::pair{&process, false}, std::pair{&disturbance, true}}) {
            const RowPicture& got = rowPictures(disturbing)[k];
            EXPECT_EQ(got.number, (*table)[k].number) << k;
            EXPECT_EQ(got.w, (*table)[k].w) << got.number;
            EXPECT_EQ(got.h, (*table)[k].h) << got.number;
        }
    }
    // Without an integrator entry the 2x2 designer draws the integrating forms.
    EXPECT_EQ(generalFormPictures(false, 0, -1, true), (std::pair{1071, 1073}));
    EXPECT_EQ(generalFormPictures(true, 0, -1, true), (std::pair{1092, 1095}));
    EXPECT_EQ(generalFormPictures(true, 2, 0, true), (std::pair{1087, 1088}));
    // Form 1 is a schedule and has no single general form, so no pair comes back.
    EXPECT_FALSE(generalFormPictures(false, 1, 0, true));
}

} // namespace
} // namespace corvane::mimodesign
