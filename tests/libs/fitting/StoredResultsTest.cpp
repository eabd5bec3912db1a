// Every result of the whole two-start fit, bit for bit, against results stored from the straightforward
// evaluation (one sample at a time, every response track integrated on its own, every gain-search evaluation
// integrating the perturbed tracks too). The fast evaluation must change no bit: not the parameters, the
// objectives, the statuses, the number of iterations nor the model curves. Cases: every model form, the
// benchmark's step tests, noise, uneven sampling, and degenerate data and starts (no response, no input move,
// a lag far below the sample interval, a start that diverges, fits one after another in one library).
#include "Analytic.h"
#include "CorvToolsFixture.h"
#include "TimeWritings.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace corvane::fittest;
using corvane::fitdriver::DesignArray;
using corvane::fitdriver::PairOutcome;
using corvane::fitdriver::runFitPair;

namespace {

// FNV-1a over the bit patterns of the values.
struct Digest {
    std::uint64_t h = 1469598103934665603ull;
    void add(double v) {
        unsigned char b[sizeof v];
        std::memcpy(b, &v, sizeof v);
        for (unsigned char c : b) {
            h ^= c;
            h *= 1099511628211ull;
        }
    }
};

void addOutcome(Digest& d, const PairOutcome& r, const DesignArray& data) {
    for (double v : r.params)
        d.add(v);
    for (double v : r.out4)
        d.add(v);
    for (double v : {r.a, r.b, r.guessOut1, r.guessOut2, r.fit1.status, r.fit1.done, r.fit2.status, r.fit2.done,
                     static_cast<double>(r.fit1.calls), static_cast<double>(r.fit2.calls)})
        d.add(v);
    for (int row = 1; row <= data.rows; ++row) {
        d.add(data.at(row, 4));
        d.add(data.at(row, 5));
    }
}

struct StoredCase {
    const char* name;
    ModelSpec truth;
    int rows;
    double dt;
    int stepAt;
    double noiseAmplitude;
    std::uint64_t digest;
};

} // namespace

