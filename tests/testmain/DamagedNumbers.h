#pragma once
// Settings files with one number damaged by a letter: every number of a file in turn, on its "name = number"
// line or in a table row, with an "O" put in after its first digit or an "S" in place of its second digit.
#include "NumberText.h"
#include "SettingsFileParts.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::test {

// The text with its first occurrence of `from` replaced (a test failure when there is none).
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

struct DamagedNumber {
    int lineNumber;   // from 1
    std::string line; // the damaged line as the file holds it, without blanks around it and without its end
    std::string file; // the whole file with that one change
    std::string part; // the heading of the file's part that holds the line, where its key recurs (settingsFilePart)
};

// The conversion message of the settings import for a damaged line, under the heading of its part where it has
// one.
inline std::string typeMismatchMessage(const std::string& line, const std::string& part = {}) {
    return "Error #13: Type mismatch\n\nThe number on the line \"" + line + "\"" +
           (part.empty() ? std::string() : " under \"" + part + "\"") + " cannot be read.";
}

// Every number of the file damaged in both ways, one at a time; with onePerLine only the first damage of each line.
inline std::vector<DamagedNumber> eachNumberDamaged(const std::string& file, bool onePerLine = false) {
    auto trimmed = [](std::string_view s) {
        const size_t first = s.find_first_not_of(" \t\r");
        if (first == std::string_view::npos)
            return std::string();
        return std::string(s.substr(first, s.find_last_not_of(" \t\r") - first + 1));
    };
    auto separator = [](char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; };
    std::vector<DamagedNumber> out;
    size_t start = 0;
    int lineNumber = 0;
    while (start < file.size()) {
        ++lineNumber;
        size_t end = file.find('\n', start);
        if (end == std::string::npos)
            end = file.size();
        const std::string_view line(file.data() + start, end - start);
        // The numbers of the line: the text after "=", or every field of a row of numbers only.
        std::vector<std::pair<size_t, size_t>> numbers; // position in the line, length
        const size_t eq = line.find('=');
        size_t i = eq == std::string_view::npos ? 0 : eq + 1;
        bool allNumbers = true;
        while (i < line.size()) {
            while (i < line.size() && separator(line[i]))
                ++i;
            const size_t from = i;
            while (i < line.size() && !separator(line[i]))
                ++i;
            if (i == from)
                break;
            if (!numtext::isNumeric(line.substr(from, i - from)))
                allNumbers = false;
            numbers.emplace_back(from, i - from);
        }
        if (allNumbers && (eq == std::string_view::npos || numbers.size() == 1)) {
            for (const auto& [at, length] : numbers) {
                std::vector<size_t> digits;
                for (size_t k = at; k < at + length; ++k)
                    if (line[k] >= '0' && line[k] <= '9')
                        digits.push_back(k);
                std::string inserted(line), replaced(line);
                inserted.insert(digits[0] + 1, 1, 'O');
                std::vector<std::string> lines{inserted};
                if (digits.size() > 1) {
                    replaced[digits[1]] = 'S';
                    lines.push_back(replaced);
                }
                for (const std::string& l : lines)
                    out.push_back({lineNumber, trimmed(l), file.substr(0, start) + l + file.substr(end),
                                   settingsFilePart(file, lineNumber)});
            }
        }
        start = end + 1;
    }
    if (onePerLine)
        out.erase(
            std::unique(out.begin(), out.end(),
                        [](const DamagedNumber& a, const DamagedNumber& b) { return a.lineNumber == b.lineNumber; }),
            out.end());
    return out;
}

} // namespace corvane::test
