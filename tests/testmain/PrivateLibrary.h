#pragma once
// Loads a private copy of a shared library (copied to the test's temporary folder and opened with
// RTLD_LOCAL | RTLD_NOW), so its static state starts fresh and is shared with nobody else.
#include <QString>
#include <string>

namespace corvane::test {

class PrivateLibrary {
  public:
    explicit PrivateLibrary(const QString& builtPath);
    ~PrivateLibrary();
    PrivateLibrary(const PrivateLibrary&) = delete;
    PrivateLibrary& operator=(const PrivateLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    QString error() const { return error_; }
    void* rawSymbol(const char* name) const;
    // The entry point with this exported name, or null.
    template <typename Fn> Fn* symbol(const char* name) const { return reinterpret_cast<Fn*>(rawSymbol(name)); }

  private:
    void* handle_ = nullptr;
    QString error_;
    QString copyPath_;
};

} // namespace corvane::test