TEST_F(CorvToolsTest, TwoStartFitsKeepEveryBitOfTheStoredResults) {
    const StoredCase cases[] = {
        {"first order", {1, 2.0, 20.0, 0, 0, 0}, 300, 1.0, 20, 0.0, 0x6fb5d859312963b4ull},
        {"FOPDT", {2, 2.0, 20.0, 0, 0, 3.4}, 300, 1.0, 20, 0.0, 0x4037fb104d872e4dull},
        {"integrating with lag", {3, 0.05, 15.0, 0, 0, 0}, 300, 1.0, 20, 0.0, 0xd57523b1cee681a5ull},
        {"integrating with lag and dead time", {4, 0.05, 15.0, 0, 0, 2.6}, 300, 1.0, 20, 0.0, 0x12fb3bdc9b4f733cull},
        {"second order", {5, 1.5, 30.0, 10.0, 0, 0}, 300, 1.0, 20, 0.0, 0xd31706d62a2cffa1ull},
        {"SOPDT", {6, 1.5, 30.0, 10.0, 0, 4.3}, 300, 1.0, 20, 0.0, 0xb41c5b898c3e7357ull},
        {"lead-lag", {7, 1.5, 40.0, 15.0, 5.0, 0}, 300, 1.0, 20, 0.0, 0x631f2a26524f0d3eull},
        {"lead-lag with dead time", {8, 1.5, 40.0, 15.0, 5.0, 3.7}, 600, 0.5, 40, 0.0, 0xe0b96ff33d2d5e9ull},
        {"underdamped", {9, 1.2, 15.0, 0.3, 0, 0}, 300, 1.0, 20, 0.0, 0x4af0d4f4cf34a18bull},
        {"underdamped with dead time", {10, 1.2, 15.0, 0.3, 0, 2.2}, 300, 1.0, 20, 0.0, 0xc87bc23f896e1f12ull},
        {"integrating", {11, 0.5, 10.0, 0, 0, 0}, 300, 1.0, 20, 0.0, 0x27322bd9def27fcbull},
        {"integrating with dead time", {12, 0.5, 10.0, 0, 0, 3.3}, 300, 1.0, 20, 0.0, 0xfca9ef1ac5c0c2d6ull},
        // The benchmark's two-start fits.
        {"FOPDT, 600 rows", {2, 2.0, 24.0, 0, 0, 3.4}, 600, 1.0, 60, 0.0, 0xec41d543c6965180ull},
        {"FOPDT, 5000 rows", {2, 2.0, 200.0, 0, 0, 3.4}, 5000, 1.0, 500, 0.0, 0x3687e71cea178ed2ull},
        {"SOPDT, 600 rows", {6, 2.0, 18.0, 6.0, 0, 3.4}, 600, 1.0, 60, 0.0, 0x3d1703ac6b73cdf4ull},
        {"SOPDT, 5000 rows", {6, 2.0, 150.0, 50.0, 0, 3.4}, 5000, 1.0, 500, 0.0, 0x8d9d1c4d7377c1fdull},
        // Noise of a tenth of the response.
        {"FOPDT, noisy", {2, 2.0, 20.0, 0, 0, 3.4}, 400, 1.0, 20, 2.0, 0x49d14e96f8a7aad3ull},
        {"SOPDT, noisy", {6, 1.5, 30.0, 10.0, 0, 4.3}, 400, 1.0, 20, 1.5, 0x60dc4bedb3316428ull},
        {"lead-lag with dead time, noisy", {8, 1.5, 40.0, 15.0, 5.0, 3.7}, 400, 1.0, 20, 1.5, 0x764aae16ac4c2ab8ull},
        {"underdamped with dead time, noisy", {10, 1.2, 15.0, 0.3, 0, 2.2}, 400, 1.0, 20, 1.2, 0x45ced880307f6f83ull},
        // Degenerate: a response far faster than the samples (the sub-step cap binds), a dead time of most of
        // the record, a PV that does not move, a step at the last sample.
        {"lag far below the sample interval", {2, 2.0, 0.004, 0, 0, 0}, 200, 10.0, 20, 0.0, 0xe2c5f9e0c19a2bcaull},
        {"dead time of most of the record", {6, 1.5, 3.0, 1.0, 0, 150.0}, 200, 1.0, 5, 0.0, 0x5e24f47797145723ull},
        {"no response", {2, 0.0, 20.0, 0, 0, 3.4}, 200, 1.0, 20, 0.0, 0xce50df7a46b5497aull},
        {"no response, second order", {6, 0.0, 20.0, 5.0, 0, 3.4}, 200, 1.0, 20, 0.0, 0xce50df7a46b5497aull},
        {"step at the last sample", {8, 1.5, 40.0, 15.0, 5.0, 3.7}, 100, 1.0, 98, 0.0, 0xce849de1b982df7aull},
    };
    const bool print = std::getenv("CORVANE_PRINT_DIGESTS") != nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DesignArray data =
            stepTest(c.truth, c.rows, c.dt, c.stepAt, 50.0, 60.0, 100.0, 0.0,
                     c.noiseAmplitude > 0.0 ? uniformNoise(c.rows, c.noiseAmplitude) : std::vector<double>{});
        const PairOutcome r = runFitPair(api, data, c.truth.code);
        Digest d;
        addOutcome(d, r, data);
        if (print)
            std::printf("%s: 0x%" PRIx64 "ull\n", c.name, d.h);
        EXPECT_EQ(d.h, c.digest);
    }
}

// Fits one after another in one library: a computed fit, then refits from the user's own values, one of them a
// start whose response diverges (a negative lag), so the evaluation meets the response cap with whatever the
// earlier fits left in the response tracks; then a computed fit of another form on other data.
TEST_F(CorvToolsTest, FitsOneAfterAnotherKeepEveryBitOfTheStoredResults) {
    const bool print = std::getenv("CORVANE_PRINT_DIGESTS") != nullptr;
    Digest d;
    DesignArray fopdt = stepTest({2, 2.0, 20.0, 0, 0, 3.4}, 300, 1.0, 20);
    addOutcome(d, runFitPair(api, fopdt, 2), fopdt);
    const std::array<double, 5> diverging{0.5, -0.01, 0.0, 0.0, 2.0};
    addOutcome(d, runFitPair(api, fopdt, 2, &diverging), fopdt);
    const std::array<double, 5> diverging2{0.5, -0.01, -0.02, 0.0, 2.0};
    addOutcome(d, runFitPair(api, fopdt, 6, &diverging2), fopdt);
    DesignArray sopdt = stepTest({6, 1.5, 30.0, 10.0, 0, 4.3}, 300, 1.0, 20);
    addOutcome(d, runFitPair(api, sopdt, 6), sopdt);
    addOutcome(d, runFitPair(api, sopdt, 2, &diverging), sopdt);
    addOutcome(d, runFitPair(api, fopdt, 1), fopdt);
    if (print)
        std::printf("sequence: 0x%" PRIx64 "ull\n", d.h);
    EXPECT_EQ(d.h, 0xf2fe978b12d2b46ull);
}

