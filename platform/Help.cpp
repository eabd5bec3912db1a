#include "Help.h"

#include <QPointer>
#include <QTextBrowser>
#include <array>

namespace corvane::platform {

namespace {

struct HelpPage {
    int context;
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
    HelpPage{140, "Single Loop Custom Process",
             "<p>A process you build from transfer functions: a process model from the controller output (CO) to "
             "the process variable (PV) and a disturbance model from the disturbance (D) to PV, whose outputs add. "
             "Times are in abstract time units.</p>"
             "<ul><li>Click the Process or Disturbance block of the diagram to build its model; the integration "
             "step follows the model, and the controller's sample time is a whole number of steps.</li>"
             "<li>The C button on the diagram opens the controller design dialog.</li>"
             "<li>Click an entry box, type a value and press Enter to step that input; double-click it to give "
             "it a forcing signal.</li></ul>"},
};

int& lastContext() {
    static int c = 0;
    return c;
}

QPointer<QTextBrowser>& window() {
    static QPointer<QTextBrowser> w;
    return w;
}

const HelpPage& page(int context) {
    for (const auto& p : kPages)
        if (p.context == context)
            return p;
    return kPages[0];
}

} // namespace

QString helpPageTitle(int contextNumber) { return QString::fromUtf8(page(contextNumber).title); }

void ShowHelp(int contextNumber) {
    lastContext() = contextNumber;
    auto& w = window();
    if (!w) {
        w = new QTextBrowser;
        w->setObjectName(QStringLiteral("HelpWindow"));
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->resize(520, 420);
    }
    const HelpPage& p = page(contextNumber);
    w->setWindowTitle(QStringLiteral("Corvane Help - ") + QString::fromUtf8(p.title));
    w->setHtml(QStringLiteral("<h2>") + QString::fromUtf8(p.title) + QStringLiteral("</h2>") +
               QString::fromUtf8(p.body));
    w->show();
    w->raise();
}

int lastHelpContext() { return lastContext(); }

void closeHelp() {
    if (window())
        window()->close();
}

} // namespace corvane::platform
