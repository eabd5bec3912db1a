#include "FilePreProcessorImport.h"
#include "TextReading.h"

#include "CorvTools.h"
#include "NumberText.h"
#include "ProgramState.h"
#include "TextFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <tuple>

namespace corvane::FilePreProcessor {

namespace {

using StringProcessor::Notice;
using StringProcessor::NoticeIcon;
namespace detail = StringProcessor::detail;

// The notice for a file with more rows or columns than Design Tools holds: only the first ones are used.
Notice tooLong(const char* limit, const char* what, const char* unit) {
    return Notice{"Corvane",
                  std::string("Design Tools can handle up to ") + limit + " " + what +
                      ".\nThe file you selected is too long. \nOnly the first " + limit + " " + unit + " will be used.",
                  NoticeIcon::Exclamation};
}

// The value as it reads back from its text with 15 significant digits. Near the largest double that text may round
// past it and read as no number; the value is then returned unchanged.
double throughText(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    return numtext::parse(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf))).value_or(v);
}

// How a message names a value the model fit refuses: NaN and infinity in words, any other value in its shortest text.
std::string shownValue(double v) {
    if (std::isnan(v))
        return "not a number";
    if (std::isinf(v))
        return v > 0 ? "infinity" : "minus infinity";
    return numtext::shortest(v);
}

// References to the state's fields that make up the loaded data set, in the order of LoadedDataSet's own fields.
auto loadedDataSet() {
    DesignToolsState& d = designTools();
    return std::tie(d.DataFilePath, d.DataFileTitle, d.DateTimeUnit, d.NumDataRows, d.NumDataCols, d.TimeColumn,
                    d.COColumn, d.PVColumn, d.DateTimeColumn);
}

int usedRows() { return std::clamp<int>(designTools().NumDataRows, 0, kMaxDataRows); }

bool withinRawColumns(int column) { return column >= 1 && column <= std::min<int>(designTools().NumDataCols, 35); }

