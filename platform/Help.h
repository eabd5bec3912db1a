#pragma once
// The help window: one window showing a short page per context number; an unknown number shows the contents.
// It comes up over the window that asked for it; shown while a modal dialog runs, it belongs to that dialog,
// so it can be read, scrolled and closed while the dialog stays open.
#include <QString>
#include <functional>

class QWidget;

namespace corvane::platform {

void ShowHelp(int contextNumber);
// F1 pressed anywhere in the window or dialog runs its help command (the page its Help menu or "?" button opens).
void helpOnF1(QWidget& window, std::function<void()> showHelp);
// The context asked for last (0 before any), and the page title shown for it.
int lastHelpContext();
QString helpPageTitle(int contextNumber);
// The help window's caption for a context: "Corvane Help", followed by the page title for every page but the
// contents.
QString helpCaption(int contextNumber);
// The help window, or null when it is not open.
QWidget* helpWindow();
void closeHelp();

} // namespace corvane::platform
