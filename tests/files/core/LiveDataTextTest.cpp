// Header blocks and rows of the live-data file against texts typed by hand from the file's layout: cells are
// right-aligned in their widths, lines end in CR LF, numbers as the magnitude patterns show them.
#include "Descriptions.h"
#include "FileTestHost.h"
#include "LiveData.h"
#include "ProcessKinds.h"
#include "SisoModelLayout.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// Returns a reference, so writing through it changes the shared state that the header and row
// functions read.
ProcessStateRecord& ps() { return run().ProcessState; }

// Setting a path is what turns recording on; without it WriteHeader appends nothing. With a
// MemoryAppender the path only serves as the key under which the text is kept, so no file is
// created.
void record(const char* path = "/data/run.dat") { shell().LiveDataPath = path; }

// The single-loop custom process: an integrating overdamped linear process of gain 0.05 and an underdamped
// schedule for the disturbance; a discrete sampled-data controller.
void customProcessSetUp(TestHost& host) {
    // The kind must be in place before the descriptions are built below, as it decides the time
    // unit and which models are described.
    ps().element(PS::ProcessKind) = 7;
    ps().element(PS::SampleTime) = 0.5;
    run().ProcessName = "Single Loop Custom Process";
    SisoModelRecord& r = controllers().StoredSisoModel;
    r.fill(0);
    constexpr int P = SM::ProcessChannel, D = SM::DisturbanceChannel;
    r(SM::FormRow, P) = 0; // overdamped linear
    r(SM::levelRow(SM::Low, SM::Gain), P) = 0.05;
    r(SM::levelRow(SM::Low, SM::Tau1), P) = 10;
    r(SM::levelRow(SM::Low, SM::DeadTime), P) = 2;
    r(SM::IntegratorRow, P) = 1;
    r(SM::FormRow, D) = 3; // underdamped schedule
    // Values for levels 1 to 3 in order; the arrays count from 0, hence the L - 1 in the loop.
    const double K[] = {1, 1.5, 2}, natural[] = {30, 40, 50}, damping[] = {0.5, 0.7, 0.9}, basis[] = {20, 50, 80};
    for (int L = SM::Low; L <= SM::High; ++L) {
        r(SM::levelRow(L, SM::Gain), D) = K[L - 1];
        r(SM::levelRow(L, SM::DeadTime), D) = 1;
        r(SM::levelRow(L, SM::NaturalPeriod), D) = natural[L - 1];
        r(SM::levelRow(L, SM::Damping), D) = damping[L - 1];
        // The level is the column here and the channel selects the row, unlike the parameter cells
        // above.
        r(SM::basisRow(D), L) = basis[L - 1];
    }
    // The header prints stored description texts, not the model record, so they have to be built
    // after the record is filled and before any header is requested.
    VexloFunctions::DescribeProcessModel(7);

    host.loop1.fill(0);
    // Type 4 is the sampled-data controller, whose header section shows a table of coefficients in
    // place of a tuning line.
    host.loop1(6, 1) = 4;
    // Column 2 holds the E coefficients and column 3 the U coefficients. Row k + 1 belongs to step
    // n-k, so row 1 is E(n), row 2 is E(n-1) and row 3 is E(n-2). The U column starts at row 2, as
    // the table has no U(n).
    host.loop1(1, 2) = 0.5;
    host.loop1(2, 2) = -0.25;
    host.loop1(3, 2) = 1.5;
    host.loop1(2, 3) = 0.8;
    host.loop1(3, 3) = -0.1;
    VexloFunctions::DescribeController(0, host);
}

} // namespace