// Imports the lines taken from a file: selects the data lines, decides their layout and number form, converts them
// into a matrix and collects the messages to show.
ImportResult importDataLines(DataLines taken, int dateTimeColumn, const std::string& dateTimeUnit,
                             const StringProcessor::NumberLocale& locale) {
    ImportResult r;
    r.dateTimeColumn = dateTimeColumn;
    r.dateTimeUnit = dateTimeUnit;
    // Each of these returns a refused result, of which the caller applies nothing. A file is refused when a line opens
    // a quoted cell that no quote closes or that runs on over lines of data, or when a line's numbers contradict the
    // number form of the other lines; the message names that line (n is its number in the file).
    const auto refuse = [&r](const char* title, const std::string& why) {
        r.refused = true;
        r.messages.push_back(Notice{title, why + "\n\nThe file was not loaded.", NoticeIcon::Exclamation});
        return r;
    };
    const auto quoteRefusal = [&refuse](const StringProcessor::QuoteTrouble& trouble) {
        return refuse("Corvane", "The data file could not be converted into a numerical matrix.\n\n" +
                                     StringProcessor::QuoteTroubleText(trouble));
    };
    const auto contradiction = [&refuse](int n, std::string_view line) {
        return refuse("Data File Conversion", StringProcessor::ContradictionText("The data file", n, line));
    };

    // A quoted cell that no quote closes, or that runs on over lines of data, would swallow those lines unnoticed, so
    // the file is refused before anything is read.
    if (const auto& trouble = taken.quoteTrouble())
        return quoteRefusal(*trouble);
    // Select the data lines and decide the file's layout and number form once, from the data lines alone. The lines
    // before the first data line are passed too: the heading, or a line that holds a sample, may be among them.
    std::vector<std::string_view> text(taken.preamble.begin(), taken.preamble.end());
    text.insert(text.end(), taken.lines.begin(), taken.lines.end());
    detail::DataSelection selected = detail::selectDataLines(text, taken.preamble.size(), locale);
    if (const std::optional<std::size_t> k = selected.contradicting)
        return contradiction(taken.lineNumbers[*k], text[*k]);
    const detail::ReadingPlan& plan = selected.plan;
    const std::size_t kept = std::min<std::size_t>(selected.rows.size(), kMaxDataRows);
    std::vector<std::string> lines;
    for (std::size_t k = 0; k < kept; ++k)
        lines.emplace_back(text[selected.rows[k]]);
    if (taken.tooManyRows || kept < selected.rows.size())
        r.messages.push_back(tooLong("5000", "data points", "points"));

    if (lines.empty()) {
        r.messages.push_back(Notice{"Corvane",
                                    "No rows of data could be found in the data file.\n\nNOTE: Valid rows of data "
                                    "must begin with a numeric value.",
                                    NoticeIcon::None});
        return r; // no matrix: the result keeps the default time, CO and PV columns
    }
    StringProcessor::ConversionState state{"", 0, dateTimeColumn, dateTimeUnit};
    const StringProcessor::Options options{
        false, 1, 1, locale, plan.decision.form, selected.heading, plan.decision.pointGroups, plan.layout};
    StringProcessor::MatrixResult converted =
        StringProcessor::FormNumMatrix(lines, state, options, [&r](const Notice& n) { r.messages.push_back(n); });
    if (converted.contradictingRow >= 0 || converted.unclosedQuoteRow >= 0) {
        const bool unclosed = converted.unclosedQuoteRow >= 0;
        const auto k = static_cast<std::size_t>(unclosed ? converted.unclosedQuoteRow : converted.contradictingRow);
        const int n = k < lines.size() ? taken.lineNumbers[selected.rows[k]] : 0;
        return unclosed ? quoteRefusal({n, lines[k], false}) : contradiction(n, lines[k]);
    }
    r.dateTimeColumn = state.dateTimeColumn;
    r.dateTimeUnit = state.unit;
    r.replaced = state.replaced;
    r.outOfMemory = converted.outOfMemory;
    if (!converted.ok) {
        std::string text = "Errors occurred in converting the data file into a numerical matrix.";
        if (state.replaced > 0)
            text += "\n\n" + StringProcessor::signedNumber(state.replaced) +
                    " non-numeric values were replaced by the value zero (0).";
        r.messages.push_back(Notice{"Data File Conversion", text, NoticeIcon::Exclamation});
    }
    if (converted.matrix) {
        r.numDataRows = converted.matrix->rowCount();
        r.numDataCols = converted.matrix->colCount();
        r.matrix = std::move(converted.matrix);
    } else {
        r.messages.push_back(Notice{"Corvane", "The data file could not be converted into a numerical matrix.",
                                    NoticeIcon::Exclamation});
    }
    if (r.numDataCols > kMaxDataCols) {
        r.messages.push_back(tooLong("35", "columns of data", "columns"));
        r.numDataCols = kMaxDataCols;
    }

    // The time column is the date/time column this import found, if the matrix has it, else the first column; CO and
    // PV take the first two other columns.
    r.timeColumn = r.matrix && r.dateTimeColumn >= 1 && r.dateTimeColumn <= r.numDataCols ? r.dateTimeColumn : 1;
    r.coColumn = r.timeColumn == 1 ? 2 : 1;
    r.pvColumn = r.timeColumn == 1 || r.timeColumn == 2 ? 3 : 2;
    return r;
}

} // namespace

bool StartsWithNumber(std::string_view line, const StringProcessor::NumberLocale& locale) {
    return StringProcessor::IsDataLine(line, locale);
}

bool DataLines::take(std::string_view line) {
    // Editors and spreadsheets may start a UTF-8 file with a byte-order mark; it is not part of the first line.
    constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
    if (!started && line.starts_with(kUtf8Bom))
        line.remove_prefix(kUtf8Bom.size());
    started = true;
    joiner.add(line);
    return takeRows() && joiner.wantsLines();
}

