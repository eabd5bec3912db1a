#pragma once
// The help window: one window showing a short page per context number; an unknown number shows the contents.
#include <QString>

namespace corvane::platform {

void ShowHelp(int contextNumber);
// The context asked for last (0 before any), and the page title shown for it.
int lastHelpContext();
QString helpPageTitle(int contextNumber);
void closeHelp();

} // namespace corvane::platform
