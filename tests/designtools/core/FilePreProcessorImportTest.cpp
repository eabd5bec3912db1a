// The measured-data import from a file's bytes, and the column functions that follow it.
#include "FilePreProcessorImport.h"
#include "GridDataFile.h"
#include "ImportTwins.h"
#include "NumberText.h"
#include "PasteConversion.h"
#include "ProgramState.h"
#include "TextFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <map>

#include <string>
#include <string_view>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace corvane::FilePreProcessor {
namespace {

using namespace importtwins;

using StringProcessor::Notice;
using StringProcessor::NoticeIcon;

// Rows of TAB-separated values, each line ended by eol.
std::string table(const std::vector<std::vector<double>>& rows, const std::string& eol = "\r\n") {
    std::string s;
    for (const auto& r : rows) {
        for (std::size_t j = 0; j < r.size(); ++j) {
            if (j > 0)
                s += '\t';
            s += numtext::shortest(r[j]);
        }
        s += eol;
    }
    return s;
}

std::vector<std::vector<double>> ramp(int rows, int cols) {
    std::vector<std::vector<double>> out(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            out[static_cast<std::size_t>(i)].push_back(i + 0.25 * j);
    return out;
}

ImportResult import(const std::string& bytes) { return importDataBytes(bytes, 0, ""); }

std::vector<std::string> texts(const ImportResult& r) {
    std::vector<std::string> out;
    for (const Notice& n : r.messages)
        out.push_back(n.text);
    return out;
}

// The file was refused for a quote with one box, the given line between the conversion's text and "The file was not
// loaded.", and nothing of it is to be applied.
void expectQuoteRefusal(const ImportResult& r, const std::string& line) {
    EXPECT_TRUE(r.refused);
    EXPECT_FALSE(r.matrix);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].title, "Corvane");
    EXPECT_EQ(r.messages[0].icon, NoticeIcon::Exclamation);
    EXPECT_EQ(r.messages[0].text, "The data file could not be converted into a numerical matrix.\n\n" + line +
                                      "\n\nThe file was not loaded.");
}

TEST(StartsWithNumber, TellsDataLinesFromTheRest) {
    struct Case {
        const char* line;
        bool data;
    };
    for (const Case& c : {Case{"1\t2", true},
                          {"  7", true},
                          {"\t.5 1", true},
                          {"..3", true},
                          {" 9", true},
                          {"-5\t1", true},
                          {"-.5 1", true},
                          {"+2", true},
                          {" . -3", true},
                          {"", false},
                          {"  \t. ", false},
                          {"-----", false},
                          {"+ note", false},
                          {"-", false},
                          {"-.", false},
                          {"Time\tCO", false},
                          {"\"0.0\",\"50\"", true},
                          {" \"-1,5\";2", true},
                          {"\".5\"", true},
                          {"\"Time\",\"CO\"", false},
                          {"\"\"", false},
                          {"\"   0.500\",\"  50.000\"", true},
                          {"\" 0.5 \"\t1", true},
                          {"\"2026-03-10 08:59:00,250\";5", true},
                          {"\"1.525,5\";2", true},
                          {"\"1 Time\",\"2 CO\"", false},
                          {"\"1,5 s\",\"CO\"", false},
                          {"\"2 Zeit\"\tCO", false},
                          {"\"10;20\";\"CO\"", false},
                          {"\"1\"\" pipe\",CO", false},
                          {"\"5\"x,1", false},
                          {"\"Time\n1 s\",\"CO\"", false},
                          {"#1", false},
                          {"x1", false}})
        EXPECT_EQ(StartsWithNumber(c.line), c.data) << '"' << c.line << '"';
}

TEST(importDataBytes, SkipsHeadersAndTakesTheDataLines) {
    const std::string file = "Step test\r\nplant 4\r\n\r\nTime CO PV\r\n(s) (%) (m)\r\n" + table(ramp(120, 3));
    const ImportResult r = import(file);
    ASSERT_TRUE(r.matrix);
    EXPECT_EQ(r.numDataRows, 120);
    EXPECT_EQ(r.numDataCols, 3);
    EXPECT_EQ((std::vector{r.timeColumn, r.coColumn, r.pvColumn}), (std::vector{1, 2, 3}));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(r.matrix->at(120, 3), 119.5);
}

TEST(importDataBytes, DataLinesAreTakenFromTheFirstOneOn) {
    // A year as first line is the first data line; text lines later are dropped; negative rows are data.
    const ImportResult r = import("2003\r\nnotes\r\n-5\r\n-----\r\n-.5\r\n+ note\r\n.5\r\n   7\r\n");
    ASSERT_TRUE(r.matrix);
    EXPECT_EQ(r.numDataRows, 5);
    const std::vector<double> expected{2003, -5, -0.5, 0.5, 7};
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(r.matrix->at(i, 1), expected[static_cast<std::size_t>(i - 1)]);
}

TEST(importDataBytes, LineEndsDoNotMatter) {
    const auto rows = ramp(7, 3);
    const ImportResult crlf = import("head\r\n" + table(rows, "\r\n"));
    for (const char* eol : {"\n", "\r"}) {
        const ImportResult other = import(std::string("head") + eol + table(rows, eol));
        ASSERT_TRUE(other.matrix);
        EXPECT_EQ(other.numDataRows, crlf.numDataRows);
        EXPECT_EQ(other.numDataCols, crlf.numDataCols);
        for (int i = 1; i <= 7; ++i)
            for (int j = 1; j <= 3; ++j)
                EXPECT_EQ(other.matrix->at(i, j), crlf.matrix->at(i, j));
    }
}

TEST(importDataBytes, CutsToTheFixedStoreWithItsMessages) {
    const ImportResult tall = import(table(ramp(6000, 3)));
    EXPECT_EQ(tall.numDataRows, 5000);
    EXPECT_EQ(texts(tall), std::vector<std::string>{"Design Tools can handle up to 5000 data points.\n"
                                                    "The file you selected is too long. \n"
                                                    "Only the first 5000 points will be used."});
    EXPECT_EQ(tall.matrix->at(5000, 1), 4999.0);

    const ImportResult wide = import(table(ramp(20, 40)));
    EXPECT_EQ(wide.numDataRows, 20);
    EXPECT_EQ(wide.numDataCols, 35);
    ASSERT_EQ(wide.messages.size(), 1u);
    EXPECT_EQ(wide.messages[0].title, "Corvane");
    EXPECT_EQ(wide.messages[0].icon, NoticeIcon::Exclamation);
    EXPECT_EQ(wide.messages[0].text, "Design Tools can handle up to 35 columns of data.\n"
                                     "The file you selected is too long. \n"
                                     "Only the first 35 columns will be used.");
}

TEST(importDataBytes, NoDataLine) {
    const ImportResult r = import("Time\tCO\tPV\r\nnone yet\r\n");
    EXPECT_FALSE(r.matrix);
    EXPECT_EQ(r.numDataRows, 0);
    EXPECT_EQ(r.numDataCols, 0);
    EXPECT_EQ(r.timeColumn, 1);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].icon, NoticeIcon::None);
    EXPECT_EQ(r.messages[0].text, "No rows of data could be found in the data file.\n\n"
                                  "NOTE: Valid rows of data must begin with a numeric value.");
}

// A file is read in pieces under a byte limit. One that fits is read as its bytes are, its end settling what it leaves
// open (a quote that its last data line opens refuses it); one whose data line past the store comes within the limit
// is read up to that line, however far it goes on. One that holds a byte more before that is refused unread.
TEST(importDataFile, ReadsWithinTheByteLimitAndRefusesALargerFileUnread) {
    const auto dir = std::filesystem::temp_directory_path() / ("corvane-import-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "data.csv").string();
    std::string tall = table(ramp(5001, 2));
    const std::size_t tallLimit = tall.size() - 1; // the "\r" ends the data line past the store
    tall += table(ramp(200, 2));
    struct Case {
        const char* name;
        std::string file;
        std::size_t limit; // the fewest bytes that read it
        int rows;
        const char* refusal; // the line the quote refusal names, none where the file is read
    };
    const std::string plain = "Time,CO,PV\r\n0,50,30\r\n1,50,31\r\n";
    const std::string quoted = "Time,CO,PV\r\n0,50,30\r\n1,50,\"31\r\n";
    const Case cases[] = {
        {"plain", plain, plain.size(), 2, nullptr},
        {"a quote that the last data line opens", quoted, quoted.size(), 0, "Line 3 (1,50,\"31)"},
        {"more data lines than the store", tall, tallLimit, 5000, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(textfile::writeAtomic(path, c.file), 0);
        const DataFileImport fits = importDataFile(path, 0, "", {}, c.limit);
        EXPECT_TRUE(fits.read.ok);
        EXPECT_FALSE(fits.read.tooLarge);
        ASSERT_TRUE(fits.result);
        EXPECT_EQ(fits.result->numDataRows, c.rows);
        if (c.refusal)
            expectQuoteRefusal(*fits.result,
                               std::string(c.refusal) + " opens a value in double quotes that no quote closes.");
        else
            EXPECT_FALSE(fits.result->refused);

        const DataFileImport over = importDataFile(path, 0, "", {}, c.limit - 1);
        EXPECT_FALSE(over.read.ok);
        EXPECT_TRUE(over.read.tooLarge);
        EXPECT_FALSE(over.result);
    }
    std::filesystem::remove_all(dir);
}

TEST(importDataBytes, NonNumericValuesAreSummedUpInOneMessage) {
    const ImportResult r = import("1\t2\t3\r\n2\tbad\t4\r\n3\tbad\t5\r\n");
    ASSERT_TRUE(r.matrix);
    EXPECT_EQ(r.matrix->at(2, 2), 0.0);
    EXPECT_EQ(r.matrix->at(3, 2), 0.0);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].title, "Data File Conversion");
    EXPECT_EQ(r.messages[0].text, "Errors occurred in converting the data file into a numerical matrix.\n\n"
                                  " 2 non-numeric values were replaced by the value zero (0).");
}

TEST(importDataBytes, ADateTimeColumnBecomesTheTime) {
    const ImportResult first = import("12/01/2003 10:00:00 AM\t1\t2\r\n12/01/2003 10:00:10 AM\t1\t3\r\n");
    EXPECT_EQ((std::vector{first.timeColumn, first.coColumn, first.pvColumn}), (std::vector{1, 2, 3}));
    EXPECT_EQ(first.dateTimeColumn, 1);
    EXPECT_EQ(first.dateTimeUnit, "sec");
    ASSERT_EQ(first.messages.size(), 1u);
    EXPECT_EQ(first.messages[0].icon, NoticeIcon::Information);
    EXPECT_NEAR(first.matrix->at(2, 1), 10.0, 2e-5);

    const ImportResult second = import("1\t10:00\t2\r\n1\t10:01\t3\r\n");
    EXPECT_EQ((std::vector{second.timeColumn, second.coColumn, second.pvColumn}), (std::vector{2, 1, 3}));
    EXPECT_NEAR(second.matrix->at(2, 2), 60.0, 1e-6);

    const ImportResult third = import("1\t2\t10:00\r\n1\t3\t10:01\r\n");
    EXPECT_EQ((std::vector{third.timeColumn, third.coColumn, third.pvColumn}), (std::vector{3, 1, 2}));
}

// A UTF-8 byte-order mark before the first line is no part of it: a file without a header keeps its first
// sample.
TEST(importDataBytes, SkipsAByteOrderMark) {
    const ImportResult r = import("\xEF\xBB\xBF" + table(ramp(4, 3)));
    EXPECT_EQ(r.numDataRows, 4);
    ASSERT_TRUE(r.matrix);
    EXPECT_EQ(r.matrix->at(1, 3), 0.5);
    EXPECT_TRUE(r.messages.empty());
}

// ISO stamps joined by "T" are read like their blank-joined form: seconds from the first stamp.
TEST(importDataBytes, IsoStampsJoinedByTBecomeTheTime) {
    for (const char joiner : {'T', ' '}) {
        const std::string j(1, joiner);
        const ImportResult r = import("2026-03-01" + j + "10:00:00;50;20\r\n2026-03-01" + j +
                                      "10:00:30;60;21\r\n2026-03-01" + j + "10:01:00;60;23\r\n");
        SCOPED_TRACE(j);
        ASSERT_TRUE(r.matrix);
        EXPECT_EQ(r.timeColumn, 1);
        EXPECT_EQ(r.numDataCols, 3);
        EXPECT_EQ(r.matrix->at(1, 1), 0.0);
        EXPECT_NEAR(r.matrix->at(2, 1), 30.0, 1e-4); // within the 15-digit rounding of the day counts
        EXPECT_NEAR(r.matrix->at(3, 1), 60.0, 1e-4);
        EXPECT_EQ(r.matrix->at(3, 3), 23.0);
    }
}

// Quoted exports as spreadsheets and CSV writers make them: headings in quotes are headings, every cell or only
// those holding a decimal comma in quotes; each reads its three columns exactly on either desktop.
TEST(importDataBytes, QuotedExportsReadTheirCellsOnEveryDesktop) {
    const char* const files[] = {
        "\"Time\",\"CO\",\"PV\"\r\n\"0.0\",\"50\",\"29.913\"\r\n\"0.5\",\"60\",\"29.955\"\r\n",
        "Time,CO,PV\r\n\"0,0\",50,\"29,913\"\r\n\"0,5\",60,\"29,955\"\r\n",
        "\"Zeit\";\"CO\";\"PV\"\r\n\"0,0\";\"50\";\"29,913\"\r\n\"0,5\";\"60\";\"29,955\"\r\n",
        "Time\tCO\tPV\r\n0\t50\t\"29,913\"\r\n\"0,5\"\t60\t\"29,955\"\r\n",
    };
    for (const char* file : files)
        for (const StringProcessor::NumberLocale& locale :
             {StringProcessor::NumberLocale{'.', ','}, StringProcessor::NumberLocale{',', '.'}}) {
            SCOPED_TRACE(std::string(file) + " with the decimal mark " + locale.decimal);
            const ImportResult r = importDataBytes(file, 0, "", locale);
            ASSERT_TRUE(r.matrix);
            EXPECT_TRUE(r.messages.empty());
            EXPECT_EQ(r.numDataRows, 2);
            ASSERT_EQ(r.numDataCols, 3);
            for (const auto& [row, values] : {std::pair{1, std::vector{0.0, 50.0, 29.913}}, {2, {0.5, 60.0, 29.955}}})
                for (int j = 1; j <= 3; ++j)
                    EXPECT_EQ(r.matrix->at(row, j), values[static_cast<std::size_t>(j - 1)]) << row << "," << j;
        }
}

