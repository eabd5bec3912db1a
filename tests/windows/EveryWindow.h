#pragma once
// Every simulation window as the program opens it, for tests that run over the table of windows: each row is
// the window's module and the main-window menu item that opens it. A new window joins by adding its row.
#include "MimoFixture.h"
#include "procDistillation.h"
#include "procFourTanksProc.h"

#include <string_view>

namespace corvane::test {

struct Opening {
    const char* name;
    ModuleId id;
    const char* menuItem;
};

inline constexpr Opening kWindows[] = {
    {"GDT", ModuleId::GDT, "mnuCase(1)"},
    {"HeatEx", ModuleId::HeatEx, "mnuCase(2)"},
    {"PumpTank", ModuleId::PumpTank, "mnuCase(3)"},
    {"CSTR", ModuleId::CSTR, "mnuCase(4)"},
    {"Cascade", ModuleId::CSTR, "mnuCase(6)"},
    {"Furnace", ModuleId::Furnace, "mnuCase(8)"},
    {"FourTanks", ModuleId::FourTanks, "mnuCase(10)"},
    {"Distillation", ModuleId::Distillation, "mnuCase(11)"},
    {"DAP", ModuleId::DAP, "mnuCustom(1)"},
    {"Mimo", ModuleId::Mimo, "mnuCustom(2)"},
};

inline std::string openingName(const ::testing::TestParamInfo<Opening>& i) { return std::string(i.param.name); }
inline void PrintTo(const Opening& o, std::ostream* os) { *os << o.name; }

// The row of kWindows of the given name.
inline const Opening& opening(std::string_view name) {
    for (const Opening& o : kWindows)
        if (name == o.name)
            return o;
    ADD_FAILURE() << "no window " << name;
    return kWindows[0];
}

// Opens the row's window from the main window's menus, every window registered with the launcher.
class EveryWindowFixture : public MimoFixture {
  protected:
    void SetUp() override {
        MimoFixture::SetUp();
        registerDistillation(launcher());
        registerFourTanks(launcher());
        shell().KeepModelDAP = true;
        shell().KeepControllerDAP = true;
        Startup::SetDAPModelDefaults();
        Startup::SetDAPControllerDefaults();
    }
    SimulationWindow& openRow(const Opening& o) { return openWindow(o.id, o.menuItem); }

    // Switches the controller of the loop behind controller button `button` (0 the first) to `type` in its
    // design dialog, the dialog's other values as they are.
    void switchLoop(int button, int type) {
        platform::testing::pushResponder(QStringLiteral("ControllerDesign"), [type](QWidget& dlg) {
            chooseType(dlg, type);
            clickButton(dlg, "DoneBtn");
        });
        QTest::mouseClick(sw->controllerButton(button), Qt::LeftButton);
    }
};

} // namespace corvane::test
