#pragma once
// Every nested event loop of the program goes through these functions: message and input boxes, modal
// dialogs, popup menus, file and printer choosers, the web link and the beep. While one is open every Ticker
// is suspended. In tests each seam takes a responder from a queue instead of waiting for a user.
#include <QPoint>
#include <QString>
#include <QUrl>
#include <optional>

class QAction;
class QDialog;
class QMenu;
class QPrinter;
class QWidget;

namespace corvane::platform {

enum class MsgButtons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgResult { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// Title "Corvane" when none is given. Enter presses the default button: the one given, else the first.
MsgResult MsgBox(const QString& text, MsgButtons buttons = MsgButtons::OK, MsgIcon icon = MsgIcon::None,
                 const QString& title = QString(), QWidget* parent = nullptr,
                 std::optional<MsgResult> defaultButton = std::nullopt);

// The typed answer, or an empty text after Cancel or the close box.
QString InputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString(),
                 QWidget* parent = nullptr);

// Shows the dialog modally; returns its result code (QDialog::Accepted or Rejected).
int ShowModal(QDialog& dialog);

// The chosen action, or null when the menu was dismissed.
QAction* PopupMenu(QMenu& menu, const QPoint& globalPos);
// As PopupMenu for a window whose items also run from its menu bar: `inPopup` is true while the menu is open, so
// the items' own handlers leave the command to the caller, which runs it once the menu has closed. Null also when
// `owner` was destroyed while the menu was open (then `inPopup` is not touched again).
QAction* PopupMenuDeferred(QMenu& menu, const QPoint& globalPos, bool& inPopup, QWidget* owner);

// The chosen path, or an empty text after Cancel. filter uses Qt's form: "Text files (*.txt);;All files (*)".
QString ChooseOpenFile(QWidget* parent, const QString& title, const QString& filter = QString(),
                       const QString& startPath = QString());
// The save dialog asks itself before an existing file is chosen, unless dialogConfirmsOverwrite is false (the
// caller asks its own question then).
QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& filter = QString(),
                       const QString& startPath = QString(), bool dialogConfirmsOverwrite = true);

// True when the user chose a printer (set up in printer). acceptText, when given, names the dialog's accepting
// button (the printer set-up stores the choice and prints nothing).
bool ChoosePrinter(QPrinter& printer, QWidget* parent = nullptr, const QString& acceptText = QString());
// True when the print dialog itself asks before a print to a file replaces an existing file (the dialog drawn by
// the toolkit on Linux does, when its button is pressed); otherwise the caller asks.
bool PrintDialogConfirmsOverwrite();

// How an attempt to open an address in the web browser ended.
enum class UrlOpenResult { Opened, NoBrowser, Failed };
UrlOpenResult OpenUrl(const QUrl& url);
void Beep();

// True while a seam is open.
bool SeamOpen();

} // namespace corvane::platform
