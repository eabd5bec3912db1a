#pragma once
// Common ground of the controller tests: both controllers and the DMC link start as at program start, and a
// record builder with the settings most tests share.
#include "Controller.h"

#include <gtest/gtest.h>

namespace corvane::test {

class ControllerTest : public ::testing::Test {
  protected:
    void SetUp() override { savedLink_ = setDMCLink({}); }
    void TearDown() override { setDMCLink(savedLink_); }

  private:
    DMCLink savedLink_;
};

// A record for a PI(D) law with the fixed parameters (schedule off), reverse acting, filter off.
struct PidSettings {
    short type = CA::PID;
    double action = 0.0;
    double bias = 50.0;
    double kc = 2.0;
    double ti = 10.0;
    double td = 0.0;
    double integralMode = 2.0;
    double derivativeMode = 0.0;
    double filter = 1.0; // off
    double alpha = 0.0;
    double designOutcome = 0.0; // Done
};

inline ControllerArray pidRecord(const PidSettings& s) {
    ControllerArray a("test record");
    cell(a, CA::Action) = s.action;
    cell(a, CA::Bias) = s.bias;
    cell(a, CA::Gain) = s.kc;
    cell(a, CA::ResetTime) = s.ti;
    cell(a, CA::DerivativeTime) = s.td;
    cell(a, CA::ControllerType) = s.type;
    cell(a, CA::IntegralMode) = s.integralMode;
    cell(a, CA::DerivativeMode) = s.derivativeMode;
    cell(a, CA::DesignOutcome) = s.designOutcome;
    cell(a, CA::FilterSwitch) = s.filter;
    cell(a, CA::FilterConstant) = s.alpha;
    cell(a, CA::ScheduleSwitch) = 1.0; // fixed parameters
    cell(a, CA::FeedForwardForm) = 1.0;
    return a;
}

// A feed forward of the given form under a P law (Kc 2, bias 50): the disturbance gain and lag, the process gain, and
// the two dead times.
inline ControllerArray feedForward(double form, double Kd, double Kp, double lag, double thetaD, double thetaP) {
    PidSettings s;
    s.type = CA::PIDFeedForward;
    s.integralMode = 0.0;
    ControllerArray a = pidRecord(s);
    cell(a, CA::FeedForwardForm) = form;
    cell(a, CA::DisturbanceGain) = Kd;
    cell(a, CA::ProcessGain) = Kp;
    cell(a, CA::DisturbanceTau1) = lag;
    cell(a, CA::DisturbanceDeadTime) = thetaD;
    cell(a, CA::ProcessDeadTime) = thetaP;
    return a;
}

// One sample with fixed T = Dt = 1 and limits 0..100 unless given; returns the new output.
inline double sample(Controller& c, double SP, double PV, double CO, double D = 0.0, double T = 1.0, double Dt = 1.0,
                     double COMin = 0.0, double COMax = 100.0) {
    c.CalcControllerOutput(T, Dt, SP, PV, D, COMin, COMax, CO);
    return CO;
}

// Starts a loop bumplessly as the windows do: one manual sample at the present values, then the automatic record.
inline void startFromManual(Controller& c, ControllerArray automatic, double SP, double PV, double CO, double D = 0.0,
                            double T = 1.0, double Dt = 1.0) {
    ControllerArray manual = automatic;
    cell(manual, CA::ControllerType) = CA::Manual;
    c.LoadControllerState(manual);
    c.CalcControllerOutput(T, Dt, SP, PV, D, 0.0, 100.0, CO);
    c.LoadControllerState(automatic);
}

} // namespace corvane::test
