#pragma once
// What a click into an entry box that shows a number does to its text: it selects the whole text, so that the digits
// the user types next replace the value instead of joining it ("0.10" and a typed 7 give "7", not "0.107" or
// "70.10"). A box of words (a title, an axis caption) keeps the caret where the click puts it.
#include "EntryClicks.h"

namespace corvane::test {

// Every shown entry box of `top` that shows a number, clicked and typed into (a 7) as the window system delivers
// them: the box shows "7" alone. Each box's text is given back before the next.
inline void checkClickSelects(QWidget& top, QStringList& faults) {
    if (!top.windowHandle())
        return;
    top.activateWindow();
    if (!QTest::qWaitForWindowActive(&top))
        faults << nameOf(&top) + QStringLiteral(" does not come to the front");
    for (QLineEdit* e : shownBoxes(top)) {
        if (!takesEntry(e) || !e->isVisibleTo(&top))
            continue;
        const QString before = e->text();
        bool number = false;
        before.trimmed().toDouble(&number);
        if (!number)
            continue;
        clickAndType(top, *e);
        if (e->text() != QLatin1String("7"))
            faults << QStringLiteral("a click into %1 (\"%2\") and a typed 7 give \"%3\"")
                          .arg(nameOf(e), before, e->text());
        e->setText(before);
    }
}

} // namespace corvane::test
