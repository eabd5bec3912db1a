#pragma once
// The program's fixed look: Fusion style, a light palette with a grey button face, the default font and
// the C number locale. Used by main and by the test main.
class QApplication;
class QRect;

namespace corvane::platform {

void applyLook(QApplication& app);

// The available screen area in logical pixels; tests set their own.
QRect ScreenGeometry();
void setScreenGeometry(const QRect& r);

} // namespace corvane::platform
