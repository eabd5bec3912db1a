// Which lines of a text hold samples. The lines that begin with a number decide the layout and the form; a line whose
// first cell holds no value is a sample only where the time stands in a later column and its cell there continues it.
#include "TextReading.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace corvane::StringProcessor::detail {

bool holdsNoSample(const std::vector<Cell>& cells) {
    const auto filled = [](const Cell& cell) { return cell.quoted || !cell.text.empty(); };
    return cells.size() <= 1 || std::none_of(cells.begin() + 1, cells.end(), filled) ||
           std::none_of(cells.begin(), cells.end(), [](const Cell& cell) { return cell.value; });
}

bool holdsNoSample(std::string_view row) {
    std::vector<Cell> cells;
    bool quoted = false, filled = false;
    scanQuotes(row, 0, quoted, false, [&](std::size_t i, QuoteEvent e) {
        const bool separates = e == QuoteEvent::Plain && (row[i] == '\t' || row[i] == ';' || row[i] == ',');
        if (!separates && !filled && row[i] != ' ') {
            filled = true;
            cells.push_back(Cell{std::string(1, row[i]), false, i, i + 1, false, false, true});
        }
        filled = filled && !separates;
        return cells.size() == 2;
    });
    return holdsNoSample(cells);
}

void RisingNumbers::add(double v) {
    const double d = v - last;
    const bool again = lines > 0 && d < 0 && v <= first && run >= 2;
    held = held || (lines >= 2 && d == 0 && last == beforeLast);
    broken = broken || std::isnan(v) || (lines > 0 && !(d > 0) && !(d == 0 && !held) && !again);
    run = again ? 0 : run + (lines > 0 && d > 0 ? 1 : 0);
    whole = whole && v >= 0 && v == std::floor(v);
    up += (lines > 0 && d > 0), down += (lines > 0 && d < 0), falls += (lines > 0 && d < 0 && v > std::max(first, 1.0));
    if (lines > 0 && d > 0)
        steps.push_back(d), one = one || d == 1;
    first = lines == 0 ? v : first, beforeLast = last, last = v, ++lines;
}

bool RisingNumbers::even() const {
    // The most steps within a quarter above the least of them (11 % of their middle), three or more unless they are
    // all: a logger's jitter of a twentieth puts a grid's steps up to a tenth either side of its step, so the middle
    // step may stand at either edge of them; a ramp's steps that grow spread wider.
    std::ranges::sort(steps);
    std::ptrdiff_t most = 0;
    for (auto low = steps.begin(); low < steps.end(); ++low)
        most = std::max(most, std::upper_bound(low, steps.end(), *low * 1.25) - low);
    return 2 * most > std::ssize(steps) && (most > 2 || most == std::ssize(steps));
}

