// Date/time stamps: the forms a stamp is read in, the order a column writes its slash dates in, the day an undated
// time of day lies on, whether a date column that lines leave empty belongs to its clock, and the seconds between two
// stamps.
#include "TextReading.h"

#include "TextFile.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <tuple>

namespace corvane::StringProcessor {

using namespace detail;

bool detail::sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    // A capital in lower case: a Latin-1 one ("\xc4" as "\xe4"), or the second byte of a UTF-8 one.
    const auto lower = [](std::string_view s, std::size_t k) {
        const auto ch = static_cast<unsigned char>(s[k]);
        const bool latin1 = (ch >= 'A' && ch <= 'Z') || (ch >= 0xC0 && ch <= 0xDE && ch != 0xD7);
        const bool utf8 =
            k > 0 && static_cast<unsigned char>(s[k - 1]) == 0xC3 && ch >= 0x80 && ch <= 0x9E && ch != 0x97;
        return latin1 || utf8 ? static_cast<unsigned char>(ch + 0x20) : ch;
    };
    for (std::size_t k = 0; k < a.size(); ++k)
        if (lower(a, k) != lower(b, k))
            return false;
    return true;
}

double detail::nearestDayTime(double seconds, double previous) {
    return seconds + 86400.0 * std::max(0.0, std::ceil((previous - seconds - 3600.0) / 86400.0));
}

namespace {

// A cursor over a stamp's text.
struct Cursor {
    std::string_view s;
    std::size_t i = 0;
    bool atEnd() const { return i >= s.size(); }
    bool peek(char c) const { return i < s.size() && s[i] == c; }
    bool take(char c) { return peek(c) && ++i > 0; }
    // Between minDigits and maxDigits decimal digits.
    std::optional<int> digits(int minDigits, int maxDigits) {
        int n = 0, v = 0;
        for (; n < maxDigits && i < s.size() && isDigitChar(s[i]); ++n)
            v = v * 10 + (s[i++] - '0');
        return n < minDigits ? std::nullopt : std::optional(v);
    }
};

// A date's days from 1 January 1900; none without a year, before 1900 or for a day the month does not have.
std::optional<long long> dayOf(std::optional<int> year, int m, int d) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int y = year.value_or(0);
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (y < 1900 || m < 1 || m > 12 || d < 1 || d > (m == 2 && leap ? 29 : kDays[m - 1]))
        return std::nullopt;
    // Days from 1 March of year 0 (proleptic Gregorian), years counted from March, less 693901 for 1 January 1900.
    const int marchYear = m <= 2 ? y - 1 : y, yoe = marchYear % 400;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    return marchYear / 400 * 146097LL + doe - 693901;
}

// A letter of a Latin-1 text (ASCII or accented).
bool isLetter(char c) {
    const auto ch = static_cast<unsigned char>(c);
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= 0xC0 && ch != 0xD7 && ch != 0xF7);
}

constexpr std::array<std::string_view, 12> kEnglishMonths = {"January",   "February", "March",    "April",
                                                             "May",       "June",     "July",     "August",
                                                             "September", "October",  "November", "December"};

