// What the process designer shows: panel layouts by form, pictures, placement, keyboard order, the model
// displays, and screenshots of every page.
#include "DesignProcessHost.h"
#include "FormGeometry.h"
#include "Pictures.h"
#include "Ticker.h"

#include <QApplication>
#include <QTabWidget>

namespace corvane::test {

namespace {
int pictureOf(QWidget& w, const QString& name) {
    auto* p = w.findChild<PicturePanel*>(name);
    EXPECT_NE(p, nullptr) << name.toStdString();
    return p ? p->pictureNumber() : -1;
}
bool shown(QWidget& w, const QString& name) {
    auto* c = w.findChild<QWidget*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c && !c->isHidden();
}
TwRect twOf(QWidget& w, const QString& name) { return toTwRect(w.findChild<QWidget*>(name)->geometry()); }

// A dialog open on the given page, outside a modal show (the responders drive the modal contract).
struct OpenDialog {
    DesignProcessDialog dlg;
    OpenDialog(const SisoModelRecord& m, int page) : dlg(TwRect{1000, 500, 9000, 8000}) {
        dlg.Constructor(m, page);
        dlg.SSTab1()->setCurrentIndex(page);
        dlg.show();
        dlg.activateWindow();
        QApplication::setActiveWindow(&dlg);
    }
};
} // namespace

using DesignerView = DesignerHost;

// The visible boxes of each form on both panels (level-1 time constants, underdamped boxes, level columns).
TEST_F(DesignerView, PanelLayoutByForm) {
    OpenDialog o(model, 0);
    QWidget& w = o.dlg;
    for (int page : {0, 1}) {
        const char* t = page ? "txtGd" : "txtGp";
        const QString combo = page ? "cmbDistType" : "cmbProcessType";
        const QString eq = page ? "DistEqPanel" : "ProcEqPanel";
        const QString basis = indexed("Label2", page);
        w.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(page);
        struct Row {
            int form;
            bool t1, ud1, lvl2, t2lvl2, ud2, schedule;
        };
        for (const Row r :
             {Row{0, true, false, false, false, false, false}, Row{1, true, false, true, true, false, true},
              Row{2, false, true, false, false, false, false}, Row{3, false, true, true, false, true, true}}) {
            pick(w, combo, r.form);
            const int f = r.form;
            EXPECT_EQ(shown(w, indexed(t, 1)), r.t1) << f;
            EXPECT_EQ(shown(w, indexed(t, 3)), r.t1) << f;
            EXPECT_EQ(shown(w, indexed(t, 18)), r.ud1) << f;
            EXPECT_EQ(shown(w, indexed(t, 24)), r.ud1) << f;
            EXPECT_EQ(shown(w, indexed(t, 6)), r.lvl2) << f;
            EXPECT_EQ(shown(w, indexed(t, 16)), r.lvl2) << f;
            EXPECT_EQ(shown(w, indexed(t, 7)), r.t2lvl2) << f;
            EXPECT_EQ(shown(w, indexed(t, 21)), r.ud2) << f;
            EXPECT_EQ(shown(w, indexed(t, 0)), true) << f;
            EXPECT_EQ(shown(w, eq), !r.schedule) << f;
            EXPECT_EQ(shown(w, basis), r.schedule) << f;
            EXPECT_EQ(shown(w, page ? "txtDistLevel(2)" : "txtProcLevel(2)"), r.schedule) << f;
            // Units beside level 1 for the linear forms, beside level 3 for the schedules, never the middle.
            EXPECT_EQ(shown(w, indexed("Label4", page ? 6 : 0)), !r.schedule) << f;
            EXPECT_EQ(shown(w, indexed("Label4", page ? 29 : 19)), r.schedule) << f;
            EXPECT_FALSE(shown(w, indexed("Label4", page ? 24 : 14))) << f;
            if (r.ud1) { // moved onto the time constants' places
                EXPECT_EQ(twOf(w, indexed(t, 19)).T, twOf(w, indexed(t, 2)).T);
            }
            EXPECT_NEAR(twOf(w, page ? "imgDistGainUnits" : "imgKpStar").L, r.schedule ? 6320 : 3400, 15);
        }
        pick(w, combo, 0);
    }
}

TEST_F(DesignerView, PicturesFollowFormAndIntegrator) {
    OpenDialog o(model, 0);
    QWidget& w = o.dlg;
    EXPECT_EQ(pictureOf(w, "imgGp(0)"), 1058);
    EXPECT_EQ(pictureOf(w, "imgKpStar"), 1140);
    EXPECT_EQ(pictureOf(w, "imgGd(1)"), 3512);
    pick(w, "cmbProcessType", 2);
    pick(w, "cmbProcessIntegrator", 1);
    EXPECT_EQ(pictureOf(w, "imgGp(0)"), 1056);
    EXPECT_EQ(pictureOf(w, "imgKpStar"), 1139);
    EXPECT_EQ(pictureOf(w, "imgProcLaplaceModel"), 1075);
    EXPECT_EQ(pictureOf(w, "imgProcTimeModel"), 1077);
    pick(w, "cmbProcessType", 1); // a schedule keeps the previous pictures
    EXPECT_EQ(pictureOf(w, "imgProcLaplaceModel"), 1075);
    pick(w, "cmbProcessIntegrator", 0);
    pick(w, "cmbProcessType", 2);
    EXPECT_EQ(pictureOf(w, "imgProcLaplaceModel"), 1074);
    EXPECT_EQ(pictureOf(w, "imgProcTimeModel"), 1076);
    pick(w, "cmbDistIntegrator", 1);
    EXPECT_EQ(pictureOf(w, "imgDistLaplaceModel"), 1092);
    EXPECT_EQ(pictureOf(w, "imgDistTimeModel"), 1095);
    EXPECT_EQ(pictureOf(w, "imgDistGainUnits"), 1145);
    pick(w, "cmbDistType", 2);
    EXPECT_EQ(pictureOf(w, "imgDistLaplaceModel"), 1093);
    EXPECT_EQ(pictureOf(w, "imgDistTimeModel"), 1094);
    // A 376 x 83 picture centred in its frame: Left 61.5, Top 195 (to the pixel).
    const TwRect r = twOf(w, "imgDistTimeModel");
    EXPECT_NEAR(r.L, 61.5, 15);
    EXPECT_NEAR(r.T, 195, 15);
    EXPECT_EQ(pictureOf(w, "PictDy(2)"), 1081);
    EXPECT_EQ(pictureOf(w, "PictDy(8)"), 1083); // integrating disturbance: dy/dt as output
}

TEST_F(DesignerView, PlacementTabsAndRepaint) {
    OpenDialog o(model, 0);
    QWidget& w = o.dlg;
    const TwRect outer = form::outerRectTw(w);
    EXPECT_NEAR(outer.L, 1400, 15);
    EXPECT_NEAR(outer.T, 900, 15);
    EXPECT_NEAR(twOf(w, "DoneBtn").T, 5475, 15);
    EXPECT_NEAR(twOf(w, "CancelBtn").T, 5475, 15);
    // Each enabling of Timer1 gives one repaint of the frames; a view tab change enables it.
    platform::Ticker& t = o.dlg.timer1();
    t.fire();
    EXPECT_FALSE(t.isEnabled());
    const int before = o.dlg.frameRepaints();
    clickTab(w, "SSTab2", 1);
    EXPECT_TRUE(t.isEnabled());
    t.fire();
    t.fire();
    EXPECT_EQ(o.dlg.frameRepaints(), before + 1);
}

// Tab walks the dialog top to bottom, left to right: the page tabs, the model list and the "Self Regulating" list
// under it, the shown boxes level by level, the view tabs beside them, the solution-method slider at the foot,
// Done and Cancel last, and round to the page tabs again.
TEST_F(DesignerView, TabWalksTopToBottomLeftToRightWithDoneAndCancelLast) {
    OpenDialog o(model, 0);
    QWidget& w = o.dlg;
    auto walk = [&](QWidget* from, int steps) {
        QStringList names;
        from->setFocus();
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* f = QApplication::focusWidget();
            // A tab strip answers for its tab control.
            names << (f->objectName().startsWith("qt_tabwidget") ? f->parentWidget()->objectName() : f->objectName());
        }
        return names;
    };
    auto type = [&](const char* n) { return w.findChild<QWidget*>(n); };
    auto pageTabs = [&] { return w.findChild<QTabWidget*>("SSTab1")->tabBar(); };
    const QStringList foot{"ModelAccSlider", "DoneBtn", "CancelBtn", "SSTab1"};
    EXPECT_EQ(walk(pageTabs(), 13), (QStringList{"cmbProcessType", "cmbProcessIntegrator", "txtGp(0)", "txtGp(1)",
                                                 "txtGp(2)", "txtGp(3)", "txtGp(5)", "txtGp(4)", "SSTab2"} +
                                     foot));
    pick(w, "cmbProcessType", 2);
    EXPECT_EQ(walk(type("cmbProcessType"), 7), (QStringList{"cmbProcessIntegrator", "txtGp(0)", "txtGp(18)",
                                                            "txtGp(19)", "txtGp(24)", "txtGp(5)", "txtGp(4)"}));
    clickTab(w, "SSTab1", 1);
    pick(w, "cmbDistType", 3);
    const QStringList dist = walk(type("cmbDistType"), 27);
    ASSERT_EQ(dist.size(), 27);
    EXPECT_EQ(dist.mid(0, 9), (QStringList{"cmbDistIntegrator", "txtDistLevel(0)", "txtGd(0)", "txtGd(18)", "txtGd(19)",
                                           "txtGd(24)", "txtGd(5)", "txtGd(4)", "txtDistLevel(1)"}));
    // Three levels fill the page: no view tabs beside them.
    EXPECT_EQ(dist.mid(22), (foot + QStringList{"cmbDistType"}));
    clickTab(w, "SSTab1", 2);
    EXPECT_EQ(
        walk(box(w, "txtU(0)"), 12),
        (QStringList{"txtU(1)", "txtU(2)", "txtY(0)", "txtY(1)", "txtY(2)", "txtD(0)", "txtD(1)", "txtD(2)"} + foot));
}

