#pragma once
// Helpers every test can use: its own temporary folder, screenshots, and ready-made responders.
#include "Seams.h"
#include "Testing.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace corvane::test {

// The running test's own temporary folder (removed after the test).
QString tempDir();
// Saves a grab of the widget as <Suite>.<Test>[-suffix].png in $CORVANE_SCREENSHOTS (default build/screenshots)
// and returns the path.
QString screenshot(QWidget& w, const QString& suffix = QString());

// Collects the Qt messages (warnings and debug lines, also those of the libraries Qt draws with) that arrive while
// it lives, in place of printing them. One at a time.
class MessageCatcher {
  public:
    MessageCatcher();
    ~MessageCatcher();
    MessageCatcher(const MessageCatcher&) = delete;
    MessageCatcher& operator=(const MessageCatcher&) = delete;
    const QStringList& messages() const { return messages_; }
    // The messages that hold any of the texts.
    QStringList matching(const QStringList& texts) const;

  private:
    QStringList messages_;
};
// The lines a graph prints when it is drawn on a paint buffer of no area.
QStringList emptyPaintBufferMessages();

} // namespace corvane::test

namespace corvane::platform::testing {

// Clicks the box's button for this answer; optionally captures its text and title.
Responder answerMsgBox(MsgResult answer, QString* textOut = nullptr, QString* titleOut = nullptr);
// Presses Enter in the message box, as a user who takes its default button; optionally captures its text.
Responder pressEnterOnMsgBox(QString* textOut = nullptr);
// Types the text into the input box and presses Enter (or Esc when accept is false).
Responder typeIntoInputBox(const QString& text, bool accept = true, QString* promptOut = nullptr,
                           QString* titleOut = nullptr, QString* defaultOut = nullptr);
Responder chooseFile(const QString& path);
Responder cancelDialog();
// Triggers the menu item with this text ("&" ignored); an empty text dismisses the menu.
Responder chooseMenuItem(const QString& text);

// Shortcut: expect one message box, answer it and capture its text.
void expectMsgBox(QString* textOut = nullptr, MsgResult answer = MsgResult::OK);

} // namespace corvane::platform::testing
