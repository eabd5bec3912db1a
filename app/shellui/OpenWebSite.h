#pragma once
// Opens a web address in the user's default browser, reporting a missing or failing browser.
#include <QString>

namespace corvane::OpenWebSite {

// The maker's web site, behind the main window's logo.
inline const QString kMakerWebSite = QStringLiteral("https://www.corvane.org/");

void OpenWebSite(const QString& address);

} // namespace corvane::OpenWebSite
