/*
 * Keeps the texts of the help pages in a constant table and shows them in one reusable window.
 * ShowHelp is the way in: it looks a page up by number, creates or refills the window, ties it to
 * a running modal dialog and, if the window is new, places it beside the asker. Two function-local
 * statics carry state between calls: the number last asked for and a guarded pointer to the
 * window. The window deletes itself after closing, so that pointer can turn null between events
 * and is tested before use. Calls that touch the window belong on the GUI thread, once the
 * QApplication exists.
 */
#include "Help.h"

#include "Look.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <array>

namespace corvane::platform {

namespace {

// A plain aggregate of a number and two pointers to string literals, which lets the whole table be
// constexpr. Nothing here is owned or freed, and a reference to a page stays valid as long as the
// program runs.
struct HelpPage {
    // Search key for page(). The numbers need be neither sorted nor contiguous (290 stands after
    // 380), but a repeated number would hide its second page, because the first match wins.
    int context;
    // Used both in the window caption and, unescaped, in the HTML heading of the page; an
    // ampersand or angle bracket would be read as markup in the heading.
    const char* title;
    const char* body; // HTML, UTF-8
};

// Pages by context number. Context 0 is the contents page.
constexpr std::array kPages{
    HelpPage{0, "Corvane Help",
             "<p>Corvane is a workbench for learning and tuning automatic process control.</p>"
             "<ul><li><b>Case Studies</b>: simulated plants driven by hand or by a controller.</li>"
             "<li><b>Custom Process</b>: single-loop and 2x2 processes built from transfer functions.</li>"
             "<li><b>Design Tools</b>: fit models to step-test data and compute controller tunings.</li></ul>"},
    HelpPage{30, "Gravity Drained Tanks",
             "<p>Two tanks in series: a control valve sets the inflow into the upper tank, which drains by gravity "
             "into the lower tank; a pump draws a disturbance flow from the lower tank. The level of the lower tank "
             "is the process variable, the valve position (0 to 100 %) the controller output.</p>"
             "<ul><li>Click an entry box, type a value and press Enter to step that input; double-click it to give "
             "it a step, sine, ramp or pseudo-random signal.</li>"
             "<li>The controller button on the schematic opens the controller design dialog.</li>"
             "<li>Pause and Continue stop and resume the simulation; the Run menu restarts the process.</li>"
             "<li>File &gt; Save Live Data To File records the run into a text file.</li></ul>"},
    HelpPage{40, "Heat Exchanger",
             "<p>A hot liquid and a warm liquid mix and flow through a shell-and-tube heat exchanger, cooled by a "
             "cooling liquid through a control valve. The exit temperature of the mixed stream is the process "
             "variable, the cooling valve's position (0 to 100 %) the controller output, the warm liquid flow the "
             "disturbance.</p>"
             "<ul><li>Click an entry box, type a value and press Enter to step that input; double-click it to give "
             "it a forcing signal.</li>"
             "<li>The TC button on the schematic opens the controller design dialog.</li></ul>"},
    HelpPage{50, "Pumped Tank",
             "<p>A brine feed and a disturbance flow fill a tank; a pump drains it through a control valve. The tank "
             "level is the process variable, the discharge valve's position (0 to 100 %) the controller output. The "
             "level integrates every difference between inflow and outflow.</p>"
             "<ul><li>Click an entry box, type a value and press Enter to step that input; double-click it to give "
             "it a forcing signal.</li>"
             "<li>The LC button on the schematic opens the controller design dialog.</li></ul>"},
    HelpPage{60, "Jacketed Reactor",
             "<p>An exothermic reaction runs in a stirred reactor whose cooling jacket takes the heat away. The "
             "reactor exit temperature is the process variable, the jacket coolant valve's position (0 to 100 %) the "
             "controller output, the temperature of the coolant entering the jacket the disturbance.</p>"
             "<ul><li>Click an entry box, type a value and press Enter to step that input; double-click it to give "
             "it a forcing signal.</li>"
             "<li>The TC button under the reactor opens the controller design dialog.</li></ul>"},
    HelpPage{70, "Cascade Jacketed Reactor",
             "<p>The jacketed reactor under cascade control: the primary controller measures the reactor "
             "temperature and sets the set point of the secondary controller, which measures the jacket outlet "
             "temperature and moves the coolant valve. Disturbances in the jacket are corrected by the fast "
             "secondary loop before they reach the reactor.</p>"
             "<ul><li>Tune the secondary (jacket) controller first, then close the primary loop.</li>"
             "<li>Feed forward, the Smith predictor and DMC belong on the primary (outer) loop: the secondary's "
             "controller dialog refuses them.</li></ul>"},
    HelpPage{80, "Furnace Air/Fuel Ratio",
             "<p>A furnace heats a liquid flowing through its coil. The liquid's outlet temperature is the process "
             "variable; the temperature controller's output is the air flow demand (m3/min). A ratio station sets "
             "the fuel flow from the measured air flow and the air/fuel ratio set point; a minimum-air override "
             "keeps the air at least ten times the fuel flow, so the flame never runs short of air.</p>"
             "<ul><li>The liquid flow is the disturbance; the ratio set point is typed into its own box.</li>"
             "<li>The flame grows with the fuel valve's opening.</li></ul>"},
    HelpPage{90, "Multi-Tank Process",
             "<p>Four tanks: two pumps feed the two upper tanks, and each upper tank drains into both lower tanks, "
             "so each pump acts on both lower levels. Loop 1 controls the level of lower tank 1 with pump 1, "
             "loop 2 the level of lower tank 2 with pump 2; a disturbance flow is drawn off each lower tank. "
             "Times are in minutes.</p>"
             "<ul><li>Each loop has its own controller button; choosing DMC in either runs one 2x2 dynamic matrix "
             "controller for both loops, configured with the DMC button.</li>"
             "<li>Tune one loop at a time and watch how it disturbs the other.</li>"
             "<li>Click an entry box, type a value and press Enter to step that input; double-click it to give it "
             "a forcing signal.</li></ul>"},
    HelpPage{100, "Distillation Column",
             "<p>A binary distillation column: the reflux flow controls the top composition (loop 1), the steam "
             "to the reboiler the bottom composition (loop 2); the feed flow is the disturbance. Both compositions "
             "respond to both flows, slowly and with long delays. Times are in minutes.</p>"
             "<ul><li>Each loop has its own controller button; PID with decoupler uses the other loop's output "
             "as its disturbance input.</li>"
             "<li>Choosing DMC in either loop runs one 2x2 dynamic matrix controller for both loops, configured "
             "with the DMC button.</li>"
             "<li>Click an entry box, type a value and press Enter to step that input; double-click it to give it "
             "a forcing signal.</li></ul>"},
    HelpPage{150, "Design Tools",
             "<p>The design tools fit a linear dynamic model to measured step-test data and compute controller "
             "tunings from the fit. Work through the toolbar from left to right:</p>"
             "<ol><li><b>Open</b> a data file: a text file with at least ten rows and three columns of numbers "
             "(time, controller output, process variable).</li>"
             "<li><b>Label Data</b>: drag the labels Time, Manipulated Variable and Process Variable onto the "
             "columns they belong to.</li>"
             "<li><b>Select Model</b>: choose the model form to fit; its equation shows in the window.</li>"
             "<li><b>Start Fitting</b>: the model is fitted by least squares from two initial guesses.</li></ol>"
             "<ul><li><b>Plot</b> shows the data with the model's response.</li>"
             "<li>The tuning panel lists IMC (lambda) tunings for P-only, PI and four PID forms, and DMC "
             "tunings.</li>"
             "<li><b>Implement</b> writes a tuning and the model into a simulation window; <b>Save Fit</b> writes "
             "a report of the fit.</li>"
             "<li><b>Navigate</b> returns to the main screen.</li></ul>"},
    HelpPage{360, "Controller Tunings",
             "<p>From a first order plus dead time fit, with or without integrator, the design tools compute IMC "
             "(lambda) tunings for six PID-family controllers.</p>"
             "<ul><li><b>Standard PID</b>: the tunings for the closed-loop time constant in the box above the "
             "tabs. The recommended value is computed from the fit; type another value and press Enter to retune.</li>"
             "<li><b>Conservative PID</b>: the tunings for five times the recommended closed-loop time constant.</li>"
             "<li>The P-Only gain does not depend on the closed-loop time constant: the ITAE correlation for a "
             "first order plus dead time fit, one over the integrator gain times the dead time for an integrating "
             "fit.</li>"
             "<li>Times are in the time unit of the data. <b>Implement</b> on the toolbar carries a tuning and the "
             "model into a running simulation.</li></ul>"},
    HelpPage{380, "DMC Tuning",
             "<p>Dynamic matrix control tunings from the fit: sample time, model horizon, prediction horizon, "
             "control horizon and move suppression.</p>"
             "<ul><li>Choose the time unit of the imported data.</li>"
             "<li>Choose whether the sample time is computed from the fit or specified; a specified sample time "
             "is typed with its own unit.</li>"
             "<li><b>Generate SISO DMC Tuning Values</b> tunes one loop from the fit; <b>Generate MIMO DMC Tuning "
             "Values</b>, offered after a first order plus dead time fit, asks for four first order plus dead time "
             "models of a 2x2 process.</li></ul>"},
    HelpPage{290, "Selecting and Plotting a Model",
             "<p><b>Selecting a model.</b> Select Model offers the forms a step test can be fitted with: FOPDT "
             "(first order plus dead time), SOPDT (second order plus dead time), SOPDT with lead time, FOPDT "
             "integrating, SOPDT integrating and SOPDT underdamped. Tick one; for an integrating form also say "
             "whether the data start at steady state or hold two periods of constant CO. Every form fits a dead "
             "time; tick <b>Force dead time to zero during model fit</b> to fit without one. "
             "<b>Done</b> takes the choice (the design tools' window shows the model's equation), <b>Cancel</b>, "
             "Esc or the close box keeps the model chosen before.</p>"
             "<p><b>The model fit plot</b> shows the measured process variable and controller output of the step test "
             "with the "
             "response of the fitted model.</p>"
             "<ul><li>The boxes above the graph hold the model parameters: type a value and press Enter, leave the "
             "box, or click its arrows, and the model curve is recomputed at once. The goodness of fit under the "
             "graph follows.</li>"
             "<li>Refit starts a new fit from the values in the boxes.</li>"
             "<li>Customize &gt; Select Model to Display chooses between two distinct fits.</li>"
             "<li>Drag a box over the graph to zoom; Undo Zoom and Auto Rescale (the toolbar keys, or the "
             "Customize menu) restore the view. A right click opens the Customize menu.</li>"
             "<li>Edit &gt; Alter data/column assignments returns to the column labelling of the data.</li></ul>"},
    HelpPage{160, "Controller Design",
             "<p>The controller design dialog sets up the controller of the loop whose controller button or menu "
             "item opened it. Choose the controller type in the list at the top; the dialog then shows the "
             "settings that type uses.</p>"
             "<ul><li><b>Manual Mode</b>: no controller; the controller output stays where the operator puts "
             "it.</li>"
             "<li><b>PID</b>: proportional, integral and derivative action. Choose the action (reverse or "
             "direct), the integral mode and the derivative mode, and enter the gain, reset time and derivative "
             "time. In Advanced mode a derivative filter and a three-level parameter schedule (Edit Schedule) "
             "are offered as well.</li>"
             "<li><b>PID with Feed Forward</b> (a decoupler in the two-loop processes): the PID controller plus "
             "an element that acts on the measured disturbance. Enter the process and disturbance models on "
             "their tabs; a box ticks the static (gain-only) form.</li>"
             "<li><b>PID with Smith Predictor</b>: the PID controller around a process model that removes the "
             "dead time from the loop. Enter the process model.</li>"
             "<li><b>Discrete Sampled Data</b>: a controller written as a difference equation; enter its "
             "coefficients and its sample time.</li>"
             "<li><b>Dynamic Matrix Control, DMC</b>: a model predictive controller built from a step response of "
             "the process. Enter the model, prediction and control horizons, the move suppression and weights, "
             "generate the step response and, if wanted, switch the constraints on and set them.</li></ul>"
             "<p>Every box takes a number: type it and press Enter to check it against the box's limits. "
             "<b>Done</b> checks every box again and hands the settings to the simulation; a value out of "
             "range is reported and the dialog stays open. <b>Cancel</b> or the close box leaves the controller "
             "as it was.</p>"},
    HelpPage{140, "Custom Process",
             "<p>Processes you build from transfer functions, in abstract time units: a single loop, or a 2x2 "
             "process of two loops.</p>"
             "<p><b>Single loop.</b> A process model from the controller output (CO) to the process variable (PV) "
             "and a disturbance model from the disturbance (D) to PV, whose outputs add.</p>"
             "<ul><li>Click the Process or Disturbance block of the diagram to build its model; the integration "
             "step follows the model, and the controller's sample time is a whole number of steps.</li>"
             "<li>The C button on the diagram opens the controller design dialog.</li></ul>"
             "<p><b>2x2 process.</b> Two controller outputs (CO1, CO2) drive two process variables (PV1, PV2) "
             "through four process models, and two disturbances act through their own models; each loop has its "
             "own controller, or one DMC controls both.</p>"
             "<ul><li>Click a model block of the diagram to build the six transfer functions; the designer opens "
             "on that block's model.</li>"
             "<li>The C1 and C2 buttons open the controller design dialog of each loop.</li>"
             "<li>Tasks &gt; Toggle to Strip Chart Display (or its toolbar key) switches from the model view to "
             "the strip charts of both loops, and Tasks &gt; Toggle to Model List Display (or its toolbar key) "
             "back; the file and run commands work in either view.</li></ul>"
             "<p>In both windows, click an entry box, type a value and press Enter to step that input; "
             "double-click it to give it a forcing signal.</p>"},
};

// Holds the number exactly as it was asked for, even one that has no page. The static is returned
// by reference so that ShowHelp can assign through it.
int& lastContext() {
    static int c = 0;
    return c;
}

// The window deletes itself, so a raw pointer would be left dangling; QPointer turns null when the
// dialog is destroyed. Returned by reference so that ShowHelp can store a new window in it.
QPointer<QDialog>& window() {
    static QPointer<QDialog> w;
    return w;
}

// A window-manager dialog (so it can stand above the modal dialog that opened it, as its transient) holding the
// page; Esc closes it. Its QTextBrowser takes the keys that scroll.
QDialog* makeHelpWindow() {
    // Created without a parent, so no other widget owns it: it lives until it is closed. The
    // dialog that asked for it is linked later, by attachToModalDialog, and only as a transient
    // parent, which carries no ownership.
    auto* w = new QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                       Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    w->setObjectName(QStringLiteral("HelpWindow"));
    // Closing deletes the window by way of the event loop, not at once. Until then it exists
    // hidden, a state ShowHelp has to tell from an open window.
    w->setAttribute(Qt::WA_DeleteOnClose);
    // helpText() finds this browser by its type, so a second QTextBrowser in the window would make
    // that search ambiguous.
    auto* text = new QTextBrowser(w);
    text->setObjectName(QStringLiteral("HelpText"));
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text);
    // Size of the client area before placement; placeNear may narrow or shorten it to suit the
    // screen.
    w->resize(520, 420);
    // Esc rejects the dialog, which hides it; like the close box, that ends it.
    QObject::connect(w, &QDialog::rejected, w, &QObject::deleteLater);
    // The caller must store the result in window(); helpText() and closeHelp() reach the dialog
    // only through that pointer.
    return w;
}

// Null when there is no window. ShowHelp uses the result unchecked, which holds because it has
// made sure of a window just before.
QTextBrowser* helpText() { return window() ? window()->findChild<QTextBrowser*>() : nullptr; }

// Linear search with a fallback, so a caller gets a valid page for whatever number it passes: 40
// finds "Heat Exchanger", while 41 matches nothing and yields the contents page.
const HelpPage& page(int context) {
    for (const auto& p : kPages)
        if (p.context == context)
            return p;
    // The fallback goes by position, not by number: the contents page must stay the first entry of
    // the table.
    return kPages[0];
}

} // namespace

