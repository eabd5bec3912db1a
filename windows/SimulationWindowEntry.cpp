// The operator entry boxes: made from the window's entry table, each answering click, double click (the forcing
// dialog) and keys (the numeric-entry protocol), and Continue's commit of a typed value.
#include "SimulationWindow.h"

#include "Controller.h"
#include "Convert.h"
#include "GeneralFunctions.h"
#include "InputDialog.h"
#include "KeyPress.h"
#include "NumericEntry.h"
#include "ProgramState.h"
#include "QtText.h"
#include "SchematicBoard.h"
#include "SchematicKit.h"
#include "Seams.h"
#include "SignalGenerator.h"
#include "Ticker.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

namespace corvane {

using kit::el;

namespace {
constexpr int kEnter = 13;
} // namespace

EntryRow entryRow(const QString& name, int element, std::function<double()> keyMin, std::function<double()> keyMax,
                  int signalRow, const QString& title, std::function<QString()> unit) {
    EntryRow e;
    e.objectName = name;
    e.element = element;
    e.keyMin = std::move(keyMin);
    e.keyMax = std::move(keyMax);
    e.signalRow = signalRow;
    e.title = title;
    e.unit = std::move(unit);
    return e;
}

std::function<QString()> runUnit(std::string RunState::*unit) {
    return [unit] { return qs(run().*unit); };
}

std::function<double()> elementLimit(int n) {
    return [n] { return el(n); };
}

short loopType(const Loop& l) { return l.controller().GetControllerType(); }
bool loopManual(const Loop& l) { return loopType(l) == CA::Manual; }

void SimulationWindow::buildEntryBoxes() {
    boxes_ = k_.entryBoxes ? k_.entryBoxes() : singleLoopEntryBoxes();
    for (EntryRow& e : boxes_) {
        e.box = make<QLineEdit>(picDrawingBoard, e.objectName, TwRect{0, 0, 720, 285});
        e.box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e.box->installEventFilter(this);
        const QString name = e.objectName;
        entry::onKeyPress(e.box, [this, name](int& k) { entryKeyPress(name, k); });
    }
    txtU = entryBox(QStringLiteral("txtU"));
    txtSetPoint = entryBox(QStringLiteral("txtSetPoint"));
    txtDist = entryBox(QStringLiteral("txtDist"));
    for (int n = 0; n < loopCount(); ++n) {
        auto* b = make<QToolButton>(picDrawingBoard, loop(n).button,
                                    TwRect{0, 0, kit::kControllerDisc, kit::kControllerDisc});
        connect(b, &QToolButton::clicked, this, [this, n] { controllerRoundTrip(n); });
        controllerButtons_.push_back(b);
    }
    cmdController = controllerButtons_.front();
}

EntryRow* SimulationWindow::row(const QString& objectName) {
    for (EntryRow& e : boxes_)
        if (e.objectName == objectName)
            return &e;
    return nullptr;
}

EntryRow* SimulationWindow::rowOf(QObject* box) {
    for (EntryRow& e : boxes_)
        if (e.box == box)
            return &e;
    return nullptr;
}

QLineEdit* SimulationWindow::entryBox(const QString& objectName) const {
    for (const EntryRow& e : boxes_)
        if (e.objectName == objectName)
            return e.box;
    return nullptr;
}

void SimulationWindow::entryClick(const QString& box) {
    if (EntryRow* e = row(box))
        doEntryClick(*e);
}

void SimulationWindow::entryDblClick(const QString& box) {
    if (EntryRow* e = row(box))
        doEntryDblClick(*e);
}

void SimulationWindow::entryKeyPress(const QString& box, int& KeyAscii) {
    if (EntryRow* e = row(box))
        doEntryKeyPress(*e, KeyAscii);
}

void SimulationWindow::entryClick(const QString& name, QLineEdit* box) {
    if (EntryRow* e = row(name)) {
        EntryRow view = *e;
        view.box = box;
        doEntryClick(view);
    }
}

void SimulationWindow::entryDblClick(const QString& name, QLineEdit* box, const QString& title) {
    if (EntryRow* e = row(name)) {
        EntryRow view = *e;
        view.box = box;
        view.title = title;
        doEntryDblClick(view);
    }
}

void SimulationWindow::entryKeyPress(const QString& name, QLineEdit* box, int& KeyAscii) {
    if (EntryRow* e = row(name)) {
        EntryRow view = *e;
        view.box = box;
        doEntryKeyPress(view, KeyAscii);
    }
}

bool SimulationWindow::rowLoopManual(const EntryRow& e) const { return loopManual(loop(e.loop)); }

void SimulationWindow::handSignalsOver() {
    RunState& r = run();
    const int kind = RoundHalfEven<int>(r.ProcessState.element(PS::ProcessKind)).value_or(0);
    SignalGenerator::handOver(kind, r.SignalSettings);
}

void SimulationWindow::doEntryClick(EntryRow& e) {
    if (e.use == EntryRow::Use::ManualOnly && !rowLoopManual(e))
        return;
    e.box->selectAll();
    Timer1->setEnabled(false);
    showRunButtons(false);
}

void SimulationWindow::doEntryDblClick(EntryRow& e) {
    if (e.use == EntryRow::Use::ManualOnly && !rowLoopManual(e))
        return;
    const bool refused =
        (e.use == EntryRow::Use::AutomaticOnly && rowLoopManual(e)) || (e.dialogRefuses && e.dialogRefuses());
    if (refused) {
        platform::MsgBox(QStringLiteral("Setpoint cannot be changed when the controller is in manual mode"),
                         platform::MsgButtons::OK, platform::MsgIcon::Information, QString(), dialogHost());
        return;
    }
    Timer1->setEnabled(false);
    showRunButtons(false);
    // The dialog starts from the shown element, not from a text typed into the box: the box shows the input again.
    e.box->setModified(false);
    RunState& r = run();
    // Done writes the dialog's start value back where the box stores.
    double start = el(e.element);
    const double lo = e.dialogMin ? e.dialogMin() : e.keyMin();
    const double hi = e.dialogMax ? e.dialogMax() : e.keyMax();
    if (InputDialog::EditSignal(dialogHost(), r.SignalSettings, e.signalRow, start, lo, hi, e.title, e.unit(),
                                k_.forcingTimeUnit))
        el(e.returnElement >= 0 ? e.returnElement : storedElement(e)) = start;
    handSignalsOver();
    if (unloaded_)
        return;
    // Back from the dialog the box holding the keys has its whole text selected, as after a click, so that the
    // number typed next replaces the value (not the word the double click picked out), also while a signal runs.
    if (e.box->window()->focusWidget() == e.box)
        e.box->selectAll();
    // The simulation runs after the dialog, even when it was paused before.
    Timer1->setEnabled(true);
    showRunButtons(true);
    Form_Activate();
}

void SimulationWindow::doEntryKeyPress(EntryRow& e, int& KeyAscii) {
    // An output box is locked while its loop is automatic, and a locked box passes no key.
    if (e.box->isReadOnly() || (e.keysLockedWhenAutomatic && !rowLoopManual(e))) {
        KeyAscii = 0;
        return;
    }
    // The user's edit: a text typed since the program last wrote the box (every key that has landed marks it).
    const bool edited = e.box->isModified();
    const int target = storedElement(e);
    const int key = KeyAscii;
    const QString name = e.rangeName.isEmpty() ? e.title : e.rangeName;
    const bool taken =
        GeneralFunctions::HandleNumericEntry(*e.box, Timer1, KeyAscii, el(target), e.keyMin(), e.keyMax(), name);
    syncRunButtons();
    if (key != kEnter)
        return;
    // A typed value Enter takes is the input's value from then on, whatever the number of keys and whatever the box
    // showed before; an Enter without an edit and a refusal leave the signal running.
    endSignalIfTaken(e, taken && edited);
    e.box->setModified(false);
}

void SimulationWindow::endSignalIfTaken(const EntryRow& e, bool typedValueTaken) {
    if (!typedValueTaken || e.cancel == EntryRow::Cancel::Never)
        return;
    run().SignalSettings(e.signalRow, SS::Mode) = 0;
    handSignalsOver();
}

int SimulationWindow::storedElement(const EntryRow& e) { return e.storeElement ? e.storeElement : e.element; }

void SimulationWindow::commitPending(EntryRow& e) {
    QString name = e.commitName;
    if (name.isEmpty())
        name = e.rangeName.isEmpty() ? e.title : e.rangeName;
    commitPending(e, storedElement(e), e.commitMinElement, e.commitMaxElement, name);
}

void SimulationWindow::commitPending(EntryRow& e, int target, int minElement, int maxElement, const QString& name) {
    // Only a text the user typed is committed: an untouched box shows a rounded value, and entering that would
    // change the input by the rounding.
    if (!e.box->isModified())
        return;
    int key = kEnter;
    const bool taken =
        GeneralFunctions::HandleNumericEntry(*e.box, Timer1, key, el(target), el(minElement), el(maxElement), name);
    // A set point's signal ends by Enter only; an output's or a disturbance's also by this commit.
    endSignalIfTaken(e, taken && e.cancel == EntryRow::Cancel::OnEnterOrCommit);
    e.box->setModified(false);
}

bool SimulationWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick) {
        if (EntryRow* e = rowOf(watched)) {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() != Qt::LeftButton)
                return false;
            // The box takes the event first (its own selection or word selection), then the handler runs.
            e->box->event(event);
            if (type == QEvent::MouseButtonDblClick)
                doEntryDblClick(*e);
            else
                doEntryClick(*e);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace corvane
