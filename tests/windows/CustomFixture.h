#pragma once
// The single-loop custom process window opened from the main window's Custom Process popup, with the model
// dialog driven by a scripted user.
#include "StartupDefaults.h"
#include "WindowFixture.h"
#include "procDAP.h"

namespace corvane::test {

class CustomWindow : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        shell().SolutionMethodIndex = 0;
        shell().SolutionMethodFraction = 1.0 / 50.0;
        shell().KeepModelDAP = true;
        shell().KeepControllerDAP = true;
        Startup::SetDAPModelDefaults();
        Startup::SetDAPControllerDefaults();
    }
    procDAP& dap() {
        openWindow(ModuleId::DAP, "mnuCustom(1)");
        auto* d = qobject_cast<procDAP*>(sw);
        EXPECT_NE(d, nullptr);
        return *d;
    }
    // Opens the model dialog on a page with a scripted user.
    void modelDialog(procDAP& d, int index, std::function<void(QWidget&)> user) {
        platform::testing::pushResponder(QStringLiteral("DesignProcessDialog"), std::move(user));
        d.Process_Click(index);
        EXPECT_EQ(platform::testing::pendingResponders(), 0);
    }
};

} // namespace corvane::test
