/*
 * Runs one modal session in which the user edits two models, their zeros and spans and the
 * solution method, then accepts or drops the result. Loading fills the widgets and working codes;
 * after that a change of selector, tab or parameter box rebuilds both equation displays through
 * ShowLaplaceModel. The two model tabs share one set of routines that take a ModelTab, so a change
 * there affects both. Done computes the step Delt, checks the boxes against it and closes only
 * when the checks pass. GetSettings then copies the design into the record, while Cancel puts back
 * the solution method saved at loading.
 */
#include "DesignProcessDialog.h"

#include "BitmapTransparency.h"
#include "CommonProc.h"
#include "Controller.h"
#include "DesignerEntry.h"
#include "DialogControls.h"
#include "FormGeometry.h"
#include "GeneralFunctions.h"
#include "ModelDisplayControls.h"
#include "NumericEntry.h"
#include "Pictures.h"
#include "ProgramState.h"
#include "Resources.h"
#include "Seams.h"
#include "ShownValue.h"
#include "Ticker.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

namespace corvane {

using namespace procdesign;

namespace {

// Key code of Enter, which revalidate hands to the key handler as if the user had pressed it.
constexpr int kEnter = 13;

QString qs(const std::string& s) { return QString::fromStdString(s); }

double number(const QLineEdit* b) { return dialogs::boxNumber(*b); }

// The entry a code selects: whole codes 0..count-1; any other code selects no entry.
int entryFor(double code, int count) {
    // The comparison is exact: with a count of 4, code 2.0 gives entry 2, while 1.5, 4 or a
    // negative code falls through to -1, the index that leaves a QComboBox without a selection.
    for (int i = 0; i < count; ++i)
        if (code == i)
            return i;
    return -1;
}

void drawSized(const RowPicture& p, PicturePanel& panel) {
    BitmapTransparency::DrawTransparentBitmap(p.number, panel, QSize(p.w, p.h));
}

TwRect tw(const QWidget* w) { return dialogs::twOf(w); }
// Moves without resizing: the present width and height are read back and passed on.
void moveTw(QWidget* w, double left, double top) {
    const TwRect r = tw(w);
    placeTw(w, TwRect{left, top, r.W, r.H});
}

} // namespace

DesignProcessDialog::DesignProcessDialog(const TwRect& openerRectTw, QWidget* parent)
    : QDialog(parent), opener_(openerRectTw) {
    // The controls must exist before Form_Load, which writes to them without testing for null.
    setModal(true);
    buildControls();
    Form_Load();
}

DesignProcessDialog::~DesignProcessDialog() = default;

// The handler passed in must be the one already connected to c. QComboBox signals only a real
// change of index, so either branch gives one run: with the list at 0, asking for 2 runs the
// handler through the signal, and asking for 0 runs it directly.
void DesignProcessDialog::select(QComboBox* c, int entry, const std::function<void()>& handler) {
    // Setting the entry from code runs the selector's handler, also when the entry stays the same.
    if (c->currentIndex() != entry)
        c->setCurrentIndex(entry);
    else
        handler();
}

int DesignProcessDialog::entryOf(const ModelTab& m) const { return m.cmbType->currentIndex(); }

// ---- Loading, the opening, handing back ----

void DesignProcessDialog::Form_Load() {
    setWindowIcon(platform::pictureIcon(3004));
    PlaceDialog(opener_);
    for (QLabel* l : Label4)
        l->setText(QStringLiteral("time units"));
    for (ModelTab& m : model_) {
        for (const char* n : kFormNames)
            m.cmbType->addItem(QString::fromLatin1(n));
        for (const char* n : m.disturbance ? kDistIntegratorNames : kProcessIntegratorNames)
            m.cmbIntegrator->addItem(QString::fromLatin1(n));
        // QComboBox selects the first item added to an empty list. Clearing that before the
        // signals are connected keeps the handlers from running while the dialog is half loaded.
        m.cmbType->setCurrentIndex(-1);
        m.cmbIntegrator->setCurrentIndex(-1);
        // Capturing m by reference holds because model_ is a member array and lives as long as the
        // dialog.
        connect(m.cmbType, &QComboBox::currentIndexChanged, this,
                [this, &m](int) { m.disturbance ? cmbDistType_Click() : cmbProcessType_Click(); });
        connect(m.cmbIntegrator, &QComboBox::currentIndexChanged, this,
                [this, &m](int) { m.disturbance ? cmbDistIntegrator_Click() : cmbProcessIntegrator_Click(); });
    }
    ModelTab& p = model_[0];
    ModelTab& d = model_[1];
    // The disturbance goes first: its layout hides the process tab's equation panel, and the
    // process layout shows it again for a linear form. The codes are still 0 when the constructor
    // loads the dialog, so each list moves from -1 to entry 0 and its handler runs through the
    // signal.
    select(d.cmbType, entryFor(d.type, 4), [this] { cmbDistType_Click(); });
    select(d.cmbIntegrator, entryFor(d.integrator, 2), [this] { cmbDistIntegrator_Click(); });
    select(p.cmbType, entryFor(p.type, 4), [this] { cmbProcessType_Click(); });
    select(p.cmbIntegrator, entryFor(p.integrator, 2), [this] { cmbProcessIntegrator_Click(); });
    ShowGeneralModelForm();
    ShowLaplaceModel();
    SetTabOrder();
    LoadParameterPictures();
    // These replace pictures that the integrator handlers and LoadParameterPictures have just
    // drawn in the same panels, so they come after both. Constructor has the handlers draw again
    // for an integrator code of 0 or 1.
    BitmapTransparency::DrawTransparentBitmap(1058, *p.img[0]);
    BitmapTransparency::DrawTransparentBitmap(1140, *p.gainUnits);
    BitmapTransparency::DrawTransparentBitmap(1141, *d.gainUnits);
    moveTw(d.gainUnits, 3400, tw(d.gainUnits).T);
    {
        // Blocked, because valueChanged would start ModelAccSlider_Scroll, whose work needs boxes
        // that are not filled yet.
        const QSignalBlocker block(ModelAccSlider);
        ModelAccSlider->setValue(shell().SolutionMethodIndex);
    }
    // Taken after the slider is set: the slider bounds its value to 0..2, and the bounded value is
    // the one cancelDesign hands on.
    SavedSolutionMethodFraction = shell().SolutionMethodFraction;
    SavedSolutionMethodIndex = static_cast<short>(ModelAccSlider->value());
    Timer1->setEnabled(true);
}

void DesignProcessDialog::Form_Activate() { ShowLaplaceModel(); }

void DesignProcessDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Form_Activate();
}