// Quoted cells as CSV writers also make them: numbers padded with blanks inside the quotes ("%8.3f"), headings in
// quotes that begin with a digit, and a comma file that writes a decimal comma in its quoted cells and a decimal point
// in its unquoted ones (each cell shows its mark). Each reads its two rows exactly and alike on either desktop, or is
// refused alike on both.
TEST(importDataBytes, QuotedCellsReadAsTheirWritersMeantThemOnEveryDesktop) {
    struct Case {
        const char* name;
        const char* file;
        bool refusalAllowed;
    };
    const Case cases[] = {
        {"blanks before the number inside its quotes",
         "\"Time\",\"CO\",\"PV\"\r\n\"   0.500\",\"  50.000\",\"  29.900\"\r\n\"   1.500\",\"  50.000\",\"  "
         "30.500\"\r\n",
         false},
        {"blanks before decimal commas inside quotes, \";\" between",
         "\"Zeit\";\"CO\";\"PV\"\r\n\"   0,500\";\"  50,000\";\"  29,900\"\r\n\"   1,500\";\"  50,000\";\"  "
         "30,500\"\r\n",
         false},
        {"blanks after the number inside its quotes",
         "\"Time\",\"CO\",\"PV\"\r\n\"0.5 \",\"50 \",\"29.9 \"\r\n\"1.5 \",\"50 \",\"30.5 \"\r\n", false},
        {"quoted headings beginning with a digit", "\"1 Time\",\"2 CO\",\"3 PV\"\r\n0.5,50,29.9\r\n1.5,50,30.5\r\n",
         false},
        {"a quoted heading with a comma, beginning with a digit",
         "\"1,5 s\",\"CO\",\"PV\"\r\n0.5,50,29.9\r\n1.5,50,30.5\r\n", false},
        {"a quoted TAB heading beginning with a digit", "\"2 Zeit\"\tCO\tPV\r\n0.5\t50\t29.9\r\n1.5\t50\t30.5\r\n",
         false},
        {"quoted decimal commas beside unquoted decimal points",
         "Time,CO,PV\r\n0.5,\"50,0\",29.9\r\n1.5,\"50,0\",30.5\r\n", true},
    };
    const std::vector<std::vector<double>> expected = {{0.5, 50.0, 29.9}, {1.5, 50.0, 30.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportResult en = importDataBytes(c.file, 0, "", StringProcessor::NumberLocale{'.', ','});
        const ImportResult de = importDataBytes(c.file, 0, "", StringProcessor::NumberLocale{',', '.'});
        for (const ImportResult* r : {&en, &de}) {
            SCOPED_TRACE(r == &en ? "en_US" : "de_DE");
            if (c.refusalAllowed && r->refused)
                continue;
            ASSERT_TRUE(r->matrix);
            EXPECT_EQ(r->replaced, 0);
            EXPECT_EQ(r->numDataRows, 2);
            ASSERT_EQ(r->numDataCols, 3);
            for (int i = 1; i <= 2; ++i)
                for (int j = 1; j <= 3; ++j)
                    EXPECT_EQ(r->matrix->at(i, j), expected[std::size_t(i - 1)][std::size_t(j - 1)]) << i << "," << j;
        }
        EXPECT_EQ(en.refused, de.refused);
    }
}

// The family of quoted exports, generated over every column separator, quoting (none, every cell, or the cells that
// hold the separator, a comma, a quote or a line break, as CSV writers quote), blanks padding the values inside or
// outside their quotes ("%8.2f", "0.5 ", " 0.5 "), the decimal mark ("." everywhere, "," everywhere, or "," in the CO
// column alone beside "." in the others) and the first heading (a word, or in quotes: beginning with a digit, holding
// the separator or a comma, a doubled quote, or a line break before a digit). Each reads its five rows exactly and
// alike on an English (US) and a German desktop. A file that writes a decimal comma in one column and a decimal point
// in the others reads cell by cell where "," separates its values (a decimal comma then stands in quotes); in a file
// whose separator leaves "," to the numbers the two marks contradict each other, and it is refused on both desktops.
// Left out: decimal commas unquoted between commas (no writer makes them) and unquoted decimal commas between
// blanks with nothing else to tell them from values split at ",": that file leaves it open to the desktop.
TEST(importDataBytes, EveryQuotingOfAFileReadsItsCellsAlikeOnEveryDesktop) {
    enum class Quoting { None, Every, Needed };
    enum class Padding { None, Before, After, Both };
    enum class Marks { Point, Comma, CommaInCO };
    const std::pair<Quoting, const char*> quotings[] = {
        {Quoting::None, "no quotes"}, {Quoting::Every, "every cell quoted"}, {Quoting::Needed, "cells quoted"}};
    const std::pair<Padding, const char*> paddings[] = {{Padding::None, "no blanks"},
                                                        {Padding::Before, "blanks before"},
                                                        {Padding::After, "a blank after"},
                                                        {Padding::Both, "blanks on both sides"}};
    const std::pair<Marks, const char*> markings[] = {{Marks::Point, "decimal points"},
                                                      {Marks::Comma, "decimal commas"},
                                                      {Marks::CommaInCO, "a decimal comma in CO"}};
    const char* const headings[] = {"Time", "1 Time", "1,5 s", "10;20", "2\t3", "1\" pipe", "Time\n1 s"};
    constexpr int kRows = 5;
    // Row k: time 0.5 + k, CO 50.25 + 10k, PV 29.9 + k / 10, each written with two decimals.
    auto valueText = [](double v, char mark, Padding padding) {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
        std::string s(buf, r.ptr);
        std::replace(s.begin(), s.end(), '.', mark);
        switch (padding) {
        case Padding::None:
            return s;
        case Padding::Before:
            return std::string(8 - std::min<std::size_t>(8, s.size()), ' ') + s;
        case Padding::After:
            return s + " ";
        case Padding::Both:
            return " " + s + " ";
        }
        return s;
    };
    int files = 0;
    std::vector<std::string> failures;
    for (const char separator : {',', ';', '\t', ' '})
        for (const auto& [quoting, quotingName] : quotings)
            for (const auto& [padding, paddingName] : paddings)
                for (const auto& [marks, marksName] : markings)
                    for (const char* heading : headings) {
                        auto needsQuotes = [&](const std::string& text) {
                            return text.find_first_of(std::string(1, separator) + ",\"\n") != std::string::npos;
                        };
                        auto cell = [&](const std::string& text) {
                            if (quoting == Quoting::None || (quoting == Quoting::Needed && !needsQuotes(text)))
                                return text;
                            std::string quoted = "\"";
                            for (const char c : text)
                                quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
                            return quoted + '"';
                        };
                        const bool commaNumbers = marks != Marks::Point;
                        // What no writer makes, and what the file leaves open.
                        if (separator == ',' && quoting == Quoting::None && commaNumbers)
                            continue;
                        if (separator == ' ' && quoting == Quoting::None && commaNumbers)
                            continue;
                        // A heading that begins with a digit, or breaks its line, is a heading only in its quotes.
                        const std::string first = heading;
                        const bool firstQuoted = cell(first) != first;
                        if (!firstQuoted && (std::isdigit(static_cast<unsigned char>(first[0])) ||
                                             first.find('\n') != std::string::npos))
                            continue;
                        const std::string sep(1, separator);
                        std::string bytes = cell(first) + sep + cell("CO") + sep + cell("PV") + "\r\n";
                        std::vector<std::vector<double>> expected;
                        for (int k = 0; k < kRows; ++k) {
                            const double values[3] = {0.5 + k, 50.25 + 10 * k, 29.9 + 0.1 * k};
                            std::vector<double> row;
                            for (int j = 0; j < 3; ++j) {
                                const char mark =
                                    marks == Marks::Comma || (marks == Marks::CommaInCO && j == 1) ? ',' : '.';
                                bytes += (j > 0 ? sep : "") + cell(valueText(values[j], mark, padding));
                                row.push_back(*numtext::parse(valueText(values[j], '.', Padding::None)));
                            }
                            bytes += "\r\n";
                            expected.push_back(row);
                        }
                        // Two marks side by side read cell by cell only where "," separates the values.
                        const bool contradicts = marks == Marks::CommaInCO && separator != ',';
                        const ImportResult en = importDataBytes(bytes, 0, "", StringProcessor::NumberLocale{'.', ','});
                        const ImportResult de = importDataBytes(bytes, 0, "", StringProcessor::NumberLocale{',', '.'});
                        for (const ImportResult* r : {&en, &de}) {
                            ++files;
                            const std::string name = std::string("separator '") + separator + "', " + quotingName +
                                                     ", " + paddingName + ", " + marksName + ", heading \"" + heading +
                                                     "\", " + (r == &en ? "en_US" : "de_DE");
                            auto fail = [&](const std::string& why) {
                                failures.push_back(name + ": " + why + "\n" + bytes.substr(0, 120));
                            };
                            if (contradicts) {
                                if (!r->refused || r->matrix)
                                    fail("not refused");
                                continue;
                            }
                            if (r->refused || !r->matrix) {
                                fail("not read");
                                continue;
                            }
                            if (r->replaced != 0 || r->numDataRows != kRows || r->numDataCols != 3 ||
                                !r->messages.empty()) {
                                fail(std::to_string(r->replaced) + " replaced, " + std::to_string(r->numDataRows) +
                                     " rows, " + std::to_string(r->numDataCols) + " columns, " +
                                     std::to_string(r->messages.size()) + " messages");
                                continue;
                            }
                            for (int i = 1; i <= kRows; ++i)
                                for (int j = 1; j <= 3; ++j)
                                    if (r->matrix->at(i, j) != expected[std::size_t(i - 1)][std::size_t(j - 1)]) {
                                        fail("row " + std::to_string(i) + ", column " + std::to_string(j) + " reads " +
                                             numtext::shortest(r->matrix->at(i, j)));
                                        i = kRows;
                                        break;
                                    }
                        }
                        // Alike on both desktops, whatever the file holds.
                        if (en.refused != de.refused || en.numDataRows != de.numDataRows ||
                            en.numDataCols != de.numDataCols || en.replaced != de.replaced) {
                            failures.push_back(std::string("differs per desktop: ") + bytes.substr(0, 120));
                            continue;
                        }
                        if (en.matrix && de.matrix)
                            for (int i = 1; i <= en.numDataRows; ++i)
                                for (int j = 1; j <= en.numDataCols; ++j)
                                    if (en.matrix->at(i, j) != de.matrix->at(i, j)) {
                                        failures.push_back(std::string("differs per desktop: ") + bytes.substr(0, 120));
                                        i = en.numDataRows;
                                        break;
                                    }
                    }
    EXPECT_EQ(files, 1192);
    std::string shown;
    for (std::size_t i = 0; i < failures.size() && i < 25; ++i)
        shown += failures[i] + "\n";
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << files << " files read wrongly:\n" << shown;
}

// A double quote that begins a cell opens it until its closing quote, also past the end of a line, as CSV readers read
// it: a quoted line break in a data row is part of its cell (here a note, not a number: replaced and counted), and a
// quote that nothing closes leaves the rest of the file in one cell. Such a file is refused on either desktop, naming
// the line that opens the quote, whether that line is a heading or data; nothing of it is to be applied.
TEST(importDataBytes, AQuoteThatNoQuoteClosesRefusesTheFile) {
    struct Case {
        const char* name;
        const char* file;
        int line; // the line that opens the quote, 0 where the file is read
        const char* shown;
    };
    const Case cases[] = {
        {"in the last data line", "Time,CO,PV\r\n0,50,30\r\n1,50,\"1,234\r\n", 3, "1,50,\"1,234"},
        {"in a data line before others", "Time,CO,PV\r\n0,50,\"1,234\r\n1,50,30\r\n2,50,31\r\n", 2, "0,50,\"1,234"},
        {"in a ; data line", "Zeit;CO;PV\r\n0;50;30\r\n1;\"50,5;30\r\n2;50;31\r\n", 3, "1;\"50,5;30"},
        {"in a TAB heading", "\"Time\tCO\tPV\r\n0\t50\t30\r\n1\t50\t31\r\n", 1, "\"Time\tCO\tPV"},
        {"a closed quoted heading that begins with a digit", "Step test\r\n\"1 Time\",CO,PV\r\n0,50,30\r\n1,50,31\r\n",
         0, ""},
        {"in a blank-separated heading", "Time \"CO PV\r\n0 50 30\r\n1 50 31\r\n", 1, "Time \"CO PV"},
    };
    for (const Case& c : cases)
        for (const StringProcessor::NumberLocale& locale :
             {StringProcessor::NumberLocale{'.', ','}, StringProcessor::NumberLocale{',', '.'}}) {
            SCOPED_TRACE(std::string(c.name) + " with the decimal mark " + locale.decimal);
            const ImportResult r = importDataBytes(c.file, 0, "", locale);
            if (c.line == 0) {
                ASSERT_TRUE(r.matrix);
                EXPECT_EQ(r.numDataRows, 2);
                EXPECT_EQ(r.matrix->at(2, 3), 31.0);
                continue;
            }
            EXPECT_EQ(r.numDataRows, 0);
            expectQuoteRefusal(r, "Line " + std::to_string(c.line) + " (" + c.shown +
                                      ") opens a value in double quotes that no quote closes.");
        }
    // A quote closed on a later line: one row whose cell holds the line break, on either desktop.
    for (const StringProcessor::NumberLocale& locale :
         {StringProcessor::NumberLocale{'.', ','}, StringProcessor::NumberLocale{',', '.'}}) {
        const ImportResult r = importDataBytes(
            "Time,CO,PV,Note\r\n0,50,30,\"valve\r\n1 turn open\"\r\n1,50,31,\"\"\"ok\"\"\"\r\n", 0, "", locale);
        ASSERT_TRUE(r.matrix);
        EXPECT_FALSE(r.refused);
        EXPECT_EQ(r.numDataRows, 2);
        EXPECT_EQ(r.numDataCols, 4);
        EXPECT_EQ(r.replaced, 2);
        EXPECT_EQ(r.matrix->at(2, 3), 31.0);
    }
}

// A stamp and one whole number with a comma between them: both columns on either desktop, however the number
// looks like a fraction of the stamp's seconds; the design tools then refuse the file for its two columns.
TEST(importDataBytes, AStampAndAWholeNumberBetweenCommasAreTwoColumns) {
    for (const StringProcessor::NumberLocale& locale :
         {StringProcessor::NumberLocale{'.', ','}, StringProcessor::NumberLocale{',', '.'}}) {
        SCOPED_TRACE(locale.decimal);
        const ImportResult r = importDataBytes(
            "Time,PV\r\n2026-03-10 08:59:00,50\r\n2026-03-10 08:59:02,250\r\n2026-03-10 08:59:04,5\r\n", 0, "", locale);
        ASSERT_TRUE(r.matrix);
        EXPECT_EQ(r.replaced, 0);
        EXPECT_EQ(r.numDataRows, 3);
        ASSERT_EQ(r.numDataCols, 2);
        for (const auto& [row, t, pv] : {std::tuple{1, 0.0, 50.0}, {2, 2.0, 250.0}, {3, 4.0, 5.0}}) {
            EXPECT_EQ(r.matrix->at(row, 1), t) << row;
            EXPECT_EQ(r.matrix->at(row, 2), pv) << row;
        }
    }
}

// A step test saved by a spreadsheet on a desktop whose numbers have a decimal comma: a byte-order mark, a header
// line, semicolons between the values and decimal commas, typed here as such a file is. Read in that locale it
// gives every row with the right three columns, the same numbers as its "." twin read in a decimal-point locale
// (and also in the decimal-comma one: the program's own files keep "."). Its semicolons keep "," for the numbers,
// so a decimal-point locale reads it alike.
TEST(importDataBytes, ADecimalCommaSpreadsheetFileReadsLikeItsPointTwin) {
    const std::string spreadsheet = "\xEF\xBB\xBFZeit;Stellgr\xC3\xB6\xC3\x9F"
                                    "e;Regelgr\xC3\xB6\xC3\x9F"
                                    "e\r\n"
                                    "0;50,0;20,0\r\n"
                                    "0,5;50,0;20,0\r\n"
                                    "1;60,0;20,0\r\n"
                                    "1,5;60,0;20,0\r\n"
                                    "2;60,0;20,0\r\n"
                                    "2,5;60,0;20,95\r\n"
                                    "3;60,0;22,21\r\n"
                                    "3,5;60,0;23,47\r\n"
                                    "4;60,0;24,61\r\n"
                                    "4,5;60,0;25,65\r\n"
                                    "5;60,0;26,59\r\n"
                                    "5,5;60,0;27,43\r\n";
    const std::string twin = "Time\tCO\tPV\r\n"
                             "0\t50.0\t20.0\r\n"
                             "0.5\t50.0\t20.0\r\n"
                             "1\t60.0\t20.0\r\n"
                             "1.5\t60.0\t20.0\r\n"
                             "2\t60.0\t20.0\r\n"
                             "2.5\t60.0\t20.95\r\n"
                             "3\t60.0\t22.21\r\n"
                             "3.5\t60.0\t23.47\r\n"
                             "4\t60.0\t24.61\r\n"
                             "4.5\t60.0\t25.65\r\n"
                             "5\t60.0\t26.59\r\n"
                             "5.5\t60.0\t27.43\r\n";
    const StringProcessor::NumberLocale comma{',', '.'}, point{'.', ','};
    const ImportResult a = importDataBytes(spreadsheet, 0, "", comma);
    const ImportResult b = importDataBytes(twin, 0, "", point);
    const ImportResult c = importDataBytes(twin, 0, "", comma);
    for (const ImportResult* r : {&a, &b, &c}) {
        ASSERT_TRUE(r->matrix);
        EXPECT_EQ(r->numDataRows, 12);
        EXPECT_EQ(r->numDataCols, 3);
        EXPECT_EQ((std::vector{r->timeColumn, r->coColumn, r->pvColumn}), (std::vector{1, 2, 3}));
        EXPECT_TRUE(r->messages.empty());
    }
    for (int i = 1; i <= 12; ++i)
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(a.matrix->at(i, j), b.matrix->at(i, j)) << i << "," << j;
            EXPECT_EQ(c.matrix->at(i, j), b.matrix->at(i, j)) << i << "," << j;
        }
    EXPECT_EQ(a.matrix->at(12, 1), 5.5);
    EXPECT_EQ(a.matrix->at(12, 3), 27.43);
    const ImportResult d = importDataBytes(spreadsheet, 0, "", point);
    ASSERT_TRUE(d.matrix);
    EXPECT_EQ(d.numDataCols, 3);
    for (int i = 1; i <= 12; ++i)
        for (int j = 1; j <= 3; ++j)
            EXPECT_EQ(d.matrix->at(i, j), b.matrix->at(i, j)) << i << "," << j;
}

// A file whose lines contradict each other is refused with one box naming the line as the file counts it
// (headers and dropped lines included); nothing of it is to be applied.
TEST(importDataBytes, AContradictingFileIsRefusedNamingItsLine) {
    const ImportResult r = importDataBytes("Zeit;CO;PV\r\n0;1.525;30\r\nnote\r\n1;1.525;30\r\n2;1,5;31\r\n3;1,5;32\r\n",
                                           0, "", StringProcessor::NumberLocale{',', '.'});
    EXPECT_TRUE(r.refused);
    EXPECT_FALSE(r.matrix);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].title, "Data File Conversion");
    EXPECT_EQ(r.messages[0].icon, NoticeIcon::Exclamation);
    EXPECT_EQ(r.messages[0].text, "The data file writes its numbers in forms that contradict each other.\n\nLine 5 "
                                  "(2;1,5;31) does not read with the decimal mark and the column separator of the "
                                  "other lines.\n\nThe file was not loaded.");
    EXPECT_FALSE(import(table(ramp(4, 3))).refused);
}

// A file read on an English (US) and on a German desktop; each must give the rows written, with the given count of
// values replaced by zero (missing or not numeric), and must not be refused.
struct WrittenFile {
    const char* name;
    const char* file;
    std::vector<std::vector<double>> rows;
    int replaced;
};

// One file on one desktop: the rows written, the values replaced, no refusal.
void expectReadAsWritten(const WrittenFile& c, const StringProcessor::NumberLocale& locale) {
    SCOPED_TRACE(std::string(c.name) + " with the decimal mark " + locale.decimal);
    const ImportResult r = importDataBytes(c.file, 0, "", locale);
    EXPECT_FALSE(r.refused) << (r.messages.empty() ? std::string() : r.messages.back().text);
    ASSERT_TRUE(r.matrix);
    EXPECT_EQ(r.replaced, c.replaced);
    ASSERT_EQ(r.numDataRows, static_cast<int>(c.rows.size()));
    ASSERT_EQ(r.numDataCols, static_cast<int>(c.rows[0].size()));
    for (int i = 1; i <= r.numDataRows; ++i)
        for (int j = 1; j <= r.numDataCols; ++j)
            EXPECT_NEAR(r.matrix->at(i, j), c.rows[std::size_t(i - 1)][std::size_t(j - 1)], 1e-9)
                << "row " << i << ", column " << j;
}

