// The single-loop settings file against texts typed by hand from the file's layout: CR LF line ends, titles
// ending in CR CR LF or CR LF CR LF, right-aligned table cells, numbers as the two-places patterns show them.
#include "SettingsExport.h"
#include "ProgramState.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace corvane;

namespace {

// Runs of blanks are given as counts so that column widths can be checked by reading. The count
// must not be negative: the cast would turn it into a huge size and the string constructor would
// throw.
std::string sp(int n) { return std::string(static_cast<size_t>(n), ' '); }

// The lines joined with CR LF after each.
std::string join(const std::vector<std::string>& lines) {
    std::string s;
    // The last line gets its CR LF too. An empty element therefore becomes a blank line, and an
    // element that itself ends in CR becomes a CR CR LF ending.
    for (const auto& l : lines)
        s += l + "\r\n";
    return s;
}

// Every model cell, controller cell, DMC model, state element and alarm 0; basic settings.
void allZero() {
    // The records are shared by the whole test program, so each test that exports calls this
    // first; otherwise codes set by an earlier test, such as a schedule form or the advanced flag,
    // would show in its text.
    controllers().StoredSisoModel.fill(0);
    controllers().DAPController.fill(0);
    controllers().DMCParam = DMCParamTable{};
    run().ProcessState.fill(0);
    run().HiAlarm1 = run().LowAlarm1 = 0;
    shell().AdvancedSettings = false;
    run().ProcessName = "Single Loop Custom Process";
    // The form name is stored apart from the form code in the model record. Zeroing the code does
    // not bring the name back, so both descriptions are set here again.
    run().ModelFormDescription[0] = "Overdamped Linear";
    run().ModelFormDescription[1] = "Overdamped Linear";
}

const std::string kDashes57Process = "Process Model Form---------------------------------------";
const std::string kForm0Heading =
    sp(2) + "K" + sp(10) + "T1" + sp(10) + "T2" + sp(10) + "T3" + sp(11) + "TL" + sp(10) + "TD";
// Cells are aligned by their right ends, here at columns 5, 16, 28, 39, 52 and 64. A gap is the
// column width less the three characters of "0.0": the second cell is 11 wide, hence 8 blanks.
const std::string kForm0ZeroRow =
    sp(2) + "0.0" + sp(8) + "0.0" + sp(9) + "0.0" + sp(8) + "0.0" + sp(10) + "0.0" + sp(9) + "0.0";

std::vector<std::string> zeroModelBlock(const std::string& title) {
    // The CR added to the title gives CR CR LF once the lines are joined. The empty first and last
    // elements are the blank lines around the block, so two adjoining blocks are two blank lines
    // apart.
    return {"", title + "\r", "Overdamped Linear", "", "Integ. Off", "", kForm0Heading, kForm0ZeroRow, ""};
}

// The whole all-zero export, typed line by line from the line table.
std::string allZeroFile() {
    // The file opens with a blank line. That leading CR LF also lets a search for CR LF plus a
    // title find the first title.
    std::vector<std::string> L = {"", "Custom Process:  \r", "Single Loop Custom Process", ""};
    for (const auto& l : zeroModelBlock(kDashes57Process))
        L.push_back(l);
    for (const auto& l : zeroModelBlock("Disturbance Model Form-----------------------------------"))
        L.push_back(l);
    // A code of 0 does not mean "Off" throughout: it gives "Off" for integral, derivative and
    // constraints, but "On" for the filter and the adaptive PID. The control variable weight reads
    // 1.00 although the controller cells are 0. Spellings belong to the compared bytes, so
    // changing a word here fails the test.
    const std::vector<std::string> rest = {
        "",
        "Zeros and Spans------------------------------------------",
        "",
        "CO Minimum = 0.0",
        "CO Maximum = 0.0",
        "CO Startup = 0.0",
        "PV Minimum = 0.0",
        "PV Maximum = 0.0",
        "PV Startup = 0.0",
        "D Minimum = 0.0",
        "D Maximum = 0.0",
        "D Startup = 0.0",
        "",
        "",
        "Measurement Noise = 0.0",
        "",
        "",
        "Controller Tuning Parameters-----------------------------",
        "",
        "Basic Settings",
        "Sample Time (time units) = 0.0",
        "Set Point = 0.0",
        "Bias = 0.0",
        "Proportional Control:  Reverse Acting",
        "Controller Gain = 0.0",
        "Integral Control:  Off",
        "Reset Time (time units) = 0.0",
        "Derivative Control:  Off",
        "Measurement",
        "Derivative Time (time units) = 0.0",
        "Filter:  On",
        "Alpha = 0.0",
        "High Alarm = 0.0",
        "Low Alarm = 0.0",
        "",
        "Adaptive Pid:  On",
        "Adaptive PID Schedule------------------------------------",
        sp(3) + "PV" + sp(8) + "Kc" + sp(8) + "TauI" + sp(8) + "TauD" + sp(6) + "Alpha",
        sp(2) + "0.0" + sp(8) + "0.0" + sp(8) + "0.0" + sp(9) + "0.0" + sp(8) + "0.0",
        sp(2) + "0.0" + sp(8) + "0.0" + sp(8) + "0.0" + sp(9) + "0.0" + sp(8) + "0.0",
        sp(2) + "0.0" + sp(8) + "0.0" + sp(8) + "0.0" + sp(9) + "0.0" + sp(8) + "0.0",
        "",
        "Controller Models (FF, Smith, Decouple)------------------",
        "Process Model Parameters",
        "Kp = 0.0",
        "Tp1 = 0.0",
        "Tp2 = 0.0",
        "TpL = 0.0",
        "TDp = 0.0",
        "",
        "Disturbance Model Parameters",
        "Kd = 0.0",
        "Td1 = 0.0",
        "Td2 = 0.0",
        "TdL = 0.0",
        "TDd = 0.0",
        "",
        "Dynamic Matrix Control Parameters------------------------",
        "Sample Time (time units) = 0.0",
        "Model Horizon = 0",
        "Prediction Horizon = 0",
        "Control Horizon = 0",
        "Move Supression Coeficient = 0.0",
        "Control Variable Weight = 1.00",
        "Contraints: Off",
        "Delta U Max = 0.0",
        "Delta U Min = 0.0",
        "Rank for Delta U = 0",
        "U Max = 0.0",
        "U Min = 0.0",
        "Rank for U = 0",
        "Y Max = 0.0",
        "Y Min = 0.0",
        "Rank for Y = 0",
        "",
        "Step Response Model",
        "Overdamped Linear",
        "Integ. Off",
        "",
        kForm0Heading,
        kForm0ZeroRow,
        "",
        "Discrete Sampled Data Controller-----------------------------------",
        "Sample Time (time units) = 0.0",
        "E(n) = 0.0",
        "E(n-1) = 0.0",
        "E(n-2) = 0.0",
        "E(n-3) = 0.0",
        "E(n-4) = 0.0",
        "E(n-5) = 0.0",
        "E(n-6) = 0.0",
        "E(n-7) = 0.0",
        "E(n-8) = 0.0",
        "U(n-1) = 0.0",
        "U(n-2) = 0.0",
        "U(n-3) = 0.0",
        "U(n-4) = 0.0",
        "U(n-5) = 0.0",
        "U(n-6) = 0.0",
        "U(n-7) = 0.0",
        "U(n-8) = 0.0",
        "",
        "",
        "Version = 3.70",
    };
    for (const auto& l : rest)
        L.push_back(l);
    return join(L);
}

// The three sample times are passed in, in the order PID, sampled data, DMC, and are not set by
// allZero(). The defaults of 0 match the three "0.0" sample-time lines of the typed file.
std::string exportText(double pid = 0, double sd = 0, double dmc = 0) {
    return VexloDataArchive::singleLoopSettingsText(pid, sd, dmc);
}

// The text between the first line that begins with `from` and the next line that begins with `to`.
std::string between(const std::string& text, const std::string& from, const std::string& to) {
    const size_t a = text.find("\r\n" + from);
    // Starting at a + 2 skips the CR LF before the first line, so the earliest possible match is
    // the line end that closes it. If the first search failed, a + 2 wraps round to 1, which does
    // no harm because a is tested before the result is used.
    const size_t b = text.find("\r\n" + to, a + 2);
    // The length b - a, counted from a + 2, reaches just past the CR LF before the closing line.
    // The result thus holds whole lines with their ends, blank ones included.
    return a == std::string::npos || b == std::string::npos ? "<not found>" : text.substr(a + 2, b - a);
}

} // namespace