TEST(LiveDataHeader, CustomProcessWithModelsAndSampledDataController) {
    TestHost host;
    customProcessSetUp(host);
    std::vector<std::string> lines = {
        "",
        "  Process:  Single Loop Custom Process",
        "",
        "",
        "  Process:  Overdamped Linear",
        "",
        "  K = 0.05, T1 = 10.0, T2 = 0.0, T3 = 0.0, TL = 0.0, TD = 2.00, Integ. On",
        "",
        "",
        "  Disturbance:  Underdamped Nonlinear Schedule Model",
        "",
        "  Level 1:  PV = 20.0, K = 1.00, Tpn = 30.0, Damp Fac = 0.50, T = 0.0, TL = 0.0, TD = 1.00",
        "  Level 2:  PV = 50.0, K = 1.50, Tpn = 40.0, Damp Fac = 0.70, T = 0.0, TL = 0.0, TD = 1.00",
        "  Level 3:  PV = 80.0, K = 2.00, Tpn = 50.0, Damp Fac = 0.90, T = 0.0, TL = 0.0, TD = 1.00",
        "",
        "",
        "  Controller:  Discrete Sampled Data",
        "",
        // No tuning line: the coefficient table instead, coefficients with a sign place and no leading zero.
        "  Sample Time     =" + sp(6) + "0.50",
        "  E(n)   =" + sp(8) + ".5",
        "  E(n-1) =" + sp(6) + "-.25" + sp(5) + "U(n-1) =" + sp(8) + ".8",
        "  E(n-2) =" + sp(7) + "1.5" + sp(5) + "U(n-2) =" + sp(7) + "-.1",
    };
    // Steps 3 to 8 were left at zero by the fill. A zero is still written, as a single "0"
    // right-aligned in a cell of 10, the same width that ".5" and "-.25" take above.
    for (int k = 3; k <= 8; ++k) {
        const std::string n(1, static_cast<char>('0' + k));
        lines.push_back("  E(n-" + n + ") =" + sp(9) + "0" + sp(5) + "U(n-" + n + ") =" + sp(9) + "0");
    }
    lines.push_back("");
    lines.push_back("");
    lines.push_back(sp(8) + "Time" + sp(5) + "Controller" + sp(3) + "Process");
    // Kind 7 counts its own time units: a blank unit cell.
    lines.push_back(sp(12) + sp(7) + "Output" + sp(5) + "Variable" + sp(3) + "Set Point" + sp(3) + "Disturbance");

    MemoryAppender out;
    // A successful write gives a false result too, so the call count on the next line is what
    // shows that nothing reached the appender.
    EXPECT_FALSE(FilePreProcessor::WriteHeader(host, out)); // not recording: nothing written
    EXPECT_EQ(out.calls, 0);
    record();
    EXPECT_FALSE(FilePreProcessor::WriteHeader(host, out));
    // The whole text is compared byte for byte, including the CR LF after the last heading line.
    EXPECT_EQ(out.files["/data/run.dat"], crlfLines(lines));
}