void expectReadAsWrittenOnEveryDesktop(const std::vector<WrittenFile>& files) {
    for (const WrittenFile& c : files)
        for (const StringProcessor::NumberLocale& locale :
             {StringProcessor::NumberLocale{'.', ','}, StringProcessor::NumberLocale{',', '.'}})
            expectReadAsWritten(c, locale);
}

// A comma that follows the closing quote of a quoted cell, or comes before the quote that opens one, separates that
// cell from the next: the quotes show the file's column separator. Expected: the columns as written on both desktops.
TEST(importDataBytes, ACommaBesideAQuotedCellSeparatesItOnEveryDesktop) {
    expectReadAsWrittenOnEveryDesktop({
        {"a quoted number, then a whole number", "Time,CO\r\n\"0\",50\r\n\"1\",55\r\n", {{0, 50}, {1, 55}}, 0},
        {"a quoted number, then three digits", "\"1\",500\r\n\"2\",550\r\n", {{1, 500}, {2, 550}}, 0},
        {"a padded quoted number, then a whole number", "\"   0\",50\r\n\"   1\",55\r\n", {{0, 50}, {1, 55}}, 0},
        {"a quoted stamp, then a whole number",
         "\"Time\",\"CO\"\r\n\"2026-03-10 08:59:00\",50\r\n\"2026-03-10 08:59:01\",55\r\n",
         {{0, 50}, {1, 55}},
         0},
        {"a quoted time, then a whole number", "\"08:59:00\",50\r\n\"08:59:01\",55\r\n", {{0, 50}, {1, 55}}, 0},
        {"every cell quoted, a word among them",
         "\"0\",\"50\",\"OK\"\r\n\"1\",\"55\",\"OK\"\r\n",
         {{0, 50, 0}, {1, 55, 0}},
         2},
        {"a logger's quoted stamp, whole numbers and a quoted status",
         "\"Time\",\"CO\",\"PV\",\"State\"\r\n\"2026-03-10 08:59:00\",50,300,\"OK\"\r\n\"2026-03-10 "
         "08:59:01\",50,301,\"OK\"\r\n",
         {{0, 50, 300, 0}, {1, 50, 301, 0}},
         2},
        {"a number, then a quoted word", "Time,Status\r\n0,\"OK\"\r\n1,\"OK\"\r\n", {{0, 0}, {1, 0}}, 2},
        {"a number, then an empty quoted cell", "0,\"\"\r\n1,\"\"\r\n", {{0, 0}, {1, 0}}, 2},
    });
}

// A stamp followed by a comma and a blank (", " between the values, as "%s, %d" writes them): the comma after the
// stamp's seconds is followed by no digit, so it is no fraction and no decimal comma either. Expected: the stamp's time
// and the values on both desktops.
TEST(importDataBytes, AStampFollowedByACommaAndABlankKeepsItsTimeOnEveryDesktop) {
    expectReadAsWrittenOnEveryDesktop({
        {"date and time, then whole numbers",
         "Time, CO, PV\r\n2026-03-10 08:59:00, 78, 17\r\n2026-03-10 08:59:02, -24, -66\r\n",
         {{0, 78, 17}, {2, -24, -66}},
         0},
        {"a stamp with a fraction, then a whole number",
         "2026-03-10 08:59:00.500, 78\r\n2026-03-10 08:59:02.500, -24\r\n",
         {{0, 78}, {2, -24}},
         0},
        {"a stamp with AM, then a whole number",
         "3/10/2026 8:59:00 AM, 78\r\n3/10/2026 8:59:02 AM, 24\r\n",
         {{0, 78}, {2, 24}},
         0},
    });
}

// A stamp with its thousandths after "," in a file whose values TAB, ";" or blanks separate: "," is not the file's
// column separator, so the comma after the stamp's seconds is the stamp's fraction. A row that holds only its stamp (a
// restart's stamp on a line of its own, or a line cut short) is one cell where the rows have several: a note line, no
// row. Expected on both desktops: the stamps' times of the other rows.
TEST(importDataBytes, AStampKeepsItsFractionAndARowOfItsStampAloneIsANote) {
    expectReadAsWrittenOnEveryDesktop({
        {"TAB, the last row short",
         "2026-03-10 08:59:00,250\t5,5\r\n2026-03-10 08:59:01,250\t6,5\r\n2026-03-10 08:59:02,250\r\n",
         {{0, 5.5}, {1, 6.5}},
         0},
        {"\";\", the last row short",
         "2026-03-10 08:59:00,250;5,5\r\n2026-03-10 08:59:01,250;6,5\r\n2026-03-10 08:59:02,250\r\n",
         {{0, 5.5}, {1, 6.5}},
         0},
        {"TAB, times alone, the last row short",
         "08:59:00,250\t5\r\n08:59:01,250\t6\r\n08:59:02,250\r\n",
         {{0, 5}, {1, 6}},
         0},
        {"blanks, the last row short",
         "2026-03-10 08:59:00,250 5.5\r\n2026-03-10 08:59:01,250 6.5\r\n2026-03-10 08:59:02,250\r\n",
         {{0, 5.5}, {1, 6.5}},
         0},
    });
}

// A heading whose names "," separates (in quotes or not) shows the file's column separator above data whose whole
// numbers leave it open. Expected: two columns on both desktops.
TEST(importDataBytes, AHeadingSeparatedByCommasShowsTheSeparatorOnEveryDesktop) {
    expectReadAsWrittenOnEveryDesktop({
        {"a heading", "Time,CO\r\n0,50\r\n1,55\r\n2,60\r\n", {{0, 50}, {1, 55}, {2, 60}}, 0},
        {"a quoted heading", "\"Time\",\"CO\"\r\n0,50\r\n1,55\r\n2,60\r\n", {{0, 50}, {1, 55}, {2, 60}}, 0},
    });
}

// The file's own signs settle the form before the desktop does, and a weaker sign never overrides a plainer one: a
// number with "," before "." among blank-separated values is grouped ("." is always the decimal point; one grouped
// wrongly is no number on either desktop); a comma before a blank separates values; ";" between the data's values
// wins over a heading whose names commas separate.
TEST(importDataBytes, TheFilesOwnSignsSettleTheFormBeforeTheDesktop) {
    expectReadAsWrittenOnEveryDesktop({
        {"grouped numbers between blanks",
         "   1,000.5       2.0\r\n   1,250.25      3.0\r\n",
         {{1000.5, 2}, {1250.25, 3}},
         0},
        {"a grouped number between blanks beside whole numbers",
         "0 1,000.5 7\r\n1 12,000.25 8\r\n",
         {{0, 1000.5, 7}, {1, 12000.25, 8}},
         0},
        {"a wrongly grouped number between blanks", "1,00.5 2.0\r\n1,00.5 3.0\r\n", {{0, 2}, {0, 3}}, 2},
        {"whole numbers after a comma and a blank", "0, 50\r\n1, 55\r\n", {{0, 50}, {1, 55}}, 0},
        {"a comma heading over semicolons", "Zeit,Wert\r\n0,5;1,5\r\n1,5;2,5\r\n", {{0.5, 1.5}, {1.5, 2.5}}, 0},
        {"a comma heading over logging stamps between blanks",
         "Time,CO\r\n2026-03-10 08:59:00,250 5\r\n2026-03-10 08:59:01,250 6\r\n",
         {{0, 5}, {1, 6}},
         0},
    });
}

// Between blanks a comma followed by three digits groups the thousands of one number, as it does in "1,000.5": a
// grouped whole number is no pair of cells. Where "." elsewhere in the file shows the decimal point the comma can only
// group, on every desktop; where nothing else shows the form, the English desktop's own grouping reads it. Split at
// its comma ("1,000 2.5" as 1 | 0 | 2.5) every column after it would shift.
TEST(importDataBytes, AGroupedWholeNumberBetweenBlanksIsOneNumber) {
    expectReadAsWrittenOnEveryDesktop({
        {"a grouped whole number before a decimal", "1,000 2.5\r\n2,000 3.5\r\n", {{1000, 2.5}, {2000, 3.5}}, 0},
        {"a grouped whole number between a decimal and a whole number",
         "0.5 1,234 7\r\n1.5 5,678 8\r\n",
         {{0.5, 1234, 7}, {1.5, 5678, 8}},
         0},
        {"a grouped whole number after a grouped decimal among many blanks",
         "   0.25   1,250   7\r\n   1.25   2,500   8\r\n",
         {{0.25, 1250, 7}, {1.25, 2500, 8}},
         0},
    });
    for (const WrittenFile& c :
         {WrittenFile{"grouped whole numbers between whole numbers",
                      "0 1,234 7\r\n1 5,678 8\r\n",
                      {{0, 1234, 7}, {1, 5678, 8}},
                      0},
          WrittenFile{"a grouped whole number first", "1,000 2\r\n2,000 3\r\n", {{1000, 2}, {2000, 3}}, 0}})
        expectReadAsWritten(c, StringProcessor::NumberLocale{'.', ','});
}

// Only the heading directly above the data shows the separator, and only with as many names as the data's cells: a
// title further up, or a heading of another width, leaves whole numbers between commas to the desktop.
TEST(importDataBytes, AHeadingOfAnotherWidthOrFurtherUpLeavesTheFormToTheDesktop) {
    for (const char* file : {"Time,CO\r\n\r\n0,50\r\n1,55\r\n", "Time,CO\r\nrun 1\r\n0,50\r\n1,55\r\n",
                             "Time,CO,PV\r\n0,50\r\n1,55\r\n", "Time\r\n0,50\r\n1,55\r\n"}) {
        SCOPED_TRACE(file);
        const ImportResult english = importDataBytes(file, 0, "", {'.', ','});
        const ImportResult german = importDataBytes(file, 0, "", {',', '.'});
        ASSERT_TRUE(english.matrix && german.matrix);
        EXPECT_EQ(english.numDataCols, 2);
        EXPECT_EQ(german.numDataCols, 1);
        EXPECT_DOUBLE_EQ(german.matrix->at(2, 1), 1.55);
    }
}

// The first three columns of every row a paste writes into the grid; empty when the paste was refused.
std::vector<std::vector<double>> pastedColumns(const std::string& text, const StringProcessor::NumberLocale& locale) {
    std::vector<std::vector<double>> rows = paste(text, locale).rows;
    for (std::vector<double>& row : rows)
        row.resize(3, 0.0);
    return rows;
}

// A lone double quote in a note between the data, a heading, a footer or a text cell (an inch mark between blanks,
// inside a word, at the line's end; once or twice), in files whose values TAB, ",", ";" or blanks separate, and a
// quote after a word's blank where the values are not blank-separated: every data row is read on both desktops, in the
// import and in the paste, as the same file with a letter for each quote reads (the paste compared in its first three
// columns, where a text cell's extra pieces do not reach).
TEST(importDataBytes, ALoneQuoteInANoteHeadingFooterOrTextCellLosesNoDataRow) {
    constexpr int kRows = 24;
    const std::pair<const char*, const char*> marks[] = {{"between blanks", "2 \" bypass"},
                                                         {"inside a word", "the 5\"pipe"},
                                                         {"at the line's end", "pipe 2 \""},
                                                         {"after a digit at the line's end", "pipe 2\""},
                                                         {"after a word's blank", "the \"start"}};
    int files = 0;
    std::vector<std::string> failures;
    for (const char separator : {'\t', ',', ';', ' '})
        for (const char* place : {"note", "heading", "footer", "text cell"})
            for (const auto& [markName, mark] : marks)
                for (const int count : {1, 2}) {
                    const std::string text = mark;
                    // Where blanks separate the values a quote after a blank begins a cell: see the next test.
                    if (separator == ' ' && text == "the \"start")
                        continue;
                    const std::string sep(1, separator);
                    const bool textCell = std::string(place) == "text cell";
                    std::string bytes;
                    if (std::string(place) == "heading")
                        for (int k = 0; k < count; ++k)
                            bytes += "Note: " + text + " diameter\r\n";
                    bytes += "Time" + sep + "CO" + sep + "PV" + (textCell ? sep + "Note" : "") + "\r\n";
                    std::vector<std::vector<double>> expected;
                    for (int i = 0; i < kRows; ++i) {
                        const double values[3] = {0.5 * i, i < 6 ? 50.0 : 60.0, 30.0 + 0.125 * i};
                        std::string line;
                        for (int j = 0; j < 3; ++j) {
                            std::string cell = numtext::shortest(values[j]);
                            if (separator == ';')
                                std::replace(cell.begin(), cell.end(), '.', ',');
                            line += (j > 0 ? sep : "") + cell;
                        }
                        const bool marked = i == 5 || (count == 2 && i == 17);
                        if (textCell)
                            line += sep + (marked ? text : std::string("run"));
                        bytes += line + "\r\n";
                        if (std::string(place) == "note" && marked)
                            bytes += "# operator: opened the " + text + "\r\n";
                        expected.push_back({values[0], values[1], values[2]});
                    }
                    if (std::string(place) == "footer")
                        for (int k = 0; k < count; ++k)
                            bytes += "Note: " + text + " diameter\r\n";
                    // The twin: each quote a letter, which no number holds.
                    std::string twin = bytes;
                    std::replace(twin.begin(), twin.end(), '"', 'x');
                    for (const StringProcessor::NumberLocale& locale :
                         {StringProcessor::NumberLocale{'.', ','}, StringProcessor::NumberLocale{',', '.'}}) {
                        ++files;
                        const std::string name = std::string("separator '") + separator + "', " + place + ", " +
                                                 markName + ", " + std::to_string(count) + " of them, decimal mark " +
                                                 locale.decimal;
                        const ImportResult r = importDataBytes(bytes, 0, "", locale);
                        bool read = r.matrix && !r.refused && r.numDataRows == kRows && r.numDataCols >= 3;
                        for (int i = 1; read && i <= kRows; ++i)
                            for (int j = 1; j <= 3; ++j)
                                read = read && r.matrix->at(i, j) == expected[std::size_t(i - 1)][std::size_t(j - 1)];
                        if (!read)
                            failures.push_back(name + ": the import read " + std::to_string(r.numDataRows) + " rows" +
                                               (r.refused ? ", refused" : ""));
                        const auto pasted = pastedColumns(bytes, locale);
                        if (pasted.empty() || pasted != pastedColumns(twin, locale))
                            failures.push_back(name + ": the paste differs from the file with letters for its quotes");
                    }
                }
    EXPECT_GE(files, 300);
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << files << " files, the first:\n"
                                  << (failures.empty() ? "" : failures.front());
}

// A quote where a CSV writer opens a cell (at the start of a cell) whose cell would run on over lines that read as
// data: a CSV writer's cell holds no data lines, and read as one cell they would be lost unseen. The file is refused
// naming the line that opens it, and so is the pasted text; a quote that opens a note of words over a line break
// still joins its lines.
TEST(importDataBytes, AQuotedCellThatWouldTakeInDataLinesRefusesTheFile) {
    struct Case {
        const char* name;
        const char* file;
        int line;
        const char* shown;
    };
    const Case cases[] = {
        {"a text column, \"start and later end\"",
         "Time,CO,PV,Note\r\n0,50,30,ok\r\n1,50,30,\"start\r\n2,50,31,run\r\n3,50,32,end\"\r\n4,50,33,ok\r\n", 3,
         "1,50,30,\"start"},
        {"TAB, \"start and later end\"",
         "Time\tCO\tPV\tNote\r\n0\t50\t30\t\"start\r\n1\t50\t31\trun\r\n2\t50\t32\tend\"\r\n", 2, "0\t50\t30\t\"start"},
        {"blanks, a note whose quote begins a word",
         "Time CO PV\r\n0 50 30\r\n# operator: opened the \"bypass\r\n1 50 31\r\n# closed the \"bypass\r\n2 60 31\r\n",
         3, "# operator: opened the \"bypass"},
    };
    for (const Case& c : cases)
        for (const StringProcessor::NumberLocale& locale :
             {StringProcessor::NumberLocale{'.', ','}, StringProcessor::NumberLocale{',', '.'}}) {
            SCOPED_TRACE(std::string(c.name) + " with the decimal mark " + locale.decimal);
            const ImportResult r = importDataBytes(c.file, 0, "", locale);
            expectQuoteRefusal(r, "Line " + std::to_string(c.line) + " (" + c.shown +
                                      ") opens a value in double quotes that runs on over lines of data.");
            EXPECT_TRUE(pastedColumns(c.file, locale).empty());
        }
    // Lines of words in a quoted note join, also where one of them begins with a digit.
    const ImportResult joined =
        importDataBytes("Time,CO,PV,Note\r\n0,50,30,\"valve\r\n2 turns, 50 % open\"\r\n1,50,31,ok\r\n", 0, "");
    ASSERT_TRUE(joined.matrix);
    EXPECT_EQ(joined.numDataRows, 2);
    EXPECT_EQ(joined.matrix->at(2, 3), 31.0);
}

