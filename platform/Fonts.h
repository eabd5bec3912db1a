#pragma once
// The program's fonts in pixels: "MS Sans Serif" and "Small Fonts" n pt -> Liberation Sans round(n x 96 / 72) px
// ("Small Fonts" at its usual 6.75 pt: 9 px); "Courier New" 10.5 -> Liberation Mono 14 px.
#include <QFont>
#include <QString>

namespace corvane::fonts {

QFont sansSerif(double points, bool bold = false);
QFont smallFonts(double points = 6.75);
QFont courierNew();
// "Times New Roman" n pt -> Liberation Serif round(n x 96 / 72) px.
QFont serif(double points, bool bold = false);
// A letter of the Symbol font as its Unicode Greek letter ("t" -> tau, "q" -> theta ...).
QString symbolLetter(char c);
QFont defaultFont(); // MS Sans Serif 8 pt
// The font in which a caption's width is measured: a bold sans serif as large as window managers use.
QFont captionFont();
// The width in pixels a title bar needs to show the caption whole: the text in the caption font, the window
// icon and three title-bar buttons. A dialog is at least this wide.
int captionWidthPx(const QString& caption);

} // namespace corvane::fonts