void DataLines::finish() {
    joiner.finish();
    takeRows();
}

bool DataLines::takeRows() {
    for (StringProcessor::RowJoiner::Row& row : joiner.take()) {
        if (tooManyRows)
            return false;
        const bool number = StartsWithNumber(row.text, locale);
        if (!number && lines.empty()) {
            // Lines before the first data line are kept, since one that begins with a word or an empty cell may still
            // hold a sample. An empty line drops the lines above it but is kept itself; once 2 * kMaxDataRows lines
            // are held, the oldest kMaxDataRows are dropped.
            if (row.text.empty() || preamble.size() == 2 * static_cast<std::size_t>(kMaxDataRows)) {
                const std::size_t drop = row.text.empty() ? preamble.size() : kMaxDataRows;
                preamble.erase(preamble.begin(), preamble.begin() + static_cast<std::ptrdiff_t>(drop));
                lineNumbers.erase(lineNumbers.begin(), lineNumbers.begin() + static_cast<std::ptrdiff_t>(drop));
            }
            preamble.push_back(std::move(row.text));
            lineNumbers.push_back(row.line);
            continue;
        }
        // A line whose cells between TAB, ";" and "," hold no sample (a lone stamp or a count) does not use up one of
        // the kMaxDataRows rows. Such lines have a limit of their own, since in a blank-separated file every row looks
        // like one.
        int& count = number && detail::holdsNoSample(std::string_view(row.text)) ? apartLines : dataLines;
        if (number && count == kMaxDataRows) {
            tooManyRows = true;
            return false;
        }
        if (row.text.empty())
            continue;
        count += number ? 1 : 0;
        lines.push_back(std::move(row.text));
        lineNumbers.push_back(row.line);
    }
    return !tooManyRows;
}

ImportResult importDataBytes(std::string_view bytes, int dateTimeColumn, const std::string& dateTimeUnit,
                             const StringProcessor::NumberLocale& locale) {
    DataLines taken(locale);
    textfile::LineScan scan(SIZE_MAX, [&taken](std::string_view line) { return taken.take(line); });
    scan.feed(bytes);
    scan.finish();
    taken.finish();
    return importDataLines(std::move(taken), dateTimeColumn, dateTimeUnit, locale);
}

DataFileImport importDataFile(const std::string& path, int dateTimeColumn, const std::string& dateTimeUnit,
                              const StringProcessor::NumberLocale& locale, std::size_t maxBytes) {
    DataFileImport file;
    DataLines taken(locale);
    file.read = textfile::scanLines(path, maxBytes, [&taken](std::string_view line) { return taken.take(line); });
    if (file.read.ok) {
        taken.finish();
        file.result = importDataLines(std::move(taken), dateTimeColumn, dateTimeUnit, locale);
    }
    return file;
}

std::string tooLargeText() {
    return "The file is too large for Design Tools.\n\nDesign Tools reads up to " +
           std::to_string(kMaxDataFileBytes >> 20) + " MB of a data file.\nPlease choose another data file.";
}

void applyImport(const ImportResult& result) {
    DesignToolsState& d = designTools();
    std::string unit = result.dateTimeUnit;
    if (result.matrix) {
        const StringProcessor::NumMatrix& m = *result.matrix;
        d.RawData.fill(0.0);
        const int rows = std::min(m.rowCount(), kMaxDataRows), cols = std::min(m.colCount(), kMaxDataCols);
        for (int j = 1; j <= cols; ++j)
            for (int i = 1; i <= rows; ++i)
                d.RawData(i, j) = m.at(i, j);
    }
    d.NumDataRows = static_cast<short>(std::clamp(result.numDataRows, 0, kMaxDataRows));
    d.NumDataCols = static_cast<short>(std::clamp(result.numDataCols, 0, kMaxDataCols));
    d.TimeColumn = static_cast<short>(result.timeColumn);
    d.COColumn = static_cast<short>(result.coColumn);
    d.PVColumn = static_cast<short>(result.pvColumn);
    d.DateTimeColumn = static_cast<short>(std::clamp(result.dateTimeColumn, -1, 32767));
    d.DateTimeUnit.swap(unit);
}