// A month's name at the cursor (any case, no letter after it): English, its first three letters, "Sept", or a desktop
// name (without its "."); a short one takes a "." unless the joiner is one. The month (1 to 12), the cursor past it.
std::optional<int> monthName(Cursor& c, const MonthNames* months, char joiner) {
    if (c.i >= c.s.size() || !isLetter(c.s[c.i]))
        return std::nullopt; // (every name begins with a letter)
    std::size_t best = 0;
    int month = 0;
    bool isShort = false;
    auto consider = [&](std::string_view name, int m, bool shortName) {
        if (!name.empty() && name.back() == '.')
            name.remove_suffix(1);
        if (name.empty() || !isLetter(name[0]) || name.size() < best || c.s.size() - c.i < name.size() ||
            !sameLetters(c.s.substr(c.i, name.size()), name) ||
            (c.i + name.size() < c.s.size() && isLetter(c.s[c.i + name.size()])))
            return;
        if (name.size() > best) {
            best = name.size();
            month = m;
            isShort = false;
        }
        if (m == month)
            isShort = isShort || shortName;
    };
    for (int m = 1; m <= 12; ++m) {
        const std::string_view name = kEnglishMonths[static_cast<std::size_t>(m - 1)];
        consider(name, m, false);
        consider(name.substr(0, 3), m, true);
    }
    consider("Sept", 9, true);
    if (months) {
        // The full names' first three letters as spreadsheets write them ("M\xe4r"), where no two months share them.
        std::array<std::string, 12> threeLetters;
        for (std::size_t k = 0; k < 12; ++k)
            if (const std::string& full = months->full[k];
                full.size() > 3 && std::all_of(full.begin(), full.begin() + 3, isLetter))
                threeLetters[k] = full.substr(0, 3);
        const std::array<std::string, 12> written = threeLetters;
        for (std::size_t k = 0; k < 12; ++k)
            for (std::size_t j = 0; j < 12; ++j)
                if (j != k && sameLetters(written[k], written[j]))
                    threeLetters[k].clear();
        for (std::size_t k = 0; k < 12; ++k)
            for (const std::string* name :
                 {&months->full[k], &months->abbreviated[k], &std::as_const(threeLetters[k])}) {
                const int m = static_cast<int>(k) + 1;
                const bool shortName = name != &months->full[k];
                consider(*name, m, shortName);
                // A file written in UTF-8 spells a name's accented letters in two bytes each ("M\xc3\xa4rz").
                if (const std::string utf8 = textfile::latin1ToUtf8(*name); utf8 != *name)
                    consider(utf8, m, shortName);
            }
    }
    if (best == 0)
        return std::nullopt;
    c.i += best;
    if (isShort && joiner != '.')
        c.take('.');
    return month;
}

// A two-digit year: 00-29 are 2000-2029, 30-99 1930-1999.
int fullYear(int yy) { return yy + (yy < 30 ? 2000 : 1900); }

// A two- or four-digit year.
std::optional<int> shortOrLongYear(Cursor& c) {
    const std::size_t from = c.i;
    auto y = c.digits(2, 4);
    if (!y || c.i - from == 3)
        return std::nullopt;
    return c.i - from == 2 ? fullYear(*y) : *y;
}

// The day of a slash date's three fields read in an order; year first only with a two-digit year first and last.
std::optional<long long> slashDay(const std::array<int, 3>& f, bool twoDigitYear, DateOrder order) {
    const int year = twoDigitYear ? fullYear(f[2]) : f[2];
    if (order == DateOrder::YearFirst)
        return twoDigitYear ? dayOf(fullYear(f[0]), f[1], f[2]) : std::nullopt;
    return order == DateOrder::DayFirst ? dayOf(year, f[1], f[0]) : dayOf(year, f[0], f[1]);
}

// A date read, and whether it is written year first with "-" (the ISO form, which "T" may join to its time).
struct DateRead {
    long long day = 0;
    bool iso = false;
};

std::optional<DateRead> parseDate(Cursor& c, const MonthNames* months, DateOrder order) {
    const std::size_t start = c.i;
    // D.M.YYYY or D.M.YY: no number has two points, so a file from any desktop reads so.
    if (auto d = c.digits(1, 2); d && c.take('.'))
        if (auto m = c.digits(1, 2); m && c.take('.'))
            if (auto day = dayOf(shortOrLongYear(c), *m, *d))
                return DateRead{*day};
    c.i = start;
    // The month by its name: D-Mon-YYYY, D/Mon/YYYY, D.Mon.YYYY, D Mon YYYY, "D. Mon YYYY"; two-digit years too.
    if (auto d = c.digits(1, 2); d && c.i < c.s.size() && contains("-/. ", c.s[c.i])) {
        char joiner = c.s[c.i++];
        if (joiner == '.' && c.take(' '))
            joiner = ' ';
        if (auto m = monthName(c, months, joiner); m && c.take(joiner))
            if (auto day = dayOf(shortOrLongYear(c), *m, *d))
                return DateRead{*day};
    }
    c.i = start;
    // M/D/YYYY, or D/M/YYYY where the column reads day first or the first field cannot be a month, or YY/MM/DD where
    // the column reads year first or nothing else is a date (always YY/M/D with a day of one digit); a two-digit year
    // only with a time after it.
    if (auto a = c.digits(1, 2); a && c.take('/'))
        if (auto b = c.digits(1, 2); b && c.take('/')) {
            const std::size_t at = c.i;
            const std::optional<int> year = c.digits(1, 4);
            const bool twoDigits = c.i - at <= 2, oneDigit = c.i - at == 1;
            if (year && c.i - at != 3 && !(twoDigits && c.atEnd()) && !(oneDigit && c.s[start + 2] != '/')) {
                const std::array<int, 3> f{*a, *b, *year};
                const DateOrder fields = (order == DateOrder::DayFirst ? *b <= 12 || *a > 12 : *a > 12)
                                             ? DateOrder::DayFirst
                                             : DateOrder::MonthFirst;
                const bool yearFirst = order == DateOrder::YearFirst || oneDigit;
                std::optional<long long> day = slashDay(f, twoDigits, yearFirst ? DateOrder::YearFirst : fields);
                if (!day && !oneDigit)
                    day = slashDay(f, twoDigits, yearFirst ? fields : DateOrder::YearFirst);
                if (day)
                    return DateRead{*day};
            }
        }
    c.i = start;
    // YYYY-MM-DD or YYYY/MM/DD
    if (auto y = c.digits(4, 4); y && (c.peek('-') || c.peek('/'))) {
        const char joiner = c.s[c.i++];
        if (auto m = c.digits(1, 2); m && c.take(joiner))
            if (auto d = c.digits(1, 2))
                if (auto day = dayOf(*y, *m, *d))
                    return DateRead{*day, joiner == '-'};
    }
    c.i = start;
    return std::nullopt;
}

