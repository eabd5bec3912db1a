// What numbers a file's lines before its time (pandas' index, R's row names, a lab's counter "Nr."), and the check that
// the import's box counts the values a file replaces. Shared by the twin tests of the data import's key columns.
#pragma once

#include "ImportTwins.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace corvane::FilePreProcessor::rownumbering {

using namespace importtwins;

// A twin whose file holds no value in `replaced` cells where the twin writes 0: the file's import and paste replace as
// many values more, and their boxes say so.
inline DatedTwin replacing(DatedTwin t, int replaced) {
    t.replacedBeyondTheTwin = replaced;
    t.otherBoxes = false;
    return t;
}

// The import's box on each desktop counts the values the file replaces (as given for each twin), where any are.
inline void expectTheBoxToCount(const std::vector<DatedTwin>& twins,
                                const std::function<int(const DatedTwin&)>& count) {
    std::vector<std::string> uncounted;
    for (const DatedTwin& t : twins)
        for (const StringProcessor::NumberLocale& locale : desktops()) {
            const int replaced = count(t);
            const std::string text = std::to_string(replaced) + " non-numeric values were replaced";
            const std::vector<std::string> boxes = wholeReadingOf(t.file, locale).importBoxes;
            const bool counted = std::any_of(boxes.begin(), boxes.end(), [&](const std::string& box) {
                const std::size_t at = box.find(text);
                return at != std::string::npos && (at == 0 || !std::isdigit(static_cast<unsigned char>(box[at - 1])));
            });
            if (replaced > 0 && !counted)
                uncounted.push_back(t.name + " with the decimal mark " + locale.decimal);
        }
    EXPECT_TRUE(uncounted.empty()) << uncounted.size() << " of " << twins.size() * desktops().size()
                                   << " imports show no box that counts the values replaced, the first: "
                                   << (uncounted.empty() ? std::string() : uncounted[0]);
}

// The import's box on each desktop counts the values replaced beyond the twin's (the twin replaces none), where any
// are.
inline void expectTheBoxToCountTheValuesReplaced(const std::vector<DatedTwin>& twins) {
    expectTheBoxToCount(twins, [](const DatedTwin& t) { return t.replacedBeyondTheTwin; });
}

// What numbers the lines before the time: pandas' index (an empty name; 0, 1, ...; a missing value an empty cell;
// floats with their decimal), R's row names (every name quoted; "1", "2", ...; a missing value NA) or a lab's counter
// "Nr." (1, 2, ...; a missing value an empty cell; values with the decimals given).
enum class By { Pandas, R, Nr };
struct Numbering {
    By lead;
    std::string what() const { return lead == By::Pandas ? "pandas' index" : lead == By::R ? "R's row names" : "Nr."; }
    std::string name(const std::string& n) const { return lead == By::R ? quoted(n) : n; }
    std::string heading() const { return lead == By::Pandas ? "" : lead == By::R ? quoted("") : "Nr."; }
    std::string first(int i) const { return lead == By::R ? quoted(std::to_string(i + 1)) : std::to_string(index(i)); }
    int index(int i) const { return lead == By::Pandas ? i : i + 1; }
    std::string missing() const { return lead == By::R ? "NA" : ""; }
    std::string number(double v, int decimals, char mark) const {
        return lead == By::Pandas ? floatText(v, mark)
               : lead == By::R    ? numberText(v, mark)
                                  : fixedText(v, decimals, mark);
    }
};
inline const Numbering kNumberings[] = {{By::Pandas}, {By::R}, {By::Nr}};

} // namespace corvane::FilePreProcessor::rownumbering
