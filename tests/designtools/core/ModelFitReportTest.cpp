// The model fit report's text, compared line by line with reports typed from the file's layout.
#include "ModelFitReport.h"
#include "ControllerTunings.h"
#include "ProgramState.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace corvane {
namespace {

// A line of 78 dashes. The expected texts use it both as a line of its own in the lists and
// spliced into a longer search string.
const std::string kDivider(78, '-');

// Puts CR LF after each line, the last one included, so an empty string in a list stands for an
// empty line and the result ends with a line break, as the report's text does.
std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines)
        s += l + "\r\n";
    return s;
}

// Three data rows (minutes): time, CO, PV and the two fits' responses.
void storeData() {
    // The tests and the report work on the one state that designTools() hands out. Only the title,
    // the row count and fifteen data cells are written here; units, model order, fit results and
    // SpecifySampleTime keep whatever they held before.
    DesignToolsState& d = designTools();
    d.DataFileTitle = "step.txt";
    d.NumDataRows = 3;
    // From the second row on, PV and the two responses differ (20.5, 20.4 and 19.5), so a report
    // that prints the wrong column fails the comparison. The first row alone would not show it for
    // the first fit, where both are 20.
    const double rows[3][5] = {{0, 50, 20, 20, 19}, {1, 60, 20.5, 20.4, 19.5}, {2, 60, 21.25, 21.1, 20.75}};
    // The state's table counts rows and columns from 1 and the array from 0: rows[2][4], which is
    // 20.75, goes to DesignData(3, 5).
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 5; ++c)
            d.DesignData(i + 1, c + 1) = rows[i][c];
}

// Stores the parameters of one fit for a model code and makes that code the current model. Column
// 1 of the code's row marks it as fitted and column 3 says which of the two fits is shown. Columns
// past the end of p are not cleared, so a shorter list leaves older values behind it.
void storeFit(int code, std::vector<double> p, int shown = 1) {
    DesignToolsState& d = designTools();
    d.ModelOrder = static_cast<short>(code);
    d.FitResults(code, 1) = 1;
    d.FitResults(code, 3) = shown;
    // The first fit's parameters start at column 5, the second's at column 11. With shown 2, {3,
    // 4, 5} lands in columns 11 to 13 and leaves the first fit's columns 5 to 7 as they were.
    const int base = shown == 2 ? 11 : 5;
    for (std::size_t i = 0; i < p.size(); ++i)
        d.FitResults(code, base + static_cast<int>(i)) = p[i];
}

// Expected lines of the data part for the rows of storeData. The argument is the data column that
// should appear under "Model": 4 for the first fit, 5 for the second, 3 for the process variable
// itself. The number texts are literals, so the formatter is not checked against itself.
std::vector<std::string> dataSection(int modelColumn) {
    std::vector<std::string> v{
        "", "", "\t\t\tProcess Data", "", "Time\t\tManipulated\tProcess\t\tModel", "\t\tVariable\tVariable\tResponse",
        ""};
    // One line per choice of column, in the order 4, 5, 3; within a line, one text per data row.
    const char* model[3][3] = {{"20.0", "20.4", "21.1"}, {"19.0", "19.5", "20.75"}, {"20.0", "20.5", "21.25"}};
    // Any argument other than 4 or 5 selects the last line, the process variable's values.
    const int m = modelColumn == 4 ? 0 : modelColumn == 5 ? 1 : 2;
    v.push_back(std::string("0.0\t\t50.0\t\t20.0\t\t") + model[m][0]);
    v.push_back(std::string("1.00\t\t60.0\t\t20.5\t\t") + model[m][1]);
    v.push_back(std::string("2.00\t\t60.0\t\t21.25\t\t") + model[m][2]);
    // Becomes the empty line that closes the report.
    v.push_back("");
    return v;
}

