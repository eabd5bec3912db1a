// Starting parameters of a fit: the user's own values, or values built from the data by fitting simpler
// forms first (a gain search, first-order fits from three starting time constants, a first-order-plus-dead-
// time fit, trial fits of the second-order and lead forms). Fit 2 starts elsewhere than fit 1 so that the two
// results tell whether both reach the same minimum.
#include "Convert.h"
#include "FitEngine.h"

#include <cmath>
#include <cstring>

namespace corvane::fitting {

namespace {
constexpr double kGolden1 = static_cast<double>(0.381966f); // 0.3819660246372223
constexpr double kGolden2 = static_cast<double>(0.618034f); // 0.6180340051651001
constexpr int kGoldenMaxSteps = 501;
constexpr double kPreliminaryTol = 0.001;
} // namespace

void FitEngine::setCodeSettings(int code) {
    st.ModelCode = code;
    st.ModelFamily = codeInfo(code).family;
    st.ModelParamCount = codeInfo(code).paramCount;
    st.ParamSlots = codeInfo(code).slotCount;
    st.FitCount = st.ModelParamCount;
    buildFitList(code);
}

// The user's model settings, to which every switch to an auxiliary form returns.
void FitEngine::saveSettings() {
    guess.SavedCode = st.ModelCode;
    guess.SavedFamily = st.ModelFamily;
    guess.SavedParamCount = st.ModelParamCount;
    guess.SavedSlots = st.ParamSlots;
}

void FitEngine::switchTo(int code) { setCodeSettings(code); }

void FitEngine::switchBack() {
    st.ModelCode = guess.SavedCode;
    st.ModelFamily = guess.SavedFamily;
    st.ModelParamCount = guess.SavedParamCount;
    st.ParamSlots = guess.SavedSlots;
    st.FitCount = st.ModelParamCount;
    buildFitList(st.ModelCode);
}

void FitEngine::setBracket(double lower, double interior, double upper) {
    // Engineering gains into the normalised units of the fit.
    const double r = (st.COMax - st.COMin) / (st.PVMax - st.PVMin);
    st.GainBracket(1) = lower * r;
    st.GainBracket(2) = interior * r;
    st.GainBracket(3) = upper * r;
}

void FitEngine::INITGUE(double* FitParams, double* Out, const double* Flag) {
    if (!fitReady()) {
        *Out = 1.0;
        return;
    }
    const int c = st.ModelCode;
    if (Fix<int>(*Flag).value_or(0) == 1) {
        for (int s = 1; s <= 5; ++s) {
            st.ParamTable(s, c) = FitParams[s + 3];
            if (c == 6)
                st.ParamTable(s, 5) = FitParams[s + 3];
        }
        return;
    }
    computedGuesses();
    *Out = static_cast<double>(st.FitFailed);
    CopyParamsOut(FitParams);
}

void FitEngine::computedGuesses() {
    auto& P = st.ParamTable;
    const double keptTol = st.ConvTol;
    st.ConvTol = kPreliminaryTol;
    saveSettings();
    const int code = st.ModelCode;
    const bool fit1 = st.FitNumber == 1;
    const double SS = st.SampleScale;

    if (P(1, 1) != 0.0 && code > 1) {
        P(4, 1) = P(1, 1);
        P(5, 1) = P(2, 1);
    }
    if (fit1)
        RankTimeStarts(guess.TStart1, guess.TStart2);
    double s1, s2;
    if (fit1) {
        s1 = static_cast<double>(0.55f);
        s2 = static_cast<double>(0.45f);
        P(2, 1) = guess.TStart1;
    } else {
        s1 = static_cast<double>(0.95f);
        s2 = static_cast<double>(0.05f);
        P(2, 1) = guess.TStart2;
    }

    bool secondOrderStage = true;
    if (!(fit1 == false && code >= 5 && code <= 10)) {
        if (code == 11 || code == 12) {
            integratingPreFit(11);
            secondOrderStage = false;
        } else if (code == 3 || code == 4) {
            integratingPreFit(3);
            secondOrderStage = false;
        } else {
            switchTo(1);
            st.StepSize = SS / 2.0;
            st.SubSteps = 2;
            setBracket(-1500.0, -1100.0, 1500.0);
            GoldenGainSearch();
            FitToConvergence();
            switchBack();
            if (code == 2) {
                P(1, 2) = P(1, 1);
                P(2, 2) = P(2, 1);
                P(5, 2) = 1.0;
            }
        }
    }

    if (secondOrderStage) {
        if (code == 5 || code == 6) {
            switchTo(5);
            if (fit1) {
                guess.K0 = P(1, 1);
                guess.T0 = P(2, 1);
            }
            double span = guess.T0;
            if (guess.T0 <= 2.0 * SS || guess.T0 >= 10.0 * SS) {
                if (fit1)
                    spanTrialsSideBySide(guess.K0, guess.T0);
                span = ChooseSecondOrderSpan(guess.K0, guess.T0, s1, s2);
            }
            switchBack();
            P(1, code) = guess.K0;
            P(2, code) = s1 * span;
            P(3, code) = s2 * span;
            if (code == 6)
                P(5, 6) = 1.0;
        } else if (code == 7 || code == 8) {
            if (fit1)
                firstOrderDeadTimePreFit();
            switchTo(code);
            FitLeadTrials(guess.Kf, guess.Tf);
            switchBack();
        } else if (code == 9 || code == 10) {
            if (fit1)
                firstOrderDeadTimePreFit();
            P(1, code) = guess.Kf;
            P(2, code) = 10.0 * guess.Tf;
            P(3, code) = fit1 ? 0.01 : 0.5;
            if (code == 10)
                P(5, 10) = guess.TDf;
        }
    }

    // The first-order slots get back what they held before, or are cleared.
    if (P(4, 1) != 0.0 && code >= 2) {
        P(1, 1) = P(4, 1);
        P(2, 1) = P(5, 1);
    } else if (P(4, 1) == 0.0 && code > 1) {
        P(1, 1) = 0.0;
        P(2, 1) = 0.0;
    }
    st.ConvTol = keptTol;
}

// Gain-only pre-fit of the integrating forms on their form without dead time (aux 11 or 3).
void FitEngine::integratingPreFit(int aux) {
    auto& P = st.ParamTable;
    const int code = st.ModelCode;
    const bool withDeadTime = code == aux + 1;
    if (withDeadTime) {
        P(5, aux) = P(1, aux);
        P(6, aux) = P(2, aux);
    }
    switchTo(aux);
    st.StepSize = st.SampleScale / 2.0;
    st.SubSteps = 2;
    P(2, aux) = P(2, 1);
    setBracket(-150.0, -110.0, 150.0);
    GoldenGainSearch();
    switchBack();
    P(1, code) = P(1, aux);
    P(2, code) = P(2, aux);
    if (withDeadTime) {
        P(5, code) = 1.0;
        P(1, aux) = P(5, aux);
        P(2, aux) = P(6, aux);
    }
}

// First-order-plus-dead-time pre-fit of the lead and underdamped forms: gives Kf, Tf and TDf and leaves the
// slots of code 2 as they were.
void FitEngine::firstOrderDeadTimePreFit() {
    auto& P = st.ParamTable;
    switchTo(2);
    P(3, 2) = P(1, 2);
    P(4, 2) = P(2, 2);
    P(6, 2) = P(5, 2);
    P(1, 2) = P(1, 1);
    P(2, 2) = P(2, 1);
    P(5, 2) = 1.0;
    FitToConvergence();
    guess.Kf = P(1, 2);
    guess.Tf = P(2, 2);
    guess.TDf = P(5, 2);
    P(1, 2) = P(3, 2);
    P(2, 2) = P(4, 2);
    P(5, 2) = P(6, 2);
    switchBack();
}

namespace {

// A golden-section search on the gain, step by step: it asks for the objective at one or two gains (the first
// two are independent) and takes the values back, in the order of the search done in one piece.
class GoldenSearch {
  public:
    GoldenSearch(double lower, double interior, double upper) : x0_(lower), x3_(upper) {
        const double b = interior;
        if (std::fabs(x3_ - b) > std::fabs(b - x0_)) {
            x1_ = b;
            x2_ = b + kGolden1 * (x3_ - b);
        } else {
            x2_ = b;
            x1_ = b - kGolden1 * (b - x0_);
        }
    }
    // The gains whose objective the search needs next: 2 at the start, then 1; 0 when it has ended.
    int wants(double* x) const {
        switch (phase_) {
        case Phase::Start:
            x[0] = x1_;
            x[1] = x2_;
            return 2;
        case Phase::Upper:
            x[0] = x2_;
            return 1;
        case Phase::Lower:
            x[0] = x1_;
            return 1;
        case Phase::Done:
            break;
        }
        return 0;
    }
    void take(const double* f) {
        switch (phase_) {
        case Phase::Start:
            f1_ = f[0];
            f2_ = f[1];
            advance();
            return;
        case Phase::Upper:
            f2_ = f[0];
            break;
        case Phase::Lower:
            f1_ = f[0];
            break;
        case Phase::Done:
            return;
        }
        if (++steps_ >= kGoldenMaxSteps)
            phase_ = Phase::Done;
        else
            advance();
    }
    double result() const { return (f2_ <= f1_) ? x2_ : x1_; }
    // The search as it will be after the next take() when its comparison comes out `upper` (f2 < f1). The gains
    // it asks for depend only on the comparisons, so the gains ahead can be evaluated before the values that
    // decide between them are known; the objective values of the copy are not the search's.
    GoldenSearch assuming(bool upper) const {
        GoldenSearch g = *this;
        switch (phase_) {
        case Phase::Start:
            break;
        case Phase::Upper:
        case Phase::Lower:
            if (++g.steps_ >= kGoldenMaxSteps) {
                g.phase_ = Phase::Done;
                return g;
            }
            break;
        case Phase::Done:
            return g;
        }
        g.advanceAs(upper);
        return g;
    }