// "." is a decimal point in files, unless the file itself shows "." as its group mark: a value grouped with "."
// before a decimal comma ("15.178,43") or in two "." groups ("1.234.567"). Then every value grouped so reads as
// grouped thousands ("25.969" as 25969) on both desktops. A comma file whose quoted decimal commas leave "." to group
// its thousands, beside an unquoted "1.000" that reads only with a decimal point, contradicts itself: it is refused
// naming the line, in the import and the paste, as the same rows between ";" are.
TEST(importDataBytes, AFileThatShowsPointGroupsReadsItsThousandsOnEveryDesktop) {
    expectReadAsWrittenOnEveryDesktop({
        {"grouped before a decimal comma, ; between",
         "Zeit;CO;PV\r\n15.178,43;25.969;1,20987\r\n16.178,43;26.012;2,5\r\n",
         {{15178.43, 25969, 1.20987}, {16178.43, 26012, 2.5}},
         0},
        {"two groups, TAB between",
         "1.234.567\t25.969\r\n2.345.678\t1.000\r\n",
         {{1234567, 25969}, {2345678, 1000}},
         0},
        {"grouped before a decimal comma in quotes, ; between",
         "\"Zeit\";\"PV\"\r\n\"0\";\"1.525,5\"\r\n\"1\";\"1.525\"\r\n",
         {{0, 1525.5}, {1, 1525}},
         0},
    });
    for (const StringProcessor::NumberLocale& locale :
         {StringProcessor::NumberLocale{'.', ','}, StringProcessor::NumberLocale{',', '.'}}) {
        SCOPED_TRACE(locale.decimal);
        const ImportResult r =
            importDataBytes("Zeit,CO,PV\r\n0,\"50,0\",1.000\r\n98,\"60,5\",1.108\r\n", 0, "", locale);
        EXPECT_TRUE(r.refused);
        EXPECT_FALSE(r.matrix);
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_EQ(r.messages[0].text,
                  "The data file writes its numbers in forms that contradict each other.\n\nLine 2 (0,\"50,0\",1.000) "
                  "does not read with the decimal mark and the column separator of the other lines.\n\nThe file was "
                  "not loaded.");
        EXPECT_TRUE(pastedColumns("0,\"50,0\",1.000\r\n98,\"60,5\",1.108\r\n", locale).empty());
    }
}

// A file that shows "." as its group mark has no "." decimal points: a cell that reads only with a decimal point
// ("10.00", "11.25") beside a quoted "1.030,5" contradicts it, between ",", ";" or TAB alike. The file is refused
// naming the line that does not read like the others, in the import and the paste, on both desktops (before, the comma
// file read every "29.999" as 29999).
TEST(importDataBytes, PointGroupsBesideDecimalPointsAreRefusedInEverySeparator) {
    struct Case {
        const char* name;
        std::vector<std::string> cells; // the rows' cells, "|" between them
        int line;                       // the line named, the heading counted
    };
    const Case cases[] = {
        {"one grouped cell among decimal points",
         {"10.00|\"50\"|\"29.999\"", "11.25|\"50\"|\"30.5\"", "12.50|\"55\"|\"1.030,5\"", "13.75|\"55\"|\"31.125\""},
         4},
        {"one decimal point among grouped cells",
         {"\"0\"|\"50\"|\"1.029,5\"", "\"1\"|\"50\"|\"1.030,5\"", "\"2\"|\"55\"|\"11.25\"", "\"3\"|\"55\"|\"1.031,5\""},
         4},
    };
    for (const Case& c : cases)
        for (const char separator : {',', ';', '\t'}) {
            std::string file = "Time|CO|PV\r\n";
            for (const std::string& row : c.cells)
                file += row + "\r\n";
            std::replace(file.begin(), file.end(), '|', separator);
            std::string shown = c.cells[std::size_t(c.line - 2)];
            std::replace(shown.begin(), shown.end(), '|', separator);
            for (const StringProcessor::NumberLocale& locale :
                 {StringProcessor::NumberLocale{'.', ','}, StringProcessor::NumberLocale{',', '.'}}) {
                SCOPED_TRACE(std::string(c.name) + ", separator '" + separator + "', decimal mark " + locale.decimal);
                const ImportResult r = importDataBytes(file, 0, "", locale);
                EXPECT_TRUE(r.refused);
                EXPECT_FALSE(r.matrix);
                ASSERT_EQ(r.messages.size(), 1u);
                EXPECT_EQ(r.messages[0].text,
                          "The data file writes its numbers in forms that contradict each other.\n\nLine " +
                              std::to_string(c.line) + " (" + shown +
                              ") does not read with the decimal mark and the column separator of the other lines."
                              "\n\nThe file was not loaded.");
                EXPECT_TRUE(paste(file, locale).rows.empty());
            }
        }
}

// One text imported and pasted on an English (US) and on a German desktop: the import reads the rows written with the
// given count of values replaced (expectReadAsWritten), and the rows the paste writes for the text's data lines are the
// same (the paste writes its headings and notes too).
void expectImportedAndPastedAsWritten(const std::vector<WrittenFile>& files) {
    for (const WrittenFile& c : files)
        for (const StringProcessor::NumberLocale& locale :
             {StringProcessor::NumberLocale{'.', ','}, StringProcessor::NumberLocale{',', '.'}}) {
            expectReadAsWritten(c, locale);
            SCOPED_TRACE(std::string("pasted: ") + c.name + " with the decimal mark " + locale.decimal);
            const Pasted pasted = paste(c.file, locale);
            const StringProcessor::TextRows split = StringProcessor::SplitText(c.file, locale);
            std::size_t data = 0;
            for (std::size_t k = 0; k < split.rows.size(); ++k) {
                if (!StartsWithNumber(split.rows[k], locale))
                    continue;
                ASSERT_LT(k, pasted.rows.size()) << (pasted.boxes.empty() ? "" : pasted.boxes.back().text);
                ASSERT_LT(data, c.rows.size());
                const std::vector<double>& want = c.rows[data++];
                ASSERT_EQ(pasted.rows[k].size(), want.size()) << "row " << k;
                for (std::size_t j = 0; j < want.size(); ++j)
                    EXPECT_NEAR(pasted.rows[k][j], want[j], 1e-9) << "row " << k << ", column " << j;
            }
            EXPECT_EQ(data, c.rows.size());
        }
}

// A quote that opens a cell in a line that is no data line (a footer, a note after the data) and that no quote closes
// takes in no line of data: it alters no row, so every data line is read, in the import and in the paste, on both
// desktops, in files whose values ",", TAB or blanks separate.
TEST(importDataBytes, AnUnclosedQuoteAfterTheDataRefusesNothing) {
    const std::vector<std::vector<double>> rows = {{0, 50, 30.5}, {1, 55, 31.5}};
    expectImportedAndPastedAsWritten({
        {"a footer that begins with a quote, \",\" between", "time,co,pv\n0,50,30.5\n1,55,31.5\n\"Summary\n", rows, 0},
        {"a footer with a quote after a word, blanks between", "time co pv\n0 50 30.5\n1 55 31.5\nTotal \"x\n", rows,
         0},
        {"a footer that begins with a quote, TAB between, lines after it",
         "time\tco\tpv\r\n0\t50\t30.5\r\n1\t55\t31.5\r\n\"Summary of the run\r\nend of file\r\n", rows, 0},
        {"a note between blank lines at the end", "0,50,30.5\n1,55,31.5\n\n\"operator: pipe 2\" fitted\n\n", rows, 0},
    });
}

// Where blanks separate the values, a quoted text cell is one value, whatever ";" or TAB it holds: the values after it
// keep their columns.
TEST(importDataBytes, AQuotedCellAmongBlankSeparatedValuesIsOneValue) {
    expectImportedAndPastedAsWritten({
        {"\";\" in the quotes",
         "0.0 -39.9 \"x;y\" 117.7\n1.0 22.44 \"run\" 35.0\n",
         {{0, -39.9, 0, 117.7}, {1, 22.44, 0, 35}},
         2},
        {"TAB in the quotes",
         "0.0 -39.9 \"x\ty\" 117.7\n1.0 22.44 \"run\" 35.0\n",
         {{0, -39.9, 0, 117.7}, {1, 22.44, 0, 35}},
         2},
    });
}

// A file that shows "." as its group mark ("15.178,43", "1.234.567") has "," as its decimal mark where blanks separate
// its values, as between ";" and TAB, and groups its "25.969" too, also where "," separates its values: the same
// numbers on both desktops, in the import and the paste.
TEST(importDataBytes, PointGroupsAmongBlanksOrCommasReadOnEveryDesktop) {
    expectImportedAndPastedAsWritten({
        {"blanks, grouped before a decimal comma",
         "Zeit Wert PV\n0 15.178,43 30,5\n1 25.969 31,5\n",
         {{0, 15178.43, 30.5}, {1, 25969, 31.5}},
         0},
        {"blanks, two groups beside a decimal comma",
         "0 1.234.567 53.276,5\n1 2.234.567 53.276,5\n",
         {{0, 1234567, 53276.5}, {1, 2234567, 53276.5}},
         0},
        {"\",\" between, two groups unquoted",
         "0,1.234.567,25.969\n1,1.234.568,26.969\n",
         {{0, 1234567, 25969}, {1, 1234568, 26969}},
         0},
        {"blanks, quoted stamps with a decimal comma, a word after the values",
         "Date/Time Output Meas Comment\r\n\"10.03.2026 08:59:00,0\" 50 1.999,11 ok\r\n"
         "\"10.03.2026 08:59:00,5\" 50 1.966,75 ok\r\n",
         {{0, 50, 1999.11, 0}, {0.5, 50, 1966.75, 0}},
         2},
    });
}

// Grouped digits inside a text cell (a lot number, a tag, a value with its unit) are text: they show nothing of how the
// file writes its numbers, so its three-decimal values stay decimals on both desktops, in the import and the paste.
TEST(importDataBytes, GroupedDigitsInsideATextCellLeaveTheNumbersAlone) {
    const std::vector<std::vector<double>> rows = {{0, 1.525, 0}, {1, 1.53, 0}};
    expectImportedAndPastedAsWritten({
        {"\";\" between, a tag glued to a letter", "Time;CO;Note\r\n0;1.525;A1.234.567\r\n1;1.530;ok\r\n", rows, 2},
        {"\";\" between, a quoted lot number", "Time;CO;Note\r\n0;1.525;\"lot 1.234.567\"\r\n1;1.530;ok\r\n", rows, 2},
        {"TAB between, a tag glued to a letter", "Time\tCO\tNote\r\n0\t1.525\tA1.234.567\r\n1\t1.530\tok\r\n", rows, 2},
        {"TAB between, a quoted lot number", "Time\tCO\tNote\r\n0\t1.525\t\"lot 1.234.567\"\r\n1\t1.530\tok\r\n", rows,
         2},
        {"TAB between, a value with its unit", "Time\tCO\tNote\r\n0\t1.525\t1.234.567kg\r\n1\t1.530\tok\r\n", rows, 2},
        {"TAB between, a decimal comma inside a word", "Time\tCO\tNote\r\n0\t1.525\tA15.178,43\r\n1\t1.530\tok\r\n",
         rows, 2},
        {"TAB between, an instrument tag",
         "0\t50.125\t30.000\tFIC-101.001.002\n1\t50.250\t30.500\tok\n",
         {{0, 50.125, 30, 0}, {1, 50.25, 30.5, 0}},
         2},
        {"\",\" between, a quoted lot number", "Time,CO,Note\r\n0,1.525,\"lot 1.234.567\"\r\n1,1.530,ok\r\n", rows, 2},
    });
}

// A text cell tells nothing of how a file writes its numbers: digits, "." groups, ";" and TABs inside it count for
// nothing in the separator, the decimal mark or the grouping. Texts (a lot number, a charge, an order, an address, a
// note with ";", a note with a TAB), quoted and not as a CSV writer leaves them (quoted where they hold the separator,
// always where blanks separate), in the first data row or a later one, last or between the values, in files whose
// values ",", ";", TAB or blanks separate, with plain times or stamps, beside values written with 0 to 3 decimals
// (trailing zeros dropped) and a decimal point or comma: every file reads as its twin whose text cells hold "ok", and
// the twin reads as written, on both desktops, in the import and the paste.
TEST(importDataBytes, ATextCellReadsAsTheSameFileWithOkInIt) {
    const char* const texts[] = {"lot 1.234.567",      "Charge 12.345.678", "order 4.500.001 done",
                                 "IP 192.168.001.010", "valve A; manual",   "note\ttab inside"};
    constexpr int kRows = 6;
    // A value written with the given decimals, trailing zeros dropped, its mark the given one.
    const auto written = [](double v, int decimals, char mark) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
        std::string s = buf;
        if (s.find('.') != std::string::npos) {
            s.erase(s.find_last_not_of('0') + 1);
            if (s.back() == '.')
                s.pop_back();
        }
        std::replace(s.begin(), s.end(), '.', mark);
        return s;
    };
    int files = 0;
    std::vector<std::string> failures;
    for (const char separator : {',', ';', '\t', ' '})
        for (const char mark : {'.', ','})
            for (const bool stamps : {false, true})
                for (const char* text : texts)
                    for (const bool quoted : {false, true})
                        for (const int decimals : {0, 1, 2, 3})
                            for (const int textRow : {0, 3})
                                for (const bool textBetween : {false, true}) {
                                    const std::string sepText(1, separator);
                                    const bool holdsSeparator =
                                        std::string_view(text).find(separator) != std::string_view::npos;
                                    // A comma file writes its decimal points; a CSV writer quotes a cell that holds
                                    // its separator, and blanks part every unquoted cell.
                                    if ((separator == ',' && mark == ',') || (!quoted && holdsSeparator) ||
                                        (!quoted && separator == ' ') || (stamps && decimals != 3))
                                        continue;
                                    const std::string cellText = quoted ? "\"" + std::string(text) + "\"" : text;
                                    std::string file, twin;
                                    std::vector<std::vector<double>> expected;
                                    const std::string heading = textBetween ? "Time Note CO PV" : "Time CO PV Note";
                                    std::string h = heading;
                                    std::replace(h.begin(), h.end(), ' ', separator);
                                    file = twin = h + "\r\n";
                                    for (int i = 0; i < kRows; ++i) {
                                        const double co = i < 2 ? 50.0 : 55.125;
                                        const double pv = 38.5 + 1.199 * i + (i == 4 ? 0.001 : 0.0);
                                        const double co0 = std::stod(written(co, decimals, '.'));
                                        const double pv0 = std::stod(written(pv, decimals, '.'));
                                        const std::string time =
                                            stamps ? "2026-03-10 08:59:0" + std::to_string(i) : std::to_string(i);
                                        const std::string values[2] = {written(co, decimals, mark),
                                                                       written(pv, decimals, mark)};
                                        const auto line = [&](const std::string& note) {
                                            return textBetween ? time + sepText + note + sepText + values[0] + sepText +
                                                                     values[1]
                                                               : time + sepText + values[0] + sepText + values[1] +
                                                                     sepText + note;
                                        };
                                        file += line(i == textRow ? cellText : "ok") + "\r\n";
                                        twin += line("ok") + "\r\n";
                                        expected.push_back(textBetween ? std::vector<double>{double(i), 0, co0, pv0}
                                                                       : std::vector<double>{double(i), co0, pv0, 0});
                                    }
                                    for (const StringProcessor::NumberLocale& locale :
                                         {StringProcessor::NumberLocale{'.', ','},
                                          StringProcessor::NumberLocale{',', '.'}}) {
                                        ++files;
                                        std::string name =
                                            "separator '" + sepText + "', mark '" + mark + "', " +
                                            (stamps ? "stamps, " : "") + cellText + ", " + std::to_string(decimals) +
                                            " decimals, row " + std::to_string(textRow) +
                                            (textBetween ? ", between" : ", last") + ", desktop " + locale.decimal;
                                        std::replace(name.begin(), name.end(), '\t', '>');
                                        const ImportResult r = importDataBytes(file, 0, "", locale);
                                        const ImportResult t = importDataBytes(twin, 0, "", locale);
                                        // Decimal commas among blanks leave the comma's role to the desktop: a
                                        // decimal point desktop reads them between values, in the twin too.
                                        const bool asWritten =
                                            !(separator == ' ' && mark == ',' && locale.decimal == '.');
                                        bool same = r.matrix && t.matrix && !r.refused && !t.refused &&
                                                    r.numDataRows == kRows && t.numDataRows == kRows &&
                                                    r.numDataCols == t.numDataCols &&
                                                    (r.numDataCols == 4 || !asWritten) && r.replaced == t.replaced;
                                        for (int i = 1; same && i <= kRows; ++i)
                                            for (int j = 1; j <= r.numDataCols; ++j)
                                                same = same && r.matrix->at(i, j) == t.matrix->at(i, j) &&
                                                       (!asWritten ||
                                                        std::fabs(t.matrix->at(i, j) -
                                                                  expected[std::size_t(i - 1)][std::size_t(j - 1)]) <
                                                            1e-9);
                                        if (!same)
                                            failures.push_back(
                                                name + ": the import" +
                                                (r.refused ? " refused it: " + r.messages.back().text : "") +
                                                (r.matrix && t.matrix && r.numDataRows > 1 && r.numDataCols > 2
                                                     ? " read " + std::to_string(r.matrix->at(2, 3)) + " for " +
                                                           std::to_string(t.matrix->at(2, 3))
                                                     : std::string()));
                                        const Pasted p = paste(file, locale), q = paste(twin, locale);
                                        if (p.rows.size() != kRows + 1 || p.rows != q.rows)
                                            failures.push_back(name + ": the paste");
                                    }
                                }
    EXPECT_GT(files, 1000);
    std::string shown;
    for (std::size_t k = 0; k < failures.size() && k < 4; ++k)
        shown += "\n" + failures[k];
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << files << " readings differ, the first:" << shown;
}

