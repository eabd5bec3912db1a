/*
 * Hands a web address to the platform's opener and shows a message box when no browser is found or
 * the browser fails to open.
 */
#include "OpenWebSite.h"

#include "Seams.h"

#include <QUrl>

namespace corvane::OpenWebSite {

void OpenWebSite(const QString& address) {
    using platform::MsgIcon;
    // Blanks around the address are cut before QUrl parses it. There is no default case, so a new
    // result value would pass without a message until given its own.
    switch (platform::OpenUrl(QUrl(address.trimmed()))) {
    case platform::UrlOpenResult::Opened:
        return;
    case platform::UrlOpenResult::NoBrowser:
        platform::MsgBox(QStringLiteral("Could not find a web browser \non your system in order for Corvane to "
                                        "connect to the web."),
                         platform::MsgButtons::OK, MsgIcon::Exclamation);
        return;
    case platform::UrlOpenResult::Failed:
        platform::MsgBox(QStringLiteral("Corvane could not open \nthe web browser.  Please make sure\nyour web "
                                        "browser is working properly."),
                         platform::MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
}

} // namespace corvane::OpenWebSite