void DesignProcessDialog::Constructor(const SisoModelRecord& SisoModel, int /*Index*/) {
    // Elements 1 to 27 lie in rows 8 to 34 of the record; element e goes to params[e - 1], so row
    // 8 fills params[0].
    for (ModelTab& m : model_)
        for (int e = 1; e <= 27; ++e)
            m.params[e - 1] = SisoModel(e + 7, m.disturbance ? 2 : 1);
    for (int i = 0; i < 3; ++i) {
        dialogs::showValue(*txtU[i], SisoModel(kMinimumRow + i, kCOColumn));
        dialogs::showValue(*txtY[i], SisoModel(kMinimumRow + i, kPVColumn));
        dialogs::showValue(*txtD[i], SisoModel(kMinimumRow + i, kDColumn));
    }
    model_[0].integrator = SisoModel(kIntegratorRow, 1);
    model_[1].integrator = SisoModel(kIntegratorRow, 2);
    // boxRow ties a box to its record row. GetSettings writes through the same mapping, so loading
    // and handing back must keep using it alike.
    for (ModelTab& m : model_) {
        const int col = m.disturbance ? 2 : 1;
        for (int b = 0; b < 27; ++b)
            dialogs::showValue(*m.txt[b], SisoModel(boxRow(b), col));
    }
    for (int i = 0; i < 3; ++i) {
        dialogs::showValue(*model_[0].txtLevel[i], SisoModel(kProcessBasisRow, i + 1));
        dialogs::showValue(*model_[1].txtLevel[i], SisoModel(kDistBasisRow, i + 1));
    }
    model_[0].type = SisoModel(kFormRow, 1);
    model_[1].type = SisoModel(kFormRow, 2);
    ModelTab& p = model_[0];
    ModelTab& d = model_[1];
    // Setting the entries runs each handler, which takes the code from the entry: keep a code no entry shows.
    const double codes[4] = {p.type, p.integrator, d.type, d.integrator};
    // An entry of -1 leaves the loaded code alone, since the handlers store only entries from 0
    // up. The disturbance comes last here, which hides the process tab's equation panel until
    // SSTab1_Click lays that page out again.
    select(p.cmbType, entryFor(codes[0], 4), [this] { cmbProcessType_Click(); });
    select(p.cmbIntegrator, entryFor(codes[1], 2), [this] { cmbProcessIntegrator_Click(); });
    select(d.cmbType, entryFor(codes[2], 4), [this] { cmbDistType_Click(); });
    select(d.cmbIntegrator, entryFor(codes[3], 2), [this] { cmbDistIntegrator_Click(); });
    RefreshModelDisplay(0);
    RefreshModelDisplay(1);
    SettingsAccepted = false;
}

