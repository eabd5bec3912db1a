/*
 * Sets the style, palette, font and number format of the whole application and answers how much
 * screen area is available. applyLook also installs one application-wide event filter, which hands
 * focus changes and show events to the entry-box and menu rules. ScreenGeometry reads an override
 * held in a function-local static before it asks Qt, so window placement can be computed for a
 * chosen screen.
 */
#include "Look.h"

#include "EntryFocus.h"
#include "Fonts.h"
#include "MenuMnemonics.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QRect>
#include <QScreen>
#include <QStyleFactory>
#include <QWidget>
#include <clocale>
#include <optional>

namespace corvane::platform {

namespace {
// Empty until setScreenGeometry is called; nothing here empties it again.
std::optional<QRect>& screenOverride() {
    static std::optional<QRect> r;
    return r;
}

// The desktop's conventions for every widget of the application: how an entry box takes the focus, and the menus'
// mnemonics as a menu opens.
class DesktopRules : public QObject {
  public:
    using QObject::QObject;
    // Sees the events of every object in the application before they are delivered, so it filters
    // by type first. It returns false throughout, so no event is withheld from its target.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            applyEntryFocusRule(*watched, *static_cast<QFocusEvent*>(event));
        else if (event->type() == QEvent::Show) {
            noteWindowShown(*watched, *event);
            applyMenuMnemonics(*watched);
        }
        return false;
    }
};

void installDesktopRules(QApplication& app) {
    static DesktopRules* rules = nullptr;
    // A second applyLook call must not install a second filter, or each rule would run twice per
    // event.
    if (rules)
        return;
    rules = new DesktopRules(&app);
    app.installEventFilter(rules);
}
} // namespace

void setFixedDialogFlags(QWidget& dialog) {
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint);
}

void applyLook(QApplication& app) {
    // QApplication switches the C library to the user's locale; numbers are always written with ".".
    std::setlocale(LC_NUMERIC, "C");
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette pal;
    const QColor face(192, 192, 192);
    pal.setColor(QPalette::Window, face);
    pal.setColor(QPalette::Button, face);
    pal.setColor(QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::ButtonText, Qt::black);
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::AlternateBase, QColor(224, 224, 224));
    pal.setColor(QPalette::Highlight, QColor(0, 0, 128));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    pal.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    pal.setColor(QPalette::ToolTipText, Qt::black);
    pal.setColor(QPalette::Light, Qt::white);
    pal.setColor(QPalette::Midlight, QColor(223, 223, 223));
    pal.setColor(QPalette::Mid, QColor(160, 160, 160));
    pal.setColor(QPalette::Dark, QColor(128, 128, 128));
    pal.setColor(QPalette::Shadow, Qt::black);
    // setColor without a group sets all groups, so the disabled greys must follow the general text
    // colours above or be overwritten by them.
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
    app.setPalette(pal);
    app.setFont(fonts::defaultFont());
    installDesktopRules(app);
}

QRect ScreenGeometry() {
    if (screenOverride())
        return *screenOverride();
    if (QScreen* s = QGuiApplication::primaryScreen())
        return s->availableGeometry();
    // Used when Qt reports no screen, so callers still get a rectangle that is not empty.
    return QRect(0, 0, 1024, 768);
}

void setScreenGeometry(const QRect& r) { screenOverride() = r; }

} // namespace corvane::platform