// A zone at the end of a stamp, the cursor at it: "Z", or "+hh:mm", "-hh:mm", "+hhmm", "-hhmm"; its offset in minutes.
std::optional<int> parseZoneToEnd(Cursor& c) {
    if (c.take('Z'))
        return c.atEnd() ? std::optional(0) : std::nullopt;
    const int sign = c.take('+') ? 1 : c.take('-') ? -1 : 0;
    const auto hh = c.digits(2, 2);
    c.take(':');
    const auto mm = c.digits(2, 2);
    if (!hh || !mm || *hh > 23 || *mm > 59 || !c.atEnd())
        return std::nullopt;
    return sign * (*hh * 60 + *mm);
}

// "UTC" or "GMT" in any case, attached or after one blank, up to the end of the text: the zone of UTC.
bool utcWordToEnd(Cursor& c) {
    const std::size_t from = c.peek(' ') ? c.i + 1 : c.i;
    const std::string_view word = c.s.substr(from);
    if (!sameLetters(word, "UTC") && !sameLetters(word, "GMT"))
        return false;
    c.i = c.s.size();
    return true;
}

// A time of day: its whole seconds and the written fraction of a second.
struct TimeOfDay {
    long long second = 0;
    double fraction = 0.0;
    int zone = 0; // the zone's offset in seconds, taken off second
};

// The time of day up to the end of the text. After a date it may end in a zone, whose offset is taken off (the seconds
// may then lie outside the day). The fraction of a second follows a "." or, with the decimal mark ",", a ",".
std::optional<TimeOfDay> parseTimeToEnd(Cursor& c, char decimalMark, bool afterDate = false) {
    auto h = c.digits(1, 2);
    if (!h || !c.take(':'))
        return std::nullopt;
    auto mi = c.digits(2, 2);
    if (!mi || *mi > 59)
        return std::nullopt;
    int sec = 0;
    double frac = 0.0;
    if (c.take(':')) {
        auto s = c.digits(2, 2);
        if (!s || *s > 59)
            return std::nullopt;
        sec = *s;
        if (c.take('.') || (decimalMark == ',' && c.take(','))) {
            static constexpr double kScales[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
            const std::size_t from = c.i;
            const auto digits = c.digits(1, 9);
            if (!digits)
                return std::nullopt;
            // The digits as one whole number over a power of ten: the nearest double to the written fraction.
            frac = static_cast<double>(*digits) / kScales[c.i - from];
        }
    }
    int hour = *h, zoneMinutes = 0;
    if (afterDate && (c.peek('Z') || c.peek('+') || c.peek('-'))) {
        const auto zone = parseZoneToEnd(c);
        if (!zone)
            return std::nullopt;
        zoneMinutes = *zone;
    } else if (!c.atEnd() && !(afterDate && utcWordToEnd(c))) {
        // No zone of UTC after a date: an AM/PM mark, attached or after one separator (the hour becomes 0 to 23).
        if (isStampSeparator(c.s[c.i]))
            ++c.i;
        if (c.s.size() - c.i != 2)
            return std::nullopt;
        const char a = static_cast<char>(c.s[c.i] | 0x20), m = static_cast<char>(c.s[c.i + 1] | 0x20);
        if ((a != 'a' && a != 'p') || m != 'm' || hour < 1 || hour > 12)
            return std::nullopt;
        hour = (hour % 12) + (a == 'p' ? 12 : 0);
        c.i = c.s.size();
    }
    if (hour > 23)
        return std::nullopt;
    return TimeOfDay{((hour * 60LL + *mi) - zoneMinutes) * 60LL + sec, frac, zoneMinutes * 60};
}

} // namespace

