// Every refusal of a custom-process settings file tells the user where to look: the line of the file that holds
// the refused value (as the file writes it), under the file's own names, in a 2x2 file with the loop, process or
// block the line belongs to, and a value too long to read shortened.
#include "GeneralFunctions.h"
#include "SettingsExport.h"
#include "SettingsImport.h"
#include "SettingsStates.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace corvane {
namespace {

using namespace FileImportProcess;
using namespace test;

// The text with the first line after `after` that begins (blanks aside) with `begins` replaced by `line`; with
// `begins` empty, the first line of numbers (a table row) after `after`.
std::string withLine(const std::string& text, const std::string& after, const std::string& begins,
                     const std::string& line) {
    size_t start = text.find(after);
    EXPECT_NE(start, std::string::npos) << after;
    start = text.find('\n', start) + 1;
    while (start != 0 && start < text.size()) {
        const size_t end = text.find('\r', start);
        const std::string current = text.substr(start, end - start);
        const size_t first = current.find_first_not_of(' ');
        const bool match =
            first != std::string::npos &&
            (begins.empty() ? (current[first] == '-' || std::isdigit(static_cast<unsigned char>(current[first])))
                            : current.compare(first, begins.size(), begins) == 0);
        if (match)
            return text.substr(0, start) + line + text.substr(end);
        start = text.find('\n', start) + 1;
    }
    ADD_FAILURE() << "no line " << begins << " after " << after;
    return text;
}

struct Case {
    const char* what;
    bool twoByTwo;
    std::string after, begins, line; // the edit (withLine)
    ImportOutcome outcome;
    std::vector<std::string> named; // texts the message holds
};

TEST(SettingsRefusals, EachRefusalNamesItsLineAndPart) {
    // 1e308 as the messages show a value too long for its digits.
    const std::string huge = "1e+308";
    // A line longer than 80 characters whose 80th character takes two bytes: cut after that character.
    const std::string longLine = "E(n-2) = 1x " + std::string(67, 'a') + "\xC3\xA9\xC3\xA9 tail";
    const Case cases[] = {
        // The zeros and spans, each value and the order of minimum and maximum.
        {"CO minimum",
         false,
         "Zeros and Spans",
         "CO Minimum",
         "CO Minimum = -10000",
         ImportOutcome::Invalid,
         {"CO Minimum = -10000 lies outside its permitted range -9999 to 9999.",
          "The line \"CO Minimum = -10000\" is refused."}},
        {"CO maximum not above its minimum",
         false,
         "Zeros and Spans",
         "CO Maximum",
         "CO Maximum = -5",
         ImportOutcome::Invalid,
         {"CO Maximum = -5.00 must be greater than CO Minimum = 0.0.", "The line \"CO Maximum = -5\" is refused."}},
        {"D start-up 1e308",
         false,
         "Zeros and Spans",
         "D Startup",
         "D Startup = 1e308",
         ImportOutcome::Invalid,
         {"D Startup = " + huge + " lies outside", "The line \"D Startup = 1e308\" is refused."}},
        {"2x2 D2 maximum",
         true,
         "Zeros and Spans",
         "D2 Maximum",
         "D2 Maximum = 12000",
         ImportOutcome::Invalid,
         {"D2 Maximum = 12000", "The line \"D2 Maximum = 12000\" is refused."}},
        // Model tables: the row of the refused value.
        {"process gain 0",
         false,
         "Process Model Form",
         "",
         "20  0  10  2.5  0  -0.5  1.5",
         ImportOutcome::Invalid,
         {"A Value of Zero cannot be entered for the Process Gain.",
          "The line \"20  0  10  2.5  0  -0.5  1.5\" is refused."}},
        {"2x2 first time constant 0",
         true,
         "Interact CO2 to PV1 Model Form",
         "",
         "2.25  0  1.5  0.5  -0.5  0.5",
         ImportOutcome::Invalid,
         {"CO2 to PV1 First Process Time Constant = 0.0", "The line \"2.25  0  1.5  0.5  -0.5  0.5\" is refused."}},
        {"schedule gain below 0",
         false,
         "Adaptive PID Schedule",
         "",
         "20  -1  10  0  0.1",
         ImportOutcome::Invalid,
         {"Schedule Controller Gain (low level) = -1.00", "The line \"20  -1  10  0  0.1\" is refused."}},
        {"step-response dead time 2000",
         false,
         "Step Response Model",
         "",
         "2.5  10  2  0  0.5  2000",
         ImportOutcome::Invalid,
         {"Step Response Process Dead Time = 2000", "The line \"2.5  10  2  0  0.5  2000\" is refused."}},
        // A refused value with the digits that refuse it.
        {"step-response dead time 1000.01",
         false,
         "Step Response Model",
         "",
         "2.5  10  2  0  0.5  1000.01",
         ImportOutcome::Invalid,
         {"Step Response Process Dead Time = 1000.01 lies outside"}},
        {"step-response dead time 1000.5",
         false,
         "Step Response Model",
         "",
         "2.5  10  2  0  0.5  1000.5",
         ImportOutcome::Invalid,
         {"Step Response Process Dead Time = 1000.5 lies outside"}},
        // A value too long for its digits, with the digits that were written and not more.
        {"step-response dead time of twenty digits",
         false,
         "Step Response Model",
         "",
         "2.5  10  2  0  0.5  12345678901234567890",
         ImportOutcome::Invalid,
         {"Step Response Process Dead Time = 1.2345678901234567e+19 lies outside"}},
        // A table whose first row begins with a word: that row is named, under its own part.
        {"disturbance table row beginning with a word",
         false,
         "Disturbance Model Form",
         "",
         "x 0.75  30.0  0.50  5.00  1.25  2.00",
         ImportOutcome::NotANumber,
         {"The number on the line \"x 0.75  30.0  0.50  5.00  1.25  2.00\" cannot be read."}},
        {"2x2 schedule table row beginning with a word",
         true,
         "Process 1 Model Form",
         "",
         "PV 21.0  1.75  6.00  1.50  0.50  -0.25  0.50",
         ImportOutcome::NotANumber,
         {"The number on the line \"PV 21.0  1.75  6.00  1.50  0.50  -0.25  0.50\" under \"Process 1 Model Form\" "
          "cannot be read."}},
        // The file's own names.
        {"Y minimum below the PV range",
         false,
         "Dynamic Matrix Control",
         "Y Min",
         "Y Min = -500",
         ImportOutcome::Invalid,
         {"\nY Min = -500", "The line \"Y Min = -500\" is refused."}},
        // Values of one loop, process or block of a 2x2 file.
        {"2x2 controller 2 gain 1e308",
         true,
         "Controller 2",
         "Controller Gain",
         "Controller Gain = 1e308",
         ImportOutcome::Invalid,
         {"Controller 2 Controller Gain = " + huge, "The line \"Controller Gain = 1e308\" is refused."}},
        {"2x2 sampled-data sample time 0",
         true,
         "Discrete Sample Data Controller",
         "Sample Time",
         "Sample Time (time units) = 0",
         ImportOutcome::Invalid,
         {"Sampled Data Sample Time = 0.0", "The line \"Sample Time (time units) = 0\" is refused."}},
        {"2x2 controller 1 gain nan",
         true,
         "Controller 1",
         "Controller Gain",
         "Controller Gain = nan",
         ImportOutcome::NotANumber,
         {"The number on the line \"Controller Gain = nan\" under \"Controller 1\" cannot be read."}},
        {"2x2 controller 2 gain nan",
         true,
         "Controller 2",
         "Controller Gain",
         "Controller Gain = nan",
         ImportOutcome::NotANumber,
         {"The number on the line \"Controller Gain = nan\" under \"Controller 2\" cannot be read."}},
        {"2x2 controller 2 E(n-2)",
         true,
         "Controller 2",
         "E(n-2)",
         "E(n-2) = 1x",
         ImportOutcome::NotANumber,
         {"The number on the line \"E(n-2) = 1x\" under \"Controller 2\" cannot be read."}},
        {"2x2 controller 2 long line",
         true,
         "Controller 2",
         "E(n-2)",
         longLine,
         ImportOutcome::NotANumber,
         {"The number on the line \"" + longLine.substr(0, 81) + "...\" under \"Controller 2\" cannot be read."}},
        {"2x2 process 2 Y minimum",
         true,
         "\r\nProcess 2\r\n",
         "Y Min",
         "Y Min = y",
         ImportOutcome::NotANumber,
         {"The number on the line \"Y Min = y\" under \"Process 2\" cannot be read."}},
        {"2x2 model table",
         true,
         "Disturbance 2 Model Form",
         "",
         "4.25  1O  0.375  2  -1.5  0.5",
         ImportOutcome::NotANumber,
         {"The number on the line \"4.25  1O  0.375  2  -1.5  0.5\" under \"Disturbance 2 Model Form\" cannot be "
          "read."}},
        {"2x2 step-response table",
         true,
         "Int. CO1 to PV2",
         "",
         "4  2O  2  0.5  0.5  0.5",
         ImportOutcome::NotANumber,
         {"The number on the line \"4  2O  2  0.5  0.5  0.5\" under \"Int. CO1 to PV2\" cannot be read."}},
        // A table whose first row is deleted misses a row of its own, named by its title (and its part where the title
        // recurs): it is neither the next part's heading read for a number nor read on from the next part's table.
        {"first row deleted under Process Model Form",
         false,
         "Process Model Form",
         "",
         "",
         ImportOutcome::NotANumber,
         {"Error #13: Type mismatch\n\nA row of numbers is missing from the table under \"Process Model Form\"."}},
        {"first row deleted under Disturbance Model Form",
         false,
         "Disturbance Model Form",
         "",
         "",
         ImportOutcome::NotANumber,
         {"Error #13: Type mismatch\n\nA row of numbers is missing from the table under \"Disturbance Model Form\"."}},
        {"first row deleted under Adaptive PID Schedule",
         false,
         "Adaptive PID Schedule",
         "",
         "",
         ImportOutcome::NotANumber,
         {"Error #13: Type mismatch\n\nA row of numbers is missing from the table under \"Adaptive PID Schedule\"."}},
        {"first row deleted under Step Response Model",
         false,
         "Step Response Model",
         "",
         "",
         ImportOutcome::NotANumber,
         {"Error #13: Type mismatch\n\nA row of numbers is missing from the table under \"Step Response Model\"."}},
        {"2x2 first row deleted under Process 1 Model Form",
         true,
         "Process 1 Model Form",
         "",
         "",
         ImportOutcome::NotANumber,
         {"Error #13: Type mismatch\n\nA row of numbers is missing from the table under \"Process 1 Model Form\"."}},
        {"2x2 first row deleted under Interact CO1 to PV2 Model Form",
         true,
         "Interact CO1 to PV2 Model Form",
         "",
         "",
         ImportOutcome::NotANumber,
         {"Error #13: Type mismatch\n\nA row of numbers is missing from the table under \"Interact CO1 to PV2 Model "
          "Form\"."}},
        {"2x2 first row deleted under Disturbance 2 Model Form",
         true,
         "Disturbance 2 Model Form",
         "",
         "",
         ImportOutcome::NotANumber,
         {"Error #13: Type mismatch\n\nA row of numbers is missing from the table under \"Disturbance 2 Model "
          "Form\"."}},
        {"2x2 first row deleted under Controller 2-",
         true,
         "Controller 2-",
         "",
         "",
         ImportOutcome::NotANumber,
         {"Error #13: Type mismatch\n\nA row of numbers is missing from the table under \"Adaptive PID Schedule\" of "
          "\"Controller 2\"."}},
        {"2x2 first row deleted under Int. CO2 to PV1",
         true,
         "Int. CO2 to PV1",
         "",
         "",
         ImportOutcome::NotANumber,
         {"Error #13: Type mismatch\n\nA row of numbers is missing from the table under \"Int. CO2 to PV1\"."}},
        {"2x2 first row deleted under the step response of Process 2",
         true,
         "\r\nProcess 2\r\nUnder",
         "",
         "",
         ImportOutcome::NotANumber,
         {"Error #13: Type mismatch\n\nA row of numbers is missing from the table under \"Process 2\"."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.twoByTwo)
            richMimoState();
        else
            richSingleLoopState();
        const std::string text = c.twoByTwo ? VexloDataArchive::multiLoopSettingsText(1, 2, 1.5, 2.5, 3)
                                            : VexloDataArchive::singleLoopSettingsText(1, 2, 3);
        const ImportRecords base;
        const std::string edited = withLine(text, c.after, c.begins, c.line);
        const ImportResult r = c.twoByTwo ? ImportMultiLoopSettings(edited, PK::CustomMimo, base)
                                          : ImportSingleLoopSettings(edited, PK::CustomSiso, base);
        EXPECT_EQ(r.outcome, c.outcome) << r.reason;
        EXPECT_TRUE(r.records == base);
        const std::string message = importMessage(r, c.twoByTwo ? PK::CustomMimo : PK::CustomSiso);
        for (const std::string& n : c.named)
            EXPECT_NE(message.find(n), std::string::npos) << n << "\n" << message;
        EXPECT_EQ(message.find("1 Y Min"), std::string::npos) << message;
    }
}

} // namespace
} // namespace corvane
