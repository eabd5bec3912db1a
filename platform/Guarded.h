#pragma once
// Runs a handler body under an error trap: an exception is reported as "Error # n:description" in a message
// box and the task is given up. Nothing propagates out of the handler.
#include <QApplication>
#include <QString>
#include <functional>
#include <stdexcept>
#include <string>

namespace corvane::platform {

// An error with the program's error number (53 file not found, 76 path not found, 75 access, 61 disk full,
// 7 out of memory ...).
class AppError : public std::runtime_error {
  public:
    AppError(int number, const std::string& description) : std::runtime_error(description), number_(number) {}
    int number() const { return number_; }

  private:
    int number_;
};

// The text shown for an error: "Error #", the number with one leading blank, ":" and the description.
QString errorText(int number, const QString& description);

// Returns true when the body ran to its end. A std::exception other than AppError is reported with
// defaultNumber (7 for an allocation failure).
//
// The program's own large allocations (a data import, a grid, a fit, a copy) run their commands under Guarded,
// so that running out of memory ends the command there, in the program's own code. For the message of an
// allocation failure a small reserve of memory is given back first (and taken again afterwards). A message that
// cannot be shown, or a failure while another failure's message is up, is written as one line to the failure
// log instead; the task is given up either way, never the program.
bool Guarded(const char* name, const std::function<void()>& body, int defaultNumber = 5);

// Where a line about a failure goes when its message cannot be shown: standard error, unless set (tests count
// the lines). The function must not allocate memory.
using FailureLog = void (*)(const char* line);
void setFailureLog(FailureLog log);

// The program's application object. Every event it delivers (a click, a key, a menu command, a timer tick, a
// queued call) is handled under Guarded as a last resort: an exception that the command's own trap did not
// catch, an allocation failure included ("Error # 7:Out of memory"), becomes a message (or a line of the failure
// log) and that task is given up; the program goes on. It takes the memory reserve when it starts.
// It also ignores SIGXFSZ: a write past the process's file-size limit then fails with its error (EFBIG), which
// the writer reports after removing its temporary file, instead of the signal ending the program.
class GuardedApplication : public QApplication {
  public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace corvane::platform