void DesignProcessDialog::GetSettings(SisoModelRecord& SisoModel) const {
    if (!SettingsAccepted)
        return;
    // The codes come from the working fields and not from the lists: a loaded type of 1.5, which
    // no entry shows, goes back as 1.5.
    SisoModel(kFormRow, 1) = model_[0].type;
    SisoModel(kFormRow, 2) = model_[1].type;
    SisoModel(kIntegratorRow, 1) = model_[0].integrator;
    SisoModel(kIntegratorRow, 2) = model_[1].integrator;
    for (const ModelTab& m : model_)
        for (int b = 0; b < 27; ++b)
            SisoModel(boxRow(b), m.disturbance ? 2 : 1) = number(m.txt[b]);
    for (int i = 0; i < 3; ++i) {
        SisoModel(kMinimumRow + i, kCOColumn) = number(txtU[i]);
        SisoModel(kMinimumRow + i, kPVColumn) = number(txtY[i]);
        SisoModel(kMinimumRow + i, kDColumn) = number(txtD[i]);
    }
    for (int i = 0; i < 3; ++i) {
        SisoModel(kProcessBasisRow, i + 1) = number(model_[0].txtLevel[i]);
        SisoModel(kDistBasisRow, i + 1) = number(model_[1].txtLevel[i]);
    }
}

// ---- Done, Cancel, the close box ----

void DesignProcessDialog::DoneBtn_Click() {
    // Raised before the checks run, so leaving without a design has to pass through cancelDesign,
    // which lowers it again.
    SettingsAccepted = true;
    // Cleared first so that a value left by an earlier entry does not stop this Done at the last
    // test.
    shell().InputErrorFlag = 0;
    // The step precedes the revalidation because checkDeadTime derives its upper limit from Delt.
    ComputeIntegrationStep();
    revalidate(model_[0]);
    revalidate(model_[1]);
    ZerosSpansInput in;
    // v picks the variable and i the box; the result uses the same pair of indexes, so a clamped
    // value returns to the box it came from.
    const std::array<QLineEdit*, 3>* boxes[3] = {&txtU, &txtY, &txtD};
    for (int v = 0; v < 3; ++v)
        for (int i = 0; i < 3; ++i) {
            in.text[v][i] = dialogs::programText((*boxes[v])[i]->text());
            in.value[v][i] = number((*boxes[v])[i]);
        }
    for (int i = 0; i < 3; ++i) {
        in.processBasis[i] = number(model_[0].txtLevel[i]);
        in.distBasis[i] = number(model_[1].txtLevel[i]);
    }
    // A type code other than 0, 1, 2 or 3 is passed on as -1.
    in.processForm = entryFor(model_[0].type, 4);
    in.distForm = entryFor(model_[1].type, 4);
    const ZerosSpansResult r = checkZerosAndSpans(in);
    // Clamped values are in their boxes before the message appears. The dialog then stays open,
    // and Done has to be pressed again.
    for (int v = 0; v < 3; ++v)
        for (int i = 0; i < 3; ++i)
            if (r.clamped[v][i])
                dialogs::showValue(*(*boxes[v])[i], *r.clamped[v][i]);
    if (r.any()) {
        dialogs::warn(zerosSpansMessage(r));
        return;
    }
    // An input error alone also keeps the dialog open, here without a further message.
    if (shell().InputErrorFlag)
        return;
    done(QDialog::Accepted);
}

void DesignProcessDialog::cancelDesign() {
    // Both values date from Form_Load, so slider moves made since then are undone together.
    designers::cancelDesign(SavedSolutionMethodIndex, SavedSolutionMethodFraction);
    SettingsAccepted = false;
}

