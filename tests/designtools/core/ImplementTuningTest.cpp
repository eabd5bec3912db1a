// Implementing a fit: the cells written into a stored controller array and DMCParam for each choice.
#include "ImplementTuning.h"
#include "ControllerArrayCells.h"
#include "ControllerTunings.h"
#include "ProcessKinds.h"
#include "ProgramState.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using ImplementTuning::Choice;

// Every cell of the array set to a marker that tells it from a written value.
ControllerArray marked() {
    ControllerArray a;
    for (int r = 1; r <= a.rows; ++r)
        for (int c = 1; c <= a.cols; ++c)
            a(r, c) = -1000 - 10 * r - c;
    return a;
}

// The cells of `a` that differ from the marker.
std::vector<std::pair<int, int>> changed(const ControllerArray& a) {
    const ControllerArray m = marked();
    std::vector<std::pair<int, int>> v;
    for (int r = 1; r <= a.rows; ++r)
        for (int c = 1; c <= a.cols; ++c)
            if (a(r, c) != m(r, c))
                v.emplace_back(r, c);
    return v;
}

// The model with code m chosen, its stored fit (entry 1: finished) and its parameters K, T1, T2, lead, dead time.
void chooseFit(int m, double finished, const double (&fit)[5]) {
    DesignToolsState& d = designTools();
    d.ModelOrder = static_cast<short>(m);
    d.FitResults(m, 1) = finished;
    d.FitResults(m, 3) = 1;
    for (int i = 0; i < 5; ++i)
        d.FitResults(m, 5 + i) = fit[i];
}

// A fitted FOPDT with correlation tunings in TuningTable.
void fopdtTunings(double K) {
    DesignToolsState& d = designTools();
    d.ModelOrder = 2;
    d.FitResults(2, 1) = 1;
    d.FitResults(2, 3) = 1;
    d.FitResults(2, 5) = K;
    d.FitResults(2, 6) = 10;
    d.FitResults(2, 9) = 2;
    ControllerTunings::ClosedLoop tc;
    ASSERT_EQ(ControllerTunings::compute(d, 0, tc), ControllerTunings::Outcome::Computed);
}

void implement(ControllerArray& a, double dataUnit, int kind, const Choice& c) {
    const DesignToolsState& d = designTools();
    ImplementTuning::implement(a, ImplementTuning::displayedFit(d, d.ModelOrder), d.TuningTable, dataUnit, kind,
                               d.ModelOrder, c);
}

TEST(ImplementTuning, TargetTableAndPreselection) {
    const auto& t = ImplementTuning::targets();
    EXPECT_STREQ(t[0].name, "Gravity Drained Tanks");
    EXPECT_EQ(t[7].loop1, &ControllersState::DistillationController1);
    EXPECT_EQ(t[7].loop2, &ControllersState::DistillationController2);
    EXPECT_EQ(t[5].loop1, &ControllersState::FurnaceController1);
    EXPECT_EQ(t[5].loop2, nullptr);
    const int expected[11] = {0, 0, 1, 2, 3, 4, 7, 8, 9, 6, 5}; // kinds 0 to 10
    for (int kind = PK::None; kind <= PK::Last; ++kind)
        EXPECT_EQ(ImplementTuning::targetIndexOfKind(kind), expected[kind]) << kind;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(t[static_cast<std::size_t>(i)].dmcOffered, i != 6 && i != 7) << i;
}

TEST(ImplementTuning, PiWithNegativeGainBecomesDirectActing) {
    fopdtTunings(-2);
    const auto& tt = designTools().TuningTable;
    struct Case {
        double dataUnit;
        int kind;
        double resetFactor;
    } cases[] = {
        {1, PK::HeatExchanger, 60},                         // minutes into a window in seconds
        {0, PK::HeatExchanger, 1},                          // seconds into seconds
        {1, PK::Column, 1},                                 // minutes into minutes
        {0, PK::Column, 1.0 / 60},  {2, PK::CustomSiso, 1}, // the custom processes keep the data's numbers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 10 + c.dataUnit);
        ControllerArray a = marked();
        cell(a, CA::ControllerType) = 0;
        implement(a, c.dataUnit, c.kind, Choice{1, 0, -1});
        EXPECT_EQ(cell(a, CA::Action), 1);
        EXPECT_DOUBLE_EQ(cell(a, CA::Gain), std::fabs(tt(1, 2)));
        EXPECT_DOUBLE_EQ(cell(a, CA::ResetTime), c.resetFactor * tt(2, 2));
        EXPECT_EQ(cell(a, CA::IntegralMode), 1);
        EXPECT_EQ(cell(a, CA::DerivativeMode), 0);
        EXPECT_EQ(cell(a, CA::FilterSwitch), 1);
        EXPECT_EQ(cell(a, CA::ControllerType), 0);
        EXPECT_EQ(changed(a),
                  (std::vector<std::pair<int, int>>{{1, 1}, {3, 1}, {4, 1}, {6, 1}, {7, 1}, {8, 1}, {11, 1}}));
    }
}

