#include "TextReading.h"

#include "NumberPattern.h"
#include "TextFile.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <new>
#include <stdexcept>

namespace corvane::StringProcessor {

using namespace detail;

namespace {

// The previous time value of a row that has none to compare with.
constexpr double kNoPreviousTime = -DBL_MAX;

// A message's line breaks as a box shows them.
std::string boxText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] != '\r' || i + 1 == text.size() || text[i + 1] != '\n')
            out += text[i];
    return out;
}

// A stamp as a box shows it: a month's name in UTF-8 ("M\xc3\xa4rz") in the Latin-1 of the box.
std::string shownStamp(const std::string& stamp) {
    const std::string latin1 = textfile::utf8ToLatin1(stamp);
    return latin1 != stamp && textfile::latin1ToUtf8(latin1) == stamp ? latin1 : stamp;
}

void addReplaced(ConversionState& state, long long n) {
    const long long sum = static_cast<long long>(state.replaced) + std::max(0LL, n);
    state.replaced = static_cast<int>(std::min<long long>(sum, INT_MAX));
}

// Records a message in the error text and, with show-messages, hands its box to the sink.
void record(ConversionState& state, const Options& options, const NoticeSink& notices, const std::string& message,
            const char* title) {
    AddLine(state.errorText, message);
    if (options.showMessages && notices)
        notices(Notice{title, boxText(message), NoticeIcon::Exclamation});
}

} // namespace

std::string signedNumber(long long n) {
    const std::string s = std::to_string(n);
    return n < 0 ? s : " " + s;
}

void AddLine(std::string& text, std::string_view line, std::size_t limit) {
    if (text.empty())
        text.assign(line.substr(0, limit));
    else if (text.size() + line.size() <= limit)
        text.append("\r\n").append(line);
}

std::size_t FindSeparator(std::string_view text, const std::vector<std::string_view>& separators) {
    std::size_t best = std::string_view::npos;
    for (std::string_view sep : separators)
        if (!sep.empty())
            best = std::min(best, text.find(sep));
    return best == std::string_view::npos ? 0 : best + 1;
}

std::size_t FindColSeparator(std::string_view text, const NumberLocale& locale) {
    // The column separators of the locale, asked afresh at every search: "," only where it separates columns.
    const std::size_t p = text.find_first_of(CommaSeparatesColumns(locale) ? kColumnSeparators : "\t ;");
    return p == std::string_view::npos ? 0 : p + 1;
}

std::size_t FindRowSeparator(std::string_view text) { return FindSeparator(text, {"\r\n", "\r", "\n"}); }

NumMatrix::NumMatrix(int firstRow, int lastRow, int firstCol, int lastCol)
    : firstRow_(firstRow), lastRow_(lastRow), firstCol_(firstCol), lastCol_(lastCol),
      cells_(static_cast<std::size_t>(std::clamp(lastRow - firstRow + 1, 0, kMaxStoredRows)) * kMaxStoredCols) {}

int NumMatrix::storedIndex(int row, int col) const {
    const int r = row - firstRow_, c = col - firstCol_;
    if (row > lastRow_ || col > lastCol_ || r < 0 || c < 0 || r >= kMaxStoredRows || c >= kMaxStoredCols)
        return -1;
    return r * kMaxStoredCols + c;
}

double NumMatrix::at(int row, int col) const {
    const int k = storedIndex(row, col);
    return k < 0 ? 0.0 : cells_[static_cast<std::size_t>(k)];
}

void NumMatrix::set(int row, int col, double v) {
    const int k = storedIndex(row, col);
    if (k >= 0)
        cells_[static_cast<std::size_t>(k)] = v;
}

int DimCount(const std::optional<NumMatrix>& m, int dimension) {
    if (!m || (dimension != 1 && dimension != 2))
        return -1;
    return dimension == 1 ? m->rowCount() : m->colCount();
}