// An unknown number gives the title of the contents page, since the lookup goes through page().
QString helpPageTitle(int contextNumber) { return QString::fromUtf8(page(contextNumber).title); }

// Context 30 gives "Corvane Help - Gravity Drained Tanks"; context 0, or an unknown one such as
// 999, gives just "Corvane Help".
QString helpCaption(int contextNumber) {
    // Must equal the title of the contents page letter for letter. If one of them changes alone,
    // the comparison below fails and the contents page gets a doubled caption.
    const QString name = QStringLiteral("Corvane Help");
    const QString title = helpPageTitle(contextNumber);
    return title == name ? name : name + QStringLiteral(" - ") + title;
}

namespace {

// Places the help window beside the window that asked for it, level with its top, where the screen has room
// (on the right, else on the left; narrowed to the room down to a readable width), so the page and the dialog it
// explains are read side by side. Where neither
// side has room the help window stands on the side with more room, flush with the screen's edge, below the
// asker's title bar and clear of its foot (a low asker: above or below it): the asker's caption and the button
// row along its foot stay in sight.
// Always kept on the screen.
void placeNear(QWidget& help, const QWidget& asker) {
    constexpr int kGap = 4;         // between the two windows
    constexpr int kCaption = 40;    // the asker's title bar and a little more
    constexpr int kFoot = 64;       // the asker's button row
    constexpr int kMinHeight = 200; // below this the help window rather moves down than shrinks
    constexpr int kMinWidth = 360;  // narrower than this a page beside the asker is too narrow to read
    // The outer rectangle, title bar and borders included, so that gaps are measured between what
    // the user sees of the two windows.
    const QRect host = asker.frameGeometry();
    const QRect screen = ScreenGeometry();
    // The help window's frame is taken to be as thick as the asker's (it is not known before the first show).
    const QSize frame = (host.size() - asker.size()).expandedTo(QSize(0, 0));
    // From here on r is the outer rectangle of the help window; the frame is taken off again
    // before resizing. With a frame of 8 by 31 pixels, the initial 520 by 420 becomes 528 by 451.
    QRect r(QPoint(0, 0), help.size() + frame);
    // QRect::right() is the last pixel inside the rectangle, so the difference is the number of
    // free columns. On a screen 1920 wide, an asker spanning columns 100 to 699 leaves 1919 - 699
    // - 4 = 1216 on the right and 100 - 0 - 4 = 96 on the left. Either value can be negative when
    // the asker reaches past the screen.
    const int roomRight = screen.right() - host.right() - kGap;
    const int roomLeft = host.left() - screen.left() - kGap;
    // A side that takes a narrower page still keeps it beside the asker.
    if (const int room = std::max(roomLeft, roomRight); room < r.width() && room >= kMinWidth)
        r.setWidth(room);
    // After narrowing, the width equals the larger room, so this holds for that side. With 400 and
    // 96 columns free, a 528 wide window becomes 400 wide and fits on the right; with 300 and 96
    // it keeps its 528 and goes to the overlapping branch below.
    if (roomRight >= r.width() || roomLeft >= r.width()) {
        // The right side wins when both sides fit.
        if (roomRight >= r.width())
            r.moveLeft(host.right() + 1 + kGap);
        else
            r.moveRight(host.left() - 1 - kGap);
        // May still be moved up by the final clamp if the asker stands low on the screen.
        r.moveTop(host.top());
    } else {
        // Here the help window covers part of the asker, so the rest of this branch chooses its
        // height and top to spare the caption and the foot. Equal room goes to the right.
        if (roomRight >= roomLeft)
            r.moveRight(screen.right());
        else
            r.moveLeft(screen.left());
        // First row the help window may cover. The limit to the screen matters when the asker's
        // top is above the screen's edge.
        const int top = std::max(screen.top(), host.top() + kCaption);
        // Last row it may cover, held to the screen when the asker reaches below it.
        const int foot = std::min(screen.bottom(), host.bottom() - kFoot);
        // Both ends are inclusive, hence the + 1. An asker on rows 100 to 699 gives 140 to 635,
        // which is 496 rows, so a height of 451 is kept. One on rows 100 to 349 gives 140 to 285,
        // only 146 rows, and takes the other branch.
        if (foot - top + 1 >= kMinHeight) {
            r.moveTop(top);
            r.setHeight(std::min(r.height(), foot - top + 1));
        } else {
            // A low asker: above it or below it, where there is more room.
            const int above = host.top() - kGap - screen.top();
            // For the asker on rows 100 to 349 of a screen with rows 0 to 1079, above is 100 - 4 -
            // 0 = 96 and below is 1079 - 349 - 4 = 726, so the window goes below, with its top at
            // 354.
            const int below = screen.bottom() - host.bottom() - kGap;
            // An asker that fills the screen makes both values negative; the lower limit of 1
            // keeps the rectangle valid, and the clamps below bring it back onto the screen.
            r.setHeight(std::max(1, std::min(r.height(), std::max(above, below))));
            if (above >= below)
                r.moveBottom(host.top() - 1 - kGap);
            else
                r.moveTop(host.bottom() + 1 + kGap);
        }
    }
    // Cut to the screen before the clamps, so that the vertical one can keep both top and bottom
    // in sight.
    r.setHeight(std::min(r.height(), screen.height()));
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. A window wider than the screen is thus lined up with the left edge. On a screen
    // with columns 0 to 1023, a width of 528 may start at 496 at most.
    r.moveLeft(std::clamp(r.left(), screen.left(), std::max(screen.left(), screen.right() - r.width() + 1)));
    r.moveTop(std::clamp(r.top(), screen.top(), std::max(screen.top(), screen.bottom() - r.height() + 1)));
    // resize() sets the client area, whereas move() positions the frame, so only the size has the
    // frame taken off.
    help.resize(r.size() - frame);
    help.move(r.topLeft());
}

// While a modal dialog runs, the help window belongs to it (its transient child): it is not blocked by the
// dialog and stays above it. Otherwise it stands on its own.
void attachToModalDialog(QWidget& help, QWidget* modal) {
    static QMetaObject::Connection released;
    QObject::disconnect(released);
    help.winId(); // the native window must exist to take a transient parent
    QWindow* own = help.windowHandle();
    // Null when no modal dialog runs, or when the modal widget has no native window yet; a null
    // parent detaches the help window and lets it stand on its own.
    QWindow* parent = modal ? modal->windowHandle() : nullptr;
    if (own->transientParent() == parent)
        return;
    // Only an open window being reused is visible here; a new one has not been shown yet and needs
    // no hiding.
    const bool shown = help.isVisible();
    if (shown)
        help.hide(); // shown again by the caller, which re-evaluates what blocks it
    own->setTransientParent(parent);
    // The cast gives null both for a null modal and for a modal widget that is not a QDialog;
    // neither has a finished signal to connect to.
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        // The user can close the help window while the dialog is still open, so the handler holds
        // a guarded pointer and does nothing once the window is gone.
        QPointer<QWidget> h(&help);
        // The connection names no receiver object, so destroying the help window does not remove
        // it; the null test inside covers that case.
        released = QObject::connect(dialog, &QDialog::finished, [h] {
            if (h && h->windowHandle())
                h->windowHandle()->setTransientParent(nullptr);
        });
    }
}

} // namespace

