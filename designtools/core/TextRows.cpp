// Rows and quotes: where a quoted cell opens and closes, the rows a CSV writer meant, the data lines.
#include "TextReading.h"

#include "TextFile.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace corvane::StringProcessor {

using namespace detail;

namespace detail {

bool quoteOpens(std::string_view text, std::size_t i, bool blankSeparates, bool startOpens) {
    std::size_t j = i;
    while (j > 0 && text[j - 1] == ' ')
        --j;
    const bool padded = j < i;
    if (j == 0 ? !startOpens : !(contains("\n\t;,", text[j - 1]) || (padded && (text[j - 1] == '"' || blankSeparates))))
        return false;
    if (i + 1 < text.size() && text[i + 1] != ' ' && text[i + 1] != '\n')
        return true;
    for (std::size_t k = i + 1; k < text.size() && text[k] != '\n'; ++k)
        if (text[k] == '"') {
            if (k + 1 < text.size() && text[k + 1] == '"')
                ++k;
            else
                return true;
        }
    return false;
}

std::vector<QuoteEvent> quoteEvents(std::string_view text, bool blankSeparates, bool startOpens) {
    std::vector<QuoteEvent> events(text.size(), QuoteEvent::Plain);
    bool quoted = false;
    scanQuotes(
        text, 0, quoted, blankSeparates,
        [&](std::size_t i, QuoteEvent e) {
            events[i] = e;
            if (e == QuoteEvent::Inside && text[i] == '"' && i + 1 < text.size())
                events[i + 1] = QuoteEvent::Inside;
            return false;
        },
        startOpens);
    return events;
}

// A line as a message shows it: its first 60 characters, up to a line break inside a quoted cell.
std::string shownLine(std::string_view line) {
    constexpr std::size_t kShown = 60;
    line = line.substr(0, line.find('\n'));
    return std::string(line.substr(0, kShown)) + (line.size() > kShown ? "..." : "");
}

} // namespace detail

namespace {

// The first cell, unquoted and up to the next separator, of a row that opens one with a quote after blanks and TABs.
std::optional<std::string> leadingQuotedCell(std::string_view row) {
    const std::size_t start = row.find_first_not_of(" \t");
    if (start == std::string_view::npos || row[start] != '"' || !quoteOpens(row, start, false, true))
        return std::nullopt;
    const std::vector<QuoteEvent> events = quoteEvents(row, false);
    std::size_t end = start + 1;
    while (end < row.size() && !(events[end] == QuoteEvent::Plain && contains(kColumnSeparators, row[end])))
        ++end;
    return spanCell(row, start, end, events).text;
}

// Whether blanks part the values of a line read alone: its own layout parts it at its blanks, or none parts it.
bool blanksPart(std::string_view line, const NumberLocale& locale) {
    const std::optional<FileLayout> layout = decideLayout({line}, locale);
    return !layout || layout->separator == ' ';
}

// True when a line read alone reads as data: of its cells between TAB, blank, ";" and "," in its first few dozen
// separators, the first two (or only) that hold something, missing marks passed over, are values alone ("1,50,31").
bool ReadsAsDataLine(std::string_view line, const NumberLocale& locale) {
    int read = 0;
    std::size_t cut = 0;
    for (int n = 0; n < 32 && cut < line.size(); ++n)
        cut = std::min(line.find_first_of(kColumnSeparators, cut + 1), line.size());
    for (const Cell& cell : blankCells(line.substr(0, cut), locale.months, true, true)) {
        const CellReading::Kind kind = readCell(cell.text, locale).kind;
        if (kind == CellReading::Kind::Empty)
            continue;
        if (kind != CellReading::Kind::Value)
            return false;
        if (++read == 2)
            break;
    }
    return read > 0;
}

} // namespace

std::size_t detail::markBeforeTab(std::string_view line) {
    const std::size_t tab = line.substr(0, 7).find('\t');
    if (tab == std::string_view::npos)
        return 0;
    const std::string_view cell = trimBlanks(line.substr(0, tab));
    return !cell.empty() && (cell == "\"\"" || readCell(cell, NumberLocale{}).kind == CellReading::Kind::Empty) ? tab
                                                                                                                : 0;
}

bool IsDataLine(std::string_view line, const NumberLocale& locale) {
    // A first cell of a missing mark before a TAB is as empty as an empty one.
    if (const std::size_t tab = markBeforeTab(line))
        return IsDataLine(line.substr(tab), locale);
    // A quoted first cell ("0.5","50") tells by what it holds as a whole: "1 Time" is a heading.
    if (const std::optional<std::string> cell = leadingQuotedCell(line)) {
        // (A date with a two-digit year is a date with the time beside it, as it is unquoted.)
        if (ReadsAsValue(*cell, locale) || shortSlashDate(*cell))
            return true;
        // A stamp with one word after its time: its zone's name or its writer's word ("08:00:00 CET", "08:00 Uhr").
        const CellReading r = readCell(*cell, locale);
        const bool stamp = !r.words.empty() && !contains(r.words, ' ') && contains(r.value, ':') &&
                           ParseStamp(r.value, '.', locale.months);
        return r.kind == CellReading::Kind::Value || stamp;
    }
    std::size_t i = line.find_first_not_of(" \t.");
    // A negative (or explicitly positive) first value: the sign must be followed by a number.
    if (i != std::string_view::npos && (line[i] == '-' || line[i] == '+'))
        i += i + 1 < line.size() && line[i + 1] == '.' ? 2 : 1;
    return i < line.size() && isDigitChar(line[i]);
}

