// Tester probe. EvenGridsAreEven passes: even grids written as floats (shortest, 7, 8, 9 digits) in seconds,
// minutes, hours and days, from 0.05 s to 60 s, starting at 0 or offset, 30 to 5000 rows, are all uniform.
// JitteredRecordsStayUneven is a FAILING REPRODUCTION (64 of 2016 cases, the same count before the float-rounding
// change): a grid of whole numbers or one decimal with some times moved by 0.1 or 0.2 of an interval
// ("0 1 2 3 4 5.1 6 ..." for 1 s samples) is taken as uniform, because a time without decimals takes the rounding
// of the next time that shows one and "5" is read as 4.95..5.05.
#include "EngineHarness.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

using namespace corvane::fittest;

namespace {
double writeAs(double v, int digits) {
    char text[64];
    if (digits == 0)
        *std::to_chars(text, text + sizeof text - 1, static_cast<float>(v)).ptr = '\0';
    else
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(static_cast<float>(v)));
    return std::strtod(text, nullptr);
}
int run(double start, double interval, double perUnit, int rows, int digits, double jitter, int every) {
    std::vector<double> t, co, pv;
    for (int k = 0; k < rows; ++k) {
        double s = start + k * interval + (every && k % every == every / 2 ? jitter * interval : 0.0);
        t.push_back(writeAs(s / perUnit, digits));
        co.push_back(k < 20 ? 50.0 : 60.0);
        pv.push_back(30.0 + k);
    }
    auto e = engineWith(columns(t, co, pv), 2);
    if (!e->st.DataValid)
        return -1;
    return e->st.NonUniform;
}
} // namespace

TEST(FloatTimesProbe, EvenGridsAreEven) {
    int fails = 0, total = 0;
    for (double perUnit : {1.0, 60.0, 3600.0, 86400.0})
        for (double interval :
             {0.05, 0.1, 0.2, 0.25, 0.3, 0.5, 0.7, 1.0, 1.5, 2.0, 3.0, 5.0, 6.0, 7.0, 15.0, 30.0, 60.0})
            for (double start : {0.0, 0.5 * interval, 7.0 * interval, 600.0, 3600.0, 36000.0})
                for (int rows : {30, 300, 1000, 5000})
                    for (int digits : {0, 7, 8, 9}) {
                        // only writings that round by less than half an interval at the last time
                        const double last = (start + (rows - 1) * interval) / perUnit;
                        const double ulp = std::nextafter(static_cast<float>(last), 1e30f) - static_cast<float>(last);
                        double printed =
                            digits ? 0.5 * std::pow(10.0, std::floor(std::log10(last)) - (digits - 1)) : 0.0;
                        if ((ulp + printed) * perUnit > 0.45 * interval)
                            continue;
                        ++total;
                        const int r = run(start, interval, perUnit, rows, digits, 0.0, 0);
                        if (r != 0) {
                            ++fails;
                            if (fails < 100000)
                                ADD_FAILURE()
                                    << "uneven: unit " << perUnit << " s, interval " << interval << " s, start "
                                    << start << " s, rows " << rows << ", digits " << digits << " -> " << r;
                        }
                    }
    std::printf("even grids: %d of %d taken as uneven\n", fails, total);
}

TEST(FloatTimesProbe, JitteredRecordsStayUneven) {
    int fails = 0, total = 0;
    for (double perUnit : {1.0, 60.0, 3600.0})
        for (double interval : {0.1, 0.5, 1.0, 2.0, 5.0, 10.0, 60.0})
            for (int rows : {300, 1000})
                for (int digits : {0, 7, 8, 9})
                    for (double jitter : {0.1, 0.2, 0.3, -0.3})
                        for (int every : {2, 7, 10}) {
                            const double last = (rows - 1) * interval / perUnit;
                            const double ulp =
                                std::nextafter(static_cast<float>(last), 1e30f) - static_cast<float>(last);
                            double printed =
                                digits ? 0.5 * std::pow(10.0, std::floor(std::log10(last)) - (digits - 1)) : 0.0;
                            // only where the writing rounds far less than the jitter
                            if ((ulp + printed) * perUnit > 0.25 * std::fabs(jitter) * interval)
                                continue;
                            ++total;
                            const int r = run(0.0, interval, perUnit, rows, digits, jitter, every);
                            if (r != 1) {
                                ++fails;
                                if (fails < 100000)
                                    ADD_FAILURE() << "even: unit " << perUnit << " s, interval " << interval
                                                  << " s, rows " << rows << ", digits " << digits << ", jitter "
                                                  << jitter << " every " << every << " -> " << r;
                            }
                        }
    std::printf("jittered: %d of %d taken as even\n", fails, total);
}