// The order of steps matters: a window must exist before it is filled, its transient parent must
// be set before it is shown, and a new one is placed before show() so that it does not appear
// elsewhere first.
void ShowHelp(int contextNumber) {
    // Stored before the lookup, so an unknown number is remembered as asked although the contents
    // page is shown.
    lastContext() = contextNumber;
    // A reference to the shared pointer, not a copy: assigning to w below is what makes the new
    // window known to helpText() and closeHelp().
    auto& w = window();
    if (w && !w->isVisible()) {
        // Closed by the user or by closeHelp: it deletes itself once control returns to the event loop, so
        // a new window takes its place.
        w->deleteLater();
        // Clearing the pointer by hand sends the code into the creation branch now, without
        // waiting for the deferred deletion to clear it. Calling deleteLater() again on a window
        // already due for deletion does no harm.
        w = nullptr;
    }
    // Noted before creation, because only a new window is placed. One that is already open keeps
    // the position and size the user gave it while its page changes.
    const bool fresh = !w;
    if (!w)
        w = makeHelpWindow();
    const HelpPage& p = page(contextNumber);
    w->setWindowTitle(helpCaption(contextNumber));
    // Replaces the whole document. helpText() goes through window(), so this has to come after the
    // window is stored there.
    helpText()->setHtml(QStringLiteral("<h2>") + QString::fromUtf8(p.title) + QStringLiteral("</h2>") +
                        QString::fromUtf8(p.body));
    // The modal dialog takes precedence over the active window as asker: it is the one that would
    // otherwise block input to the help window.
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* asker = modal ? modal : QApplication::activeWindow();
    if (asker == w)
        asker = nullptr;
    // May hide a visible window in order to change its parent; the show() below brings it back.
    attachToModalDialog(*w, modal);
    if (fresh && asker)
        placeNear(*w, *asker);
    w->show();
    // Needed for a window that was already open, which show() alone would leave behind others.
    w->raise();
    w->activateWindow();
}

