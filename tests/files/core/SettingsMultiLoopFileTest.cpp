// The 2x2 settings file against a whole file typed by hand from the file's layout: the program's start-up 2x2
// set-up with the CO2-to-PV1 model an overdamped schedule and the D1 model underdamped linear, every line in
// its order with its CR LF, the three title endings, right-aligned table cells and the two-places number texts.
#include "MimoModelLayout.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "SettingsExport.h"
#include "StartupDefaults.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace corvane {
namespace {

// A table cell: the text right-aligned in its field.
std::string c(const std::string& text, size_t width) {
    // Text wider than its field stays whole and gets no blanks. The size test comes first because
    // the sizes are unsigned, and a negative difference would wrap to a huge count. For example,
    // c("T1", 12) is ten blanks and then T1.
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}
// The name must not be longer than the width, since the unsigned difference would wrap. "Process 1
// Model Form" has 20 characters, so 37 dashes follow it in the usual 57.
std::string dashes(const std::string& name, size_t width = 57) { return name + std::string(width - name.size(), '-'); }

// The lines joined with CR LF after each.
std::string join(const std::vector<std::string>& lines) {
    std::string s;
    // The last line gets its CR LF too, and an empty entry becomes a blank line. An entry that
    // itself ends in "\r" comes out as CR CR LF, which is how the titles with a doubled CR are
    // typed below.
    for (const auto& l : lines)
        s += l + "\r\n";
    return s;
}

void add(std::vector<std::string>& to, const std::vector<std::string>& lines) {
    to.insert(to.end(), lines.begin(), lines.end());
}

// The start-up set-up with the two changed forms, the state of a freshly loaded model view, and its names.
void startUpState() {
    // The defaults go in first so that the two form codes set after them stay in force.
    Startup::SetMimoModelDefaults();
    Startup::SetMimoControllerDefaults();
    controllers().StoredMimoModel(MM::FormRow, MM::CO2toPV1) = 1;
    controllers().StoredMimoModel(MM::FormRow, MM::D1toPV1) = 2;
    // These names are indexed by model channel, with CO2 to PV1 second. The file prints CO1 to PV2
    // second and CO2 to PV1 third, so this order must not be matched to the block order in
    // startUpFile.
    const char* names[6] = {"Overdamped Linear",  "Overdamped Nonlinear Schedule Model",
                            "Overdamped Linear",  "Overdamped Linear",
                            "Underdamped Linear", "Overdamped Linear"};
    for (size_t i = 0; i < 6; ++i)
        run().ModelFormDescription[i] = names[i];
    run().ProcessName = "Multi-Loop Custom Process - Models";
    // The reference shares its name with the PS scope used below. This compiles because a name
    // before "::" is looked up only among namespaces, types and templates.
    auto& PS = run().ProcessState;
    PS.fill(0);
    PS.element(PS::SampleTime) = 1;
    PS.element(PS::SetPoint1) = 50;
    PS.element(PS::SetPoint2) = 50;
    // Both loops get the same limits, which controllerBlock expects as "High Alarm = 99.0" and
    // "Low Alarm = 1.00".
    run().HiAlarm1 = run().HiAlarm2 = 99;
    run().LowAlarm1 = run().LowAlarm2 = 1;
    shell().AdvancedSettings = false;
}

// The cells add up to 64 characters, as do those of the number rows (5 + 11 + 12 + 11 + 13 + 12).
// Heading and numbers end in the same column from T3 on, while K, T1 and T2 end one or two columns
// before theirs.
const std::string kForm0Heading = c("K", 3) + c("T1", 12) + c("T2", 12) + c("T3", 12) + c("TL", 13) + c("TD", 12);

// T3, TL and TD are fixed at 0.0, so this fits only channels without them. The block both starts
// and ends with a blank line, which leaves two between neighbouring blocks.
std::vector<std::string> linearBlock(const std::string& title, const std::string& gain, const std::string& t1,
                                     const std::string& t2) {
    return {"",
            title + "\r",
            "Overdamped Linear",
            "",
            "Integ. Off",
            "",
            kForm0Heading,
            c(gain, 5) + c(t1, 11) + c(t2, 12) + c("0.0", 11) + c("0.0", 13) + c("0.0", 12),
            ""};
}

// The number changes only the title and the length of the discrete controller's title, 59
// characters for controller 1 and 58 for controller 2. E(n) comes to 1.0081, typed as 1.01; a
// sample time of 1 would have given 1.08, so the "Sample Time" line above it is not the one behind
// this coefficient.
std::vector<std::string> controllerBlock(int n) {
    // The default records' E(n) coefficient: 1 (1 + 0.1 / 12.3), derived at the 2x2 window's sample time of 0.1.
    std::vector<std::string> L = {dashes("Controller " + std::to_string(n)),
                                  "",
                                  "Sample Time (time units) = 1.00",
                                  "Set Point = 50.0",
                                  "Bias = 0.0",
                                  "Proportional Control:  Reverse Acting",
                                  "Controller Gain = 1.00",
                                  "Integral Control:  Anti-Reset Windup",
                                  "Reset Time (time units) = 12.3",
                                  "Derivative Control:  Off",
                                  "Measurement",
                                  "Derivative Time (time units) = 0.0",
                                  "Filter:  Off",
                                  "Alpha = 0.0",
                                  "High Alarm = 99.0",
                                  "Low Alarm = 1.00",
                                  "",
                                  "Adaptive Pid:  Off",
                                  dashes("Adaptive PID Schedule"),
                                  c("PV", 5) + c("Kc", 10) + c("TauI", 12) + c("TauD", 12) + c("Alpha", 11),
                                  c("20.0", 5) + c("1.00", 11) + c("12.3", 11) + c("0.0", 12) + c("0.0", 11),
                                  c("50.0", 5) + c("1.50", 11) + c("20.0", 11) + c("0.0", 12) + c("0.0", 11),
                                  c("80.0", 5) + c("2.00", 11) + c("30.0", 11) + c("0.0", 12) + c("0.0", 11),
                                  "",
                                  dashes("Controller Models (FF, Smith, Decouple)"),
                                  "Process Model Parameters",
                                  "Kp = 1.00",
                                  "Tp1 = 10.0",
                                  "Tp2 = 5.00",
                                  "TpL = 0.0",
                                  "TDp = 0.0",
                                  "",
                                  "Disturbance Model Parameters",
                                  "Kd = 0.50",
                                  "Td1 = 10.0",
                                  "Td2 = 5.00",
                                  "TdL = 0.0",
                                  "TDd = 0.0",
                                  "",
                                  dashes("Discrete Sample Data Controller", n == 1 ? 59 : 58),
                                  "Sample Time (time units) = 1.00",
                                  "E(n) = 1.01",
                                  "E(n-1) = -1.00"};
    for (int k = 2; k <= 8; ++k)
        L.push_back("E(n-" + std::to_string(k) + ") = 0.0");
    // The U history starts at n-1, with no U(n) line, whereas the E history starts at n.
    L.push_back("U(n-1) = 1.00");
    for (int k = 2; k <= 8; ++k)
        L.push_back("U(n-" + std::to_string(k) + ") = 0.0");
    L.push_back("");
    return L;
}

// Both processes share these values. The closing blank line also separates the second group from
// the "Step Response Model" title.
std::vector<std::string> constraintGroup(int m) {
    return {"Process " + std::to_string(m),
            "Delta U Max = 10.0",
            "Delta U Min = -10.0",
            "Rank for Delta U = 3",
            "U Max = 100.",
            "U Min = 0.0",
            "Rank for U = 2",
            "Y Max = 100.",
            "Y Min = 0.0",
            "Rank for Y = 1",
            ""};
}

// Unlike linearBlock, the title has no extra CR, "Integ. Off" follows the form name directly, and
// no blank line closes the block.
std::vector<std::string> stepResponse(const std::string& title, const std::string& gain) {
    return {"",
            title,
            "Overdamped Linear",
            "Integ. Off",
            "",
            kForm0Heading,
            c(gain, 5) + c("10.0", 11) + c("5.00", 12) + c("0.0", 11) + c("0.0", 13) + c("0.0", 12)};
}

// The whole file, line by line.
std::string startUpFile() {
    std::vector<std::string> L = {"", "Custom Process:  \r", "Multi-Loop Custom Process - Models", ""};
    add(L, linearBlock(dashes("Process 1 Model Form"), "1.00", "10.0", "5.00"));
    add(L, linearBlock(dashes("Interact CO1 to PV2 Model Form"), "0.50", "10.0", "5.00"));
    // The schedule form has one row for each of three PV levels and a leading PV column, so
    // heading and rows are 75 characters wide instead of 64.
    add(L,
        {"", dashes("Interact CO2 to PV1 Model Form") + "\r", "Overdamped Nonlinear Schedule Model", "", "Integ. Off",
         "", c("PV", 5) + c("K", 10) + c("T1", 12) + c("T2", 12) + c("T3", 11) + c("TL", 13) + c("TD", 12),
         c("20.0", 5) + c("0.50", 11) + c("10.0", 11) + c("5.00", 12) + c("0.0", 11) + c("0.0", 13) + c("0.0", 12),
         c("50.0", 5) + c("1.00", 11) + c("15.0", 11) + c("10.0", 12) + c("0.0", 11) + c("0.0", 13) + c("0.0", 12),
         c("80.0", 5) + c("1.50", 11) + c("20.0", 11) + c("15.0", 12) + c("0.0", 11) + c("0.0", 13) + c("0.0", 12),
         ""});
    add(L, linearBlock(dashes("Process 2 Model Form"), "1.00", "10.0", "5.00"));
    add(L, {"", dashes("Disturbance 1 Model Form") + "\r", "Underdamped Linear", "", "Integ. Off", "",
            c("K", 3) + c("Tnp", 12) + c("Damp Fac", 15) + c("T", 8) + c("TL", 14) + c("TD", 12),
            c("1.00", 5) + c("1000.", 11) + c("0.50", 12) + c("0.0", 11) + c("0.0", 13) + c("0.0", 12), ""});
    add(L, linearBlock(dashes("Disturbance 2 Model Form"), "1.00", "1000.", "100."));
    add(L, {"", dashes("Zeros and Spans"), ""});
    // Each loop number gives nine lines, three each for CO, PV and D, and then a blank line.
    for (const char* n : {"1", "2"}) {
        for (const char* v : {"CO", "PV", "D"})
            add(L, {std::string(v) + n + " Minimum = 0.0", std::string(v) + n + " Maximum = 100.",
                    std::string(v) + n + " Startup = 50.0"});
        L.push_back("");
    }
    add(L, {"", "Measurement Noise (PV1) = 0.0", "", "Measurement Noise (PV2) = 0.0", "", ""});
    add(L, {dashes("Controller Tuning Parameters"), "", "Basic Settings", ""});
    add(L, controllerBlock(1));
    add(L, controllerBlock(2));
    // The spellings in these literals are part of the compared bytes, so changing them here alone
    // fails the test. The sample time of 5.00 is the dmc value the test passes in.
    add(L, {dashes("Dynamic Matrix Control Parameters"), "Sample Time (time units) = 5.00", "Model Horizon = 20",
            "Prediction Horizon = 20", "Control Horizon = 3", "Move Supression Coeficient (CO1) = 1.75",
            "Move Supression Coeficient (CO2) = 2.25", "Control Variable Weight (PV1) = 1.00",
            "Control Variable Weight (PV2) = 1.00", "Contraints: Off"});
    // The limits are expected even though the constraints line above says Off.
    add(L, constraintGroup(1));
    add(L, constraintGroup(2));
    L.push_back("Step Response Model");
    add(L, stepResponse("Process 1", "1.00"));
    // CO2 to PV1 comes before CO1 to PV2 here, the reverse of the model blocks. Its form is linear
    // although the same channel's model above is a schedule.
    add(L, stepResponse("Int. CO2 to PV1", "0.50"));
    add(L, stepResponse("Int. CO1 to PV2", "0.50"));
    add(L, stepResponse("Process 2", "1.00"));
    // The two blank lines stand here because stepResponse ends without one. The blank after 3.70
    // belongs to the line.
    add(L, {"", "", "Version = 3.70 "});
    return join(L);
}

std::string readFile(const std::filesystem::path& p) {
    // Binary mode keeps each CR LF as it was written, on platforms that would otherwise translate
    // line ends.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The export of the start-up set-up, written to a file, is the typed file byte for byte.
TEST(SettingsMultiLoopFile, StartUpFileByteForByte) {
    startUpState();
    // The process id keeps test processes running at the same time out of each other's directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("corvane-mimo-file-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "settings.dat").string();
    // These are variables because the export can write a replacement into a sample time that is
    // not above 0. All five are positive, so they stay as given.
    double pid1 = 1, sd1 = 1, pid2 = 1, sd2 = 1, dmc = 5;
    // The export also returns false when nothing is written, so only the comparison below shows
    // that the file is right.
    EXPECT_FALSE(VexloDataArchive::ExportMultiLoopSettings(path, pid1, sd1, pid2, sd2, dmc));
    const std::string written = readFile(path);
    const std::string typed = startUpFile();
    EXPECT_EQ(written, typed);
    // The first difference, for a readable failure.
    for (size_t i = 0; i < std::min(written.size(), typed.size()); ++i)
        if (written[i] != typed[i]) {
            // Shows up to 60 characters before the difference and 120 in all; at 200 that is 140
            // to 259. Near the start the window begins at 0, as the unsigned subtraction would
            // wrap. If one text is merely the beginning of the other, the loop finds nothing and
            // only the comparison above reports it.
            ADD_FAILURE() << "first difference at " << i << ": " << written.substr(i > 60 ? i - 60 : 0, 120);
            break;
        }
    // Reached after a mismatch as well, since the EXPECT checks and ADD_FAILURE do not leave the
    // test.
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace corvane
