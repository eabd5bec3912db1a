#pragma once
// The window steps of the program's start: the main window is loaded, centred on the screen at
// 10505 x 8041 twips and shown.
namespace corvane::Startup {

// False when the program ended while the main window loaded (a second copy found the running one) and
// nothing was shown.
bool ShowMainWindow();

} // namespace corvane::Startup
