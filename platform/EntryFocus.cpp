#include "EntryFocus.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace corvane::platform {

namespace {

class EntryFocusRule : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && selectsOnFocus(*watched, *static_cast<QFocusEvent*>(event)))
            static_cast<QLineEdit*>(watched)->selectAll();
        return false;
    }
};

} // namespace

bool selectsOnFocus(const QObject& box, const QFocusEvent& e) {
    const auto* line = qobject_cast<const QLineEdit*>(&box);
    if (!line)
        return false;
    // A spin box's or a list's edit line follows its control's own rule.
    const QObject* holder = line->parent();
    if (qobject_cast<const QAbstractSpinBox*>(holder) || qobject_cast<const QComboBox*>(holder))
        return false;
    // Tab, Backtab and a shortcut select by Qt's own rule; a page or tab change and the program give the focus
    // with the "other" reason.
    return e.reason() == Qt::OtherFocusReason;
}

void installEntryFocusRule(QApplication& app) {
    static EntryFocusRule* rule = nullptr;
    if (rule)
        return;
    rule = new EntryFocusRule(&app);
    app.installEventFilter(rule);
}

} // namespace corvane::platform
