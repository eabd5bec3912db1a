#pragma once
// A window's menu shortcuts take precedence over the editing keys of the boxes in it: a box with focus would
// take Ctrl+C as Copy, while the window's menu gives that key to one of its items.
class QWidget;

namespace corvane::entry {

// From now on, a key that an enabled menu item of the window has as its shortcut runs that item, whichever
// box of the window has focus. Boxes added to the window later are covered as well.
void giveMenuShortcutsPrecedence(QWidget& window);

} // namespace corvane::entry