void DesignProcessDialog::CancelBtn_Click() {
    // The restore comes before done ends the modal loop, so the caller resumes with the old
    // solution method in place.
    cancelDesign();
    done(QDialog::Rejected);
}

// The visibility test limits the cancel to a dialog still on screen. Once done has hidden it, a
// close event is merely accepted and an accepted design keeps its flag.
void DesignProcessDialog::closeEvent(QCloseEvent* e) {
    // The close box is Cancel: it restores the solution method and abandons a pending import.
    if (isVisible())
        CancelBtn_Click();
    e->accept();
}

void DesignProcessDialog::keyPressEvent(QKeyEvent* e) {
    // A key that dialogEndKey takes must not reach QDialog as well: the base class answers Escape,
    // for one, with reject(), which does not pass through cancelDesign.
    if (dialogs::dialogEndKey(*this, e))
        return;
    QDialog::keyPressEvent(e);
}

// ---- Entry and re-validation ----

void DesignProcessDialog::modelKeyPress(ModelTab& m, int Index, int& KeyAscii) {
    // An index without a box is ignored, which keeps the array accesses below in range.
    if (Index < 0 || Index >= kBoxCount)
        return;
    QLineEdit& box = *m.txt[Index];
    // The limits depend on the integrator list's present entry, where 1 means integrating, so the
    // same number can be judged differently after that list changes.
    const BoxLimits l = boxLimits(m.disturbance, Index, m.cmbIntegrator->currentIndex() == 1);
    // boxElement counts from 1, hence the - 1. value refers into params, so whatever the key
    // handler stores there is kept for the next entry.
    double& value = m.params[boxElement(Index) - 1];
    designers::modelBoxKeyPress(box, KeyAscii, value, l);
}

void DesignProcessDialog::txtGp_KeyPress(int Index, int& KeyAscii) { modelKeyPress(model_[0], Index, KeyAscii); }
void DesignProcessDialog::txtGd_KeyPress(int Index, int& KeyAscii) { modelKeyPress(model_[1], Index, KeyAscii); }

void DesignProcessDialog::checkDeadTime(ModelTab& m, int box, double N) {
    QLineEdit& b = *m.txt[box];
    double& value = m.params[boxElement(box) - 1];
    // The limit is worked out anew from the box, the present Delt and N, so Delt must be current
    // when this runs.
    const double maximum = deadTimeMaximum(number(&b), Delt, N);
    designers::rangeCheckBox(b, value, 0, maximum, QStringLiteral("Dead Time"));
}

void DesignProcessDialog::revalidate(ModelTab& m) {
    // Enter is replayed first in the boxes the form names, so the dead-time check that follows
    // reads them after any change that pass made.
    const int form = entryFor(m.type, 4);
    for (int b : forcedEnterBoxes(form)) {
        // Set afresh for each box, since the handler takes the key by reference and may change it.
        int k = kEnter;
        modelKeyPress(m, b, k);
    }
    const double N = deadTimeStepLimit(m.disturbance, form);
    for (int b : deadTimeBoxes(form))
        checkDeadTime(m, b, N);
}

// ---- Integration step and solution method ----

StepModel DesignProcessDialog::stepModel(const ModelTab& m) const {
    StepModel s;
    s.form = entryFor(m.type, 4);
    s.integrating = m.cmbIntegrator->currentIndex() == 1;
    // levelBoxes counts levels from 1 and the arrays from 0: L = 2 fills slot 2 from level 3. The
    // three levels are read whatever the form, hidden boxes included.
    for (int L = 0; L < 3; ++L) {
        const LevelBoxes b = levelBoxes(L + 1);
        s.gain[L] = number(m.txt[b.gain]);
        s.T1[L] = number(m.txt[b.T1]);
        s.T2[L] = number(m.txt[b.T2]);
        s.T3[L] = number(m.txt[b.T3]);
        s.dead[L] = number(m.txt[b.dead]);
        s.period[L] = number(m.txt[b.period]);
        s.utc[L] = number(m.txt[b.utc]);
    }
    const auto& out = m.disturbance ? txtD : txtY;
    s.outputSpan = number(out[1]) - number(out[0]);
    // Box 1 holds the maximum and box 0 the minimum, so a CO range of 20 to 100 gives a span of
    // 80.
    s.coSpan = number(txtU[1]) - number(txtU[0]);
    return s;
}

