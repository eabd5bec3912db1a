#pragma once
// A host that opens the DMC step-response dialogs as the controller design dialogs do: the running process kind
// with its loop counts, a DMCParam with sentinels everywhere and a model at the running kind whose values do not
// survive a round trip through their display text.
#include "DialogDriving.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "Seams.h"
#include "StepResponseDialogs.h"

#include <functional>
#include <gtest/gtest.h>

namespace corvane::test {

inline void runKind(int kind) {
    run().ProcessState.element(PS::ProcessKind) = kind;
    controllers().DMCNumU = controllers().DMCNumY = PK::coupled2x2(kind) ? 2 : 1;
}

inline DMCParamTable defaultDMCParam(int kind) {
    DMCParamTable D;
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j)
            for (int p = 1; p <= 15; ++p)
                for (int k = 1; k <= 15; ++k)
                    D(i, j, p, k) = 1000 * p + 100 * k + 10 * i + j + 0.25;
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j) {
            D(i, j, DMCP::FormCode, kind) = 0;
            D(i, j, DMCP::Gain, kind) = 1234.5;
            D(i, j, DMCP::Tau1, kind) = 0.0123456;
            for (int p : {DMCP::Tau2, DMCP::Tau3, DMCP::DeadTime, DMCP::Lead, DMCP::UnderdampedTau, DMCP::Integrator})
                D(i, j, p, kind) = 0;
            D(i, j, DMCP::NaturalPeriod, kind) = 10;
            D(i, j, DMCP::Damping, kind) = 0.5;
        }
    return D;
}

inline QString stepResponseDialogName(int kind) {
    return PK::coupled2x2(kind) ? QStringLiteral("DMCStepResMIMO") : QStringLiteral("DMCStepResponseProcess");
}

inline void resetStepResponseDialogs() {
    DMCStepResponseProcess::resetWorkingState();
    DMCStepResMIMO::resetWorkingState();
    shell().InputErrorFlag = 0;
}

// Every cell but the integration step of the running kind, which a Done always stores.
inline bool sameModels(const DMCParamTable& a, const DMCParamTable& b, int kind) {
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j)
            for (int p = 1; p <= 15; ++p)
                for (int k = 1; k <= 15; ++k)
                    if (!(i == 1 && j == 1 && p == DMCP::IntegrationStep && k == kind) &&
                        a(i, j, p, k) != b(i, j, p, k))
                        return false;
    return true;
}

// One use of the dialog of the running kind with a scripted user, as "Specify Step Response Model" runs it.
inline void openStepResponse(int kind, std::function<void(QWidget&)> user) {
    platform::testing::pushResponder(stepResponseDialogName(kind), std::move(user));
    specifyStepResponseModel(TwRect{1000, 500, 9000, 8000});
}

} // namespace corvane::test
