/*
 * Builds the small widgets that dialogs are assembled from and holds the input rules they share.
 * The builders create a named child at a TwRect through make and then set only what differs from
 * the Qt defaults, so parents own the results. The remaining helpers act on widgets that already
 * exist: they restyle, move or fill them, or handle their clicks and keys.
 */
#include "DialogControls.h"

#include "Seams.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace corvane::dialogs {

namespace {

// Parented to its box, so it is deleted with it. Selection waits for the left button's release
// because the press places the cursor and would drop an earlier selection.
class SelectOnClick : public QObject {
  public:
    explicit SelectOnClick(QLineEdit* b) : QObject(b), box_(b) { b->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == box_ && event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            box_->selectAll();
        // Returning false lets the box still process the release itself.
        return false;
    }

  private:
    QLineEdit* box_;
};

} // namespace

QString indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

QLabel* label(QWidget* parent, const QString& name, const QString& text, const TwRect& r, Qt::Alignment align) {
    auto* l = make<QLabel>(parent, name, r);
    l->setText(text);
    l->setAlignment(align);
    return l;
}

QLineEdit* box(QWidget* parent, const QString& name, const TwRect& r) {
    auto* b = make<QLineEdit>(parent, name, r);
    b->setAlignment(Qt::AlignLeft);
    return b;
}

// The top drops by kTabRowTw and the height shrinks by the same amount, so the bottom edge stays
// at r.T + r.H. Auto-hide conceals the bar only while there are fewer than two tabs.
QTabWidget* captionlessStrip(QWidget* parent, const QString& name, const TwRect& r, QWidget* page) {
    auto* strip = make<QTabWidget>(parent, name, TwRect{r.L, r.T + kTabRowTw, r.W, r.H - kTabRowTw});
    strip->setTabBarAutoHide(true);
    strip->setFocusPolicy(Qt::NoFocus);
    strip->tabBar()->setFocusPolicy(Qt::NoFocus);
    strip->addTab(page, QString());
    return strip;
}

QGroupBox* frame(QWidget* parent, const QString& name, const QString& title, const TwRect& r) {
    auto* f = make<QGroupBox>(parent, name, r);
    f->setTitle(title);
    return f;
}

void holdCaptionOnFrame(QGroupBox* frame) {
    frame->setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); border-radius: 0px; margin-top: 7px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 7px; top: 0px;"
        " padding: 0px 1px; background-color: palette(window); }"));
}

QLabel* fittedLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font) {
    auto* l = make<QLabel>(parent, name, TwRect{0, 0, 300, 240});
    l->setFont(font);
    l->setText(text);
    l->setAlignment(Qt::AlignCenter);
    // Must follow the font and text, which determine the size; the initial rectangle is
    // provisional.
    l->adjustSize();
    return l;
}

QFrame* hline(QWidget* parent, const QString& name, const TwRect& r) {
    auto* f = make<QFrame>(parent, name, r);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Plain);
    f->setLineWidth(1);
    return f;
}

void placeHLine(QFrame* line, double x1, double x2, double y) {
    // The width never falls below 15, even for reversed ends: x1 = 100 and x2 = 105 give 15, not
    // 5.
    placeTw(line, TwRect{x1, y, std::max(x2 - x1, 15.0), 15});
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, const TwRect& r) {
    auto* b = make<QPushButton>(parent, name, r);
    b->setText(text);
    // Inside a QDialog push buttons are auto-default, so Enter could click one.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

void selectOnClick(QLineEdit* box) { new SelectOnClick(box); }

TwRect twOf(const QWidget* w) { return toTwRect(w->geometry()); }

void setBase(QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, c);
    pal.setColor(QPalette::Text, Qt::black);
    w->setPalette(pal);
}

void showWhole(QLineEdit& box, short n) {
    box.setText(QString::number(n));
    box.setModified(false);
}

void warn(const std::string& text) {
    platform::MsgBox(QString::fromStdString(text), platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
}

// Returns true when the key is consumed. Escape closes only without modifiers; Return and keypad
// Enter are swallowed with any modifier and do nothing.
bool dialogEndKey(QWidget& dialog, QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        dialog.close();
        return true;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return true;
    }
    return false;
}

} // namespace corvane::dialogs