// Records whose spacing really varies (a sample missing, a change of rate, every fifth row 0.6 of a sample late
// and early in turn), their times written exactly in seconds, to three decimals of minutes, to six significant
// digits of minutes and as single-precision floats of hours: they are resampled, every bit of the fit as stored.
TEST_F(CorvToolsTest, UnevenRecordsInAnyWritingKeepEveryBitOfTheStoredResults) {
    using corvane::test::TimeWriting;
    struct Writing {
        const char* name;
        TimeWriting writing;
        double seconds; // per unit written
    };
    const Writing writings[] = {
        {"seconds", {TimeWriting::Exact, 0}, 1.0},
        {"minutes to 3 decimals", {TimeWriting::Decimals, 3}, 60.0},
        {"minutes to 6 significant digits", {TimeWriting::Significant6, 0}, 60.0},
        {"hours as floats", {TimeWriting::FloatShortest, 0}, 3600.0},
    };
    enum Record { MissingSample, RateChange, Jitter };
    const ModelSpec models[] = {{2, 1.5, 16.0, 0, 0, 6.4}, {6, 1.5, 12.0, 5.0, 0, 6.4}};
    const std::uint64_t stored[2][3][4] = {
        {{0x8b7ae746e67b831aull, 0x525ca40b6028bbd0ull, 0x84108544d282b326ull, 0x275a1b0341764664ull},
         {0xfb67cfe779fa09d5ull, 0x76dba7dc6b05e5f4ull, 0x84717706331279fdull, 0xfc02a2aec302eafeull},
         {0x2c3f434f5b7a8580ull, 0x14dfc0856d2921cfull, 0x3aa6a0c97185afb0ull, 0xfb671bf15fab4e0dull}},
        {{0x3317d2ee5480eab7ull, 0xc766b67c8b6022abull, 0xe049a38798aa3e7bull, 0x87d71a4e10d57d47ull},
         {0xa8dcf6ff99b9c724ull, 0x70bd6d731ab7e25eull, 0x79bf142a0263c9adull, 0x61b61275fd548db0ull},
         {0xa581562c6ea5312full, 0x384c8023b6dfddc3ull, 0x49b6a7b5f8caf9e3ull, 0xbe228084643483dfull}},
    };
    const bool print = std::getenv("CORVANE_PRINT_DIGESTS") != nullptr;
    for (int m = 0; m < 2; ++m)
        for (int r : {MissingSample, RateChange, Jitter})
            for (int w = 0; w < 4; ++w) {
                SCOPED_TRACE(std::to_string(models[m].code) + ", record " + std::to_string(r) + ", " +
                             writings[w].name);
                std::vector<double> t, co;
                for (int k = 0; k < 300; ++k) {
                    if (r == MissingSample && k == 150)
                        continue;
                    double seconds = k;
                    if (r == RateChange && k > 150)
                        seconds += 0.5 * (k - 150);
                    if (r == Jitter && k % 10 == 5)
                        seconds += 0.6;
                    if (r == Jitter && k % 10 == 0 && k > 0)
                        seconds -= 0.6;
                    t.push_back(seconds);
                    co.push_back(k < 20 ? 50.0 : 60.0);
                }
                DesignArray data = testOnTimes(models[m], t, co);
                for (int row = 1; row <= data.rows; ++row)
                    data.at(row, 1) = std::strtod(
                        writings[w].writing(t[static_cast<std::size_t>(row - 1)] / writings[w].seconds).c_str(),
                        nullptr);
                const PairOutcome out = runFitPair(api, data, models[m].code);
                Digest d;
                addOutcome(d, out, data);
                if (print)
                    std::printf("%d %d %d: 0x%" PRIx64 "ull\n", m, r, w, d.h);
                EXPECT_EQ(d.h, stored[m][r][w]);
            }
}
