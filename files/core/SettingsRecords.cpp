/*
 * Copies one channel's cells from the model and DMC records into the structs the settings-file
 * writer prints; both model layouts share one routine, differing only in their first level row and
 * integrator row.
 */
#include "SettingsRecords.h"

namespace corvane {

namespace {
// A channel of a model record whose level rows start at firstLevelRow and whose flag is in integratorRow.
template <int R, int C>
settingsfile::ModelChannel channel(const Record<R, C>& M, int column, int firstLevelRow, int integratorRow) {
    settingsfile::ModelChannel m;
    m.form = M(MM::FormRow, column);
    m.integrator = M(integratorRow, column);
    for (int L = MM::Low; L <= MM::High; ++L) {
        // Unlike the other cells, the basis has its row chosen by the channel and its column by
        // the level.
        m.basis[static_cast<size_t>(L - 1)] = M(MM::basisRow(column), L);
        // Levels are stacked in blocks of ParamsPerLevel rows: level 2's parameter 0 is at
        // firstLevelRow + ParamsPerLevel.
        for (int p = 0; p < MM::ParamsPerLevel; ++p)
            m.params[static_cast<size_t>(L - 1)][static_cast<size_t>(p)] =
                M(firstLevelRow + MM::ParamsPerLevel * (L - 1) + p, column);
    }
    return m;
}
} // namespace

settingsfile::ModelChannel sisoChannel(const SisoModelRecord& M, int column) {
    return channel(M, column, SM::FirstLevelRow, SM::IntegratorRow);
}

settingsfile::ModelChannel mimoChannel(const MimoModelRecord& M, int column) {
    return channel(M, column, MM::FirstLevelRow, MM::IntegratorRow);
}

settingsfile::StepResponseModel stepResponseModel(const DMCParamTable& D, int i, int j, int kind) {
    settingsfile::StepResponseModel m;
    // Parameter numbers start at 1 and serve directly as indexes, so this loop leaves slot 0
    // untouched.
    for (int p = 1; p <= DMCParamTable::kParams; ++p)
        m.p[static_cast<size_t>(p)] = D(i, j, p, kind);
    return m;
}

} // namespace corvane