void detail::DateOrderEvidence::add(std::string_view stamp) {
    std::array<int, 3> f{};
    int yearAt = 0, end = 0;
    const std::string text(stamp.substr(0, 64));
    const std::optional<Stamp> s = ParseStamp(stamp);
    const std::optional<long long> second = s && contains(text, ':') ? std::optional(s->second) : std::nullopt;
    if (!contains(text, '/') || std::sscanf(text.c_str(), "%2d/%2d/%n%4d%n", &f[0], &f[1], &yearAt, &f[2], &end) != 3) {
        // A line without its date lies on the date above (or, where its clock passed midnight, on the next).
        lines_ += lines_ > 0 && !(s && s->dated) ? 1 : 0;
        passed_ = passed_ || (lines_ > 0 && second && lastSecond_ && *lastSecond_ - *second > 43200);
        lastSecond_ = lines_ > 0 && second ? second : lastSecond_;
        return;
    }
    // A field that only one order reads: a day of one digit last ("24/3/4"), a first or a second field above 12.
    // (By DateOrder: 2 year first, 1 day first, 0 month first.)
    ahead_[end - yearAt == 1 ? 2 : f[0] > 12 ? 1 : 0] += end - yearAt == 1 || f[0] > 12 || f[1] > 12 ? 1 : 0;
    const bool twoDigits = end - yearAt <= 2;
    if (lines_ > 0 && twoDigits == lastTwoDigits_ && f != last_) {
        fullDays_ += lines_ > 1 && changes_ > 0 ? 1 : 0;
        ++changes_;
        // Midnight passed: the clock comes back by more than half a day (by less, a log may have paused overnight), on
        // this line or one without its date since the last date.
        const bool midnight = passed_ || (second && lastSecond_ && *lastSecond_ - *second > 43200);
        for (std::size_t o = 0; o < 3; ++o) {
            const auto before = slashDay(last_, twoDigits, DateOrder(o)), day = slashDay(f, twoDigits, DateOrder(o));
            dayChanges_[o] += midnight && before && day && *day == *before + 1 ? 1 : 0;
            // (A date that the order does not read ends its way.)
            travel_[o] = before && day && travel_[o] >= 0 ? travel_[o] + std::llabs(*day - *before) : -1;
            net_[o] += before && day ? *day - *before : 0;
        }
    }
    lines_ = lines_ > 0 && f == last_ ? lines_ + 1 : 1;
    std::tie(last_, lastTwoDigits_, lastSecond_, passed_) = std::tuple(f, twoDigits, second, false);
}

std::pair<DateOrder, bool> detail::DateOrderEvidence::decide(DateOrder desktop) const {
    // The order its fields show (of equally many, month first); where they show none, the desktop's reads the dates.
    const auto ahead = std::max_element(ahead_.begin(), ahead_.end());
    const bool open = *ahead == 0;
    const DateOrder fields = open ? desktop : DateOrder(ahead - ahead_.begin());
    // Where half the days or more after the first (which the log may start late in) hold several lines and the clock
    // never passes midnight, the dates, read change by change in the order that reads them all one way (forward, or all
    // backward: a log written newest first) over the shorter span from first to last, show it (every other day, a
    // weekend, monthly readings across a year's end); of equally short, the order above. Else the order in which the
    // date steps one day where the clock passes midnight; of equally many, the order above.
    const auto most = std::max_element(dayChanges_.begin(), dayChanges_.end());
    if (*most > 0 || 2 * (fullDays_ + (lines_ > 1 ? 1 : 0)) < changes_ || changes_ == 0) {
        const DateOrder order =
            *most == 0 || dayChanges_[std::size_t(fields)] == *most ? fields : DateOrder(most - dayChanges_.begin());
        return {order, open && *most == 0 && changes_ > 0};
    }
    // The orders that read every change of date one way, each with its span from the first date to the last (a day of
    // one digit last reads year first only); of one change of date (two runs), forward only.
    // Backward only where no order reads them forward.
    const auto held = [](const auto& s) { return s.has_value(); };
    std::array<std::optional<long long>, 3> spans;
    for (long long way = 1; way >= -1 && std::ranges::none_of(spans, held) && (way > 0 || changes_ > 1); way -= 2)
        for (std::size_t o = 0; o < 3; ++o)
            if (travel_[o] > 0 && net_[o] == way * travel_[o] && (o == 2 || ahead_[2] == 0))
                spans[o] = travel_[o];
    const auto forward = std::ranges::count_if(spans, held);
    // One change of date (two runs) shows an order only where that order alone puts them within a week (a weekend);
    // else the desktop's order reads them where it puts them within a year (a field above 12 may be a two-digit year),
    // and failing that the shorter span.
    const auto week = std::ranges::count_if(spans, [](const auto& s) { return s && *s <= 7; });
    std::size_t best = std::size_t(fields);
    if (changes_ == 1 && forward > 1 && week != 1 && spans[std::size_t(desktop)].value_or(367) <= 366)
        best = std::size_t(desktop), spans = {};
    for (std::size_t o = 0; o < 3; ++o)
        best = spans[o] && (!spans[best] || *spans[o] < *spans[best]) ? o : best;
    // The box names the order read wherever another order also reads every change forward, or the desktop decided.
    return {DateOrder(best), forward > 1 || (open && !spans[best])};
}