std::string UnclosedQuoteText(int lineNumber, std::string_view line) {
    return QuoteTroubleText(QuoteTrouble{lineNumber, std::string(line), false});
}

void RowJoiner::add(std::string_view line) {
    const int number = lines_ < INT_MAX ? ++lines_ : lines_;
    // The minus sign some spreadsheets write before a number (U+2212 in UTF-8: "\xe2\x88\x92""0,04") is a "-";
    // the line is read once, its text up to each such sign copied once.
    std::string plain;
    std::size_t copied = 0;
    for (std::size_t at = line.find("\xe2\x88\x92"); at != std::string_view::npos;
         at = line.find("\xe2\x88\x92", at + 3))
        if (at + 3 < line.size() && (isDigitChar(line[at + 3]) || line[at + 3] == '.' || line[at + 3] == ',')) {
            plain.append(line.substr(copied, at - copied)).push_back('-');
            copied = at + 3;
        }
    if (copied > 0)
        line = plain.append(line.substr(copied));
    if (trouble_) {
        // Only whether a later quote closes the cell is still to be found.
        if (!trouble_->closed)
            scanQuotes(line, 0, quoted_, *blankSeparates_,
                       [&](std::size_t, QuoteEvent e) { return trouble_->closed = e == QuoteEvent::Closes; });
        return;
    }
    if (!blankSeparates_) {
        if (!ReadsAsDataLine(line, locale_)) {
            waiting_.push_back({std::string(line), number});
            return;
        }
        decide(blanksPart(line, locale_));
    }
    join(line, number);
}

void RowJoiner::decide(bool blankSeparates) {
    blankSeparates_ = blankSeparates;
    for (const Row& line : std::exchange(waiting_, {}))
        trouble_ ? add(line.text) : join(line.text, line.line);
}

void RowJoiner::join(std::string_view line, int number) {
    if (quoted_ && ReadsAsDataLine(line, locale_)) {
        // The cell would take in a line of data: the text is not read.
        trouble_ = QuoteTrouble{rowStart_, row_.substr(0, row_.find('\n')), false};
        add(line);
        return;
    }
    // A row that is no quoted cell's continuation starts empty: every completed row leaves row_ empty.
    if (quoted_)
        row_ += '\n';
    else
        rowStart_ = number;
    // A doubled quote never spans a line end.
    scanQuotes(line, 0, quoted_, *blankSeparates_, [](std::size_t, QuoteEvent) { return false; });
    row_.append(line);
    if (!quoted_)
        done_.push_back({std::exchange(row_, {}), rowStart_});
}

void RowJoiner::finish() {
    if (!blankSeparates_) {
        // No line read as data: the first that begins with a number tells, if any does.
        const auto first = std::find_if(waiting_.begin(), waiting_.end(),
                                        [&](const Row& line) { return IsDataLine(line.text, locale_); });
        decide(first == waiting_.end() || blanksPart(first->text, locale_));
    }
    if (!quoted_ || trouble_)
        return;
    // A cell that runs to the end (with no data line in it) stays one row where its line is no data line, else unread.
    const std::string_view first = std::string_view(row_).substr(0, row_.find('\n'));
    if (ReadsAsDataLine(first, locale_) || IsDataLine(first, locale_)) {
        trouble_ = QuoteTrouble{rowStart_, std::string(first), false};
        return;
    }
    done_.push_back({std::exchange(row_, {}), rowStart_});
    quoted_ = false;
}

std::vector<RowJoiner::Row> RowJoiner::take() { return std::exchange(done_, {}); }

std::string QuoteTroubleText(const QuoteTrouble& trouble) {
    return "Line " + std::to_string(trouble.line) + " (" + shownLine(trouble.text) +
           ") opens a value in double quotes " +
           (trouble.closed ? "that runs on over lines of data." : "that no quote closes.");
}

bool EndsInsideQuotes(std::string_view row, bool blankSeparates) {
    bool quoted = false;
    scanQuotes(row, 0, quoted, blankSeparates, [](std::size_t, QuoteEvent) { return false; });
    return quoted;
}

TextRows SplitText(std::string_view text, const NumberLocale& locale) {
    TextRows out;
    RowJoiner joiner(locale);
    auto takeRows = [&] {
        for (RowJoiner::Row& row : joiner.take())
            if (!row.text.empty()) {
                out.rows.push_back(std::move(row.text));
                out.lines.push_back(row.line);
            }
    };
    for (const std::string& line : textfile::splitLines(text)) {
        if (!joiner.wantsLines())
            break;
        joiner.add(line);
        takeRows();
    }
    joiner.finish();
    takeRows();
    out.trouble = joiner.trouble();
    return out;
}

std::vector<std::string> SplitIntoRows(std::string_view text, const NumberLocale& locale) {
    TextRows split = SplitText(text, locale);
    if (split.trouble) {
        const std::vector<std::string> lines = textfile::splitLines(text);
        const std::size_t first = static_cast<std::size_t>(split.trouble->line - 1);
        std::string rest;
        for (std::size_t k = first; k < lines.size(); ++k)
            rest += (k > first ? "\n" : "") + lines[k];
        split.rows.push_back(std::move(rest));
    }
    return std::move(split.rows);
}

} // namespace corvane::StringProcessor
