/*
 * Converts widget geometry between pixels and twips, builds a schematic's labels, and changes
 * texts and colours only where they differ from what is shown. TwPlan keeps places in twips beside
 * their widgets: callers edit them through at(), move() and fitPicture(), and apply() then turns
 * them into pixel geometry in one pass. A place first read from a widget carries its pixel
 * rounding, while one given to add() is stored as given. The plan holds bare widget pointers, so
 * the widgets must outlive its use.
 */
#include "SchematicKit.h"

#include "BitmapTransparency.h"
#include "EntryFocus.h"
#include "Fonts.h"
#include "NumberPattern.h"
#include "Pictures.h"
#include "ProgramState.h"
#include "Resources.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStringList>

namespace corvane::kit {

// The result refers into the running state, so assigning to el(n) changes the simulation itself.
double& el(int n) { return run().ProcessState.element(n); }

QString fmt(double v, const char* pattern) { return QString::fromStdString(formatPattern(v, pattern)); }

TwRect tw(const QWidget* w) { return toTwRect(w->geometry()); }

void move(QWidget* w, double L, double T) {
    const TwRect r = tw(w);
    placeTw(w, TwRect{L, T, r.W, r.H});
}

void centreOver(QWidget* cap, QWidget* below) {
    const TwRect c = tw(cap);
    const TwRect v = tw(below);
    // A caption 600 wide over a widget at left 1000 and 400 wide goes to 1000 + 200 - 300 = 900.
    move(cap, v.L + v.W * 0.5 - c.W * 0.5, v.T - c.H);
}

QLabel* caption(QWidget* board, const char* name, const TwRect& r, const QString& text) {
    auto* l = make<QLabel>(board, QString::fromLatin1(name), r, text);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QLabel* valueLabel(QWidget* board, const char* name, const TwRect& r) {
    auto* l = make<QLabel>(board, QString::fromLatin1(name), r);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAutoFillBackground(true);
    return l;
}

QStringList wrapAtSpaces(const QString& text, const QFontMetrics& fm, int width) {
    QStringList lines;
    // Empty parts are kept, so a blank line still takes its height and an empty text gives one
    // empty line.
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        qsizetype i = 0;
        while (i < paragraph.size()) {
            // The next word with the spaces before it.
            qsizetype j = i;
            while (j < paragraph.size() && paragraph[j] == QLatin1Char(' '))
                ++j;
            while (j < paragraph.size() && paragraph[j] != QLatin1Char(' '))
                ++j;
            const QString piece = paragraph.mid(i, j - i);
            const bool spacesOnly = piece.trimmed().isEmpty(); // trailing spaces never break a line
            // With room for eight characters, "Flow (m3/min)" gives the pieces "Flow" and "
            // (m3/min)"; the second overflows, so "Flow" is finished and "(m3/min)" starts the
            // next line without its space. A line that holds no word yet is not broken, which lets
            // an overlong word stand alone.
            if (!spacesOnly && !line.trimmed().isEmpty() && fm.horizontalAdvance(line + piece) > width) {
                lines << line;
                line = piece.trimmed();
            } else {
                line += piece;
            }
            i = j;
        }
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        lines << line;
    }
    return lines;
}

namespace {

// A caption whose lines break at spaces only, so that a unit such as "(m3/min)" stays whole on its line.
class SpaceWrapLabel : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (!p.isActive())
            return;
        p.setFont(font());
        p.setPen(palette().color(foregroundRole()));
        const QRect area = contentsRect();
        const QFontMetrics fm(font());
        const QStringList lines = wrapAtSpaces(text(), fm, area.width());
        const int h = static_cast<int>(lines.size()) * fm.height();
        int y = area.top();
        // Text taller than the area gives a negative shift: 40 pixels of lines in 30 start 5 above
        // the top, so the overflow is shared by both ends.
        if (alignment() & Qt::AlignVCenter)
            y += (area.height() - h) / 2;
        else if (alignment() & Qt::AlignBottom)
            y += area.height() - h;
        const Qt::Alignment across = alignment() & Qt::AlignHorizontal_Mask;
        for (const QString& line : lines) {
            p.drawText(QRect(area.left(), y, area.width(), fm.height()), static_cast<int>(across | Qt::AlignVCenter),
                       line);
            y += fm.height();
        }
    }
};

} // namespace

QLabel* smallCaption(QWidget* board, const char* name, const TwRect& r, const QString& text) {
    auto* l = make<SpaceWrapLabel>(board, QString::fromLatin1(name), r, text);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(fonts::smallFonts());
    l->setWordWrap(true);
    return l;
}

float gaugeValue(double level) {
    float v = static_cast<float>(10.0 * level);
    // Written as a negated test because comparisons with NaN are false, so NaN also becomes 9. A
    // level of 5 gives 50, 0.5 gives 5 and is raised to 9, and 9.5 gives 95 and is cut to 91.
    if (!(v >= 9.0f))
        v = 9.0f;
    if (v > 91.0f)
        v = 91.0f;
    return v;
}

void setColours(QWidget* w, const QColor& back, const QColor& text) {
    QPalette pal = w->palette();
    // Window and WindowText colour labels, Base and Text colour entry boxes; both pairs are
    // compared and set so that one function serves either kind.
    if (pal.color(QPalette::Window) == back && pal.color(QPalette::Base) == back &&
        pal.color(QPalette::WindowText) == text && pal.color(QPalette::Text) == text && w->autoFillBackground())
        return;
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::Base, back);
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::Text, text);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

void setTextIfChanged(QLabel* l, const QString& text) {
    if (l->text() != text)
        l->setText(text);
}

void setTextIfChanged(QLineEdit* e, const QString& text) {
    // What the user is typing stays until Enter or Continue takes it.
    if (e->text() != text && !platform::userIsEditing(*e))
        platform::rewriteBox(*e, text);
}

void setAlarmColours(QLabel* l, bool alarm) {
    if (alarm)
        setColours(l, kRed, kBrightWhite);
    else
        setColours(l, kButtonFace, kBlack);
}

} // namespace corvane::kit

namespace corvane::kit {

void TwPlan::add(QWidget* w, const TwRect& r) {
    // The widget is also placed at once, so its pixel geometry is usable before apply() runs.
    at(w) = r;
    placeTw(w, r);
}

void TwPlan::fitPicture(PicturePanel* p) {
    // The panel is recorded even when its picture has no size; it then keeps the size it had.
    TwRect& r = at(p);
    const QSizeF hm = platform::pictureHimetric(p->pictureNumber());
    if (hm.isEmpty())
        return;
    r.W = BitmapTransparency::PanelTwips(hm.width());
    r.H = BitmapTransparency::PanelTwips(hm.height());
}

// The reference points into a vector, so recording another control may invalidate it. Finish with
// it, or copy the place, before calling at() or add() for a control that is not recorded yet.
TwRect& TwPlan::at(QWidget* w) {
    for (Place& p : places_)
        if (p.widget == w)
            return p.r;
    places_.push_back(Place{w, tw(w)});
    return places_.back().r;
}

void TwPlan::move(QWidget* w, double L, double T) {
    TwRect& r = at(w);
    r.L = L;
    r.T = T;
}

const TwRect* TwPlan::find(const QString& objectName) const {
    for (const Place& p : places_)
        if (p.widget->objectName() == objectName)
            return &p.r;
    return nullptr;
}

// Rounded pixels are not written back into the plan, so repeated calls do not add up rounding
// errors.
void TwPlan::apply() const {
    for (const Place& p : places_)
        placeTw(p.widget, p.r);
}

} // namespace corvane::kit