TEST_F(DesignerView, DisplaysFollowTheFields) {
    OpenDialog o(model, 0);
    QWidget& w = o.dlg;
    retype(gp(w, 0), "2");
    retype(gp(w, 2), "5");
    retype(gp(w, 4), "3");
    EXPECT_EQ(text(w, "Numerator(0)"), "2.00exp(-3.00s)");
    EXPECT_EQ(text(w, "Denominator(0)"), "(10.0s+1)(5.00s+1)");
    EXPECT_EQ(text(w, "ProcTimeLabel(1)"), "50.0");
    EXPECT_EQ(text(w, "ProcTimeLabel(2)"), " + 15.0");
    EXPECT_EQ(text(w, "LabelUt"), "u(t-3.00)");
    EXPECT_EQ(text(w, "ProcKp"), "2.00");
    EXPECT_FALSE(shown(w, "ProcTimeLabel(0)"));
    EXPECT_FALSE(shown(w, "LeadNum"));
    // The right bracket touches the input term; the equals sign follows the output picture.
    const TwRect ut = twOf(w, "LabelUt"), rb = twOf(w, "pictRightBrack");
    EXPECT_NEAR(rb.L, ut.L + ut.W, 15);
    retype(gd(w, 5), "-4");
    EXPECT_EQ(text(w, "Numerator(1)"), "1.00(-4.00s+1)");
    EXPECT_EQ(text(w, "DistUt"), "D(t) + -4.00");
    EXPECT_TRUE(shown(w, "NumLead"));
    // The fraction: the bar is 1.1 times the wider text, both texts centred on it.
    const TwRect num = twOf(w, "Numerator(0)"), den = twOf(w, "Denominator(0)"), bar = twOf(w, "Line1(0)");
    EXPECT_NEAR(bar.W, 1.1 * std::max(num.W, den.W), 30);
    EXPECT_NEAR(num.L + num.W / 2, bar.L + bar.W / 2, 15);
    EXPECT_NEAR(den.L + den.W / 2, bar.L + bar.W / 2, 15);
}