// Text cells of every shape beside the values: a ";" or TAB with a number after it in a note between commas, ";" or
// blanks, two numbers in a note, a quoted note with a comma after a stamp, a word after a quoted stamp among
// blank-separated decimal commas, in the first data row or a later one. Each file reads its numbers as written, the
// text cell as one value replaced by zero, in the import and the paste, on both desktops.
TEST(importDataBytes, TextCellsOfEveryShapeLeaveTheirRowsColumns) {
    const std::vector<std::vector<double>> last = {{0, 50.5, 30.125, 0}, {1, 50.5, 30.25, 0}};
    const std::vector<std::vector<double>> second = {{0, 0, 50.5, 30.125}, {1, 0, 50.5, 30.25}};
    expectImportedAndPastedAsWritten({
        {"\",\" between, \";\" and a number in a note",
         "Time,CO,PV,Note\r\n0,50.5,30.125,SP changed; 45.5\r\n1,50.5,30.25,ok\r\n", last, 2},
        {"\",\" between, TAB and a number in a note",
         "Time,CO,PV,Note\r\n0,50.5,30.125,pump 1\t2.500\r\n1,50.5,30.25,ok\r\n", last, 2},
        {"\";\" between, TAB and a number in a note",
         "Time;CO;PV;Note\r\n0;50,5;30,125;pump 1\t2,500\r\n1;50,5;30,25;ok\r\n", last, 2},
        {"blanks between, \";\" in the first row's text",
         "Time CO PV Status\r\n0 50.5 30.125 mode=AUTO;SP=45\r\n1 50.5 30.25 ok\r\n", last, 2},
        {"blanks between, TAB in the first row's text",
         "Time CO PV Status\r\n0 50.5 30.125 valve\tmanual\r\n1 50.5 30.25 ok\r\n", last, 2},
        // A note column is text, whatever its cells begin with: two numbers in a note read as nothing.
        {"\",\" between, two numbers in the first row's note",
         "Time,Note,CO,PV\r\n0,2 of 3 pumps,50.5,30.125\r\n1,ok,50.5,30.25\r\n", second, 2},
        {"\",\" between, a stamp, a quoted note with a comma, quoted decimal commas",
         "Time,Status,CO,PV\r\n2026-03-10 08:59:00,\"valve A, manual\",\"50,5\",\"30,125\"\r\n"
         "2026-03-10 08:59:01,ok,\"50,5\",\"30,25\"\r\n",
         second, 2},
        {"blanks between, a word after a quoted stamp, decimal commas",
         "Time Status CO PV\r\n\"2026-03-10 08:59:00\" ok 50,5 30,125\r\n\"2026-03-10 08:59:01\" ok 50,5 30,25\r\n",
         second, 2},
    });
}

// A paste whose rows begin with a text cell (no row is a data line, so every row tells the form): the digits and "."
// groups in a text cell tell nothing there either, on both desktops.
TEST(PasteIntoGrid, RowsThatBeginWithATextCellReadTheirNumbersAsWritten) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"TAB between, a lot number",
         "Status\tTime\tCO\tPV\r\nlot 1.234.567\t0\t50\t30.000\r\nok\t1\t50\t30.125\r\nok\t2\t60\t31.250\r\n"},
        {"\";\" between, a charge",
         "Status;Time;CO;PV\r\nCharge 12.345.678;0;50;30,000\r\nok;1;50;30,125\r\nok;2;60;31,250\r\n"},
    };
    const std::vector<std::vector<double>> written = {
        {0, 0, 0, 0}, {0, 0, 50, 30}, {0, 1, 50, 30.125}, {0, 2, 60, 31.25}};
    for (const auto& c : cases)
        for (const StringProcessor::NumberLocale& locale :
             {StringProcessor::NumberLocale{'.', ','}, StringProcessor::NumberLocale{',', '.'}}) {
            SCOPED_TRACE(std::string(c.name) + " with the decimal mark " + locale.decimal);
            EXPECT_EQ(paste(c.text, locale).rows, written);
        }
}

// A word among quoted numbers in a comma file tells nothing of their form: a quoted "54,3" can only hold a decimal
// comma, a quoted "1,234.5" is plainly grouped; both read on both desktops, the word replaced by zero.
TEST(importDataBytes, AWordAmongQuotedNumbersLeavesTheirFormToThem) {
    expectImportedAndPastedAsWritten({
        {"quoted decimal commas, a word after them",
         "0,\"54,3\",\"2,5\",ok\n1,\"6,4\",\"84,5\",ok\n",
         {{0, 54.3, 2.5, 0}, {1, 6.4, 84.5, 0}},
         2},
        {"quoted grouped numbers, a word between them",
         "0,\"1,234.5\",ok,\"2,345.5\"\n1,\"1,334.5\",ok,\"2,445.5\"\n",
         {{0, 1234.5, 0, 2345.5}, {1, 1334.5, 0, 2445.5}},
         2},
    });
}

// A note line before the data tells the paste nothing of the form, as it tells the import nothing: a ";" or a quote in
// it leaves the data read as the import reads them.
TEST(importDataBytes, ANoteBeforeTheDataLeavesThePasteReadingAsTheImport) {
    expectImportedAndPastedAsWritten({
        {"a note with \";\", a quoted word among the values",
         "note ; see log\n0.0,-21.9,\"ok\",21.1\n1.0,26.24,\"run\",148.0\n",
         {{0, -21.9, 0, 21.1}, {1, 26.24, 0, 148}},
         2},
        {"a note with \";\", quoted decimal commas",
         "note ; see log\n0,\"-48,1\",\"144,5\"\n1,\"60,47\",\"-2,7\"\n",
         {{0, -48.1, 144.5}, {1, 60.47, -2.7}},
         0},
        {"a note with \";\" and a quote",
         "note ; with \" quote\n0.0,-21.9,\"ok\",21.1\n1.0,26.24,\"run\",148.0\n",
         {{0, -21.9, 0, 21.1}, {1, 26.24, 0, 148}},
         2},
    });
}

// A contradicting text is refused naming the same line in the import and the paste: the line of the text as the user
// sees it, the heading counted.
TEST(importDataBytes, TheImportAndThePasteNameTheSameContradictingLine) {
    const std::string text = "time\tco\tpv\r\n0\t50\t30.5\r\n1\t55\t31,5\r\n";
    const std::string named = " writes its numbers in forms that contradict each other.\n\nLine 3 (1\t55\t31,5) does "
                              "not read with the decimal mark and the column separator of the other lines.\n\n";
    for (const StringProcessor::NumberLocale& locale :
         {StringProcessor::NumberLocale{'.', ','}, StringProcessor::NumberLocale{',', '.'}}) {
        SCOPED_TRACE(locale.decimal);
        const ImportResult r = importDataBytes(text, 0, "", locale);
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_EQ(r.messages[0].text, "The data file" + named + "The file was not loaded.");
        const Pasted pasted = paste(text, locale);
        EXPECT_TRUE(pasted.rows.empty());
        ASSERT_EQ(pasted.boxes.size(), 1u);
        EXPECT_EQ(pasted.boxes[0].text, "The text on the clipboard" + named + "Nothing was pasted.");
    }
}

// The state after applying an import of the given rows.
void load(const std::vector<std::vector<double>>& rows) { applyImport(import(table(rows))); }

TEST(applyImport, FillsTheStateAndZeroesTheCountsWithoutAMatrix) {
    load(ramp(4, 3));
    DesignToolsState& d = designTools();
    EXPECT_EQ(d.NumDataRows, 4);
    EXPECT_EQ(d.NumDataCols, 3);
    EXPECT_EQ(d.RawData(4, 3), 3.5);
    applyImport(import("no data\r\n"));
    EXPECT_EQ(d.NumDataRows, 0);
    EXPECT_EQ(d.NumDataCols, 0);
    EXPECT_EQ(d.RawData(4, 3), 3.5); // the last matrix stays
    applyImport(import(" ;\r\n"));   // a data line that converts to nothing
    EXPECT_EQ(d.NumDataRows, 0);
    EXPECT_EQ(d.NumDataCols, 0);
}

TEST(CheckTimeOrder, RefusesATimeColumnThatDoesNotIncrease) {
    const std::string sixLines = "The time values must increase down the column.\n"
                                 " - if there are duplicate time values, correct so the\n"
                                 "   time values increase from one row to the next.\n"
                                 " - if the time values are not in increasing order; use the insert, copy, and\n"
                                 "   paste commands available on the Label Data form to place them in the\n"
                                 "   correct order.";
    load({{0, 1, 1}, {1, 1, 1}, {1, 1, 1}, {2, 1, 1}});
    std::string message;
    EXPECT_FALSE(CheckTimeOrder(message, false));
    EXPECT_EQ(message, sixLines);
    message = "Before";
    EXPECT_FALSE(CheckTimeOrder(message, false));
    EXPECT_EQ(message, "Before\n" + sixLines);

    load({{0, 1, 1}, {1, 1, 1}, {2, 1, 1}, {3, 1, 1}});
    message = "old";
    EXPECT_TRUE(CheckTimeOrder(message, true));
    EXPECT_EQ(message, "");
    EXPECT_FALSE(IsColumnIncreasing(4)); // outside RawData's columns
    EXPECT_FALSE(IsColumnIncreasing(0));
}

TEST(DataSampleInterval, FollowsTheExtremaOfTheCopiedColumns) {
    std::vector<std::vector<double>> rows;
    for (int i = 0; i < 100; ++i)
        rows.push_back({static_cast<double>(i), 50.0 - i, 2.0 * i});
    load(rows);
    ASSERT_TRUE(CopyLabelledColumns());
    FindColumnExtrema();
    DesignToolsState& d = designTools();
    EXPECT_EQ(d.DataSampleInterval(), 1.0);
    EXPECT_EQ((std::vector{d.DataTMin, d.DataTMax, d.DataCOMin, d.DataCOMax, d.DataPVMin, d.DataPVMax}),
              (std::vector{0.0, 99.0, -49.0, 50.0, 0.0, 198.0}));

    load({{5, 1, 2}});
    CopyLabelledColumns();
    FindColumnExtrema();
    EXPECT_EQ(d.DataSampleInterval(), 0.0);
}

TEST(CopyLabelledColumns, CopiesTheChosenColumnsThroughTheirText) {
    load({{1, 0.1 + 0.2, 7}, {2, 1.0 / 3.0, 8}});
    bool changed = false;
    StoreColumnLabels({3, 1, 2}, changed);
    DesignToolsState& d = designTools();
    d.DesignData(3, 1) = -1; // rows above NumDataRows stay as they are
    ASSERT_TRUE(CopyLabelledColumns());
    EXPECT_EQ(d.DesignData(1, 1), 7.0);
    EXPECT_EQ(d.DesignData(1, 2), 1.0);
    EXPECT_EQ(d.DesignData(1, 3), 0.3); // 0.30000000000000004 at 15 digits
    EXPECT_EQ(d.DesignData(2, 3), 0.333333333333333);
    EXPECT_EQ(d.DesignData(3, 1), -1.0);

    StoreColumnLabels({1, 2, 9}, changed); // outside RawData: nothing copied
    EXPECT_FALSE(CopyLabelledColumns());
}

// Within 5e-15 of the largest double the 15-digit text rounds past it: such a value is copied as it is, not as 0;
// a value just below that band takes its 15-digit text.
TEST(CopyLabelledColumns, ValuesNearTheLargestDoubleSurvive) {
    const double largest = std::numeric_limits<double>::max();
    load(ramp(2, 3)); // the values put in place as a grid edit does
    DesignToolsState& d = designTools();
    const double raw[2][3] = {{1, largest, -largest}, {2, 1.79769313486231e308, -1.797693134862314e308}};
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 3; ++j)
            d.RawData(i, j) = raw[i - 1][j - 1];
    bool changed = false;
    StoreColumnLabels({1, 2, 3}, changed);
    ASSERT_TRUE(CopyLabelledColumns());
    EXPECT_EQ(d.DesignData(1, 2), largest);
    EXPECT_EQ(d.DesignData(1, 3), -largest);
    EXPECT_EQ(d.DesignData(2, 2), 1.79769313486231e308);
    EXPECT_EQ(d.DesignData(2, 3), -1.79769313486231e308);
}

TEST(StoreColumnLabels, SetsTheFlagOnlyForAChange) {
    load(ramp(3, 3));
    bool changed = false;
    StoreColumnLabels({1, 2, 3}, changed);
    EXPECT_FALSE(changed);
    StoreColumnLabels({2, 1, 3}, changed);
    EXPECT_TRUE(changed);
    const DesignToolsState& d = designTools();
    EXPECT_EQ((std::vector<int>{d.TimeColumn, d.COColumn, d.PVColumn}), (std::vector{2, 1, 3}));
    changed = true; // an unchanged set leaves the flag as it was
    StoreColumnLabels({2, 1, 3}, changed);
    EXPECT_TRUE(changed);
}

// Each file against its twin on both desktops: the same import (rows and replaced values) and the same paste; and the
// twin's import against the rows written. Failures are collected as one line each.
void expectReadLikeTheirTwins(const std::vector<Twin>& twins, std::size_t least) {
    EXPECT_GE(twins.size(), least);
    std::vector<std::string> failures;
    for (const Twin& c : twins)
        for (const StringProcessor::NumberLocale& locale : kDesktops) {
            const std::string name = c.name + " with the decimal mark " + locale.decimal;
            const Reading file = readingOf(c.file, locale), twin = readingOf(c.twin, locale);
            if (file.imported != twin.imported || file.replaced != twin.replaced)
                failures.push_back(name + ": the import");
            if (file.pasted != twin.pasted)
                failures.push_back(name + ": the paste");
            bool asWritten = twin.imported.size() == c.rows.size();
            for (std::size_t i = 0; asWritten && i < c.rows.size(); ++i)
                for (std::size_t j = 0; asWritten && j < c.rows[i].size(); ++j)
                    asWritten = j < twin.imported[i].size() && std::fabs(twin.imported[i][j] - c.rows[i][j]) < 1e-9;
            if (!asWritten)
                failures.push_back(name + ": the twin as written");
        }
    std::string shown;
    for (std::size_t k = 0; k < failures.size() && k < 6; ++k)
        shown += "\n" + failures[k];
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << twins.size() * 2 << " readings differ:" << shown;
}

// A unit or a flag typed after a value in the same cell (a spreadsheet's "30,061 °C", a logger's "40,132 *") is read as
// the value alone: in every column, in ",", ";" and TAB files, once or in every row, each file reads as its twin
// without them on both desktops, in the import and the paste.
TEST(importDataBytes, AValueWithItsUnitOrFlagReadsAsTheValue) {
    const char* const marks[] = {"\xb0"
                                 "C",
                                 "%",
                                 "bar",
                                 "*",
                                 "E",
                                 "?",
                                 "(manual)",
                                 "kg/h",
                                 "-",
                                 "- bad",
                                 "+/- 0.2",
                                 "Bad 2"};
    const std::vector<std::vector<double>> rows = {{0, 50.5, 30.25}, {1, 50.5, 30.5}, {2, 60, 31.75}, {3, 60, 32.5}};
    std::vector<Twin> twins;
    for (const char separator : {',', ';', '\t'})
        for (const char mark : {'.', ','})
            for (const char* unit : marks)
                for (int column = 0; column < 3; ++column)
                    for (const bool everyRow : {false, true})
                        for (const bool quoted : {false, true}) {
                            // A comma file quotes its decimal commas, a writer a cell with blanks in it (a quoted
                            // first cell that is no number whole begins a heading).
                            if ((separator == ',' && mark == ',' && !quoted) || (quoted && column == 0))
                                continue;
                            std::string file = "Time", twin = "Time";
                            for (const char* name : {"CO", "PV"})
                                for (std::string* text : {&file, &twin})
                                    *text += std::string(1, separator) + name;
                            file += "\r\n";
                            twin += "\r\n";
                            for (std::size_t i = 0; i < rows.size(); ++i) {
                                for (std::size_t j = 0; j < 3; ++j) {
                                    const std::string value = numberText(rows[i][j], mark);
                                    const std::string sep = j > 0 ? std::string(1, separator) : std::string();
                                    const bool flagged = static_cast<int>(j) == column && (everyRow || i % 2 == 1);
                                    const bool inQuotes = quoted && (flagged || value.find(',') != std::string::npos);
                                    const std::string q = inQuotes ? "\"" : "";
                                    file += sep + q + value + (flagged ? std::string(" ") + unit : std::string()) + q;
                                    twin += sep + q + value + q;
                                }
                                file += "\r\n";
                                twin += "\r\n";
                            }
                            twins.push_back({std::string("\"") + separator + "\" " + mark + " " + unit + " in column " +
                                                 std::to_string(column + 1) + (everyRow ? " of every row" : "") +
                                                 (quoted ? ", quoted" : ""),
                                             file, twin, rows});
                        }
    expectReadLikeTheirTwins(twins, 350);
}