namespace {

constexpr double kNoTime = std::numeric_limits<double>::quiet_NaN();

// True for a line that a comment mark ("#", "%", "//"; no missing mark: "#N/A") begins: a remark, a row commented out.
// A "#" alone before a separator names a counter ("#,Time,CO,PV").
bool commentedOut(std::string_view line) {
    const std::string_view text = trimBlanks(line);
    const std::string_view first = text.substr(0, text.find_first_of("\t;, "));
    return !text.empty() && (text[0] == '#' || text[0] == '%' || text.starts_with("//")) &&
           readCell(first, NumberLocale{}).kind != CellReading::Kind::Empty &&
           !(first == "#" && text.size() > 1 && contains("\t;,", text[1]));
}

// True for a line that may name the columns: no comment, and no value among its cells but the columns' numbers, one
// after the other ("Time,1,2", pandas' ",0,1,2"). "," parts its cells only where no TAB or ";" does.
bool namesColumns(std::string_view line, const NumberLocale& locale, char separator = '\0') {
    const std::string_view text = trimBlanks(line);
    if (text.empty() || commentedOut(text) || text.size() > 4096)
        return false;
    // Its cells between TAB, else ";" (a name may hold a blank and a number: "Probe 1 [°C]"), else blanks and ",", else
    // "," alone where its cells hold no number ("Temp 1 [°C],Temp 2 [°C],Flow 1").
    separator = separator ? separator : contains(text, '\t') ? '\t' : contains(text, ';') ? ';' : ' ';
    int number = separator == ',' ? 99 : -1;
    for (const Cell& cell :
         separator == ' ' ? blankCells(text, locale.months, true, true) : separatorCells(text, separator, false)) {
        const CellReading r = readCell(cell.text, locale);
        if (r.kind == CellReading::Kind::Word || r.kind == CellReading::Kind::Empty)
            continue;
        if (r.kind != CellReading::Kind::Value || r.value.size() > 2 ||
            !std::all_of(r.value.begin(), r.value.end(), isDigitChar) ||
            (number >= 0 && std::stoi(r.value) != number + 1))
            return separator == ' ' && contains(text, ',') && namesColumns(line, locale, ',');
        number = std::stoi(r.value);
    }
    return true;
}

// What a line is to the selection (read once in the plan's layout): None holds no sample; a Sample begins with a
// number and holds a value there; a Timed line's first cell holds no value: a sample only where its time continues.
enum class Role : char { None, Sample, Timed };

struct Look {
    std::vector<Role> roles;
    std::vector<std::size_t> lines;              // the lines with a role, in order
    std::vector<bool> worded;                    // of those, the lines whose first cell is a word
    std::size_t firstFilled = 0, firstEmpty = 0; // the lines that fill the first column, and those that leave it empty
};

// The stamp a cell of a column holds, in the column's date order.
std::optional<Stamp> stampIn(const Cell& cell, std::size_t column, const ReadingPlan& plan,
                             const NumberLocale& locale) {
    return cell.value
               ? plan.layout->stampOf(cell.text, column, commaSplits(*plan.decision.form) ? '.' : ',', locale.months)
               : std::nullopt;
}

// A cell's value as the time reads it: a number in the text's form, or a stamp's seconds.
double timeOf(const Cell& cell, std::size_t column, const ReadingPlan& plan, const NumberLocale& locale) {
    if (const std::optional<double> v =
            cell.value ? cellNumber(cell, *plan.decision.form, Marks{locale, true, plan.decision.pointGroups})
                       : std::nullopt)
        return *v;
    const std::optional<Stamp> stamp = stampIn(cell, column, plan, locale);
    return stamp ? stamp->dayCount() * 86400.0 : kNoTime;
}

// True for a line that begins with a value alone in a value column first and a digit in the value column after it: a
// sample.
bool plainSample(std::string_view line, const FileLayout& layout, const NumberLocale& locale) {
    const char separator = layout.separator;
    if (!contains("\t;,", separator) || layout.leading > 0 || layout.columns < 2 || layout.text[0] || layout.text[1] ||
        layout.column[0] != 0 || (layout.raw > 1 && layout.joins[1]) || contains(line, '"'))
        return false;
    const std::size_t cut = line.find(separator);
    return cut > 0 && cut != std::string_view::npos &&
           line.find_first_of("0123456789", cut) < line.find(separator, cut + 1) &&
           readCell(line.substr(0, cut), locale).kind == CellReading::Kind::Value;
}

// Every line from `from` on read once for its role.
Look lookAt(const std::vector<std::string_view>& lines, std::size_t from, const std::vector<bool>& digit,
            const ReadingPlan& plan, const NumberLocale& locale) {
    const FileLayout& layout = *plan.layout;
    Look look;
    look.roles.assign(lines.size(), Role::None);
    const bool columns = layout.separator != '\0' && layout.columns >= 2;
    for (std::size_t k = from; k < lines.size(); ++k) {
        if (lines[k].empty() || (!digit[k] && commentedOut(lines[k])))
            continue;
        bool emptyFirst = false;
        if (!digit[k] || !plainSample(lines[k], layout, locale)) {
            const std::vector<Cell> cells = layoutCells(lines[k], layout, locale);
            if (cells.empty() || (columns && holdsNoSample(cells)))
                continue;
            // An empty first cell, or one that a missing mark or "" fills. (A date whose time is missing leaves its
            // stamp cell empty: the line still begins with a number.)
            emptyFirst = !cells[0].value && (!digit[k] || lines[k][0] == '\t' || lines[k][0] == ' ') &&
                         (cells[0].missing || readCell(cells[0].text, locale).kind == CellReading::Kind::Empty);
            // A value first and none in the value columns after it: no sample ("12.5,,", "12.5,NaN,NaN").
            const bool valueAfter = std::any_of(cells.begin() + 1, cells.end(), [](const Cell& c) { return c.value; });
            if (columns && layout.valuesAfterFirst && cells[0].value && !valueAfter)
                continue;
            // A row of the columns' numbers after an empty first cell is pandas' heading (between blanks: from 0 on).
            if ((emptyFirst || (digit[k] && layout.separator == ' ' && (lines[k][0] == ' ' || lines[k][0] == '\t') &&
                                trimBlanks(lines[k]).starts_with("0 "))) &&
                namesColumns(lines[k], locale))
                continue;
            if (!digit[k] && !cells[0].value && !valueAfter)
                continue;
        }
        look.roles[k] = digit[k] && !emptyFirst ? Role::Sample : Role::Timed;
        ++(emptyFirst ? look.firstEmpty : look.firstFilled);
        look.lines.push_back(k);
        look.worded.push_back(!digit[k] && !emptyFirst);
    }
    return look;
}

// How a column's values go: +1 up, -1 down, 0 neither (one value, a constant, both ways). A step back (runs appended,
// a clock past midnight) or a repeated value may stand among them, and in stamps any number of repeats.
int direction(const std::vector<double>& values, bool stamps = false) {
    std::optional<double> previous;
    std::size_t up = 0, down = 0, same = 0;
    for (const double v : values) {
        if (std::isnan(v))
            continue;
        if (previous)
            ++(v > *previous ? up : v < *previous ? down : same);
        previous = v;
    }
    if (up + down == 0 || (!stamps && 3 * (up + down) < same))
        return 0;
    return up >= 2 * down ? 1 : down >= 2 * up ? -1 : 0;
}

// The looked-at lines as the stages after the look read them: each one's cells in the plan's layout.
struct Looked {
    const Look& look;
    const ReadingPlan& plan;
    const NumberLocale& locale;
    std::vector<std::vector<Cell>> cells;
    bool isSample(std::size_t n) const { return look.roles[look.lines[n]] == Role::Sample; }
};

// A column's values in the looked-at lines, its stamps as the conversion reads them: a time of day that comes back
// lies on the day nearest the time before it (nearestDayTime). stamps: the column holds stamps.
std::vector<double> columnValues(const Looked& l, std::size_t j, bool& stamps) {
    const Marks marks{l.locale, true, l.plan.decision.pointGroups};
    std::vector<double> values(l.cells.size());
    stamps = false;
    double previous = -std::numeric_limits<double>::infinity();
    for (std::size_t n = 0; n < l.cells.size(); ++n) {
        values[n] = j < l.cells[n].size() ? timeOf(l.cells[n][j], j, l.plan, l.locale) : kNoTime;
        const bool stamp = !std::isnan(values[n]) && !cellNumber(l.cells[n][j], *l.plan.decision.form, marks);
        if (stamp && values[n] >= 0 && values[n] <= 86400 && !(values[n] > previous))
            values[n] = nearestDayTime(values[n], previous);
        stamps = stamps || stamp;
        previous = std::isnan(values[n]) ? previous : values[n];
    }
    return values;
}

// The lines whose first cell holds no value and whose time lies between the samples' before and after them.
std::vector<bool> continuingLines(const Looked& l, const std::vector<double>& values, int way) {
    std::vector<double> after(values.size(), kNoTime);
    for (std::size_t n = values.size(); n-- > 1;)
        after[n - 1] = l.isSample(n) && !std::isnan(values[n]) ? values[n] : after[n];
    std::vector<bool> keep(values.size(), false);
    double before = kNoTime;
    for (std::size_t n = 0; n < values.size(); ++n) {
        const double v = values[n] * way, b = before * way, a = after[n] * way;
        keep[n] = !l.isSample(n) && !std::isnan(v) && !(std::isnan(b) && std::isnan(a)) && !(v < b) && !(v > a);
        before = l.isSample(n) && !std::isnan(values[n]) ? values[n] : before;
    }
    return keep;
}

// The lines a later column times as a clock. Every sample holds a time there; a line is on it where it steps on from
// the line before on the clock (the way it runs) by a whole number of the usual step within a tenth (a skipped sample,
// jitter), in stamps by any step or at a repeated stamp where it holds no sample. A step back where the next two lines
// step on, the first no later than the line stepped back from, is a restart (a number: back to its first time). None
// where a sample is off it or no line without a first value is on it; after the last sample, a line off it ends it.
std::vector<bool> clockLines(const Looked& l, const std::vector<double>& values, bool stamps, int way) {
    const auto isSample = [&l](std::size_t n) { return l.isSample(n); };
    std::vector<bool> on(values.size(), false);
    std::vector<std::size_t> at;
    std::vector<double> steps;
    for (std::size_t n = 0; n < values.size(); ++n) {
        if (std::isnan(values[n]) && isSample(n))
            return {};
        if (!std::isnan(values[n]) && !at.empty() && (values[n] - values[at.back()]) * way > 0)
            steps.push_back((values[n] - values[at.back()]) * way);
        if (!std::isnan(values[n]))
            at.push_back(n);
    }
    const auto anchor = std::find_if(at.begin(), at.end(), isSample);
    if (way == 0 || anchor == at.end() || (steps.empty() && !stamps))
        return {};
    std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
    const double step = steps.empty() ? 0 : steps[steps.size() / 2];
    const std::size_t last = *std::find_if(at.rbegin(), at.rend(), isSample);
    bool timed = false;
    const auto stepsOn = [&](double d) {
        const double k = stamps ? 1 : std::round(d / step);
        return d > 0 && (stamps || (k >= 1 && std::fabs(d - k * step) <= 0.1 * step));
    };
    const auto walk = [&](std::ptrdiff_t ahead) {
        const auto value = [&](std::ptrdiff_t m) { return values[at[std::size_t(m)]] * way * double(ahead); };
        double previous = value(anchor - at.begin());
        for (std::ptrdiff_t m = anchor - at.begin() + ahead; m >= 0 && m < std::ssize(at); m += ahead) {
            const std::size_t n = at[std::size_t(m)];
            const double v = value(m), d = v - previous;
            const bool back = d < 0 && m + 2 * ahead >= 0 && m + 2 * ahead < std::ssize(at) &&
                              (stamps || std::fabs((ahead > 0 ? v : previous) - value(0)) <= 0.1 * step) &&
                              stepsOn(value(m + ahead) - v) && stepsOn(value(m + 2 * ahead) - value(m + ahead)) &&
                              value(m + ahead) <= previous;
            if (!back && !(d == 0 && stamps && !isSample(n)) && !stepsOn(d)) {
                if (isSample(n))
                    return false;
                if (n > last || ahead < 0)
                    break;
                continue;
            }
            previous = v;
            on[n] = true, timed = timed || !isSample(n);
        }
        return true;
    };
    on[*anchor] = true;
    return walk(1) && walk(-1) && timed ? on : std::vector<bool>();
}

// Whether the first column keeps the time from a later column that times the lines on[]: where its numbers go strictly
// one way (runs appended that start again at its first time too) and step wider over lines without them than between
// samples that stand together, or where the later column adds one line alone (of stamps: between samples or with a word
// first), that line is a sample whose time is missing.
bool firstKeepsTime(const Looked& l, const std::vector<double>& first, const std::vector<bool>& on, bool stamped) {
    double over = 0, together = -1; // the widest steps over lines without a value and between samples
    // The lines on the later column's clock, of them between samples, with a word first, since the last sample.
    std::size_t timed = 0, inner = 0, worded = 0, across = 0, last = l.cells.size();
    bool strict = true;
    double way = 0, origin = 0;
    for (std::size_t n = 0; n < l.cells.size(); ++n) {
        if (!l.isSample(n)) {
            timed += on[n] ? 1 : 0;
            worded += on[n] && l.look.worded[n] ? 1 : 0;
            across += on[n] ? 1 : 0;
            continue;
        }
        if (last < n) {
            const double d = first[n] - first[last];
            const bool again = d < 0 && way > 0 && first[n] == origin;
            strict = strict && (again || ((d > 0 || d < 0) && !(d * way < 0)));
            way = again ? way : d;
            if (!again && (across > 0 || n == last + 1))
                (across > 0 ? over : together) = std::max(across > 0 ? over : together, std::fabs(d));
            inner += across;
        }
        origin = last < n ? origin : first[n], last = n, across = 0;
    }
    return strict && ((together >= 0 && over > together) || (timed == 1 && (inner + worded > 0 || !stamped)));
}

// The time column: its values in the looked-at lines, the way they run, and the lines it times as a clock (or none).
struct TimeColumn {
    std::optional<std::size_t> column;
    int way = 0;
    std::vector<double> values;
    std::vector<bool> clock;
};

// The time column: the first whose values go one way from the first data line on. Where lines leave the first column
// empty, a later column that times them as a clock takes the time (event numbers, a late channel) unless the first
// keeps it (a missing time; stamps over numbers); failing a clock, a first column empty more often than filled is none.
TimeColumn timeColumnOf(const Looked& l, std::size_t first, bool timedLines) {
    const FileLayout& layout = *l.plan.layout;
    TimeColumn t;
    bool stamps = false, later = false; // the column, and a later column, holds stamps
    for (std::size_t j = 0; j < layout.columns && !t.column && !l.cells.empty(); ++j) {
        if (layout.text[j])
            continue;
        t.values = columnValues(l, j, stamps);
        // The values of the lines from the first data line on, or of all where those hold one value at most.
        std::vector<double> samples;
        for (std::size_t n = 0; n < l.cells.size(); ++n)
            if (l.isSample(n) || l.look.lines[n] >= first)
                samples.push_back(t.values[n]);
        if (std::count_if(samples.begin(), samples.end(), [](double v) { return !std::isnan(v); }) < 2)
            samples = t.values;
        if ((t.way = direction(samples, stamps)) == 0)
            continue;
        if (j == 0 && layout.leading == 0 && timedLines) {
            for (std::size_t k = 1; k < layout.columns && !t.column; ++k) {
                if (layout.text[k])
                    continue;
                std::vector<double> times = columnValues(l, k, later);
                const int runs = direction(times, later);
                std::vector<bool> on = clockLines(l, times, later, runs);
                if (!on.empty() && !(stamps && !later) && !firstKeepsTime(l, t.values, on, later))
                    t = TimeColumn{k, runs, std::move(times), std::move(on)};
            }
            if (t.column)
                break;
            if (l.look.firstEmpty > l.look.firstFilled)
                continue;
        }
        t.column = j;
        if ((j > 0 || layout.leading > 0) && timedLines)
            t.clock = clockLines(l, t.values, stamps, t.way);
    }
    return t;
}

// The date and time of day of each looked-at line in the date column first, joined to the clock after it, read in the
// order all of them show (the lines without their date have their say); read: that order, and whether the desktop's
// decided it.
std::vector<LineDate> datesFirstOf(const Looked& l, std::pair<DateOrder, bool>& read) {
    DateOrderEvidence evidence;
    for (const std::vector<Cell>& cells : l.cells)
        evidence.add(!cells.empty() && cells[0].value ? std::string_view(cells[0].text) : std::string_view());
    const DateOrder order = (read = evidence.decide(l.locale.dates)).first;
    const char mark = commaSplits(*l.plan.decision.form) ? '.' : ',';
    std::vector<LineDate> dates;
    for (const std::vector<Cell>& cells : l.cells) {
        const std::optional<Stamp> stamp =
            cells.empty() || !cells[0].value ? std::nullopt : ParseStamp(cells[0].text, mark, l.locale.months, order);
        dates.push_back(stamp ? LineDate{stamp->dated ? std::optional(stamp->day) : std::nullopt, stamp->second}
                              : LineDate{});
    }
    return dates;
}

// Rows whose values are all missing hold no sample: empty or missing marks in every value column but the time (and
// the row names, index or counters before it); no value column decides which rows are samples, and no share of rows
// does. There, as after a time first, a failure text holds no value; after a later time it is a replaced value, and
// its row stays.
void dropMissingRows(std::vector<std::size_t>& rows, const std::vector<std::string_view>& lines,
                     const ReadingPlan& plan, const NumberLocale& locale, std::size_t time, std::string_view heading) {
    const FileLayout& layout = *plan.layout;
    const auto numbers = [&](std::size_t k) { // (a plain number in every cell: "12", "0.5", "3,25")
        for (std::size_t from = 0, to = 0; to != std::string_view::npos; from = to + 1)
            if (const std::string_view n = lines[k].substr(from, (to = lines[k].find(layout.separator, from)) - from);
                n.empty() || !isDigitChar(n.front()) || !isDigitChar(n.back()) ||
                n.find_first_not_of("0123456789.,") != std::string_view::npos ||
                n.find_first_of(".,") != n.find_last_of(".,"))
                return false;
        return std::size_t(std::ranges::count(lines[k], layout.separator)) + 1 == layout.columns;
    };
    // (Under no heading, row names quoted as R writes them. Lines of plain numbers in value columns alone hold none.)
    if (rows.size() < 3 || layout.columns < 2 || layout.separator == '\0' ||
        (time == 0 &&
         (layout.leading > 0 || layout.text[0] || !(layout.counted || trimBlanks(lines[rows[0]]).starts_with('"')))) ||
        (std::ranges::none_of(layout.text, std::identity()) && std::ranges::all_of(rows, numbers)))
        return;
    std::vector<std::vector<Cell>> cells;
    for (const std::size_t k : rows)
        cells.push_back(layoutCells(lines[k], layout, locale));
    const auto names = headingNames(heading, layout.separator, layout.columns, layout.raw);
    // The columns whose values alone make no sample.
    std::vector<bool> key(layout.columns, false);
    key[time] = true;
    // Where the time is none of them, the columns that number the rows first are keys: by their plain name, without
    // one by their numbers or as quoted row names, and under any other name but a time's first or right after row
    // names or an index by one from 0 or 1. So is the column after them where it holds stamps that go one way, or a
    // time by its name or, without a name, by its numbers (RisingNumbers::rises). Any other column there is no time; a
    // time by its name after it (a step's input planned on every line) is a key, and the columns between are keys of
    // the lines whose time is empty.
    std::size_t timed = 0; // (0: no other column yet; the columns: no time after it)
    for (std::size_t j = 0; time == 0 && j < layout.columns && !layout.text[j]; ++j) {
        std::vector<double> values;
        RisingNumbers numbers;
        bool stamps = false, quoted = true;
        for (const std::vector<Cell>& row : cells) {
            // (An empty cell breaks no time: its line is a sample where another value stands in it.)
            if (!std::isnan(values.emplace_back(row.size() > j ? timeOf(row[j], j, plan, locale) : kNoTime)))
                numbers.add(values.back());
            stamps = stamps || (row.size() > j && stampIn(row[j], j, plan, locale));
            quoted = quoted && row.size() > j && row[j].quoted;
        }
        const ColumnName name = columnName(names[j]);
        const bool counts =
            !stamps && numbers.countsRows(name, j == 0 && (!heading.empty() || quoted),
                                          j == 0 || (j == 1 && columnName(names[0]) == ColumnName::None));
        if (j == 0 && !counts)
            return;
        const bool rises = (!stamps && numbers.rises(name)) ||
                           (stamps && std::ranges::none_of(values, [](double v) { return std::isnan(v); }) &&
                            direction(values, true) != 0);
        key[j] = timed == 0 ? counts || rises
                            : (name <= ColumnName::Time || (name == ColumnName::Steps && numbers.even())) &&
                                  direction(values) > 0;
        timed = timed > 0 && key[j] ? j : key[j] ? timed : layout.columns;
        if (key[j] && !counts)
            break;
    }
    const auto missing = [&](const std::vector<Cell>& row) {
        const bool timeless = timed > 0 && timed < layout.columns && (row.size() <= timed || !row[timed].value);
        for (std::size_t j = 0; j < row.size() && j < layout.columns; ++j)
            if (!key[j] && !(timeless && j < timed) && !layout.text[j] &&
                (row[j].value || (time > 0 && readCell(row[j].text, locale).kind != CellReading::Kind::Empty)))
                return false;
        return true;
    };
    // (A file whose values all stand in those columns has no rows of missing values.)
    if (std::all_of(cells.begin(), cells.end(), missing))
        return;
    std::size_t n = 0;
    std::erase_if(rows, [&](std::size_t) { return missing(cells[n++]); });
}

// The line nearest above line k that names the columns; an empty line ends the search.
std::string headingAbove(const std::vector<std::string_view>& lines, std::size_t k, const NumberLocale& locale) {
    while (k-- > 0 && !lines[k].empty())
        if (namesColumns(lines[k], locale))
            return std::string(lines[k]);
    return std::string();
}

// The plan of the given lines.
ReadingPlan planOf(const std::vector<std::string_view>& lines, const std::vector<std::size_t>& at,
                   const NumberLocale& locale, std::string_view heading) {
    std::vector<std::string_view> rows(at.size());
    std::transform(at.begin(), at.end(), rows.begin(), [&](std::size_t k) { return lines[k]; });
    return planReading(rows, locale, heading);
}

// Among tag-first rows (a data line after a first cell and TAB, ";" or ","), where the data lines make one column or
// blanks part them, those that hold no sample in every line's layout go ("10 min pause"). False where none is left.
bool dropOneCellLines(std::vector<std::size_t>& data, const std::vector<std::string_view>& lines,
                      const std::vector<bool>& digit, const FileLayout& layout, const NumberLocale& locale,
                      std::string_view heading) {
    const auto tagFirst = [&](std::string_view line) {
        const std::size_t cut = line.find_first_of("\t;,");
        return cut != std::string_view::npos && IsDataLine(line.substr(cut + 1), locale);
    };
    std::vector<std::string_view> all;
    bool tagRows = false;
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (digit[k] || (!lines[k].empty() && !commentedOut(lines[k]))) {
            all.push_back(lines[k]);
            tagRows = tagRows || (!digit[k] && (layout.columns < 2 || layout.separator == ' ') && tagFirst(lines[k]));
        }
    if (!tagRows)
        return true;
    const ReadingPlan wide = planReading(all, locale, heading);
    if (wide.layout->separator != '\0' && wide.layout->separator != ' ' && wide.layout->columns >= 2)
        std::erase_if(data, [&](std::size_t k) { return holdsNoSample(layoutCells(lines[k], *wide.layout, locale)); });
    return !data.empty();
}

} // namespace