LoadedDataSet LoadedDataSet::take() {
    LoadedDataSet s;
    s.fields() = loadedDataSet();
    return s;
}

void LoadedDataSet::restore() noexcept {
    auto state = loadedDataSet();
    fields().swap(state);
}

void StoreColumnLabels(const std::array<int, 3>& columns, bool& changed) {
    DesignToolsState& d = designTools();
    short* const targets[3] = {&d.TimeColumn, &d.COColumn, &d.PVColumn};
    for (std::size_t k = 0; k < 3; ++k)
        if (*targets[k] != columns[k]) {
            *targets[k] = static_cast<short>(columns[k]);
            changed = true;
        }
}

bool CopyLabelledColumns() {
    DesignToolsState& d = designTools();
    const int source[3] = {d.TimeColumn, d.COColumn, d.PVColumn};
    if (!std::all_of(std::begin(source), std::end(source), withinRawColumns))
        return false;
    const int n = usedRows();
    for (int k = 0; k < 3; ++k)
        for (int i = 1; i <= n; ++i)
            d.DesignData(i, k + 1) = throughText(d.RawData(i, source[k]));
    return true;
}

void FindColumnExtrema() {
    DesignToolsState& d = designTools();
    double* const bounds[3][2] = {
        {&d.DataTMin, &d.DataTMax}, {&d.DataCOMin, &d.DataCOMax}, {&d.DataPVMin, &d.DataPVMax}};
    const int n = usedRows();
    for (int k = 0; k < 3; ++k) {
        double &lo = *bounds[k][0], &hi = *bounds[k][1];
        lo = hi = d.DesignData(1, k + 1);
        for (int i = 2; i <= n; ++i) {
            lo = std::min(lo, d.DesignData(i, k + 1));
            hi = std::max(hi, d.DesignData(i, k + 1));
        }
    }
}

bool IsColumnIncreasing(int column) {
    if (!withinRawColumns(column))
        return false;
    const DesignToolsState& d = designTools();
    const int n = usedRows();
    for (int i = 2; i <= n; ++i)
        if (!(d.RawData(i, column) > d.RawData(i - 1, column)))
            return false;
    return true;
}

// The time-order text is empty when the time column increases, otherwise six lines on how to correct it. It replaces
// the message when that is empty or replace is set; otherwise it is appended after a line break.
bool CheckTimeOrder(std::string& message, bool replace) {
    const bool increasing = IsColumnIncreasing(designTools().TimeColumn);
    const std::string text = increasing
                                 ? ""
                                 : "The time values must increase down the column.\n"
                                   " - if there are duplicate time values, correct so the\n"
                                   "   time values increase from one row to the next.\n"
                                   " - if the time values are not in increasing order; use the insert, copy, and\n"
                                   "   paste commands available on the Label Data form to place them in the\n"
                                   "   correct order.";
    message = message.empty() || replace ? text : message + "\n" + text;
    return increasing;
}

std::string CheckFitValues() {
    const DesignToolsState& d = designTools();
    const int n = usedRows();
    for (int i = 1; i <= n; ++i)
        for (int k = 1; k <= 3; ++k)
            if (!(std::fabs(d.DesignData(i, k)) <= CorvTools_LargestValue))
                return "Row " + std::to_string(i) + " of the labelled data holds a value the model fit cannot use: " +
                       shownValue(d.DesignData(i, k)) +
                       ".\n\nEvery value must be a finite number from -1e+150 to 1e+150.\n\nPlease correct the problem "
                       "before starting a model fit";
    return {};
}

} // namespace corvane::FilePreProcessor
