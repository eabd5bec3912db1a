#include "Guarded.h"
#include "Launcher.h"
#include "Look.h"
#include "Modules.h"
#include "ProgramState.h"
#include "Resources.h"
#include "SingleInstance.h"
#include "Startup.h"
#include "StartupDefaults.h"

#include <QApplication>
#include <QObject>

int main(int argc, char** argv) {
    // Every event runs under the error trap; a file-size limit makes writes fail instead of ending the program.
    corvane::platform::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    corvane::platform::applyLook(app);
    QApplication::setWindowIcon(corvane::platform::pictureIcon(corvane::platform::kProgramIcon));
    // The program ends only where it says so, not when its last window closes.
    app.setQuitOnLastWindowClosed(false);

    // Every compiled-in default goes in place before the main window loads.
    corvane::Startup::RunStartupDefaults();

    corvane::Launcher& launcher = corvane::launcher();
    corvane::registerModules(launcher);
    corvane::SingleInstance& guard = corvane::instanceGuard();
    guard.setServerName(corvane::defaultInstanceSocketPath());
    QObject::connect(&guard, &corvane::SingleInstance::raiseRequested, [&launcher] { launcher.raiseCurrentWindow(); });

    int rc = 0;
    if (corvane::Startup::ShowMainWindow())
        rc = QApplication::exec();
    launcher.reset();
    guard.close();
    return rc;
}
