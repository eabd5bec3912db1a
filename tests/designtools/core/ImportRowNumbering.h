// What numbers a file's lines before its time (pandas' index, R's row names, a lab's counter "Nr."), and the check that
// the import's box counts the values a file replaces. Shared by the twin tests of the data import's key columns.
#pragma once

#include "ImportTwins.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <span>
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

// A time's name, its step and decimals, and a logger's jitter: each time off its grid by that much, later and
// earlier in turn, and one sample skipped half way, so the steps fall on both sides of the step, neither side most.
struct NamedTime {
    const char* name;
    double step;
    int decimals;
    double jitter = 0;
};

// A time under each name, 30 lines after pandas' index, R's row names or "Nr.", CO and PV missing on every fifth line
// (the time written there too): those lines hold no sample, so the file reads as the same file under "Time" without
// them, the index, row names or counter kept as they are; the paste writes every line.
inline std::vector<DatedTwin> missingRowTwins(std::span<const NamedTime> times) {
    std::vector<DatedTwin> twins;
    for (const Writing& w : kWritings)
        for (const Numbering& lead : kNumberings)
            for (const NamedTime& time : times) {
                Rows file = {{lead.heading(), lead.name(time.name), lead.name("CO"), lead.name("PV")}};
                Rows twin = {{lead.heading(), lead.name("Time"), lead.name("CO"), lead.name("PV")}};
                std::vector<std::vector<double>> rows;
                for (int i = 0; i < 30; ++i) {
                    const bool gone = i % 5 == 3;
                    const double t = time.jitter == 0
                                         ? time.step * i
                                         : time.step * (i < 15 ? i : i + 1) + (i % 2 ? -time.jitter : time.jitter);
                    const std::vector<std::string> cells = {lead.first(i), lead.number(t, time.decimals, w.mark),
                                                            gone ? lead.missing() : lead.number(coOf(i), 1, w.mark),
                                                            gone ? lead.missing() : lead.number(pvOf(i), 2, w.mark)};
                    file.push_back(cells);
                    if (gone)
                        continue;
                    twin.push_back(cells);
                    rows.push_back({double(lead.index(i)), t, coOf(i), pvOf(i)});
                }
                DatedTwin t = twinOf(nameOf(w) + ", " + lead.what() + ", " + time.name, joined(file, w.separator),
                                     joined(twin, w.separator), rows);
                t.pasteKeepsLines = true;
                twins.push_back(t);
            }
    return twins;
}

} // namespace corvane::FilePreProcessor::rownumbering
