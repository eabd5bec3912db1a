/*
 * Turns a list of times into texts at one shared precision: the form by magnitude if it tells
 * different neighbours apart, else the fewest fixed decimals that do, capped at kMostDecimals.
 */
#include "TimeTexts.h"

#include "GeneralFunctions.h"
#include "NumberText.h"

namespace corvane::timetexts {

namespace {
// True when every two neighbouring different times have different texts.
template <typename Text> bool apart(const std::vector<double>& times, Text textOf) {
    if (times.empty())
        return true;
    std::string previous = textOf(times[0]);
    for (std::size_t i = 1; i < times.size(); ++i) {
        std::string here = textOf(times[i]);
        // Only neighbours are compared, so 1, 2, 1 passes although its first and last texts match.
        if (times[i] != times[i - 1] && here == previous)
            return false;
        previous = std::move(here);
    }
    return true;
}
} // namespace

std::optional<int> distinctDecimals(const std::vector<double>& times) {
    if (apart(times, [](double t) { return text(t, std::nullopt); }))
        return std::nullopt;
    // Counting up finds the fewest: 0.12 and 0.14 share "0.1" at one decimal and part at two.
    for (int decimals = 0; decimals < kMostDecimals; ++decimals)
        if (apart(times, [decimals](double t) { return text(t, decimals); }))
            return decimals;
    // Reached untested, so very close times may still share a text.
    return kMostDecimals;
}

std::string text(double time, std::optional<int> decimals) {
    // An empty count selects the form by magnitude, as distinctDecimals returns it.
    return decimals ? numtext::fixed(time, *decimals) : GeneralFunctions::FormatByMagnitude(time);
}

std::vector<std::string> distinctTexts(const std::vector<double>& times) {
    const std::optional<int> decimals = distinctDecimals(times);
    std::vector<std::string> out;
    out.reserve(times.size());
    for (double t : times)
        out.push_back(text(t, decimals));
    return out;
}

} // namespace corvane::timetexts