TEST(SettingsExport, AllZeroFileByteForByte) {
    allZero();
    EXPECT_EQ(exportText(), allZeroFile());
}

TEST(SettingsExport, TitleLengthsAndEndings) {
    // The title has 15 characters, so 42 dashes fill it up to the default width of 57. The
    // discrete controller title is the wider one, with 35 dashes after 32 characters.
    EXPECT_EQ(settingsfile::sectionTitle("Zeros and Spans").size(), 57u);
    EXPECT_EQ(settingsfile::sectionTitle("Discrete Sampled Data Controller", 67).size(), 67u);
    allZero();
    const std::string t = exportText();
    EXPECT_NE(t.find("\r\nCustom Process:  \r\r\n"), std::string::npos); // ending (b)
    EXPECT_NE(t.find("Zeros and Spans------------------------------------------\r\n\r\n"), std::string::npos); // (c)
    EXPECT_NE(t.find("\r\n\r\nVersion = 3.70\r\n"), std::string::npos);
    // The version line has 14 characters and its CR LF two more, so comparing the last 16 shows
    // that nothing follows it.
    EXPECT_EQ(t.substr(t.size() - 16), "Version = 3.70\r\n");
}

// The values of the formatter and the whole-number patterns, written where the file writes them.
TEST(SettingsExport, NumberTexts) {
    allZero();
    struct Row {
        double v;
        const char* text;
    };
    // The number of decimals shrinks as the value grows: 0.123456 is rounded to four places, 1.5
    // gets two, 12.5 one, and 250 keeps only its point. The line ends on both sides of the
    // searched text make it match a whole line, so extra digits would be noticed.
    for (const Row& r : {Row{1000, "1000."}, Row{250, "250."}, Row{12.5, "12.5"}, Row{1.5, "1.50"},
                         Row{0.123456, "0.1235"}, Row{-0.5, "-0.50"}, Row{0, "0.0"}}) {
        controllers().DAPController(2, 1) = r.v;
        EXPECT_NE(exportText().find(std::string("\r\nBias = ") + r.text + "\r\n"), std::string::npos) << r.text;
    }
    struct Whole {
        double v;
        const char* horizon;
        const char* rank;
    };
    // Horizons and ranks carry no decimal point: 120 is written "120", where the bias formatter
    // would end the number with a point. Both cells are set before one export, so each pass checks
    // the two lines together.
    for (const Whole& w : {Whole{0, "0", "0"}, Whole{7, "7", "7"}, Whole{120, "120", "120"}}) {
        controllers().DAPController(1, 6) = w.v;
        controllers().DAPController(13, 6) = w.v;
        const std::string t = exportText();
        EXPECT_NE(t.find(std::string("\r\nModel Horizon = ") + w.horizon + "\r\n"), std::string::npos) << w.v;
        EXPECT_NE(t.find(std::string("\r\nRank for Delta U = ") + w.rank + "\r\n"), std::string::npos) << w.v;
    }
}

