// A change of controller type in a running loop, walked over every law the program offers as the law before (the
// type list the design dialog shows), to each PID type, in every derivative mode with the filter off and on, at the
// same and at a new sample time, with anti-reset windup and with windup, in the single-loop windows' sample and in
// loop 1 and loop 2 of each two-loop window's sample. The PV ramps and the loop's disturbance input (the measured
// disturbance, or the other loop's output) moves all the while.
//
// The first output after the change must be the law continued: the last output plus this sample's own change in
// the velocity form of the PID law, Kc [g (e - e1) + (T/Ti) e + Td (d - d1)] (g the interacting factor, d the
// derivative's slope), through the derivative filter that starts from the last output, less the static feed
// forward's response to the disturbance input's move. A loop taken from manual starts with its derivative at rest
// on the present PV. With windup the type change leaves the integral sum alone.
//
// The same holds for a change made before any control sample has run since the window was loaded: every loop of
// every window, opened at program start or after another window ran, switched at once from manual to each law that
// continues from what its controller keeps of the loop, gives at its first sample the present output plus that
// law's own change, as the window showed the loop at load.
#include "Controller.h"
#include "ControllerDesignModel.h"
#include "EveryWindow.h"
#include "MimoProfile.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "Resources.h"
#include "SingleLoopProfile.h"
#include "TwoLoopProfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace corvane::test {
namespace {

double& el(int n) { return run().ProcessState.element(n); }

// The controller types the program offers, from its own list of their names (codes 0 up to the first without a
// name).
std::vector<short> everyType() {
    std::vector<short> types;
    for (short t = 0; !platform::resString(1000 + t).isEmpty(); ++t)
        types.push_back(t);
    return types;
}

bool pidFamily(short t) { return t == CA::PID || t == CA::PIDFeedForward || t == CA::PIDSmith; }

// A window's control sample and the loop under test.
struct Place {
    std::string name;
    std::function<SimulationProfile()> profile;
    bool twoLoops;
    int loop; // 0 or 1
};

std::vector<Place> everyPlace() {
    std::vector<Place> places;
    places.push_back({"single loop", [] { return singleLoopProfile({}, nullptr, {}); }, false, 0});
    const std::pair<const char*, std::function<SimulationProfile()>> twoLoop[] = {
        {"column", [] { return twoLoopProfile(columnRules(), [](ProcessStateRecord&) {}, nullptr, {}); }},
        {"multi-tank", [] { return twoLoopProfile(multiTankRules(), [](ProcessStateRecord&) {}, nullptr, {}); }},
        {"2x2", [] { return mimoProfile(nullptr, {}, [](ProcessStateRecord&, double, double) {}); }},
    };
    for (const auto& [name, profile] : twoLoop)
        for (int loop : {0, 1})
            places.push_back({std::string(name) + " loop " + std::to_string(loop + 1), profile, true, loop});
    return places;
}

struct LoopElements {
    int sp, pv, co, coMin, coMax;
};
constexpr LoopElements kLoop[] = {
    {PS::SetPoint1, PS::ProcessVariable1, PS::ControllerOutput1, PS::ControllerOutput1Min, PS::ControllerOutput1Max},
    {PS::SetPoint2, PS::ProcessVariable2, PS::ControllerOutput2, PS::ControllerOutput2Min, PS::ControllerOutput2Max},
};

Controller& controllerOf(int loop) { return loop == 0 ? Controller1() : Controller2(); }

struct Tuning {
    short type;
    double kc, ti, td, alpha, bias;
    double derivativeMode, filter, integralMode;
    double smithDeadTime;
};

// A record after the design dialog's Done. The models: process gain 1, lag 5, lead 2 and the given dead time (the
// Smith predictor's); an interaction gain of 0.5 in the static form (the feed forward's Kd / Kp = 0.5).
ControllerArray record(const Tuning& t) {
    ControllerArray a("record");
    cell(a, CA::ControllerType) = t.type;
    cell(a, CA::Gain) = t.kc;
    cell(a, CA::ResetTime) = t.ti;
    cell(a, CA::DerivativeTime) = t.td;
    cell(a, CA::FilterConstant) = t.alpha;
    cell(a, CA::Bias) = t.bias;
    cell(a, CA::DerivativeMode) = t.derivativeMode;
    cell(a, CA::FilterSwitch) = t.filter;
    cell(a, CA::IntegralMode) = t.integralMode;
    cell(a, CA::ScheduleSwitch) = 1.0;
    cell(a, CA::DesignOutcome) = 0.0;
    a(CA::ModelGainRow, CA::ProcessModelColumn) = 1.0;
    a(CA::ModelTau1Row, CA::ProcessModelColumn) = 5.0;
    a(CA::ModelLeadRow, CA::ProcessModelColumn) = 2.0;
    a(CA::ModelDeadTimeRow, CA::ProcessModelColumn) = t.smithDeadTime;
    a(CA::ModelGainRow, CA::DisturbanceModelColumn) = 0.5;
    cell(a, CA::FeedForwardForm) = 0.0;
    // The sampled-data law: a velocity PI, u(n) = u(n-1) + 1.65 e(n) - 1.5 e(n-1).
    cell(a, CA::errorCoefficient(0)) = 1.65;
    cell(a, CA::errorCoefficient(1)) = -1.5;
    cell(a, CA::outputCoefficient(1)) = 1.0;
    return a;
}

constexpr double kFeedForwardGain = 0.5;

struct Case {
    const Place* place;
    short from, to;
    int derivativeMode;
    bool filterOn;
    bool newT;
    int integralMode;

