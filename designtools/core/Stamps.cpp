// Date/time stamps: the forms a stamp is read in, and the seconds between two stamps.
#include "TextReading.h"

namespace corvane::StringProcessor {

using namespace detail;

namespace {

// Days from 1 January 1900 to the given date (proleptic Gregorian calendar).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 693901; // 693901: 1 January 1900 from 1 March 0000
}

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// A cursor over a stamp's text.
struct Cursor {
    std::string_view s;
    std::size_t i = 0;
    bool atEnd() const { return i >= s.size(); }
    bool peek(char c) const { return i < s.size() && s[i] == c; }
    bool take(char c) {
        if (!peek(c))
            return false;
        ++i;
        return true;
    }
    // Between minDigits and maxDigits decimal digits.
    std::optional<int> digits(int minDigits, int maxDigits) {
        int n = 0, v = 0;
        while (n < maxDigits && i < s.size() && s[i] >= '0' && s[i] <= '9') {
            v = v * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        if (n < minDigits)
            return std::nullopt;
        return v;
    }
};

// A date's days from 1 January 1900; none before 1900 or for a day the month does not have.
std::optional<long long> dayOf(int y, int m, int d) {
    if (y < 1900 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m))
        return std::nullopt;
    return daysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
}

std::optional<long long> parseDate(Cursor& c) {
    const std::size_t start = c.i;
    // D.M.YYYY or D.M.YY: no number has two points, so a file from any desktop reads so.
    if (auto d = c.digits(1, 2); d && c.take('.')) {
        auto m = c.digits(1, 2);
        if (m && c.take('.')) {
            const std::size_t yearStart = c.i;
            auto y = c.digits(2, 4);
            const std::size_t yearDigits = c.i - yearStart;
            if (y && yearDigits == 2)
                *y += *y < 30 ? 2000 : 1900;
            if (y && yearDigits != 3)
                if (auto day = dayOf(*y, *m, *d))
                    return day;
        }
    }
    c.i = start;
    // M/D/YYYY
    if (auto m = c.digits(1, 2); m && c.take('/')) {
        auto d = c.digits(1, 2);
        if (d && c.take('/')) {
            auto y = c.digits(4, 4);
            if (y)
                if (auto day = dayOf(*y, *m, *d))
                    return day;
        }
        c.i = start;
        return std::nullopt;
    }
    c.i = start;
    // YYYY-MM-DD
    if (auto y = c.digits(4, 4); y && c.take('-')) {
        auto m = c.digits(1, 2);
        if (m && c.take('-')) {
            auto d = c.digits(1, 2);
            if (d)
                if (auto day = dayOf(*y, *m, *d))
                    return day;
        }
    }
    c.i = start;
    return std::nullopt;
}

// A zone at the end of a stamp: "Z", or "+hh:mm", "-hh:mm", "+hhmm", "-hhmm"; its offset from UTC in minutes.
std::optional<int> parseZoneToEnd(Cursor& c) {
    if (c.take('Z'))
        return c.atEnd() ? std::optional(0) : std::nullopt;
    const int sign = c.take('+') ? 1 : c.take('-') ? -1 : 0;
    if (sign == 0)
        return std::nullopt;
    const auto hh = c.digits(2, 2);
    c.take(':');
    const auto mm = c.digits(2, 2);
    if (!hh || !mm || *hh > 23 || *mm > 59 || !c.atEnd())
        return std::nullopt;
    return sign * (*hh * 60 + *mm);
}

// A time of day: its whole seconds and the written fraction of a second.
struct TimeOfDay {
    long long second = 0;
    double fraction = 0.0;
};

// The time of day up to the end of the text. After a date the time may end in a zone, whose offset is taken off
// (the seconds then lie below 0 or from a day on when the UTC time falls on another day). The fraction of a second
// follows a "." or, where the text's decimal mark is ",", a "," ("10.03.2026 08:59:00,250", as spreadsheets
// with a decimal comma write it).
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
            const std::size_t from = c.i;
            if (!c.digits(1, 9))
                return std::nullopt;
            const std::string_view f = c.s.substr(from, c.i - from);
            // The digits as one whole number over a power of ten: the nearest double to the written fraction.
            long long digits = 0, scale = 1;
            for (char ch : f) {
                digits = digits * 10 + (ch - '0');
                scale *= 10;
            }
            frac = static_cast<double>(digits) / static_cast<double>(scale);
        }
    }
    int hour = *h;
    int zoneMinutes = 0;
    if (afterDate && (c.peek('Z') || c.peek('+') || c.peek('-'))) {
        const auto zone = parseZoneToEnd(c);
        if (!zone || hour > 23)
            return std::nullopt;
        zoneMinutes = *zone;
    } else if (!c.atEnd()) {
        // An AM/PM mark, attached or after one separator.
        if (isStampSeparator(c.s[c.i]))
            ++c.i;
        if (c.s.size() - c.i != 2)
            return std::nullopt;
        const char a = static_cast<char>(c.s[c.i] | 0x20), m = static_cast<char>(c.s[c.i + 1] | 0x20);
        if ((a != 'a' && a != 'p') || m != 'm' || hour < 1 || hour > 12)
            return std::nullopt;
        hour = (hour % 12) + (a == 'p' ? 12 : 0);
        c.i = c.s.size();
    } else if (hour > 23) {
        return std::nullopt;
    }
    return TimeOfDay{((hour * 60LL + *mi) - zoneMinutes) * 60LL + sec, frac};
}

} // namespace

double Stamp::dayCount() const { return static_cast<double>(day) + (static_cast<double>(second) + fraction) / 86400.0; }

double SecondsBetween(const Stamp& from, const Stamp& to) {
    // Whole seconds exactly, then the fractions: no day count's rounding comes between.
    const long long whole = (to.day - from.day) * 86400LL + (to.second - from.second);
    return static_cast<double>(whole) + (to.fraction - from.fraction);
}

std::optional<Stamp> ParseStamp(std::string_view text, char decimalMark) {
    Cursor c{text};
    if (auto day = parseDate(c)) {
        Stamp stamp;
        stamp.day = *day;
        stamp.dated = true;
        if (c.atEnd())
            return stamp;
        // The ISO form joins its date and time by "T"; any form may join them by one separator.
        const bool isoJoin = text[c.i] == 'T' && text[4] == '-';
        if (!isStampSeparator(text[c.i]) && !isoJoin)
            return std::nullopt;
        ++c.i;
        auto t = parseTimeToEnd(c, decimalMark, true);
        if (!t)
            return std::nullopt;
        stamp.second = t->second;
        stamp.fraction = t->fraction;
        return stamp;
    }
    auto t = parseTimeToEnd(c, decimalMark);
    if (!t)
        return std::nullopt;
    return Stamp{0, t->second, t->fraction, false};
}

std::optional<double> ParseDateTime(std::string_view text, char decimalMark) {
    const std::optional<Stamp> stamp = ParseStamp(text, decimalMark);
    if (!stamp)
        return std::nullopt;
    return stamp->dayCount();
}

} // namespace corvane::StringProcessor
