// Text-to-matrix conversion: separators, line ends, non-numeric values, ragged rows, date/time stamps and
// the error text, each checked against values worked out by hand.
#include "StringProcessor.h"
#include "NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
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
    c.result = FormNumMatrix(text, c.state, Options{showMessages, firstRow, firstCol, {}},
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
        {"every separator", "1,2;3 4\t5", {{1, 2, 3, 4, 5}}},
        {"doubled blanks", "1  2", {{1, 2}}},
        {"leading blank", " 1 2", {{1, 2}}},
        {"trailing blank", "1 2 ", {{1, 2}}},
        {"mixed runs", "\t;1,, ;2\t\t", {{1, 2}}},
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

// The comma's role follows the user's locale by the test "1,525.53": a locale with a decimal point and a comma
// that groups digits splits at ","; a decimal-comma locale reads "," inside a number. Numbers are read in the
// locale; the program's own plain "." numbers read the same in every locale.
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
        {"the edge case, decimal point", english, "1,2;3 4\t5", {{1, 2, 3, 4, 5}}},
        {"the edge case, decimal comma", german, "1,2;3 4\t5", {{1.2, 3, 4, 5}}},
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
        {"10:00:00\n10:00:00", {0, 86400}},            // a repeated time of day is the next day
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

TEST(ParseDateTime, AcceptsTheProgramsStampsOnly) {
    // Day counts from 1 January 1900 (day 0), worked out by hand: 2003-12-01 is 37954 days later.
    EXPECT_EQ(ParseDateTime("1/1/1900"), 0.0);
    EXPECT_EQ(ParseDateTime("12/01/2003"), 37954.0);
    EXPECT_EQ(ParseDateTime("2003-12-01"), 37954.0);
    EXPECT_EQ(ParseDateTime("3/1/2000"), 36584.0); // past a leap day of a 400-year leap year
    EXPECT_EQ(ParseDateTime("12:00"), 0.5);
    EXPECT_EQ(ParseDateTime("12:00 AM"), 0.0);
    EXPECT_EQ(ParseDateTime("6:00:00pm"), 0.75);
    EXPECT_NEAR(*ParseDateTime("0:00:00.5"), 0.5 / 86400, 1e-15);
    // The ISO form joined by "T" reads as its blank-joined form.
    ASSERT_TRUE(ParseDateTime("2026-03-01T10:00:00"));
    EXPECT_EQ(ParseDateTime("2026-03-01T10:00:00"), ParseDateTime("2026-03-01 10:00:00"));
    EXPECT_EQ(*ParseDateTime("2026-03-01T10:00:00"), ParseDateTime("2026-03-01").value() + 10.0 / 24);
    for (const char* bad :
         {"", "10", "10:0", "24:00", "13:00 PM", "0:00 AM", "10:60", "2/30/2003", "13/1/2003", "1/1/03", "2003-1-1x",
          "10:00 XM", "10:00:00 AM PM", "AM", "12/01/2003  10:00", "12/01/2003T10:00", "2026-03-01t10:00"})
        EXPECT_FALSE(ParseDateTime(bad)) << bad;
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