namespace {
// Takes F1 once no control of the window used it.
class F1Filter : public QObject {
  public:
    // Made a child of the window, so the filter is deleted together with it and needs no other
    // owner.
    F1Filter(QWidget& window, std::function<void()> show) : QObject(&window), show_(std::move(show)) {
        setObjectName(QStringLiteral("F1Help"));
        // Installed on the window itself, not on its children. Qt passes a key press on to the
        // parent widget only when the child ignores it, so an F1 that a control accepts never gets
        // here.
        window.installEventFilter(this);
    }
    // Returning false lets the event continue to the window as usual; true ends its handling here.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* ke = static_cast<QKeyEvent*>(e);
        // Only the bare key counts: Shift+F1 or Ctrl+F1 passes through untouched.
        if (ke->key() != Qt::Key_F1 || ke->modifiers() != Qt::NoModifier)
            return false;
        // Called without a test for emptiness, so the function handed to helpOnF1 must hold a
        // callable.
        show_();
        return true;
    }

  private:
    // Kept until the window is destroyed; whatever it captures by reference or pointer must live
    // at least as long.
    std::function<void()> show_;
};
} // namespace

// The new object is not lost: its constructor gives it to the window as a child. A second call for
// the same window adds another filter, and the one installed last sees the key first and consumes
// it.
void helpOnF1(QWidget& window, std::function<void()> showHelp) { new F1Filter(window, std::move(showHelp)); }

// After a close, the pointer still leads to the hidden window until the event loop deletes it.
QWidget* helpWindow() { return window(); }

// Outlives the window: closing the help does not reset the number.
int lastHelpContext() { return lastContext(); }

// Hides the window at once and leaves its deletion to the event loop; without a window it does
// nothing. A ShowHelp call in between builds a new window.
void closeHelp() {
    if (window())
        window()->close();
}

} // namespace corvane::platform