TEST_F(DesignerView, Screenshots) {
    OpenDialog o(model, 0);
    QWidget& w = o.dlg;
    retype(gp(w, 4), "3");
    retype(gp(w, 5), "2.5");
    const char* forms[4] = {"OverdampedLinear", "OverdampedSchedule", "UnderdampedLinear", "UnderdampedSchedule"};
    for (int page : {0, 1}) {
        clickTab(w, "SSTab1", page);
        const QString combo = page ? "cmbDistType" : "cmbProcessType";
        for (int f = 0; f < 4; ++f) {
            pick(w, combo, f);
            if (f == 2)
                retype(page ? gd(w, 18) : gp(w, 18), "4");
            for (int view : {0, 1}) {
                if (f == 0 || f == 2)
                    clickTab(w, page ? "SSTab3" : "SSTab2", view);
                screenshot(w, QStringLiteral("%1-%2-%3")
                                  .arg(page ? "Disturbance" : "Process", forms[f], view ? "Time" : "Laplace"));
                if (f == 1 || f == 3)
                    break;
            }
        }
        pick(w, page ? "cmbDistIntegrator" : "cmbProcessIntegrator", 1);
        pick(w, combo, 0);
        clickTab(w, page ? "SSTab3" : "SSTab2", 1);
        screenshot(w, QStringLiteral("%1-Integrating-Time").arg(page ? "Disturbance" : "Process"));
    }
    clickTab(w, "SSTab1", 2);
    screenshot(w, QStringLiteral("ZerosAndSpans"));
}

} // namespace corvane::test
