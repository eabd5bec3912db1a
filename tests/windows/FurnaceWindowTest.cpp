// The furnace window opened from the main window and driven as a user drives it: its load, the two presentations
// of the temperature controller's mode, the override indication, the ratio box, Continue's names and the closing.
#include "Fonts.h"
#include "SchematicBoard.h"
#include "SchematicKit.h"
#include "WindowFixture.h"
#include "procFurnace.h"

#include <QFontMetrics>
#include <QLabel>

namespace corvane::test {
namespace {

using platform::testing::kMsgBox;
using platform::testing::pushResponder;

class Furnace : public WindowFixture {
  protected:
    procFurnace& openFurnace() {
        openWindow(ModuleId::Furnace, "mnuCase(8)");
        f = qobject_cast<procFurnace*>(sw);
        EXPECT_NE(f, nullptr);
        return *f;
    }
    QWidget* part(const char* name) { return f->part(QString::fromLatin1(name)); }
    QLineEdit* box(const char* name) { return sw->entryBox(QString::fromLatin1(name)); }
    const BoardLine* line(const char* name) {
        return f->findChild<SchematicBoard*>()->findLine(QString::fromLatin1(name));
    }
    procFurnace* f = nullptr;
};

TEST_F(Furnace, Loads) {
    procFurnace& w = openFurnace();
    EXPECT_EQ(el(PS::ProcessKind), 10.0);
    EXPECT_EQ(el(PS::SimTime), 10.0);
    EXPECT_EQ(el(PS::SampleTime), 10.0);
    EXPECT_EQ(el(PS::IntegrationStep), 10.0);
    EXPECT_NEAR(el(PS::SetPoint2), 10.8, 1e-12);
    EXPECT_NEAR(el(PS::SecondarySetPoint), 23.0, 1e-12);
    EXPECT_NEAR(el(PS::AuxValue9), 2.13, 1e-12);
    EXPECT_EQ(el(PS::SetPointLimit2Min), 10.2);
    EXPECT_EQ(el(PS::SetPointLimit2Max), 25.0);
    EXPECT_EQ(run().UUnit, " m3/min");
    EXPECT_EQ(run().SetPoint2Min, 10.2);
    EXPECT_EQ(run().SetPoint2Max, 25.0);
    EXPECT_EQ(Controller1().GetControllerType(), 0);
    EXPECT_EQ(Controller2().GetControllerType(), 6);
    EXPECT_FALSE(w.OverrideActive);
    EXPECT_EQ(menu("mnuHistory(0)")->text(), QStringLiteral("Last 200 mins"));
    EXPECT_EQ(menu("mnuFloating1(11)")->text(), QStringLiteral("Change Process &Disturbance "));
    EXPECT_EQ(menu("mnuParameters(8)")->text(), QStringLiteral("Change Process &Disturbance"));
    EXPECT_EQ(w.timer1().interval(), 100);
    ticks(1);
    EXPECT_EQ(el(PS::SimTime), 110.0);
    EXPECT_EQ(w.clockLabel()->text(), QStringLiteral("Time:  1  Min"));
    EXPECT_TRUE(w.controllerLabel()->text().startsWith(QStringLiteral("Temperature: ")));
    // Closing: the kind 0 (no run for the design tools), the stored arrays keep their type.
    cell(controllers().FurnaceController1, CA::ControllerType) = CA::PID;
    sw->close();
    flush();
    EXPECT_EQ(el(PS::ProcessKind), 0.0);
    EXPECT_EQ(cell(controllers().FurnaceController1, CA::ControllerType), CA::PID);
}

// The task items as the keyboard meets them: a mnemonic on each, unique in its menu, and Ctrl+C for the
// temperature controller's dialog, as in the other single-loop windows.
TEST_F(Furnace, TaskItemsHaveTheirOwnMnemonicsAndCtrlCOpensTheControllerDialog) {
    openFurnace();
    EXPECT_EQ(menu("mnuParameters(4)")->text(), QStringLiteral("Liquid Temp:  Change &Controller/Tuning"));
    EXPECT_EQ(menu("mnuParameters(4)")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    expectTaskKeys();
}

// The captions stay readable: the oxygen caption on one line wholly on the board, and the flow captions broken at
// their spaces so that the unit stays whole beside its value box.
TEST_F(Furnace, CaptionsKeepTheirWords) {
    openFurnace();
    flush();
    auto* o2 = qobject_cast<QLabel*>(part("labelY1"));
    ASSERT_NE(o2, nullptr);
    const QFontMetrics fm(o2->font());
    EXPECT_GE(o2->width(), fm.horizontalAdvance(o2->text()));
    EXPECT_LT(o2->height(), 2 * fm.height());
    EXPECT_GE(o2->y() + o2->height(), fm.height() - 1); // at most a pixel above the board's top

    const QFontMetrics small(fonts::smallFonts());
    struct Case {
        QString text, fitsFirst;
        QStringList want;
    };
    const std::vector<Case> cases{
        {"Air Flow  (m3/min)", "Air Flow  (m3/", {"Air Flow", "(m3/min)"}},
        {"Controller Output (m3/min)", "Controller Output", {"Controller Output", "(m3/min)"}},
        {"Set Point (m3/min)", "Set Point (m3/min)", {"Set Point (m3/min)"}},
        {"Overlongword next", "O", {"Overlongword", "next"}},
        {"     Ratio       (Air / Fuel)", "     Ratio", {"     Ratio", "(Air /", "Fuel)"}},
        {"Fuel Flow  (m3/min) ", "Fuel Flow  (m3/min)", {"Fuel Flow  (m3/min)"}},
        {"a\nb", "a b", {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(kit::wrapAtSpaces(c.text, small, small.horizontalAdvance(c.fitsFirst)), c.want);
    }
}

// Every value on the schematic has its caption: the liquid's outlet temperature and the liquid flow a caption just
// above the value, the fuel-valve signal one beside it on its left.
TEST_F(Furnace, EveryValueCaptioned) {
    openFurnace();
    flush();
    struct Case {
        const char* value;
        const char* caption;
        QString text;
        bool above; // else on the left
    };
    const Case cases[] = {
        {"lblY1", "labelY2", QStringLiteral("Liquid Temp  (\u00B0C)"), true},
        {"txtDist", "lblDist", QStringLiteral("Liquid Flow  (L/min)"), true},
        {"txtU2", "lblFuelValve", QStringLiteral("Fuel Valve  (%)"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        auto* l = qobject_cast<QLabel*>(part(c.caption));
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(l->isVisibleTo(sw));
        EXPECT_EQ(l->text(), c.text);
        const QRect v = part(c.value)->geometry();
        const QRect g = l->geometry();
        if (c.above) {
            EXPECT_LE(g.bottom(), v.top());
            EXPECT_GE(g.bottom(), v.top() - 10);
            EXPECT_LT(std::abs(g.center().x() - v.center().x()), g.width() / 2);
        } else {
            EXPECT_LE(g.right(), v.left());
            EXPECT_GE(g.right(), v.left() - 10);
            EXPECT_LT(std::abs(g.center().y() - v.center().y()), g.height() / 2);
        }
    }
}

// Manual and automatic; with the override held up and released, the selector's marked input follows it.
TEST_F(Furnace, ModesAndOverride) {
    procFurnace& w = openFurnace();
    EXPECT_TRUE(part("lblContOut1(0)")->isVisible());
    EXPECT_FALSE(part("lblContOut1(1)")->isVisible());
    EXPECT_FALSE(part("LabelRatio")->isVisible());
    EXPECT_FALSE(part("txtSetPoint1")->isVisible());
    EXPECT_FALSE(box("txtU1")->isReadOnly());
    EXPECT_FALSE(line("Line23")->visible);
    // Noise off, PID with the default tuning.
    noiseOff();
    switchController(1);
    EXPECT_FALSE(part("lblContOut1(0)")->isVisible());
    EXPECT_TRUE(part("lblContOut1(1)")->isVisible());
    EXPECT_TRUE(part("lblAirSetPt")->isVisible());
    EXPECT_TRUE(part("LabelRatio")->isVisible());
    EXPECT_TRUE(part("txtSetPoint1")->isVisible());
    EXPECT_TRUE(box("txtU1")->isReadOnly());
    EXPECT_FALSE(part("txtU2")->hasFocus());
    EXPECT_TRUE(line("Line23")->visible);
    // A deep set-point cut: the controller asks for less air than the fuel needs, the override holds it up.
    enter(w.entryBox(QStringLiteral("txtSetPoint1")), QStringLiteral("100"));
    bool held = false;
    for (int i = 0; i < 60; ++i) {
        ticks(1);
        ASSERT_GE(el(PS::SecondarySetPoint), 10.0 * el(PS::ManipulatedFlow3) - 1e-9) << i;
        EXPECT_EQ(part("Label1")->isVisible(), w.OverrideActive) << i;
        EXPECT_EQ(part("imgHS(2)")->isVisible(), w.OverrideActive) << i;
        EXPECT_EQ(part("imgHS(1)")->isVisible(), !w.OverrideActive) << i;
        EXPECT_EQ(line("Line30")->visible, w.OverrideActive) << i;
        EXPECT_EQ(line("Line29")->visible, !w.OverrideActive) << i;
        held = held || w.OverrideActive;
    }
    EXPECT_TRUE(held);
    w.refreshDisplay();
    screenshot(w, QStringLiteral("automatic"));
}

// The ratio box's dialog is titled "Air/Fuel Ratio"; a set-point dialog in manual is refused; Continue in
// automatic names "Set Point 1" for a value out of range.
TEST_F(Furnace, Boxes) {
    procFurnace& w = openFurnace();
    QString title;
    pushResponder(QStringLiteral("InputDialog"), [&title](QWidget& dlg) {
        title = dlg.windowTitle();
        clickButton(dlg, "CancelBtn");
    });
    QTest::mouseDClick(box("txtSetPoint2"), Qt::LeftButton);
    EXPECT_TRUE(title.contains(QStringLiteral("Air/Fuel Ratio"))) << title.toStdString();
    QString refused;
    pushResponder(kMsgBox, platform::testing::answerMsgBox(platform::MsgResult::OK, &refused));
    menu("mnuParameters(3)")->trigger();
    EXPECT_EQ(refused, QStringLiteral("Setpoint cannot be changed when the controller is in manual mode"));
    ticks(3);
    w.refreshDisplay();
    screenshot(w, QStringLiteral("manual"));
    switchController(1);
    const double sp = el(PS::SetPoint1);
    clickToolbar(10);
    QLineEdit* sp1 = box("txtSetPoint1");
    sp1->setText(QString());
    QTest::keyClicks(sp1, QStringLiteral("50"));
    QString range;
    pushResponder(kMsgBox, platform::testing::answerMsgBox(platform::MsgResult::OK, &range));
    clickToolbar(11);
    EXPECT_EQ(el(PS::SetPoint1), sp);
    EXPECT_TRUE(range.contains(QStringLiteral("Set Point 1"))) << range.toStdString();
}

} // namespace
} // namespace corvane::test
