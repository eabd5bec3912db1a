/*
 * Scripted users for the dialogs a test opens. The factories return lambdas that later receive the
 * open widget, cast it to the kind they expect and answer it by mouse, keys or a direct call.
 * Texts asked for through the out pointers are copied before the answer, while the dialog still
 * holds them. The lambdas copy their arguments, but a copied pointer still refers to the caller's
 * string, which must therefore live until the dialog has been answered.
 */
#include "TestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

namespace corvane::platform::testing {

namespace {
void fail(const QString& m) { reportFailure(m); }

QMessageBox::StandardButton toStandard(MsgResult r) { return QMessageBox::StandardButton(msgBoxButton(r)); }
} // namespace

namespace {
// The message box a responder was given, its text and title captured; null (a failure reported) for another dialog.
QMessageBox* messageBox(QWidget& w, QString* textOut, QString* titleOut) {
    auto* box = qobject_cast<QMessageBox*>(&w);
    if (!box) {
        fail(QStringLiteral("Responder expected a message box"));
        return nullptr;
    }
    if (textOut)
        *textOut = box->text();
    if (titleOut)
        *titleOut = box->windowTitle();
    return box;
}
} // namespace

Responder answerMsgBox(MsgResult answer, QString* textOut, QString* titleOut) {
    return [=](QWidget& w) {
        QMessageBox* box = messageBox(w, textOut, titleOut);
        if (!box)
            return;
        QAbstractButton* b = box->button(toStandard(answer));
        if (!b) {
            fail(QStringLiteral("Message box has no such button: %1").arg(box->text()));
            // With no button to click, the box is dismissed here so that it does not stay open
            // after the reported failure.
            box->reject();
            return;
        }
        QTest::mouseClick(b, Qt::LeftButton);
    };
}

Responder pressEnterOnMsgBox(QString* textOut) {
    return [=](QWidget& w) {
        QMessageBox* box = messageBox(w, textOut, nullptr);
        if (!box)
            return;
        // The key goes to the child that has the focus, as from a real keyboard, so the box's own
        // focus and default button decide the answer.
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
        if (box->isVisible()) {
            fail(QStringLiteral("Enter left the message box open: %1").arg(box->text()));
            box->reject();
        }
    };
}

Responder typeIntoInputBox(const QString& text, bool accept, QString* promptOut, QString* titleOut,
                           QString* defaultOut) {
    return [=](QWidget& w) {
        auto* dlg = qobject_cast<QInputDialog*>(&w);
        if (!dlg) {
            fail(QStringLiteral("Responder expected an input box"));
            return;
        }
        if (promptOut)
            *promptOut = dlg->labelText();
        if (titleOut)
            *titleOut = dlg->windowTitle();
        if (defaultOut)
            *defaultOut = dlg->textValue();
        if (!accept) {
            QTest::keyClick(dlg, Qt::Key_Escape);
            return;
        }
        auto* edit = dlg->findChild<QLineEdit*>();
        if (edit) {
            // Typing replaces the selected default; an empty text has no keys to type, so Delete
            // clears the field instead.
            edit->selectAll();
            if (text.isEmpty())
                QTest::keyClick(edit, Qt::Key_Delete);
            else
                QTest::keyClicks(edit, text);
            QTest::keyClick(edit, Qt::Key_Return);
        } else {
            // An input dialog without a line edit, such as a multi-line one, is given its value
            // directly.
            dlg->setTextValue(text);
            static_cast<QDialog*>(dlg)->accept();
        }
    };
}

Responder chooseFile(const QString& path) {
    return [=](QWidget& w) {
        auto* dlg = qobject_cast<QFileDialog*>(&w);
        if (!dlg) {
            fail(QStringLiteral("Responder expected a file dialog"));
            return;
        }
        dlg->selectFile(path);
        // QFileDialog declares accept() protected; through QDialog it is public and, being
        // virtual, still runs the file dialog's own version.
        static_cast<QDialog*>(dlg)->accept();
    };
}

Responder cancelDialog() {
    return [](QWidget& w) {
        // A popup menu is no QDialog and has no reject(), so it is hidden instead.
        if (auto* d = qobject_cast<QDialog*>(&w))
            d->reject();
        else
            w.hide();
    };
}

Responder chooseMenuItem(const QString& text) {
    return [=](QWidget& w) {
        auto* menu = qobject_cast<QMenu*>(&w);
        if (!menu) {
            fail(QStringLiteral("Responder expected a popup menu"));
            return;
        }
        if (text.isEmpty())
            return;
        for (QAction* a : menu->actions()) {
            // Ampersands mark shortcut letters, so "&Open" and "Open" match; the first match ends
            // the search, even when it is disabled.
            if (QString(a->text()).remove(QLatin1Char('&')) == QString(text).remove(QLatin1Char('&'))) {
                if (!a->isEnabled())
                    fail(QStringLiteral("Menu item \"%1\" is disabled").arg(text));
                else
                    a->trigger();
                return;
            }
        }
        fail(QStringLiteral("Menu has no item \"%1\"").arg(text));
    };
}

void expectMsgBox(QString* textOut, MsgResult answer) { pushResponder(kMsgBox, answerMsgBox(answer, textOut)); }

} // namespace corvane::platform::testing
