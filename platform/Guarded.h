#pragma once
// Runs a handler body under an error trap: an exception is reported as "Error # n:description" in a message
// box and the task is given up. Nothing propagates out of the handler.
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
bool Guarded(const char* name, const std::function<void()>& body, int defaultNumber = 5);

} // namespace corvane::platform
