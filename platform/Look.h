#pragma once
// The program's fixed look: Fusion style, a light palette with a grey button face, the default font and
// the C number locale; the way its entry boxes take the focus (EntryFocus.h) and its menus' mnemonics
// (MenuMnemonics.h). Used by main and by the test main.
class QApplication;
class QRect;
class QWidget;

namespace corvane::platform {

void applyLook(QApplication& app);

// The caption of a fixed dialog or message box: title and close box, no minimise or maximise box, and a frame the
// user does not resize. Every fixed dialog of the program takes its window flags from here.
void setFixedDialogFlags(QWidget& dialog);

// The available screen area in logical pixels; tests set their own.
QRect ScreenGeometry();
void setScreenGeometry(const QRect& r);

} // namespace corvane::platform
