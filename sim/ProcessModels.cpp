// The process models that come with the program, by kind. The frame installs them at start; a test or a later
// call of setModel may replace any of them.
#include "ProcessInternal.h"

namespace corvane::Process::internal {

ModelStep builtInModel(int kind) {
    switch (kind) {
    // 1, 2: tank models; 3: heat exchanger; 4, 5: jacketed reactor; 7: custom single-loop model.
    default:
        return {};
    }
}

} // namespace corvane::Process::internal
