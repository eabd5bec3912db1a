#include "Guarded.h"

#include "Seams.h"

#include <QString>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace corvane::platform {

QString errorText(int number, const QString& description) {
    return QStringLiteral("Error # ") + QString::number(number) + QLatin1Char(':') + description;
}

namespace {

// Address space held back for the message of an allocation failure: given back to the system before the
// message is made, taken again once it is gone. Mapped directly, so that giving it back really frees it for the
// allocator whatever the allocator's own thresholds are.
class Reserve {
  public:
    static constexpr std::size_t kBytes = 4u << 20;
    void take() noexcept {
        if (block_)
            return;
        void* p = ::mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        block_ = p == MAP_FAILED ? nullptr : p;
    }
    void release() noexcept {
        if (block_)
            ::munmap(block_, kBytes);
        block_ = nullptr;
    }

  private:
    void* block_ = nullptr;
};

Reserve& reserve() {
    static Reserve r;
    return r;
}

void writeToStandardError(const char* line) {
    const std::size_t n = std::strlen(line);
    if (::write(STDERR_FILENO, line, n) < 0 || ::write(STDERR_FILENO, "\n", 1) < 0)
        return;
}

FailureLog failureLog = &writeToStandardError;

// One line to the failure log, put together in a fixed buffer.
void logFailure(const char* name, int number, const char* description, const char* outcome) noexcept {
    char line[1400];
    std::snprintf(line, sizeof line, "%s: Error # %d:%s (%s)", name, number, description, outcome);
    failureLog(line);
}

// True while a failure's message is up.
bool reporting = false;

// Shows the failure's message; a failure of the message itself, or a failure while another message is up, goes
// to the failure log instead. Never throws.
void report(const char* name, int number, const char* description) noexcept {
    if (reporting) {
        logFailure(name, number, description, "while another message was shown; the task was given up");
        return;
    }
    reporting = true;
    if (number == 7)
        reserve().release();
    try {
        qWarning("%s: %s", name, description);
        MsgBox(errorText(number, QString::fromUtf8(description)), MsgButtons::OK, MsgIcon::Critical);
    } catch (...) {
        logFailure(name, number, description, "the message could not be shown; the task was given up");
    }
    reporting = false;
    reserve().take();
}

} // namespace

void setFailureLog(FailureLog log) { failureLog = log ? log : &writeToStandardError; }

bool Guarded(const char* name, const std::function<void()>& body, int defaultNumber) {
    int number = defaultNumber;
    // The description is kept in a fixed buffer: copying it must not need memory that may have run out.
    char description[1024] = "Unexpected error";
    const auto keep = [&description](const char* text) { std::snprintf(description, sizeof description, "%s", text); };
    try {
        body();
        return true;
    } catch (const AppError& e) {
        number = e.number();
        keep(e.what());
    } catch (const std::bad_alloc&) {
        number = 7;
        keep("Out of memory");
    } catch (const std::exception& e) {
        keep(e.what());
    } catch (...) {
    }
    report(name, number, description);
    return false;
}

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {
    std::signal(SIGXFSZ, SIG_IGN);
    reserve().take();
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
