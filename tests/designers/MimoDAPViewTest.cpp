// What the 2x2 process designer shows while the user edits: the tab frame and its refresh wiring, the panel
// layouts by model form, the model texts and pictures, the placement of the equations, the keyboard order and
// screenshots of every form.
#include "DialogControls.h"
#include "MimoDesignHost.h"
#include "Pictures.h"
#include "Ticker.h"

#include <QApplication>
#include <QFrame>
#include <QSlider>

namespace corvane::test {

namespace {

// The dialog open on the tab of model Index, outside a modal show.
struct OpenMimo {
    MimoDAPDialog& dlg;
    explicit OpenMimo(const MimoModelRecord& m, int Index = 0)
        : dlg((MimoDAPDialog::Constructor(m, Index), MimoDAPDialog::form())) {
        dlg.SSTab1()->setCurrentIndex(tabOfModel(Index));
        dlg.show();
        dlg.activateWindow();
        QApplication::setActiveWindow(&dlg);
    }
};

bool hidden(QWidget& w, const QString& name) {
    auto* c = w.findChild<QWidget*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return !c || c->isHidden();
}
TwRect place(QWidget& w, const QString& name) {
    auto* c = w.findChild<QWidget*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c ? dialogs::twOf(c) : TwRect{};
}
int pictureOf(QWidget& w, const QString& name) {
    auto* p = w.findChild<PicturePanel*>(name);
    EXPECT_NE(p, nullptr) << name.toStdString();
    return p ? p->pictureNumber() : -1;
}

// Per panel: its box array, its type list, its tab.
struct PanelNames {
    const char* boxes;
    QString typeList;
    int tab, slot;
};
const std::array<PanelNames, 6> kPanelNames{{{"txtGp1", "cmbProcessType(0)", 0, 0},
                                             {"txtGp2", "cmbProcessType(1)", 2, 1},
                                             {"txtGp3", "cmbProcessType(2)", 1, 2},
                                             {"txtGp4", "cmbProcessType(3)", 3, 3},
                                             {"txtGd1", "cmbDistType(0)", 4, 4},
                                             {"txtGd2", "cmbDistType(1)", 5, 5}}};

} // namespace

using MimoFrame = MimoDesignerHost;

TEST_F(MimoFrame, TabSelectionBringsItsListInLineAndRefreshes) {
    model(MM::FormRow, 3) = 2; // CO1->PV2 underdamped
    model(MM::FormRow, 2) = 1; // CO2->PV1 schedule
    model(MM::FormRow, 5) = 3; // D1->PV1
    model(MM::FormRow, 6) = 2; // D2->PV2
    OpenMimo o(model);
    QWidget& w = o.dlg;
    EXPECT_EQ(list(w, "cmbProcessType(0)")->currentIndex(), 0);
    // The other lists still show what the load left (the previous cycle's codes: all Overdamped Linear).
    EXPECT_EQ(list(w, "cmbProcessType(2)")->currentIndex(), 0);
    struct Step {
        int tab;
        QString list;
        int entry;
    };
    for (const Step& s : {Step{1, "cmbProcessType(2)", 2}, Step{2, "cmbProcessType(1)", 1},
                          Step{4, "cmbDistType(0)", 3}, Step{5, "cmbDistType(1)", 2}}) {
        clickTab(w, "SSTab1", s.tab);
        EXPECT_EQ(list(w, s.list)->currentIndex(), s.entry) << s.tab;
    }
    // Tab 6 changes no list; it runs the keyboard order and one refresh, and schedules one repaint.
    platform::Ticker& timer = o.dlg.timer1();
    timer.fire();
    std::array<int, 6> entries{};
    for (int p = 0; p < 6; ++p)
        entries[p] = list(w, kPanelNames[p].typeList)->currentIndex();
    const int runs = o.dlg.laplaceRuns(), repaints = o.dlg.frameRepaints();
    clickTab(w, "SSTab1", 6);
    for (int p = 0; p < 6; ++p)
        EXPECT_EQ(list(w, kPanelNames[p].typeList)->currentIndex(), entries[p]);
    EXPECT_EQ(o.dlg.laplaceRuns(), runs + 1);
    EXPECT_TRUE(box(w, "txtU(0)")->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(timer.isEnabled());
    timer.fire();
    EXPECT_EQ(o.dlg.frameRepaints(), repaints + 1);
    // The tab already shown: nothing runs.
    clickTab(w, "SSTab1", 6);
    EXPECT_EQ(o.dlg.laplaceRuns(), runs + 1);
    EXPECT_FALSE(timer.isEnabled());
}

TEST_F(MimoFrame, BoxChangesRefreshOnlyAfterLoading) {
    MimoDAPDialog::Constructor(model, 0);
    // Filling 162 parameter boxes ran nothing: the only runs are the two disturbance integrator lists', which
    // redraw whatever the loading.
    EXPECT_EQ(MimoDAPDialog::form().laplaceRuns(), 2);
    OpenMimo o(model);
    QWidget& w = o.dlg;
    for (const char* typed : {"2", "2.", "-", ""}) {
        const int before = o.dlg.laplaceRuns();
        retype(field(w, "txtGp1", 0), QString::fromLatin1(typed));
        EXPECT_GT(o.dlg.laplaceRuns(), before) << typed;
    }
    retype(field(w, "txtGp1", 0), "3");
    EXPECT_EQ(text(w, "Numerator(0)"), "3.00");
    // Text that no key would let in (pasted) refreshes as well; being no number, it stands for the value the box
    // was last given (the 1.50 it was opened with), as the boxes are read everywhere.
    const int beforePaste = o.dlg.laplaceRuns();
    field(w, "txtGp1", 0)->setText("abc");
    EXPECT_EQ(o.dlg.laplaceRuns(), beforePaste + 1);
    EXPECT_EQ(text(w, "Numerator(0)"), "1.50");
    const int before = o.dlg.laplaceRuns();
    retype(box(w, "txtProcLevel(0)"), "40");
    clickTab(w, "SSTab1", 6);
    const int afterTab = o.dlg.laplaceRuns();
    EXPECT_EQ(afterTab, before + 1); // the tab change only
    retype(box(w, "txtU(1)"), "80");
    EXPECT_EQ(o.dlg.laplaceRuns(), afterTab);
    // No refresh sets the Done mark: a refresh then the close box hands nothing back.
    o.dlg.ShowLaplaceModel();
    EXPECT_FALSE(MimoDAPDialog::state().DoneClicked);
}

TEST_F(MimoFrame, TriggersWithinOneIntervalGiveOneRepaint) {
    OpenMimo o(model);
    QWidget& w = o.dlg;
    platform::Ticker& timer = o.dlg.timer1();
    timer.fire();
    const int before = o.dlg.frameRepaints();
    clickTab(w, "SSTab2(0)", 1);
    pick(w, "cmbProcessType(0)", 2);
    pick(w, "cmbProcessIntegrator(0)", 1);
    clickTab(w, "SSTab2(0)", 0);
    EXPECT_TRUE(timer.isEnabled());
    timer.fire();
    EXPECT_FALSE(timer.isEnabled());
    timer.fire();
    EXPECT_EQ(o.dlg.frameRepaints(), before + 1);
}

TEST_F(MimoFrame, CaptionsFontsAndTabs) {
    OpenMimo o(model);
    QWidget& w = o.dlg;
    auto* tabs = o.dlg.SSTab1();
    const QStringList captions{"CO1  to  PV1 Process 1", "CO1 to PV2 Interact",     "CO2 to PV1 Interact",
                               "CO2  to  PV2 Process 2", "D1 to PV1 Disturbance 1", "D2 to PV2 Disturbance 2",
                               "&Zeros and Spans"};
    for (int t = 0; t < 7; ++t)
        EXPECT_EQ(tabs->tabText(t).replace(QLatin1Char('\n'), QLatin1Char(' ')), captions[t]);
    EXPECT_EQ(o.dlg.windowTitle(), "Multi-Loop Custom Process Input Form");
    EXPECT_EQ(text(w, "Label1"), "Multi-Loop Construct Process and Disturbance Models");
    EXPECT_EQ(list(w, "cmbProcessIntegrator(2)")->itemText(1), "Non-Self Regulating (Integrating) Process");
    EXPECT_EQ(list(w, "cmbDistIntegrator(1)")->itemText(0), "Self Regulating (Stable) Disturbance");
    EXPECT_EQ(text(w, "Label3(4)"), "Y(s) = ");
    EXPECT_EQ(text(w, "Label3(7)"), "U(s)");
    EXPECT_EQ(text(w, "Label3(11)"), "D(s)");
    EXPECT_EQ(text(w, "lblTimeUnits(29)"), "time units");
    EXPECT_TRUE(w.findChild<QLabel*>("Label3(0)")->font().bold());
    EXPECT_EQ(w.findChild<QLabel*>("ProcTimeLabel0(3)")->font().pixelSize(), 16);
    auto* sub = w.findChild<QTabWidget*>("SSTab2(5)");
    EXPECT_EQ(sub->tabText(0), "&Laplace Domain");
    EXPECT_EQ(sub->tabText(1), "T&ime Domain");
}

// ---------------------------------------------------------------- layouts

using MimoLayout = MimoDesignerHost;

TEST_F(MimoLayout, EveryPanelInEveryForm) {
    OpenMimo o(model);
    QWidget& w = o.dlg;
    const std::array<std::vector<int>, 4> shown{{{0, 1, 2, 3, 4, 5},
                                                 {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
                                                 {0, 4, 5, 18, 19, 20},
                                                 {0, 4, 5, 6, 10, 11, 12, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26}}};
    for (int p = 0; p < 6; ++p) {
        const PanelNames& n = kPanelNames[p];
        clickTab(w, "SSTab1", n.tab);
        const bool d = p >= 4;
        const QString img = QStringLiteral("img") + QString::fromLatin1(n.boxes + 3);
        for (int form : {3, 0, 1, 2}) { // from an underdamped schedule to every other form
            pick(w, n.typeList, form);
            const bool schedule = form == 1 || form == 3, under = form >= 2;
            for (int b = 0; b < 27; ++b) {
                const bool expected = std::count(shown[form].begin(), shown[form].end(), b) > 0;
                EXPECT_EQ(!hidden(w, indexed(n.boxes, b)), expected) << p << " form " << form << " box " << b;
            }
            for (int k = 0; k < 9; ++k)
                EXPECT_EQ(!hidden(w, indexed(img.toLatin1().constData(), k)), under ? (k == 0 || k >= 4) : k <= 5)
                    << p << " form " << form << " picture " << k;
            // The time units stand 60 twips clear of the anchor field's right edge (6195 or 3315).
            for (int k = 5 * p; k < 5 * p + 5; ++k)
                EXPECT_DOUBLE_EQ(place(w, indexed("lblTimeUnits", k)).L, schedule ? 6255 : 3375) << k;
            for (int j = 0; j < 3; ++j) {
                EXPECT_EQ(!hidden(w, indexed(d ? "txtDistLevel" : "txtProcLevel", 3 * (d ? p - 4 : p) + j)), schedule);
                EXPECT_EQ(!hidden(w, indexed(d ? "Line3" : "Line2", 3 * (d ? p - 4 : p) + j)), schedule);
                EXPECT_EQ(!hidden(w, indexed("Label5", 3 * n.tab + j)), schedule);
            }
            EXPECT_EQ(!hidden(w, indexed("Label2", p)), schedule);
            for (int s = 0; s < 6; ++s)
                EXPECT_EQ(!hidden(w, indexed("EqPanel", s)), s == p && !schedule) << p << " form " << form;
            if (under) // the underdamped boxes and pictures stand on the time constants' rows
                for (int r = 1; r <= 3; ++r) {
                    EXPECT_EQ(place(w, indexed(n.boxes, 17 + r)).T, place(w, indexed(n.boxes, r)).T);
                    EXPECT_EQ(place(w, indexed(n.boxes, 17 + r)).L, place(w, indexed(n.boxes, r)).L);
                    EXPECT_EQ(place(w, indexed(img.toLatin1().constData(), 5 + r)).T,
                              place(w, indexed(img.toLatin1().constData(), r)).T);
                }
        }
        // Back from an underdamped schedule: the time constants at their own places.
        pick(w, n.typeList, 3);
        pick(w, n.typeList, 1);
        for (int b : {1, 2, 3, 7, 8, 9, 13, 14, 15}) {
            EXPECT_FALSE(hidden(w, indexed(n.boxes, b)));
            EXPECT_DOUBLE_EQ(place(w, indexed(n.boxes, b)).T, 1620 + 360 * (b % 6));
            EXPECT_DOUBLE_EQ(place(w, indexed(n.boxes, b)).L, (std::array{2400.0, 3900.0, 5280.0}[b / 6]));
        }
    }
}

TEST_F(MimoLayout, InteractionPanelsOwnTheirLevelCaptions) {
    OpenMimo o(model);
    QWidget& w = o.dlg;
    clickTab(w, "SSTab1", 1); // Gp3, schedule: Label5 3-5
    pick(w, "cmbProcessType(2)", 1);
    clickTab(w, "SSTab1", 2); // Gp2 linear: Label5 6-8 hidden, 3-5 untouched
    pick(w, "cmbProcessType(1)", 0);
    for (int j = 3; j <= 5; ++j)
        EXPECT_FALSE(hidden(w, indexed("Label5", j)));
    for (int j = 6; j <= 8; ++j)
        EXPECT_TRUE(hidden(w, indexed("Label5", j)));
    for (int s = 0; s < 6; ++s)
        EXPECT_EQ(!hidden(w, indexed("EqPanel", s)), s == 1);
    // A code outside the lists lays nothing out; its units picture still moves to 6320.
    list(w, "cmbProcessType(1)")->setCurrentIndex(-1);
    EXPECT_FALSE(hidden(w, "EqPanel(1)"));
    EXPECT_NEAR(place(w, "imgKpStar(1)").L, 6320, 15);
}

// ---------------------------------------------------------------- model texts and pictures

using MimoDisplay = MimoDesignerHost;

TEST_F(MimoDisplay, TextsFollowTheShownPanel) {
    OpenMimo o(model);
    QWidget& w = o.dlg;
    retype(field(w, "txtGp1", 0), "2");
    retype(field(w, "txtGp1", 1), "5");
    retype(field(w, "txtGp1", 2), "2");
    retype(field(w, "txtGp1", 5), "1");
    pick(w, "cmbProcessIntegrator(0)", 1);
    EXPECT_EQ(text(w, "Numerator(0)"), "2.00exp(-1.00s)");
    EXPECT_EQ(text(w, "Denominator(0)"), "s(5.00s+1)(2.00s+1)");
    EXPECT_EQ(text(w, "ProcTimeLabel0(0)"), "0.0");
    EXPECT_EQ(text(w, "ProcTimeLabel1(0)"), "10.0");
    EXPECT_EQ(text(w, "ProcTimeLabel2(0)"), " + 7.00");
    EXPECT_EQ(text(w, "ProcKp(0)"), "2.00");
    EXPECT_EQ(text(w, "LabelUt(0)"), "u(t-1.00)");
    EXPECT_TRUE(hidden(w, "ProcTimeLabel0(0)"));
    EXPECT_TRUE(hidden(w, "PictDy2(0)"));
    EXPECT_TRUE(hidden(w, "LeadNum(0)"));
    EXPECT_FALSE(hidden(w, "ProcTimeLabel3(0)"));
    const int integrating[4] = {1080, 1081, 1082, 1083};
    const char* dy[4] = {"PictDy2(0)", "PictDy1(0)", "PictDy0(0)", "PictDy3(0)"};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(pictureOf(w, dy[k]), integrating[k]);
    // No integrator entry: the pictures stay.
    list(w, "cmbProcessIntegrator(0)")->setCurrentIndex(-1);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(pictureOf(w, dy[k]), integrating[k]);
    // The interaction CO1->PV2 writes the display of tab 1 from txtGp3; tab 0's stays.
    clickTab(w, "SSTab1", 1);
    retype(field(w, "txtGp3", 4), "3");
    EXPECT_EQ(text(w, "Numerator(1)"), "1.50(3.00s+1)");
    EXPECT_EQ(text(w, "LabelUt(1)"), "u(t) + 3.00");
    EXPECT_EQ(text(w, "Numerator(0)"), "2.00exp(-1.00s)");
    // A schedule changes no caption.
    pick(w, "cmbProcessType(2)", 1);
    retype(field(w, "txtGp3", 0), "9");
    EXPECT_EQ(text(w, "Numerator(1)"), "1.50(3.00s+1)");
    // A run of 400 digits.
    pick(w, "cmbProcessType(2)", 0);
    retype(field(w, "txtGp3", 1), QString(400, QLatin1Char('9')));
    for (const char* name : {"Denominator(1)", "ProcTimeLabel0(1)", "ProcTimeLabel1(1)", "ProcTimeLabel2(1)"}) {
        EXPECT_FALSE(text(w, name).contains("inf")) << name;
        EXPECT_FALSE(text(w, name).contains("nan")) << name;
    }
}

TEST_F(MimoDisplay, EquationPlacement) {
    OpenMimo o(model);
    QWidget& w = o.dlg;
    retype(field(w, "txtGp1", 0), "2");
    retype(field(w, "txtGp1", 1), "5");
    retype(field(w, "txtGp1", 4), "3");
    // The fraction: the bar 1.1 x the wider text, both texts centred on it, the input label 60 after it.
    const TwRect num = place(w, "Numerator(0)"), den = place(w, "Denominator(0)"), bar = place(w, "Line1(0)");
    const TwRect in = place(w, "Label3(7)");
    EXPECT_NEAR(bar.W, 1.1 * std::max(num.W, den.W), 15);
    EXPECT_NEAR(num.L + num.W / 2, bar.L + bar.W / 2, 15);
    EXPECT_NEAR(den.L + den.W / 2, bar.L + bar.W / 2, 15);
    EXPECT_NEAR(in.L, bar.L + bar.W + 60, 15);
    // One row: the equals sign touches the output picture, the gain the equals sign.
    const TwRect out = place(w, "PictDy3(0)"), eq = place(w, "ProcTimeLabel4(0)"), kp = place(w, "ProcKp(0)");
    EXPECT_NEAR(eq.L, out.L + out.W, 15);
    EXPECT_NEAR(kp.L, eq.L + eq.W, 15);
    const TwRect lead = place(w, "LeadLine(0)"), ut = place(w, "LabelUt(0)"), rb = place(w, "pictRightBrack(0)");
    EXPECT_NEAR(lead.L, ut.L + ut.W + 20, 15);
    EXPECT_NEAR(rb.L, lead.L + lead.W + 40, 15);
    // The picture sizes of the drawing rule: 42 x 40 pixels, brackets 5 x 32 and 6 x 32.
    EXPECT_DOUBLE_EQ(out.W, 630);
    EXPECT_DOUBLE_EQ(out.H, 600);
    EXPECT_DOUBLE_EQ(place(w, "pictLeftBrack(3)").W, 75);
    EXPECT_DOUBLE_EQ(place(w, "pictRightBrack(3)").H, 480);
}

TEST_F(MimoDisplay, GeneralFormAndParameterPictures) {
    OpenMimo o(model);
    QWidget& w = o.dlg;
    EXPECT_EQ(pictureOf(w, "imgProcLaplaceModel(0)"), 1070);
    EXPECT_EQ(pictureOf(w, "imgProcTimeModel(0)"), 1072);
    pick(w, "cmbProcessType(0)", 1);
    EXPECT_EQ(pictureOf(w, "imgProcLaplaceModel(0)"), 1070);
    pick(w, "cmbProcessIntegrator(0)", 1);
    EXPECT_EQ(pictureOf(w, "imgProcLaplaceModel(0)"), 1070); // a schedule draws nothing
    pick(w, "cmbProcessType(0)", 0);
    EXPECT_EQ(pictureOf(w, "imgProcLaplaceModel(0)"), 1071);
    EXPECT_EQ(pictureOf(w, "imgProcTimeModel(0)"), 1073);
    pick(w, "cmbProcessType(0)", 2);
    EXPECT_EQ(pictureOf(w, "imgProcLaplaceModel(0)"), 1075);
    // No integrator entry counts as integrating.
    list(w, "cmbProcessIntegrator(0)")->setCurrentIndex(0);
    list(w, "cmbProcessIntegrator(0)")->setCurrentIndex(-1);
    EXPECT_EQ(pictureOf(w, "imgProcTimeModel(0)"), 1077);
    clickTab(w, "SSTab1", 4);
    pick(w, "cmbDistIntegrator(0)", 1);
    EXPECT_EQ(pictureOf(w, "imgDistLaplaceModel(0)"), 1092);
    EXPECT_EQ(pictureOf(w, "imgDistTimeModel(0)"), 1095);
    // Centred at (2880, 817.5) of the frame, again and again.
    const TwRect first = place(w, "imgDistTimeModel(0)");
    EXPECT_NEAR(first.L + first.W / 2, 2880, 15);
    EXPECT_NEAR(first.T + first.H / 2, 817.5, 15);
    o.dlg.ShowGeneralModelForm();
    o.dlg.ShowGeneralModelForm();
    const TwRect again = place(w, "imgDistTimeModel(0)");
    EXPECT_EQ(again.L, first.L);
    EXPECT_EQ(again.T, first.T);
    // Parameter pictures at their table sizes: a 15-pixel picture gives a 225-twip panel.
    EXPECT_EQ(pictureOf(w, "imgGd1(6)"), 3543);
    EXPECT_EQ(pictureOf(w, "imgGp4(8)"), 3541);
    EXPECT_DOUBLE_EQ(place(w, "imgGp4(8)").H, 225);
    EXPECT_DOUBLE_EQ(place(w, "imgGp4(8)").W, 91 * 15);
    EXPECT_DOUBLE_EQ(place(w, "imgGd2(0)").W, 107 * 15);
    // After the load every process units picture shows PV/(CO.time) until an integrator handler runs; the
    // handlers of the opening replaced them for the self-regulating models.
    o.dlg.LoadParameterPictures();
    for (int m = 0; m < 4; ++m)
        EXPECT_EQ(pictureOf(w, indexed("imgKpStar", m)), 1139);
    EXPECT_EQ(pictureOf(w, "imgGp1(0)"), 1130);
}

// ---------------------------------------------------------------- keyboard order

using MimoKeyboard = MimoDesignerHost;

TEST_F(MimoKeyboard, TabWalksTheSelectedTabsChain) {
    OpenMimo o(model);
    QWidget& w = o.dlg;
    auto walk = [&](int steps) {
        QStringList names;
        o.dlg.SSTab1()->tabBar()->setFocus();
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            names << QApplication::focusWidget()->objectName();
        }
        return names;
    };
    auto boxes = [](const char* array, std::initializer_list<int> ks) {
        QStringList l;
        for (int k : ks)
            l << indexed(array, k);
        return l;
    };
    const QStringList tail{"cmbProcessIntegrator(0)", "ModelAccSlider", "DoneBtn", "CancelBtn", "qt_tabwidget_tabbar"};
    pick(w, "cmbProcessType(0)", 0);
    EXPECT_EQ(walk(12), (QStringList{"cmbProcessType(0)"} + boxes("txtGp1", {0, 1, 2, 3, 4, 5}) + tail));
    pick(w, "cmbProcessType(0)", 2);
    EXPECT_EQ(walk(12), (QStringList{"cmbProcessType(0)"} + boxes("txtGp1", {0, 18, 19, 20, 4, 5}) + tail));
    pick(w, "cmbProcessType(0)", 1);
    EXPECT_EQ(walk(26), (QStringList{"cmbProcessType(0)", "txtProcLevel(0)"} + boxes("txtGp1", {0, 1, 2, 3, 4, 5}) +
                         QStringList{"txtProcLevel(1)"} + boxes("txtGp1", {6, 7, 8, 9, 11, 10}) +
                         QStringList{"txtProcLevel(2)"} + boxes("txtGp1", {12, 13, 14, 15, 17, 16}) + tail.mid(0, 4)));
    pick(w, "cmbProcessType(0)", 3);
    EXPECT_EQ(walk(26), (QStringList{"cmbProcessType(0)", "txtProcLevel(0)"} + boxes("txtGp1", {0, 18, 19, 20, 4, 5}) +
                         QStringList{"txtProcLevel(1)"} + boxes("txtGp1", {6, 21, 22, 23, 11, 10}) +
                         QStringList{"txtProcLevel(2)"} + boxes("txtGp1", {12, 24, 25, 26, 17, 16}) + tail.mid(0, 4)));
    // The disturbance tab: no integrator list; its last box is 16 in a schedule.
    clickTab(w, "SSTab1", 4);
    pick(w, "cmbDistType(0)", 1);
    const QStringList dist = walk(26);
    EXPECT_EQ(dist.first(), "cmbDistType(0)");
    EXPECT_EQ(dist.mid(21),
              (QStringList{"txtGd1(16)", "ModelAccSlider", "DoneBtn", "CancelBtn", "qt_tabwidget_tabbar"}));
    // No control of the previous chain is a tab stop any more.
    for (int b = 0; b < 27; ++b)
        EXPECT_FALSE(field(w, "txtGp1", b)->focusPolicy() & Qt::TabFocus) << b;
    EXPECT_FALSE(list(w, "cmbProcessType(0)")->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(list(w, "cmbDistIntegrator(0)")->focusPolicy() & Qt::TabFocus);
    // Tab 6: eighteen boxes, then the slider, Done and Cancel.
    clickTab(w, "SSTab1", 6);
    EXPECT_EQ(walk(22), (boxes("txtU", {0, 1, 2}) + boxes("txtY", {0, 1, 2}) + boxes("txtD", {0, 1, 2}) +
                         boxes("txtU", {3, 4, 5}) + boxes("txtY", {3, 4, 5}) + boxes("txtD", {3, 4, 5}) +
                         QStringList{"ModelAccSlider", "DoneBtn", "CancelBtn", "qt_tabwidget_tabbar"}));
}

// ---------------------------------------------------------------- screenshots

TEST_F(MimoFrame, Screenshots) {
    model(MM::levelRow(MM::Low, MM::Lead), 1) = 3;
    model(MM::levelRow(MM::Low, MM::DeadTime), 1) = 2.5;
    model(MM::levelRow(MM::Low, MM::Tau3), 1) = 4;
    model(MM::levelRow(MM::Low, MM::Lead), 5) = 2;
    model(MM::levelRow(MM::Low, MM::DeadTime), 5) = 1;
    model(MM::levelRow(MM::Low, MM::Tau2), 5) = 6;
    for (int c : {1, 5})
        model(MM::levelRow(MM::Low, MM::Damping), c) = 0.4;
    OpenMimo o(model);
    QWidget& w = o.dlg;
    const char* forms[4] = {"OverdampedLinear", "OverdampedSchedule", "UnderdampedLinear", "UnderdampedSchedule"};
    for (int p : {0, 4}) {
        const PanelNames& n = kPanelNames[p];
        clickTab(w, "SSTab1", n.tab);
        const QString integrator = p ? "cmbDistIntegrator(0)" : "cmbProcessIntegrator(0)";
        const QString sub = indexed("SSTab2", n.slot);
        for (int integrating : {0, 1}) {
            pick(w, integrator, integrating);
            for (int f = 0; f < 4; ++f) {
                if (integrating && (f == 1 || f == 3))
                    continue;
                pick(w, n.typeList, f);
                for (int view : {0, 1}) {
                    if (f == 0 || f == 2)
                        clickTab(w, sub, view);
                    screenshot(w, QStringLiteral("%1-%2-%3-%4")
                                      .arg(p ? "Disturbance" : "Process", forms[f],
                                           integrating ? "Integrating" : "SelfRegulating", view ? "Time" : "Laplace"));
                    if (f == 1 || f == 3)
                        break;
                }
            }
        }
    }
}

} // namespace corvane::test
