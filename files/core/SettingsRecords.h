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
#include <string_view>

namespace corvane {

// The process kind whose DMCParam cells the single-loop file carries.
inline constexpr int kSisoKind = PK::CustomSiso;

// The six model blocks of the 2x2 file in the file's order (both CO1 channels, both CO2 channels, both
// disturbances), with their titles.
struct MultiLoopModelBlock {
    int column;
    std::string_view title;
};
inline constexpr std::array<MultiLoopModelBlock, 6> kMultiLoopModelBlocks{{
    {MM::CO1toPV1, "Process 1 Model Form"},
    {MM::CO1toPV2, "Interact CO1 to PV2 Model Form"},
    {MM::CO2toPV1, "Interact CO2 to PV1 Model Form"},
    {MM::CO2toPV2, "Process 2 Model Form"},
    {MM::D1toPV1, "Disturbance 1 Model Form"},
    {MM::D2toPV2, "Disturbance 2 Model Form"},
}};

// The four step-response blocks of the 2x2 file in the file's order: the DMCParam channel (i, j) and the title.
struct MultiLoopStepBlock {
    int i, j;
    std::string_view title;
};
inline constexpr std::array<MultiLoopStepBlock, 4> kMultiLoopStepBlocks{{
    {1, 1, "Process 1"},
    {1, 2, "Int. CO2 to PV1"},
    {2, 1, "Int. CO1 to PV2"},
    {2, 2, "Process 2"},
}};

// One channel (column) of the single-loop model as the model blocks print it.
settingsfile::ModelChannel sisoChannel(const SisoModelRecord& M, int column);
// One channel of the 2x2 model.
settingsfile::ModelChannel mimoChannel(const MimoModelRecord& M, int column);
// The step-response model of channel (i, j) of a process kind.
settingsfile::StepResponseModel stepResponseModel(const DMCParamTable& D, int i, int j, int kind);

} // namespace corvane
