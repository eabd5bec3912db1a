// A row's cells: a quoted cell as its writer meant it, the pieces of a text between its commas, a zone's offset.
#include "TextReading.h"

#include <algorithm>

namespace corvane::StringProcessor {

using namespace detail;

namespace detail {

// Takes a sign followed by two digits, four digits, or two pairs joined by a colon: "+05",
// "-0530", "+05:30". Only the shape is tested, so "+99" passes too.
bool isZoneOffset(std::string_view piece) {
    const auto digits = [&](std::size_t at) {
        return at + 1 < piece.size() && isDigitChar(piece[at]) && isDigitChar(piece[at + 1]);
    };
    if (piece.size() < 3 || (piece[0] != '+' && piece[0] != '-') || !digits(1))
        return false;
    return piece.size() == 3 || (piece.size() == 5 && digits(3)) || (piece.size() == 6 && piece[3] == ':' && digits(4));
}

Cell spanCell(std::string_view text, std::size_t from, std::size_t to, const std::vector<QuoteEvent>& events) {
    // A span of blanks alone is clamped to its end and gives an empty cell.
    from = std::min(text.find_first_not_of(' ', from), to);
    Cell cell;
    cell.begin = from;
    cell.end = to;
    std::size_t i = from;
    if (i < to && events[i] == QuoteEvent::Opens) {
        cell.quoted = true;
        for (++i; i < to && events[i] != QuoteEvent::Closes; ++i) {
            cell.text += text[i];
            // A doubled quote is stored once and its second half skipped: "a""b" gives a"b.
            if (text[i] == '"' && i + 1 < to && events[i + 1] == QuoteEvent::Inside)
                ++i;
        }
        // Steps over the closing quote; without one, i stays at to, so the length below cannot
        // wrap.
        i = std::min(i + 1, to);
        cell.text = std::string(trimBlanks(cell.text));
    }
    const std::string_view rest = text.substr(i, to - i);
    // Text after the closing quote joins the cell, less its trailing blanks.
    cell.text.append(rest.substr(0, rest.find_last_not_of(' ') + 1));
    return cell;
}

std::vector<Cell> commaPieces(std::string_view value, bool startOpens) {
    const std::vector<QuoteEvent> events = quoteEvents(value, false, startOpens);
    std::vector<Cell> cells;
    for (const auto& [from, to] : splitSpan(events, [&](std::size_t i) { return value[i] == ','; }))
        cells.push_back(spanCell(value, from, to, events));
    return cells;
}

} // namespace detail

} // namespace corvane::StringProcessor