// Flag codes outside the tested values drop their lines; the others choose their literal.
TEST(SettingsExport, FlagLinesByCode) {
    allZero();
    // This is a reference to the shared record, so each assignment shows in the next export. Codes
    // set earlier in the test stay in force for the later checks.
    ControllerArray& C = controllers().DAPController;
    C(7, 1) = 2;
    EXPECT_NE(exportText().find("\r\nIntegral Control:  Windup\r\n"), std::string::npos);
    // Code 3 writes the same word as code 2. The import reads "Windup" as 2, so a 3 does not
    // survive an export and re-import.
    C(7, 1) = 3;
    EXPECT_NE(exportText().find("\r\nIntegral Control:  Windup\r\n"), std::string::npos);
    C(1, 1) = -1;
    EXPECT_NE(exportText().find("\r\nProportional Control:  Direct Acting\r\n"), std::string::npos);
    // The derivative code governs two lines, the mode and the signal it acts on. Code 3 gives
    // "Error", while code 0 gives "Off" with "Measurement".
    C(8, 1) = 3;
    EXPECT_EQ(between(exportText(), "Derivative Control", "Derivative Time"),
              "Derivative Control:  Non-Interacting\r\nError\r\n");
    C(8, 1) = 5;
    // The reset-time line is followed directly by the derivative time, which shows that both
    // derivative lines are gone, not just the mode.
    EXPECT_EQ(between(exportText(), "Reset Time", "Derivative Time"), "Reset Time (time units) = 0.0\r\n");
    C(11, 1) = 2;
    C(14, 1) = 2;
    C(6, 6) = 2;
    const std::string t = exportText();
    EXPECT_EQ(t.find("Filter:"), std::string::npos);
    // Case and colon matter in this search: the table title "Adaptive PID Schedule" is still in
    // the text and must not count as a match.
    EXPECT_EQ(t.find("Adaptive Pid:"), std::string::npos);
    EXPECT_EQ(t.find("Contraints:"), std::string::npos);
    shell().AdvancedSettings = true;
    EXPECT_NE(exportText().find("-----\r\n\r\nAdvanced Settings\r\n"), std::string::npos);
}

