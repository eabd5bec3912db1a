#pragma once
// Times written so that neighbouring rows read apart. The shared formatter writes whole numbers from 1000 on,
// so time stamps such as 1.7e9 s half a second apart would read alike; such a column is written in fixed
// notation with the fewest decimals that tell each pair of neighbouring rows with different times apart.
#include <optional>
#include <string>
#include <vector>

namespace corvane::timetexts {

// The most decimals written.
inline constexpr int kMostDecimals = 9;

// The decimals that tell the neighbouring different times apart (at most kMostDecimals); none when the texts by
// magnitude already do.
std::optional<int> distinctDecimals(const std::vector<double>& times);

// One time by magnitude, or with the given decimals.
std::string text(double time, std::optional<int> decimals);

// The texts of the times, in order, with distinctDecimals(times).
std::vector<std::string> distinctTexts(const std::vector<double>& times);

} // namespace corvane::timetexts