TEST(LiveDataHeader, TwoByTwoDmcIsDescribedOnceUnderLoopOne) {
    TestHost host;
    ps().element(PS::ProcessKind) = 8;
    ps().element(PS::SampleTime) = 2;
    run().ProcessName = "Multi-Loop Custom Process - Models";
    // Zero is also the form code of the overdamped linear model, so clearing the record yields six
    // valid models.
    controllers().StoredMimoModel.fill(0); // six overdamped linear models, all parameters 0
    VexloFunctions::DescribeProcessModel(8);
    host.loop1(6, 1) = 5;
    host.loop2(6, 1) = 5;
    host.loop1(1, 6) = 60;
    host.loop1(2, 6) = 20;
    host.loop1(3, 6) = 3;
    // The table is indexed by output, variable, parameter and kind. Clearing the kind 8 part gives
    // all four channels form 0 with zero parameters, and the two assignments after the loops then
    // single out the CO2 channels.
    DMCParamTable& P = controllers().DMCParam;
    for (int co = 1; co <= 2; ++co)
        for (int pv = 1; pv <= 2; ++pv)
            for (int p = 1; p <= DMCParamTable::kParams; ++p)
                P(co, pv, p, 8) = 0;
    // A form without a text leaves loop 2's fourth description line empty, and the header prints
    // that as a line of just two blanks.
    P(2, 1, DMCP::FormCode, 8) = 5; // no model for CO2 to PV1
    // A nonzero gain makes the CO2 to PV2 line recognizable as "K = 1.50" among lines that are
    // otherwise zero.
    P(2, 2, DMCP::Gain, 8) = 1.5;
    VexloFunctions::DescribeController(0, host);
    VexloFunctions::DescribeController(1, host);

    const std::string zeros = "K = 0.0, T1 = 0.0, T2 = 0.0, T3 = 0.0, TL = 0.0, TD = 0.0";
    std::vector<std::string> lines = {"", "  Process:  Multi-Loop Custom Process - Models", "", ""};
    // The flag says whether the block describes a process model, which ends in the integrator
    // text. The two disturbance blocks leave it out.
    const std::pair<const char*, bool> blocks[] = {{"Process 1:  ", true},           {"Interact CO1 to PV2:  ", true},
                                                   {"Interact CO2 to PV1:  ", true}, {"Process 2:  ", true},
                                                   {"Disturbance 1:  ", false},      {"Disturbance 2:  ", false}};
    for (const auto& [title, process] : blocks) {
        lines.push_back(std::string("  ") + title + "Overdamped Linear");
        lines.push_back("");
        lines.push_back("  " + zeros + (process ? ", Integ. Off" : ""));
        lines.push_back("");
        lines.push_back("");
    }
    // The title and tuning line appear once, under loop 1. Loop 2 skips its title, and its empty
    // tuning line becomes two blanks ahead of "Proc. 2".
    const std::vector<std::string> rest = {
        "  Controller:  Dynamic Matrix Control",
        "",
        "  N = 60, P = 20, M = 3, Lam1 = 0.0, Lam2 = 0.0, Gam1 = 0.0, Gam2 = 0.0, Const. = Off, Sam. Time = 2.00",
        "  Proc. 1: K = 0.0, T1 = 0.0, T2 = 0.0, T3 =  0.0, TL = 0.0, TD = 0.0, Integ. = Off",
        "  Int. CO1 to PV2: K = 0.0, T1 = 0.0, T2 = 0.0, T3 =  0.0, TL = 0.0, TD = 0.0, Integ. = Off",
        // Loop 2: no title, its two channels, and an empty fourth line.
        "  ",
        "  Proc. 2: K = 1.50, T1 = 0.0, T2 = 0.0, T3 =  0.0, TL = 0.0, TD = 0.0, Integ. = Off",
        "  ",
        "",
        "",
        sp(8) + "Time" + sp(8) + "Top" + sp(9) + "Top" + sp(9) + "Top" + sp(9) + "Top" + sp(8) + "Bottom" + sp(6) +
            "Bottom" + sp(6) + "Bottom" + sp(6) + "Bottom",
        sp(7) + "(Min)" + sp(8) + "CO" + sp(10) + "PV" + sp(7) + "Setpoint" + sp(5) + "Disturb" + sp(7) + "CO" +
            sp(10) + "PV" + sp(8) + "Setpoint" + sp(5) + "Disturb",
    };
    lines.insert(lines.end(), rest.begin(), rest.end());
    // The text function is called directly, so no recording path or appender is needed.
    EXPECT_EQ(FilePreProcessor::twoLoopLiveDataHeaderText(host), crlfLines(lines));
}

