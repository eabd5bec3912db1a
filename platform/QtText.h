#pragma once
// Text handed between the Qt-free models (std::string, UTF-8) and the widgets.
#include <QString>

#include <string>

namespace corvane {

inline QString qs(const std::string& s) { return QString::fromStdString(s); }

} // namespace corvane