    std::string name() const {
        std::ostringstream s;
        s << place->name << ", type " << from << " -> " << to << ", derivative mode " << derivativeMode << ", filter "
          << (filterOn ? "on" : "off") << (newT ? ", new T" : ", same T") << ", integral mode " << integralMode;
        return s.str();
    }
};

class TypeChangeEveryLaw : public ::testing::Test {
  protected:
    void SetUp() override {
        savedRun_ = run().ProcessState;
        DMCLink fake;
        // A DMC that moves both outputs every sample.
        fake.CalcDMCMove = [] {
            controllers().DMCUHistory(1, 1) += 0.3;
            controllers().DMCUHistory(2, 1) -= 0.2;
        };
        savedLink_ = setDMCLink(fake);
    }
    void TearDown() override {
        setDMCLink(savedLink_);
        Controller1().resetModuleState();
        Controller2().resetModuleState();
        run().ProcessState = savedRun_;
    }

  private:
    DMCLink savedLink_;
    ProcessStateRecord savedRun_{"ProcessState"};
};

// What the test saw of one sample of the loop under test.
struct Seen {
    double T = 0.0, sp = 0.0, pv = 0.0, d = 0.0, co = 0.0;
};

// Runs one case; returns an empty text when the first output after the change is the continued law, else what
// differed.
std::string runCase(const Case& k) {
    Controller1().resetModuleState();
    Controller2().resetModuleState();
    run().ProcessState = ProcessStateRecord("ProcessState");
    const Place& p = *k.place;
    const SimulationProfile profile = p.profile();
    const LoopElements& L = kLoop[p.loop];
    const int other = 1 - p.loop;
    Controller& c = controllerOf(p.loop);

    // The loops start at a sample time of their own; the law before runs at T0, the new type at T1.
    const double T0 = 1.0, T1 = k.newT ? 0.25 : T0;
    el(PS::SampleTime) = 0.1;
    el(PS::IntegrationStep) = 0.05;
    for (const LoopElements& e : kLoop) {
        el(e.coMin) = 0.0;
        el(e.coMax) = 100.0;
    }
    el(PS::SetPoint1) = 60.0;
    el(PS::ProcessVariable1) = 58.0;
    el(PS::ControllerOutput1) = 50.0;
    el(PS::SetPoint2) = 40.0;
    el(PS::ProcessVariable2) = 37.0;
    el(PS::ControllerOutput2) = 45.0;
    el(PS::Disturbance1) = 10.0;
    controllers().DMCUHistory(1, 1) = el(PS::ControllerOutput1);
    controllers().DMCUHistory(2, 1) = el(PS::ControllerOutput2);

    const bool derivative = k.derivativeMode != 0;
    const double filter = k.filterOn ? 0.0 : 1.0;
    // A Smith predictor as the law before runs with a dead time of two samples, so that its model corrects the
    // error and PV its law works on; the new law continues from the measured ones.
    const Tuning before{
        k.from, 1.5, 8.0, derivative ? 1.0 : 0.0, 0.2, 45.0, double(k.derivativeMode), filter, double(k.integralMode),
        2.0};
    Tuning after{
        k.to, 2.0, 10.0, derivative ? 2.0 : 0.0, 0.1, 40.0, double(k.derivativeMode), filter, double(k.integralMode),
        3.0};

    // Both loops start manual at the present values, then the law before takes the loop under test (one DMC
    // drives both loops of a two-loop window); the other loop stays manual.
    Tuning manual = before;
    manual.type = CA::Manual;
    for (int n = 0; n < (p.twoLoops ? 2 : 1); ++n) {
        ControllerArray a = record(manual);
        controllerOf(n).LoadControllerState(a);
    }
    profile.runControllers(run().ProcessState);
    el(PS::SampleTime) = T0;
    ControllerArray a = record(before);
    c.LoadControllerState(a);
    if (p.twoLoops && k.from == CA::DMC) {
        ControllerArray b = record(before);
        controllerOf(other).LoadControllerState(b);
    }

    // One sample: the PVs ramp at 0.3 and 0.2 per time unit, the disturbance input moves (the measured
    // disturbance, or the other loop's output while that loop is manual).
    auto sampleOnce = [&] {
        const double T = el(PS::SampleTime);
        el(PS::ProcessVariable1) += 0.3 * T;
        el(PS::ProcessVariable2) += 0.2 * T;
        if (!p.twoLoops)
            el(PS::Disturbance1) += 0.7;
        else if (controllerOf(other).GetControllerType() == CA::Manual)
            el(kLoop[other].co) += 0.7;
        Seen s;
        s.T = T;
        s.d = p.twoLoops ? el(kLoop[other].co) : el(PS::Disturbance1);
        profile.runControllers(run().ProcessState);
        s.sp = el(L.sp);
        s.pv = el(L.pv);
        s.co = el(L.co);
        return s;
    };
    std::vector<Seen> seen;
    for (int n = 0; n < 4; ++n)
        seen.push_back(sampleOnce());
    const Seen last = seen.back(), previous = seen[seen.size() - 2];

    // The change, as the loop's dialog leaves it: a loop taken from manual gets its present output as the bias; the
    // other loop leaves the DMC for manual at its present output.
    el(PS::SampleTime) = T1;
    if (k.from == CA::Manual)
        after.bias = last.co;
    const double sumBefore = c.IntegralSum;
    ControllerArray b = record(after);
    c.LoadControllerState(b);
    if (p.twoLoops && k.from == CA::DMC) {
        Tuning m = before;
        m.type = CA::Manual;
        m.bias = el(kLoop[other].co);
        ControllerArray o = record(m);
        controllerOf(other).LoadControllerState(o);
    }
    std::ostringstream why;
    if (k.integralMode == 2 && k.from != CA::Manual && c.IntegralSum != sumBefore)
        why << "with windup the sum moved from " << sumBefore << " to " << c.IntegralSum << "; ";

    el(L.sp) += 0.5;
    const Seen now = sampleOnce();

    if (k.integralMode == 1 || k.from == CA::Manual) {
        // The velocity form from the last sample.
        const double Kc = after.kc, Ti = after.ti, Td = after.td;
        const bool interacting = k.derivativeMode == 2 || k.derivativeMode == 4;
        const double g = interacting ? 1.0 + Td / Ti : 1.0;
        const double e = now.sp - now.pv, e1 = last.sp - last.pv, e2 = previous.sp - previous.pv;
        // A loop taken from manual has its derivative at rest on the present PV (its error was 0, the set point
        // following the PV).
        const double pvBefore = k.from == CA::Manual ? last.pv : previous.pv;
        double slope = 0.0, slopeBefore = 0.0;
        if (k.derivativeMode == 1 || k.derivativeMode == 2) {
            slope = -(now.pv - last.pv) / now.T;
            slopeBefore = -(last.pv - pvBefore) / last.T;
        } else if (k.derivativeMode == 3 || k.derivativeMode == 4) {
            slope = (e - e1) / now.T;
            slopeBefore = k.from == CA::Manual ? 0.0 : (e1 - e2) / last.T;
        }
        const double change = Kc * (g * (e - e1) + (now.T / Ti) * e + Td * (slope - slopeBefore));
        const double filterFactor = k.filterOn ? after.alpha * Td / now.T : 0.0;
        double expected = last.co + change / (1.0 + filterFactor);
        if (k.to == CA::PIDFeedForward)
            expected -= kFeedForwardGain * (now.d - last.d);
        if (!(std::abs(now.co - expected) <= 1e-9 * (1.0 + std::abs(expected))))
            why << "first output " << now.co << ", the continued law " << expected << " (last " << last.co << ")";
    }
    return why.str();
}

TEST_F(TypeChangeEveryLaw, FirstOutputContinuesTheLaw) {
    const std::vector<short> types = everyType();
    ASSERT_GE(types.size(), 6u);
    const std::vector<Place> places = everyPlace();
    int cases = 0, failures = 0;
    for (const Place& place : places)
        for (short from : types)
            for (short to : types) {
                if (!pidFamily(to) || to == from)
                    continue;
                for (int derivativeMode = 0; derivativeMode <= 4; ++derivativeMode)
                    for (bool filterOn : {false, true})
                        for (bool newT : {false, true})
                            for (int integralMode : {1, 2}) {
                                const Case k{&place, from, to, derivativeMode, filterOn, newT, integralMode};
                                ++cases;
                                const std::string why = runCase(k);
                                if (why.empty())
                                    continue;
                                if (++failures <= 40)
                                    ADD_FAILURE() << k.name() << ": " << why;
                            }
            }
    RecordProperty("cases", cases);
    EXPECT_EQ(failures, 0) << "of " << cases << " cases";
    EXPECT_GT(cases, 0);
}

// ---- A change of type before the first control sample ----

// A window's loop switched from manual to a law right after the window's load, the window opened at program start or
// after another window ran its loop under PID.
struct LoadCase {
    Opening window;
    int loop;
    short type;
    bool afterAnotherWindow;
};

std::string loadCaseName(const ::testing::TestParamInfo<LoadCase>& i) {
    const LoadCase& k = i.param;
    return std::string(k.window.name) + "Loop" + std::to_string(k.loop + 1) + "Type" + std::to_string(k.type) +
           (k.afterAnotherWindow ? "AfterAnotherWindow" : "AtProgramStart");
}
void PrintTo(const LoadCase& k, std::ostream* os) { *os << loadCaseName({k, 0}); }

// The windows with a second loop of their own (the furnace's second controller never runs).
int loopsOf(const Opening& o) {
    const std::string name = o.name;
    return name == "Cascade" || name == "FourTanks" || name == "Distillation" || name == "Mimo" ? 2 : 1;
}

// Every loop of every window x every law it offers that starts from the controller's kept values: the PID family
// and the sampled-data law (the DMC takes its start from the window's values itself).
std::vector<LoadCase> everyLoadCase() {
    std::vector<LoadCase> cases;
    for (const Opening& o : kWindows)
        for (int loop = 0; loop < loopsOf(o); ++loop)
            for (short type : {CA::PID, CA::PIDFeedForward, CA::PIDSmith, CA::SampledData}) {
                const bool innerLoop = std::string_view(o.name) == "Cascade" && loop == 1;
                if (innerLoop && design::cascadeRefusal(PK::CascadeReactor, -1, type))
                    continue;
                for (bool after : {false, true})
                    cases.push_back({o, loop, type, after});
            }
    return cases;
}

class TypeChangeBeforeFirstSample : public EveryWindowFixture, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(TypeChangeBeforeFirstSample, FirstOutputContinuesFromTheOutputAtLoad) {
    const LoadCase& k = GetParam();
    if (k.afterAnotherWindow) {
        // Another window runs its loop under PID for a while and is closed.
        SimulationWindow& other = openRow(opening(std::string_view(k.window.name) == "HeatEx" ? "GDT" : "HeatEx"));
        switchLoop(0, CA::PID);
        ASSERT_GT(ticks(40), 0);
        other.close();
        flush();
    }
    SimulationWindow& w = openRow(k.window);
    ASSERT_NE(w.controllerButton(k.loop), nullptr);
    ASSERT_EQ(w.controllerButton(loopsOf(k.window)), nullptr) << "a loop the table does not know";
    const Loop& L = w.constants().loops[static_cast<std::size_t>(k.loop)];
    Controller& c = L.controller();
    ASSERT_EQ(c.GetControllerType(), CA::Manual);
    // What the window shows of the loop at load.
    const double co0 = el(L.outputElement), sp0 = el(L.setPointElement), pv0 = el(L.pvElement);
    const double e0 = sp0 - pv0;

