#include "Guarded.h"

#include "Seams.h"

#include <QString>
#include <csignal>
#include <new>

namespace corvane::platform {

QString errorText(int number, const QString& description) {
    return QStringLiteral("Error # ") + QString::number(number) + QLatin1Char(':') + description;
}

bool Guarded(const char* name, const std::function<void()>& body, int defaultNumber) {
    int number = defaultNumber;
    std::string description;
    try {
        body();
        return true;
    } catch (const AppError& e) {
        number = e.number();
        description = e.what();
    } catch (const std::bad_alloc&) {
        number = 7;
        description = "Out of memory";
    } catch (const std::exception& e) {
        description = e.what();
    } catch (...) {
        description = "Unexpected error";
    }
    qWarning("%s: %s", name, description.c_str());
    MsgBox(errorText(number, QString::fromStdString(description)), MsgButtons::OK, MsgIcon::Critical);
    return false;
}

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {
    std::signal(SIGXFSZ, SIG_IGN);
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    // The body captures one pointer, so the std::function holds it in place: no allocation per event.
    struct Delivery {
        GuardedApplication* app;
        QObject* receiver;
        QEvent* event;
        bool handled = false;
    } d{this, receiver, event};
    Guarded("event", [p = &d] { p->handled = p->app->QApplication::notify(p->receiver, p->event); });
    return d.handled;
}

} // namespace corvane::platform
