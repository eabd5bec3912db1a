#pragma once
// Helpers every simulation window's schematic uses: the running state's elements, number formats, twip geometry of
// the board's widgets, captions and value labels, the template's gauge rule, and the colours of value labels and
// entry boxes.
#include "Twips.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

class QFontMetrics;
class QLabel;
class QLineEdit;
class QWidget;

namespace corvane::kit {

// ProcessState element n of the running simulation.
double& el(int n);
// The controller buttons' disc, square, in twips.
constexpr double kControllerDisc = 572.4;
// A number in a format pattern ("##0.00").
QString fmt(double v, const char* pattern);
// A widget's place in twips, relative to its parent.
TwRect tw(const QWidget* w);
// Moves a widget, keeping its size.
void move(QWidget* w, double L, double T);
// Centres `cap` over `below`, its lower edge on the other's upper edge.
void centreOver(QWidget* cap, QWidget* below);
// A centred caption and a right-aligned sunken value label on the board.
QLabel* caption(QWidget* board, const char* name, const TwRect& r, const QString& text);
QLabel* valueLabel(QWidget* board, const char* name, const TwRect& r);
// A caption of the case-study schematics: centred, in "Small Fonts", its lines broken at spaces only.
QLabel* smallCaption(QWidget* board, const char* name, const TwRect& r, const QString& text);
// The template's gauge rule: ten times the level, as a Single, held within 9 .. 91 (a level that is not a number
// shows 9).
float gaugeValue(double level);
// The lines of `text` within `width` pixels, broken at spaces only (a word wider than the width keeps a line of its
// own); trailing spaces dropped, leading ones kept; a line feed always breaks.
QStringList wrapAtSpaces(const QString& text, const QFontMetrics& fm, int width);

// The colours of the template: button face, colour 4 of the 16-colour palette (dark red), bright white, black.
inline const QColor kButtonFace{192, 192, 192};
inline const QColor kRed{128, 0, 0};
inline const QColor kBrightWhite{255, 255, 255};
inline const QColor kBlack{0, 0, 0};
// Background and text colour of a label or box (nothing happens when they are already so).
void setColours(QWidget* w, const QColor& back, const QColor& text);
// Sets a text only when it changed (the tick refreshes every value). A box the user is typing into keeps the typed
// text; a box whose whole text was selected stays wholly selected.
void setTextIfChanged(QLabel* l, const QString& text);
void setTextIfChanged(QLineEdit* e, const QString& text);
// A value label's alarm colours: red with white text beyond the limits, else button face with black.
void setAlarmColours(QLabel* l, bool alarm);

} // namespace corvane::kit

namespace corvane {
class PicturePanel;
}

namespace corvane::kit {

// A schematic's places in twips while it is arranged: each control at its design place, a picture panel at the
// size its picture draws at (whole twips, by the panel rule), the controller button at its set size. The rules read
// and write these exact places; apply() makes the one conversion to pixels. The places stay readable afterwards.
class TwPlan {
  public:
    // Records a control's place (replaces an earlier one) and puts the control there.
    void add(QWidget* w, const TwRect& r);
    // A picture panel takes the size its picture draws at; its place is kept.
    void fitPicture(PicturePanel* p);
    // The place of a recorded control (recording it from its pixels when it was not).
    TwRect& at(QWidget* w);
    void move(QWidget* w, double L, double T);
    // The place of the control of that objectName (null when none was recorded).
    const TwRect* find(const QString& objectName) const;
    // Puts every recorded control at its place.
    void apply() const;

  private:
    struct Place {
        QWidget* widget;
        TwRect r;
    };
    std::vector<Place> places_;
};

} // namespace corvane::kit