void DesignProcessDialog::ComputeIntegrationStep() {
    // Qualified because the member of the same name hides the free function. The step in force
    // goes in as the last argument and the result replaces it.
    Delt = procdesign::ComputeIntegrationStep(stepModel(model_[0]), stepModel(model_[1]),
                                              shell().SolutionMethodFraction, Delt);
}

void DesignProcessDialog::ModelAccSlider_Scroll() {
    // The callback holds the work that follows a new solution method: the step first, then both
    // models checked against it, in the order Done uses.
    designers::solutionMethodScroll(*ModelAccSlider, Controller1().GetControllerType() != 0, [this] {
        ComputeIntegrationStep();
        revalidate(model_[0]);
        revalidate(model_[1]);
    });
}

// ---- Selectors and layouts ----

void DesignProcessDialog::typeClicked(ModelTab& m) {
    const int entry = m.cmbType->currentIndex();
    // Without an entry the working code and the layout stay as they are, but the units picture is
    // still placed and the displays rebuilt.
    if (entry >= 0)
        m.type = entry;
    if (entry == kOverdampedLinear || entry == kUnderdampedLinear)
        RefreshModelDisplay(m.disturbance ? 1 : 0);
    if (entry >= 0)
        layoutPanel(m, entry);
    moveTw(m.gainUnits, gainUnitsLeft(entry), tw(m.gainUnits).T);
    ShowGeneralModelForm();
    ShowLaplaceModel();
}

void DesignProcessDialog::cmbProcessType_Click() {
    typeClicked(model_[0]);
    // The tick arrives through the event loop, after this handler has finished changing the
    // controls.
    Timer1->setEnabled(true);
}

void DesignProcessDialog::cmbDistType_Click() { typeClicked(model_[1]); }

void DesignProcessDialog::integratorClicked(ModelTab& m) {
    const int entry = m.cmbIntegrator->currentIndex();
    if (entry >= 0)
        m.integrator = entry;
    // Entry 0 changes both pictures but leaves the units panel's place and visibility alone; entry
    // 1 also shows the panel and sets its left edge for the chosen form. With no entry the old
    // pictures stay.
    if (entry == 0 || entry == 1) {
        const auto [gain, units] = gainPictures(m.disturbance, entry);
        BitmapTransparency::DrawTransparentBitmap(gain, *m.img[0]);
        if (entry == 1)
            m.gainUnits->show();
        BitmapTransparency::DrawTransparentBitmap(units, *m.gainUnits);
        if (entry == 1)
            moveTw(m.gainUnits, gainUnitsLeft(entryOf(m)), tw(m.gainUnits).T);
    }
    ShowGeneralModelForm();
    ShowLaplaceModel();
    Timer1->setEnabled(true);
}

void DesignProcessDialog::cmbProcessIntegrator_Click() { integratorClicked(model_[0]); }
void DesignProcessDialog::cmbDistIntegrator_Click() { integratorClicked(model_[1]); }