TEST(LiveDataHeader, HeadingLinesOfTheTwoLoopKinds) {
    TestHost host;
    // Manual mode in both loops keeps the controller sections short; only the column headings are
    // of interest in this test.
    host.loop1(6, 1) = 0;
    host.loop2(6, 1) = 0;
    run().ProcessName = "P";
    struct Case {
        int kind;
        std::string line1, line2;
    };
    const std::string line2of89 = sp(7) + "(Min)" + sp(8) + "CO" + sp(10) + "PV" + sp(7) + "Setpoint" + sp(5) +
                                  "Disturb" + sp(7) + "CO" + sp(10) + "PV" + sp(8) + "Setpoint" + sp(5) + "Disturb";
    const Case cases[] = {
        {5,
         sp(8) + "Time" + sp(5) + "Secondary" + sp(3) + "Secondary" + sp(3) + "Secondary" + sp(4) + "Primary" + sp(5) +
             "Primary" + sp(5) + "Primary",
         sp(7) + "(Min)" + sp(8) + "CO" + sp(10) + "PV" + sp(7) + "Setpoint" + sp(7) + "CO" + sp(10) + "PV" + sp(8) +
             "Setpoint" + sp(5) + "Disturb"},
        {6, sp(8) + "Time" + sp(15) + "Top Controller" + sp(20) + "Bottom Controller" + sp(12) + "Overall",
         sp(8) + "(Min)" + sp(8) + "CO" + sp(9) + "PV" + sp(7) + "Setpoint" + sp(7) + "CO" + sp(10) + "PV" + sp(7) +
             "Setpoint" + sp(5) + "Disturb"},
        {9,
         sp(8) + "Time" + sp(8) + "Tank 1" + sp(4) + "Tank 1" + sp(6) + "Tank 1" + sp(7) + "Tank 1" + sp(6) + "Tank 2" +
             sp(6) + "Tank 2" + sp(6) + "Tank 2" + sp(6) + "Tank 2",
         line2of89},
        {10, sp(8) + "Time" + sp(13) + "Primary Controller",
         sp(7) + "(Min)" + sp(9) + "CO" + sp(9) + "PV" + sp(7) + "Setpoint" + sp(5) + "Disturb" + sp(3) +
             "Oxygen Conc." + sp(3) + "Ratio" + sp(6) + "Air Flow" + sp(3) + "Fuel Flow"},
    };
    for (const Case& c : cases) {
        ps().element(PS::ProcessKind) = c.kind;
        const std::string text = FilePreProcessor::twoLoopLiveDataHeaderText(host);
        // The leading pair of line ends requires an empty line right before the headings, and the
        // tail must close the text with nothing after it.
        const std::string tail = "\r\n\r\n" + c.line1 + "\r\n" + c.line2 + "\r\n";
        // Without this stop a shorter text would make the unsigned subtraction below wrap around,
        // and substr would throw instead of reporting a plain mismatch.
        ASSERT_GE(text.size(), tail.size());
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << c.kind;
        // Loop 2's controller section everywhere but in the furnace.
        const auto titles = [&text] {
            // The search resumes one character after each hit, so every title is counted once. Two
            // are expected where both loops have a section, one for the furnace.
            int n = 0;
            for (auto p = text.find("Controller:  "); p != std::string::npos; p = text.find("Controller:  ", p + 1))
                ++n;
            return n;
        }();
        EXPECT_EQ(titles, c.kind == PK::Furnace ? 1 : 2) << c.kind;
    }
}

