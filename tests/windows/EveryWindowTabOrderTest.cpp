// The keyboard order of every simulation window, walked with the Tab key as a user does. From the window's first
// stop, Tab visits the window's entry boxes and buttons in the window's own order and comes back to the first, and
// Shift+Tab walks the same ring the other way; what the controller modes hide or lock is passed over, and the chart,
// the panels, the gauges and the holders never take the focus. Each row is the window's keyboard order, per
// controller mode of each loop.
#include "ControllerArrayCells.h"
#include "EveryWindow.h"

#include <QApplication>
#include <QString>
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace corvane::test {
namespace {

constexpr short M = CA::Manual;
constexpr short A = CA::PID;
constexpr short D = CA::DMC;

// The stops Tab visits with loop 1 and loop 2 in the given controller types (a one-loop window reads the first).
struct ModeChain {
    short loop1, loop2;
    std::vector<const char*> stops;
};

struct TabOrderRow {
    const char* window; // the row of kWindows
    std::vector<const char*> neverStops;
    std::vector<ModeChain> chains;
};

// The chart and the four panels that every window with a chart takes out of the tab chain, and the window's own.
std::vector<const char*> chartAndPanels(std::initializer_list<const char*> own = {}) {
    std::vector<const char*> names{"StripChart", "picTimeBar", "picDrawingBoard", "picDrawingDesk", "picStatusBar"};
    names.insert(names.end(), own);
    return names;
}

const std::vector<TabOrderRow>& tabOrderRows() {
    // Both views of the 2x2 process: loop 1's set point and output and loop 2's pass by the modes; under DMC both
    // controller buttons give way to the DMC block, whose button and set points follow the placed controls.
    static const std::vector<ModeChain> mimoChains = {
        {M,
         M,
         {"txtDist1", "Process(4)", "cmdController1", "txtU1", "Process(0)", "Process(2)", "Process(1)",
          "cmdController2", "txtU2", "Process(3)", "txtDist2", "Process(5)", "Import", "Export"}},
        {A,
         M,
         {"txtDist1", "Process(4)", "txtSetPoint1", "cmdController1", "Process(0)", "Process(2)", "Process(1)",
          "cmdController2", "txtU2", "Process(3)", "txtDist2", "Process(5)", "Import", "Export"}},
        {M,
         A,
         {"txtDist1", "Process(4)", "cmdController1", "txtU1", "Process(0)", "Process(2)", "Process(1)", "txtSetPoint2",
          "cmdController2", "Process(3)", "txtDist2", "Process(5)", "Import", "Export"}},
        {D,
         D,
         {"txtDist1", "Process(4)", "Process(0)", "Process(2)", "Process(1)", "Process(3)", "txtDist2", "Process(5)",
          "Import", "Export", "cmdDMC", "txtSetpointDMC1", "txtSetpointDMC2"}},
    };
    static const std::vector<TabOrderRow> rows = {
        // Output, set point, disturbance, controller; the locked output box keeps its stop in automatic mode.
        {"GDT",
         chartAndPanels({"TopTank", "BottomTank"}),
         {{M, M, {"txtU", "txtDist", "cmdController"}}, {A, M, {"txtU", "txtSetPoint", "txtDist", "cmdController"}}}},
        // Disturbance, output, controller, set point.
        {"HeatEx",
         chartAndPanels(),
         {{M, M, {"txtDist", "txtU", "cmdController"}}, {A, M, {"txtDist", "cmdController", "txtSetPoint"}}}},
        // Disturbance, set point, controller, output.
        {"PumpTank",
         chartAndPanels({"BottomTank"}),
         {{M, M, {"txtDist", "cmdController", "txtU"}}, {A, M, {"txtDist", "txtSetPoint", "cmdController"}}}},
        // Disturbance, output, secondary set point and controller, set point, controller; the single loop has no
        // secondary.
        {"CSTR",
         chartAndPanels(),
         {{M, M, {"txtDist", "txtU", "cmdController"}}, {A, M, {"txtDist", "txtSetPoint", "cmdController"}}}},
        // The cascade: the secondary set point is a stop while the primary is manual and shown only while the
        // secondary is automatic; the valve box is a stop while the secondary is manual.
        {"Cascade",
         chartAndPanels(),
         {{M, M, {"txtDist", "txtU", "cmdController2", "cmdController"}},
          {M, A, {"txtDist", "txtSetPoint2", "cmdController2", "cmdController"}},
          {A, M, {"txtDist", "txtU", "cmdController2", "txtSetPoint", "cmdController"}},
          {A, A, {"txtDist", "cmdController2", "txtSetPoint", "cmdController"}}}},
        // Disturbance, temperature controller, temperature set point, air-flow demand, air/fuel ratio; the
        // fuel-valve display box and the flame never.
        {"Furnace",
         chartAndPanels({"txtU2", "ctlFlameMask", "picFlameColor"}),
         {{M, M, {"txtDist", "cmdController1", "txtU1", "txtSetPoint2"}},
          {A, M, {"txtDist", "cmdController1", "txtSetPoint1", "txtSetPoint2"}}}},
        // Both outputs, loop 1's set point and controller, loop 2's, both disturbances, then the DMC block with
        // set point 2 before set point 1.
        {"FourTanks",
         chartAndPanels({"TopTank(0)", "TopTank(1)", "BottomTank(0)", "BottomTank(1)", "imgControlValve1", "img4(0)"}),
         {{M, M, {"txtU1", "txtU2", "cmdController1", "cmdController2", "txtDist1", "txtDist2"}},
          {A, M, {"txtU2", "txtSetPoint1", "cmdController1", "cmdController2", "txtDist1", "txtDist2"}},
          {M, A, {"txtU1", "cmdController1", "txtSetPoint2", "cmdController2", "txtDist1", "txtDist2"}},
          {D, D, {"txtDist1", "txtDist2", "cmdDMC", "txtSetpointDMC2", "txtSetpointDMC1"}}}},
        // Feed, then loop 1 (output, controller, set point), loop 2 the same, then the DMC block and its two set
        // points.
        {"Distillation",
         chartAndPanels({"imgValveBox", "cmdController1Box", "cmdController2Box", "imgValveDMCBox", "imgDistill"}),
         {{M, M, {"txtDist", "txtU1", "cmdController1", "txtU2", "cmdController2"}},
          {A, M, {"txtDist", "cmdController1", "txtSetPoint1", "txtU2", "cmdController2"}},
          {M, A, {"txtDist", "txtU1", "cmdController1", "cmdController2", "txtSetPoint2"}},
          {D, D, {"txtDist", "cmdDMC", "txtSetpointDMC1", "txtSetpointDMC2"}}}},
        // Along the block diagram: disturbance, disturbance model, set point, controller, output, process model,
        // then Import and Export; the sliders never.
        {"DAP",
         chartAndPanels({"SSPanel1", "HelperFrame(0)", "SliderU", "SliderY", "SliderSP"}),
         {{M, M, {"txtDist", "Process(1)", "cmdController", "txtU", "Process(0)", "Import", "Export"}},
          {A, M, {"txtDist", "Process(1)", "txtSetPoint", "cmdController", "Process(0)", "Import", "Export"}}}},
        // Along the signal paths: disturbance 1, loop 1, the interaction blocks, loop 2, disturbance 2, then Import
        // and Export; the six sliders never.
        {"Mimo",
         {"picDrawingBoard", "picDrawingDesk", "picStatusBar", "SSPanel1(0)", "SSPanel1(1)", "HelperFrame(0)",
          "SliderU1", "SliderY1", "SliderSP1", "SliderU2", "SliderY2", "SliderSP2"},
         mimoChains},
        // The strip-chart view of the same process: the same order.
        {"MimoStrip", {"picDrawingBoard", "picStatusBar", "StripChart", "picTimeBar"}, mimoChains},
    };
    return rows;
}

const TabOrderRow* tabOrderRow(const char* window) {
    for (const TabOrderRow& r : tabOrderRows())
        if (std::string(r.window) == window)
            return &r;
    return nullptr;
}

class TabOrderFixture : public EveryWindowFixture {
  protected:
    // The window's declared loops.
    struct Loops : SimulationWindow {
        using SimulationWindow::loop;
        using SimulationWindow::loopCount;
    };

    // Puts each loop of the window under the given controller type, as its stored settings, and shows the modes.
    static void setModes(SimulationWindow& w, short loop1, short loop2) {
        for (int i = 0; i < (w.*(&Loops::loopCount))(); ++i) {
            const Loop& l = (w.*(&Loops::loop))(i);
            ControllerArray& stored = controllers().*(l.stored);
            Controller& c = l.controller();
            const short type = i == 0 ? loop1 : loop2;
            c.SaveControllerState(stored);
            cell(stored, CA::ControllerType) = type;
            if (type != CA::Manual && type != CA::DMC && cell(stored, CA::Gain) == 0)
                cell(stored, CA::Gain) = 1.0;
            c.LoadControllerState(stored);
        }
        w.UpdateControllerDisplay();
    }

    // The row's checks on a shown view whose modes the window `modes` sets.
    static void checkRow(QWidget& view, SimulationWindow& modes, const TabOrderRow& r) {
        view.show();
        QApplication::setActiveWindow(&view);
        for (const char* name : r.neverStops) {
            auto* c = view.findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_NE(c, nullptr) << name;
            EXPECT_FALSE(c->focusPolicy() & Qt::TabFocus) << name;
        }
        auto ring = [&view, &modes](const ModeChain& m) {
            SCOPED_TRACE(testing::Message() << "loop 1 type " << m.loop1 << ", loop 2 type " << m.loop2);
            setModes(modes, m.loop1, m.loop2);
            std::vector<QString> expected(m.stops.begin(), m.stops.end());
            expected.emplace_back(QString::fromLatin1(m.stops.front())); // back at the first stop
            const int presses = static_cast<int>(expected.size());
            EXPECT_EQ(tabChain(view, m.stops.front(), presses), expected);
            // Shift+Tab walks the same ring the other way.
            std::reverse(expected.begin(), expected.end());
            EXPECT_EQ(tabChain(view, m.stops.front(), presses, true), expected);
        };
        for (const ModeChain& m : r.chains)
            ring(m);
        // The restart with the program defaults loads the window again, and its keyboard order with it.
        modes.menuItem(QStringLiteral("mnuSimulation(5)"))->trigger();
        SCOPED_TRACE("after the restart with the program defaults");
        ring(r.chains.back());
    }
};

class EveryWindowTabOrder : public TabOrderFixture, public ::testing::WithParamInterface<Opening> {};

TEST_P(EveryWindowTabOrder, TabVisitsTheWindowsOrderAndWraps) {
    const TabOrderRow* r = tabOrderRow(GetParam().name);
    ASSERT_NE(r, nullptr) << "the window has no row of its keyboard order";
    SimulationWindow& w = openRow(GetParam());
    checkRow(w, w, *r);
}

// The 2x2 process's strip-chart view: its modes are the model view's.
TEST_F(TabOrderFixture, StripViewTabVisitsItsOrderAndWraps) {
    procMimo& m = mimo();
    auto* s = qobject_cast<frmMimoStrip*>(launcher().existing(ModuleId::MimoStrip));
    ASSERT_NE(s, nullptr);
    checkRow(*s, m, *tabOrderRow("MimoStrip"));
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryWindowTabOrder, ::testing::ValuesIn(kWindows), openingName);

} // namespace
} // namespace corvane::test
