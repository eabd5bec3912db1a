#include "EntryFocus.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace corvane::platform {

namespace {

const char* const kKeepsCaret = "corvaneKeepsCaret";

} // namespace

void keepCaretOnFocus(QLineEdit& box) { box.setProperty(kKeepsCaret, true); }

bool selectsOnFocus(const QObject& box, const QFocusEvent& e) {
    const auto* line = qobject_cast<const QLineEdit*>(&box);
    if (!line || line->property(kKeepsCaret).toBool())
        return false;
    // A spin box's or a list's edit line follows its control's own rule.
    const QObject* holder = line->parent();
    if (qobject_cast<const QAbstractSpinBox*>(holder) || qobject_cast<const QComboBox*>(holder))
        return false;
    // Tab, Backtab and a shortcut select by Qt's own rule; a page or tab change and the program give the focus
    // with the "other" reason.
    return e.reason() == Qt::OtherFocusReason;
}

void applyEntryFocusRule(QObject& receiver, const QFocusEvent& e) {
    if (e.type() == QEvent::FocusIn && selectsOnFocus(receiver, e))
        static_cast<QLineEdit&>(receiver).selectAll();
}

} // namespace corvane::platform