TEST(ImplementTuning, FormsWriteTheirCellsFromTheirColumn) {
    fopdtTunings(2);
    const auto& tt = designTools().TuningTable;
    // P-only standard: reset and derivative times kept.
    ControllerArray a = marked();
    implement(a, 1, PK::GravityTanks, Choice{0, 0, -1});
    EXPECT_EQ(changed(a), (std::vector<std::pair<int, int>>{{1, 1}, {3, 1}, {7, 1}, {8, 1}, {11, 1}}));
    EXPECT_EQ(cell(a, CA::Action), 0);
    EXPECT_DOUBLE_EQ(cell(a, CA::Gain), tt(1, 1));
    EXPECT_EQ(cell(a, CA::IntegralMode), 0);

    // PID interacting with filter, conservative: column 12.
    a = marked();
    implement(a, 1, PK::GravityTanks, Choice{5, 1, -1});
    EXPECT_DOUBLE_EQ(cell(a, CA::Gain), tt(1, 12));
    EXPECT_DOUBLE_EQ(cell(a, CA::ResetTime), 60 * tt(2, 12));
    EXPECT_DOUBLE_EQ(cell(a, CA::DerivativeTime), 60 * tt(3, 12));
    EXPECT_DOUBLE_EQ(cell(a, CA::FilterConstant), tt(4, 12));
    EXPECT_EQ(cell(a, CA::DerivativeMode), 2);
    EXPECT_EQ(cell(a, CA::FilterSwitch), 0);
    EXPECT_EQ(changed(a),
              (std::vector<std::pair<int, int>>{{1, 1}, {3, 1}, {4, 1}, {5, 1}, {7, 1}, {8, 1}, {11, 1}, {12, 1}}));

    // PID ideal standard: derivative mode 1, filter off, alpha kept.
    a = marked();
    implement(a, 1, PK::GravityTanks, Choice{2, 0, -1});
    EXPECT_EQ(cell(a, CA::DerivativeMode), 1);
    EXPECT_EQ(cell(a, CA::FilterSwitch), 1);
    EXPECT_DOUBLE_EQ(cell(a, CA::DerivativeTime), 60 * tt(3, 3));
    EXPECT_EQ(a(12, 1), marked()(12, 1));

    // Nothing checked writes nothing.
    a = marked();
    implement(a, 1, PK::GravityTanks, Choice{});
    EXPECT_TRUE(changed(a).empty());
}

TEST(ImplementTuning, DmcTuningIntoTheGravityTanks) {
    fopdtTunings(2);
    DesignToolsState& d = designTools();
    d.DataTimeUnit = 1;
    struct Case {
        double specify, typed, sampleTime;
    } cases[] = {{0, 0, 60}, {1, 30, 30}};
    for (const Case& c : cases) {
        d.SpecifySampleTime = c.specify;
        d.SampleTimeUnit = 0;
        ASSERT_EQ(ControllerTunings::tuneDMC(d, c.typed), ControllerTunings::DMCOutcome::Tuned);
        ControllerArray a = marked();
        implement(a, 1, PK::GravityTanks, Choice{6, 2, -1});
        EXPECT_DOUBLE_EQ(cell(a, CA::DMCSampleTime), c.sampleTime);
        if (c.specify == 0) {
            EXPECT_EQ(cell(a, CA::ModelHorizon), 53);
            EXPECT_EQ(cell(a, CA::PredictionHorizon), 53);
            EXPECT_EQ(cell(a, CA::ControlHorizon), 13);
            EXPECT_NEAR(a(4, 6), 161.2, 1e-9);
        }
        EXPECT_EQ(changed(a), (std::vector<std::pair<int, int>>{{1, 6}, {2, 6}, {3, 6}, {4, 6}, {9, 4}}));
    }
}