// A stamp with a mark after it (an AM/PM stamp) in a TAB or ";" file, followed by two cells that are no numbers next
// to each other (missing channels, two status columns): every TAB or ";" of the row separates, so each value keeps its
// column, as in the file with ISO stamps, over midnight too; a column empty in every row is none.
TEST(importDataBytes, NeighbouringCellsThatAreNoNumbersStayTwoAfterAnAmPmStamp) {
    const char* const pairs[][2] = {{"nan", "nan"}, {"#N/A", "NaN"}, {"-", "-"}, {"AUTO", "ok"}, {"", "x"}};
    const char* const am[] = {"03/10/2026 11:59:58 PM", "03/10/2026 11:59:59 PM", "03/11/2026 12:00:01 AM",
                              "03/11/2026 12:00:04 AM"};
    const char* const iso[] = {"2026-03-10 23:59:58", "2026-03-10 23:59:59", "2026-03-11 00:00:01",
                               "2026-03-11 00:00:04"};
    const double seconds[] = {0, 1, 3, 6};
    std::vector<Twin> twins;
    for (const char separator : {'\t', ';'})
        for (const auto& pair : pairs)
            for (const bool pairFirst : {false, true}) {
                // Runs of TABs are one separator: an empty cell stands only between ";".
                if (separator == '\t' && !*pair[0])
                    continue;
                const std::string sep(1, separator);
                const char mark = separator == ';' ? ',' : '.';
                std::string file, twin;
                std::vector<std::vector<double>> rows;
                for (int i = 0; i < 4; ++i) {
                    const std::string texts = std::string(pair[0]) + sep + pair[1];
                    const std::string values = numberText(45.125 + i, mark) + sep + numberText(80.5, mark);
                    const std::string rest = pairFirst ? sep + texts + sep + values : sep + values + sep + texts;
                    file += am[i] + rest + "\r\n";
                    twin += iso[i] + rest + "\r\n";
                    rows.push_back(pairFirst ? std::vector<double>{seconds[i], 0, 0, 45.125 + i, 80.5}
                                             : std::vector<double>{seconds[i], 45.125 + i, 80.5, 0, 0});
                    // A column empty in every row that no heading names is no column.
                    if (!*pair[0])
                        rows.back().erase(rows.back().begin() + (pairFirst ? 1 : 3));
                }
                twins.push_back({std::string("\"") + separator + "\" " + pair[0] + ", " + pair[1] +
                                     (pairFirst ? " before" : " after") + " the values",
                                 file, twin, rows});
            }
    expectReadLikeTheirTwins(twins, 18);
}

// Nothing between two "," or ";" is a missing value that keeps its column, as "NaN" there does; separators at a row's
// end make no cell, and the runs of TABs of the program's own grid files stay one separator.
TEST(importDataBytes, AnEmptyCellKeepsItsColumn) {
    const std::vector<std::vector<double>> rows = {{0, 20, 0, 41.972, 0}, {1, 20, 40.5, 41.972, 0}};
    std::vector<Twin> twins;
    for (const char separator : {',', ';'})
        for (const bool padded : {false, true})
            for (const bool quotedStatus : {false, true}) {
                const char mark = separator == ';' ? ',' : '.';
                const std::string sep = std::string(1, separator) + (padded ? " " : "");
                const std::string status = quotedStatus ? "\"ok\"" : "ok";
                const std::string second = "1" + sep + numberText(20, mark) + sep + numberText(40.5, mark) + sep +
                                           numberText(41.972, mark) + sep + status + "\r\n";
                const auto first = [&](const std::string& missing) {
                    return "0" + sep + numberText(20, mark) + sep + missing + sep + numberText(41.972, mark) + sep +
                           status + "\r\n";
                };
                const std::string heading = "Time" + sep + "CO" + sep + "PV" + sep + "SP" + sep + "Status\r\n";
                twins.push_back({std::string("\"") + separator + "\"" + (padded ? " padded" : "") +
                                     (quotedStatus ? ", quoted status" : ""),
                                 heading + first("") + second, heading + first("NaN") + second, rows});
                twins.push_back({std::string("\"") + separator + "\" quoted empty" + (padded ? " padded" : ""),
                                 heading + first("\"\"") + second, heading + first("NaN") + second, rows});
            }
    expectReadLikeTheirTwins(twins, 12);
    const std::vector<std::vector<double>> plain = {{0, 50, 30.5}, {1, 55, 31.5}};
    expectImportedAndPastedAsWritten({
        {"the program's own grid file", "Time\t\tCO\t\tPV\r\n0\t\t50\t\t30.5\r\n1\t\t55\t\t31.5\r\n", plain, 0},
        {"\";\" at the rows' ends", "0;50;30,5;\r\n1;55;31,5;;\r\n", plain, 0},
        {"\",\" at the rows' ends", "0,50,30.5,\r\n1,55,31.5,,\r\n", plain, 0},
    });
}

// Files as users met them: a ", " file whose first data row's note holds a dotted number; a blank-separated file with
// decimal commas (a statistics package's table with a decimal comma); a paste of rows that begin with a text cell
// beside a note line with a dotted number. Each reads its numbers as written on both desktops.
TEST(importDataBytes, NotesAndCommasInsideBlankSeparatedValuesLeaveTheNumbersAsWritten) {
    expectImportedAndPastedAsWritten({
        {"\", \" between, a dotted number in the first row's note",
         "Time, CO, PV, Note\r\n0, 50, 38.500, lot 1.234.567\r\n1, 50, 39.699, ok\r\n2, 55, 40.125, ok\r\n",
         {{0, 50, 38.5, 0}, {1, 50, 39.699, 0}, {2, 55, 40.125, 0}},
         3},
        {"blanks between, decimal commas",
         "\"Time\" \"CO\" \"PV\" \"status\"\r\n0 40,5800441607486 61,6412891423283 \"ok\"\r\n"
         "1 40,58 62,5 \"ok\"\r\n2 45 63,125 \"ok\"\r\n",
         {{0, 40.5800441607486, 61.6412891423283, 0}, {1, 40.58, 62.5, 0}, {2, 45, 63.125, 0}},
         3},
    });
    for (const char* text : {"Status\tTime\tCO\tPV\r\n# step test 1.234.567\r\nlot A\t0\t50\t30.000\r\n"
                             "ok\t1\t50\t30.125\r\nok\t2\t60\t31.250\r\n",
                             "Status;Time;CO;PV\r\n# step test 1.234.567\r\nlot A;0;50;30,000\r\n"
                             "ok;1;50;30,125\r\nok;2;60;31,250\r\n"})
        for (const StringProcessor::NumberLocale& locale : kDesktops) {
            SCOPED_TRACE(std::string(text).substr(0, 20) + " with the decimal mark " + locale.decimal);
            const std::vector<std::vector<double>> rows = paste(text, locale).rows;
            ASSERT_EQ(rows.size(), 5u);
            EXPECT_EQ(rows[2], (std::vector<double>{0, 0, 50, 30}));
            EXPECT_EQ(rows[3], (std::vector<double>{0, 1, 50, 30.125}));
            EXPECT_EQ(rows[4], (std::vector<double>{0, 2, 60, 31.25}));
        }
}

// The stamps spreadsheets and historians write (a month's name, year first with "/", a zone word), in ",", ";" and TAB
// files, read as the same file with ISO stamps reads on both desktops, in the import and the paste, over midnight and
// over a day: the German desktop takes its own month names too.
TEST(importDataBytes, EveryStampFormReadsAsItsIsoTwinOverMidnight) {
    const StringProcessor::MonthNames& german = germanMonths();
    const StringProcessor::NumberLocale english{'.', ','}, germanDesktop{',', '.', &german};
    // Day, month, year and the time of one row.
    struct When {
        int day, month, year, hour, minute, second;
    };
    const When rows[] = {
        {31, 10, 2026, 23, 59, 58}, {31, 10, 2026, 23, 59, 59}, {1, 11, 2026, 0, 0, 1}, {2, 11, 2026, 0, 0, 4}};
    const double seconds[] = {0, 1, 3, 86406};
    const char* const shortNames[] = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const char* const longNames[] = {"",     "January", "February",  "March",   "April",    "May",     "June",
                                     "July", "August",  "September", "October", "November", "December"};
    const auto two = [](int v) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%02d", v);
        return std::string(buf);
    };
    const auto clock = [&](const When& w) { return two(w.hour) + ":" + two(w.minute) + ":" + two(w.second); };
    const auto named = [&](const char* const* names, const char* joiner, bool shortYear) {
        return [=](const When& w) {
            return std::to_string(w.day) + joiner + names[w.month] + joiner +
                   (shortYear ? two(w.year % 100) : std::to_string(w.year)) + " " + clock(w);
        };
    };
    // The ISO date and time with a zone after a blank.
    const auto isoWith = [&](const std::string& zone) {
        return [=](const When& w) {
            return std::to_string(w.year) + "-" + two(w.month) + "-" + two(w.day) + " " + clock(w) + zone;
        };
    };
    struct Form {
        std::string name;
        std::function<std::string(const When&)> text;
        bool germanOnly = false;
    };
    const std::vector<Form> forms = {
        {"D-Mon-YYYY", named(shortNames, "-", false)},
        {"D-Mon-YY", named(shortNames, "-", true)},
        {"D/Mon/YYYY", named(shortNames, "/", false)},
        {"D.Mon.YYYY", named(shortNames, ".", false)},
        {"D Mon YYYY", named(shortNames, " ", false)},
        {"D-Month-YYYY", named(longNames, "-", false)},
        {"D-MON-YYYY",
         [&](const When& w) {
             std::string s = named(shortNames, "-", false)(w);
             std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
             return s;
         }},
        {"YYYY/MM/DD",
         [&](const When& w) {
             return std::to_string(w.year) + "/" + two(w.month) + "/" + two(w.day) + " " + clock(w);
         }},
        {"ISO UTC", isoWith(" UTC")},
        {"ISO +0000", isoWith(" +0000")},
        {"ISO -05:00", isoWith(" -05:00")},
        {"ISO GMT", isoWith(" GMT")},
        {"D.M.YYYY MEZ",
         [&](const When& w) {
             return two(w.day) + "." + two(w.month) + "." + std::to_string(w.year) + " " + clock(w) + " MEZ";
         }},
        {"M/D/YYYY AM/PM",
         [&](const When& w) {
             const int h = w.hour % 12 == 0 ? 12 : w.hour % 12;
             return two(w.month) + "/" + two(w.day) + "/" + std::to_string(w.year) + " " + std::to_string(h) + ":" +
                    two(w.minute) + ":" + two(w.second) + (w.hour < 12 ? " AM" : " PM");
         }},
        {"D. Monat YYYY",
         [&](const When& w) {
             return std::to_string(w.day) + ". " + german.full[std::size_t(w.month - 1)] + " " +
                    std::to_string(w.year) + " " + clock(w);
         },
         true},
        {"D-Mon.-YY",
         [&](const When& w) {
             return std::to_string(w.day) + "-" + german.abbreviated[std::size_t(w.month - 1)] + "-" +
                    two(w.year % 100) + " " + clock(w);
         },
         true},
    };
    const auto iso = [&](const When& w) {
        return std::to_string(w.year) + "-" + two(w.month) + "-" + two(w.day) + "T" + clock(w);
    };
    std::vector<std::string> failures;
    int readings = 0;
    for (const Form& form : forms)
        for (const char separator : {',', ';', '\t'})
            for (const StringProcessor::NumberLocale& locale : {english, germanDesktop}) {
                if (form.germanOnly && locale.months == nullptr)
                    continue;
                const char mark = separator == ';' ? ',' : '.';
                const std::string sep(1, separator);
                std::string file = "Time" + sep + "CO" + sep + "PV\r\n", twin = file;
                for (int i = 0; i < 4; ++i) {
                    const std::string values = sep + numberText(50.5, mark) + sep + numberText(30.25 + i, mark);
                    file += form.text(rows[i]) + values + "\r\n";
                    twin += iso(rows[i]) + values + "\r\n";
                }
                const std::string name = form.name + " \"" + sep + "\" " + locale.decimal;
                ++readings;
                const Reading read = readingOf(file, locale), expected = readingOf(twin, locale);
                if (read.imported != expected.imported || read.replaced != expected.replaced)
                    failures.push_back(name + ": the import");
                if (read.pasted != expected.pasted)
                    failures.push_back(name + ": the paste");
                bool asWritten = expected.imported.size() == 4;
                for (std::size_t i = 0; asWritten && i < 4; ++i)
                    asWritten = expected.imported[i] == std::vector<double>{seconds[i], 50.5, 30.25 + double(i)};
                if (!asWritten)
                    failures.push_back(name + ": the ISO twin");
            }
    std::string shown;
    for (std::size_t k = 0; k < failures.size() && k < 8; ++k)
        shown += "\n" + failures[k];
    EXPECT_GE(readings, 90);
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << readings << " readings differ:" << shown;
}

// A date with the month's name and no time of day, its parts joined by blanks ("01 Mar 2024"), is one stamp: whole
// days from the first, in ",", ";" and TAB files, on both desktops.
TEST(importDataBytes, AMonthNameDateJoinedByBlanksIsOneStamp) {
    const std::vector<std::vector<double>> days = {{0, 50, 30.5}, {86400, 50, 30.75}, {2 * 86400, 55, 31}};
    expectImportedAndPastedAsWritten({
        {"TAB between", "Time\tCO\tPV\n01 Mar 2024\t50\t30.5\n02 Mar 2024\t50\t30.75\n03 Mar 2024\t55\t31\n", days, 0},
        {"\";\" between", "Time;CO;PV\n01 Mar 2024;50;30,5\n02 Mar 2024;50;30,75\n03 Mar 2024;55;31\n", days, 0},
        {"\",\" between", "Time,CO,PV\n01 March 2024,50,30.5\n02 March 2024,50,30.75\n03 March 2024,55,31\n", days, 0},
    });
}

// Notes people type that begin with a number: in the file's own form or the other convention's, a dotted lot number,
// a German ordinal, dotted time or thousand, pieces of numbers, two numbers, a time, a date, a comma or ";" after the
// number. In a note column after the values, between the time and the values or first; in one row, in every row, in
// the last row, or as the only filled cell of its column; in ",", ";" and TAB files with a decimal point or comma, the
// times whole seconds or tenths, CO and PV with three decimals (so that a value read 1000 times too large shows): each
// file reads as its twin whose notes say "ok", on both desktops, in the import and the paste, with the same default
// labels and boxes. A line that begins with a note begins with a number: it is a data line, and so are the lines after
// it that begin with "ok" (a note column first); its twin's note is a note that begins with a number too ("0 to do"). A
// value with one word after it in every row is a set point with its unit: the column reads that value in the form the
// other columns give (or a replaced value where that form reads none), and tells nothing of the form. A decimal-comma
// file whose values show nothing of their comma (whole seconds between "," or TABs) reads its numbers as the desktop
// does, so it is read on the desktop whose decimal mark is the comma.
TEST(importDataBytes, ANoteThatBeginsWithANumberReadsAsItsOkTwin) {
    // A note, and where it is a value with its unit: the value it reads as in every row, in a file whose decimal
    // mark is "." and in one whose mark is "," (quoted decimal commas between "," keep a "." in an unquoted cell
    // where "." can be no group mark: "14.30"); a "." and three digits are a decimal point unless the file shows "."
    // groups.
    struct Note {
        const char* text;
        bool unit = false;
        double pointFile = 0, commaFile = 0, quotedCommaFile = 0;
    };
    const Note notes[] = {{"1,5 bar", true, 0, 1.5, 1.5},
                          {"0.5 h hold"},
                          {"1.234.567 lot", true, 0, 1234567, 1234567},
                          {"4.500.001 done", true, 0, 4500001, 4500001},
                          {"3. Schicht"},
                          {"1. Stufe"},
                          {"14.30 Uhr", true, 14.3, 0, 14.3},
                          {"5. Mai Wartung"},
                          {"1.200 rpm", true, 1.2, 0, 0},
                          {"2.500 kg", true, 2.5, 0, 0},
                          {"4-20 mA"},
                          {"1/2 open"},
                          {"1.2.3 beta"},
                          {"03/10 check"},
                          {"0-100 % span"},
                          {"08:00-16:00 shift"},
                          {"12 345 kg"},
                          {"1 2 3 go"},
                          {"12:30 start"},
                          {"13:00 end of test"},
                          {"10.03.2026 checked"},
                          {"2 Pumpen an, Ventil zu"},
                          {"3 pumps; 2 fans"}};
    enum Where { kLast, kBetween, kFirst };
    enum Rows { kOneRow, kEveryRow, kLastRow, kOnlyCell };
    const char* const whereNames[] = {"after the values", "between time and CO", "first"};
    const char* const rowsNames[] = {"in one row", "in every row", "in the last row", "alone in its column"};
    constexpr int kRows = 8, kNoteRow = 4;
    const double co[kRows] = {50, 50, 50, 57.5, 57.5, 57.5, 57.5, 57.5};
    const double pv[kRows] = {30, 30, 30, 30, 31.207, 32.884, 34.125, 35.261};
    std::vector<Twin> twins, commaDesktop;
    for (const Note& n : notes)
        for (const Where where : {kLast, kBetween, kFirst})
            for (const Rows rows : {kOneRow, kEveryRow, kLastRow, kOnlyCell})
                for (const char separator : {',', ';', '\t'})
                    for (const char mark : {'.', ','})
                        for (const bool wholeSeconds : {true, false}) {
                            const char* const note = n.text;
                            // A row that begins with its separator is no data row, and between TABs an empty cell is
                            // read elsewhere: a note column otherwise empty stands after the values, or after the time
                            // between "," or ";". A note first in the last row only is the one row the layout is
                            // decided from, where a value with a word is a value with its unit.
                            if (rows == kOnlyCell && (where == kFirst || (separator == '\t' && where != kLast)))
                                continue;
                            if (where == kFirst && rows == kLastRow)
                                continue;
                            // A set point with its unit in every row reads as its value: the file against itself and
                            // the values written.
                            const bool setPoint = n.unit && rows == kEveryRow;
                            const double setValue = mark == '.'        ? n.pointFile
                                                    : separator == ',' ? n.quotedCommaFile
                                                                       : n.commaFile;
                            // A note first that holds the separator stands in quotes: a quoted cell that is no
                            // value begins no data line, and neither does its twin's.
                            const bool quotedFirst =
                                where == kFirst && std::string(note).find(separator) != std::string::npos;
                            const std::string okNote = where != kFirst ? "ok"
                                                       : quotedFirst   ? "0 to" + std::string(1, separator) + " do"
                                                                       : "0 to do";
                            std::string file, twin;
                            std::vector<std::vector<double>> expected;
                            const auto line = [&](const std::string& noteCell, const std::vector<std::string>& values) {
                                std::vector<std::string> cells = values;
                                cells.insert(cells.begin() + (where == kLast      ? 3
                                                              : where == kBetween ? 1
                                                                                  : 0),
                                             noteCell);
                                return rowText(cells, separator);
                            };
                            file = twin = line("Note", {"Time", "CO", "PV"});
                            for (int i = 0; i < kRows; ++i) {
                                const double t = wholeSeconds ? i : 0.5 * i;
                                const std::vector<std::string> values = {fixedText(t, wholeSeconds ? 0 : 1, mark),
                                                                         fixedText(co[i], 3, mark),
                                                                         fixedText(pv[i], 3, mark)};
                                const bool noted = rows == kEveryRow || (rows == kLastRow && i == kRows - 1) ||
                                                   ((rows == kOneRow || rows == kOnlyCell) && i == kNoteRow);
                                const std::string other = rows == kOnlyCell ? "" : "ok";
                                file += line(noted ? note : other, values);
                                twin += line(noted ? (setPoint ? std::string(note) : okNote) : other, values);
                                const double noteValue = setPoint ? setValue : 0;
                                // Lines that begin with a quoted cell that is no value are no data lines; the "ok"
                                // lines right above the first data line are data, as the layout parts them alike.
                                if (where == kFirst && quotedFirst)
                                    continue;
                                if (where == kLast)
                                    expected.push_back({t, co[i], pv[i], noteValue});
                                else if (where == kBetween)
                                    expected.push_back({t, noteValue, co[i], pv[i]});
                                else
                                    expected.push_back({noteValue, t, co[i], pv[i]});
                            }
                            const bool showsItsMark = mark == '.' || separator == ';' || !wholeSeconds;
                            (showsItsMark ? twins : commaDesktop)
                                .push_back({std::string("\"") +
                                                (separator == '\t' ? "TAB" : std::string(1, separator)) + "\" " + mark +
                                                (wholeSeconds ? " whole seconds" : " tenths") + ", \"" + note + "\" " +
                                                whereNames[where] + " " + rowsNames[rows],
                                            file, twin, expected});
                        }
    expectWhollyReadLikeTheirTwins(twins, 2000);
    expectWhollyReadLikeTheirTwins(commaDesktop, 300, {kDesktops[1]});
}

