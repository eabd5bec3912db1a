#pragma once
// Controls of the model dialogs, made at their designed place in twips (in the coordinates of their
// container) and named as the dialog's design names them, and the small look and key rules they share.
#include "Twips.h"

#include <QString>
#include <string>

class QColor;
class QFont;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace corvane::dialogs {

// "name(i)", the name of element i of a control array.
QString indexed(const char* name, int i);

QLabel* label(QWidget* parent, const QString& name, const QString& text, const TwRect& r,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// A left-aligned entry box.
QLineEdit* box(QWidget* parent, const QString& name, const TwRect& r);
QGroupBox* frame(QWidget* parent, const QString& name, const QString& title, const TwRect& r);
// A frame drawn as the dialogs' design draws it: a thin line all round, the caption standing on the top line a
// little in from the left edge (the line passes behind it), the frame's controls at their places below.
void holdCaptionOnFrame(QGroupBox* frame);
// A centred label in the font given, sized to its text (placement code reads the size back).
QLabel* fittedLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font);
// A thin horizontal line (a fraction bar, a separator).
QFrame* hline(QWidget* parent, const QString& name, const TwRect& r);
// Places a horizontal line from x1 to x2 at height y (at least one pixel long).
void placeHLine(QFrame* line, double x1, double x2, double y);
// A tab strip of one tab whose caption the dialog's load clears, designed at r with its page kTabRowTw below the
// strip's top. A tab without a caption would show as an empty tab, so the strip shows no tab: its frame begins
// where the page does, and the page keeps its designed place. The page is the strip's only one.
inline constexpr double kTabRowTw = 345;
QTabWidget* captionlessStrip(QWidget* parent, const QString& name, const TwRect& r, QWidget* page);

// A push button that never acts as the dialog's default button.
QPushButton* button(QWidget* parent, const QString& name, const QString& text, const TwRect& r);

// A click into the box selects its whole text, so that typing replaces the entry.
void selectOnClick(QLineEdit* box);

// A control's place in twips.
TwRect twOf(const QWidget* w);
// The background of an entry box, with black text.
void setBase(QWidget* w, const QColor& c);
// A whole number as the horizon boxes show it; the box counts as not edited.
void showWhole(QLineEdit& box, short n);

// A warning with the exclamation icon and OK.
void warn(const std::string& text);

// The keys that end a dialog without a default button: Enter does not (only its buttons do), Esc acts as the
// close box, which is Cancel. True, with the key taken, for those keys; an entry box whose own Esc rule takes the key
// keeps it.
bool dialogEndKey(QWidget& dialog, QKeyEvent* e);

} // namespace corvane::dialogs
