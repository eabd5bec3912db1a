// Text-to-matrix conversion: separators, line ends, non-numeric values, ragged rows, date/time stamps and
// the error text, each checked against values worked out by hand.
#include "StringProcessor.h"
#include "NumberText.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace corvane::StringProcessor {
namespace {

struct Converted {
    MatrixResult result;
    ConversionState state;
    std::vector<Notice> notices;

    std::vector<std::vector<double>> rows() const {
        std::vector<std::vector<double>> out;
        const NumMatrix& m = *result.matrix;
        for (int i = m.firstRow(); i <= m.lastRow(); ++i) {
            out.emplace_back();
            for (int j = m.firstCol(); j <= m.lastCol(); ++j)
                out.back().push_back(m.at(i, j));
        }
        return out;
    }
};

Converted convert(std::string_view text, int firstRow = 1, int firstCol = 1, bool showMessages = false) {
    Converted c;
    c.state.dateTimeColumn = firstCol - 1;
    c.result = FormNumMatrix(text, c.state, Options{showMessages, firstRow, firstCol, {}, std::nullopt},
                             [&c](const Notice& n) { c.notices.push_back(n); });
    return c;
}

using Rows = std::vector<std::vector<double>>;

// Texts whose values are plain numbers: separators and line ends only.
TEST(FormNumMatrix, SeparatorsAndLineEndsGiveTheValuesInOrder) {
    struct Case {
        const char* name;
        std::string text;
        Rows expected;
    };
    const std::vector<Case> cases = {
        {"every separator but the comma", "1;2 3\t4", {{1, 2, 3, 4}}},
        {"the comma and the blank", "1, 2 3", {{1, 2, 3}}},
        {"doubled blanks", "1  2", {{1, 2}}},
        {"leading blank", " 1 2", {{1, 2}}},
        {"trailing blank", "1 2 ", {{1, 2}}},
        {"mixed runs", "\t;1;2\t\t;", {{1, 2}}},
        {"mixed runs of commas", ",1, 2, ", {{1, 2}}},
        {"CR LF", "1 2\r\n3 4\r\n", {{1, 2}, {3, 4}}},
        {"CR", "1 2\r3 4", {{1, 2}, {3, 4}}},
        {"LF", "1 2\n3 4\n", {{1, 2}, {3, 4}}},
        {"blank lines", "\r\n1 2\r\n\r\n\n3 4\r\n\r\n", {{1, 2}, {3, 4}}},
        {"signs, exponents, leading point", "-1.5 +2 1e3 .5", {{-1.5, 2, 1000, 0.5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Converted r = convert(c.text);
        ASSERT_TRUE(r.result.matrix);
        EXPECT_TRUE(r.result.ok);
        EXPECT_EQ(r.rows(), c.expected);
        EXPECT_EQ(r.state.errorText, "No Errors");
        EXPECT_EQ(r.state.replaced, 0);
    }
}

// The locale's own test "1,525.53" tells whether a row alone splits at ","; a text's rows decide it for the
// whole text: where they leave it open (a comma between digits and nothing else), a locale with a decimal point
// splits at "," and a decimal-comma locale reads "," inside a number. ";" or TAB between the values keeps ","
// for the numbers in every locale. The program's own plain "." numbers read the same in every locale.
TEST(FormNumMatrix, TheLocaleDecidesTheCommasRole) {
    const NumberLocale english{'.', ','}, german{',', '.'}, swiss{'.', '\''}, noGroup{',', '\0'};
    EXPECT_TRUE(CommaSeparatesColumns(english));
    EXPECT_FALSE(CommaSeparatesColumns(german));
    EXPECT_FALSE(CommaSeparatesColumns(swiss)); // "1,525.53" is no number there
    EXPECT_FALSE(CommaSeparatesColumns(noGroup));
    EXPECT_EQ(FindColSeparator("1,5;2", english), 2u);
    EXPECT_EQ(FindColSeparator("1,5;2", german), 4u);

    struct Case {
        const char* name;
        NumberLocale locale;
        std::string text;
        Rows expected;
    };
    const std::vector<Case> cases = {
        {"an open comma, decimal point", english, "1,2,3", {{1, 2, 3}}},
        // Where blanks separate the values, a comma with no blank beside it is a mark of its number.
        {"a comma inside a value between blanks, decimal point", english, "1,2 3", {{1.2, 3}}},
        {"an open comma, decimal comma", german, "1,2 3", {{1.2, 3}}},
        {"semicolons and TAB keep the comma, decimal point", english, "1,2;3 4\t5", {{1.2, 3, 4, 5}}},
        {"semicolons and TAB keep the comma, decimal comma", german, "1,2;3 4\t5", {{1.2, 3, 4, 5}}},
        {"a spreadsheet row on a decimal-point desktop", english, "0;50,0;20,1", {{0, 50, 20.1}}},
        {"a spreadsheet row", german, "0;50,0;20,1", {{0, 50, 20.1}}},
        {"grouped thousands", german, "1.525,53;-0,5;2,5e3", {{1525.53, -0.5, 2500}}},
        {"the program's own numbers", german, "0.525\t12.345\t150.25", {{0.525, 12.345, 150.25}}},
        {"a leading decimal comma", german, ",5 7", {{0.5, 7}}},
        {"the Swiss grouping", swiss, "1'525.53 2", {{1525.53, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Converted r;
        r.state.dateTimeColumn = 0;
        Options options;
        options.locale = c.locale;
        r.result = FormNumMatrix(c.text, r.state, options, [&r](const Notice& n) { r.notices.push_back(n); });
        ASSERT_TRUE(r.result.matrix);
        EXPECT_TRUE(r.result.ok) << r.state.errorText;
        EXPECT_EQ(r.rows(), c.expected);
    }
    // Misplaced group separators are no number, in the locale's form or the plain one.
    for (const char* bad : {"1.52,5", "12.34.5", "0.525,1", "1,5,2", "1.5e", "+", ","})
        EXPECT_FALSE(LocaleNumber(bad, german)) << bad;
    EXPECT_EQ(LocaleNumber("1.525.000", german), 1525000.0);
}

TEST(FormNumMatrix, ANonNumericValueBecomesZeroAndIsCounted) {
    const Converted r = convert("5 x 7");
    ASSERT_TRUE(r.result.matrix);
    EXPECT_FALSE(r.result.ok);
    EXPECT_EQ(r.rows(), (Rows{{5, 0, 7}}));
    EXPECT_EQ(r.state.replaced, 1);
    EXPECT_EQ(r.state.errorText, "Errors\r\nRow # 1, Col # 2: x is non-numeric.  Value set to 0.");
    EXPECT_TRUE(r.notices.empty()); // no boxes unless asked for

    // With show-messages each problem is handed over as a box.
    const Converted shown = convert("5 x 7", 1, 1, true);
    ASSERT_EQ(shown.notices.size(), 1u);
    EXPECT_EQ(shown.notices[0].title, "Error");
    EXPECT_EQ(shown.notices[0].text, "Row # 1, Col # 2: x is non-numeric.  Value set to 0.");
}

// A value no double holds (NaN, infinities, beyond the largest double) is non-numeric like a word, quoted as the
// text's form splits it: a decimal-comma "-1,5E+400" whole, on either desktop.
TEST(FormNumMatrix, ValuesNoDoubleHoldsAreNonNumericAndQuotedWhole) {
    for (const NumberLocale& locale : {NumberLocale{'.', ','}, NumberLocale{',', '.'}}) {
        ConversionState state;
        const MatrixResult r = FormNumMatrix("0;2,5;-1,5E+400\n1;NaN;-inf\n2;1e400;1E+200\n", state,
                                             Options{false, 1, 1, locale, {}}, nullptr);
        ASSERT_TRUE(r.matrix);
        EXPECT_EQ(r.matrix->at(1, 2), 2.5);
        EXPECT_EQ(r.matrix->at(3, 3), 1e200);
        for (const auto& [row, col] : {std::pair{1, 3}, {2, 2}, {2, 3}, {3, 2}})
            EXPECT_EQ(r.matrix->at(row, col), 0.0) << row << "," << col;
        EXPECT_EQ(state.replaced, 4);
        EXPECT_EQ(state.errorText, "Errors\r\n"
                                   "Row # 1, Col # 3: -1,5E+400 is non-numeric.  Value set to 0.\r\n"
                                   "Row # 2, Col # 2: NaN is non-numeric.  Value set to 0.\r\n"
                                   "Row # 2, Col # 3: -inf is non-numeric.  Value set to 0.\r\n"
                                   "Row # 3, Col # 2: 1e400 is non-numeric.  Value set to 0.");
    }
}

TEST(FormNumMatrix, RaggedRowsWidenTheMatrixAndCountTheMissingCells) {
    const Converted r = convert("1 2 3\n4 5\n6 7 8 9");
    ASSERT_TRUE(r.result.matrix);
    EXPECT_FALSE(r.result.ok);
    EXPECT_EQ(r.rows(), (Rows{{1, 2, 3, 0}, {4, 5, 0, 0}, {6, 7, 8, 9}}));
    // Row 2 misses one value (+1); row 3 adds a column that rows 1 and 2 lack (+2).
    EXPECT_EQ(r.state.replaced, 3);
    EXPECT_EQ(r.state.errorText, "Errors\r\n"
                                 "Row # 2: Upper Bound ( 2) not equal to previous value ( 3)\r\n"
                                 "Row # 3: Upper Bound ( 4) not equal to previous value ( 3)");
}

TEST(FormNumMatrix, EmptyAndUnusableInputGiveNoMatrix) {
    const Converted empty = convert("");
    EXPECT_FALSE(empty.result.matrix);
    EXPECT_FALSE(empty.result.ok);
    EXPECT_EQ(empty.state.errorText, "Errors\r\nThe input string is empty and cannot be processed.");

    const Converted separators = convert(" \t;,");
    EXPECT_FALSE(separators.result.matrix);
    EXPECT_FALSE(separators.result.ok);
    EXPECT_EQ(separators.state.errorText, "Errors\r\nRow # 1 contains only row separators.\r\n"
                                          "Row # 1 is invalid.  No additonal rows exist to contain valid data.");

    // An unusable first row moves the matrix down to the next row.
    const Converted leading = convert("  \n1 2\n3 4");
    ASSERT_TRUE(leading.result.matrix);
    EXPECT_EQ(leading.result.matrix->firstRow(), 2);
    EXPECT_EQ(leading.rows(), (Rows{{1, 2}, {3, 4}}));
    EXPECT_FALSE(leading.result.ok);

    // An unusable row inside the matrix stays zero.
    const Converted inside = convert("1 2\n \n3 4");
    ASSERT_TRUE(inside.result.matrix);
    EXPECT_EQ(inside.rows(), (Rows{{1, 2}, {0, 0}, {3, 4}}));
    EXPECT_EQ(inside.state.replaced, 2);
}

TEST(FormNumMatrix, FirstIndicesOfThePaste) {
    const Converted r = convert("1\t2\r\n3\t4\r\n", 0, 0);
    ASSERT_TRUE(r.result.matrix);
    EXPECT_EQ(r.result.matrix->firstRow(), 0);
    EXPECT_EQ(r.result.matrix->firstCol(), 0);
    EXPECT_EQ(RowCount(r.result.matrix), 2);
    EXPECT_EQ(ColCount(r.result.matrix), 2);
    EXPECT_EQ(RowCount(std::nullopt), -1);
    EXPECT_EQ(DimCount(r.result.matrix, 3), -1);
}

// Day counts are rounded to 15 significant digits: a stamp of 2003 (about 37600 days) keeps about 1e-10 of a
// day, some 10 microseconds.
constexpr double kStampTolerance = 2e-5;

TEST(FormNumMatrix, ADateTimeStampInThreePiecesBecomesSecondsFromTimeZero) {
    for (const char* layout : {"first field", "last field"}) {
        SCOPED_TRACE(layout);
        const bool first = std::string(layout) == "first field";
        const std::string text = first ? "12/01/2003 10:00:00 AM\t5\r\n12/01/2003 10:00:30 AM\t6\r\n"
                                       : "5\t12/01/2003 10:00:00 AM\r\n6\t12/01/2003 10:00:30 AM";
        Converted r = convert(text);
        ASSERT_TRUE(r.result.matrix);
        EXPECT_TRUE(r.result.ok);
        EXPECT_EQ(r.state.errorText, "No Errors");
        const int timeCol = first ? 1 : 2;
        EXPECT_EQ(r.state.dateTimeColumn, timeCol);
        EXPECT_EQ(ColCount(r.result.matrix), 2);
        EXPECT_EQ(r.result.matrix->at(1, timeCol), 0.0);
        EXPECT_NEAR(r.result.matrix->at(2, timeCol), 30.0, kStampTolerance);
        EXPECT_EQ(r.result.matrix->at(2, 3 - timeCol), 6.0);
        EXPECT_EQ(r.state.unit, "sec");
        ASSERT_EQ(r.notices.size(), 1u); // the information box, once, whatever the show-messages flag
        EXPECT_EQ(r.notices[0].title, "Corvane");
        EXPECT_EQ(r.notices[0].icon, NoticeIcon::Information);
        EXPECT_EQ(r.notices[0].text,
                  "Date/Time format found and converted to seconds from time zero (12/01/2003 10:00:00 AM).");
    }
}

TEST(FormNumMatrix, TimeOnlyStampsRollOverMidnight) {
    struct Case {
        const char* text;
        std::vector<double> expected;
    };
    const std::vector<Case> cases = {
        {"23:59:50\n00:00:10", {0, 20}},               // past midnight
        {"23:50:00\n06:00:00", {0, 22200}},            // a pause over midnight
        {"00:00:00\n00:00:10\n00:00:20", {0, 10, 20}}, // time zero at midnight is set once
        {"1:00 PM\n13:00:30", {0, 30}},                // 12-hour and 24-hour forms
        {"2003-12-01 10:00\n2003-12-02 10:00", {0, 86400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Converted r = convert(c.text);
        ASSERT_TRUE(r.result.matrix);
        EXPECT_TRUE(r.result.ok);
        ASSERT_EQ(RowCount(r.result.matrix), static_cast<int>(c.expected.size()));
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(r.result.matrix->at(static_cast<int>(i) + 1, 1), c.expected[i], kStampTolerance);
        EXPECT_EQ(r.notices.size(), 1u);
    }
}

// A time of day that repeats, or steps back by less than half a day, keeps its day: it reads as its dated twin, out of
// order as that is.
TEST(FormNumMatrix, ATimeOfDayThatRepeatsOrStepsBackReadsAsItsDatedTwin) {
    for (const auto& [undated, dated] :
         {std::pair{"10:00:00\t1\n10:00:00\t2", "2003-12-01 10:00:00\t1\n2003-12-01 10:00:00\t2"},
          std::pair{"10:02:00\t1\n10:00:00\t2\n10:02:10\t3",
                    "2003-12-01 10:02:00\t1\n2003-12-01 10:00:00\t2\n2003-12-01 10:02:10\t3"},
          std::pair{"10:00:00\t1\n23:00:00\t2", "2003-12-01 10:00:00\t1\n2003-12-01 23:00:00\t2"},
          std::pair{"23:00:00\t1\n10:00:01\t2", "2003-12-01 23:00:00\t1\n2003-12-02 10:00:01\t2"}}) {
        SCOPED_TRACE(undated);
        const Converted a = convert(undated), b = convert(dated);
        ASSERT_TRUE(a.result.matrix && b.result.matrix);
        ASSERT_EQ(RowCount(a.result.matrix), RowCount(b.result.matrix));
        EXPECT_EQ(a.rows(), b.rows());
        EXPECT_EQ(a.result.ok, b.result.ok);
        EXPECT_EQ(a.state.errorText, b.state.errorText);
    }
}

TEST(FormNumMatrix, AFullStampOutOfOrderIsRecordedWithoutFailing) {
    Converted r = convert("12/01/2003 10:00:00\t1\n12/01/2003 10:00:00\t2");
    ASSERT_TRUE(r.result.matrix);
    EXPECT_TRUE(r.result.ok);
    EXPECT_EQ(r.result.matrix->at(2, 1), 0.0);
    EXPECT_EQ(r.state.errorText,
              "Errors\r\nRow # 2, Col # 1: Date/Time Value (0.0) is less than previous Date/Time Value (0.0)");
}

TEST(FormNumMatrix, UnitTextChoosesHoursOrMinutes) {
    for (auto [unit, expected] : {std::pair{"hours", 0.5}, {"Min", 30.0}, {"sec", 1800.0}}) {
        ConversionState state;
        state.unit = unit;
        const MatrixResult r = FormNumMatrix("10:00\n10:30", state, Options{}, nullptr);
        ASSERT_TRUE(r.matrix);
        EXPECT_NEAR(r.matrix->at(2, 1), expected, 1e-6) << unit;
        EXPECT_EQ(state.unit, unit);
    }
}

// The form of a text is decided once from all its rows: each case gives the rows, the locale, and the form (or
// the index of the row that contradicts the others).
TEST(DecideNumberForm, TheRowsDecideAndTheLocaleSettlesWhatTheyLeaveOpen) {
    const NumberLocale english{'.', ','}, german{',', '.'};
    using F = NumberForm;
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::optional<F> inEnglish, inGerman;
        int contradicting = -1;
    };
    const std::vector<Case> cases = {
        {"a historian's CSV", {"0,50.0,20.25", "1,60,21"}, F::CommaSeparates, F::CommaSeparates},
        {"a historian's CSV with stamps",
         {"2024-03-10 23:30:00,50.5,20", "2024-03-10 23:30:01,50.5,20"},
         F::CommaSeparates,
         F::CommaSeparates},
        {"semicolons, decimal commas, grouping",
         {"0;1.040,00;30,1234", "1;1.040,00;30,5"},
         F::DecimalComma,
         F::DecimalComma},
        {"TABs and a grouping comma", {"0\t1,040.00\t30.1234"}, F::DecimalPoint, F::DecimalPoint},
        {"TABs and decimal commas", {"0\t1040,00\t30,1234"}, F::DecimalComma, F::DecimalComma},
        {"the program's own TAB file", {"0.5\t1.525\t150.25"}, F::DecimalPoint, F::DecimalPoint},
        {"a comma between digits only", {"1,5", "2,25"}, F::CommaSeparates, F::DecimalComma},
        // ";" between the values makes "," the decimal mark where the numbers leave it open.
        {"whole numbers only", {"0;50;20", "1;60;21"}, F::DecimalComma, F::DecimalComma},
        {"TABs and whole numbers only", {"0\t50\t20", "1\t60\t21"}, F::DecimalPoint, F::DecimalComma},
        {"words tell nothing", {"0;x;20,5"}, F::DecimalComma, F::DecimalComma},
        // Numbers with "," between them and a word among them read only with the comma between values.
        {"a CSV with a word column", {"0,50,30,OK", "2,60,31,OK"}, F::CommaSeparates, F::CommaSeparates},
        {"a CSV whose every row holds NaN", {"0,NaN,30", "2,60,nan"}, F::CommaSeparates, F::CommaSeparates},
        {"a stamped CSV with a word column",
         {"2026-03-10 08:59:00,50,OK", "2026-03-10 08:59:02,60,OK"},
         F::CommaSeparates,
         F::CommaSeparates},
        {"a word with a comma among blank-separated values",
         {"0 1,5 x,5", "1 2,5 3"},
         F::DecimalComma,
         F::DecimalComma},
        {"a thousand without decimals next to a decimal comma", {"0;1.525;30,1234"}, {}, {}, 0},
        {"1.525 then 1,5", {"0;1.525;30", "1;1.525;30", "2;1,5;30"}, {}, {}, 2},
        {"a decimal point after decimal commas", {"0;50,5", "1;50,5", "2;20.25"}, {}, {}, 2},
        {"a grouping comma after a decimal comma", {"0\t50,5", "1\t1,040.00"}, {}, {}, 1},
        // Whole numbers grouped by "," read both ways: ";" makes "," the decimal mark, else the locale decides.
        {"TABs and grouped whole numbers", {"0\t1,040\t30", "1\t1,040\t31"}, F::DecimalPoint, F::DecimalComma},
        {"semicolons and grouped whole numbers", {"0;1,040;2,000", "1;1,040;2,000"}, F::DecimalComma, F::DecimalComma},
        {"semicolons and three decimals after a comma",
         {"Zeit;SP;CO;PV", "0;50;50;29,913", "1;50;60;29,955"},
         F::DecimalComma,
         F::DecimalComma},
        {"semicolons, a grouping comma and a decimal point",
         {"0;1,040.5;30", "1;1,040;31"},
         F::DecimalPoint,
         F::DecimalPoint},
        {"TABs, grouped thousands and a decimal point elsewhere",
         {"0\t2,991\t30.25", "1\t2,995\t30.5"},
         F::DecimalPoint,
         F::DecimalPoint},
        {"TABs, three decimals after a comma and a decimal comma elsewhere",
         {"0\t2,991\t30,25", "1\t2,995\t30,5"},
         F::DecimalComma,
         F::DecimalComma},
        // A stamp's comma says nothing of the numbers: the fraction of its seconds wherever "," separates nothing.
        {"logging stamps and decimal points, TABs",
         {"2026-03-10 08:59:00,250\t50\t30.25", "2026-03-10 08:59:00,500\t50\t30.5"},
         F::DecimalPoint,
         F::DecimalPoint},
        {"logging stamps and decimal points, semicolons",
         {"2026-03-10 08:59:00,250;50;30.25", "2026-03-10 08:59:00,500;50;30.5"},
         F::DecimalPoint,
         F::DecimalPoint},
        {"logging stamps and decimal points, blanks",
         {"2026-03-10 08:59:00,250 50 30.25", "2026-03-10 08:59:00,500 50 30.5"},
         F::DecimalPoint,
         F::DecimalPoint},
        {"logging stamps and decimal commas, blanks",
         {"2026-03-10 08:59:00,250 50 30,25", "2026-03-10 08:59:00,500 50 30,5"},
         F::DecimalComma,
         F::DecimalComma},
        {"logging stamps and three decimals after a comma, TABs",
         {"2026-03-10 08:59:00,250\t50\t29,913", "2026-03-10 08:59:00,500\t50\t29,955"},
         F::DecimalPoint,
         F::DecimalComma},
        {"German stamps with a comma fraction and whole numbers, TABs",
         {"10.03.2026 08:59:00,250\t50\t30", "10.03.2026 08:59:00,500\t50\t31"},
         F::DecimalPoint,
         F::DecimalComma},
        // A stamp alone in its row but for a comma: the comma separates it from the value after it.
        {"a stamp and a whole number with a comma between",
         {"2026-03-10 08:59:00,50", "2026-03-10 08:59:02,60"},
         F::CommaSeparates,
         F::CommaSeparates},
        {"an ISO stamp and a whole number with a comma between",
         {"2026-03-10T08:59:00,50", "2026-03-10T08:59:02,60"},
         F::CommaSeparates,
         F::CommaSeparates},
        // Quoted cells: a comma inside is part of the cell, a decimal mark or a group mark.
        {"every cell quoted, decimal points",
         {"\"0.0\",\"50\",\"29.913\"", "\"1.0\",\"50\",\"29.955\""},
         F::CommaSeparates,
         F::CommaSeparates},
        {"decimal commas quoted",
         {"\"0,0\",50,\"29,913\"", "\"1,0\",50,\"29,955\""},
         F::QuotedDecimalComma,
         F::QuotedDecimalComma},
        {"quoted decimal commas after an unquoted cell",
         {"0,\"50,5\",\"29,91\"", "1,\"60,5\",\"29,95\""},
         F::QuotedDecimalComma,
         F::QuotedDecimalComma},
        {"quoted grouped thousands", {"0,\"1,040.50\",30", "1,\"1,050.25\",31"}, F::CommaSeparates, F::CommaSeparates},
        {"quoted three decimals after a comma",
         {"0,\"29,913\",30", "1,\"29,955\",31"},
         F::CommaSeparates,
         F::QuotedDecimalComma},
        {"quoted decimal commas between TABs",
         {"\"0,5\"\t\"29,913\"", "\"1,5\"\t\"29,955\""},
         F::DecimalComma,
         F::DecimalComma},
        {"quoted stamps between blanks",
         {"\"2026-03-10 08:59:00,250\" 50 30.25", "\"2026-03-10 08:59:00,500\" 50 30.5"},
         F::DecimalPoint,
         F::DecimalPoint},
        {"a quoted decimal comma against a decimal point", {"\"0,5\";20.25"}, {}, {}, 0},
        // Where "," separates the values, each cell shows its own mark: a quoted decimal comma, an unquoted point.
        {"quoted decimal commas beside decimal points",
         {"0,\"50,5\",29.5", "1, \"60,5\", 30.5"},
         F::QuotedDecimalComma,
         F::QuotedDecimalComma},
        {"a quoted grouped thousand beside decimal points",
         {"0,\"1,040\",29.5", "1,\"1,050\",30.5"},
         F::CommaSeparates,
         F::CommaSeparates},
        {"a quoted decimal comma against a decimal point between blanks", {"\"0,5\" 20.25"}, {}, {}, 0},
        {"padded quoted cells",
         {"\"   0.500\",\"  50.000\"", "\" 1.5 \",\"60 \""},
         F::CommaSeparates,
         F::CommaSeparates},
        {"a grouped whole number next to a decimal comma", {"0\t1,040\t30,5"}, F::DecimalComma, F::DecimalComma},
        {"a grouped whole number next to a grouping comma", {"0\t1,040\t1,030.5"}, F::DecimalPoint, F::DecimalPoint},
        // The form most rows read in is the text's: the row against it is named, wherever it stands.
        {"one semicolon line in a comma file",
         {"196.0,60.00,1039.00", "198,0;60,00;1039,00", "200.0,60.00,1040.00", "202.0,60.00,1041.00"},
         {},
         {},
         1},
        {"the first line in semicolons, the rest in commas",
         {"198,0;60,00;1039,00", "200.0,60.00,1040.00", "202.0,60.00,1041.00"},
         {},
         {},
         0},
        {"a decimal point before decimal commas", {"0;20.25", "1;50,5", "2;50,5"}, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FormDecision e = DecideNumberForm(c.rows, english), g = DecideNumberForm(c.rows, german);
        EXPECT_EQ(e.form, c.inEnglish);
        EXPECT_EQ(g.form, c.inGerman);
        EXPECT_EQ(e.contradictingRow, c.contradicting);
        EXPECT_EQ(g.contradictingRow, c.contradicting);
    }
}

// A cell in double quotes is one value with its quotes removed, as CSV writers mean it, wherever it stands in its
// row: separators inside it are part of it, a doubled quote stands for one, and an empty one is a missing value.
TEST(FormNumMatrix, AQuotedCellIsOneValueWithoutItsQuotes) {
    struct Case {
        const char* name;
        std::string text;
        Rows expected;
        int replaced;
    };
    const std::vector<Case> cases = {
        {"every cell quoted",
         "\"0.0\",\"50\",\"29.913\"\r\n\"1.5\",\"60\",\"-30\"",
         {{0, 50, 29.913}, {1.5, 60, -30}},
         0},
        {"quoted decimal commas among unquoted cells",
         "\"0,0\",50,\"29,913\"\n\"0,5\",60,\"29,5\"",
         {{0, 50, 29.913}, {0.5, 60, 29.5}},
         0},
        {"quoted grouped thousands", "0,\"1,040.5\",7\n1,\"1,000,000\",8", {{0, 1040.5, 7}, {1, 1e6, 8}}, 0},
        {"blanks and TABs quoted", "\"1 2\" 7\t\"3\t4\"", {{0, 7, 0}}, 2},
        {"a quoted stamp with blanks", "\"2026-03-10 08:59:00\" 5\n\"2026-03-10 08:59:30\" 6", {{0, 5}, {30, 6}}, 0},
        {"an empty quoted cell", "5,\"\",7", {{5, 0, 7}}, 1},
        {"blanks padding quoted numbers", "\"   0.500\",\"  50.000\"\n\" 1.5 \",\"60 \"", {{0.5, 50}, {1.5, 60}}, 0},
        {"blanks alone in quotes", "5,\"   \",7", {{5, 0, 7}}, 1},
        {"a quoted line break", "1,\"a\r\n\r\nb\",2\n3,4,5", {{1, 0, 2}, {3, 4, 5}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Converted r = convert(c.text);
        ASSERT_TRUE(r.result.matrix) << r.state.errorText;
        EXPECT_EQ(r.rows(), c.expected);
        EXPECT_EQ(r.state.replaced, c.replaced) << r.state.errorText;
    }
    // The message quotes the cell as read.
    const Converted word = convert("1;\"a \"\"b\"\"; c\";2");
    EXPECT_EQ(word.rows(), (Rows{{1, 0, 2}}));
    EXPECT_EQ(word.state.errorText, "Errors\r\nRow # 1, Col # 2: a \"b\"; c is non-numeric.  Value set to 0.");
}

// Lines are joined where a quoted cell runs on past a line end, blank lines inside it included; a quote that nothing
// closes leaves the rest of the text in the last row, and such a text is not converted.
TEST(SplitIntoRows, JoinsTheLinesOfAQuotedCell) {
    EXPECT_EQ(SplitIntoRows("a,\"b\r\n\r\nc\"\"\"\r\nd \"e\nf\" g\n\"h\"\r\n"),
              (std::vector<std::string>{"a,\"b\n\nc\"\"\"", "d \"e\nf\" g", "\"h\""}));
    // A quote inside a cell (not at its start) opens nothing.
    EXPECT_EQ(SplitIntoRows("5\" pipe;1\r\n2;3"), (std::vector<std::string>{"5\" pipe;1", "2;3"}));
    EXPECT_EQ(SplitIntoRows("1;2\r\n3;\"4\r\n\r\n5;6\r\n"), (std::vector<std::string>{"1;2", "3;\"4\n\n5;6"}));
    EXPECT_TRUE(EndsInsideQuotes("3;\"4\n\n5;6"));
    EXPECT_FALSE(EndsInsideQuotes("3;\"4\"\"\"\n5\";6"));

    Converted r = convert("1;2\r\n3;\"4\r\n5;6\r\n");
    EXPECT_FALSE(r.result.matrix);
    EXPECT_FALSE(r.result.ok);
    EXPECT_EQ(r.result.unclosedQuoteRow, 1);
    EXPECT_EQ(r.state.errorText, "Errors\r\nRow # 2 opens a value in double quotes that no quote closes.");
    EXPECT_EQ(UnclosedQuoteText(2, "3;\"4\n5;6\n"),
              "Line 2 (3;\"4) opens a value in double quotes that no quote closes.");
}

// The Unicode minus (U+2212, UTF-8 E2 88 92) is a "-" where a digit, "." or "," follows it, anywhere in a line and
// however many the line holds; elsewhere (at the line's end, before a blank, a letter or another such sign, or a
// sign cut short) its bytes stay as written. A row of thousands of such values reads as its twin written with "-".
TEST(SplitIntoRows, AUnicodeMinusBeforeANumberIsAMinusSign) {
    const std::string minus = "\xe2\x88\x92", head = minus.substr(0, 2), tail = minus.substr(1);
    const std::pair<std::string, std::string> cases[] = {
        {"0;" + minus + "0,04;" + minus + ".5;" + minus + ",5", "0;-0,04;-.5;-,5"},
        {minus + "1;" + minus + "2", "-1;-2"},
        {"1" + minus + "2", "1-2"},
        {"0;5" + minus, "0;5" + minus},
        {"0;" + minus + " 5;" + minus + "x;" + minus + minus + "5", "0;" + minus + " 5;" + minus + "x;" + minus + "-5"},
        {"0;" + head + "5;" + tail + "5", "0;" + head + "5;" + tail + "5"},
    };
    for (const auto& [line, row] : cases)
        EXPECT_EQ(SplitIntoRows(line + "\r\n"), std::vector<std::string>{row}) << line;
    std::string row = "0", twin = "0";
    for (int k = 0; k < 5000; ++k) {
        row += ";" + minus + std::to_string(k) + ",5";
        twin += ";-" + std::to_string(k) + ",5";
    }
    EXPECT_EQ(SplitIntoRows(row + "\r\n1;2\r\n"), (std::vector<std::string>{twin, "1;2"}));
}

// A comma file with one line in semicolons and decimal commas: no row of it is read with that line's separator
// (which would leave every other row a single non-numeric value); the text is refused naming that line.
TEST(FormNumMatrix, OneLineInAnotherSeparatorIsRefusedNotZeroFilled) {
    std::string text;
    for (int t = 0; t < 20; ++t)
        text += t == 7 ? "14,0;60,00;1039,00\r\n" : std::to_string(2 * t) + ".0,60.00,1039.00\r\n";
    for (const NumberLocale& locale : {NumberLocale{'.', ','}, NumberLocale{',', '.'}}) {
        ConversionState state;
        const MatrixResult r = FormNumMatrix(text, state, Options{false, 1, 1, locale, std::nullopt}, nullptr);
        EXPECT_FALSE(r.matrix);
        EXPECT_EQ(r.contradictingRow, 7);
        EXPECT_EQ(state.replaced, 0);
    }
}

// A contradicting text is not converted: no matrix, the row in the error text and in the result.
TEST(FormNumMatrix, RefusesRowsThatContradictEachOther) {
    Converted r = convert("0;1.525;30\r\n1;1,5;30\r\n", 0, 0);
    EXPECT_FALSE(r.result.matrix);
    EXPECT_FALSE(r.result.ok);
    EXPECT_EQ(r.result.contradictingRow, 1);
    EXPECT_EQ(r.state.errorText, "Errors\r\nRow # 1 writes its numbers in a form that contradicts the other rows.");
    EXPECT_EQ(ContradictionText("The text", 2, std::string(70, '7')),
              "The text writes its numbers in forms that contradict each other.\n\nLine 2 (" + std::string(60, '7') +
                  "...) does not read with the decimal mark and the column separator of the other lines.");
}

// "HH:MM:SS" of a second of the day.
std::string clock(int s) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    return buf;
}

// Stamps every 2 s read as exactly 0, 2, 4, ... seconds, whatever their form and however far their dates lie
// from 1900 (a day count there keeps only some microseconds of a second). German dates read on a German desktop.
TEST(FormNumMatrix, EvenlyStampedRowsStayEvenlySpaced) {
    const NumberLocale english{'.', ','}, german{',', '.'};
    constexpr int kStart = 8 * 3600 + 59 * 60; // 08:59:00
    // The 12-hour clock of the US forms: "8:59:00 AM".
    auto usClock = [](int s) {
        const int h = s / 3600 % 12 == 0 ? 12 : s / 3600 % 12;
        return std::to_string(h) + clock(s).substr(2) + (s < 12 * 3600 ? " AM" : " PM");
    };
    // Summer time begins at 01:00 UTC on 29 March 2026: local 01:59:58 +01:00 is followed by 03:00:00 +02:00.
    auto summerTime = [](int utc) {
        const bool summer = utc >= 3600;
        return "2026-03-29T" + clock(utc + (summer ? 7200 : 3600)) + (summer ? "+02:00" : "+01:00");
    };
    struct Case {
        const char* name;
        std::function<std::string(int)> stamp; // of a second of the day
        const char* separator;
        NumberLocale locale;
        int start;
    };
    const std::vector<Case> cases = {
        {"ISO in UTC with a fraction", [](int s) { return "2026-03-10T" + clock(s) + ".000Z"; }, ",", english, kStart},
        {"ISO with an offset", [](int s) { return "2026-03-10T" + clock(s) + "+01:00"; }, "\t", german, kStart},
        {"ISO across the start of summer time", summerTime, ";", german, 3600 - 300},
        {"German date and time", [](int s) { return "10.03.2026 " + clock(s); }, ";", german, kStart},
        {"German date with a two-digit year", [](int s) { return "10.03.26 " + clock(s); }, "\t", german, kStart},
        // German spreadsheets write a fraction of a second after a decimal comma.
        {"German date and time with a fraction", [](int s) { return "10.03.2026 " + clock(s) + ",250"; }, ";", german,
         kStart},
        {"US date and time", [&](int s) { return "3/10/2026 " + usClock(s); }, "\t", english, 11 * 3600 + 55 * 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        for (int k = 0; k < 300; ++k)
            text += c.stamp(c.start + 2 * k) + c.separator + (k < 10 ? "50" : "60") + c.separator + "30\r\n";
        ConversionState state;
        const MatrixResult r = FormNumMatrix(text, state, Options{false, 1, 1, c.locale, std::nullopt}, nullptr);
        ASSERT_TRUE(r.matrix) << state.errorText;
        EXPECT_TRUE(r.ok) << state.errorText;
        ASSERT_EQ(ColCount(r.matrix), 3);
        ASSERT_EQ(RowCount(r.matrix), 300);
        EXPECT_EQ(state.dateTimeColumn, 1);
        for (int k = 0; k < 300; ++k)
            ASSERT_EQ(r.matrix->at(k + 1, 1), 2.0 * k) << "row " << k + 1;
    }
    // A stamp's fraction is read as written: 0.1 s steps are 0.1 s within the rounding of the fraction alone.
    ConversionState state;
    const MatrixResult r =
        FormNumMatrix("2026-03-10T08:59:00.000Z,1\n2026-03-10T08:59:00.100Z,2\n2026-03-10T08:59:00.300Z,3\n", state,
                      Options{}, nullptr);
    ASSERT_TRUE(r.matrix);
    EXPECT_NEAR(r.matrix->at(2, 1), 0.1, 1e-15);
    EXPECT_NEAR(r.matrix->at(3, 1), 0.3, 1e-15);
}

// German dates ("dd.mm.yyyy", "dd.mm.yy") are stamps on every desktop (no number has two points); a two-digit
// year from 00 to 29 lies in 2000-2029, from 30 on in the 1900s.
TEST(ParseDateTime, DottedDatesOnEveryDesktop) {
    EXPECT_EQ(ParseDateTime("10.03.2026"), ParseDateTime("2026-03-10"));
    EXPECT_EQ(ParseDateTime("10.03.26 08:59:00"), ParseDateTime("2026-03-10 08:59:00"));
    EXPECT_EQ(ParseDateTime("1.3.99"), ParseDateTime("1999-03-01"));
    EXPECT_EQ(ParseDateTime("29.02.2024 23:59:59"), ParseDateTime("2024-02-29 23:59:59"));
    EXPECT_EQ(ParseDateTime("12/01/2003"), 37954.0);
    for (const char* bad : {"31.02.2026", "10.13.2026", "10.03.202", "10.03.20261", "10.03", "10.03.2026T08:59:00"})
        EXPECT_FALSE(ParseDateTime(bad)) << bad;

    // The fraction of a second after a decimal comma where "," is the text's decimal mark, or after a point.
    const double second = 1.0 / 86400;
    for (const char* quarter : {"10.03.2026 08:59:00,250", "10.03.2026 08:59:00.250", "08:59:00,25"}) {
        ASSERT_TRUE(ParseDateTime(quarter, ',')) << quarter;
        EXPECT_NEAR(
            *ParseDateTime(quarter, ',') -
                *ParseDateTime(std::string_view(quarter).substr(0, std::string_view(quarter).find_last_of(",.")), ','),
            0.25 * second, 1e-11)
            << quarter;
    }
    // Not where "," is no decimal mark, nor a comma without digits after it.
    EXPECT_FALSE(ParseDateTime("2026-03-10 08:59:00,250"));
    EXPECT_FALSE(ParseDateTime("10.03.2026 08:59:00,250"));
    EXPECT_FALSE(ParseDateTime("10.03.2026 08:59:00,", ','));
}

// ISO stamps: "T" or a blank between date and time, a fraction, and a zone that is taken off, so that the day
// counts are UTC: a file that moves its offset mid-way (summer time) stays in order and in step.
TEST(ParseDateTime, IsoStampsWithFractionsAndZones) {
    const double day = ParseDateTime("2024-03-10").value();
    const double half = 23.5 / 24;
    for (const char* utc :
         {"2024-03-10T23:30:00Z", "2024-03-10T23:30:00.000Z", "2024-03-10 23:30:00Z", "2024-03-11T00:30:00+01:00",
          "2024-03-11T00:30:00+0100", "2024-03-10T18:30:00-05:00", "2024-03-11 00:30:00.000+01:00"})
        EXPECT_NEAR(ParseDateTime(utc).value_or(0), day + half, 1e-10) << utc; // the day count's last digits
    EXPECT_NEAR(*ParseDateTime("2024-03-10T23:30:00.250Z") - (day + half), 0.25 / 86400, 1e-11);
    for (const char* bad : {"2024-03-10T23:30:00+1:00", "2024-03-10T23:30:00+01:", "2024-03-10T23:30:00Z1",
                            "2024-03-10T23:30:00+25:00", "23:30:00Z", "23:30:00+01:00", "2024-03-10T11:30:00 PMZ"})
        EXPECT_FALSE(ParseDateTime(bad)) << bad;

    // Summer time begins: 01:59:30 +01:00 and 03:00:00 +02:00 are 30 s apart.
    Converted r = convert("2024-03-31T01:59:30+01:00;1\n2024-03-31T03:00:00+02:00;2\n");
    ASSERT_TRUE(r.result.matrix);
    EXPECT_TRUE(r.result.ok) << r.state.errorText;
    EXPECT_NEAR(r.result.matrix->at(2, 1), 30.0, 1e-4);
}

TEST(ParseDateTime, AcceptsTheProgramsStampsOnly) {
    // Day counts from 1 January 1900 (day 0), worked out by hand: 2003-12-01 is 37954 days later.
    EXPECT_EQ(ParseDateTime("1/1/1900"), 0.0);
    EXPECT_EQ(ParseDateTime("12/01/2003"), 37954.0);
    EXPECT_EQ(ParseDateTime("2003-12-01"), 37954.0);
    EXPECT_EQ(ParseDateTime("3/1/2000"), 36584.0); // past a leap day of a 400-year leap year
    // Day first where the first field cannot be a month, or where the column reads so; two-digit years with a time.
    EXPECT_EQ(ParseDateTime("13/1/2003"), ParseDateTime("2003-01-13"));
    EXPECT_EQ(ParseDateTime("24/07/2020 21:00:00"), ParseDateTime("2020-07-24 21:00:00"));
    EXPECT_EQ(ParseDateTime("10/10/19 11:00:00 AM"), ParseDateTime("2019-10-10 11:00:00"));
    EXPECT_EQ(ParseDateTime("8/21/13 1:35:31 PM"), ParseDateTime("2013-08-21 13:35:31"));
    EXPECT_EQ(ParseDateTime("24/07/20 21:00:00"), ParseDateTime("2020-07-24 21:00:00"));
    EXPECT_EQ(ParseDateTime("1/2/30 00:00"), ParseDateTime("1930-01-02"));
    EXPECT_EQ(ParseStamp("09/03/2026 23:59", '.', nullptr, DateOrder::DayFirst)->day, ParseStamp("2026-03-09")->day);
    EXPECT_EQ(ParseStamp("09/13/2026", '.', nullptr, DateOrder::DayFirst)->day, ParseStamp("2026-09-13")->day);
    // Year first only with two-digit years, where the column reads so.
    EXPECT_EQ(ParseStamp("24/07/20 21:00", '.', nullptr, DateOrder::YearFirst)->day, ParseStamp("2024-07-20")->day);
    EXPECT_EQ(ParseStamp("09/12/31 21:00", '.', nullptr, DateOrder::YearFirst)->day, ParseStamp("2009-12-31")->day);
    EXPECT_EQ(ParseStamp("24/07/2020", '.', nullptr, DateOrder::YearFirst)->day, ParseStamp("2020-07-24")->day);
    // A two-digit-year date that reads no other way reads year first.
    EXPECT_EQ(ParseStamp("95/07/20 10:00")->day, ParseStamp("1995-07-20")->day);
    EXPECT_EQ(ParseStamp("00/01/01 00:00")->day, ParseStamp("2000-01-01")->day);
    EXPECT_EQ(ParseDateTime("12:00"), 0.5);
    EXPECT_EQ(ParseDateTime("12:00 AM"), 0.0);
    EXPECT_EQ(ParseDateTime("6:00:00pm"), 0.75);
    EXPECT_NEAR(*ParseDateTime("0:00:00.5"), 0.5 / 86400, 1e-15);
    // The ISO form joined by "T" reads as its blank-joined form.
    ASSERT_TRUE(ParseDateTime("2026-03-01T10:00:00"));
    EXPECT_EQ(ParseDateTime("2026-03-01T10:00:00"), ParseDateTime("2026-03-01 10:00:00"));
    EXPECT_EQ(*ParseDateTime("2026-03-01T10:00:00"), ParseDateTime("2026-03-01").value() + 10.0 / 24);
    for (const char* bad : {"", "10", "10:0", "24:00", "13:00 PM", "0:00 AM", "10:60", "2/30/2003", "13/13/2003",
                            "1/1/03", "3/4/5", "1/2/25 open", "2003-1-1x", "10:00 XM", "10:00:00 AM PM", "AM",
                            "12/01/2003  10:00", "12/01/2003T10:00", "2026-03-01t10:00"})
        EXPECT_FALSE(ParseDateTime(bad)) << bad;
}

// A stamp read in one form is the same day and second as its ISO twin.
void expectSameStamp(std::string_view text, std::string_view iso, const MonthNames* months = nullptr) {
    const std::optional<Stamp> read = ParseStamp(text, '.', months);
    const std::optional<Stamp> twin = ParseStamp(iso);
    ASSERT_TRUE(twin) << iso;
    ASSERT_TRUE(read) << text;
    EXPECT_TRUE(read->dated) << text;
    EXPECT_EQ(read->day, twin->day) << text;
    EXPECT_EQ(read->second, twin->second) << text;
    EXPECT_EQ(read->fraction, twin->fraction) << text;
}

// Dates with the month as an English name: "-", "/", "." or a blank between day, month and year (the same both
// times), two- or four-digit years, with or without a time; on every desktop.
TEST(ParseStamp, DayMonthNameYearReadsAsItsIsoTwin) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"10-Mar-2026 08:59:05", "2026-03-10 08:59:05"},
        {"10-Mar-26 08:59:05", "2026-03-10 08:59:05"},
        {"10/MAR/2026", "2026-03-10"},
        {"10 March 2026 08:59", "2026-03-10 08:59"},
        {"10 Mar 2026 08:59:05", "2026-03-10 08:59:05"},
        {"10-mar-2026", "2026-03-10"},
        {"10.Mar.26", "2026-03-10"},
        {"1/Mar/26", "2026-03-01"},
        {"10. Mar 2026", "2026-03-10"},
        {"10 Mar. 2026 6:58:24 PM", "2026-03-10 18:58:24"},
        {"5-Sept-2026", "2026-09-05"},
        {"5 sept. 2026", "2026-09-05"},
        {"10-Mar-2026 08:59:05.250", "2026-03-10 08:59:05.250"},
        {"10-Mar-2026\t08:59:05", "2026-03-10 08:59:05"},
        {"29-Feb-2024 23:59:59", "2024-02-29 23:59:59"},
        {"31-Dec-29", "2029-12-31"},
        {"1-Jan-30", "1930-01-01"},
        {"01-Jan-1900", "1900-01-01"},
        {"10-Mar-2026 08:59:05+01:00", "2026-03-10T07:59:05Z"},
    };
    for (const auto& [text, iso] : cases)
        expectSameStamp(text, iso);
}

TEST(ParseStamp, EveryEnglishMonthShortAndFullInAnyCase) {
    const char* names[12] = {"January", "February", "March",     "April",   "May",      "June",
                             "July",    "August",   "September", "October", "November", "December"};
    auto upper = [](std::string s) {
        for (char& ch : s)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return s;
    };
    auto lower = [](std::string s) {
        for (char& ch : s)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return s;
    };
    for (int m = 1; m <= 12; ++m) {
        const std::string full = names[m - 1];
        const std::string iso = "2026-" + std::string(m < 10 ? "0" : "") + std::to_string(m) + "-28 12:00:00";
        for (const std::string& name : {full, full.substr(0, 3)})
            for (const std::string& written :
                 {name, upper(name), lower(name), std::string(1, name[0]) + upper(name.substr(1))})
                expectSameStamp("28-" + written + "-2026 12:00:00", iso);
    }
}

// The desktop's own month names (here German, in Latin-1), long and short, a short one with or without its ".";
// without them only the English names read.
TEST(ParseStamp, TheDesktopsMonthNames) {
    MonthNames german;
    german.full = {"Januar", "Februar", "M\xe4rz",   "April",   "Mai",      "Juni",
                   "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    german.abbreviated = {"Jan.", "Feb.", "M\xe4r.", "Apr.", "Mai",  "Jun.",
                          "Jul.", "Aug.", "Sep.",    "Okt.", "Nov.", "Dez."};
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"10. M\xe4rz 2026 08:59:05", "2026-03-10 08:59:05"},
        {"10.M\xc4RZ.2026", "2026-03-10"},
        {"10-m\xe4r-26", "2026-03-10"},
        {"10 M\xe4r. 2026", "2026-03-10"},
        {"10/M\xe4r./2026", "2026-03-10"},
        {"1-Januar-2026", "2026-01-01"},
        {"1. Jan. 2026", "2026-01-01"},
        {"28 Februar 26", "2026-02-28"},
        {"28.Feb.26", "2026-02-28"},
        {"1. Mai 2026", "2026-05-01"},
        {"1 Mai. 2026", "2026-05-01"},
        {"10 Juni 2026", "2026-06-10"},
        {"10-Jun-2026", "2026-06-10"},
        {"10. Juli 2026", "2026-07-10"},
        {"10 Jul. 2026", "2026-07-10"},
        {"3. Oktober 2026", "2026-10-03"},
        {"3-OKT-2026", "2026-10-03"},
        {"24.Dezember.2026", "2026-12-24"},
        {"24 Dez. 2026", "2026-12-24"},
        {"10-Mar-2026", "2026-03-10"}, // English names still read
    };
    for (const auto& [text, iso] : cases)
        expectSameStamp(text, iso, &german);
    for (const char* englishOnly : {"10. M\xe4rz 2026", "3-Okt-2026", "24 Dezember 2026"}) {
        EXPECT_FALSE(ParseStamp(englishOnly)) << englishOnly;
        EXPECT_TRUE(ParseStamp(englishOnly, ',', &german)) << englishOnly;
    }
    for (const char* bad : {"10-M\xe4rzen-2026", "10-M\xe4-2026", "10.Okt..2026", "31. Juni 2026", "M\xe4rz"})
        EXPECT_FALSE(ParseStamp(bad, ',', &german)) << bad;
    // The locale hands the names through.
    const NumberLocale locale{',', '.', &german};
    EXPECT_TRUE(ParseDateTime("10. M\xe4rz 2026", locale.decimal, locale.months));
    // The desktop's names as its platform gives them (the short "M\xe4rz", "Sept."): spreadsheets write the first three
    // letters of the full name, and files in UTF-8 spell the accented letters in two bytes.
    MonthNames platform = german;
    platform.abbreviated = {"Jan.", "Feb.", "M\xe4rz", "Apr.", "Mai",  "Juni",
                            "Juli", "Aug.", "Sept.",   "Okt.", "Nov.", "Dez."};
    for (const auto& [text, iso] :
         std::vector<std::pair<std::string, std::string>>{{"10-M\xe4r-2026 08:59:05", "2026-03-10 08:59:05"},
                                                          {"10-Sep-2026", "2026-09-10"},
                                                          {"10-Dez-26", "2026-12-10"},
                                                          {"10-M\xc3\xa4r-2026 08:59:05", "2026-03-10 08:59:05"},
                                                          {"10. M\xc3\xa4rz 2026", "2026-03-10"},
                                                          {"10 Okt. 2026", "2026-10-10"}}) {
        SCOPED_TRACE(text);
        expectSameStamp(text, iso, &platform);
    }
    EXPECT_FALSE(ParseStamp("10-M\xc3\xa4r-2026"));
}

// A spreadsheet's default export "YYYY/MM/DD" and the zone words "UTC" and "GMT" read as "Z".
TEST(ParseStamp, YearFirstWithSlashesAndUtcWords) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"2026/03/14 09:30:00", "2026-03-14 09:30:00"},
        {"2026/3/4", "2026-03-04"},
        {"2026/03/14 09:30:00.5", "2026-03-14 09:30:00.5"},
        {"2026-03-10 08:59:05 UTC", "2026-03-10T08:59:05Z"},
        {"2026-03-10 08:59:05UTC", "2026-03-10T08:59:05Z"},
        {"2026-03-10T08:59:05 GMT", "2026-03-10T08:59:05Z"},
        {"2026-03-10 08:59:05.125 utc", "2026-03-10T08:59:05.125Z"},
        {"10-Mar-2026 08:59:05 UTC", "2026-03-10T08:59:05Z"},
        {"10.03.2026 08:59:05 GMT", "2026-03-10T08:59:05Z"},
        {"2026/03/14 09:30 Gmt", "2026-03-14T09:30:00Z"},
    };
    for (const auto& [text, iso] : cases)
        expectSameStamp(text, iso);
    for (const char* bad :
         {"2026/03-14", "2026/02/30", "2026/13/01", "2026/03/14T09:30:00", "26/03/14", "08:59:05 UTC", "2026-03-10 UTC",
          "2026-03-10 08:59:05  UTC", "2026-03-10 08:59:05;UTC", "2026-03-10 08:59:05 UTC+1",
          "2026-03-10 08:59:05 UTCZ", "2026-03-10 08:59:05 MEZ", "2026-03-10 08:59:05 CET", "10.03.2026 08:59:05 EST",
          "2026-03-10 24:00:00 UTC", "2026-03-10 08:59:05 AM UTC"})
        EXPECT_FALSE(ParseStamp(bad)) << bad;
}

// What is no date stays no stamp: numbers, a date's pieces alone, a name that is no month, a day the month lacks,
// joiners that differ.
TEST(ParseStamp, RefusesWhatIsNoDate) {
    for (const char* bad : {"10",
                            "10.5",
                            "1.2.3",
                            "Mar",
                            "March",
                            "10 Mar",
                            "10-Mar",
                            "Mar 2026",
                            "Mar-10-2026",
                            "10-Foo-2026",
                            "31-Feb-2026",
                            "29-Feb-2026",
                            "31 April 2026",
                            "10-Marc-2026",
                            "10-Mars-2026",
                            "10-Mar/2026",
                            "10 Mar-2026",
                            "10.Mar 2026",
                            "10--Mar-2026",
                            "10-Mar-202",
                            "10-Mar-20261",
                            "10Mar2026",
                            "10-Mar-1899",
                            "100-Mar-2026",
                            "10-March.-2026",
                            "10-Mar-2026T08:59:05",
                            "10-Mar-2026 08:59:05 MEZ",
                            "10-Mar-2026 25:00"})
        EXPECT_FALSE(ParseStamp(bad)) << bad;
}

// Stamps whose day is known read as elapsed time over midnight, months, years and a leap day.
TEST(ParseStamp, DatedFormsCountSecondsOverMidnightAndDays) {
    struct Case {
        const char* from;
        const char* to;
        double seconds;
    };
    const std::vector<Case> cases = {
        {"10-Mar-2026 23:59:30", "11-Mar-2026 00:00:30", 60},
        {"31-Dec-25 23:00:00", "1-Jan-26 01:00:00", 7200},
        {"28 Feb 2024 12:00", "1 Mar 2024 12:00", 2 * 86400},
        {"2026/02/28 12:00:00", "2026/03/01 12:00:00", 86400},
        {"2026-03-10 23:59:59 UTC", "2026-03-11T00:00:01Z", 2},
        {"10-Mar-2026 11:59:59 PM", "2026-03-11 00:00:00.5 GMT", 1.5},
        {"31-Dec-99", "1-Jan-00", 86400},
        {"1-Jan-30", "1 January 2000", 25567 * 86400.0}, // 70 years, 17 leap days
    };
    for (const Case& c : cases) {
        const std::optional<Stamp> from = ParseStamp(c.from), to = ParseStamp(c.to);
        ASSERT_TRUE(from && to) << c.from << " / " << c.to;
        EXPECT_EQ(SecondsBetween(*from, *to), c.seconds) << c.from << " / " << c.to;
    }
}

// In a file, the new forms become seconds from the first stamp as the ISO form does, over midnight and a day.
TEST(FormNumMatrix, NamedMonthSlashedAndUtcStampsReadAsIsoStamps) {
    const std::vector<std::vector<std::string>> forms = {
        {"2026-03-10 23:59:30", "2026-03-11 00:00:30", "2026-03-12 00:00:30"},
        {"10-Mar-2026 23:59:30", "11-Mar-2026 00:00:30", "12-Mar-2026 00:00:30"},
        {"10-MAR-26 23:59:30", "11-MAR-26 00:00:30", "12-MAR-26 00:00:30"},
        {"2026/03/10 23:59:30", "2026/03/11 00:00:30", "2026/03/12 00:00:30"},
        {"2026-03-10 23:59:30 UTC", "2026-03-11 00:00:30 UTC", "2026-03-12 00:00:30 UTC"},
    };
    for (const std::string separator : {",", ";", "\t"})
        for (const auto& stamps : forms) {
            SCOPED_TRACE(stamps[0] + " | " + separator);
            std::string text;
            for (std::size_t k = 0; k < stamps.size(); ++k)
                text += stamps[k] + separator + std::to_string(k + 1) + "\n";
            const Converted r = convert(text);
            ASSERT_TRUE(r.result.matrix) << r.state.errorText;
            EXPECT_TRUE(r.result.ok) << r.state.errorText;
            EXPECT_EQ(r.state.dateTimeColumn, 1);
            EXPECT_EQ(r.rows(), (Rows{{0, 1}, {60, 2}, {86460, 3}}));
        }
}

TEST(AddLine, KeepsTheTextWithinItsLimit) {
    std::string text;
    AddLine(text, "first", 12);
    EXPECT_EQ(text, "first");
    AddLine(text, "second", 12); // 5 + 6 <= 12: the line end is not counted
    EXPECT_EQ(text, "first\r\nsecond");
    AddLine(text, "x", 12); // 13 + 1 > 12: dropped
    EXPECT_EQ(text, "first\r\nsecond");
    EXPECT_EQ(signedNumber(3), " 3");
    EXPECT_EQ(signedNumber(0), " 0");
    EXPECT_EQ(signedNumber(-3), "-3");
}

TEST(Separators, FindTheEarliestPosition) {
    EXPECT_EQ(FindColSeparator("12;3 4"), 3u);
    EXPECT_EQ(FindColSeparator("123"), 0u);
    EXPECT_EQ(FindRowSeparator("ab\r\ncd"), 3u);
    EXPECT_EQ(FindRowSeparator("ab\ncd\r"), 3u);
    EXPECT_EQ(FindSeparator("abc", {}), 0u);
    EXPECT_EQ(SplitIntoRows("a\r\n\r\nb\rc\n"), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(FormNumMatrix, StoresNoValueBeyondTheFixedStoreButCountsEverything) {
    std::string wide;
    for (int j = 1; j <= 40; ++j)
        wide += numtext::shortest(j) + "\t";
    const Converted r = convert(wide + "\n" + wide);
    ASSERT_TRUE(r.result.matrix);
    EXPECT_EQ(ColCount(r.result.matrix), 40);
    EXPECT_EQ(r.result.matrix->at(2, 35), 35.0);
    EXPECT_EQ(r.result.matrix->at(2, 36), 0.0); // counted, not stored
}

} // namespace
} // namespace corvane::StringProcessor
