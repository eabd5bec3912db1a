// What every dialog of the program keeps on screen, opened as its caller opens it, in each of its states and on
// each of its tab pages: every visible control and caption lies inside the dialog and inside its container, every
// caption has room for its text, every picture keeps clear of the boxes beside it, no bordered frame shows empty,
// and a tab strip shows a caption on each of its tabs. A dialog the user can resize is looked at again at 1600 x 1200.
// The main window and the design-tools window join the table: the simulation windows have their own.
// The same rows, at the size they open with, take the user's clicks and keys: a click at the centre of each entry
// box puts the focus there and a typed digit lands in it, a click on a display box leaves no entry box taking the
// keys; and every menu's items carry mnemonics of their own. In the windows the user works in (not the dialogs) a
// click on anything that is no input takes the keys from the box typed into, and a window brought forward from behind
// another finds the keys where they were.
#include "AboutDialog.h"
#include "AdaptivePIDSchedule.h"
#include "ComingForward.h"
#include "ContDesignDMC.h"
#include "ControllerArrayCells.h"
#include "ControllerDesign.h"
#include "CustomizePlot.h"
#include "DMCConstraints.h"
#include "DesignProcessHost.h"
#include "DesignToolsFixture.h"
#include "EntryClicks.h"
#include "EntrySelection.h"
#include "FeedForward.h"
#include "InputDialog.h"
#include "LabelGridView.h"
#include "LayoutChecks.h"
#include "MimoDesignHost.h"
#include "OpeningFocus.h"
#include "OutsideClicks.h"
#include "Pictures.h"
#include "ProcessKinds.h"
#include "ScientificGraph.h"
#include "StepResponseHost.h"
#include "ZarPlot.h"
#include "dlgDMCTuningMIMO.h"
#include "frmDMCTuningValues.h"
#include "frmEditor.h"
#include "frmExport.h"
#include "frmGraphicalIntFit.h"
#include "frmLabelData.h"
#include "frmNomenclature.h"
#include "frmProcessLead.h"
#include "frmSelectModel.h"
#include "frmSeries.h"
#include "frmSpeed.h"
#include "popSave.h"

#include <QComboBox>
#include <QMainWindow>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <vector>