namespace detail {

ReadingPlan planReading(const std::vector<std::string_view>& rows, const NumberLocale& locale,
                        std::string_view heading) {
    if (std::optional<FileLayout> layout = decideLayout(rows, locale, heading)) {
        const auto decide = [&](bool withoutUnits) {
            std::vector<std::string> valueRows;
            valueRows.reserve(rows.size());
            for (const std::string_view row : rows)
                valueRows.push_back(layoutRow(row, *layout, locale, withoutUnits));
            return decideForm(valueRows, locale, heading, layout->separator == ' ');
        };
        FormDecision decision = decide(false);
        if (!decision.form && std::find(layout->units.begin(), layout->units.end(), true) != layout->units.end()) {
            // Columns whose values show their form only with a unit, against the form the others agree on: notes.
            if (const FormDecision plain = decide(true); plain.form) {
                const Marks marks{locale, true, plain.pointGroups};
                std::vector<bool> text = layout->text;
                for (const std::string_view row : rows) {
                    const std::vector<Cell> cells = layoutCells(row, *layout, locale);
                    for (std::size_t j = 0; j < cells.size() && j < layout->columns; ++j)
                        if (layout->units[j] && cells[j].value && !cellNumber(cells[j], *plain.form, marks) &&
                            !ParseStamp(cells[j].text, commaSplits(*plain.form) ? '.' : ',', locale.months))
                            text[j] = true;
                }
                layout->text = std::move(text);
                decision = plain;
            }
        }
        // "," parts a "," layout's values, and none of a blank layout's.
        if (!contains(", ", layout->separator) ||
            (decision.form && commaSplits(*decision.form) == (layout->separator == ',')))
            return ReadingPlan{std::make_shared<const FileLayout>(std::move(*layout)), decision};
    }
    // Else every separator parts the rows ("," where it separates values), and each cell reads by itself.
    const FormDecision decision = decideForm(std::vector<std::string>(rows.begin(), rows.end()), locale, heading, true);
    auto every = std::make_shared<FileLayout>();
    every->separator = '\0';
    every->comma = decision.form && commaSplits(*decision.form);
    every->dates = locale.dates;
    // The slash dates of each cell's place show their order as a column's do.
    std::vector<DateOrderEvidence> places;
    for (const std::string_view row : rows) {
        const std::vector<Cell> cells = layoutCells(row, *every, locale);
        places.resize(std::max(places.size(), cells.size()));
        for (std::size_t k = 0; k < cells.size(); ++k)
            places[k].add(cells[k].value ? std::string_view(cells[k].text) : std::string_view());
    }
    for (const DateOrderEvidence& place : places) {
        const auto [order, desktop] = place.decide(locale.dates);
        every->orders.push_back(order);
        every->desktopOrders.push_back(desktop);
    }
    return ReadingPlan{std::move(every), decision};
}

} // namespace detail

RowValues SplitRowIntoNum(std::string_view row, int rowNumber, ConversionState& state, const Options& options,
                          const TimeBase& time, double previousTime, const NoticeSink& notices) {
    RowValues result;
    // A problem of the row: it is not ok, and its message is recorded.
    const auto fail = [&](const std::string& what) {
        result.ok = false;
        record(state, options, notices, "Row #" + signedNumber(rowNumber) + what, "Error");
    };
    if (row.empty()) {
        fail(" is empty and cannot be split into numerical values.");
        return result;
    }
    std::vector<double> values;
    // Where "," separates no values (without a form: where it is the decimal mark), a stamp's fraction may follow it.
    const bool decimalComma = options.form ? !commaSplits(*options.form)
                                           : options.locale.decimal == ',' && !CommaSeparatesColumns(options.locale);
    // A row alone is read in a layout of its own.
    ReadingPlan own;
    const FileLayout& layout =
        options.layout ? *options.layout : *(own = planReading({row}, options.locale, options.heading)).layout;
    const std::vector<Cell> cells = layoutCells(row, layout, options.locale);
    // Each cell gives the value of the next column; a cell of nothing but commas gives none, unless it is quoted or
    // stands for a missing value.
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const Cell& cell = cells[k];
        if (!cell.quoted && !cell.missing && cell.text.find_first_not_of(',') == std::string::npos)
            continue;
        const std::string_view token = cell.text;
        const int column = options.firstCol + static_cast<int>(values.size());
        // A text column's cell is no value, whatever it begins with.
        std::optional<Stamp> read;
        if (!cell.textColumn) {
            if (auto v = options.form
                             ? cellNumber(cell, *options.form, Marks{options.locale, true, options.pointGroups})
                             : LocaleNumber(token, options.locale)) {
                values.push_back(*v);
                continue;
            }
            // A comma in a quoted cell separates nothing: after a stamp's seconds it is their fraction's mark.
            read = layout.stampOf(token, k, cell.quoted || decimalComma ? ',' : '.', options.locale.months);
        }
        if (!read) {
            values.push_back(0.0);
            addReplaced(state, 1);
            fail(", Col #" + signedNumber(column) + ": " + std::string(token.substr(0, 100)) +
                 " is non-numeric.  Value set to 0.");
            continue;
        }
        // A time of day beside a date lies on that date; beside a dated stamp with a clock, on the day nearest it.
        if (const std::optional<Stamp>& first = result.firstStamp; first && first->dated && !read->dated)
            read->day = first->day +
                        std::llround(double(first->second - read->second) / 86400.0 * contains(result.dateText, ':'));
        // Without a time zero the row's first stamp is its own.
        const Stamp& zero = time.zero ? *time.zero : result.firstStamp ? *result.firstStamp : *read;
        const double seconds = SecondsBetween(zero, *read);
        double v = seconds / time.secondsPerUnit;
        if (!(v > previousTime)) {
            const double dayCount = read->dayCount();
            if (dayCount >= 0 && dayCount <= 1)
                v = nearestDayTime(seconds, previousTime * time.secondsPerUnit) / time.secondsPerUnit;
            if (!(v > previousTime) && time.ordered)
                record(state, options, notices,
                       "Row #" + signedNumber(rowNumber) + ", Col #" + signedNumber(column) + ": Date/Time Value (" +
                           formatPattern(v, "0.0#####") + ") is less than previous Date/Time Value (" +
                           formatPattern(previousTime, "0.0#####") + ")",
                       "Date/Time Stamp Out-of-Order");
        }
        if (!result.firstStamp) {
            state.dateTimeColumn = column;
            result.dateText = std::string(token);
            result.firstStamp = *read;
            if (k < layout.desktopOrders.size() && layout.desktopOrders[k])
                result.desktopOrder = layout.order(k);
        }
        values.push_back(v);
    }

    if (!result.firstStamp)
        state.dateTimeColumn = options.firstCol - 1;
    if (values.empty()) {
        fail(" contains only row separators.");
        return result;
    }
    result.values = std::move(values);
    return result;
}

