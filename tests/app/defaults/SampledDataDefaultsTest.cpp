// The sampled-data coefficients of every default controller record are the velocity form of that record's own PI
// controller: the loop's controller, configured once with the record as a PI law and once with the same record as
// the sampled-data law, answers the same error sequence with the same output moves. Both laws run through the
// controller's public entry; the stored gain is a magnitude and the record's action signs it, so a direct-acting
// record must lower the output on a positive error under either law.
#include "Controller.h"
#include "ExpectedDefaults.h"
#include "ProgramState.h"
#include "StartupDefaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace corvane;
using namespace corvane::test::defaults;

namespace {

using C = ControllersState;

// A default record, the loop whose controller it configures (1 or 2: the cascade's inner loop and the second loop of
// the two-loop windows run the second controller), and the sample time its coefficients are derived for: 1 time
// unit everywhere except the single-loop custom process, 0.1.
struct DefaultRecord {
    const char* name;
    ArrayMember member;
    int loop;
    double T;
};
const DefaultRecord kRecords[] = {
    {"GDTController", &C::GDTController, 1, 1.0},
    {"HeatExController", &C::HeatExController, 1, 1.0},
    {"PumpTankController", &C::PumpTankController, 1, 1.0},
    {"CSTRController", &C::CSTRController, 1, 1.0},
    {"CascadePrimaryController", &C::CascadePrimaryController, 1, 1.0},
    {"CascadeSecondaryController", &C::CascadeSecondaryController, 2, 1.0},
    {"FurnaceController1", &C::FurnaceController1, 1, 1.0},
    {"DistillationController1", &C::DistillationController1, 1, 1.0},
    {"DistillationController2", &C::DistillationController2, 2, 1.0},
    {"FourTanksController1", &C::FourTanksController1, 1, 1.0},
    {"FourTanksController2", &C::FourTanksController2, 2, 1.0},
    {"DAPController", &C::DAPController, 1, 0.1},
    {"MimoController1", &C::MimoController1, 1, 1.0},
    {"MimoController2", &C::MimoController2, 2, 1.0},
};

// The loop rests at its set point with this output, which the windows also write into the bias when they load the
// record; the error sequence keeps every output well inside 0..100.
constexpr double kSetPoint = 50.0;
constexpr double kRestOutput = 50.0;
const std::vector<double> kErrors = {0.2, 0.2, 0.1, -0.05, 0.15, 0.0, -0.1, 0.05, 0.05, 0.0};
// Both laws sum the same few products in a different order.
constexpr double kMoveTolerance = 1e-9;

// The output moves of `record` run as the law `type` from rest (a manual sample first, as the windows start a loop).
std::vector<double> moves(Controller& c, ControllerArray record, short type, double T) {
    cell(record, CA::Bias) = kRestOutput;
    ControllerArray manual = record;
    cell(manual, CA::ControllerType) = CA::Manual;
    cell(record, CA::ControllerType) = type;
    double sp = kSetPoint, co = kRestOutput;
    c.LoadControllerState(manual);
    c.CalcControllerOutput(T, T, sp, kSetPoint, 0.0, 0.0, 100.0, co);
    c.LoadControllerState(record);
    std::vector<double> out;
    for (double e : kErrors) {
        const double before = co;
        c.CalcControllerOutput(T, T, sp, kSetPoint - e, 0.0, 0.0, 100.0, co);
        out.push_back(co - before);
    }
    return out;
}

class SampledDataDefaults : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = setDMCLink({});
        Startup::RunStartupDefaults();
    }
    void TearDown() override { setDMCLink(saved_); }

  private:
    DMCLink saved_;
};

} // namespace

TEST_F(SampledDataDefaults, EveryRecordsSampledDataLawMovesAsItsPILaw) {
    for (const DefaultRecord& r : kRecords) {
        SCOPED_TRACE(r.name);
        Controller& c = r.loop == 1 ? Controller1() : Controller2();
        const ControllerArray& stored = controllers().*r.member;
        ASSERT_NE(cell(stored, CA::errorCoefficient(0)), 0.0) << "the record carries coefficients";
        const std::vector<double> pi = moves(c, stored, CA::PID, r.T);
        const std::vector<double> sampled = moves(c, stored, CA::SampledData, r.T);
        for (std::size_t n = 0; n < kErrors.size(); ++n)
            EXPECT_NEAR(sampled[n], pi[n], kMoveTolerance) << "sample " << n + 1 << ", error " << kErrors[n];
        // An independent check of the direction: a positive first error raises a reverse-acting loop's output and
        // lowers a direct-acting one's, by Kc (1 + T / Ti) times the error.
        const double kc = cell(stored, CA::Gain), ti = cell(stored, CA::ResetTime);
        const double sign = cell(stored, CA::Action) == 0.0 ? 1.0 : -1.0;
        EXPECT_NEAR(sampled[0], sign * kc * (1.0 + r.T / ti) * kErrors[0], kMoveTolerance);
    }
}

// The table above names every default record that carries sampled-data coefficients: all but the furnace's second
// loop, which holds only its PI setting.
TEST_F(SampledDataDefaults, TheRecordsAboveAreEveryRecordWithCoefficients) {
    std::vector<ArrayMember> all(kSingleLoopArrays.begin(), kSingleLoopArrays.end());
    all.insert(all.end(), kTwoLoopArrays.begin(), kTwoLoopArrays.end());
    all.insert(all.end(), kCustomArrays.begin(), kCustomArrays.end());
    for (ArrayMember m : all) {
        const bool listed = std::any_of(std::begin(kRecords), std::end(kRecords),
                                        [m](const DefaultRecord& r) { return r.member == m; });
        const ControllerArray& a = controllers().*m;
        SCOPED_TRACE(a.name());
        EXPECT_EQ(listed, m != &C::FurnaceController2);
        EXPECT_EQ(cell(a, CA::errorCoefficient(0)) != 0.0, listed);
    }
}
