#pragma once
// Where the keys go after a click in a working window (every window the user works in: a simulation window, a view
// of the 2x2 pair, the design tools, the label data, the graphical fit, the plot window): a click anywhere that lands
// on no input control of its own (an entry box, a button, a list, a menu bar...) takes the keys away from the control
// that had them, as a click into another entry box does: the box loses the focus by the mouse, and the keys typed
// next reach no box. A bar, a value panel, a gauge, a picture, a chart, a table that only shows values, a caption or
// the bare window take no focus of their own, so the window itself holds it; a disabled control counts as none of the
// inputs. The click that brings the window forward leaves the keys to the box its coming forward selected (one the
// user has not typed into since the window opened). A menu that a click on its title opened gives the keys back
// where they were as it closes, by Escape as by a click (the menu bar keeps them only for a menu opened from the
// keyboard), so a window that came forward by that click still takes a typed number into its box. Dialogs keep the
// desktop's own rule.
class QWidget;

namespace corvane::platform {

// `window`'s clicks follow the rule from now on (its widgets made later too).
void clicksTakeTheKeys(QWidget& window);

} // namespace corvane::platform
