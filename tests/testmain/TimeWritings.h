#pragma once
// Sample times written as other tools write them: exactly, to a fixed number of decimals, to six significant
// digits (C %g, so the number of decimals changes from row to row) or as single-precision floats (their shortest
// decimal, or nine significant digits). A uniform grid of sample times is written in each form that rounds it by
// less than half an interval.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace corvane::test {

struct TimeWriting {
    enum Form { Exact, Decimals, Significant6, FloatShortest, Float9Digits } form = Exact;
    int places = 0; // for Decimals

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
        case Float9Digits:
            return "float, 9 significant digits";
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
        case Float9Digits:
            std::snprintf(text, sizeof text, "%.9g", static_cast<double>(static_cast<float>(v)));
            break;
        }
        return text;
    }

    // The rounding of this writing at the value v (an upper bound: half a unit of the last digit, or a float's
    // spacing there).
    double rounding(double v) const {
        switch (form) {
        case Exact:
            return 0.0;
        case Decimals:
            return 0.5 * std::pow(10.0, -places);
        case Significant6:
            return v == 0.0 ? 0.0 : 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(v))) - 5);
        case FloatShortest:
        case Float9Digits:
            return std::fabs(v) * 1.2e-7;
        }
        return 0.0;
    }
};

// The writings of times spaced `interval` apart (in the unit written) that round them by less than half an
// interval: exact; to the fewest decimals whose unit lies under the interval and to one and two decimals more;
// six significant digits; floats. Whole numbers show no rounding of their own (a "2.0" reads as 2), so the
// fewest decimals written are one.
inline std::vector<TimeWriting> writingsUnder(double interval) {
    int places = 1;
    while (std::pow(10.0, -places) >= interval)
        ++places;
    std::vector<TimeWriting> w{{TimeWriting::Exact, 0}};
    for (int p = places; p <= places + 2; ++p)
        w.push_back({TimeWriting::Decimals, p});
    w.push_back({TimeWriting::Significant6, 0});
    w.push_back({TimeWriting::FloatShortest, 0});
    w.push_back({TimeWriting::Float9Digits, 0});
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
