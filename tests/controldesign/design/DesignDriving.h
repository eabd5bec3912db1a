#pragma once
// Opening the controller design dialog as a simulation window does (Constructor, modal show, GetTuning); the
// user drives it through DialogDriving.h.
#include "ControllerDesign.h"
#include "DMCConstraints.h"
#include "DialogDriving.h"
#include "FormGeometry.h"
#include "ProgramState.h"

#include <functional>
#include <gtest/gtest.h>

namespace corvane::test {

// One opening of the dialog with the arguments a single-loop window passes.
struct DesignDialog : ::testing::Test {
    ControllerArray record{"record"};
    double sampleTime = 1, setPoint = 5, setPointMin = 0.5, setPointMax = 10, lowAlarm = 1, hiAlarm = 9;
    double pidSampleTime = 1, sampledDataSampleTime = 1, dmcSampleTime = 1;
    short multiple = 0;
    QString timeUnit = "min", yUnit = "m", uUnit = "%";

    void SetUp() override { setKind(1); }

    static void setKind(int kind, double T = 1.0, double dt = 1.0) {
        auto& ps = run().ProcessState;
        ps.element(PS::ProcessKind) = kind;
        ps.element(PS::SampleTime) = T;
        ps.element(PS::IntegrationStep) = dt;
    }

    void construct() {
        ControllerDesign::Constructor(record, sampleTime, setPoint, setPointMin, setPointMax, lowAlarm, hiAlarm,
                                      timeUnit, yUnit, uUnit, pidSampleTime, sampledDataSampleTime, dmcSampleTime,
                                      multiple);
    }

    // Shows the dialog with a scripted user, then hands the values back as the window does. Returns the
    // modal result.
    int show(std::function<void(QWidget&)> user) {
        platform::testing::pushResponder("ControllerDesign", std::move(user));
        const int result = platform::ShowModal(ControllerDesign::form());
        ControllerDesign::GetTuning(record, sampleTime, setPoint, lowAlarm, hiAlarm, pidSampleTime,
                                    sampledDataSampleTime, dmcSampleTime);
        return result;
    }

    int open(std::function<void(QWidget&)> user) {
        construct();
        return show(std::move(user));
    }
};

} // namespace corvane::test
