#include "Seams.h"

#include "Fonts.h"
#include "Look.h"
#include "Testing.h"
#include "Ticker.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>

#include <deque>
#include <vector>

namespace corvane::platform {

namespace {

struct Queued {
    QString objectName;
    testing::Responder act;
};

struct SeamState {
    bool testMode = false;
    testing::FailureReporter report;
    std::deque<Queued> queue;
    int depth = 0;
    int beeps = 0;
    QUrl lastUrl;
    UrlOpenResult urlResult = UrlOpenResult::Opened;
};

SeamState& seams() {
    static SeamState s;
    return s;
}

void fail(const QString& message) {
    if (seams().report)
        seams().report(message);
    else
        qWarning("%s", qPrintable(message));
}

// Suspends every Ticker while a seam is open; the last one to close resumes them.
class SeamScope {
  public:
    SeamScope() {
        if (seams().depth++ == 0)
            Ticker::suspendAll();
    }
    ~SeamScope() {
        if (--seams().depth == 0)
            Ticker::resumeAll();
    }
    SeamScope(const SeamScope&) = delete;
    SeamScope& operator=(const SeamScope&) = delete;
};

// Test mode: hands the shown dialog to the next responder. Returns false when no responder was for it.
bool respond(QWidget& w) {
    auto& s = seams();
    const QString name = w.objectName();
    if (s.queue.empty()) {
        fail(QStringLiteral("Unexpected dialog \"%1\" opened with no responder queued").arg(name));
        return false;
    }
    if (s.queue.front().objectName != name) {
        fail(QStringLiteral("Dialog \"%1\" opened but the next responder expects \"%2\"")
                 .arg(name, s.queue.front().objectName));
        return false;
    }
    Queued q = std::move(s.queue.front());
    s.queue.pop_front();
    q.act(w);
    return true;
}

// A caption is cut off when its title bar is narrower than the text plus the window icon and buttons: a
// dialog is widened to what its caption needs. A fixed-size one keeps its height, and controls placed without
// a layout move right by half the added width, so they stay centred in it.
void fitCaption(QDialog& d) {
    const int need = fonts::captionWidthPx(d.windowTitle());
    if (d.minimumWidth() == d.maximumWidth()) {
        const int extra = need - d.maximumWidth();
        if (extra <= 0)
            return;
        d.setFixedWidth(need);
        if (!d.layout())
            for (QWidget* child : d.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (!child->isWindow())
                    child->move(child->x() + extra / 2, child->y());
        return;
    }
    // A dialog that lays itself out when first sized (the input box) builds its layout here; a layout that
    // sets the dialog's minimum size itself is told to keep the one given below.
    (void)d.sizeHint();
    if (QLayout* l = d.layout(); l && l->sizeConstraint() != QLayout::SetDefaultConstraint)
        l->setSizeConstraint(QLayout::SetDefaultConstraint);
    if (d.minimumWidth() < need)
        d.setMinimumWidth(need);
}

// The window a box belongs to, over which it is centred: its owner's window when that is on the screen, else
// the nearest shown window up the owner's chain, else the modal dialog running now, else the active window.
QWidget* boxOwner(QWidget* owner) {
    for (QWidget* p = owner; p; p = p->parentWidget()) {
        p = p->window();
        if (p->isVisible())
            return p;
    }
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// While a modal dialog runs, neither it nor the windows it belongs to stay minimised: some window managers draw
// a working minimise button whatever the dialog's hints say, and take the owner down with the dialog, which
// would leave the program without a window to use. Whichever of them is minimised comes back at once, the
// owners first and the dialog over them.
class ModalStaysShown : public QObject {
  public:
    explicit ModalStaysShown(QDialog& d) : dialog_(&d) {
        d.installEventFilter(this);
        for (QWidget* p = d.parentWidget(); p; p = p->parentWidget()) {
            p = p->window();
            owners_.push_back(p);
            p->installEventFilter(this);
        }
    }
    ~ModalStaysShown() override {
        for (const QPointer<QWidget>& o : owners_)
            if (o)
                o->removeEventFilter(this);
        if (dialog_)
            dialog_->removeEventFilter(this);
    }
    ModalStaysShown(const ModalStaysShown&) = delete;
    ModalStaysShown& operator=(const ModalStaysShown&) = delete;

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::WindowStateChange && !restoring_)
            if (auto* w = qobject_cast<QWidget*>(watched); w && w->isMinimized())
                restore();
        return false;
    }

  private:
    static void unminimise(QWidget& w) {
        if (w.isMinimized())
            w.setWindowState(w.windowState() & ~Qt::WindowMinimized);
    }
    void restore() {
        if (!dialog_ || !dialog_->isVisible())
            return;
        restoring_ = true;
        for (auto it = owners_.rbegin(); it != owners_.rend(); ++it)
            if (*it && (*it)->isVisible())
                unminimise(**it);
        unminimise(*dialog_);
        dialog_->raise();
        dialog_->activateWindow();
        restoring_ = false;
    }

    QPointer<QDialog> dialog_;
    std::vector<QPointer<QWidget>> owners_;
    bool restoring_ = false;
};

// Runs a dialog under the seam: exec() for a user, the responder queue in tests.
int runDialog(QDialog& d) {
    SeamScope scope;
    fitCaption(d);
    ModalStaysShown staysShown(d);
    if (!seams().testMode)
        return d.exec();
    d.setResult(QDialog::Rejected);
    d.show();
    if (!respond(d)) {
        d.reject();
        return QDialog::Rejected;
    }
    if (d.isVisible()) {
        fail(QStringLiteral("Dialog \"%1\" is still open after its responder").arg(d.objectName()));
        d.reject();
        return QDialog::Rejected;
    }
    return d.result();
}

QMessageBox::StandardButtons standardButtons(MsgButtons b) {
    switch (b) {
    case MsgButtons::OK:
        return QMessageBox::Ok;
    case MsgButtons::OKCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case MsgButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton standardButton(MsgResult r) {
    switch (r) {
    case MsgResult::OK:
        return QMessageBox::Ok;
    case MsgResult::Cancel:
        return QMessageBox::Cancel;
    case MsgResult::Abort:
        return QMessageBox::Abort;
    case MsgResult::Retry:
        return QMessageBox::Retry;
    case MsgResult::Ignore:
        return QMessageBox::Ignore;
    case MsgResult::Yes:
        return QMessageBox::Yes;
    case MsgResult::No:
        return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

// What a dismissed box answers: Cancel where there is one, else No, else OK (the close box).
MsgResult dismissedResult(MsgButtons b) {
    switch (b) {
    case MsgButtons::OK:
        return MsgResult::OK;
    case MsgButtons::YesNo:
        return MsgResult::No;
    case MsgButtons::AbortRetryIgnore:
        return MsgResult::Abort;
    default:
        return MsgResult::Cancel;
    }
}

QString productTitle() { return QStringLiteral("Corvane"); }

} // namespace

MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title, QWidget* parent,
                 std::optional<MsgResult> defaultButton) {
    QMessageBox box(boxOwner(parent));
    box.setObjectName(testing::kMsgBox);
    setFixedDialogFlags(box);
    box.setWindowTitle(title.isEmpty() ? productTitle() : title);
    box.setText(text);
    box.setStandardButtons(standardButtons(buttons));
    if (defaultButton)
        if (auto* b = qobject_cast<QPushButton*>(box.button(standardButton(*defaultButton))))
            box.setDefaultButton(b);
    switch (icon) {
    case MsgIcon::None:
        break;
    case MsgIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    }
    runDialog(box);
    const QAbstractButton* clicked = box.clickedButton();
    if (!clicked)
        return dismissedResult(buttons);
    switch (box.standardButton(const_cast<QAbstractButton*>(clicked))) {
    case QMessageBox::Ok:
        return MsgResult::OK;
    case QMessageBox::Cancel:
        return MsgResult::Cancel;
    case QMessageBox::Abort:
        return MsgResult::Abort;
    case QMessageBox::Retry:
        return MsgResult::Retry;
    case QMessageBox::Ignore:
        return MsgResult::Ignore;
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    default:
        return dismissedResult(buttons);
    }
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText, QWidget* parent) {
    QInputDialog dlg(boxOwner(parent));
    dlg.setObjectName(testing::kInputBox);
    setFixedDialogFlags(dlg);
    dlg.setWindowTitle(title.isEmpty() ? productTitle() : title);
    dlg.setLabelText(prompt);
    dlg.setInputMode(QInputDialog::TextInput);
    dlg.setTextValue(defaultText);
    if (runDialog(dlg) != QDialog::Accepted)
        return QString();
    return dlg.textValue();
}

int ShowModal(QDialog& dialog) { return runDialog(dialog); }

QAction* PopupMenu(QMenu& menu, const QPoint& globalPos) {
    SeamScope scope;
    if (!seams().testMode)
        return menu.exec(globalPos);
    QAction* chosen = nullptr;
    auto conn = QObject::connect(&menu, &QMenu::triggered, [&chosen](QAction* a) { chosen = a; });
    menu.popup(globalPos);
    respond(menu);
    QObject::disconnect(conn);
    menu.hide();
    return chosen;
}

QAction* PopupMenuDeferred(QMenu& menu, const QPoint& globalPos, bool& inPopup, QWidget* owner) {
    QPointer<QWidget> alive(owner);
    inPopup = true;
    QAction* chosen = PopupMenu(menu, globalPos);
    if (!alive)
        return nullptr;
    inPopup = false;
    return chosen;
}

namespace {
QString chooseFile(QWidget* parent, const QString& title, const QString& filter, const QString& startPath, bool save,
                   bool confirmOverwrite = true) {
    QFileDialog dlg(parent, title, startPath, filter);
    dlg.setObjectName(save ? testing::kSaveFile : testing::kOpenFile);
    dlg.setOption(QFileDialog::DontUseNativeDialog, seams().testMode);
    // The dialog's own overwrite question would run its own event loop, which no responder can answer.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, seams().testMode || !confirmOverwrite);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (runDialog(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().constFirst();
}
} // namespace

QString ChooseOpenFile(QWidget* parent, const QString& title, const QString& filter, const QString& startPath) {
    return chooseFile(parent, title, filter, startPath, false);
}

QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& filter, const QString& startPath,
                       bool dialogConfirmsOverwrite) {
    return chooseFile(parent, title, filter, startPath, true, dialogConfirmsOverwrite);
}

bool ChoosePrinter(QPrinter& printer, QWidget* parent, const QString& acceptText) {
    QPrintDialog dlg(&printer, parent);
    dlg.setObjectName(testing::kPrinter);
    if (!acceptText.isEmpty())
        if (auto* box = dlg.findChild<QDialogButtonBox*>())
            if (QPushButton* ok = box->button(QDialogButtonBox::Ok))
                ok->setText(acceptText);
    return runDialog(dlg) == QDialog::Accepted;
}

bool PrintDialogConfirmsOverwrite() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return false;
#else
    // A responder closes the dialog without its button, so the dialog's question never comes in tests.
    return !seams().testMode;
#endif
}

namespace {
// True when the desktop offers a program that opens web addresses. Only asked after a failed open, to tell
// a missing browser from a browser that would not start.
bool browserAvailable() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return true;
#else
    if (!qEnvironmentVariableIsEmpty("BROWSER") || !qEnvironmentVariableIsEmpty("DEFAULT_BROWSER"))
        return true;
    return !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty();
#endif
}
} // namespace

UrlOpenResult OpenUrl(const QUrl& url) {
    seams().lastUrl = url;
    if (seams().testMode)
        return seams().urlResult;
    if (QDesktopServices::openUrl(url))
        return UrlOpenResult::Opened;
    return browserAvailable() ? UrlOpenResult::Failed : UrlOpenResult::NoBrowser;
}

void Beep() {
    ++seams().beeps;
    if (!seams().testMode)
        QApplication::beep();
}

bool SeamOpen() { return seams().depth > 0; }

namespace testing {

void setTestMode(bool on) { seams().testMode = on; }
bool testMode() { return seams().testMode; }
void setFailureReporter(FailureReporter reporter) { seams().report = std::move(reporter); }

void pushResponder(const QString& objectName, Responder act) { seams().queue.push_back({objectName, std::move(act)}); }
int pendingResponders() { return static_cast<int>(seams().queue.size()); }
void clearResponders() { seams().queue.clear(); }

int beepCount() { return seams().beeps; }
QUrl lastOpenedUrl() { return seams().lastUrl; }
void resetRecords() {
    seams().beeps = 0;
    seams().lastUrl = QUrl();
    seams().urlResult = UrlOpenResult::Opened;
}
void setOpenUrlResult(UrlOpenResult result) { seams().urlResult = result; }

void reportFailure(const QString& message) { fail(message); }

int msgBoxButton(MsgResult answer) { return standardButton(answer); }

} // namespace testing

} // namespace corvane::platform