namespace corvane::test {
namespace {

using platform::testing::pushResponder;

// What the row's looks found.
QStringList& found() {
    static QStringList f;
    return f;
}

// What a look checks: the layout, the clicks and keys in the boxes, the text a click selects, the menus'
// mnemonics, the box that holds the focus as the dialog opens, the clicks off the inputs of a window, or the keys of
// a window brought forward from behind another.
enum class Looking { Layout, Clicks, Selects, Menus, OpeningFocus, OutsideClicks, ComingForward };
Looking& looking() {
    static Looking l = Looking::Layout;
    return l;
}

// The tab widgets of `w` that show now, and the caption of each of their tabs.
QList<QTabWidget*> shownTabs(QWidget& w) {
    QList<QTabWidget*> tabs;
    for (QTabWidget* t : w.findChildren<QTabWidget*>())
        if (t->isVisibleTo(&w))
            tabs << t;
    return tabs;
}

void checkTabCaptions(QWidget& w, const QString& where) {
    for (QTabWidget* t : shownTabs(w)) {
        if (!t->tabBar()->isVisibleTo(&w))
            continue;
        for (int i = 0; i < t->count(); ++i)
            if (t->isTabVisible(i) && t->tabText(i).trimmed().isEmpty())
                found() << QStringLiteral("%1%2: tab %3 shows no caption").arg(where, nameOf(t)).arg(i);
    }
}

// A picture keeps clear of the boxes beside it on its row: what it inks stays kPictureGapPx away from every other
// visible control of its container but a caption or picture (a picture set in a line of captions, as in an
// equation, is typeset with them), where the two share rows of pixels and the panel does not overlap that
// control. 7 px is about two blanks of the dialogs' font and a pixel, the least the captions of the step-response
// dialogs leave.
constexpr int kPictureGapPx = 7;
void checkPicturesClear(QWidget& w, QStringList& faults) {
    for (PicturePanel* p : w.findChildren<PicturePanel*>()) {
        if (!p->isVisibleTo(&w) || !p->parentWidget())
            continue;
        const QRect ink = inkOf(*p).translated(p->pos());
        if (ink.isEmpty())
            continue;
        for (QObject* o : p->parentWidget()->children()) {
            auto* s = qobject_cast<QWidget*>(o);
            if (!s || s == p || s->isWindow() || !s->isVisibleTo(&w) || s->geometry().intersects(p->geometry()) ||
                qobject_cast<QLabel*>(s) || qobject_cast<PicturePanel*>(s))
                continue;
            bool fits = true;
            const QRect shown = shownPart(*s, fits).translated(s->pos());
            const bool sameRows = shown.top() <= ink.bottom() && ink.top() <= shown.bottom();
            const int gap =
                shown.left() > ink.right() ? shown.left() - ink.right() - 1 : ink.left() - shown.right() - 1;
            if (sameRows && gap < kPictureGapPx)
                faults << QStringLiteral("%1 (picture %2) inks (%3, %4) %5 x %6, %7 px from %8")
                              .arg(nameOf(p))
                              .arg(p->pictureNumber())
                              .arg(ink.x())
                              .arg(ink.y())
                              .arg(ink.width())
                              .arg(ink.height())
                              .arg(gap)
                              .arg(nameOf(s));
        }
    }
}

// A caption keeps clear of the entry boxes, lists and buttons beside it on its row: a caption after a box (a unit)
// stands at least kUnitGapPx away from it; one before a box may lead up to it (a sign in front of a number) but
// does not touch it.
constexpr int kUnitGapPx = 2;
void checkCaptionsClear(QWidget& w, QStringList& faults) {
    for (QLabel* l : w.findChildren<QLabel*>()) {
        if (!l->isVisibleTo(&w) || l->text().isEmpty() || !l->parentWidget())
            continue;
        bool fits = true;
        const QRect text = shownPart(*l, fits).translated(l->pos());
        for (QObject* o : l->parentWidget()->children()) {
            auto* s = qobject_cast<QWidget*>(o);
            if (!s || !s->isVisibleTo(&w) ||
                !(qobject_cast<QLineEdit*>(s) || qobject_cast<QComboBox*>(s) || qobject_cast<QPushButton*>(s)))
                continue;
            const QRect box = s->geometry();
            if (box.intersects(l->geometry()) || box.top() > text.bottom() || text.top() > box.bottom())
                continue;
            const bool after = text.left() > box.right();
            const int gap = after ? text.left() - box.right() - 1 : box.left() - text.right() - 1;
            if (gap < (after ? kUnitGapPx : 1))
                faults << QStringLiteral("%1: \"%2\" %3 px from %4").arg(nameOf(l), l->text()).arg(gap).arg(nameOf(s));
        }
    }
}

// A graph's title texts stay in view: inside the graph, kFootGapPx clear of its bottom edge (which the descenders
// of a text at the foot would touch) and under no other control of the window.
constexpr int kFootGapPx = 4;
void checkGraphTitlesShown(QWidget& w, QStringList& faults) {
    for (plot::ScientificGraph* g : w.findChildren<plot::ScientificGraph*>()) {
        if (!g->isVisibleTo(&w))
            continue;
        const QRect graph = g->rect().adjusted(-kSlackPx, -kSlackPx, kSlackPx, kSlackPx);
        for (const QRect& box : g->drawnTitleBoxes()) {
            const QRect inW(g->mapTo(&w, box.topLeft()), box.size());
            QString under;
            for (QWidget* c : w.findChildren<QWidget*>()) {
                if (c == g || c->isWindow() || !c->isVisibleTo(&w) || c->isAncestorOf(g) || g->isAncestorOf(c))
                    continue;
                const QRect r(c->mapTo(&w, QPoint(0, 0)), c->size());
                if (r.intersects(inW.adjusted(kSlackPx, kSlackPx, -kSlackPx, -kSlackPx)))
                    under = nameOf(c);
            }
            if (!graph.contains(box) || g->height() - 1 - box.bottom() < kFootGapPx || !under.isEmpty())
                faults << QStringLiteral("%1: a title text at (%2, %3) %4 x %5 is cut at its foot%6")
                              .arg(nameOf(g))
                              .arg(inW.x())
                              .arg(inW.y())
                              .arg(inW.width())
                              .arg(inW.height())
                              .arg(under.isEmpty() ? QString() : QStringLiteral(" by ") + under);
        }
    }
}

// A bordered frame shows only with something in it: a plain frame drawn as a panel or a box whose controls are all
// hidden (or blank captions) is an empty well the user cannot make sense of.
void checkNoEmptyFrames(QWidget& w, QStringList& faults) {
    for (QFrame* f : w.findChildren<QFrame*>()) {
        if (f->metaObject() != &QFrame::staticMetaObject || !f->isVisibleTo(&w) || f->frameWidth() == 0 ||
            f->frameShape() == QFrame::HLine || f->frameShape() == QFrame::VLine)
            continue;
        bool holds = false;
        for (QObject* o : f->children()) {
            auto* c = qobject_cast<QWidget*>(o);
            const auto* l = qobject_cast<QLabel*>(c);
            if (c && !c->isWindow() && c->isVisibleTo(&w) && !(l && l->text().isEmpty() && l->pixmap().isNull()))
                holds = true;
        }
        if (!holds)
            faults << QStringLiteral("%1: an empty frame at (%2, %3) %4 x %5")
                          .arg(nameOf(f))
                          .arg(f->x())
                          .arg(f->y())
                          .arg(f->width())
                          .arg(f->height());
    }
}

// The texts of the grid's cells.
QStringList cellTexts(const QAbstractItemModel& m) {
    QStringList cells;
    for (int r = 0; r < m.rowCount(); ++r)
        for (int c = 0; c < m.columnCount(); ++c)
            cells << m.index(r, c).data().toString();
    return cells;
}

// The label data's box is the in-cell edit box: the user types a digit on a cell of the grid, which opens the box
// holding it, and leaves it without Enter. The click closes the box, its digit written into the cell, and the grid
// takes the keys back (as after Enter): a 7 typed next opens a new edit holding the 7 alone, which Escape abandons.
WindowWork labelDataWork(frmLabelData& w) {
    WindowWork work;
    auto cell = [&w](int n) {
        const QAbstractItemModel* m = w.Grid1()->model();
        return m->index(n % m->rowCount(), n % m->columnCount());
    };
    auto typed = std::make_shared<QModelIndex>();
    work.typeInto = [&w, cell, typed](QWidget& top, int n, QStringList& faults) -> QLineEdit* {
        *typed = cell(n);
        clickAt(top, w.Grid1()->viewport()->mapTo(&top, w.Grid1()->visualRect(*typed).center()));
        QTest::keyClick(top.windowHandle(), Qt::Key_3);
        QLineEdit* box = w.EditTextBox();
        if (QApplication::focusWidget() == box && box->text() == QStringLiteral("3"))
            return box;
        faults << QStringLiteral("3 typed on a cell of the grid opened no edit box holding it");
        return nullptr;
    };
    work.keysAfter = [&w, typed](QWidget& top, const QString& where, QStringList& faults) {
        QLineEdit* box = w.EditTextBox();
        if (box->isVisible() || typed->data().toString().toDouble() != 3.0)
            faults << QStringLiteral("after a click on %1 the edit box is %2 and its cell shows \"%3\"")
                          .arg(where, box->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"),
                               typed->data().toString());
        const QStringList cells = cellTexts(*w.Grid1()->model());
        QTest::keyClick(top.windowHandle(), Qt::Key_7);
        if (box->isVisible() && box->text() != QStringLiteral("7"))
            faults << QStringLiteral("7 typed after a click on %1 made the edit box \"%2\"").arg(where, box->text());
        if (box->isVisible())
            QTest::keyClick(top.windowHandle(), Qt::Key_Escape);
        if (cellTexts(*w.Grid1()->model()) != cells)
            faults << QStringLiteral("7 and Escape after a click on %1 changed the grid").arg(where);
    };
    return work;
}

void checkOutsideClicksNow(QWidget& w, QStringList& faults) {
    auto* grid = qobject_cast<frmLabelData*>(&w);
    WindowWork work = grid ? labelDataWork(*grid) : WindowWork{};
    work.halfEntered = true;
    const int clicked = checkOutsideClicks(w, faults, work);
    // A window with an entry box shows more than its bare frame: captions, panels, a chart or a grid.
    if (clicked >= 0 && clicked < 5)
        faults << QStringLiteral("%1: only %2 widgets clicked off its inputs").arg(nameOf(&w)).arg(clicked);
}

void checkNow(QWidget& w, const QString& where) {
    QCoreApplication::sendPostedEvents();
    QStringList faults;
    if (looking() != Looking::Layout) {
        if (looking() == Looking::OutsideClicks)
            checkOutsideClicksNow(w, faults);
        else if (looking() == Looking::Clicks)
            checkEntryClicks(w, faults);
        else if (looking() == Looking::Selects)
            checkClickSelects(w, faults);
        else
            checkEveryMenu(w, faults);
        for (const QString& f : faults)
            found() << where + f;
        return;
    }
    checkInside(w, faults);
    checkPicturesClear(w, faults);
    checkCaptionsClear(w, faults);
    checkGraphTitlesShown(w, faults);
    checkNoEmptyFrames(w, faults);
    for (const QString& f : faults)
        found() << where + f;
    checkTabCaptions(w, where);
    if (!faults.isEmpty() || qEnvironmentVariableIsSet("CORVANE_SCREENSHOTS"))
        screenshot(w, QString(where).remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+"))));
}

// The page in view, then every other page of each tab strip in view, then back to the page it showed.
void checkEveryPage(QWidget& w, const QString& where) {
    checkNow(w, where);
    for (QTabWidget* t : shownTabs(w)) {
        const int was = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            if (i == was || !t->isTabEnabled(i) || !t->isTabVisible(i))
                continue;
            t->setCurrentIndex(i);
            checkNow(w, QStringLiteral("%1[%2 page %3] ").arg(where, nameOf(t)).arg(i));
        }
        t->setCurrentIndex(was);
    }
}

bool resizable(const QWidget& w) { return w.minimumSize() != w.maximumSize(); }

// The whole 1600 x 1200 screen given to the window, less its nominal frame.
void maximize(QWidget& w) {
    w.setGeometry(QRect(4, 27, 1600 - 8, 1200 - 31));
    QCoreApplication::sendPostedEvents();
}

// Everything a row looks at: the dialog as it opened, each page, and, when the user can resize it, the same
// at 1600 x 1200 (and then back to the size it had).
void look(QWidget& w, const QString& state = QString()) {
    const QString where = state.isEmpty() ? QString() : QStringLiteral("[%1] ").arg(state);
    if (looking() == Looking::OpeningFocus || looking() == Looking::ComingForward) {
        QStringList faults;
        if (looking() == Looking::OpeningFocus)
            checkOpeningFocus(w, faults);
        else
            checkComingForward(w, faults);
        for (const QString& f : faults)
            found() << where + f;
        return;
    }
    checkEveryPage(w, where);
    if (!resizable(w) || looking() != Looking::Layout)
        return;
    const QRect was = w.geometry();
    maximize(w);
    checkEveryPage(w, where + QStringLiteral("[1600 x 1200] "));
    w.setGeometry(was);
    QCoreApplication::sendPostedEvents();
}

// A modal dialog shown by `open`: looked at while shown, then closed with its close box.
void lookWhileShown(const QString& dialog, const std::function<void()>& open,
                    const std::function<void(QWidget&)>& before = {}, const QString& state = QString()) {
    pushResponder(dialog, [before, state](QWidget& w) {
        if (before)
            before(w);
        look(w, state);
        closeBox(w);
        if (w.isVisible())
            w.hide();
    });
    open();
}

// ---- The controller design dialogs, as a single-loop or a two-loop window opens them.

struct DesignRun {
    ControllerArray record{"DesignRecord"};
    double sampleTime = 1, setPoint = 5, lowAlarm = 1, hiAlarm = 9;
    double pidSampleTime = 1, sampledDataSampleTime = 1, dmcSampleTime = 1;
};

void runKindWithSteps(int kind) {
    auto& ps = run().ProcessState;
    ps.element(PS::ProcessKind) = kind;
    ps.element(PS::SampleTime) = 1;
    ps.element(PS::IntegrationStep) = 1;
    controllers().DMCNumU = controllers().DMCNumY = PK::coupled2x2(kind) ? 2 : 1;
}

// The dialog of the process kind with the controller type chosen by the user, in advanced or basic mode.
void lookAtControllerDesign(int kind, int type, bool basic = false, bool schedule = false) {
    runKindWithSteps(kind);
    shell().AdvancedSettings = !basic;
    DesignRun r;
    r.record = controllers().GDTController;
    cell(r.record, CA::ControllerType) = 1;
    if (schedule)
        cell(r.record, CA::ScheduleSwitch) = 0;
    const QString timeUnit =
        (kind == PK::CustomSiso || kind == PK::CustomMimo) ? QStringLiteral("time units") : QStringLiteral("min");
    ControllerDesign::Constructor(r.record, r.sampleTime, r.setPoint, 0.5, 10, r.lowAlarm, r.hiAlarm, timeUnit, "m",
                                  "%", r.pidSampleTime, r.sampledDataSampleTime, r.dmcSampleTime, 0);
    lookWhileShown(
        QStringLiteral("ControllerDesign"), [] { platform::ShowModal(ControllerDesign::form()); },
        [type](QWidget& w) {
            if (type != 1)
                chooseType(w, type);
            // The Smith predictor says on its disturbance page that it does not use that model.
            if (type == 3)
                platform::testing::expectMsgBox();
        });
    ControllerDesign::GetTuning(r.record, r.sampleTime, r.setPoint, r.lowAlarm, r.hiAlarm, r.pidSampleTime,
                                r.sampledDataSampleTime, r.dmcSampleTime);
}

void lookAtContDesignDMC() {
    runKindWithSteps(PK::Column);
    run().SetPoint1Min = 0, run().SetPoint1Max = 100, run().SetPoint2Min = 0, run().SetPoint2Max = 100;
    DesignRun r;
    cell(r.record, CA::ControllerType) = 5;
    cell(r.record, CA::DMCSampleTime) = 1;
    cell(r.record, CA::ModelHorizon) = 50, cell(r.record, CA::PredictionHorizon) = 40;
    cell(r.record, CA::ControlHorizon) = 5;
    double sp2 = 3;
    ContDesignDMC::Constructor(r.record, r.sampleTime, r.setPoint, 0, 10, sp2, 0, 8, r.lowAlarm, r.hiAlarm,
                               "time units", "%", "m", r.pidSampleTime, 1, "Set Point 1", "Set Point 2");
    lookWhileShown(QStringLiteral("ContDesignDMC"), [] { platform::ShowModal(ContDesignDMC::form()); });
    ContDesignDMC::GetTuning(r.record, r.sampleTime, r.setPoint, sp2, r.lowAlarm, r.hiAlarm, r.pidSampleTime,
                             r.dmcSampleTime);
}

void lookAtConstraints(int kind) {
    runKindWithSteps(kind);
    auto& ps = run().ProcessState;
    ps.element(PS::ControllerOutput1Min) = 0, ps.element(PS::ControllerOutput1Max) = 100;
    ps.element(PS::ControllerOutput2Min) = 0, ps.element(PS::ControllerOutput2Max) = 100;
    run().SetPoint1Min = 0.5, run().SetPoint1Max = 10, run().SetPoint2Min = 0, run().SetPoint2Max = 20;
    design::ConstraintPair DelUMax{"DelUMax"}, DelUMin{"DelUMin"}, UMax{"UMax"}, UMin{"UMin"}, YMax{"YMax"},
        YMin{"YMin"};
    design::ConstraintRanks IRank{"IRank"};
    for (int m = 1; m <= 2; ++m)
        DelUMax(m) = 10, DelUMin(m) = -10, UMax(m) = 90, UMin(m) = 10, YMax(m) = 9.5, YMin(m) = 1;
    for (int i = 1; i <= 6; ++i)
        IRank(i) = (i - 1) % 3 + 1;
    DMCConstraints::Constructor(DelUMax, DelUMin, UMax, UMin, YMax, YMin, IRank);
    lookWhileShown(QStringLiteral("DMCConstraints"), [] { platform::ShowModal(DMCConstraints::form()); });
}

void lookAtSchedule() {
    ControllerArray record{"ScheduleRecord"};
    const double table[5][3] = {{20, 50, 80}, {1.5, 2, 2.5}, {10, 12, 14}, {0, 1, 2}, {0.1, 0.1, 0.2}};
    for (int rw = 0; rw < 5; ++rw)
        for (int c = 0; c < 3; ++c)
            record(15 + rw, c + 1) = table[rw][c];
    AdaptivePIDSchedule dlg;
    dlg.Constructor(record, 50, 0, 100, "min", "m", "%");
    lookWhileShown(QStringLiteral("AdaptivePIDSchedule"), [&dlg] { dlg.ShowOver(TwRect{1500, 1200, 9000, 7000}); });
}

// Each row of boxes of the schedule stands in the columns of the level headings: a basis box as wide as, and
// straight above, the gain, reset, derivative and filter boxes of its level.
void lookAtScheduleColumns() {
    ControllerArray record{"ScheduleRecord"};
    AdaptivePIDSchedule dlg;
    dlg.Constructor(record, 50, 0, 100, "min", "m", "%");
    lookWhileShown(
        QStringLiteral("AdaptivePIDSchedule"),
        [&dlg] {
            dlg.ShowOver(TwRect{1500, 1200, 9000, 7000});
        },
        [](QWidget& w) {
            for (int i = 0; i < AdaptivePIDSchedule::kLevels; ++i) {
                const QRect basis = w.findChild<QWidget*>(indexed("txtProcLevel", i))->geometry();
                for (const char* row : {"txtGain", "txtReset", "txtDerivative", "txtFilter"}) {
                    const QRect r = w.findChild<QWidget*>(indexed(row, i))->geometry();
                    if (r.left() != basis.left() || r.width() != basis.width())
                        found() << QStringLiteral("txtProcLevel(%1) spans %2 to %3 over %4(%1) at %5 to %6")
                                       .arg(i)
                                       .arg(basis.left())
                                       .arg(basis.right())
                                       .arg(QLatin1String(row))
                                       .arg(r.left())
                                       .arg(r.right());
                }
            }
        });
}

void lookAtFOPDT() {
    dlgDMCTuningMIMO::discard();
    lookWhileShown(QStringLiteral("dlgDMCTuningMIMO"), [] { platform::ShowModal(dlgDMCTuningMIMO::form()); });
    dlgDMCTuningMIMO::discard();
}

// A fit of the model code kept as the design tools keep it, shown as fit 1: gain 2 (an integrator gain of 0.5),
// time constant 10, dead time 2.
void storeFit(int code) {
    DesignToolsState& d = designTools();
    d.ModelOrder = static_cast<short>(code);
    d.FitResults(code, 1) = 1;
    d.FitResults(code, 2) = 1;
    d.FitResults(code, 3) = 1;
    d.FitResults(code, 5) = code == 2 ? 2 : 0.5;
    d.FitResults(code, 6) = 10;
    d.FitResults(code, 9) = 2;
}

void lookAtTuningValues(short index) {
    designTools().DataTimeUnit = 0;
    designTools().SampleTimeUnit = 0;
    storeFit(2);
    frmDMCTuningValues& w = frmDMCTuningValues::form();
    w.Constructor(index);
    w.show();
    look(w, index ? QStringLiteral("two loops") : QString());
    w.cmdOK_Click();
}

// ---- The shell's dialogs.

template <typename D> void lookAtPlain(const QString& name) {
    D dlg;
    dlg.Form_Load();
    lookWhileShown(name, [&dlg] { platform::ShowModal(dlg); });
}

void lookAtAbout() {
    lookWhileShown(QStringLiteral("AboutDialog"), [] { AboutDialog::ShowAckMsgBox(); });
}

// ---- The forcing-signal dialog, each of its modes on its own page.

void lookAtSignal() {
    run().ProcessState.element(PS::ProcessKind) = PK::GravityTanks;
    SignalTable t;
    const double row[10] = {0, 50, 5, 5, 0.1, 100, 50, 2, 1, 0.5};
    for (int c = 1; c <= 10; ++c)
        t(SS::SP1, c) = row[c - 1];
    double input = 3;
    lookWhileShown(QStringLiteral("InputDialog"),
                   [&] { InputDialog::EditSignal(nullptr, t, SS::SP1, input, 0, 100, "Set Point", "%", "min"); });
}

// ---- The process designers and the step-response model dialogs.

// Every model-form list of a designer set to the form (the last one where a list has fewer), and every
// integrator list on or off.
void chooseForms(QWidget& w, int form, bool integrator) {
    for (QComboBox* c : w.findChildren<QComboBox*>()) {
        const QString n = c->objectName();
        if (n.startsWith(QLatin1String("cmbProcessType")) || n.startsWith(QLatin1String("cmbDistType")))
            c->setCurrentIndex(std::min(form, c->count() - 1));
    }
    for (QComboBox* c : w.findChildren<QComboBox*>())
        if (c->objectName().contains(QLatin1String("Integrator")) && c->isEnabled())
            c->setCurrentIndex(integrator ? 1 : 0);
}

void lookAtDesigner(int form = 0, bool integrator = false) {
    shell().SolutionMethodIndex = 0;
    shell().SolutionMethodFraction = 1.0 / 50.0;
    Controller1().ControllerType = 0;
    SisoModelRecord model = defaultSisoModel();
    lookWhileShown(
        kDesigner,
        [&model] {
            designProcess(model, 0, TwRect{1000, 500, 9000, 8000});
        },
        [form, integrator](QWidget& w) { chooseForms(w, form, integrator); },
        QStringLiteral("form %1%2").arg(form).arg(integrator ? ", integrator" : ""));
}

void lookAtMimoDesigner(int form = 0, bool integrator = false) {
    shell().SolutionMethodIndex = 0;
    shell().SolutionMethodFraction = 1.0 / 50.0;
    MimoDAPDialog::resetWorkingState();
    MimoModelRecord model = defaultMimoModel();
    MimoDAPDialog::Constructor(model, 0);
    lookWhileShown(
        kMimoDesigner, [] { platform::ShowModal(MimoDAPDialog::form()); },
        [form, integrator](QWidget& w) { chooseForms(w, form, integrator); },
        QStringLiteral("form %1%2").arg(form).arg(integrator ? ", integrator" : ""));
    MimoDAPDialog::unload();
}

void lookAtStepResponse(int kind) {
    resetStepResponseDialogs();
    runKind(kind);
    controllers().DMCParam = defaultDMCParam(kind);
    lookWhileShown(stepResponseDialogName(kind), [] { specifyStepResponseModel(TwRect{1000, 500, 9000, 8000}); });
}

// ---- The files' dialogs.

void lookAtEditor() {
    frmEditor ed;
    lookWhileShown(QStringLiteral("frmEditor"), [&ed] { platform::ShowModal(ed); });
}

// A step test of 200 rows: CO steps from 40 to 50 at row 40, PV ramps after it (an integrating response).
void loadStepData(short code) {
    DesignToolsState& d = designTools();
    const int n = 200;
    d.NumDataRows = n;
    d.ModelOrder = code;
    d.DataFileTitle = "step.txt";
    double y = 50.0;
    for (int i = 1; i <= n; ++i) {
        const double u = i <= 40 ? 40.0 : 50.0;
        if (i > 41)
            y += 0.1;
        d.DesignData(i, 1) = i;
        d.DesignData(i, 2) = u;
        d.DesignData(i, 3) = y;
    }
    d.DataPVMin = 50, d.DataPVMax = y;
    d.DataCOMin = 40, d.DataCOMax = 50;
    d.DataTMin = 1, d.DataTMax = n;
}

// ---- The plot window and its options.

// The plot window over the run history of a window of the process kind, as the window's Plot command opens it.
plot::ZarPlot& plotWindow(int kind) {
    plot::releaseZarPlot();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    run().ProcessState.element(PS::ProcessKind) = kind;
    run().ProcessState.element(PS::IntegrationStep) = 1;
    plot::ZarPlot& z = plot::zarPlot();
    z.place(TwRect{1140, 2190, 9930, 5655}, FormState::Normal);
    z.SetPesgoForSimulations();
    if (PK::hasTwoControllers(kind))
        z.ConstructFor2x2();
    z.show();
    return z;
}

void closePlotWindow() {
    plot::releaseZarPlot();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void lookAtPlotWindow() {
    look(plotWindow(PK::GravityTanks));
    closePlotWindow();
}

// The plot options of the plot window: one loop, two loops, the 2x2 process.
void lookAtPlotOptions(int kind, const QString& dialog) {
    plot::ZarPlot& z = plotWindow(kind);
    lookWhileShown(dialog, [&z] { z.ShowPlotOptions(); });
    closePlotWindow();
}

// ---- The design tools: their window, in each state of its tuning panel, and their dialogs.

// A stored fit of the model code, shown by the window.
void showFit(frmZarkin& w, int code) {
    storeFit(code);
    w.DisplayFitResults();
    w.UpdateFormAppearance();
}

struct DesignToolsSession {
    DesignToolsSession() {
        startDesignTools();
        labelDataWindow() = {[] {}, [](QWidget&, const TwRect&, FormState) {}, [] { return false; }};
    }
    ~DesignToolsSession() { endDesignTools(); }
};

// The window with a fit of the code shown, on the tuning page asked for (each page when none is asked for); with the
// DMC page's sample time given by the user when asked for.
void lookAtDesignTools(int code, int tuningPage = -1, bool specifySampleTime = false) {
    DesignToolsSession session;
    frmZarkin& w = openDesignTools();
    if (code)
        showFit(w, code);
    if (specifySampleTime)
        w.findChild<QComboBox*>(QStringLiteral("cmbCompSpecSamT"))->setCurrentIndex(1);
    QCoreApplication::sendPostedEvents();
    auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("TuningTab"));
    if (tuningPage >= 0 && tabs) {
        clickTab(tabs, tuningPage);
        checkNow(w, QStringLiteral("[code %1] ").arg(code));
        return;
    }
    look(w, QStringLiteral("code %1").arg(code));
}

void lookAtMainWindow() {
    DesignToolsSession session;
    auto* main = qobject_cast<frmFacade*>(launcher().instance(ModuleId::Main));
    ASSERT_NE(main, nullptr);
    form::setOuterRectTw(*main, Launcher::centredMainRect());
    launcher().show(ModuleId::Main);
    look(*main);
}

void lookAtSelectModel() {
    DesignToolsSession session;
    frmZarkin& w = openDesignTools();
    designTools().ModelOrder = 8;
    lookWhileShown(QStringLiteral("frmSelectModel"), [&w] { w.SelectModel(); });
}

// The Implement dialog over a fit of the model code (a code without tunings shows why in their frame).
void lookAtExport(int code = 2) {
    run().ProcessState.element(PS::ProcessKind) = PK::GravityTanks;
    storeFit(code);
    frmExport dlg(nullptr, 0);
    dlg.Form_Load();
    lookWhileShown(QStringLiteral("frmExport"), [&dlg] { platform::ShowModal(dlg); });
}

void lookAtSeries() {
    frmSeries d;
    d.SetOrig(1000.25, 0.125, false, false, frmSeries::kNoLowerBound, frmSeries::kNoUpperBound, false, 0.0,
              frmSeries::kNoUpperBound, true);
    lookWhileShown(QStringLiteral("frmSeries"), [&d] { platform::ShowModal(d); });
}

void lookAtLabelData() {
    releaseLabelData();
    // Twelve rows of time, CO and PV, labelled as the import labels them.
    DesignToolsState& d = designTools();
    d.NumDataRows = 12;
    d.NumDataCols = 3;
    for (int r = 1; r <= 12; ++r) {
        d.RawData(r, 1) = r;
        d.RawData(r, 2) = r < 4 ? 50 : 60;
        d.RawData(r, 3) = 20 + r;
    }
    d.TimeColumn = 1;
    d.COColumn = 2;
    d.PVColumn = 3;
    d.DataFileTitle = "data.dat";
    frmLabelData& w = labelData();
    w.LoadRawDataToGrid();
    w.place(TwRect{600, 600, 10590, 5835});
    pushResponder(QStringLiteral("frmLabelData"), [&w](QWidget&) {
        look(w);
        w.cmdCancel_Click();
    });
    platform::ShowModal(w);
    releaseLabelData();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void lookAtGraphicalFit(bool view) {
    loadStepData(14);
    QWidget owner;
    owner.setObjectName(QStringLiteral("frmZarkin"));
    form::setOuterRectTw(owner, TwRect{900, 600, 11000, 8000});
    owner.show();
    launcher().reset();
    registerGraphicalIntFit(launcher());
    lookWhileShown(QStringLiteral("frmGraphicalIntFit"),
                   [view, &owner] { frmGraphicalIntFit::open(view, &owner, [] {}); });
    graphicalFitWindow() = {};
    launcher().reset();
}

// The design tools' Plot command over a step test with a first-order-plus-dead-time fit shown; `whileShown` acts
// on the plot window while it is shown.
void openDesignPlot(const std::function<void(plot::ZarPlot&)>& whileShown, short code = 2) {
    DesignToolsSession session;
    frmZarkin& w = openDesignTools();
    loadStepData(code);
    designTools().DataFilePath = "step.txt";
    showFit(w, code);
    pushResponder(QStringLiteral("ZarPlot"), [whileShown](QWidget& z) {
        whileShown(static_cast<plot::ZarPlot&>(z));
        closeBox(z);
        if (z.isVisible())
            z.hide();
    });
    w.cmdPlot_Click();
    closePlotWindow();
}

void lookAtDesignPlot(short code) {
    openDesignPlot([](plot::ZarPlot& z) { look(z); }, code);
}

void lookAtDesignPlotOptions() {
    openDesignPlot(
        [](plot::ZarPlot& z) { lookWhileShown(QStringLiteral("CustomizePlot"), [&z] { z.ShowPlotOptions(); }); });
}

// The graphic editor, opened over the step test's time, CO and PV columns.
plot::ZarPlot& graphicEditor() {
    closePlotWindow();
    run().ProcessState.element(PS::ProcessKind) = 0;
    loadStepData(2);
    plot::ZarPlot& z = plot::zarPlot();
    plot::ZarPlot::EditorOpener opener;
    opener.rowCount = [] { return designTools().NumDataRows; };
    opener.columnCount = [] { return 3; };
    opener.cellText = [](int row, int col) { return QString::number(designTools().DesignData(row + 1, col + 1)); };
    opener.ownerRect = [] { return TwRect{600, 600, 10590, 5835}; };
    EXPECT_TRUE(z.SetPlotForGEdit(1, 3, 2, std::move(opener)));
    z.show();
    return z;
}

void lookAtGraphicEditor() {
    look(graphicEditor());
    closePlotWindow();
}

// The plot options of the graphic editor.
void lookAtEditorPlotOptions() {
    plot::ZarPlot& z = graphicEditor();
    lookWhileShown(QStringLiteral("CustomizePlot"), [&z] { z.ShowPlotOptions(); });
    closePlotWindow();
}

struct DialogCase {
    const char* name;
    std::function<void()> look;
    // A window the user works in, not a dialog.
    bool window = false;
};

void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }
std::string caseName(const ::testing::TestParamInfo<DialogCase>& i) { return i.param.name; }

// The rows the screenshots showed cut first, then every dialog in each of its states.
const DialogCase kCases[] = {
    {"DesignToolsUnavailableMimoTuningCaption", [] { lookAtDesignTools(12, 2); }},
    {"DesignToolsClosedLoopTimeConstantCaption", [] { lookAtDesignTools(2, 0); }},
    {"DesignToolsConservativeTimeConstantCaption", [] { lookAtDesignTools(2, 1); }},
    {"DesignToolsDMCTuningPageNoEmptyFrame", [] { lookAtDesignTools(2, 2); }},
    {"ScheduleTabNotEmpty", lookAtSchedule},
    {"DesignPlotSymbolsClearOfTheirBoxes", [] { lookAtDesignPlot(2); }, true},
    {"DesignPlotFootLineWhole", [] { lookAtDesignPlot(12); }, true},
    {"DesignPlotOptionsTabNotEmpty", lookAtDesignPlotOptions},
    {"EditorPlotOptionsTabNotEmpty", lookAtEditorPlotOptions},
    {"ScheduleBasisBoxesInTheirColumns", lookAtScheduleColumns},
    {"ControllerDesignFeedForward", [] { lookAtControllerDesign(PK::GravityTanks, 2); }},
    {"ControllerDesignManual", [] { lookAtControllerDesign(PK::GravityTanks, 0); }},
    {"ControllerDesignPID", [] { lookAtControllerDesign(PK::GravityTanks, 1); }},
    {"ControllerDesignPIDSchedule", [] { lookAtControllerDesign(PK::GravityTanks, 1, false, true); }},
    {"ControllerDesignPIDBasic", [] { lookAtControllerDesign(PK::GravityTanks, 1, true); }},
    {"ControllerDesignSmith", [] { lookAtControllerDesign(PK::GravityTanks, 3); }},
    {"ControllerDesignSampledData", [] { lookAtControllerDesign(PK::GravityTanks, 4); }},
    {"ControllerDesignDMC", [] { lookAtControllerDesign(PK::GravityTanks, 5); }},
    {"ControllerDesignCustomFeedForward", [] { lookAtControllerDesign(PK::CustomSiso, 2); }},
    {"ControllerDesignDecoupler", [] { lookAtControllerDesign(PK::CustomMimo, 2); }},
    {"ControllerDesignTwoLoopDMC", [] { lookAtControllerDesign(PK::CustomMimo, 5); }},
    {"ContDesignDMC", lookAtContDesignDMC},
    {"DMCConstraints", [] { lookAtConstraints(PK::GravityTanks); }},
    {"DMCConstraintsTwoLoops", [] { lookAtConstraints(PK::CustomMimo); }},
    {"DMCTuningMIMO", lookAtFOPDT},
    {"DMCTuningValues", [] { lookAtTuningValues(0); }},
    {"DMCTuningValuesTwoLoops", [] { lookAtTuningValues(1); }},
    {"ControllerDesignHeatExchangerFeedForward", [] { lookAtControllerDesign(PK::HeatExchanger, 2); }},
    {"ControllerDesignFurnaceSampledData", [] { lookAtControllerDesign(PK::Furnace, 4); }},
    {"ControllerDesignCascadeSmith", [] { lookAtControllerDesign(PK::CascadeReactor, 3); }},
    {"ControllerDesignColumnDecoupler", [] { lookAtControllerDesign(PK::Column, 2); }},
    {"ControllerDesignMultiTankDMC", [] { lookAtControllerDesign(PK::MultiTank, 5); }},
    {"FeedForward", [] { lookAtPlain<FeedForward>(QStringLiteral("FeedForward")); }},
    {"ProcessLead", [] { lookAtPlain<frmProcessLead>(QStringLiteral("frmProcessLead")); }},
    {"Nomenclature", [] { lookAtPlain<frmNomenclature>(QStringLiteral("frmNomenclature")); }},
    {"Speed", [] { lookAtPlain<frmSpeed>(QStringLiteral("frmSpeed")); }},
    {"About", lookAtAbout},
    {"ForcingSignal", lookAtSignal},
    {"ProcessDesigner", [] { lookAtDesigner(); }},
    {"ProcessDesignerIntegrating", [] { lookAtDesigner(0, true); }},
    {"ProcessDesignerForm1", [] { lookAtDesigner(1); }},
    {"ProcessDesignerForm2", [] { lookAtDesigner(2); }},
    {"ProcessDesignerForm3", [] { lookAtDesigner(3); }},
    {"MimoProcessDesigner", [] { lookAtMimoDesigner(); }},
    {"MimoProcessDesignerIntegrating", [] { lookAtMimoDesigner(0, true); }},
    {"MimoProcessDesignerForm1", [] { lookAtMimoDesigner(1); }},
    {"MimoProcessDesignerForm2", [] { lookAtMimoDesigner(2); }},
    {"MimoProcessDesignerForm3", [] { lookAtMimoDesigner(3); }},
    {"StepResponse", [] { lookAtStepResponse(PK::GravityTanks); }},
    {"StepResponseMimo", [] { lookAtStepResponse(PK::CustomMimo); }},
    {"Editor", lookAtEditor},
    {"SavePrompt", [] { lookAtPlain<popSave>(QStringLiteral("popSave")); }},
    {"PlotOptions", [] { lookAtPlotOptions(PK::GravityTanks, QStringLiteral("CustomizePlot")); }},
    {"PlotOptionsTwoLoops", [] { lookAtPlotOptions(PK::CascadeReactor, QStringLiteral("CustomizePlot2x2")); }},
    {"PlotOptionsMimo", [] { lookAtPlotOptions(PK::CustomMimo, QStringLiteral("CustomizePlotMimo")); }},
    {"PlotWindow", lookAtPlotWindow, true},
    {"GraphicEditor", lookAtGraphicEditor, true},
    {"MainWindow", lookAtMainWindow, true},
    {"DesignTools", [] { lookAtDesignTools(0); }, true},
    {"DesignToolsFOPDT", [] { lookAtDesignTools(2); }, true},
    {"DesignToolsIntegrating", [] { lookAtDesignTools(14); }, true},
    {"DesignToolsSpecifiedSampleTime", [] { lookAtDesignTools(2, -1, true); }, true},
    {"SelectModel", lookAtSelectModel},
    {"Export", [] { lookAtExport(); }},
    {"ExportWithoutTunings", [] { lookAtExport(13); }},
    {"Series", lookAtSeries},
    {"LabelData", lookAtLabelData, true},
    {"GraphicalFit", [] { lookAtGraphicalFit(false); }, true},
    {"GraphicalFitView", [] { lookAtGraphicalFit(true); }, true},
};

class EveryDialogLayout : public ::testing::TestWithParam<DialogCase> {
  protected:
    void SetUp() override {
        found().clear();
        looking() = Looking::Layout;
    }
    void TearDown() override {
        platform::testing::clearResponders();
        looking() = Looking::Layout;
    }
};

TEST_P(EveryDialogLayout, EverythingInsideWithRoomForItsCaption) {
    GetParam().look();
    EXPECT_TRUE(found().isEmpty()) << found().join(QLatin1Char('\n')).toStdString();
}

// A click at the centre of each shown, enabled entry box gives it the focus and a typed 7 lands in it, in no other
// box; a click on a display box leaves no entry box taking the keys.
TEST_P(EveryDialogLayout, ClickedBoxTakesTheKeys) {
    looking() = Looking::Clicks;
    GetParam().look();
    EXPECT_TRUE(found().isEmpty()) << found().join(QLatin1Char('\n')).toStdString();
}

// A click into each shown entry box selects its whole text: a typed 7 replaces the value.
TEST_P(EveryDialogLayout, ClickedBoxSelectsItsText) {
    looking() = Looking::Selects;
    GetParam().look();
    EXPECT_TRUE(found().isEmpty()) << found().join(QLatin1Char('\n')).toStdString();
}

// Every shown item of every menu and popup has a mnemonic, none shared within its menu.
TEST_P(EveryDialogLayout, EveryMenuItemHasItsOwnMnemonic) {
    looking() = Looking::Menus;
    GetParam().look();
    EXPECT_TRUE(found().isEmpty()) << found().join(QLatin1Char('\n')).toStdString();
}

// The box that holds the focus as the dialog or window opens has its whole text selected, as after Tab.
TEST_P(EveryDialogLayout, OpeningFocusSelectsTheBoxsText) {
    looking() = Looking::OpeningFocus;
    GetParam().look();
    EXPECT_TRUE(found().isEmpty()) << found().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, EveryDialogLayout, ::testing::ValuesIn(kCases), caseName);

// The rows of the windows the user works in (not the dialogs).
std::vector<DialogCase> windowCases() {
    std::vector<DialogCase> windows;
    std::copy_if(std::begin(kCases), std::end(kCases), std::back_inserter(windows),
                 [](const DialogCase& c) { return c.window; });
    return windows;
}

using EveryWorkingWindow = EveryDialogLayout;

// In a window the user works in (each of its tab pages), after the user typed into an entry box, a click on any widget
// that is no input control takes the keys from the box: the digit and Enter typed next change no box (in the label
// data the click closes the grid's edit box and the grid takes the keys back).
TEST_P(EveryWorkingWindow, ClickOutsideTheBoxesTakesTheKeys) {
    looking() = Looking::OutsideClicks;
    GetParam().look();
    EXPECT_TRUE(found().isEmpty()) << found().join(QLatin1Char('\n')).toStdString();
}

// A window the user works in, as it opened, stands behind another program's window: brought forward by the window
// system, by a click on its menu bar or its background, or by a click on a menu's title and the menu closed again
// (Escape, a click, a second click on the title), the keys go where they were, and a box the user has not typed into
// holds them with its whole text selected.
TEST_P(EveryWorkingWindow, ComesForwardWithTheKeysWhereTheyWere) {
    looking() = Looking::ComingForward;
    GetParam().look();
    EXPECT_TRUE(found().isEmpty()) << found().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryWorkingWindow, ::testing::ValuesIn(windowCases()), caseName);

} // namespace
} // namespace corvane::test
