#pragma once
// Description texts of the controllers and of the custom-process models. They only build strings in the
// shared description globals of run(): the controller label shows line 1, the live-data header prints them,
// the settings files take the model-form names.
#include "SimulationFiles.h"

namespace corvane::VexloFunctions {

// Four lines of one loop's controller, from the loop's running settings: selector 0 loop 1 (into
// Controller1Description), any other value loop 2 (Controller2Description). A DMC that drives both loops of
// the distillation column, the 2x2 custom process or the multi-tank process is described from loop 1's
// settings into both loops' lines.
void DescribeController(int loopSelector, SimulationFileHost& host);

// Form names and parameter lines of the custom-process models: the two models of the single-loop custom
// process (kind 7, from StoredSisoModel) or the six of the 2x2 custom process (kind 8, from StoredMimoModel).
// Any other kind leaves the texts as they are.
void DescribeProcessModel(double processKind);

} // namespace corvane::VexloFunctions
