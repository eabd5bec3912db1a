#pragma once
// Sample times written as other tools write them: exactly, to a fixed number of decimals, to six significant
// digits (C %g, so the number of decimals changes from row to row) or as single-precision floats (their shortest
// decimal, or seven, eight or nine significant digits: the time in the unit written is rounded to a float, then
// printed, or printed with six decimals as C %f prints). A uniform grid of sample times is written in each form that
// rounds it by less than half an interval.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace corvane::test {

struct TimeWriting {
    enum Form { Exact, Decimals, Significant6, FloatShortest, FloatDigits, FloatFixed } form = Exact;
    int places = 0; // decimals for Decimals, significant digits for FloatDigits

    std::string name() const {
        switch (form) {
        case Exact:
            return "exact";
        case Decimals:
            return std::to_string(places) + " decimals";
        case Significant6:
            return "6 significant digits";
        case FloatShortest:
            return "float, shortest decimal";
        case FloatDigits:
            return "float, " + std::to_string(places) + " significant digits";
        case FloatFixed:
            return "float, %f";
        }
        return {};
    }

    std::string operator()(double v) const {
        char text[64];
        switch (form) {
        case Exact:
            std::snprintf(text, sizeof text, "%.17g", v);
            break;
        case Decimals:
            std::snprintf(text, sizeof text, "%.*f", places, v);
            break;
        case Significant6:
            std::snprintf(text, sizeof text, "%g", v);
            break;
        case FloatShortest:
            *std::to_chars(text, text + sizeof text - 1, static_cast<float>(v)).ptr = '\0';
            break;
        case FloatDigits:
            std::snprintf(text, sizeof text, "%.*g", places, static_cast<double>(static_cast<float>(v)));
            break;
        case FloatFixed:
            std::snprintf(text, sizeof text, "%f", static_cast<double>(static_cast<float>(v)));
            break;
        }
        return text;
    }

    // The rounding of this writing at the value v (an upper bound: half a unit of the last digit, a float's
    // spacing there, or both for a float printed to a given number of digits).
    double rounding(double v) const {
        switch (form) {
        case Exact:
            return 0.0;
        case Decimals:
            return 0.5 * std::pow(10.0, -places);
        case Significant6:
            return v == 0.0 ? 0.0 : 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(v))) - 5);
        case FloatShortest:
            return std::fabs(v) * 1.2e-7;
        case FloatDigits:
            return std::fabs(v) * 1.2e-7 +
                   (v == 0.0 ? 0.0 : 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(v))) - (places - 1)));
        case FloatFixed:
            return std::fabs(v) * 1.2e-7 + 5e-7;
        }
        return 0.0;
    }
};

// The writings of times spaced `interval` apart (in the unit written) that round them by less than half an
// interval: exact; to the fewest decimals whose unit lies under the interval and to one and two decimals more;
// six significant digits; floats to their shortest decimal and to 7, 8 and 9 significant digits. Whole numbers show no
// rounding of their own (a "2.0" reads as 2), so the fewest decimals written are one.
inline std::vector<TimeWriting> writingsUnder(double interval) {
    int places = 1;
    while (std::pow(10.0, -places) >= interval)
        ++places;
    std::vector<TimeWriting> w{{TimeWriting::Exact, 0}};
    for (int p = places; p <= places + 2; ++p)
        w.push_back({TimeWriting::Decimals, p});
    w.push_back({TimeWriting::Significant6, 0});
    w.push_back({TimeWriting::FloatShortest, 0});
    for (int digits : {7, 8, 9})
        w.push_back({TimeWriting::FloatDigits, digits});
    return w;
}

// Sample intervals in seconds, a few per decade from 0.1 to 10 s, chosen so that the writings above round by up
// to almost half an interval (0.4 s and 4 s in hours to 4 and 3 decimals: 0.45 of an interval).
inline const std::vector<double> kSampleIntervals{0.1, 0.15, 0.4, 1.0, 2.5, 4.0, 10.0};

struct TimeUnit {
    const char* name;
    double seconds; // per unit
};
inline const std::vector<TimeUnit> kTimeUnits{{"seconds", 1.0}, {"minutes", 60.0}, {"hours", 3600.0}};

} // namespace corvane::test
