#pragma once
// Test side of the modal seams: a queue of responders, each naming the dialog (objectName) it expects.
// A seam opened with an empty queue or a different dialog reports a failure and returns Cancel/No at once.
#include "Seams.h"

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace corvane::platform::testing {

using Responder = std::function<void(QWidget& dialog)>;
using FailureReporter = std::function<void(const QString& message)>;

// Test mode: seams take responders instead of running their own event loops.
void setTestMode(bool on);
bool testMode();
void setFailureReporter(FailureReporter reporter);

void pushResponder(const QString& objectName, Responder act);
int pendingResponders();
void clearResponders();

// Counters and records of the seams that open no dialog.
int beepCount();
QUrl lastOpenedUrl();
// What OpenUrl reports in test mode until the records are reset (Opened by default).
void setOpenUrlResult(UrlOpenResult result);
void resetRecords();

// The QMessageBox::StandardButton that stands for an answer.
int msgBoxButton(MsgResult answer);

// Reports a test failure through the installed reporter.
void reportFailure(const QString& message);

// Object names the seams give their own dialogs.
inline const QString kMsgBox = QStringLiteral("MsgBox");
inline const QString kInputBox = QStringLiteral("InputBox");
inline const QString kOpenFile = QStringLiteral("ChooseOpenFile");
inline const QString kSaveFile = QStringLiteral("ChooseSaveFile");
inline const QString kPrinter = QStringLiteral("ChoosePrinter");

} // namespace corvane::platform::testing
