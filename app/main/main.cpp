#include "Look.h"
#include "ProgramState.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMainWindow>

namespace {

// The program's window until the module launcher arrives: closing it ends the program.
class ShellWindow : public QMainWindow {
  public:
    ShellWindow() {
        setObjectName(QStringLiteral("frmFacade"));
        setWindowTitle(QStringLiteral("Corvane"));
        auto* label = new QLabel(QStringLiteral("Corvane: process control workbench"), this);
        label->setAlignment(Qt::AlignCenter);
        setCentralWidget(label);
        resize(700, 536);
    }

  protected:
    void closeEvent(QCloseEvent* e) override {
        e->accept();
        QApplication::quit();
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    corvane::platform::applyLook(app);
    // The program ends only where it says so, not when its last window closes.
    app.setQuitOnLastWindowClosed(false);
    corvane::ResetProgramState();
    ShellWindow w;
    w.show();
    return QApplication::exec();
}