// Linear forms use level 1 and the equation panel; schedule forms use all three levels and hide
// that panel. The underdamped schedule, for example, hides the T1, T2 and T3 boxes of each level
// and shows the period, damping and utc boxes in their places.
void DesignProcessDialog::layoutPanel(ModelTab& m, int form) {
    ModelTab& other = model_[m.disturbance ? 0 : 1];
    const bool schedule = isSchedule(form);
    const bool underdamped = form == kUnderdampedLinear || form == kUnderdampedSchedule;
    // Level-1 time constants and their pictures.
    for (int r = 1; r <= 3; ++r) {
        m.txt[r]->setVisible(!underdamped);
        m.img[r]->setVisible(!underdamped);
    }
    // Levels 2 and 3: gain, lead and dead time with a schedule; time constants with the overdamped schedule.
    for (int L = 2; L <= 3; ++L) {
        const LevelBoxes b = levelBoxes(L);
        for (int k : {b.gain, b.lead, b.dead})
            m.txt[k]->setVisible(schedule);
        for (int k : {b.T1, b.T2, b.T3})
            m.txt[k]->setVisible(form == kOverdampedSchedule);
    }
    // Underdamped pictures and boxes: moved onto the time constants' places, shown as the form says.
    for (int r = 0; r < 3; ++r) {
        // A picture takes only the corner of the one it replaces and keeps its own size, while the
        // boxes below take over the whole rectangle. Hidden widgets keep their geometry, so
        // copying works after the hiding above.
        if (underdamped)
            placeTw(m.img[6 + r],
                    TwRect{tw(m.img[1 + r]).L, tw(m.img[1 + r]).T, tw(m.img[6 + r]).W, tw(m.img[6 + r]).H});
        m.img[6 + r]->setVisible(underdamped);
    }
    for (int L = 1; L <= 3; ++L) {
        const LevelBoxes b = levelBoxes(L);
        const std::array<std::pair<int, int>, 3> onto{{{b.period, b.T1}, {b.damping, b.T2}, {b.utc, b.T3}}};
        for (auto [u, t] : onto) {
            if (underdamped)
                placeTw(m.txt[u], tw(m.txt[t]));
            m.txt[u]->setVisible(underdamped && (L == 1 || schedule));
        }
    }
    for (int L = 0; L < 3; ++L) {
        m.txtLevel[L]->setVisible(schedule);
        m.levelHeader[L]->setVisible(schedule);
        m.levelLine[L]->setVisible(schedule);
    }
    m.basisLabel->setVisible(schedule);
    // The units follow the last column in use: level 1 for a linear form, level 3 for a schedule.
    // The middle set is hidden in both cases.
    for (int row = 0; row < 5; ++row) {
        m.units[0][row]->setVisible(!schedule);
        m.units[1][row]->setVisible(false);
        m.units[2][row]->setVisible(schedule);
    }
    m.eqPanel->setVisible(!schedule);
    // This reaches into the other tab. Its panel returns when SSTab1_Click runs that tab's type
    // handler, which is why a page change repeats the layout.
    if (m.disturbance || schedule)
        other.eqPanel->setVisible(false);
    other.basisLabel->setVisible(false);
}

// ---- Tabs, repaint, keyboard order ----

void DesignProcessDialog::SSTab1_Click(int) {
    // The page is read from the tab control and the argument is ignored. Page 2 has no model type
    // to apply.
    const int page = SSTab1_->currentIndex();
    if (page == 0 || page == 1) {
        ModelTab& m = model_[page];
        const int entry = entryFor(m.type, 4);
        if (m.cmbType->currentIndex() != entry) {
            // Blocked so that the type handler runs once, by the call below, and not also through
            // the signal.
            const QSignalBlocker block(m.cmbType);
            m.cmbType->setCurrentIndex(entry);
        }
        page == 0 ? cmbProcessType_Click() : cmbDistType_Click();
    }
    SetTabOrder();
    ShowLaplaceModel();
    Timer1->setEnabled(true);
}

void DesignProcessDialog::SSTab2_Click(int) {
    ShowLaplaceModel();
    Timer1->setEnabled(true);
}

void DesignProcessDialog::SSTab3_Click(int) {
    ShowLaplaceModel();
    Timer1->setEnabled(true);
}

void DesignProcessDialog::Timer1_Timer() {
    for (ModelTab& m : model_) {
        m.laplaceFrame->repaint();
        m.timeFrame->repaint();
    }
    ++frameRepaints_;
    // Makes each enabling good for one tick; left on, the timer would go on repainting at its
    // interval of 1.
    Timer1->setEnabled(false);
}

