// The sampled-data coefficients of every default controller record are the velocity form of that record's own PI
// controller at the sample time its window runs the loop at: the loop's controller, configured once with the record
// as a PI law and once with the same record as the sampled-data law, answers the same error sequence with the same
// output moves. Both laws run through the controller's public entry; the stored gain is a magnitude and the record's
// action signs it, so a direct-acting record must lower the output on a positive error under either law. Whether the
// windows open at these sample times is checked where the windows are.
#include "Controller.h"
#include "ExpectedDefaults.h"
#include "LawMoves.h"
#include "ProgramState.h"
#include "StartupDefaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace corvane;
using namespace corvane::test::defaults;

namespace {

using C = ControllersState;

// A default record, the loop whose controller it configures (1 or 2: the cascade's inner loop and the second loop of
// the two-loop windows run the second controller), and the sample time its window runs the loop at.
struct DefaultRecord {
    const char* name;
    ArrayMember member;
    int loop;
    double T;
};
const DefaultRecord kRecords[] = {
    {"GDTController", &C::GDTController, 1, Startup::kGDTSampleTime},
    {"HeatExController", &C::HeatExController, 1, Startup::kHeatExSampleTime},
    {"PumpTankController", &C::PumpTankController, 1, Startup::kPumpTankSampleTime},
    {"CSTRController", &C::CSTRController, 1, Startup::kReactorSampleTime},
    {"CascadePrimaryController", &C::CascadePrimaryController, 1, Startup::kReactorSampleTime},
    {"CascadeSecondaryController", &C::CascadeSecondaryController, 2, Startup::kReactorSampleTime},
    {"FurnaceController1", &C::FurnaceController1, 1, Startup::kFurnaceSampleTime},
    {"DistillationController1", &C::DistillationController1, 1, Startup::kColumnSampleTime},
    {"DistillationController2", &C::DistillationController2, 2, Startup::kColumnSampleTime},
    {"FourTanksController1", &C::FourTanksController1, 1, Startup::kMultiTankSampleTime},
    {"FourTanksController2", &C::FourTanksController2, 2, Startup::kMultiTankSampleTime},
    {"DAPController", &C::DAPController, 1, Startup::kDAPSampleTime},
    {"MimoController1", &C::MimoController1, 1, Startup::kMimoSampleTime},
    {"MimoController2", &C::MimoController2, 2, Startup::kMimoSampleTime},
};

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
        const std::vector<double> pi = test::lawMoves(c, stored, CA::PID, r.T);
        const std::vector<double> sampled = test::lawMoves(c, stored, CA::SampledData, r.T);
        for (std::size_t n = 0; n < test::kLawErrors.size(); ++n)
            EXPECT_NEAR(sampled[n], pi[n], test::kLawMoveTolerance)
                << "sample " << n + 1 << ", error " << test::kLawErrors[n];
        // An independent check of the direction: a positive first error raises a reverse-acting loop's output and
        // lowers a direct-acting one's, by Kc (1 + T / Ti) times the error.
        EXPECT_NEAR(sampled[0], test::firstPIMove(stored, r.T), test::kLawMoveTolerance);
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