// Covers the whole text of one report, spacing included. In the parameter list the gain is first,
// the time constant second and the dead time fifth: 2, 10 and 2; the two zeros between them do not
// appear.
TEST(ModelFitReport, FopdtReportMatchesTheTypedFile) {
    storeData();
    storeFit(2, {2, 10, 0, 0, 2});
    DesignToolsState& d = designTools();
    // The units differ on purpose: a computed sample time of 1 minute has to appear as 60.0
    // seconds, while the time constants stay in minutes.
    d.DataTimeUnit = 1;   // minutes
    d.SampleTimeUnit = 0; // seconds
    // With 0 the sample time is computed, so the 1 passed to build below must not show up as the
    // sample time.
    d.SpecifySampleTime = 0;
    ControllerTunings::ClosedLoop tc;
    ASSERT_EQ(ControllerTunings::compute(d, 0, tc), ControllerTunings::Outcome::Computed);

    const ModelFitReport::Result r = ModelFitReport::build(d, "First Order Plus Dead Time (FOPDT)", 1);
    ASSERT_EQ(r.status, ModelFitReport::Status::Built);
    // The tunings can be checked by hand with gain 2, time constant 10 and dead time 2. A
    // closed-loop time constant of 1.6 gives the standard PI gain 10 / (2 * (1.6 + 2)) = 1.39, and
    // 8 gives the conservative 10 / (2 * (8 + 2)) = 0.50. The uneven blanks are part of the
    // expected text: the first PI reset time has three after the equals sign, the others two.
    std::vector<std::string> lines{
        "File Name: step.txt",
        "",
        "Model: First Order Plus Dead Time (FOPDT)",
        "",
        "Model Parameters: ",
        "\tProcess Gain = 2.00",
        "\tOverall Time Constant = 10.0",
        "\tDead Time = 2.00",
        "",
        "Controller Tuning: ",
        kDivider,
        "P-Only:",
        "\tITAE (IMC Not Defined for P-Only): ",
        "\t\tGain = 0.7184",
        kDivider,
        "PI:",
        "\tStandard IMC : \t\t\t\tConservative IMC : ",
        "\t\tGain = 1.39\t\t\t\tGain = 0.50",
        "\t\tReset Time =   10.0\t\t\tReset Time =  10.0",
        kDivider,
        "PID Ideal:",
        "\tStandard IMC : \t\t\t\tConservative IMC : ",
        "\t\tGain = 2.12\t\t\t\tGain = 0.6111",
        "\t\tReset Time =  11.0\t\t\tReset Time =  11.0",
        "\t\tDerivative Time = 0.9091\t\t\tDerivative Time = 0.9091",
        kDivider,
        "PID Interacting:",
        "\tStandard IMC : \t\t\t\tConservative IMC : ",
        "\t\tGain = 1.92\t\t\t\tGain = 0.5556",
        "\t\tReset Time =  10.0\t\t\tReset Time =  10.0",
        "\t\tDerivative Time = 1.00\t\t\tDerivative Time = 1.00",
        kDivider,
        "PID Ideal with Filter:",
        "\tStandard IMC : \t\t\t\tConservative IMC : ",
        "\t\tGain = 1.53\t\t\t\tGain = 0.55",
        "\t\tReset Time =  11.0\t\t\tReset Time =  11.0",
        "\t\tDerivative Time = 0.9091\t\t\tDerivative Time = 0.9091",
        "\t\tAlpha = 0.4889\t\t\t\tAlpha = 0.88",
        kDivider,
        "PID Interacting with Filter:",
        "\tStandard IMC : \t\t\t\tConservative IMC : ",
        "\t\tGain = 1.39\t\t\t\tGain = 0.50",
        "\t\tReset Time =  10.0\t\t\tReset Time =  10.0",
        "\t\tDerivative Time = 1.00\t\t\tDerivative Time = 1.00",
        "\t\tAlpha = 0.4444\t\t\t\tAlpha = 0.80",
        kDivider,
        "Dynamic Matrix Control:",
        "Sample time listed in seconds",
        "Data listed in minutes",
        "\t\tSample Time = 60.0",
        "\t\tModel Horizon = 53.0",
        "\t\tPrediction Horizon = 53.0",
        "\t\tControl Horizon = 13.0",
        "\t\tMove Suppression Coefficient = 161.2",
        kDivider,
    };
    // Column 4, because storeFit shows the first fit unless told otherwise.
    for (const std::string& l : dataSection(4))
        lines.push_back(l);
    EXPECT_EQ(r.text, joined(lines));
    // The sample time is left in the unit shown.
    EXPECT_EQ(d.TuningTable(1, 13), 60);
}

