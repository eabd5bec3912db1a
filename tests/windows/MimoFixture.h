#pragma once
// The 2x2 custom process's two views as the program opens them: launched from the main window's Custom Process
// menu, the model view with the strip-chart view it makes.
#include "FakeModules.h"
#include "SignalGenerator.h"
#include "StartupDefaults.h"
#include "WindowFixture.h"
#include "frmMimoStrip.h"
#include "procMimo.h"

#include <QApplication>

namespace corvane::test {

class MimoFixture : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        registerMimo(launcher());
        registerMimoStrip(launcher());
        ShellState& sh = shell();
        sh.SolutionMethodFraction = 1.0 / 50.0;
        sh.KeepModelMimo = true;
        sh.KeepControllerMimo = true;
        Startup::SetMimoModelDefaults();
        Startup::SetMimoControllerDefaults();
    }
    procMimo& mimo() {
        openWindow(ModuleId::Mimo, "mnuCustom(2)");
        auto* m = qobject_cast<procMimo*>(sw);
        EXPECT_NE(m, nullptr);
        return *m;
    }
    // Loads a controller type into a running loop (and its stored array).
    static void setType(int loop, short type) {
        ControllerArray& a = loop == 1 ? controllers().MimoController1 : controllers().MimoController2;
        Controller& c = loop == 1 ? Controller1() : Controller2();
        c.SaveControllerState(a);
        cell(a, CA::ControllerType) = type;
        if (type != CA::Manual && type != CA::DMC && cell(a, CA::Gain) == 0)
            cell(a, CA::Gain) = 1.0;
        c.LoadControllerState(a);
    }
    QLineEdit* box(const char* name) { return sw->entryBox(QString::fromLatin1(name)); }
    // The strip-chart view of the open pair.
    frmMimoStrip& strip() {
        auto* s = qobject_cast<frmMimoStrip*>(launcher().existing(ModuleId::MimoStrip));
        EXPECT_NE(s, nullptr);
        return *s;
    }
    // The strip-chart views that exist (released ones deleted first).
    int stripViews() {
        flush();
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += qobject_cast<frmMimoStrip*>(w) ? 1 : 0;
        return n;
    }
    QLabel* label(const char* name) { return sw->findChild<QLabel*>(QString::fromLatin1(name)); }

    LaunchLog log;
};

} // namespace corvane::test
