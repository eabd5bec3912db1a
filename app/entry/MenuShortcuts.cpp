#include "MenuShortcuts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QWidget>

namespace corvane::entry {

namespace {

// Watches the shortcut check that precedes a key in any widget; for a box of its window whose key is a menu
// item's shortcut it declines the box's claim on the key, so the window's shortcut runs instead.
class MenuShortcutsFirst : public QObject {
  public:
    explicit MenuShortcutsFirst(QWidget& window) : QObject(&window), window_(window) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (!box || box->window() != &window_)
            return false;
        const QKeySequence key(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const QAction* a : window_.findChildren<QAction*>()) {
            if (a->isEnabled() && !a->shortcut().isEmpty() && a->shortcut().matches(key) == QKeySequence::ExactMatch) {
                event->ignore();
                return true;
            }
        }
        return false;
    }

  private:
    QWidget& window_;
};

} // namespace

void giveMenuShortcutsPrecedence(QWidget& window) {
    // On the application, so that boxes made after this call are covered; the filter goes with the window.
    QApplication::instance()->installEventFilter(new MenuShortcutsFirst(window));
}

} // namespace corvane::entry