// Times that the shared formatter writes as whole numbers (from 1000 on) get the fewest decimals that tell
// neighbouring rows apart; times it tells apart keep its texts.
TEST(ModelFitReport, TimesKeepEnoughDigitsToTellRowsApart) {
    struct Case {
        const char* name;
        std::array<double, 3> time;
        std::array<const char*, 3> text;
    };
    // The repeated 1500 must not force more decimals: one decimal already separates it from
    // 1500.25. That value lies exactly halfway between two one-decimal texts and is expected to
    // round up to 1500.3.
    const Case cases[] = {
        {"time stamps half a second apart",
         {1.7e9, 1.7e9 + 0.5, 1.7e9 + 1},
         {"1700000000.0", "1700000000.5", "1700000001.0"}},
        {"whole seconds", {1.7e9, 1.7e9 + 1, 1.7e9 + 2}, {"1700000000", "1700000001", "1700000002"}},
        {"tenths past 1000", {1000.1, 1000.2, 1000.3}, {"1000.1", "1000.2", "1000.3"}},
        {"a repeated time stays alike", {1500, 1500, 1500.25}, {"1500.0", "1500.0", "1500.3"}},
        {"the formatter's own texts", {0, 1, 2}, {"0.0", "1.00", "2.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores all columns for each case before the loop below replaces the times alone.
        storeData();
        for (int i = 0; i < 3; ++i)
            designTools().DesignData(i + 1, 1) = c.time[static_cast<std::size_t>(i)];
        storeFit(1, {2, 10});
        const ModelFitReport::Result r = ModelFitReport::build(designTools(), "First Order", 1);
        ASSERT_EQ(r.status, ModelFitReport::Status::Built);
        // The heading's last word, its line end and the empty line after it lead straight to the
        // first data row.
        const std::size_t data = r.text.find("Response\r\n\r\n");
        // Stops the test here if the heading is missing, since adding to npos would wrap round to
        // a position near the start of the text.
        ASSERT_NE(data, std::string::npos);
        // 12 is the length of the search string: 8 letters and two CR LF pairs.
        std::size_t at = data + 12;
        for (int i = 0; i < 3; ++i) {
            // The time is the text up to the row's first tab. The search for CR LF below then
            // moves on to the start of the next row.
            const std::size_t tab = r.text.find('\t', at);
            EXPECT_EQ(r.text.substr(at, tab - at), c.text[static_cast<std::size_t>(i)]) << i;
            at = r.text.find("\r\n", at) + 2;
        }
        EXPECT_EQ(r.text.substr(at), "\r\n"); // one empty line ends the file
    }
}

TEST(ModelFitReport, ShortTuningPartsAndIntegratorGain) {
    storeData();
    // Code 4: no closing divider.
    storeFit(4, {2.5, 12.34, 0, 0, 3});
    // Gain, time constant and dead time sit at the same places in the list as for code 2, but no
    // tunings are expected. "Not Available" is followed directly by the two empty lines that open
    // the data part.
    ModelFitReport::Result r = ModelFitReport::build(designTools(), "SOPDT Integrating", 1);
    std::vector<std::string> lines{"File Name: step.txt",
                                   "",
                                   "Model: SOPDT Integrating",
                                   "",
                                   "Model Parameters: ",
                                   "\tProcess Gain = 2.50",
                                   "\tOverall Time Constant = 12.34",
                                   "\tDead Time = 3.00",
                                   "",
                                   "Controller Tuning: ",
                                   "Not Available"};
    for (const std::string& l : dataSection(4))
        lines.push_back(l);
    EXPECT_EQ(r.text, joined(lines));

    // Code 11: K / T1 in the precise format, then the divider.
    storeFit(11, {0.246, 20});
    // 0.246 / 20 = 0.0123, which two decimals would show as 0.01.
    r = ModelFitReport::build(designTools(), "First Order Integrating", 1);
    // Only this stretch of the text is compared. Of the three line ends after the divider, the
    // first ends the divider's own line and the other two are the empty lines before the data.
    EXPECT_NE(r.text.find("Model Parameters: \r\n\tIntegrator Gain, (Kp*) = 0.0123\r\n\r\nController Tuning: \r\n"
                          "Not Available\r\n" +
                          kDivider + "\r\n\r\n\r\n\t\t\tProcess Data"),
              std::string::npos)
        << r.text;

    // Code 10: the underdamped labels.
    storeFit(10, {1.5, 4, 0.5, 0, 1});
    r = ModelFitReport::build(designTools(), "SOPDT Underdamped", 1);
    // The dead time is again the fifth parameter. Its label has no blank before the equals sign,
    // and the comparison depends on that.
    EXPECT_NE(r.text.find("\tProcess Gain = 1.50\r\n\tNatural Period Of Oscillation = 4.00\r\n"
                          "\tDamping Factor = 0.50\r\n\tApparent Dead Time= 1.00\r\n"),
              std::string::npos)
        << r.text;
}

TEST(ModelFitReport, SecondFitShownAndNeverFitted) {
    storeData();
    // The nines are a decoy in the first fit's columns. The second call leaves them there and
    // switches the shown fit to 2, so a 9.00 in the report would mean that the wrong fit was read.
    storeFit(5, {9, 9, 9}, 1);
    storeFit(5, {3, 4, 5}, 2);
    ModelFitReport::Result r = ModelFitReport::build(designTools(), "Second Order Overdamped", 1);
    std::vector<std::string> lines{"File Name: step.txt",
                                   "",
                                   "Model: Second Order Overdamped",
                                   "",
                                   "Model Parameters: ",
                                   "\tProcess Gain = 3.00",
                                   "\tTime Constant 1= 4.00",
                                   "\tTime Constant 2= 5.00",
                                   "",
                                   "Controller Tuning: ",
                                   "Not Available",
                                   kDivider};
    for (const std::string& l : dataSection(5))
        lines.push_back(l);
    EXPECT_EQ(r.text, joined(lines));

    // A -1 in column 1 marks the model as never fitted, although its parameters are still stored.
    // The report then goes from the model's name straight to the data, with the process variable
    // repeated in the model column.
    designTools().FitResults(5, 1) = -1;
    r = ModelFitReport::build(designTools(), "Second Order Overdamped", 1);
    lines = {"File Name: step.txt", "", "Model: Second Order Overdamped", ""};
    for (const std::string& l : dataSection(3))
        lines.push_back(l);
    EXPECT_EQ(r.text, joined(lines));
}

TEST(ModelFitReport, UnitLinesAndSampleTimeConversion) {
    struct Case {
        double sampleUnit, dataUnit;
        std::vector<std::string> unitLines;
        const char* sampleTime; // computed sample time 1 in the data's unit
    } cases[] = {
        {0, 0, {"Sample time listed in seconds", "Data listed in seconds"}, "1.00"},
        {0, 2, {"Sample time listed in seconds", "Data listed in hours"}, "3600"},
        {1, 0, {"Sample time listed in minutes", "Data listed in seconds"}, "0.0167"},
        {1, 1, {"Sample time listed in minutes", "Data listed in minutes"}, "1.00"},
        {2, 1, {"Sample time listed in Hours", "Data listed in minutes"}, "0.0167"},
        {2, 2, {"Sample time listed in Hours", "Data listed in hours"}, "1.00"},
        {5, 1, {}, "1.00"},                                // no unit line, no conversion
        {1, 7, {"Sample time listed in minutes"}, "1.00"}, // only the first line
    };
    // The fit gives a sample time of 1 in the data's unit, whatever that unit is, and the report
    // shows it in the sample time's unit: 1 hour is 3600 seconds, and 1 second is 1 / 60 = 0.0167
    // minutes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sampleUnit * 10 + c.dataUnit);
        storeData();
        storeFit(2, {2, 10, 0, 0, 2});
        designTools().SampleTimeUnit = c.sampleUnit;
        designTools().DataTimeUnit = c.dataUnit;
        const ModelFitReport::Result r = ModelFitReport::build(designTools(), "FOPDT", 1);
        std::string expected = "Dynamic Matrix Control:\r\n";
        // With no unit lines, as for sample unit 5, the sample time must follow the heading
        // directly.
        for (const std::string& l : c.unitLines)
            expected += l + "\r\n";
        // The model horizon stays 53.0 in each case, because it counts samples and must not change
        // with the unit in which the sample time is shown.
        expected += std::string("\t\tSample Time = ") + c.sampleTime + "\r\n\t\tModel Horizon = 53.0\r\n";
        EXPECT_NE(r.text.find(expected), std::string::npos) << r.text;
    }
}

TEST(ModelFitReport, SpecifiedSampleTimeIsReadFromTheTypedValueEachTime) {
    storeData();
    storeFit(2, {2, 10, 0, 0, 2});
    DesignToolsState& d = designTools();
    d.DataTimeUnit = 1;
    d.SampleTimeUnit = 0;
    d.SpecifySampleTime = 1;
    // 30 s typed: the rule works on 0.5 minutes both times (a second report does not convert twice).
    for (int i = 0; i < 2; ++i) {
        // 30 seconds are 0.5 minutes, and 5 * 10 / 0.5 + 2 / 0.5 + 1 = 105 samples, against 53 for
        // the computed sample time of 1 minute.
        const ModelFitReport::Result r = ModelFitReport::build(d, "FOPDT", 30);
        EXPECT_NE(r.text.find("\t\tSample Time = 30.0\r\n\t\tModel Horizon = 105.0\r\n"), std::string::npos) << r.text;
        // The table keeps the value in the typed unit, 30 and not 0.5, after the first report as
        // well as the second.
        EXPECT_EQ(d.TuningTable(1, 13), 30);
    }
}

TEST(ModelFitReport, FailuresBuildNoText) {
    storeData();
    // The second parameter is 0 here and in the code 13 case below; both must be reported as a
    // division by zero.
    storeFit(12, {2, 0, 0, 0, 1});
    EXPECT_EQ(ModelFitReport::build(designTools(), "FOPDT Integrating", 1).status,
              ModelFitReport::Status::DivisionByZero);
    storeFit(13, {2, 0});
    EXPECT_EQ(ModelFitReport::build(designTools(), "First Order Integrating", 1).status,
              ModelFitReport::Status::DivisionByZero);
    // A usable fit again, so that the failure below can come only from the typed sample time of 0,
    // which counts because SpecifySampleTime is 1.
    storeFit(2, {2, 10, 0, 0, 2});
    designTools().SpecifySampleTime = 1;
    const ModelFitReport::Result r = ModelFitReport::build(designTools(), "FOPDT", 0);
    EXPECT_EQ(r.status, ModelFitReport::Status::SampleTimeNotPositive);
    EXPECT_TRUE(r.text.empty());
}

} // namespace
} // namespace corvane
