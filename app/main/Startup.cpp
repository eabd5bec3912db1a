#include "Startup.h"

#include "FormGeometry.h"
#include "Launcher.h"

#include <QWidget>

namespace corvane::Startup {

bool ShowMainWindow() {
    Launcher& l = launcher();
    QWidget* w = l.instance(ModuleId::Main); // its Form_Load runs here, after every default is in place
    if (!w || l.programEnded())
        return false;
    form::setOuterRectTw(*w, Launcher::centredMainRect());
    l.show(ModuleId::Main);
    return true;
}

} // namespace corvane::Startup