void DesignProcessDialog::SetTabOrder() {
    // ClickFocus leaves a widget reachable with the mouse while Tab passes it; StrongFocus adds
    // the tab stop.
    auto stopOnly = [](QWidget* w, bool on) { w->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); };
    std::vector<QWidget*> managed;
    for (ModelTab& m : model_) {
        managed.push_back(m.cmbType);
        for (auto* b : m.txtLevel)
            managed.push_back(b);
        for (auto* b : m.txt)
            managed.push_back(b);
    }
    for (const auto* group : {&txtU, &txtY, &txtD})
        for (auto* b : *group)
            managed.push_back(b);
    // Stops are first taken from both model pages and the zeros page, then given back to the shown
    // page alone.
    for (QWidget* w : managed)
        stopOnly(w, false);
    // Tab walks the dialog top to bottom, left to right: the page tabs; on a model page the model list and the
    // "Self Regulating" list under it, the parameter grid level by level, then the view tabs beside them; the
    // solution-method slider at the foot; Done and Cancel last.
    std::vector<QWidget*> chain{SSTab1_->tabBar()};
    const int page = SSTab1_->currentIndex();
    if (page == 0 || page == 1) {
        ModelTab& m = model_[page];
        chain.push_back(m.cmbType);
        chain.push_back(m.cmbIntegrator);
        // Period and T1, damping and T2, utc and T3 share a place, and at most one of each pair is
        // visible, so this fixed order suits every form.
        for (int L = 0; L < 3; ++L) {
            chain.push_back(m.txtLevel[L]);
            const LevelBoxes b = levelBoxes(L + 1);
            for (int k : {b.gain, b.period, b.T1, b.damping, b.T2, b.utc, b.T3, b.lead, b.dead})
                chain.push_back(m.txt[k]);
        }
        chain.push_back(m.viewTabs->tabBar());
    } else {
        for (const auto* group : {&txtU, &txtY, &txtD})
            for (auto* b : *group)
                chain.push_back(b);
    }
    // Only managed widgets are switched; the tab bars and the integrator list keep the focus
    // policy they already have.
    for (QWidget* w : chain)
        if (std::find(managed.begin(), managed.end(), w) != managed.end())
            stopOnly(w, true);
    chain.push_back(ModelAccSlider);
    chain.push_back(DoneBtn);
    chain.push_back(CancelBtn);
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    // Hidden boxes stay in the ring, so a change of form needs no new one: the walk tests
    // visibility at each step.
    tabRing_ = chain;
}

