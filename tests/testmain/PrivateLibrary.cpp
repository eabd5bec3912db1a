/*
 * The constructor copies the library under a new UUID name because dlopen hands back the existing
 * handle for a file already loaded; the destructor closes and deletes that copy.
 */
#include "PrivateLibrary.h"

#include "TestSupport.h"

#include <QFile>
#include <QUuid>
#include <dlfcn.h>

namespace corvane::test {

PrivateLibrary::PrivateLibrary(const QString& builtPath) {
    copyPath_ =
        tempDir() + QStringLiteral("/lib-") + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".so");
    if (!QFile::copy(builtPath, copyPath_)) {
        error_ = QStringLiteral("cannot copy ") + builtPath;
        return;
    }
    handle_ = ::dlopen(QFile::encodeName(copyPath_).constData(), RTLD_LOCAL | RTLD_NOW);
    // Reading dlerror clears its message, so the text is kept here.
    if (!handle_)
        error_ = QString::fromLocal8Bit(::dlerror());
}

PrivateLibrary::~PrivateLibrary() {
    if (handle_)
        ::dlclose(handle_);
    QFile::remove(copyPath_);
}

void* PrivateLibrary::rawSymbol(const char* name) const { return handle_ ? ::dlsym(handle_, name) : nullptr; }

} // namespace corvane::test
