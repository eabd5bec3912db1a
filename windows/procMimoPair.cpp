// The model view's side of the 2x2 pair: the strip-chart view it runs with, the hand-over to it, the minimised
// strip view following this one, and the controller display of both views.
#include "EntryFocus.h"
#include "FileStatus.h"
#include "Launcher.h"
#include "ProgramState.h"
#include "QtText.h"
#include "frmMimoStrip.h"
#include "procMimo.h"

#include <QLabel>
#include <QPointer>

namespace corvane {

namespace {
QPointer<procMimo>& currentView() {
    static QPointer<procMimo> v;
    return v;
}
// A hand-over leaves the view it comes from this far up and left of the other one.
constexpr double kHandOverOffset = 400;
} // namespace

void procMimo::makeCurrent(procMimo* view) { currentView() = view; }

procMimo* procMimo::current() { return currentView().data(); }

frmMimoStrip* procMimo::strip() const { return qobject_cast<frmMimoStrip*>(strip_.data()); }

void procMimo::attachStrip(frmMimoStrip& s) { strip_ = &s; }

const mimoviews::ValueControls& procMimo::valueControls() {
    if (!values_.lblClock)
        values_ = mimoviews::valueControlsOf(*this);
    return values_;
}

void procMimo::ToggleDisplay() {
    frmMimoStrip* s = strip();
    if (!s)
        return;
    s->UpdateGUI();
    if (form::stateOf(*s) != FormState::Maximized) {
        const TwRect me = form::outerRectTw(*this);
        TwRect r = form::outerRectTw(*s);
        r.L = me.L;
        r.T = me.T;
        form::setOuterRectTw(*s, r);
        if (form::stateOf(*this) != FormState::Maximized)
            form::setOuterRectTw(*this, TwRect{me.L + me.W / 2 - kHandOverOffset - r.W / 2,
                                               me.T + me.H / 2 - kHandOverOffset - r.H / 2, me.W, me.H});
    }
    // The run state goes over as it is.
    if (windowRun().running())
        s->cmdStart();
    else
        s->cmdPause();
    s->show();
    // The view comes to the user as when it opened: what is typed first replaces its box's value.
    platform::noteWindowBroughtBack(*s);
    s->raise();
    s->activateWindow();
}

void procMimo::afterTick() {
    // The strip-chart view follows this view into the task bar (not the reverse).
    if (!isMinimized())
        return;
    if (frmMimoStrip* s = strip(); s && !s->isMinimized())
        s->showMinimized();
}

void procMimo::afterControllerDisplay() { showStripStatus(); }

void procMimo::showStripStatus() {
    frmMimoStrip* s = strip();
    if (!s)
        return;
    showFileStatus(s->fileStatusBlock(), files(), {});
    s->controllerLabel()->setText(controllerCaption());
}

void procMimo::showStripControllerDisplay() {
    const mimomode::Settings s = modeSettings(false);
    showPairModes(s);
    // This view's file status first; a file just recorded goes on top of the recent-file list once, and this
    // view's recent-file menu is not rebuilt here.
    showFileStatus(fileStatus(), files(), {});
    controllerLabel()->setText(qs(s.caption));
    showStripStatus();
}

} // namespace corvane
