/*
 * Translates between model codes and what the picker shows through one constant table. Lookups by
 * code and the reverse search share its rows, so a code's boxes lead back to the same code.
 */
#include "ModelCodes.h"

#include <array>

namespace corvane::ModelCodes {

namespace {
// Per code 1..14: family box, dead time forced to zero, data start at steady state, equation picture.
struct Row {
    int family;
    bool forcedZero;
    bool steadyState;
    int picture;
};
constexpr std::array<Row, kLast> kRows{{
    {0, true, true, 1001},
    {0, false, true, 1002},
    {3, true, true, 1003},
    {3, false, true, 1004},
    {1, true, true, 1005},
    {1, false, true, 1006},
    {2, true, true, 1007},
    {2, false, true, 1008},
    {4, true, true, 1009},
    {4, false, true, 1050},
    {5, true, true, 1052},
    {5, false, true, 1053},
    {5, true, false, 1052},
    {5, false, false, 1053},
}};
// The table's order is the code: index 0 is code 1. The code must lie within 1 to 14, as the index
// is not checked here.
const Row& row(int code) { return kRows[static_cast<std::size_t>(code - 1)]; }
} // namespace

std::optional<int> equationPicture(int code) {
    if (!isCode(code))
        return std::nullopt;
    return row(code).picture;
}

std::optional<PickerBoxes> pickerBoxes(int code) {
    if (!isCode(code))
        return std::nullopt;
    return PickerBoxes{row(code).family, row(code).forcedZero, row(code).steadyState};
}

int codeOf(int family, bool deadTimeForcedZero, bool steadyState) {
    if (family < 0 || family >= kFamilies)
        return 0;
    // Only the integrating family tells the data shapes apart.
    const bool shape = family == kIntegratingFamily ? steadyState : true;
    // Each combination of boxes occurs once, so the first match is the only one: family 5, not
    // forced, not steady gives 14; family 0, not forced gives 2 whatever steadyState says.
    for (int code = kFirst; code <= kLast; ++code) {
        const Row& r = row(code);
        if (r.family == family && r.forcedZero == deadTimeForcedZero && r.steadyState == shape)
            return code;
    }
    return 0;
}

} // namespace corvane::ModelCodes