// A PV column with a flag after three of its values ("30.5 *", "31.0 E", "29.9 ?": in the first rows, spread, in the
// last rows), and columns whose every value carries its unit after a blank ("50 %", "25.3 °C"), in ",", ";" and TAB
// files with a decimal point or comma and values of one or three decimals: each reads as its plain twin on both
// desktops, in the import and the paste, with the same default labels and boxes (a decimal-comma file whose values show
// nothing of their comma on the desktop whose decimal mark is the comma).
TEST(importDataBytes, FlaggedCellsAndAUnitInEveryCellReadAsThePlainColumn) {
    constexpr int kRows = 6;
    const double co[kRows] = {50, 50, 55, 55, 55, 55};
    const double pv[kRows] = {30.5, 31.0, 29.9, 30.2, 30.8, 31.4};
    const char* const flags[] = {"*", "E", "?"};
    const std::vector<std::vector<int>> flaggedRows = {{0, 1, 2}, {1, 3, 5}, {3, 4, 5}};
    std::vector<Twin> twins, commaDesktop;
    for (const char separator : {',', ';', '\t'})
        for (const char mark : {'.', ','})
            for (const int decimals : {1, 3})
                for (std::size_t form = 0; form <= flaggedRows.size(); ++form) {
                    const bool units = form == flaggedRows.size();
                    std::string file = rowText({"Time", "CO", "PV"}, separator), twin = file;
                    std::vector<std::vector<double>> rows;
                    for (int i = 0; i < kRows; ++i) {
                        const std::vector<std::string> plain = {std::to_string(i), fixedText(co[i], decimals, mark),
                                                                fixedText(pv[i], decimals, mark)};
                        std::vector<std::string> cells = plain;
                        if (units) {
                            cells[1] += " %";
                            cells[2] += " \xb0"
                                        "C";
                        } else {
                            const std::vector<int>& at = flaggedRows[form];
                            const auto k = std::find(at.begin(), at.end(), i) - at.begin();
                            if (k < 3)
                                cells[2] += std::string(" ") + flags[k];
                        }
                        file += rowText(cells, separator);
                        twin += rowText(plain, separator);
                        rows.push_back({double(i), co[i], pv[i]});
                    }
                    const bool showsItsMark = mark == '.' || separator == ';' || decimals != 3;
                    (showsItsMark ? twins : commaDesktop)
                        .push_back({std::string("\"") + (separator == '\t' ? "TAB" : std::string(1, separator)) +
                                        "\" " + mark + " " + std::to_string(decimals) + " decimals, " +
                                        (units ? std::string("a unit in every cell")
                                               : "flags in rows " + std::to_string(flaggedRows[form][0]) + ", " +
                                                     std::to_string(flaggedRows[form][1]) + ", " +
                                                     std::to_string(flaggedRows[form][2])),
                                    file, twin, rows});
                }
    expectWhollyReadLikeTheirTwins(twins, 40);
    expectWhollyReadLikeTheirTwins(commaDesktop, 8, {kDesktops[1]});
}

// Files parted by single TABs, as a data frame's or a spreadsheet's tab-delimited export writes them: an empty cell
// (two TABs in a row, a row that begins or ends with a TAB) is a missing value that keeps its column, as "NaN" there
// does, in one row or in every row, on both desktops. The program's own grid files, whose every separator is a run of
// TABs, read as before.
TEST(importDataBytes, AnEmptyCellBetweenSingleTabsKeepsItsColumn) {
    constexpr int kRows = 5;
    const double co[kRows] = {50, 50, 55, 55, 55};
    const double pv[kRows] = {30.125, 30.25, 31.5, 32.75, 33.125};
    const double sp[kRows] = {31, 31, 34, 34, 34};
    std::vector<Twin> twins;
    for (const char mark : {'.', ','})
        for (int column = 0; column < 4; ++column)
            for (const int emptyRow : {0, 2, kRows - 1, -1}) { // -1: every row
                // A row without its time holds no sample, as one whose time is "NaN": it is no row.
                if (column == 0 && (emptyRow == 0 || emptyRow < 0))
                    continue;
                std::string file = "Time\tCO\tPV\tSP\r\n", twin = file;
                std::vector<std::vector<double>> rows;
                for (int i = 0; i < kRows; ++i) {
                    std::vector<std::string> cells = {std::to_string(i), fixedText(co[i], 1, mark),
                                                      fixedText(pv[i], 3, mark), fixedText(sp[i], 1, mark)};
                    std::vector<double> values = {double(i), co[i], pv[i], sp[i]};
                    std::vector<std::string> nan = cells;
                    const bool emptied = emptyRow < 0 || emptyRow == i;
                    if (emptied) {
                        cells[std::size_t(column)].clear();
                        nan[std::size_t(column)] = "NaN";
                        values[std::size_t(column)] = 0;
                    }
                    file += rowText(cells, '\t');
                    twin += rowText(nan, '\t');
                    if (!(emptied && column == 0))
                        rows.push_back(values);
                }
                twins.push_back({std::string("mark ") + mark + ", column " + std::to_string(column + 1) + " empty in " +
                                     (emptyRow < 0 ? std::string("every row") : "row " + std::to_string(emptyRow)),
                                 file, twin, rows});
            }
    expectWhollyReadLikeTheirTwins(twins, 20);

    // Grid files of three to five columns, an empty cell among them written as zero.
    const std::vector<std::vector<std::optional<double>>> cells = {
        {0.5, 12.25, 150, 2000, -1.5}, {1, std::nullopt, 151, 2001, 0.125}, {1.5, 14, 152.875, std::nullopt, 7}};
    const std::vector<std::string> captions = {"Time", "Manipulated Variable", "Process Variable", "SP", "Valve"};
    std::vector<std::string> bytes;
    std::vector<std::vector<std::vector<double>>> written;
    for (int columns = 3; columns <= 5; ++columns) {
        bytes.push_back(GridDataFile::write({captions.begin(), captions.begin() + columns}, 3, [&](int r, int c) {
                            return cells[std::size_t(r)][std::size_t(c)];
                        }).bytes);
        written.emplace_back();
        for (const auto& row : cells) {
            written.back().emplace_back();
            for (int c = 0; c < columns; ++c)
                written.back().back().push_back(row[std::size_t(c)].value_or(0.0));
        }
    }
    std::vector<WrittenFile> grids;
    for (std::size_t k = 0; k < bytes.size(); ++k)
        grids.push_back({"a grid file", bytes[k].c_str(), written[k], 0});
    expectImportedAndPastedAsWritten(grids);
}

// A unit written against its value ("50%", "25.3°C", "2.5bar"), in every row or in one, in ",", ";" and TAB files
// with a decimal point or comma: each reads as its plain twin on both desktops, in the import and the paste, with the
// same default labels and boxes (a decimal-comma file whose values show nothing of their comma on the desktop whose
// decimal mark is the comma).
TEST(importDataBytes, AUnitWrittenAgainstItsValueReadsAsTheValue) {
    constexpr int kRows = 5;
    const double values[kRows][3] = {
        {50, 25.3, 2.5}, {50, 25.8, 2.5}, {57.5, 26.1, 2.625}, {57.5, 26.9, 2.75}, {57.5, 27.4, 2.75}};
    const char* const units[] = {"%",
                                 "\xb0"
                                 "C",
                                 "bar"};
    std::vector<Twin> twins, commaDesktop;
    for (const char separator : {',', ';', '\t'})
        for (const char mark : {'.', ','})
            for (const bool everyRow : {false, true})
                for (const int decimals : {1, 3}) {
                    std::string file = rowText({"Time", "CO", "PV", "P"}, separator), twin = file;
                    std::vector<std::vector<double>> rows;
                    for (int i = 0; i < kRows; ++i) {
                        std::vector<std::string> plain = {std::to_string(i)};
                        for (const double v : values[i])
                            plain.push_back(fixedText(v, decimals, mark));
                        std::vector<std::string> cells = plain;
                        if (everyRow || i == 2)
                            for (std::size_t j = 0; j < 3; ++j)
                                cells[j + 1] += units[j];
                        file += rowText(cells, separator);
                        twin += rowText(plain, separator);
                        rows.push_back({double(i)});
                        for (const double v : values[i])
                            rows.back().push_back(std::stod(fixedText(v, decimals, '.')));
                    }
                    const bool showsItsMark = mark == '.' || separator == ';' || decimals != 3;
                    (showsItsMark ? twins : commaDesktop)
                        .push_back({std::string("\"") + (separator == '\t' ? "TAB" : std::string(1, separator)) +
                                        "\" " + mark + " " + std::to_string(decimals) + " decimals, units " +
                                        (everyRow ? "in every row" : "in row 2"),
                                    file, twin, rows});
                }
    expectWhollyReadLikeTheirTwins(twins, 20);
    expectWhollyReadLikeTheirTwins(commaDesktop, 4, {kDesktops[1]});
}

// Notes where a file has no column for them, read as the same file with "ok" there (or with a line that begins with a
// word): a note only one row has (a cell more than the others), a note column's separator inside one row's note, a
// note on a line of its own between the data, in ",", ";", TAB and blank-separated files; and a column's own marks:
// flags in most of its cells, "---" where a value is missing, German ordinals in every row.
TEST(importDataBytes, NotesWhereTheFileHasNoColumnForThemReadAsTheirOkTwin) {
    constexpr int kRows = 8;
    const double pv[kRows] = {30, 30, 30, 30, 31.207, 32.884, 34.125, 35.261};
    const auto value = [](double v, char mark) { return fixedText(v, 3, mark); };
    struct Writing {
        char separator, mark;
    };
    const Writing writings[] = {{',', '.'}, {';', ','}, {'\t', '.'}, {'\t', ','}, {' ', '.'}};
    const char* const notes[] = {"3. Schicht",  "3 pumps on", "1.234.567 lot", "13:00 end of test",
                                 "12:30 start", "1.200 rpm",  "0,5 bar",       "14.30 Uhr"};
    // A TAB file whose three decimals after "," show nothing of its mark is read on the desktop that writes it so.
    std::vector<Twin> twins, commaDesktop;
    const auto twinsOf = [&](const Writing& w) -> std::vector<Twin>& {
        return w.separator == '\t' && w.mark == ',' ? commaDesktop : twins;
    };
    // The rows as written, a note (or "ok") after the values of row `noted`, or on a line of its own before it.
    const auto file = [&](const Writing& w, int noted, const std::string& note, bool line, bool quoted) {
        const std::string sep(1, w.separator);
        std::string text = "Time" + sep + "CO" + sep + "PV\r\n";
        for (int i = 0; i < kRows; ++i) {
            if (line && i == noted)
                text += (quoted ? "\"" + note + "\"" : note) + "\r\n";
            text += std::to_string(5 * i) + sep + value(i < 3 ? 50 : 60, w.mark) + sep + value(pv[i], w.mark);
            if (!line && i == noted)
                text += sep + (quoted ? "\"" + note + "\"" : note);
            text += "\r\n";
        }
        return text;
    };
    for (const Writing& w : writings)
        for (const char* note : notes) {
            const std::string n = note;
            // A note that holds the file's separator or its decimal mark's other convention is quoted, as writers do.
            const bool quoted = w.separator == ' ' || n.find(w.separator) != std::string::npos;
            for (const int noted : {3, kRows - 1}) {
                std::vector<std::vector<double>> extra, plain;
                for (int i = 0; i < kRows; ++i) {
                    plain.push_back({5.0 * i, i < 3 ? 50.0 : 60.0, pv[i]});
                    extra.push_back({5.0 * i, i < 3 ? 50.0 : 60.0, pv[i], 0});
                }
                const std::string name = std::string("\"") +
                                         (w.separator == '\t' ? "TAB" : std::string(1, w.separator)) + "\" " + w.mark +
                                         ", \"" + n + "\" in row " + std::to_string(noted + 1);
                twinsOf(w).push_back({name + " after the values", file(w, noted, n, false, quoted),
                                      file(w, noted, "ok", false, quoted), extra});
                if (w.separator != ' ')
                    twinsOf(w).push_back({name + " on a line of its own", file(w, noted, n, true, quoted),
                                          file(w, noted, "Stufe gestartet", true, false), plain});
            }
        }
    // A note only one row has, its separator unquoted inside it: one cell more, whatever it holds.
    for (const Writing& w : {writings[0], writings[1], writings[2]})
        for (const char* note : {"12:30 start, manual", "3 pumps; 2 fans", "1.234.567\tlot\t4"}) {
            std::vector<std::vector<double>> extra;
            for (int i = 0; i < kRows; ++i)
                extra.push_back({5.0 * i, i < 3 ? 50.0 : 60.0, pv[i], 0});
            twinsOf(w).push_back(
                {std::string("\"") + note + "\" unquoted after the values, \"" + std::string(1, w.separator) + "\"",
                 file(w, 4, note, false, false), file(w, 4, "ok", false, false), extra});
        }
    // A note column whose separator stands unquoted inside one row's note.
    for (const char* note : {"1.234.567, lot", "12:30 start, manual", "ok, 12:30", "lot, 1.234.567"}) {
        std::string text = "Time,CO,PV,Note\r\n", twin = text;
        std::vector<std::vector<double>> rows;
        for (int i = 0; i < kRows; ++i) {
            const std::string values =
                std::to_string(5 * i) + "," + value(i < 3 ? 50 : 60, '.') + "," + value(pv[i], '.') + ",";
            text += values + (i == 4 ? note : "") + "\r\n";
            twin += values + (i == 4 ? "ok" : "") + "\r\n";
            rows.push_back({5.0 * i, i < 3 ? 50.0 : 60.0, pv[i], 0});
        }
        twins.push_back({std::string("\"") + note + "\" in a note column", text, twin, rows});
    }
    // A column's own marks: flags in most of its cells, "---" for a missing value, an ordinal in every row.
    const auto column = [&](char separator, char mark, const std::vector<std::string>& cells) {
        const std::string sep(1, separator);
        std::string text = "Time" + sep + "CO" + sep + "PV" + sep + "Lab\r\n";
        for (int i = 0; i < kRows; ++i)
            text += std::to_string(5 * i) + sep + value(i < 3 ? 50 : 60, mark) + sep + value(pv[i], mark) + sep +
                    cells[static_cast<std::size_t>(i)] + "\r\n";
        return text;
    };
    std::vector<std::vector<double>> lab;
    for (int i = 0; i < kRows; ++i)
        lab.push_back({5.0 * i, i < 3 ? 50.0 : 60.0, pv[i], i == 0 ? 7.1 : i % 2 == 1 ? 7.5 : 0});
    std::vector<std::vector<double>> none;
    for (int i = 0; i < kRows; ++i)
        none.push_back({5.0 * i, i < 3 ? 50.0 : 60.0, pv[i], 0});
    for (const Writing& w : {writings[0], writings[1], writings[3]}) {
        const std::string l = value(7.5, w.mark);
        twinsOf(w).push_back(
            {std::string("flags in most of a column, \"") + std::string(1, w.separator) + "\"",
             column(w.separator, w.mark, {value(7.1, w.mark), l + " *", "NA", l + " ?", "NA", l + " *", "NA", l}),
             column(w.separator, w.mark, {value(7.1, w.mark), l, "NA", l, "NA", l, "NA", l}), lab});
        twinsOf(w).push_back({std::string("\"---\" in most of a column, \"") + std::string(1, w.separator) + "\"",
                              column(w.separator, w.mark, {value(7.1, w.mark), l, "---", l, "---", l, "---", l}),
                              column(w.separator, w.mark, {value(7.1, w.mark), l, "NA", l, "NA", l, "NA", l}), lab});
        twinsOf(w).push_back(
            {std::string("an ordinal in every row, \"") + std::string(1, w.separator) + "\"",
             column(w.separator, w.mark,
                    {"1. Stufe", "1. Stufe", "1. Stufe", "2. Stufe", "2. Stufe", "2. Stufe", "3. Stufe", "3. Stufe"}),
             column(w.separator, w.mark,
                    {"Stufe 1", "Stufe 1", "Stufe 1", "Stufe 2", "Stufe 2", "Stufe 2", "Stufe 3", "Stufe 3"}),
             none});
    }
    expectWhollyReadLikeTheirTwins(twins, 120);
    expectWhollyReadLikeTheirTwins(commaDesktop, 30, {kDesktops[1]});
}