bool DesignProcessDialog::focusNextPrevChild(bool next) {
    // The toolkit's own chain also holds controls of the hidden page and the inner parts of the tab controls:
    // the walk keeps to the ring, passing over what is hidden or disabled.
    QWidget* f = focusWidget();
    const auto at = std::find(tabRing_.begin(), tabRing_.end(), f);
    if (at == tabRing_.end())
        return QDialog::focusNextPrevChild(next);
    const auto n = static_cast<std::ptrdiff_t>(tabRing_.size());
    std::ptrdiff_t i = at - tabRing_.begin();
    // At most n - 1 steps, so the search ends before it returns to the start. If nothing else can
    // take the focus it stays put, and the key still counts as handled.
    for (std::ptrdiff_t step = 1; step < n; ++step) {
        // Adding n - 1 steps back without a negative remainder: with n = 20 and i = 0, Shift+Tab
        // gives 19.
        i = (i + (next ? 1 : n - 1)) % n;
        QWidget* w = tabRing_[static_cast<std::size_t>(i)];
        // The policy is a bit mask: StrongFocus contains the TabFocus bit, ClickFocus does not.
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

// ---- Pictures and placement ----

void DesignProcessDialog::LoadParameterPictures() {
    // The casts rely on buildTimeDisplay, which puts PicturePanel objects into the two bracket
    // slots.
    BitmapTransparency::DrawTransparentBitmap(1090, *static_cast<PicturePanel*>(model_[0].timeEl[kLeftBracket]));
    BitmapTransparency::DrawTransparentBitmap(1091, *static_cast<PicturePanel*>(model_[0].timeEl[kRightBracket]));
    BitmapTransparency::DrawTransparentBitmap(1090, *static_cast<PicturePanel*>(model_[1].timeEl[kLeftBracket]));
    BitmapTransparency::DrawTransparentBitmap(1091, *static_cast<PicturePanel*>(model_[1].timeEl[kRightBracket]));
    for (int r = 0; r < 9; ++r) {
        drawSized(rowPictures(false)[r], *model_[0].img[r]);
        drawSized(rowPictures(true)[r], *model_[1].img[r]);
    }
    BitmapTransparency::DrawTransparentBitmap(1139, *model_[0].gainUnits);
}

void DesignProcessDialog::ShowGeneralModelForm() {
    for (ModelTab& m : model_) {
        const auto pics =
            generalFormPictures(m.disturbance, m.cmbType->currentIndex(), m.cmbIntegrator->currentIndex());
        // Without a pair for the present entries the old pictures stay. Centring follows the
        // drawing, so it works from the panel's size at that point.
        if (pics) {
            BitmapTransparency::DrawTransparentBitmap(pics->first, *m.laplaceForm);
            BitmapTransparency::DrawTransparentBitmap(pics->second, *m.timeForm);
        }
        for (PicturePanel* holder : {m.laplaceForm, m.timeForm}) {
            const TwRect r = tw(holder);
            const auto [left, top] = centredInFormFrame(r.W, r.H);
            placeTw(holder, TwRect{left, top, r.W, r.H});
        }
    }
}

void DesignProcessDialog::PlaceDialog(const TwRect& opener) {
    // The result also carries the top edge for Done and Cancel, which replaces the one they were
    // built with.
    const DialogPlacement p = placeDialog(opener.L, opener.T, opener.H, kTabHeight, kOuterHeight, kButtonHeight);
    form::setFixedOuterSizeTw(*this, kOuterWidth, kOuterHeight);
    form::setOuterRectTw(*this, TwRect{p.left, p.top, kOuterWidth, kOuterHeight});
    for (QPushButton* b : {DoneBtn, CancelBtn})
        moveTw(b, tw(b).L, p.buttonTop);
}

// ---- Model displays ----

void DesignProcessDialog::RefreshModelDisplay(int) { ShowLaplaceModel(); }

void DesignProcessDialog::laplaceTexts(ModelTab& m) {
    const LevelBoxes b = levelBoxes(1);
    LaplaceInput in;
    in.form = entryFor(m.type, 4);
    in.integrating = m.cmbIntegrator->currentIndex() == 1;
    in.gain = number(m.txt[b.gain]);
    in.T1 = number(m.txt[b.T1]);
    in.T2 = number(m.txt[b.T2]);
    in.T3 = number(m.txt[b.T3]);
    in.dead = number(m.txt[b.dead]);
    in.lead = number(m.txt[b.lead]);
    in.P = number(m.txt[b.period]);
    in.Z = number(m.txt[b.damping]);
    in.T = number(m.txt[b.utc]);
    in.utcText = dialogs::programText(m.txt[b.utc]->text());
    const auto t = procdesign::laplaceTexts(in);
    // Only level 1 is read. When there are no texts for the form, the labels and shownTexts keep
    // those of the last form that had them.
    if (!t)
        return;
    m.shownTexts = *t;
    m.numerator->setText(qs(t->numerator));
    m.denominator->setText(qs(t->denominator));
    // Fitted to the new text now, because placeFraction positions these labels next.
    m.numerator->adjustSize();
    m.denominator->adjustSize();
}

void DesignProcessDialog::ShowLaplaceModel() {
    if (!SSTab1_)
        return;
    // Both tabs get their texts before anything is placed, since the time equation is also made
    // from shownTexts.
    for (ModelTab& m : model_)
        laplaceTexts(m);
    ShowTimeDomainModel();
}

void DesignProcessDialog::placeFraction(ModelTab& m) {
    designers::placeFraction({m.laplaceFrame, m.pvLabel, m.inputLabel, m.numerator, m.denominator, m.bar}, 1.0, false);
}

void DesignProcessDialog::arrangeTime(ModelTab& m) {
    const LevelBoxes b = levelBoxes(1);
    const designers::EquationControls c{m.timeEl, m.leadLine};
    designers::showTimeTerms(c, timeTerms(m.shownTexts, number(m.txt[b.dead]), number(m.txt[b.lead]), m.disturbance));
    // For a schedule the gain label keeps its old text; layoutPanel hides the equation panel for
    // those forms.
    if (isLinear(entryFor(m.type, 4)))
        static_cast<QLabel*>(m.timeEl[kGain])->setText(qs(m.shownTexts.gain));
    const TwRect frame = tw(m.timeFrame);
    designers::placeEquation(c, frame.W, frame.H, m.shownTexts.coefficientValue,
                             derivativePictures(m.cmbIntegrator->currentIndex()), 40);
}

void DesignProcessDialog::ShowTimeDomainModel() {
    for (ModelTab& m : model_)
        placeFraction(m);
    for (ModelTab& m : model_)
        arrangeTime(m);
}

// ---- One opening ----

bool designProcess(SisoModelRecord& SisoModel, int Index, const TwRect& openerRectTw, QWidget* parent) {
    DesignProcessDialog dlg(openerRectTw, parent);
    dlg.Constructor(SisoModel, Index);
    // Index 0 changes the page, and SSTab1_Click then lays out the process tab and its keyboard
    // order. With Index 1 the control already stands there and sends no signal, but Constructor
    // has just laid out the disturbance tab last.
    dlg.SSTab1()->setCurrentIndex(Index);
    platform::ShowModal(dlg);
    dlg.GetSettings(SisoModel);
    return dlg.settingsAccepted();
}

} // namespace corvane