// A form code other than 0 to 3 ends its block after the form name; step-response type 1 writes nothing.
TEST(SettingsExport, BlocksEndedByTheirCodes) {
    // The value 0.5 shows that the code is not cut down to a whole number; as 0 it would bring out
    // the full overdamped linear block.
    for (double form : {5.0, 0.5}) {
        allZero();
        controllers().StoredSisoModel(1, 1) = form;
        EXPECT_EQ(between(exportText(), "Overdamped Linear", "Disturbance Model Form"), "Overdamped Linear\r\n\r\n\r\n")
            << form;
    }
    // The form code is still 0.5 from the loop, so the state is zeroed again before the
    // step-response type is changed.
    allZero();
    controllers().DMCParam(1, 1, 1, 7) = 1;
    EXPECT_EQ(between(exportText(), "Step Response Model", "Discrete Sampled"), "Step Response Model\r\n\r\n");
}

// Schedule forms write three rows, the PV basis first (row 2 for the process, row 3 for the disturbance), and a
// long value keeps a blank before it.
TEST(SettingsExport, ScheduleRowsAndLongValues) {
    allZero();
    SisoModelRecord& M = controllers().StoredSisoModel;
    M(1, 1) = 1;
    for (int L = 1; L <= 3; ++L) {
        M(2, L) = 10 * L;
        // Levels lie nine rows apart in the process column, so the gains go to rows 8, 17 and 26.
        // The PV basis uses its column for the level instead, giving 10, 20 and 30 in row 2.
        M(8 + 9 * (L - 1), 1) = L; // gain of the level
    }
    // This must come after the loop, which has just put 1 into the same cell. Six characters are
    // enough to show the gap before the number shrinking.
    M(8, 1) = 123.45;
    run().ModelFormDescription[0] = "Overdamped Nonlinear Schedule Model";
    const std::string block = between(exportText(), "Overdamped Nonlinear", "Disturbance Model Form");
    const std::string heading =
        sp(3) + "PV" + sp(9) + "K" + sp(10) + "T1" + sp(10) + "T2" + sp(9) + "T3" + sp(11) + "TL" + sp(10) + "TD";
    const std::string tail = sp(8) + "0.0" + sp(9) + "0.0" + sp(8) + "0.0" + sp(10) + "0.0" + sp(9) + "0.0";
    // The gain ends at column 16 in each row: 5 blanks before "123.45", 7 before "2.00" and
    // "3.00". Of the two blank lines at the end, the second already opens the disturbance block.
    EXPECT_EQ(block, join({"Overdamped Nonlinear Schedule Model", "", "Integ. Off", "", heading,
                           sp(1) + "10.0" + sp(5) + "123.45" + tail, sp(1) + "20.0" + sp(7) + "2.00" + tail,
                           sp(1) + "30.0" + sp(7) + "3.00" + tail, "", ""}));
}

// Sample times of 0 or less become the controller sample time in the caller's variables, also when no file
// is chosen (and then nothing is written); an export is appended to the file.
TEST(SettingsExport, SampleTimesAndFile) {
    allZero();
    run().ProcessState.element(PS::SampleTime) = 0.1;
    // One zero, one negative and one positive value cover both replaced cases and the case that
    // must be left alone.
    double pid = 0, sd = -1, dmc = 2;
    // The result is true on failure, so false here means that choosing no file is not an error.
    EXPECT_FALSE(VexloDataArchive::ExportSingleLoopSettings("NoneSelected", pid, sd, dmc));
    EXPECT_EQ(pid, 0.1);
    EXPECT_EQ(sd, 0.1);
    EXPECT_EQ(dmc, 2);

    // The process id in the folder name keeps test runs going on at the same time out of each
    // other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("corvane-export-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "settings.dat").string();
    textfile::writeAtomic(path, "kept\r\n");
    // The first call has already changed this variable to 0.1, so it is set back to 0 to make the
    // call that writes a file do the replacement as well.
    pid = 0;
    EXPECT_FALSE(VexloDataArchive::ExportSingleLoopSettings(path, pid, sd, dmc));
    const auto back = textfile::readAll(path);
    ASSERT_TRUE(back.ok);
    // The old content comes first and untouched, and the appended text carries the replaced sample
    // times, not the 0 passed in.
    EXPECT_EQ(back.bytes, "kept\r\n" + exportText(0.1, 0.1, 2));
    EXPECT_NE(back.bytes.find("\r\nSample Time (time units) = 0.10\r\n"), std::string::npos);
    // A folder that does not exist: the failure is reported.
    EXPECT_TRUE(VexloDataArchive::ExportSingleLoopSettings((dir / "missing" / "x.dat").string(), pid, sd, dmc));
    std::filesystem::remove_all(dir);
}
