#pragma once
// The views of the stored model and DMC cells that the settings-file writer prints; the records an import
// fills are the import buffers of ImportRecords.h.
#include "ControllerRecords.h"
#include "ImportRecords.h"
#include "MimoModelLayout.h"
#include "ProcessKinds.h"
#include "SettingsExport.h"
#include "SisoModelLayout.h"

#include <array>

namespace corvane {

// The process kind whose DMCParam cells the single-loop file carries.
inline constexpr int kSisoKind = PK::CustomSiso;

// One channel (column) of the single-loop model as the model blocks print it.
settingsfile::ModelChannel sisoChannel(const SisoModelRecord& M, int column);
// One channel of the 2x2 model.
settingsfile::ModelChannel mimoChannel(const MimoModelRecord& M, int column);
// The step-response model of channel (i, j) of a process kind.
settingsfile::StepResponseModel stepResponseModel(const DMCParamTable& D, int i, int j, int kind);

} // namespace corvane