TEST(LiveDataHeader, FeedForwardAndSmithSectionsOfACaseStudy) {
    TestHost host;
    ps().element(PS::ProcessKind) = 3;
    run().ProcessName = "Heat Exchanger";
    // Short marker texts are stored directly instead of being built by DescribeController, so the
    // result shows exactly which of the four lines a controller type prints. Feed-forward prints
    // all four.
    run().Controller1Description = {"PID with Feed Forward", "Tuning", "Process Model", "Disturb Model"};
    // The number of lines follows from the type the host reports, not from the wording of the
    // title, so type and texts are set together.
    host.loop1(6, 1) = 2;
    EXPECT_EQ(
        FilePreProcessor::liveDataHeaderText(host),
        crlfLines(
            {"", "  Process:  Heat Exchanger", "", "", "  Controller:  PID with Feed Forward", "", "  Tuning",
             "  Process Model", "  Disturb Model", "", "", sp(8) + "Time" + sp(5) + "Controller" + sp(3) + "Process",
             sp(7) + "(Min)" + sp(7) + "Output" + sp(5) + "Variable" + sp(3) + "Set Point" + sp(3) + "Disturbance"}));
    // The word "unused" must not show up: a Smith predictor stops after the process model and
    // closes its section with an empty line.
    run().Controller1Description = {"PID with Smith Predictor", "Tuning", "Process Model", "unused"};
    host.loop1(6, 1) = 3;
    EXPECT_EQ(VexloDataArchive::controllerSectionText(1, host),
              crlfLines({"  Controller:  PID with Smith Predictor", "", "  Tuning", "  Process Model", ""}));
    // A single-loop DMC ends its section with an empty line.
    run().Controller1Description = {"Dynamic Matrix Control", "Tuning", "Model", "unused"};
    host.loop1(6, 1) = 5;
    EXPECT_EQ(VexloDataArchive::controllerSectionText(1, host),
              crlfLines({"  Controller:  Dynamic Matrix Control", "", "  Tuning", "  Model", ""}));
    // Loop 2 of a cascade: its title follows an empty line.
    ps().element(PS::ProcessKind) = 5;
    run().Controller2Description = {"Manual Mode", "", "", ""};
    host.loop2(6, 1) = 0;
    // The empty tuning line of manual mode is printed as two blanks. Loop 2 opens with an empty
    // line and adds none at the end.
    EXPECT_EQ(VexloDataArchive::controllerSectionText(2, host),
              crlfLines({"", "  Controller:  Manual Mode", "", "  "}));
}

TEST(LiveDataRows, CellsOfEveryKind) {
    ProcessStateRecord& s = ps();
    // Stores values by element number in the shared record, which every case below then reads;
    // only the process kind changes between cases.
    auto set = [&s](std::initializer_list<std::pair<int, double>> values) {
        for (const auto& [n, v] : values)
            s.element(n) = v;
    };
    set({{PS::SimTime, 120.5},
         {PS::ControllerOutput1, 50},
         {PS::ProcessVariable1, 90},
         {PS::SetPoint1, 90},
         {PS::Disturbance1, 20},
         {PS::AuxValue1, 80.5},
         {PS::SecondarySetPoint, 75},
         {PS::ControllerOutput2, 1000.25},
         {PS::ProcessVariable2, -0.5},
         {PS::SetPoint2, -0.5},
         {PS::Disturbance2, 250.75},
         {PS::AuxValue2, 2.25},
         {PS::ManipulatedFlow2, 12.5},
         {PS::ManipulatedFlow3, 0.0625}});
    // With no offset the time column is the simulation time itself: 120.5 for the kinds that keep
    // their own units, and 120.5 / 60 = 2.008, shown as "2.01", for those in minutes.
    run().ClockOffset = 0;
    // A first-level gain above 0.1 keeps the PV of kind 7 in the usual pattern, "90.0", instead of
    // four decimals.
    controllers().StoredSisoModel(SM::levelRow(SM::Low, SM::Gain), SM::ProcessChannel) = 0.5;
    struct Case {
        int kind;
        std::string row;
    };
    // Most stored values differ, so a cell filled from the wrong element usually shows. Kind 6
    // ends with the first disturbance, 20.0, while kind 8 gives each loop its own and ends with
    // 250.75. Kind 10 takes its output column from the secondary set point, 75.0.
    const Case cases[] = {
        // Minutes; CO, PV, SP, D.
        {1, sp(8) + "2.01" + sp(8) + "50.0" + sp(8) + "90.0" + sp(8) + "90.0" + sp(8) + "20.0"},
        {0, sp(8) + "2.01" + sp(8) + "50.0" + sp(8) + "90.0" + sp(8) + "90.0" + sp(8) + "20.0"},
        // The cascade writes the primary output twice, in cells of 11 and 13.
        {5, sp(8) + "2.01" + sp(7) + "50.0" + sp(9) + "80.5" + sp(7) + "75.0" + sp(9) + "75.0" + sp(8) + "90.0" +
                sp(8) + "90.0" + sp(8) + "20.0"},
        // The column's clock unscaled.
        {6, sp(7) + "120.5" + sp(8) + "50.0" + sp(8) + "90.0" + sp(8) + "90.0" + sp(5) + "1000.25" + sp(7) + "-0.50" +
                sp(7) + "-0.50" + sp(8) + "20.0"},
        {7, sp(7) + "120.5" + sp(8) + "50.0" + sp(8) + "90.0" + sp(8) + "90.0" + sp(8) + "20.0"},
        {8, sp(7) + "120.5" + sp(8) + "50.0" + sp(8) + "90.0" + sp(8) + "90.0" + sp(8) + "20.0" + sp(5) + "1000.25" +
                sp(7) + "-0.50" + sp(7) + "-0.50" + sp(6) + "250.75"},
        {10, sp(8) + "2.01" + sp(8) + "75.0" + sp(8) + "90.0" + sp(8) + "90.0" + sp(8) + "20.0" + sp(8) + "2.25" +
                 sp(7) + "-0.50" + sp(8) + "12.5" + sp(6) + "0.0625"},
    };
    for (const Case& c : cases) {
        s.element(PS::ProcessKind) = c.kind;
        EXPECT_EQ(VexloDataArchive::liveDataRowText(), c.row + "\r\n") << c.kind;
    }
}

