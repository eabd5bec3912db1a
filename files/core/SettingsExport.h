#pragma once
// The custom-process settings file (ModelTuningFile), writing side. SettingsWriter builds the frame that both
// forms share: value, flag and text lines, section titles with their three endings, right-aligned table lines,
// the model blocks of the transfer-function channels, the DMC whole numbers, the opening and closing lines.
// The single-loop form is ExportSingleLoopSettings; the 2x2 form builds on the same writer with its own
// line table. Every line ends with CR LF; an export is appended to what the file holds through an atomic
// replacement, so a failed export leaves the file as it was.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

namespace settingsfile {

// How a section title ends: (a) CR LF; (b) CR, then CR LF; (c) CR LF, then CR LF. A reader that ends a line
// at CR and skips a following LF sees (b) and (c) alike, as the title followed by one empty line.
enum class TitleEnd { A, B, C };

// The section name followed by hyphens up to the width (57 for every title but the sampled-data ones).
std::string sectionTitle(std::string_view name, int width = 57);

// One transfer-function channel as the model blocks print it. Levels 1..3 (low, middle, high), parameters in
// the model-record order (gain, T1, T2, T3, dead time, lead, natural period, damping factor, underdamped time
// constant); basis holds the PV of each level of a schedule form.
struct ModelChannel {
    double form = 0.0;
    double integrator = 0.0;
    std::array<std::array<double, 9>, 3> params{};
    std::array<double, 3> basis{};
};

// One DMC step-response model (the cells of DMCParam by parameter number 1..15).
struct StepResponseModel {
    std::array<double, 16> p{};
};

class SettingsWriter {
  public:
    const std::string& text() const { return out_; }

    void empty(int count = 1);
    void line(std::string_view text);
    // A label ending in " = " followed directly by the value's two-places text.
    void value(std::string_view label, double v);
    // A label followed by the whole-number text of the value in a pattern ("#####": 0 gives no digits;
    // "####0": at least one digit).
    void whole(std::string_view label, double v, std::string_view pattern);
    void title(std::string_view title, TitleEnd end);

    // Empty line, "Custom Process:  " (ending b), the process name, empty line.
    void opening(std::string_view processName);
    // Two empty lines and the version line.
    void closing(std::string_view versionLine);

    // A model block: empty line, its title (ending b), the form name, empty line; for form codes 0 to 3 the
    // integrator line, empty line, heading, one value row (three for a schedule form), empty line.
    void modelBlock(std::string_view title, std::string_view formName, const ModelChannel& m);
    // The step-response lines by the model type: 0 and 2 write the type line, the integrator line, the heading
    // and one value row (the underdamped form has an empty line before its integrator line too); any other
    // type writes nothing.
    void stepResponse(const StepResponseModel& m);
    // The adaptive PID schedule heading and its three rows: (basis, gain, reset, derivative, alpha) per level.
    void scheduleTable(const std::array<std::array<double, 5>, 3>& levels);

  private:
    std::string out_;
};

// A sample time that is not greater than 0 (NaN included) becomes the controller sample time in force.
void replaceSampleTime(double& sampleTime, double controllerSampleTime);

} // namespace settingsfile

namespace VexloDataArchive {

// The single-loop form of the settings file from the stored model and controller of the single-loop custom
// process, the state and the three sample times given.
std::string singleLoopSettingsText(double PIDSampleTime, double SampledDataSampleTime, double DMCSampleTime);

// Replaces each sample time not greater than 0 by the controller sample time in force (ProcessState element 3),
// in the caller's variables, then, unless the path is "NoneSelected", appends the single-loop form to the file.
// Empty on success or when no file was chosen; otherwise the failure's description, and the file is unchanged.
std::optional<std::string> ExportSingleLoopSettings(const std::string& path, double& PIDSampleTime,
                                                    double& SampledDataSampleTime, double& DMCSampleTime);

// The 2x2 form of the settings file from the stored 2x2 model, both loops' controllers (the DMC design from loop
// 1's array), the state and the five sample times given.
std::string multiLoopSettingsText(double PIDSampleTime1, double SampledDataSampleTime1, double PIDSampleTime2,
                                  double SampledDataSampleTime2, double DMCSampleTime);

// As ExportSingleLoopSettings for the 2x2 custom process: each of the five sample times not greater than 0 is
// replaced in the caller's variable, then the 2x2 form is appended unless the path is "NoneSelected".
std::optional<std::string> ExportMultiLoopSettings(const std::string& path, double& PIDSampleTime1,
                                                   double& SampledDataSampleTime1, double& PIDSampleTime2,
                                                   double& SampledDataSampleTime2, double& DMCSampleTime);

// Appends the text to the file through an atomic replacement (the old contents are copied, never held whole);
// the file the export chooser just picked (replaceOnNextExport) is replaced by the text instead. Empty on
// success, else the message of the failed export, naming the file; the file is then unchanged (or gone again,
// when the chooser created it for this export).
std::optional<std::string> appendSettingsText(const std::string& path, std::string_view text);

// The export chooser's mark on the file it picked: the next export to that path replaces the file whole instead
// of appending to it, so the file holds that one export ("" clears the mark). A file the chooser created empty
// (`created`) is removed again when that export fails; a file that existed is left untouched.
void replaceOnNextExport(const std::string& path, bool created = false);

} // namespace VexloDataArchive

} // namespace corvane