namespace {

MatrixResult formMatrix(const std::vector<std::string>& rows, ConversionState& state, const Options& options,
                        const NoticeSink& notices, bool& ok) {
    MatrixResult result;
    if (rows.empty()) {
        ok = false;
        record(state, options, notices, "varRows is an empty or non-array variant.\r\nFormNumMatrix aborted.",
               "Error: Procedure Aborted");
        return result;
    }
    const int first = options.firstRow;
    const int last = first + static_cast<int>(std::min<std::size_t>(rows.size(), INT_MAX / 2)) - 1;
    // The data rows (IsDataLine) tell how the text writes its values; else the rows after whose first cell a data line
    // follows (a pasted tag column; not a note, "# step test 1.234.567"); else all of them.
    const auto afterFirstCell = [](std::string_view row) {
        bool quoted = false;
        std::size_t cut = scanQuotes(row, 0, quoted, false, [&](std::size_t i, QuoteEvent e) {
            return e == QuoteEvent::Plain && (row[i] == '\t' || row[i] == ';' || row[i] == ',');
        });
        if (cut == row.size())
            cut = std::min(row.find(' '), row.size());
        return row.substr(std::min(cut + 1, row.size()));
    };
    std::vector<std::size_t> dataIndex;
    int pass = 0;
    for (; pass < 3 && dataIndex.empty(); ++pass) {
        for (std::size_t k = 0; k < rows.size(); ++k)
            if (pass == 2 ||
                IsDataLine(pass == 0 ? std::string_view(rows[k]) : afterFirstCell(rows[k]), options.locale))
                dataIndex.push_back(k);
        // Lines of one cell among two or more tag-first rows are a count or a note under them: those rows tell it.
        const auto oneCell = [&](std::size_t k) { return holdsNoSample(std::string_view(rows[k])); };
        if (pass == 0 && std::all_of(dataIndex.begin(), dataIndex.end(), oneCell) &&
            std::count_if(rows.begin(), rows.end(), [&](const std::string& row) {
                return !holdsNoSample(std::string_view(row)) && !IsDataLine(row, options.locale);
            }) >= 2)
            dataIndex.clear();
    }
    const bool numbered = pass == 1;
    // One layout and one form for every row, from the rows from the first data row on and the line above, unless given.
    Options formed = options;
    std::optional<FormDecision> decided;
    // The rows that hold samples; the others (headings, totals) are written but name no time zero or date/time column.
    std::vector<bool> sample(rows.size(), true);
    std::size_t contradicting = 0; // the row whose numbers contradict the decided form
    if (!formed.form || !formed.layout) {
        ReadingPlan plan;
        if (numbered) {
            // The rows that hold samples decide it, as the import's do.
            DataSelection selected =
                selectDataLines(std::vector<std::string_view>(rows.begin(), rows.end()), dataIndex[0], options.locale);
            contradicting = selected.contradicting.value_or(0);
            plan = std::move(selected.plan);
            sample.assign(rows.size(), false);
            for (const std::size_t k : selected.rows)
                sample[k] = true;
        } else {
            const std::string_view heading = options.heading.empty() && dataIndex[0] > 0
                                                 ? std::string_view(rows[dataIndex[0] - 1])
                                                 : options.heading;
            const std::vector<std::string_view> fromData(rows.begin() + static_cast<std::ptrdiff_t>(dataIndex[0]),
                                                         rows.end());
            plan = planReading(fromData, options.locale, heading);
            contradicting = dataIndex[0] + static_cast<std::size_t>(std::max(plan.decision.contradictingRow, 0));
        }
        formed.layout = plan.layout;
        decided = plan.decision;
    }
    // Whether blanks separate the values, which tells where a quote opens a cell.
    const bool blankSeparates = formed.layout->separator == ' ' || formed.layout->separator == '\0';
    // The text is not converted: row k (its index in rows) says why.
    const auto refuse = [&](int& row, std::size_t k, const char* why) {
        ok = false;
        row = static_cast<int>(std::min<std::size_t>(k, INT_MAX));
        record(state, options, notices, "Row #" + signedNumber(first + row) + why, "Error");
        return result;
    };
    // A quoted cell that no quote closes holds the rest of the text: nothing of it reads as meant.
    for (const std::size_t k : dataIndex)
        if (EndsInsideQuotes(rows[k], blankSeparates))
            return refuse(result.unclosedQuoteRow, k, " opens a value in double quotes that no quote closes.");
    if (!formed.form) {
        if (!decided->form)
            return refuse(result.contradictingRow, contradicting,
                          " writes its numbers in a form that contradicts the other rows.");
        formed.form = decided->form;
        formed.pointGroups = decided->pointGroups;
    }
    const int firstCol = options.firstCol;
    // Elapsed time in the unit the unit text names: hours, minutes or seconds.
    const char unit = state.unit.empty() ? '\0' : static_cast<char>(state.unit[0] | 0x20);
    TimeBase time;
    time.secondsPerUnit = unit == 'h' ? 3600.0 : unit == 'm' ? 60.0 : 1.0;
    int firstValid = first;
    std::optional<NumMatrix> m;
    std::optional<int> stampColumn; // the date/time column of the last row with a stamp
    // The values of matrix row i - 1 as its row left them (empty for an unusable row), for the time check.
    std::vector<double> previousRow;

    for (int i = first; i <= last; ++i) {
        const bool holdsSample = sample[static_cast<std::size_t>(i - first)];
        // With a time zero, a stamp is measured against the sample before it (a line without one: never out of order).
        const int dt = state.dateTimeColumn;
        double previous = kNoPreviousTime;
        if (time.zero && m && dt >= m->firstCol() && dt <= m->lastCol()) {
            const std::size_t k = static_cast<std::size_t>(dt - m->firstCol());
            previous = k < previousRow.size() ? previousRow[k] : 0.0;
        }
        time.ordered = holdsSample;
        RowValues rv =
            SplitRowIntoNum(rows[static_cast<std::size_t>(i - first)], i, state, formed, time, previous, notices);
        const int column = state.dateTimeColumn;
        if (!holdsSample) {
            // A line that holds no sample keeps its row, but its stamps name no time zero and no date/time column.
            state.dateTimeColumn = dt;
            rv.firstStamp.reset();
        } else if (!time.zero && rv.values && rv.firstStamp && column >= firstCol &&
                   column - firstCol < static_cast<int>(rv.values->size())) {
            // The first stamped row's first stamp becomes time zero (its cell 0).
            time.zero = rv.firstStamp;
            const char* unitName = unit == 'h' ? "hours" : unit == 'm' ? "minutes" : "seconds";
            constexpr const char* kOrderNames[] = {", read month", ", read day", ", read year"}; // by DateOrder
            if (unit != 'h' && unit != 'm' && unit != 's')
                state.unit = "sec";
            if (notices)
                notices(Notice{"Corvane",
                               std::string("Date/Time format found and converted to ") + unitName +
                                   " from time zero (" + shownStamp(rv.dateText) +
                                   (rv.desktopOrder ? std::string(kOrderNames[static_cast<int>(*rv.desktopOrder)]) +
                                                          " first as " + time.zero->isoText()
                                                    : std::string()) +
                                   ").",
                               NoticeIcon::Information});
        }
        ok = ok && rv.ok;
        // A row without its stamp (an empty or failed cell) leaves the date/time column where the stamps stand.
        if (rv.firstStamp)
            stampColumn = state.dateTimeColumn;
        else if (stampColumn)
            state.dateTimeColumn = *stampColumn;

        if (rv.values) {
            const std::vector<double>& v = *rv.values;
            const int vLast = firstCol + static_cast<int>(v.size()) - 1;
            if (i == firstValid) {
                m.emplace(firstValid, last, firstCol, vLast);
            } else if (vLast != m->lastCol()) {
                ok = false;
                record(state, options, notices,
                       "Row #" + signedNumber(i) + ": Upper Bound (" + signedNumber(vLast) +
                           ") not equal to previous value (" + signedNumber(m->lastCol()) + ")",
                       "Error");
                if (vLast > m->lastCol()) {
                    // The earlier rows hold zeros in the new columns.
                    addReplaced(state, static_cast<long long>(vLast - m->lastCol()) * (i - first));
                    m->widen(vLast);
                } else {
                    addReplaced(state, m->lastCol() - vLast);
                }
            }
            for (std::size_t k = 0; k < v.size() && k < static_cast<std::size_t>(kMaxStoredCols); ++k)
                m->set(i, firstCol + static_cast<int>(k), v[k]);
            // A stamp after one that could not be read continues from the last one read.
            if (holdsSample && (rv.firstStamp || !time.zero))
                previousRow = std::move(*rv.values);
            continue;
        }

        ok = false;
        previousRow.clear();
        if (i == firstValid && i == last) {
            record(state, options, notices,
                   "Row #" + signedNumber(i) + " is invalid.  No additonal rows exist to contain valid data.",
                   "Invalid Data");
            return result;
        }
        if (i == firstValid)
            firstValid = i + 1;
        record(state, options, notices, "Row #" + signedNumber(i) + " is invalid.", "Invalid Row");
        // Before any valid row the matrix has its starting single column.
        addReplaced(state, m ? m->colCount() : 1);
    }
    result.matrix = std::move(m);
    return result;
}

} // namespace