DataSelection selectDataLines(const std::vector<std::string_view>& text, std::size_t first,
                              const NumberLocale& locale) {
    DataSelection s;
    // A first cell of a missing mark before a TAB is read as the empty cell it stands for.
    std::vector<std::string_view> lines = text;
    for (std::string_view& line : lines)
        line.remove_prefix(markBeforeTab(line));
    std::vector<bool> digit(lines.size(), false);
    std::vector<std::size_t> data;
    for (std::size_t k = first; k < lines.size(); ++k)
        if ((digit[k] = IsDataLine(lines[k], locale)))
            data.push_back(k);
    s.heading = headingAbove(lines, first, locale);
    // The plan of the data lines; false where their numbers contradict each other.
    const auto plan = [&] {
        s.plan = planOf(lines, data, locale, s.heading);
        if (!s.plan.decision.form)
            s.contradicting = data[static_cast<std::size_t>(std::max(s.plan.decision.contradictingRow, 0))];
        return !s.contradicting;
    };
    if (data.empty() || !plan())
        return s;
    if (const std::size_t before = data.size();
        !dropOneCellLines(data, lines, digit, *s.plan.layout, locale, s.heading) || (data.size() < before && !plan()))
        return s;
    // The lines above the first data line are looked at too: a line right above it may hold a sample.
    std::size_t from = first;
    while (from > 0 && !lines[from - 1].empty())
        --from;
    Look look = lookAt(lines, from, digit, s.plan, locale);
    // Data lines that hold no sample (notes), or a heading of the columns' numbers, have no say in the plan.
    const std::size_t digits = data.size();
    std::erase_if(data, [&](std::size_t k) {
        return look.roles[k] == Role::None || (look.roles[k] == Role::Timed && namesColumns(lines[k], locale));
    });
    if (data.empty() || (data.size() < digits && !plan()))
        return s;
    if (data.size() < digits)
        look = lookAt(lines, from, digit, s.plan, locale);
    // A date column first that lines leave empty: where it is one by its own cells, those lines are samples on the day
    // written last above them; else it is a note column, and the plan of every line looked at parts it from the clock.
    const auto cellsOf = [&](const ReadingPlan& plan) {
        std::vector<std::vector<Cell>> cells;
        for (const std::size_t k : look.lines)
            cells.push_back(layoutCells(lines[k], *plan.layout, locale));
        return cells;
    };
    const FileLayout& planned = *s.plan.layout;
    bool datesFirst = false;
    for (std::size_t j = 1; j < planned.clock.size() && planned.leading == 0; ++j)
        datesFirst = datesFirst || (planned.clock[j] && planned.column[j] == 0);
    if (datesFirst && std::any_of(look.lines.begin(), look.lines.end(),
                                  [&](std::size_t k) { return look.roles[k] == Role::Timed; })) {
        const Looked dated{look, s.plan, locale, cellsOf(s.plan)};
        std::pair<DateOrder, bool> read;
        const bool samples = datedWhereTheDayChanges(datesFirstOf(dated, read));
        for (std::size_t n = 0; n < look.lines.size() && samples; ++n)
            if (!dated.cells[n].empty() && dated.cells[n][0].value)
                look.roles[look.lines[n]] = Role::Sample;
        // One plan reads them all, its dates' order from every sample (of a note column: from every line looked at).
        // Of more samples than the store holds, those it holds decide the plan, as in a file dated on every line; its
        // dates' order is still the one every line shows.
        data.clear();
        std::copy_if(look.lines.begin(), look.lines.end(), std::back_inserter(data),
                     [&](std::size_t k) { return !samples || look.roles[k] == Role::Sample; });
        const bool held = samples && data.size() > static_cast<std::size_t>(kMaxStoredRows);
        data.resize(held ? static_cast<std::size_t>(kMaxStoredRows) : data.size());
        if (!plan())
            return s;
        if (held && !s.plan.layout->orders.empty()) {
            auto ordered = std::make_shared<FileLayout>(*s.plan.layout);
            ordered->orders[0] = read.first;
            ordered->desktopOrders[0] = read.second;
            s.plan.layout = std::move(ordered);
        }
        if (!samples)
            look = lookAt(lines, from, digit, s.plan, locale);
    }
    data.clear();
    std::copy_if(look.lines.begin(), look.lines.end(), std::back_inserter(data),
                 [&](std::size_t k) { return look.roles[k] == Role::Sample; });
    const bool timedLines = data.size() < look.lines.size();
    const Looked looked{look, s.plan, locale, timedLines ? cellsOf(s.plan) : std::vector<std::vector<Cell>>()};
    const TimeColumn time = timeColumnOf(looked, first, timedLines);
    // Where the time is the first column or none (every line begins with a number), the data lines are the samples.
    if (!time.column || (*time.column == 0 && s.plan.layout->leading == 0)) {
        s.rows = std::move(data);
        dropMissingRows(s.rows, lines, s.plan, locale, 0, s.heading);
        return s;
    }
    // A timed line holds a sample on the time column's clock, or where its time lies between the samples'.
    const std::vector<bool> keep = continuingLines(looked, time.values, time.way);
    for (std::size_t n = 0; n < look.lines.size(); ++n)
        if (looked.isSample(n) || keep[n] || (!time.clock.empty() && time.clock[n]))
            s.rows.push_back(look.lines[n]);
    // Above the first data line, only the lines right above it, each holding a sample or a row of missing values.
    std::size_t above = first;
    for (std::size_t k = first; k-- > 0 && !lines[k].empty();) {
        const bool row = std::binary_search(s.rows.begin(), s.rows.end(), k);
        const std::vector<Cell> cells = row ? std::vector<Cell>() : layoutCells(lines[k], *s.plan.layout, locale);
        if (std::any_of(cells.begin(), cells.end(),
                        [&](const Cell& c) { return readCell(c.text, locale).kind == CellReading::Kind::Word; }))
            break;
        above = row ? k : above;
    }
    s.rows.erase(s.rows.begin(), std::lower_bound(s.rows.begin(), s.rows.end(), above));
    // The samples are read in the plan of all of them, the heading above them; but where the data lines leave the first
    // column empty (an event column), its words are no part of the columns.
    const std::shared_ptr<const FileLayout> timed = s.plan.layout;
    const FileLayout& layout = *timed;
    if (s.rows.size() > data.size() && layout.leading == 0) {
        s.heading = headingAbove(lines, above, locale);
        data = s.rows;
        plan();
    } else if (s.rows.size() > data.size()) {
        // Their dates are, though: a change of day on such a line tells which field is the day.
        const ReadingPlan wide = planOf(lines, s.rows, locale, s.heading);
        const std::vector<DateOrder>& orders = wide.layout->orders;
        if (orders.size() >= layout.orders.size() &&
            !std::equal(layout.orders.rbegin(), layout.orders.rend(), orders.rbegin())) {
            auto ordered = std::make_shared<FileLayout>(layout);
            ordered->orders.assign(orders.end() - std::ssize(layout.orders), orders.end());
            const std::vector<bool>& desktop = wide.layout->desktopOrders;
            ordered->desktopOrders.assign(desktop.end() - std::ssize(layout.desktopOrders), desktop.end());
            s.plan.layout = std::move(ordered);
        }
    }
    dropMissingRows(s.rows, lines, s.plan, locale, *time.column, s.heading);
    return s;
}

} // namespace corvane::StringProcessor::detail