// Lag fits go into either model column, times from the data's minutes into the tanks' seconds: the SOPDT with lead
// (code 8) with all five parameters, and the FOPDT (code 2), whose second time constant and lead are 0.
TEST(ImplementTuning, ModelColumnsWithTimesConverted) {
    struct Case {
        int code;
        double fit[5];
        double column[5]; // rows 1, 2, 3, 5, 6
    } cases[] = {
        {8, {1.5, 4, 2, 0.5, 1}, {1.5, 240, 120, 60, 30}},
        {2, {1.5, 4, 0, 0, 1}, {1.5, 240, 0, 60, 0}},
    };
    for (const Case& k : cases)
        for (int model : {0, 1}) {
            SCOPED_TRACE(k.code * 10 + model);
            EXPECT_TRUE(ImplementTuning::modelColumnTakes(k.code));
            chooseFit(k.code, 1, k.fit);
            ControllerArray a = marked();
            implement(a, 1, PK::GravityTanks, Choice{-1, -1, model});
            const int c = 4 + model;
            const int rows[5] = {1, 2, 3, 5, 6};
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(a(rows[i], c), k.column[i]) << rows[i];
            EXPECT_EQ(changed(a), (std::vector<std::pair<int, int>>{{1, c}, {2, c}, {3, c}, {5, c}, {6, c}}));
        }
}

TEST(ImplementTuning, StepResponseModelByCode) {
    DesignToolsState& d = designTools();
    DMCParamTable& p = controllers().DMCParam;
    auto fit = [&](int code, std::array<double, 5> f) {
        d.ModelOrder = static_cast<short>(code);
        d.FitResults(code, 1) = 1;
        d.FitResults(code, 3) = 1;
        for (int i = 0; i < 5; ++i)
            d.FitResults(code, 5 + i) = f[static_cast<std::size_t>(i)];
    };
    for (int param = 1; param <= 15; ++param)
        for (int kind : {PK::CustomSiso, PK::GravityTanks})
            p(1, 1, param, kind) = 100 + param;

    // Code 12 into the single-loop custom process: no time conversion.
    fit(12, {3, 6, 0, 0, 2});
    ControllerArray a = marked();
    implement(a, 1, PK::CustomSiso, Choice{-1, -1, 2});
    EXPECT_TRUE(changed(a).empty());
    EXPECT_EQ(p(1, 1, DMCP::Gain, 7), 0.5);
    EXPECT_EQ(p(1, 1, DMCP::Tau1, 7), 0);
    EXPECT_EQ(p(1, 1, DMCP::Integrator, 7), 1);
    EXPECT_EQ(p(1, 1, DMCP::DeadTime, 7), 2);
    EXPECT_EQ(p(1, 1, DMCP::FormCode, 7), 0);
    EXPECT_EQ(p(1, 1, 2, 7), 102);
    EXPECT_EQ(p(1, 1, DMCP::NaturalPeriod, 7), 109);

    // Code 12 from data in seconds into the tanks (minutes): the gain with the converted T1.
    fit(12, {3, 6, 0, 0, 120});
    implement(a, 0, PK::GravityTanks, Choice{-1, -1, 2});
    EXPECT_DOUBLE_EQ(p(1, 1, DMCP::Gain, 1), 3 / 0.1);
    EXPECT_DOUBLE_EQ(p(1, 1, DMCP::DeadTime, 1), 2);

    // Code 10: type 2, period and damping from the fit, time constants and lead kept.
    fit(10, {1.5, 4, 0.3, 0, 1});
    implement(a, 1, PK::CustomSiso, Choice{-1, -1, 2});
    EXPECT_EQ(p(1, 1, DMCP::FormCode, 7), 2);
    EXPECT_EQ(p(1, 1, DMCP::Gain, 7), 1.5);
    EXPECT_EQ(p(1, 1, DMCP::NaturalPeriod, 7), 4);
    EXPECT_EQ(p(1, 1, DMCP::Damping, 7), 0.3);
    EXPECT_EQ(p(1, 1, DMCP::DeadTime, 7), 1);
    EXPECT_EQ(p(1, 1, DMCP::Integrator, 7), 0);
    EXPECT_EQ(p(1, 1, DMCP::Tau1, 7), 0); // as the code 12 implementation left it
    EXPECT_EQ(p(1, 1, DMCP::Tau2, 7), 0);
    EXPECT_EQ(p(1, 1, DMCP::Lead, 7), 0);

    // Code 4 (integrating second order): the integrator flag with the time constants.
    fit(4, {2, 5, 0, 0, 1});
    implement(a, 1, PK::GravityTanks, Choice{-1, -1, 2});
    EXPECT_EQ(p(1, 1, DMCP::Integrator, 1), 1);
    EXPECT_EQ(p(1, 1, DMCP::Tau1, 1), 5);
    EXPECT_EQ(p(1, 1, DMCP::Gain, 1), 2);
}