MatrixResult FormNumMatrix(const std::vector<std::string>& rows, ConversionState& state, const Options& options,
                           const NoticeSink& notices) {
    if (state.errorText.empty())
        state.errorText = "Errors";
    bool ok = true;
    MatrixResult result;
    try {
        result = formMatrix(rows, state, options, notices, ok);
    } catch (const std::bad_alloc&) {
        result.outOfMemory = true;
        ReportError("FormNumMatrix", 7, "Out of memory", ok, state.errorText, notices);
    } catch (const std::exception& e) {
        ReportError("FormNumMatrix", 5, e.what(), ok, state.errorText, notices);
    }
    result.ok = ok;
    if (ok && state.errorText == "Errors")
        state.errorText = "No Errors";
    return result;
}

MatrixResult FormNumMatrix(std::string_view text, ConversionState& state, const Options& options,
                           const NoticeSink& notices) {
    if (state.errorText.empty())
        state.errorText = "Errors";
    if (text.empty()) {
        record(state, options, notices, "The input string is empty and cannot be processed.", "Empty Input String");
        return MatrixResult{};
    }
    TextRows split;
    try {
        split = SplitText(text, options.locale);
    } catch (const std::exception& e) {
        bool ok = true;
        ReportError("SplitIntoRows", 7, e.what(), ok, state.errorText, notices);
        return MatrixResult{};
    }
    if (split.trouble) {
        // A quoted cell that no quote closes, or that runs on over rows of data: nothing of the text reads as meant.
        MatrixResult result;
        result.unclosedQuoteRow = static_cast<int>(std::min<std::size_t>(split.rows.size(), INT_MAX));
        record(state, options, notices,
               "Row #" + signedNumber(options.firstRow + result.unclosedQuoteRow) + " opens a value in double quotes " +
                   (split.trouble->closed ? "that runs on over rows of data." : "that no quote closes."),
               "Error");
        return result;
    }
    return FormNumMatrix(split.rows, state, options, notices);
}

void ReportError(std::string_view procedureName, int errorNumber, std::string_view description, bool& success,
                 std::string& errorText, const NoticeSink& notices) {
    const std::string text = "Error #" + signedNumber(errorNumber) + " has occurred and the " +
                             std::string(procedureName) + " procedure has been exited without completing its task.";
    if (notices)
        notices(Notice{std::string(description), text, NoticeIcon::Critical});
    success = false;
    AddLine(errorText, text);
}

} // namespace corvane::StringProcessor