TEST(LiveDataRows, CustomProcessTimeSinceResetAndPvPrecision) {
    ProcessStateRecord& s = ps();
    s.element(PS::ProcessKind) = 7;
    s.element(PS::SimTime) = 105.5;
    // The time column counts from the last reset: 105.5 - 100 = 5.5, printed as "5.50" with no
    // division by 60.
    run().ClockOffset = 100;
    s.element(PS::ControllerOutput1) = 42.5;
    s.element(PS::ProcessVariable1) = 3.14159;
    s.element(PS::SetPoint1) = 3;
    s.element(PS::Disturbance1) = 0;
    // The PV takes four decimals unless the first-level process gain exceeds 0.1.
    struct Case {
        double gain;
        const char* pv;
    };
    // The limit is exclusive and the sign counts: 0.1 itself still gives four decimals, and so
    // does -2 despite its size. Only 0.5 drops to "3.14".
    for (const Case& c : {Case{0.05, "3.1416"}, Case{0.1, "3.1416"}, Case{-2, "3.1416"}, Case{0.5, "3.14"}}) {
        controllers().StoredSisoModel(SM::levelRow(SM::Low, SM::Gain), SM::ProcessChannel) = c.gain;
        const std::string pv = c.pv;
        // The PV cell stays 12 wide in both cases, with 6 blanks before "3.1416" and 8 before
        // "3.14". The set point keeps "3.00" whatever the gain.
        EXPECT_EQ(VexloDataArchive::liveDataRowText(), sp(8) + "5.50" + sp(8) + "42.5" + sp(12 - int(pv.size())) + pv +
                                                           sp(8) + "3.00" + sp(9) + "0.0" + "\r\n")
            << c.gain;
    }
}

TEST(LiveDataRows, AWideValueStillLeavesABlankBetweenCells) {
    ProcessStateRecord& s = ps();
    s.element(PS::ProcessKind) = 1;
    s.element(PS::SimTime) = 60;
    // The text "12345678901.5" has 13 characters, one more than the cell is wide. It is written in
    // full after a single blank, and the columns behind it move right while keeping their own
    // widths.
    s.element(PS::ControllerOutput1) = 12345678901.5;
    s.element(PS::ProcessVariable1) = 1;
    s.element(PS::SetPoint1) = 1;
    s.element(PS::Disturbance1) = 1;
    EXPECT_EQ(VexloDataArchive::liveDataRowText(),
              sp(8) + "1.00" + " 12345678901.5" + sp(8) + "1.00" + sp(8) + "1.00" + sp(8) + "1.00\r\n");
}
