#include "ModuleResets.h"

#include <algorithm>
#include <vector>

namespace corvane {

namespace {
std::vector<ModuleReset>& resets() {
    static std::vector<ModuleReset> r;
    return r;
}
} // namespace

bool registerModuleReset(ModuleReset reset) {
    auto& r = resets();
    if (reset && std::find(r.begin(), r.end(), reset) == r.end())
        r.push_back(reset);
    return true;
}

void resetRegisteredModules() {
    // A reset may make another module's state (and so register it) while it runs: index, not iterators.
    auto& r = resets();
    for (std::size_t i = 0; i < r.size(); ++i) {
        const ModuleReset reset = r[i];
        reset();
    }
}

} // namespace corvane
