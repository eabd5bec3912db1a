// A tuning implemented from the design tools into a running gravity drained tanks window: the window's
// controller button opens the controller dialog with it.
#include "CommonProc.h"
#include "ControllerArrayCells.h"
#include "ControllerTunings.h"
#include "Seams.h"
#include "WindowFixture.h"
#include "frmExport.h"

#include <QCheckBox>

namespace corvane::test {

namespace {

class GDTImplement : public WindowFixture {};

TEST_F(GDTImplement, ImplementedPIReachesTheControllerDialog) {
    procGDT& g = open();
    ASSERT_EQ(run().ProcessState.element(PS::ProcessKind), PK::GravityTanks);
    ASSERT_EQ(cell(controllers().GDTController, CA::ControllerType), 0); // manual
    // A FOPDT fit in minutes: K 2, T1 10, TD 2 gives the standard PI 1.38889 / 10 minutes.
    DesignToolsState& d = designTools();
    d.DataTimeUnit = 1;
    d.ModelOrder = 2;
    d.FitResults(2, 1) = 1;
    d.FitResults(2, 3) = 1;
    d.FitResults(2, 5) = 2;
    d.FitResults(2, 6) = 10;
    d.FitResults(2, 9) = 2;
    ControllerTunings::ClosedLoop tc;
    ASSERT_EQ(ControllerTunings::compute(d, 0, tc), ControllerTunings::Outcome::Computed);

    frmExport dlg(&g, 0);
    dlg.Form_Load();
    platform::testing::pushResponder(QStringLiteral("frmExport"), [](QWidget& e) {
        for (const char* name : {"chkController(1)", "chkTunings(0)"}) {
            auto* b = e.findChild<QCheckBox*>(QString::fromLatin1(name));
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        }
        clickButton(e, "DoneBtn");
    });
    platform::ShowModal(dlg);
    ASSERT_TRUE(shell().ImplementPending1);

    QString gain, reset;
    controllerDialog([&](QWidget& c) {
        gain = c.findChild<QLineEdit*>(QStringLiteral("txtGain"))->text();
        reset = c.findChild<QLineEdit*>(QStringLiteral("txtReset"))->text();
        clickButton(c, "CancelBtn");
    });
    EXPECT_NEAR(CommonProc::ToNumber(gain.toStdString()), 1.38889, 0.005) << gain.toStdString();
    // The window keeps seconds; its dialog shows minutes.
    EXPECT_NEAR(CommonProc::ToNumber(reset.toStdString()), 10, 1e-9) << reset.toStdString();
    EXPECT_EQ(cell(controllers().GDTController, CA::ResetTime), 600);
    EXPECT_FALSE(shell().ImplementPending1);
}

} // namespace
} // namespace corvane::test
