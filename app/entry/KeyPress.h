#pragma once
// Routes a line edit's typed characters to a KeyPress handler as character codes (Enter 13, Backspace 8,
// Esc 27). The handler may swallow the key (KeyAscii := 0) or change it. Keys that type no character never
// reach it; Tab and Shift+Tab (which move the focus) and Delete count among them, and so do the editing
// shortcuts select all, copy and cut, which the box carries out itself. Esc reaches the handler only of a box
// with its own Esc rule; elsewhere it goes on to the window (a dialog's Esc is its Cancel). Pasted text (shortcut,
// context menu), blanks and line breaks around it aside, goes through the same handler a character at a time and
// is taken whole or, when the handler refuses one of its characters, not at all; dropping text onto the box is off.
// A handler that fails (an exception, out of memory included) has its failure shown and the key swallowed.
#include <QObject>
#include <functional>

class QLineEdit;

namespace corvane::entry {

using KeyPressHandler = std::function<void(int& KeyAscii)>;

// Who takes Esc pressed in the box: the window it sits in, or the box's own handler.
enum class EscapeKey { Window, Box };

class KeyPressFilter : public QObject {
    Q_OBJECT
  public:
    KeyPressFilter(QLineEdit* box, KeyPressHandler handler, EscapeKey escape = EscapeKey::Window);

    // Runs the handler for one character as if typed; inserts it when the handler lets it through. False when the
    // handler swallowed it.
    bool press(int keyAscii);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void pasteFiltered();
    // Runs the handler under its error trap; false when the key is swallowed.
    bool handle(int& keyAscii);

    QLineEdit* box_;
    KeyPressHandler handler_;
    EscapeKey escape_;
};

// Installs the filter on the box (the box owns it) and returns it.
KeyPressFilter* onKeyPress(QLineEdit* box, KeyPressHandler handler, EscapeKey escape = EscapeKey::Window);

// Sends one key to the box's KeyPress handler (as a re-validation sends Enter). False when the box has none.
bool sendKeyPress(QLineEdit* box, int keyAscii);

} // namespace corvane::entry
