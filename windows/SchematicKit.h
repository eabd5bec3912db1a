#pragma once
// Helpers every simulation window's schematic uses: the running state's elements, number formats, twip geometry of
// the board's widgets, captions and value labels, the template's gauge rule, and the colours of value labels and
// entry boxes.
#include "Twips.h"

#include <QColor>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace corvane::kit {

// ProcessState element n of the running simulation.
double& el(int n);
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
// The template's gauge rule: ten times the level, as a Single, held within 9 .. 91 (a level that is not a number
// shows 9).
float gaugeValue(double level);

// The colours of the template: button face, colour 4 of the 16-colour palette (dark red), bright white, black.
inline const QColor kButtonFace{192, 192, 192};
inline const QColor kRed{128, 0, 0};
inline const QColor kBrightWhite{255, 255, 255};
inline const QColor kBlack{0, 0, 0};
// Background and text colour of a label or box (nothing happens when they are already so).
void setColours(QWidget* w, const QColor& back, const QColor& text);
// Sets a text only when it changed (the tick refreshes every value).
void setTextIfChanged(QLabel* l, const QString& text);
void setTextIfChanged(QLineEdit* e, const QString& text);
// A value label's alarm colours: red with white text beyond the limits, else button face with black.
void setAlarmColours(QLabel* l, bool alarm);

} // namespace corvane::kit
