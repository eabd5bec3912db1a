/*
 * Creates the widgets of an equation panel once and refills them from a model level. build() makes
 * them all children of one frame, at fixed places counted from its corner, and returns the
 * pointers with the frame and the notice hidden. show() then changes texts and swaps the fraction
 * for the notice; it does not show the frame itself, which is left to the caller.
 */
#include "EquationFrame.h"

#include "QtText.h"

#include <QFrame>
#include <QLabel>

namespace corvane {

EquationFrame EquationFrame::build(QWidget* parent, int i, const TwRect& r, double rhsWidth) {
    EquationFrame f;
    f.frame = make<QFrame>(parent, QStringLiteral("HelperFrame(%1)").arg(i), r);
    f.frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    f.HelperTitle = make<QLabel>(f.frame, QStringLiteral("HelperTitle(%1)").arg(i), TwRect{15, 0, 2670, 285});
    f.Title = make<QLabel>(f.frame, QStringLiteral("Title(%1)").arg(i), TwRect{105, 330, 2670, 435});
    f.lblLHS = make<QLabel>(f.frame, QStringLiteral("lblLHS(%1)").arg(i), TwRect{90, 435, 420, 195});
    f.lblLHS->setText(QStringLiteral("PV ="));
    f.Numerator = make<QLabel>(f.frame, QStringLiteral("Numerator(%1)").arg(i), TwRect{540, 285, 1920, 195});
    f.Denominator = make<QLabel>(f.frame, QStringLiteral("Denominator(%1)").arg(i), TwRect{540, 585, 1920, 195});
    for (QLabel* l : {f.Numerator, f.Denominator})
        l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // The divider lies in the gap between the numerator, which ends at 285 + 195 = 480, and the
    // denominator, which starts at 585.
    f.Divider = make<QFrame>(f.frame, QStringLiteral("Divider(%1)").arg(i), TwRect{600, 533, 1800, 15});
    f.Divider->setFrameStyle(QFrame::HLine | QFrame::Plain);
    f.lblRHS = make<QLabel>(f.frame, QStringLiteral("lblRHS(%1)").arg(i), TwRect{2505, 435, rhsWidth, 195});
    // The notice covers the same area as the fraction, so only one of them may be visible.
    f.Title->hide();
    f.frame->hide();
    return f;
}

void EquationFrame::show(const equation::Params& p, const QString& input, const QString& heading) {
    // The form code is a double compared exactly; a code of 4 sets neither flag.
    const bool linear = p.form == 0.0 || p.form == 2.0;
    const bool schedule = p.form == 1.0 || p.form == 3.0;
    if (linear) {
        Numerator->setText(qs(equation::numerator(p)));
        Denominator->setText(qs(equation::denominator(p)));
    } else if (schedule) {
        Title->setText(qs(equation::scheduleNotice(p.form)));
    }
    if (linear || schedule) {
        for (QWidget* w :
             {static_cast<QWidget*>(Numerator), static_cast<QWidget*>(Denominator), static_cast<QWidget*>(lblRHS),
              static_cast<QWidget*>(lblLHS), static_cast<QWidget*>(Divider)})
            w->setVisible(linear);
        Title->setVisible(schedule);
    }
    lblRHS->setText(input);
    HelperTitle->setText(heading);
}

} // namespace corvane
