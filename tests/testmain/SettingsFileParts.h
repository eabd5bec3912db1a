#pragma once
// The part of a 2x2 settings file that a line belongs to, by the headings the file writes: the six model blocks,
// the two controllers, the two DMC processes and the four step-response blocks repeat the same keys, and a
// refusal of one of their lines names the heading. Lines of the parts whose keys are the file's only ones (zeros
// and spans, noise, the DMC design's sample time, horizons and weights, the version) have none; so has every
// line of a single-loop file.
#include <array>
#include <string>
#include <string_view>

namespace corvane::test {

// The heading of the part that holds line `lineNumber` (from 1) of the file; empty where the line has none.
inline std::string settingsFilePart(std::string_view file, int lineNumber) {
    static constexpr std::array<std::string_view, 12> kParts{"Process 1 Model Form",
                                                             "Interact CO1 to PV2 Model Form",
                                                             "Interact CO2 to PV1 Model Form",
                                                             "Process 2 Model Form",
                                                             "Disturbance 1 Model Form",
                                                             "Disturbance 2 Model Form",
                                                             "Controller 1",
                                                             "Controller 2",
                                                             "Process 1",
                                                             "Process 2",
                                                             "Int. CO2 to PV1",
                                                             "Int. CO1 to PV2"};
    static constexpr std::array<std::string_view, 4> kShared{"Zeros and Spans", "Controller Tuning Parameters",
                                                             "Dynamic Matrix Control Parameters", "Version"};
    std::string part;
    size_t start = 0;
    for (int n = 1; n <= lineNumber && start < file.size(); ++n) {
        size_t end = file.find('\n', start);
        if (end == std::string_view::npos)
            end = file.size();
        std::string_view line = file.substr(start, end - start);
        // A heading is padded with dashes; a title line may end in an extra carriage return.
        while (!line.empty() && (line.back() == '\r' || line.back() == '-' || line.back() == ' '))
            line.remove_suffix(1);
        for (std::string_view p : kParts)
            if (line == p)
                part = std::string(p);
        for (std::string_view s : kShared)
            if (line.substr(0, s.size()) == s)
                part.clear();
        start = end + 1;
    }
    return part;
}

} // namespace corvane::test