// Files whose rows do not all look alike keep every value in its column, in the import and the paste, on both
// desktops: a note holding ", " in most rows beside one plain note, a row written with another separator than the
// others, a failure of two words between blanks, a note that begins with a number and holds more words, row names
// the heading does not name, a logger's thousandths after the comma that ends its stamps' seconds under a heading of
// one name fewer; a note line between the data that holds the separator, or a summary below it, is no row of the
// import; a row without its stamp leaves the time column where the stamps stand.
TEST(importDataBytes, RowsThatDoNotAllLookAlikeKeepTheirValues) {
    expectImportedAndPastedAsWritten({
        {"\", \" in the notes of most rows",
         "0,a, b,50,30.0\n1,a, b,50,30.1\n2,a, b,50,30.2\n3,ok,55,30.3\n4,a, b,55,30.4\n",
         {{0, 0, 50, 30}, {1, 0, 50, 30.1}, {2, 0, 50, 30.2}, {3, 0, 55, 30.3}, {4, 0, 55, 30.4}},
         5},
        {"a TAB row in a \",\" file",
         "0,50,30.1\n5,50,30.2\n10\t55\t30.4\n15,55,30.9\n",
         {{0, 50, 30.1}, {5, 50, 30.2}, {10, 55, 30.4}, {15, 55, 30.9}},
         0},
        {"a blank-separated row in a TAB file",
         "0\t50\t30.1\n5\t50\t30.2\n10 55 30.4\n15\t55\t30.9\n",
         {{0, 50, 30.1}, {5, 50, 30.2}, {10, 55, 30.4}, {15, 55, 30.9}},
         0},
        {"a TAB row in a \";\" file with decimal commas",
         "Time;CO;PV\n0;50,0;30,1\n1;50,0;30,2\n2\t55,0\t30,4\n3;55,0;30,6\n",
         {{0, 50, 30.1}, {1, 50, 30.2}, {2, 55, 30.4}, {3, 55, 30.6}},
         0},
        {"a failure of two words between blanks",
         "time co pv\n0 50 30.1\n1 50 30.2\n2 Comm Fail 30.4\n3 55 30.6\n",
         {{0, 50, 30.1}, {1, 50, 30.2}, {2, 0, 30.4}, {3, 55, 30.6}},
         1},
        {"notes of a number and words first",
         "Batch\tTime\tCO\tPV\n2 pumps on\t0\t50\t30.1\n2 pumps on\t1\t50\t30.2\n3 pumps on\t2\t55\t30.4\n",
         {{0, 0, 50, 30.1}, {0, 1, 50, 30.2}, {0, 2, 55, 30.4}},
         3},
        {"row names in quotes first, the heading naming the rest (R's write.table)",
         "\"Time\" \"Mode\" \"CO\" \"PV\"\n\"1\" 0 \"MAN\" 54.55 32.951\n\"2\" 2 \"MAN\" 54.55 32.907\n"
         "\"3\" 4 \"AUTO\" 54.55 32.821\n",
         {{1, 0, 0, 54.55, 32.951}, {2, 2, 0, 54.55, 32.907}, {3, 4, 0, 54.55, 32.821}},
         3},
        {"a logger's thousandths after its stamps' seconds",
         "time,co,pv\n2024-03-01 10:00:00,123,50.0,30.1\n2024-03-01 10:00:00,623,50.0,30.2\n"
         "2024-03-01 10:00:01,123,55.0,30.4\n",
         {{0, 50, 30.1}, {0.5, 50, 30.2}, {1, 55, 30.4}},
         0},
        {"clock times with a word, against the decimal commas of the other columns",
         "Zeit;CO;PV;Uhrzeit\n0;50,0;30,1;14.30 Uhr\n5;50,0;30,2;14.35 Uhr\n10;60,0;30,9;14.40 Uhr\n",
         {{0, 50, 30.1, 0}, {5, 50, 30.2, 0}, {10, 60, 30.9, 0}},
         3},
        {"a failure of two words in the last row of a blank-separated file",
         "Time OP PV\n0 45.2 101.3\n1 45.5 101.5\n2 No Data 102.0\n",
         {{0, 45.2, 101.3}, {1, 45.5, 101.5}, {2, 0, 102}},
         1},
        {"a note holding the separator in the last row",
         "Time,OP,Note,PV\n0,45.0,,101.00\n1,45.3,,101.20\n2,45.9,pump A, B on,101.60\n",
         {{0, 45, 0, 101}, {1, 45.3, 0, 101.2}, {2, 45.9, 0, 101.6}},
         3},
        {"a later channel with its unit",
         "Time,OP,PV\n0,45.2,101.3\n1,45.9,101.9,7.5 bar\n2,46.0,102.0,7.6 bar\n",
         {{0, 45.2, 101.3, 0}, {1, 45.9, 101.9, 7.5}, {2, 46, 102, 7.6}},
         1},
        {"a later channel whose last cells are failure words",
         "Time\tOP\tPV\n0\t45.0\t101.00\n1\t45.3\t101.20\n2\t45.6\t101.40\t7.6\n3\t45.9\t101.60\tBad\n",
         {{0, 45, 101, 0}, {1, 45.3, 101.2, 0}, {2, 45.6, 101.4, 7.6}, {3, 45.9, 101.6, 0}},
         3},
        {"an empty cell between single TABs in a row of a later channel",
         "Time\tOP\tPV\n0\t45.0\t101.00\n1\t45.3\t101.20\n2\t45.6\t101.40\t7.5\n3\t45.9\t\t7.6\n",
         {{0, 45, 101, 0}, {1, 45.3, 101.2, 0}, {2, 45.6, 101.4, 7.5}, {3, 45.9, 0, 7.6}},
         3},
        {"an outage column and a note holding the separator",
         "Time,OP,PV,Note\n0,45.0,Bad,\n1,45.3,101.20,pump A, B on\n2,45.6,Bad,\n",
         {{0, 45, 0, 0}, {1, 45.3, 101.2, 0}, {2, 45.6, 0, 0}},
         5},
        {"an outage column of missing marks and a note holding the separator",
         "Time,OP,PV,Note\n0,45.0,NaN,\n1,45.3,101.20,pump A, B on\n2,45.6,NaN,\n",
         {{0, 45, 0, 0}, {1, 45.3, 101.2, 0}, {2, 45.6, 0, 0}},
         5},
        {"notes holding the separator in a note column that the other rows leave empty, beside a failure text",
         "Time,OP,Note,PV\n0,St\xf6rung,,101.00\n1,45.3,pump A, B on,101.20\n2,,check valve 3, 4,101.40\n",
         {{0, 0, 0, 101}, {1, 45.3, 0, 101.2}, {2, 0, 0, 101.4}},
         5},
        {"a remark after a blank behind the last value",
         "time;out;temp\n0;22,0;149,01\n10;22,0;149,86 stable now\n20;22,0;149,98 (checked)\n30;16,3;150,16\n",
         {{0, 22, 149.01}, {10, 22, 149.86}, {20, 22, 149.98}, {30, 16.3, 150.16}},
         0},
    });
    // A date column and its time column are one stamp: where the time holds no value, the stamp is a replaced value,
    // as in the file with "NaN" there (the date alone is no midnight); a line whose date is a failure text begins with
    // no time and holds no sample, and one whose date is left empty or a missing mark lies on the day written above it.
    for (const char* missing : {"Bad", "NaN", ""})
        for (const bool date : {false, true}) {
            const std::string name = std::string("a stamp without its ") + (date ? "date: " : "time: ") + missing,
                              file = "Date,Time,PV\n2026-03-14,23:55:00,101.3\n" +
                                     (date ? std::string(missing) + ",23:56:00,101.5\n"
                                           : "2026-03-14," + std::string(missing) + ",101.5\n") +
                                     "2026-03-14,23:57:00,101.9\n";
            // (The paste's check follows the rows that begin with a number.)
            const WrittenFile written =
                date && *missing != 'B'
                    ? WrittenFile{name.c_str(), file.c_str(), {{0, 101.3}, {60, 101.5}, {120, 101.9}}, 0}
                : date ? WrittenFile{name.c_str(), file.c_str(), {{0, 101.3}, {120, 101.9}}, 0}
                       : WrittenFile{name.c_str(), file.c_str(), {{0, 101.3}, {0, 101.5}, {120, 101.9}}, 1};
            date ? expectReadAsWrittenOnEveryDesktop({written}) : expectImportedAndPastedAsWritten({written});
        }
    // A summary below the data begins with a word that no other row's first cell holds: no data row.
    expectImportedAndPastedAsWritten({{"a summary below the data",
                                       "Time,CO,PV\n0,50,30.1\n5,50,30.2\n10,55,30.4\nAverage,51.7,30.23\n",
                                       {{0, 50, 30.1}, {5, 50, 30.2}, {10, 55, 30.4}},
                                       0}});
    // The last row's stamp empty: the stamps' column stays the time, as the file whose last row has one.
    for (const StringProcessor::NumberLocale& locale : kDesktops) {
        const ImportResult r = importDataBytes(
            "No,Timestamp,CO,PV\n1,2024-03-01 10:00:00,50,30.1\n2,2024-03-01 10:00:05,50,30.2\n3,,55,30.4\n", 0, "",
            locale);
        EXPECT_EQ((std::vector{r.timeColumn, r.coColumn, r.pvColumn, r.dateTimeColumn}), (std::vector{2, 1, 3, 2}));
    }
    expectReadAsWrittenOnEveryDesktop(
        {{"a note line that holds the separator",
          "Time,CO,PV\n0,50,30.1\n1,50,30.2\n2nd step, valve opened\n2,55,30.4\n",
          {{0, 50, 30.1}, {1, 50, 30.2}, {2, 55, 30.4}},
          0},
         {"note lines between nearly every row",
          "Time\tCO\tPV\n0\t44,9\t147,40\nvalve 2, manual\n5\t44,9\t147,42\nca. 5 "
          "min\n10\t38,3\t145,05\nok\n15\t38,3\t142,98\n",
          {{0, 44.9, 147.4}, {5, 44.9, 147.42}, {10, 38.3, 145.05}, {15, 38.3, 142.98}},
          0},
         {"a failure text where the time should be, between data rows",
          "0,45.2,101.3\nBad,45.5,101.5\n2,45.9,101.9\n",
          {{0, 45.2, 101.3}, {2, 45.9, 101.9}},
          0},
         // Event numbers every other row, the time after them: no time is missing.
         {"event numbers every other row of four",
          "Event\tTime\tCO\tPV\n1\t0\t45.0\t30.0\n\t5\t45.0\t30.5\n2\t10\t50.0\t31.0\n"
          "\t15\t50.0\t31.5\n",
          {{1, 0, 45, 30}, {0, 5, 45, 30.5}, {2, 10, 50, 31}, {0, 15, 50, 31.5}},
          2},
         // Status codes in half the rows, a historian's stamps at uneven times after them.
         {"status codes in half the rows over stamps at uneven times",
          "Status,Time,CO,PV\n0,2024-03-05 10:00:00,50,30\n,2024-03-05 10:00:13,50,30.1\n"
          "192,2024-03-05 10:00:15,50,30\n,2024-03-05 10:00:22,50,30.2\n"
          "24,2024-03-05 10:00:29,55,30.9\n,2024-03-05 10:00:36,55,31.6\n",
          {{0, 0, 50, 30},
           {0, 13, 50, 30.1},
           {192, 15, 50, 30},
           {0, 22, 50, 30.2},
           {24, 29, 55, 30.9},
           {0, 36, 55, 31.6}},
          3},
         // One line without its time, a sample counter or an even PV after it: no row.
         {"a time missing in one row, a sample counter after it",
          "Time\tSample\tCO\tPV\n0\t1\t50\t30\n5\t2\t50\t30.1\n10\t3\t55\t30.2\n"
          "Bad\t4\t55\t30.9\n15\t5\t55\t31.4\n",
          {{0, 1, 50, 30}, {5, 2, 50, 30.1}, {10, 3, 55, 30.2}, {15, 5, 55, 31.4}},
          0},
         {"a time missing in the first row, PV even after it",
          "Time,CO,PV\nBad,50,30\n5,50,30.3\n10,55,30.6\n",
          {{5, 50, 30.3}, {10, 55, 30.6}},
          0}});
}

// The date/time box shows the first stamp as the file writes it: a month's name in a UTF-8 file in the box's Latin-1,
// one in a Latin-1 file as it stands; a note that begins with a time raises no box and names no time column.
TEST(importDataBytes, TheDateTimeBoxShowsTheStampAsWrittenAndNotesRaiseNone) {
    const StringProcessor::MonthNames& german = germanMonths();
    const StringProcessor::NumberLocale germanDesktop{',', '.', &german};
    const auto boxes = [&](const std::string& file) {
        std::vector<std::string> shown;
        for (const Notice& n : importDataBytes(file, 0, "", germanDesktop).messages)
            shown.push_back(n.text);
        return shown;
    };
    const std::string found =
        "Date/Time format found and converted to seconds from time zero (10. M\xe4rz 2026 08:00:00).";
    for (const char* month : {"M\xc3\xa4rz", "M\xe4rz"}) {
        SCOPED_TRACE(month);
        const std::string file = std::string("Zeit;CO;PV\r\n10. ") + month + " 2026 08:00:00;50;30,5\r\n10. " + month +
                                 " 2026 08:00:01;50;30,6\r\n";
        EXPECT_EQ(boxes(file), std::vector<std::string>{found});
    }
    const std::string noted =
        "Zeit;CO;PV;Notiz\r\n0;50;30,5;ok\r\n1;50;30,6;12:30 start\r\n2;60;30,7;13:00 end of test\r\n";
    const ImportResult r = importDataBytes(noted, 0, "", germanDesktop);
    EXPECT_EQ((std::vector{r.timeColumn, r.coColumn, r.pvColumn}), (std::vector{1, 2, 3}));
    for (const Notice& n : r.messages)
        EXPECT_EQ(n.text.find("Date/Time"), std::string::npos) << n.text;
}

// A time column stays the time where it steps back once (two runs appended, a clock past midnight), repeats its stamps
// (a 2 Hz logger stamped to the second) or runs backwards (newest first): a summary label that recurs there, or a
// failure text where the time should be, holds no sample. A column of status codes that stay or go both ways is no
// time column: its rows with a recurring word keep their place.
TEST(importDataBytes, ATimeColumnThatStepsBackOrRepeatsStaysTheTime) {
    expectReadAsWrittenOnEveryDesktop({
        {"two runs appended, each with its average",
         "Time,CO,PV\n0,50,30.1\n1,50,30.2\n2,55,30.4\nAverage,51.7,30.23\n0,50,31.1\n1,50,31.2\nAverage,50,31.15\n",
         {{0, 50, 30.1}, {1, 50, 30.2}, {2, 55, 30.4}, {0, 50, 31.1}, {1, 50, 31.2}},
         0},
        {"stamps repeated, a failure text twice where the time should be",
         "Time;CO;PV\n2026-03-10 08:00:00;50;30,1\n2026-03-10 08:00:00;50;30,2\nBad;1;\n2026-03-10 08:00:01;55;30,4\n"
         "2026-03-10 08:00:01;55;30,5\nBad;1;\n2026-03-10 08:00:02;55;30,6\n",
         {{0, 50, 30.1}, {0, 50, 30.2}, {1, 55, 30.4}, {1, 55, 30.5}, {2, 55, 30.6}},
         0},
        {"newest first, the average twice",
         "Time\tCO\tPV\n4\t55\t30.6\n3\t55\t30.4\nAverage\t53\t30.4\n2\t50\t30.2\n1\t50\t30.1\nAverage\t53\t30.4\n",
         {{4, 55, 30.6}, {3, 55, 30.4}, {2, 50, 30.2}, {1, 50, 30.1}},
         0},
        {"status codes first, a status word twice",
         "State,Time,CO,PV\n192,0,50,30.1\nBad,1,Comm Fail,Comm Fail\n192,2,55,30.4\nBad,3,Comm Fail,30.6\n",
         {{192, 0, 50, 30.1}, {0, 1, 0, 0}, {192, 2, 55, 30.4}, {0, 3, 0, 30.6}},
         5},
        {"status codes first, two rows commented out",
         "State,Time,CO,PV\n192,0,50,30.1\n#192,1,50,30.2\n192,2,55,30.4\n#192,3,55,30.5\n192,4,55,30.6\n",
         {{192, 0, 50, 30.1}, {192, 2, 55, 30.4}, {192, 4, 55, 30.6}},
         0},
    });
}

} // namespace
} // namespace corvane::FilePreProcessor