  private:
    enum class Phase { Start, Upper, Lower, Done };
    void advance() { advanceAs(f2_ < f1_); }
    void advanceAs(bool upper) {
        if (std::fabs(x3_ - x0_) <= kSingle0_001 * (std::fabs(x1_) + std::fabs(x2_))) {
            phase_ = Phase::Done;
        } else if (upper) {
            x0_ = x1_;
            x1_ = x2_;
            x2_ = kGolden2 * x1_ + kGolden1 * x3_;
            f1_ = f2_;
            phase_ = Phase::Upper;
        } else {
            x3_ = x2_;
            x2_ = x1_;
            x1_ = kGolden2 * x2_ + kGolden1 * x0_;
            f2_ = f1_;
            phase_ = Phase::Lower;
        }
    }
    double x0_, x1_ = 0, x2_ = 0, x3_;
    double f1_ = 0, f2_ = 0;
    int steps_ = 0;
    Phase phase_ = Phase::Start;
};

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool sameInputs(const SearchRecord& a, const SearchRecord& b) {
    if (a.code != b.code || a.subSteps != b.subSteps || !sameBits(a.stepSize, b.stepSize))
        return false;
    for (int k = 0; k < 4; ++k)
        if (!sameBits(a.column[k], b.column[k]))
            return false;
    for (int k = 0; k < 3; ++k)
        if (!sameBits(a.bracket[k], b.bracket[k]))
            return false;
    return true;
}

constexpr std::size_t kMaxSearchRecords = 32;

} // namespace

// What a gain search of the present code and settings depends on besides the data.
SearchRecord FitEngine::searchKey() const {
    const int c = st.ModelCode;
    SearchRecord r;
    r.code = c;
    r.subSteps = st.SubSteps;
    r.stepSize = st.StepSize;
    for (int k = 0; k < 4; ++k)
        r.column[k] = st.ParamTable(k + 2, c);
    for (int k = 0; k < 3; ++k)
        r.bracket[k] = st.GainBracket(k + 1);
    return r;
}

const SearchRecord* FitEngine::findSearch(const SearchRecord& key) const {
    for (const auto& r : guess.Searches)
        if (sameInputs(r, key))
            return &r;
    return nullptr;
}

// Everything computed from the data is void once the data change: the owed tracks are settled on the data
// they were owed on, and the searches' records dropped.
void FitEngine::dataChanging() {
    settleOwedTracks();
    guess.Searches.clear();
    forgetFits();
}

namespace {

// A gain evaluated for a search ahead of its steps, with its objective value.
struct Probe {
    double x = 0, f = 0;
    int last = 0;
    int lane = -1;
};

// Adds the gains that the search s asks for now, and those it may ask for in its next `depth` steps, to probes.
void probesAhead(const GoldenSearch& s, int depth, std::vector<Probe>& probes) {
    double x[2];
    const int n = s.wants(x);
    if (n == 0)
        return;
    for (int a = 0; a < n; ++a)
        probes.push_back({x[a]});
    if (depth > 0) {
        probesAhead(s.assuming(true), depth - 1, probes);
        probesAhead(s.assuming(false), depth - 1, probes);
    }
}

const Probe* probeOf(const std::vector<Probe>& probes, double x) {
    for (const auto& p : probes)
        if (sameBits(p.x, x))
            return &p;
    return nullptr;
}

constexpr int kSearchLookAhead = 2; // steps of each search evaluated ahead, both ways

} // namespace

// The searches run side by side: each round evaluates, as lanes of one error-sum pass, the gains each search
// asks for and those it may ask for in its next step whichever way its comparison comes out; then each search
// takes the values of the gains it asks for as long as they were evaluated. The searches see exactly the
// values they would have been given one evaluation at a time; the evaluations not asked for are dropped.
void FitEngine::RunGainSearches(int count, const double* T1s) {
    if (count > 3)
        count = 3;
    const int c = st.ModelCode;
    const auto& P = st.ParamTable;
    std::vector<SearchRecord> records;
    std::vector<GoldenSearch> searches;
    for (int k = 0; k < count; ++k) {
        SearchRecord key = searchKey();
        key.column[0] = T1s[k];
        if (findSearch(key))
            continue;
        records.push_back(key);
        searches.emplace_back(st.GainBracket(1), st.GainBracket(2), st.GainBracket(3));
    }
    const int n = static_cast<int>(searches.size());
    std::vector<Probe> probes[3];
    FormParams q[kMaxLanes];
    double sums[kMaxLanes];
    int lasts[kMaxLanes];
    for (;;) {
        int lanes = 0;
        for (int k = 0; k < n; ++k) {
            auto& mine = probes[k];
            mine.clear();
            probesAhead(searches[static_cast<std::size_t>(k)], kSearchLookAhead, mine);
            for (auto& p : mine) {
                p.lane = lanes;
                q[lanes++] = FormParams{p.x, records[static_cast<std::size_t>(k)].column[0], P(3, c), P(4, c)};
            }
        }
        if (lanes == 0)
            break;
        errorSums(lanes, q, sums, lasts);
        for (int k = 0; k < n; ++k) {
            for (auto& p : probes[k]) {
                p.f = sums[p.lane];
                p.last = lasts[p.lane];
            }
            auto& search = searches[static_cast<std::size_t>(k)];
            auto& r = records[static_cast<std::size_t>(k)];
            for (;;) {
                double x[2], f[2];
                const int asked = search.wants(x);
                const Probe* found[2] = {};
                bool all = asked > 0;
                for (int a = 0; a < asked; ++a) {
                    found[a] = probeOf(probes[k], x[a]);
                    all = all && found[a];
                }
                if (!all)
                    break;
                for (int a = 0; a < asked; ++a) {
                    f[a] = found[a]->f;
                    r.evaluations.push_back({q[found[a]->lane], found[a]->last});
                }
                search.take(f);
            }
        }
    }
    if (guess.Searches.size() + records.size() > kMaxSearchRecords)
        guess.Searches.clear();
    for (int k = 0; k < n; ++k) {
        records[static_cast<std::size_t>(k)].result = searches[static_cast<std::size_t>(k)].result();
        guess.Searches.push_back(std::move(records[static_cast<std::size_t>(k)]));
    }
}

// The search on the gain of the present code within the gain bracket. A search already run with the same
// inputs on the same data gives its result at once; either way every evaluation leaves behind what it left.
void FitEngine::GoldenGainSearch() {
    auto& P = st.ParamTable;
    const int c = st.ModelCode;
    const SearchRecord key = searchKey();
    if (!findSearch(key)) {
        const double T1 = P(2, c);
        RunGainSearches(1, &T1);
    }
    const SearchRecord* r = findSearch(key);
    for (const auto& e : r->evaluations)
        evaluated(e.q, e.last);
    P(1, c) = r->result;
}

void FitEngine::RankTimeStarts(double& TStart1, double& TStart2) {
    const int code = st.ModelCode;
    if (code == 11 || code == 12) {
        TStart1 = 1.0;
        TStart2 = 1.0;
        return;
    }
    const double SS = st.SampleScale;
    const double t[4] = {0.0, 0.5, 10.0 * SS, SS};
    double S[4] = {0.0, 0.0, 0.0, 0.0};
    // The three gain searches depend only on their starting time constant: they run side by side first, and
    // each fit below takes its search's result.
    switchTo(1);
    st.StepSize = SS / 2.0;
    st.SubSteps = 2;
    setBracket(-1500.0, -1100.0, 1500.0);
    RunGainSearches(3, t + 1);
    // The three fits below start from their searches' results: they run side by side first.
    double columns[3][6];
    for (int k = 0; k < 3; ++k) {
        SearchRecord key = searchKey();
        key.column[0] = t[k + 1];
        const SearchRecord* found = findSearch(key);
        for (int j = 0; j < 6; ++j)
            columns[k][j] = st.ParamTable(j + 1, 1);
        columns[k][0] = found ? found->result : 0.0;
        columns[k][1] = t[k + 1];
    }
    fitSideBySide(3, columns);
    switchBack();
    for (int k = 1; k <= 3; ++k) {
        st.ParamTable(2, 1) = t[k];
        switchTo(1);
        st.StepSize = SS / 2.0;
        st.SubSteps = 2;
        setBracket(-1500.0, -1100.0, 1500.0);
        GoldenGainSearch();
        FitToConvergence();
        switchBack();
        S[k] = st.ChiSq;
    }
    const double S1 = S[1], S2 = S[2], S3 = S[3];
    if (S3 <= S1 && S1 <= S2) {
        TStart1 = t[3];
        TStart2 = t[1];
    } else if (S3 <= S2 && S2 < S1) {
        TStart1 = t[3];
        TStart2 = t[2];
    } else if (S1 <= S2 && S2 <= S3) {
        TStart1 = t[1];
        TStart2 = t[2];
    } else if (S1 <= S3 && S3 < S2) {
        TStart1 = t[1];
        TStart2 = t[3];
    } else if (S2 < S1 && S1 <= S3) {
        TStart1 = t[2];
        TStart2 = t[1];
    } else if (S2 <= S3 && S3 < S1) {
        TStart1 = t[2];
        TStart2 = t[3];
    } else { // only errors that are not numbers get here
        TStart1 = t[3];
        TStart2 = t[1];
    }
}

// The four trial fits of the span, fit 1's and fit 2's (they start from the same first-order fit), run side by
// side for ChooseSecondOrderSpan to take; the present code is 5.
void FitEngine::spanTrialsSideBySide(double K0, double T0) {
    const double SS = st.SampleScale;
    const double alternative = (T0 >= 10.0 * SS) ? 10.0 * SS : 2.0 * SS;
    const double splits[2][2] = {{static_cast<double>(0.55f), static_cast<double>(0.45f)},
                                 {static_cast<double>(0.95f), static_cast<double>(0.05f)}};
    double columns[4][6];
    for (int k = 0; k < 4; ++k) {
        const double span = k % 2 == 0 ? T0 : alternative;
        const double* split = splits[k / 2];
        for (int j = 0; j < 6; ++j)
            columns[k][j] = st.ParamTable(j + 1, 5);
        columns[k][0] = K0;
        columns[k][1] = split[0] * span;
        columns[k][2] = split[1] * span;
    }
    fitSideBySide(4, columns);
}

double FitEngine::ChooseSecondOrderSpan(double K0, double T0, double s1, double s2) {
    auto& P = st.ParamTable;
    const double SS = st.SampleScale;
    P(1, 5) = K0;
    P(2, 5) = s1 * T0;
    P(3, 5) = s2 * T0;
    switchTo(5);
    FitToConvergence();
    const double Sa = st.ChiSq;
    switchBack();
    const double alternative = (T0 >= 10.0 * SS) ? 10.0 * SS : 2.0 * SS;
    P(1, 5) = K0;
    P(2, 5) = s1 * alternative;
    P(3, 5) = s2 * alternative;
    switchTo(5);
    FitToConvergence();
    const double Sb = st.ChiSq;
    return Sb < Sa ? alternative : T0;
}

void FitEngine::FitLeadTrials(double Kf, double Tf) {
    auto& P = st.ParamTable;
    const int c = st.ModelCode;
    const double deadStart = c == 7 ? 0.0 : 1.0;
    double kept[6] = {};
    double keptChiSq = 0.0;
    const double signs[2] = {1.0, -1.0};
    for (int t = 0; t < 2; ++t) {
        P(1, c) = Kf;
        P(2, c) = st.FitNumber == 1 ? Tf : 100.0 * Tf;
        P(3, c) = Tf;
        P(4, c) = 5.0 * Tf * signs[t];
        P(5, c) = deadStart;
        FitToConvergence();
        if (t == 0 || st.ChiSq < keptChiSq) {
            for (int s = 1; s <= 5; ++s)
                kept[s] = P(s, c);
            keptChiSq = st.ChiSq;
        }
    }
    for (int s = 1; s <= 4; ++s)
        P(s, c) = kept[s];
    P(5, c) = deadStart;
}

} // namespace corvane::fitting