// The graphical integrating fits store K* with T1 = 1, T2 = 0, the steady controller output Uss in the lead-time
// entry and the dead time (as their acceptance writes them). Implemented as the DMC step-response model, their
// model has no lead: Uss = 45 must not become a lead of 45.
TEST(ImplementTuning, GraphicalIntegratingFitsHaveNoLead) {
    DMCParamTable& p = controllers().DMCParam;
    for (int code : {13, 14}) {
        const double fit[5] = {0.02, 1, 0, 45, code == 14 ? 6.0 : 0.0};
        chooseFit(code, 0, fit);
        p(1, 1, DMCP::Lead, PK::GravityTanks) = 99;
        ControllerArray a = marked();
        implement(a, 1, PK::GravityTanks, Choice{-1, -1, 2}); // data in minutes
        EXPECT_TRUE(changed(a).empty()) << code;
        EXPECT_EQ(p(1, 1, DMCP::Lead, PK::GravityTanks), 0) << code;
        EXPECT_EQ(p(1, 1, DMCP::Gain, PK::GravityTanks), 0.02) << code;
        EXPECT_EQ(p(1, 1, DMCP::DeadTime, PK::GravityTanks), fit[4]) << code;
    }
}

// The process model (column 4) and the disturbance model (column 5) of the feed-forward, decoupler and Smith
// controllers have no integrator: every integrating fit, least-squares (3, 4, 11, 12) or graphical (13, 14), leaves
// the chosen column as it was, while the controller form and its tuning of the same implement are written (the lag
// fits that are written: ModelColumnsWithTimesConverted).
TEST(ImplementTuning, IntegratingFitsAreNeverWrittenIntoTheModelColumns) {
    DesignToolsState& d = designTools();
    for (int c = 1; c <= 12; ++c)
        d.TuningTable(1, c) = 2.5, d.TuningTable(2, c) = 7;
    const double fit[5] = {0.05, 10, 0, 45, 3};
    for (int code : {3, 4, 11, 12, 13, 14})
        for (int model : {0, 1}) {
            SCOPED_TRACE(code * 10 + model);
            EXPECT_FALSE(ImplementTuning::modelColumnTakes(code));
            chooseFit(code, 1, fit);
            ControllerArray a = marked();
            implement(a, 1, PK::GravityTanks, Choice{-1, -1, model});
            EXPECT_TRUE(changed(a).empty());
            // PI with the same model choice: the controller's cells only.
            implement(a, 1, PK::GravityTanks, Choice{1, 0, model});
            EXPECT_EQ(cell(a, CA::Gain), 2.5);
            EXPECT_EQ(cell(a, CA::ResetTime), 7 * 60);
            EXPECT_EQ(changed(a), (std::vector<std::pair<int, int>>{{1, 1}, {3, 1}, {4, 1}, {7, 1}, {8, 1}, {11, 1}}));
        }
}

// The dialog's message names the model that was left as it was.
TEST(ImplementTuning, TheMessageNamesTheModelLeftAsItWas) {
    const std::string body = ".\n\nThat model is a lag with dead time and has no integrator: the fit would arrive "
                             "there as a lag, a different process.\n\nThe ";
    EXPECT_EQ(ImplementTuning::modelNotWrittenText(0),
              "The integrating model cannot be written into the Process Model (FF, Decouple, Smith)" + body +
                  "process model was left as it was; the other choices are implemented.");
    EXPECT_EQ(ImplementTuning::modelNotWrittenText(1),
              "The integrating model cannot be written into the Disturbance Model (FF, Decoupler)" + body +
                  "disturbance model was left as it was; the other choices are implemented.");
}

} // namespace
} // namespace corvane
