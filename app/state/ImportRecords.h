#pragma once
// The import buffers of the custom processes: what a settings file brought in, read and validated whole, waiting
// for the process designer's Done. A read works on a copy of these records and hands the copy back only when
// the whole file was read and validated.
#include "Checked.h"
#include "ControllerRecords.h"

#include <array>
#include <cstddef>

namespace corvane {

// The DMC step-response models of one import, (CO index 0..2, PV index 0..2, parameter 0..15) numbered like
// DMCParam without the kind; index 0 of each dimension is never used.
class ImportedDMCParamTable {
  public:
    double& operator()(int i, int j, int p) { return values_[index(i, j, p)]; }
    const double& operator()(int i, int j, int p) const { return values_[index(i, j, p)]; }
    bool operator==(const ImportedDMCParamTable&) const = default;

  private:
    static size_t index(int i, int j, int p) {
        if constexpr (kChecked) {
            if (i < 0 || i > 2 || j < 0 || j > 2 || p < 0 || p > 15)
                checkedFailure("index out of bounds", "ImportedDMCParam", i * 10 + j, p);
        }
        return static_cast<size_t>((i * 3 + j) * 16 + p);
    }
    std::array<double, 3 * 3 * 16> values_{};
};

// The settings an import carries besides the model and the controllers. The sample times travel with the
// records so that only an accepted import puts them in force.
struct ImportedSettingsRecord {
    bool AdvancedSettings = false;
    double SampleTime = 0.0;
    double SetPoint1 = 0.0, HiAlarm1 = 0.0, LowAlarm1 = 0.0, Noise1 = 0.0;
    double SetPoint2 = 0.0, HiAlarm2 = 0.0, LowAlarm2 = 0.0, Noise2 = 0.0;
    // The file's PID, sampled-data and DMC sample times (loop 1 of a 2x2 file).
    double PIDSampleTime = 0.0;
    double SampledDataSampleTime = 0.0;
    double DMCSampleTime = 0.0;
    bool operator==(const ImportedSettingsRecord&) const = default;
};

// The import records: the model in the 2x2 layout (the single-loop import uses the single-loop rows of
// columns 1-3), one controller array per loop, the step-response models and the settings.
struct ImportRecords {
    MimoModelRecord ImportedModel{"ImportedModel"};
    std::array<ControllerArray, 2> ImportedControllers{ControllerArray{"ImportedControllers(1)"},
                                                       ControllerArray{"ImportedControllers(2)"}};
    ImportedDMCParamTable ImportedDMCParam;
    ImportedSettingsRecord ImportedSettings;
};

inline bool operator==(const ImportRecords& a, const ImportRecords& b) {
    return a.ImportedModel == b.ImportedModel && a.ImportedControllers[0] == b.ImportedControllers[0] &&
           a.ImportedControllers[1] == b.ImportedControllers[1] && a.ImportedDMCParam == b.ImportedDMCParam &&
           a.ImportedSettings == b.ImportedSettings;
}

} // namespace corvane
