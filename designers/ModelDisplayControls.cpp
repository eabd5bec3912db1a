/*
 * Carries the model displays into Qt widgets: sizes are read from the controls in twips, handed as
 * plain numbers to the layout arithmetic in procdesign, and the places that come back are written
 * to the controls. The controls themselves hold the state between calls. showTimeTerms sets
 * captions and visibility, and placeEquation then reads the resulting sizes and hidden flags, so
 * it has to run after showTimeTerms. placeFraction does not resize its labels and expects them to
 * fit their captions already.
 */
#include "ModelDisplayControls.h"

#include "BitmapTransparency.h"
#include "DialogControls.h"
#include "Pictures.h"

#include <QLabel>

namespace corvane::designers {

using namespace procdesign;

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Changes the position only; the current width and height are read back and passed through.
void moveTo(QWidget* w, double left, double top) {
    const TwRect r = dialogs::twOf(w);
    placeTw(w, TwRect{left, top, r.W, r.H});
}

} // namespace

void placeFraction(const FractionControls& c, double centredShare, bool equalWidthsKeepPlaces) {
    const TwRect frame = dialogs::twOf(c.frame);
    FractionInput in;
    in.F = frame.W;
    in.H = frame.H;
    in.L = dialogs::twOf(c.output).W;
    in.R = dialogs::twOf(c.input).W;
    in.numW = dialogs::twOf(c.numerator).W;
    in.denW = dialogs::twOf(c.denominator).W;
    in.labelH = dialogs::twOf(c.output).H;
    in.numH = dialogs::twOf(c.numerator).H;
    in.denH = dialogs::twOf(c.denominator).H;
    in.centredShare = centredShare;
    in.equalWidthsKeepPlaces = equalWidthsKeepPlaces;
    const FractionPlacement p = procdesign::placeFraction(in);
    // Equally wide texts keep their horizontal places: only the tops follow the frame.
    auto left = [&](QWidget* w, double placed) { return p.horizontal ? placed : dialogs::twOf(w).L; };
    moveTo(c.output, left(c.output, p.leftLabelLeft), p.leftLabelTop);
    moveTo(c.input, left(c.input, p.rightLabelLeft), p.rightLabelTop);
    moveTo(c.numerator, left(c.numerator, p.numLeft), p.numTop);
    moveTo(c.denominator, left(c.denominator, p.denLeft), p.denTop);
    const TwRect bar = dialogs::twOf(c.bar);
    // When the horizontal places are kept, the bar keeps its own left end and length and follows
    // the frame in height alone.
    if (p.horizontal)
        dialogs::placeHLine(c.bar, p.barX1, p.barX2, p.barY);
    else
        dialogs::placeHLine(c.bar, bar.L, bar.L + bar.W, p.barY);
}

void showTimeTerms(const EquationControls& c, const TimeTerms& terms) {
    const auto& e = c.el;
    // The cast is unchecked, so only indices of elements that really are labels may be passed.
    auto label = [&](int k) { return static_cast<QLabel*>(e[k]); };
    const int coefficient[3] = {kC1, kC2, kC3};
    const int pic[3] = {kPic1, kPic2, kPic3};
    for (int k = 0; k < 3; ++k) {
        label(coefficient[k])->setText(qs(terms.coefficientText[k]));
        e[coefficient[k]]->setVisible(terms.coefficientShown[k]);
        e[pic[k]]->setVisible(terms.coefficientShown[k]);
    }
    e[kPlus]->setVisible(terms.plusShown);
    label(kInput)->setText(qs(terms.inputTerm));
    label(kLeadNum)->setText(qs(terms.leadNumerator));
    for (int k : {kLeadNum, kLeadDen})
        e[k]->setVisible(terms.leadShown);
    c.leadLine->setVisible(terms.leadShown);
}

void placeEquation(const EquationControls& c, double F, double H, const std::array<double, 3>& coefficients,
                   const std::optional<std::array<int, 4>>& pictures, double secondRowLift) {
    const auto& e = c.el;
    // Must precede the measuring loop below, because the label widths decide every place in the
    // row.
    for (int k : {kC1, kC2, kC3, kPlus, kEquals, kGain, kInput, kLeadNum, kLeadDen})
        static_cast<QLabel*>(e[k])->adjustSize();
    if (pictures) {
        const int panel[4] = {kPic1, kPic2, kPic3, kOutput};
        for (int k = 0; k < 4; ++k)
            BitmapTransparency::DrawTransparentBitmap((*pictures)[k], *static_cast<PicturePanel*>(e[panel[k]]));
    }
    TimeArrangementInput in;
    in.F = F;
    in.H = H;
    in.c = coefficients;
    in.secondRowLift = secondRowLift;
    for (int k = 0; k < kTimeElementCount; ++k) {
        const TwRect r = dialogs::twOf(e[k]);
        // isHidden reports the element's own flag, whereas isVisible would be false for everything
        // while the dialog is not on screen yet.
        in.e[k] = Box2{r.L, r.T, r.W, r.H, !e[k]->isHidden()};
    }
    const TimeArrangement a = arrangeEquation(in);
    for (int k = 0; k < kTimeElementCount; ++k)
        moveTo(e[k], a.e[k].left, a.e[k].top);
    // Without a lead term arrangeEquation leaves the line's ends at 0, so a hidden line is not
    // moved.
    if (!c.leadLine->isHidden())
        dialogs::placeHLine(c.leadLine, a.lineX1, a.lineX2, a.lineY);
}

} // namespace corvane::designers