bool detail::shortSlashDate(std::string_view text) {
    int a = 0, b = 0, y = 0, n = 0;
    const std::string t(text.substr(0, 16));
    return contains(t, '/') && std::sscanf(t.c_str(), "%2d/%2d/%2d%n", &a, &b, &y, &n) == 3 &&
           std::size_t(n) == text.size() && ParseStamp(t + " 00:00").has_value();
}

bool detail::datedWhereTheDayChanges(const std::vector<LineDate>& lines) {
    std::optional<long long> day;
    long long clock = 0;
    for (const LineDate& line : lines) {
        if (!line.second)
            continue;
        // A line without its date lies on the day above, or on the next where its clock came back (nearestDayTime).
        const long long undated = day ? *day + (nearestDayTime(double(*line.second), double(clock)) >= 86400.0) : 0;
        if (line.day ? day && *line.day != undated &&
                           !(*line.day > *day && (*line.second < clock || *line.day <= undated + 7))
                     : !day)
            return false;
        day = line.day ? *line.day : undated;
        clock = *line.second;
    }
    return day.has_value();
}

std::string Stamp::isoText() const {
    // The clock as written, its zone's offset put back. (25567 days lie between 1900 and 1970.)
    const std::chrono::sys_seconds whole{std::chrono::seconds{(day - 25567) * 86400 + second + zone}};
    const auto midnight = std::chrono::floor<std::chrono::days>(whole);
    const std::chrono::year_month_day date{midnight};
    const long long s = (whole - midnight).count();
    char text[160];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld:%02lld", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()), s / 3600, s / 60 % 60, s % 60);
    return text;
}

double Stamp::dayCount() const { return static_cast<double>(day) + (static_cast<double>(second) + fraction) / 86400.0; }

double SecondsBetween(const Stamp& from, const Stamp& to) {
    // Whole seconds exactly, then the fractions: no day count's rounding comes between.
    const long long whole = (to.day - from.day) * 86400LL + (to.second - from.second);
    return static_cast<double>(whole) + (to.fraction - from.fraction);
}

std::optional<Stamp> ParseStamp(std::string_view text, char decimalMark, const MonthNames* months, DateOrder order) {
    Cursor c{text};
    const std::optional<DateRead> date = parseDate(c, months, order);
    if (date && c.atEnd())
        return Stamp{date->day, 0, 0.0, true};
    // The ISO form joins its date and time by "T"; any form may join them by one separator.
    if (date && !isStampSeparator(text[c.i]) && !(text[c.i] == 'T' && date->iso))
        return std::nullopt;
    c.i += date ? 1 : 0;
    const std::optional<TimeOfDay> t = parseTimeToEnd(c, decimalMark, date.has_value());
    if (!t)
        return std::nullopt;
    return Stamp{date ? date->day : 0, t->second, t->fraction, date.has_value(), t->zone};
}

std::optional<double> ParseDateTime(std::string_view text, char decimalMark, const MonthNames* months) {
    const std::optional<Stamp> stamp = ParseStamp(text, decimalMark, months);
    return stamp ? std::optional(stamp->dayCount()) : std::nullopt;
}

} // namespace corvane::StringProcessor