    switchLoop(k.loop, k.type);
    ASSERT_EQ(c.GetControllerType(), k.type);
    // The window's control sample, the model not stepped.
    w.simulation().profile().runControllers(run().ProcessState);
    const double T = el(PS::SampleTime);
    const double sp = el(L.setPointElement), pv = el(L.pvElement);
    const double e = sp - pv;

    double expected = 0.0;
    if (k.type == CA::SampledData) {
        // The error history holds the error at load, the output history the output at load.
        expected = c.ErrorCoefficients[0] * e;
        for (int j = 1; j <= 8; ++j)
            expected += c.ErrorCoefficients[j] * e0 + c.OutputCoefficients[j] * co0;
    } else {
        // The velocity form from the output at load: the sum starts at 0, the derivative at rest on the PV at load
        // (the error at load taken as 0, the set point following the PV), the filter on the output at load. A
        // model at rest on the values at load adds nothing while its input and the disturbance stay.
        const bool interacting = c.DerivativeMode == 2 || c.DerivativeMode == 4;
        const double g = interacting && c.Ti != 0.0 ? 1.0 + c.Td / c.Ti : 1.0;
        double change = c.Kc * g * e;
        if (c.IntegralMode != 0 && c.Ti != 0.0)
            change += c.Kc * (T / c.Ti) * e;
        if (c.DerivativeMode == 1 || c.DerivativeMode == 2)
            change -= c.Kc * (c.Td / T) * (pv - pv0);
        else if (c.DerivativeMode == 3 || c.DerivativeMode == 4)
            change += c.Kc * (c.Td / T) * e;
        const double filter = c.FilterFlag == 0 ? c.Alpha * c.Td / T : 0.0;
        expected = co0 + change / (1.0 + filter);
    }
    expected = std::clamp(expected, el(L.outputMinElement), el(L.outputMaxElement));
    EXPECT_NEAR(c.LastCO, expected, 1e-9 * (1.0 + std::abs(expected)))
        << "output at load " << co0 << ", SP " << sp0 << " -> " << sp << ", PV " << pv0 << " -> " << pv;
}

INSTANTIATE_TEST_SUITE_P(EveryLoop, TypeChangeBeforeFirstSample, ::testing::ValuesIn(everyLoadCase()), loadCaseName);

} // namespace
} // namespace corvane::test
